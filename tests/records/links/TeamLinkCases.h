// Stored forms and a byte-case runner for the link records of teams, clubs,
// nations, competitions and awards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/Database.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

namespace team_link_tests
{
using record_tests::Bytes;

// Every stored body below ends with database id 4 and unique id 1234.
constexpr int32_t kDatabaseId = 4;
constexpr int32_t kUniqueId = 1234;

// Appends the two ids every builder ends with, which RunByteCases checks after each read.
inline ByteBuilder& Ids(ByteBuilder& b)
{
    return b.i32(kDatabaseId).i32(kUniqueId);
}

// Only the team reference varies; the other fields are fixed, so a resolution test can swap the
// team for -1 and compare the rest byte for byte.
inline Bytes ClubDebtBytes(int32_t team)
{
    ByteBuilder b;
    b.i32(team).u32(1500000).u16(36).u32(0xFFFFFFFF).u8(2).u32(250000);
    return Ids(b).bytes();
}

inline Bytes ClubHistoryBytes(int32_t competition, int32_t team)
{
    ByteBuilder b;
    b.i32(competition).i32(team).u16(2005);
    b.u8(1).u8(2).u8(3).u8(4).u8(0xFF);
    // The words include 0x8000 and 0xFFFF, which must come back unchanged after a read and a
    // write.
    b.u16(10).u16(0x8000).u16(0xFFFF);
    return Ids(b).bytes();
}

// Each array is stored as a one-byte count and then its elements, so {5, 6} and {7} give the bytes
// 02 05 06, a count of 01 and the two bytes of 7. The count is cut to uint8, so callers keep the
// arrays short.
inline Bytes AveragePointsBytes(int32_t team, int32_t competitionUniqueId, const std::vector<int8_t>& bytes,
                                const std::vector<int16_t>& words)
{
    ByteBuilder b;
    b.i32(team).i32(competitionUniqueId);
    b.u8(static_cast<uint8_t>(bytes.size()));
    for (int8_t v : bytes)
        b.i8(v);
    b.u8(static_cast<uint8_t>(words.size()));
    for (int16_t v : words)
        b.i16(v);
    return Ids(b).bytes();
}

// flag < 0 leaves the flag byte out (files before 1034).
inline Bytes StadiumChangeBytes(int32_t team, int32_t stadium1, int32_t stadium2, int32_t stadium3, int flag)
{
    // The flag, when there is one, comes last before the ids, after the third stadium.
    ByteBuilder b;
    b.i32(team).i32(stadium1).i32(stadium2);
    b.i16(120).u16(2006).i16(-1).u16(2008);
    b.u32(0xCAFEF00D).u8(0x7E).i32(stadium3);
    // Only a non-negative flag is written, cut to one byte.
    if (flag >= 0)
        b.u8(static_cast<uint8_t>(flag));
    return Ids(b).bytes();
}

inline Bytes CompetitionHistoryBytes(int32_t competition, int32_t team1, int32_t team2, int32_t team3, int32_t team4,
                                     int32_t team5, int32_t stadium)
{
    ByteBuilder b;
    b.i32(competition).u16(1999);
    b.i32(team1).i32(team2).i32(team3).i32(team4).i32(team5).i32(stadium);
    return Ids(b).bytes();
}

inline Bytes AwardHistoryBytes(int32_t award, int32_t person1, int32_t person2, int32_t person3)
{
    ByteBuilder b;
    b.i32(award).u16(0xABCD).i32(person1).i32(person2).i32(person3);
    b.u8(9).u8(0).u8(200);
    b.text("Best goal").text("").text(u"\xD800x\u00E9");
    return Ids(b).bytes();
}

inline Bytes InternationalFriendlyBytes(int32_t nation1, int32_t nation2, int32_t stadium)
{
    ByteBuilder b;
    b.i32(nation1).i32(nation2).i32(stadium).i16(200).u16(2007);
    return Ids(b).bytes();
}

inline Bytes MonthlyInstallmentsBytes(int32_t personUniqueId, int32_t club1UniqueId, int32_t club2UniqueId)
{
    ByteBuilder b;
    // The first three fields are unique ids, not database ids.
    b.i32(personUniqueId).i32(club1UniqueId).i32(club2UniqueId).u32(100000).u32(0xFFFFFFFE);
    return Ids(b).bytes();
}

inline Bytes ManagerHOFBytes(int32_t person, int32_t nation1, int32_t team, int32_t nation2, int32_t continent)
{
    ByteBuilder b;
    b.u8(3).i32(person).text("Alex").text("Ferguson").text("");
    b.i16(150).u16(1999).i32(nation1).text("Treble").i32(team).i32(nation2).i32(continent);
    b.u8(0x80).u8(1);
    return Ids(b).bytes();
}

inline Bytes CurrencyBytes(uint32_t bits1, uint32_t bits2, uint32_t bits3)
{
    ByteBuilder b;
    b.text("Pound").text("GBP").text(u"\u00A3").text("");
    // The three figures are passed as raw bits, so a caller can store any bit pattern and see it
    // round-trip.
    b.u32(bits1).u32(bits2).u32(bits3);
    return Ids(b).bytes();
}

// What the record writes, in the server form or the client form.
template <class T>
Bytes WrittenRecord(T& record, bool client = false)
{
    // The client choice is set on the stream before Write, so the record picks its form from the
    // stream.
    return record_tests::Written([&](BufferedDataOutputStream& out) {
        out.SetClientVariant(client);
        return record.Write(out);
    });
}

// One stored body: read at a version, checked, written back (as written,
// or as stored when written is empty).
template <class T>
struct ByteCase
{
    std::string name;
    uint16_t version;
    Bytes stored;
    // Empty means the record must write back exactly the stored bytes.
    Bytes written;
    // Optional; an empty check is skipped.
    std::function<void(const T&)> check;
};

// Reads each case in full, checks it, writes it back, and reads every
// shorter prefix, which must fail.
template <class T>
void RunByteCases(const std::vector<ByteCase<T>>& cases)
{
    for (const ByteCase<T>& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case reads into a fresh record.
        std::unique_ptr<T> record(new T());
        record_tests::Input input(c.stored, c.version);
        ASSERT_TRUE(record->Read(input.in));
        // Input.Left() is what the read left unread; bytes remaining after the read fail the case.
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(record->GetDatabaseId(), kDatabaseId);
        EXPECT_EQ(record->GetUniqueId(), kUniqueId);
        if (c.check)
            c.check(*record);
        // Written in the server form.
        EXPECT_EQ(WrittenRecord(*record), c.written.empty() ? c.stored : c.written);

        // Each prefix from 0 bytes up to one byte short is read into a new record so no earlier
        // read affects it; a 20-byte body gives 20 reads that must each fail.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            std::unique_ptr<T> cut(new T());
            record_tests::Input shortInput(record_tests::Prefix(c.stored, size), c.version);
            EXPECT_FALSE(cut->Read(shortInput.in)) << "cut at " << size;
        }
    }
}

using record_tests::ExpectDate;
using record_tests::ExpectNone;
using record_tests::ExpectRaw;
}
