/*
 * Tests the club record's byte form. It has a fixed head (club id, type byte, u16 property count),
 * then tagged properties, then the database and unique ids. The helpers build each property as a
 * four-character tag, a kind byte (1 number, 6 text, 13 date) and its value, so each test can
 * spell out a file in readable form. The checks cover round trips, the fixed write order, and
 * dropping empty values and unknown tags. They also cover refusing other kinds, and how the record
 * table ties records to clubs and lets go of deleted clubs and persons.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/clubs/ClubRecord.h"
#include "database/records/people/ActualPerson.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace record_tests;

namespace
{
// A tag as stored: its four characters, most significant first.
uint32_t Tag(const char (&text)[5])
{
    // The first character lands in the top byte. Each character is cast to uint8_t first, so one
    // above 127 does not sign-extend over the higher bytes.
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) | (uint32_t(uint8_t(text[2])) << 8) |
           uint32_t(uint8_t(text[3]));
}

// One stored property of each kind.
Bytes Number(const char (&tag)[5], uint32_t value)
{
    // The kind byte sets the value's form: 1 is a u32 here, 6 a text and 13 a date.
    return ByteBuilder().u32(Tag(tag)).u8(1).u32(value).bytes();
}

Bytes Text(const char (&tag)[5], const char* value)
{
    return ByteBuilder().u32(Tag(tag)).u8(6).text(value).bytes();
}

Bytes DateProperty(const char (&tag)[5], uint8_t extra, int16_t day, uint16_t year)
{
    // A date property carries an extra byte before the day and year; ClubRecord keeps it and shows
    // it through GetExtra.
    return ByteBuilder().u32(Tag(tag)).u8(13).u8(extra).i16(day).u16(year).bytes();
}

Bytes RecordBytes(int32_t club, uint8_t type, const std::vector<Bytes>& properties, int32_t id = 2, int32_t uid = 90)
{
    ByteBuilder b;
    // The count is the number of properties handed in, including ones the reader will skip, so
    // tests can give stored forms the writer would never make.
    b.i32(club).u8(type).u16(static_cast<uint16_t>(properties.size()));
    for (const Bytes& property : properties)
        b.raw(property);
    // The ids come after the properties. The defaults 2 and 90 are what the round-trip test
    // expects from GetDatabaseId and GetUniqueId.
    return b.i32(id).i32(uid).bytes();
}

// Every property, in the written order.
std::vector<Bytes> AllProperties()
{
    // Twelve properties in the order Write emits them. Written bytes are compared against this
    // list, so a change to the write order must change the list too.
    return {Number("stid", 501),
            Text("stnm", "Holder"),
            DateProperty("stdb", 1, 100, 1970),
            Number("othc", 502),
            Number("cash", 7000000),
            Number("apps", 450),
            Number("gams", 460),
            Number("gols", 210),
            Number("ogls", 12),
            Number("atte", 81000),
            DateProperty("stdt", 2, 30, 1999),
            DateProperty("endt", 3, 40, 2004)};
}

Bytes WrittenClubRecord(ClubRecord& record)
{
    return Written([&](BufferedDataOutputStream& out) { return record.Write(out); });
}

TEST(ClubRecord, EveryPropertyReadsAndWritesBack)
{
    const Bytes stored = RecordBytes(77, 4, AllProperties());
    Input input(stored);
    ClubRecord record;
    ASSERT_TRUE(record.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    ExpectRaw(record.club, 77);
    EXPECT_EQ(record.recordType, 4);
    ExpectRaw(record.person, 501);
    EXPECT_EQ(record.name, "Holder");
    ExpectDate(record.date1, 100, 1970);
    EXPECT_EQ(record.date1.GetExtra(), 1);
    ExpectRaw(record.club2, 502);
    EXPECT_EQ(record.cash, 7000000u);
    EXPECT_EQ(record.appearances, 450u);
    EXPECT_EQ(record.games, 460u);
    EXPECT_EQ(record.goals, 210u);
    EXPECT_EQ(record.otherGoals, 12u);
    EXPECT_EQ(record.attendance, 81000u);
    ExpectDate(record.startDate, 30, 1999);
    EXPECT_EQ(record.endDate.GetExtra(), 3);
    ExpectDate(record.endDate, 40, 2004);
    EXPECT_EQ(record.GetDatabaseId(), 2);
    EXPECT_EQ(record.GetUniqueId(), 90);
    EXPECT_EQ(WrittenClubRecord(record), stored);

    // Every prefix fails, including those that end between properties or inside the trailing ids.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input cut(Prefix(stored, size));
        ClubRecord shortRead;
        EXPECT_FALSE(shortRead.Read(cut.in)) << size;
    }
}

TEST(ClubRecord, EachPropertyAloneAndInAnyOrder)
{
    // Each property alone is written alone; read in reverse order, all of
    // them are written in the fixed order.
    const std::vector<Bytes> all = AllProperties();
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Bytes stored = RecordBytes(1, 0, {all[i]});
        Input input(stored);
        ClubRecord record;
        ASSERT_TRUE(record.Read(input.in));
        EXPECT_EQ(WrittenClubRecord(record), stored);
    }
    // All twelve stored in reverse still write in the fixed order, so the reader keys on tags
    // rather than position.
    Input input(RecordBytes(1, 0, std::vector<Bytes>(all.rbegin(), all.rend())));
    ClubRecord record;
    ASSERT_TRUE(record.Read(input.in));
    EXPECT_EQ(WrittenClubRecord(record), RecordBytes(1, 0, all));
}

TEST(ClubRecord, EmptyValuesAreLeftOutAndUnknownTagsSkipped)
{
    // Nothing set: club, type, a zero count and the ids.
    const Bytes bare = RecordBytes(-1, 0, {});
    // 15 bytes: club 4, type 1, count 2 and the two ids 8.
    EXPECT_EQ(bare.size(), 4u + 1 + 2 + 8);
    Input input(bare);
    ClubRecord record;
    ASSERT_TRUE(record.Read(input.in));
    // Without an stid property the person holds the raw id -1.
    ExpectRaw(record.person, -1);
    EXPECT_EQ(WrittenClubRecord(record), bare);

    // A stored zero, an empty text, an empty date and unknown tags of the
    // three kinds are read and not written again.
    Input withEmpties(RecordBytes(5, 1,
                                  {Number("cash", 0), Text("stnm", ""), DateProperty("stdt", 9, 0, 1900),
                                   Number("xxxx", 3), Text("what", "ever"), DateProperty("when", 1, 2, 2000),
                                   Number("gols", 8), Text("gols", "text under a number tag")}));
    // Eight properties are read and one is written. A stored 0, an empty text and an empty date
    // (day 0, year 1900, whatever the extra byte) are dropped. So are unknown tags of the three
    // known kinds. A text under the number tag is skipped as well and leaves the earlier 8 in
    // place.
    ClubRecord skipped;
    ASSERT_TRUE(skipped.Read(withEmpties.in));
    EXPECT_EQ(skipped.cash, 0u);
    EXPECT_EQ(skipped.otherGoals, 0u);
    EXPECT_EQ(skipped.name, "");
    EXPECT_EQ(WrittenClubRecord(skipped), RecordBytes(5, 1, {Number("gols", 8)}));

    // Any other kind fails the read.
    for (uint8_t kind : {uint8_t(0), uint8_t(2), uint8_t(5), uint8_t(12), uint8_t(255)})
    {
        SCOPED_TRACE(int(kind));
        // Kinds 0, 2, 5, 12 and 255 all fail, even under a known tag.
        Input bad(RecordBytes(5, 1, {ByteBuilder().u32(Tag("cash")).u8(kind).u32(1).bytes()}));
        ClubRecord refused;
        EXPECT_FALSE(refused.Read(bad.in));
    }
}

TEST(ClubRecord, NewRecordHasIdsAndNoValues)
{
    ClubRecord record;
    EXPECT_EQ(record.GetDatabaseId(), -1);
    EXPECT_GE(record.GetUniqueId(), 0);
    record.cash = 5;
    record.name = "kept";
    // InitNew zeroes the numbers but leaves the name, so a caller that wants an empty name must
    // clear it itself.
    ASSERT_TRUE(record.InitNew());
    EXPECT_EQ(record.cash, 0u);
    EXPECT_EQ(record.name, "kept");
}

TEST(ClubRecordTable, RecordsJoinTheirClubAndLeaveWithDeletions)
{
    Database db;
    // An empty club table read as in a load: its unique-id map lasts.
    Input noClubs(ByteBuilder().u32(0).bytes());
    // The table is read before the clubs are added, and ResolveTable below finds the clubs by
    // their unique ids 500 and 501.
    ASSERT_TRUE(db.clubTable->Read(noClubs.in));
    std::vector<Club*> clubs;
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* club = new Club();
        club->SetUniqueId(500 + i);
        ASSERT_TRUE(db.clubTable->AddRecord(club));
        clubs.push_back(club);
    }
    // Each record behind its subtype byte.
    Input tableBytes(ByteBuilder()
                         .u32(4)
                         .u8(0)
                         .raw(RecordBytes(500, 1, {Number("othc", 501), Number("stid", 999)}, 0, 10))
                         .u8(0)
                         .raw(RecordBytes(501, 2, {Number("othc", 500)}, 1, 11))
                         .u8(0)
                         .raw(RecordBytes(500, 3, {}, 2, 12))
                         .u8(0)
                         .raw(RecordBytes(404, 4, {Number("othc", 500)}, 3, 13))
                         .bytes());
    // Four records: two owned by club 500, one by 501 and one by 404, which no club has. The u32 4
    // is the count.
    ASSERT_TRUE(db.clubRecordTable->Read(tableBytes.in));
    db.clubRecordTable->ResolveTable(db, nullptr);
    ClubRecord* first = db.clubRecordTable->GetAt(0);
    // Club 500 lists records 0 and 2, so its count is 2 and its first entry is the table's first
    // record.
    ASSERT_EQ(clubs[0]->GetClubRecordCount(), 2u);
    EXPECT_EQ(clubs[0]->GetClubRecordAt(0), first);
    EXPECT_EQ(clubs[1]->GetClubRecordCount(), 1u);
    // The othc id 501 resolves to the second club.
    EXPECT_EQ(first->club2.Get(), clubs[1]);
    // A holder matching nobody is none, and is not written again.
    ExpectNone(first->person);
    // The stid 999 property is gone while othc stays, so the record now writes one property.
    EXPECT_EQ(WrittenClubRecord(*first), RecordBytes(500, 1, {Number("othc", 501)}, 0, 10));
    // One of nobody's records stays unlisted.
    ExpectNone(db.clubRecordTable->GetAt(3)->club);

    ActualPerson holder(kPersonPlayer);
    first->person = &holder;
    // ForgetPerson clears every record's reference to that person; here only the first record held
    // him.
    db.clubRecordTable->ForgetPerson(&holder);
    EXPECT_EQ(first->person.Get(), nullptr);

    // The deleted club's own records go with it; the others forget it.
    clubs[0]->DeleteClubRecords(db);
    EXPECT_EQ(clubs[0]->GetClubRecordCount(), 0u);
    // The two records owned by club 500 are removed from the table, leaving the 501 record and the
    // one owned by nobody.
    ASSERT_EQ(db.clubRecordTable->GetCount(), 2);
    db.clubRecordTable->ForgetClub(clubs[0]);
    // Both remaining records named club 500 under othc, so ForgetClub clears club2 in each.
    EXPECT_EQ(db.clubRecordTable->GetAt(0)->club2.Get(), nullptr);
    EXPECT_EQ(db.clubRecordTable->GetAt(1)->club2.Get(), nullptr);
    // An owned record the club does not list goes too.
    auto* unlisted = new ClubRecord();
    unlisted->club = clubs[1];
    ASSERT_TRUE(db.clubRecordTable->AddRecord(unlisted));
    db.clubRecordTable->ForgetClub(clubs[1]);
    // Three records before: the listed 501 record, the unowned one and the new one. Both of club
    // 501's go, whether listed or not, so one is left and the club's list is empty.
    ASSERT_EQ(db.clubRecordTable->GetCount(), 1);
    EXPECT_EQ(clubs[1]->GetClubRecordCount(), 0u);
}
}
