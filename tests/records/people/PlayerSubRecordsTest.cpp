/*
 * Tests four player sub-record kinds against hand-built byte images. Parts() pairs each kind with
 * a factory, a filled stored form and the bytes a new object writes. Three generic tests run over
 * that table: exact round trip, failure on every truncation, and defaults. The remaining tests pin
 * field order, the way stored club and nation ids resolve against a Database and are written back,
 * ForgetClub, the zero constants of ExtraPlayingData and the file version from which its list is
 * stored.
 */
#include "database/Database.h"
#include "database/records/people/PlayerSubRecords.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/StandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace record_tests;

namespace
{
// One part kind: a filled stored form, the form of a new part, and a check
// of the values read from the filled form.
struct PartCase
{
    const char* name;
    // Returns a new object on each call; the tests hold it in a unique_ptr, so each run starts
    // from a fresh part.
    std::function<Streamable*()> make;
    // Must be read to its last byte and written back identically; every proper prefix of it must
    // fail to read.
    Bytes stored;
    // What a default-constructed part writes when no Read has happened.
    Bytes fresh;
};

Bytes StoredCareerStats()
{
    // Eight unsigned 16-bit counters, 16 bytes in all; 0xFFFF and 0x8000 check that the full 16
    // bits of each counter survive.
    return ByteBuilder().u16(0).u16(1).u16(0xFFFF).u16(0x1234).u16(7).u16(0x8000).u16(42).u16(9).bytes();
}

Bytes StoredDaysInForeignNation(int32_t nation, uint32_t days)
{
    // A signed 32-bit nation id, where -1 means none, then an unsigned 32-bit day count: 8 bytes.
    return ByteBuilder().i32(nation).u32(days).bytes();
}

Bytes StoredExtraPlayingData()
{
    // Three constant zero bytes, a count byte, then that many 8-byte entries; the second entry
    // uses the largest day count to check all 32 bits.
    return ByteBuilder()
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(2)
        .raw(StoredDaysInForeignNation(-1, 365))
        .raw(StoredDaysInForeignNation(-1, 0xFFFFFFFFu))
        .bytes();
}

Bytes StoredMLSPlayerData()
{
    // 19 bytes laid out as u8 byte1, i32 club1 id, i16 day and u16 year of the date, u8 byte2, i32
    // club2 id, u16 word1, i16 word2 and u8 byte3, as the field test below confirms.
    return ByteBuilder().u8(3).i32(-1).i16(181).u16(2006).u8(0).i32(-1).u16(0xBEEF).i16(-2).u8(0xFF).bytes();
}

std::vector<PartCase> Parts()
{
    // The fresh forms show that defaults are not all zero. A new MLSPlayerData writes its club ids
    // as -1, year 1900, and 255 in the byte after the date. A new ExtraPlayingData writes its
    // three constants and a zero count.
    return {
        {"PlayerCareerStats", [] { return new PlayerCareerStats(); }, StoredCareerStats(), Bytes(16, 0)},
        {"DaysInForeignNation", [] { return new DaysInForeignNation(); }, StoredDaysInForeignNation(-1, 1000),
         StoredDaysInForeignNation(-1, 0)},
        {"ExtraPlayingData", [] { return new ExtraPlayingData(); }, StoredExtraPlayingData(), Bytes{0, 0, 0, 0}},
        {"MLSPlayerData", [] { return new MLSPlayerData(); }, StoredMLSPlayerData(),
         ByteBuilder().u8(0).i32(-1).i16(0).u16(1900).u8(255).i32(-1).u16(0).i16(0).u8(0).bytes()},
    };
}

TEST(PlayerSubRecords, ReadAndWriteBackEveryByte)
{
    for (const PartCase& part : Parts())
    {
        SCOPED_TRACE(part.name);
        Input input(part.stored);
        std::unique_ptr<Streamable> object(part.make());
        ASSERT_TRUE(object->Read(input.in));
        // Reading must consume exactly the stored form, so a read that stops early or runs on is
        // caught.
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return object->Write(out); }), part.stored);
    }
}

TEST(PlayerSubRecords, EveryTruncationFails)
{
    for (const PartCase& part : Parts())
        for (size_t size = 0; size < part.stored.size(); ++size)
        {
            // Sizes run from 0 to one short of the full form, so both the empty input and a form
            // missing only its last byte are covered.
            SCOPED_TRACE(testing::Message() << part.name << " size " << size);
            Input input(Prefix(part.stored, size));
            std::unique_ptr<Streamable> object(part.make());
            EXPECT_FALSE(object->Read(input.in));
        }
}

TEST(PlayerSubRecords, NewPartsWriteTheirDefaults)
{
    for (const PartCase& part : Parts())
    {
        SCOPED_TRACE(part.name);
        std::unique_ptr<Streamable> object(part.make());
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return object->Write(out); }), part.fresh);
    }
}

TEST(PlayerCareerStats, CountersInStoredOrder)
{
    Input input(StoredCareerStats());
    PlayerCareerStats stats;
    ASSERT_TRUE(stats.Read(input.in));
    const uint16_t expected[] = {0, 1, 0xFFFF, 0x1234, 7, 0x8000, 42, 9};
    for (int i = 0; i < PlayerCareerStats::kCounterCount; ++i)
        EXPECT_EQ(stats.counters[i], expected[i]) << i;
}

TEST(MLSPlayerData, FieldsInStoredOrderIn19Bytes)
{
    const Bytes stored = StoredMLSPlayerData();
    ASSERT_EQ(stored.size(), 19u);
    Input input(stored);
    MLSPlayerData data;
    ASSERT_TRUE(data.Read(input.in));
    EXPECT_EQ(data.byte1, 3);
    EXPECT_EQ(data.date.GetDay(), 181);
    EXPECT_EQ(data.date.GetYear(), 2006);
    EXPECT_EQ(data.byte2, 0);
    EXPECT_EQ(data.word1, 0xBEEF);
    EXPECT_EQ(data.word2, -2);
    EXPECT_EQ(data.byte3, 0xFF);
    // club1 still holds the raw -1 because nothing has been resolved yet.
    EXPECT_EQ(data.club1.GetRawId(), -1);
}

TEST(MLSPlayerData, UnmatchedClubsResolveToNullAndAreWrittenAsNone)
{
    Database db;
    Bytes stored = StoredMLSPlayerData();
    // Club unique ids that match no club.
    const Bytes withClubs = ByteBuilder()
                                .u8(3)
                                .i32(1234)
                                .raw(Bytes(stored.begin() + 5, stored.begin() + 10))
                                .i32(5678)
                                .raw(Bytes(stored.begin() + 14, stored.end()))
                                .bytes();
    // withClubs matches stored except for the two club ids. Bytes 5 to 9 are the date and byte2;
    // bytes 14 onward are word1, word2 and byte3.
    Input input(withClubs);
    MLSPlayerData data;
    ASSERT_TRUE(data.Read(input.in));
    // Unresolved ids are carried as they are.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return data.Write(out); }), withClubs);

    // The empty Database has no club with either id, so both references become resolved to null. A
    // null club is written as -1, which is why the output equals the original stored form.
    data.ResolvePointers(db);
    EXPECT_TRUE(data.club1.IsResolved());
    EXPECT_EQ(data.club1.Get(), nullptr);
    EXPECT_EQ(data.club2.Get(), nullptr);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return data.Write(out); }), stored);

    // Forgetting a club that is not referenced changes nothing.
    data.ForgetClub(nullptr);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return data.Write(out); }), stored);
}

TEST(MLSPlayerData, ForgetClubNullsEveryReferenceToThatClub)
{
    // Clubs are only compared here.
    Club* deleted = StandIn<Club>(0);
    Club* other = StandIn<Club>(1);
    struct Case
    {
        Club* first;
        Club* second;
        Club* firstAfter;
        Club* secondAfter;
    };
    // Each reference equal to the forgotten club becomes null on its own. References to another
    // club, and null references, are kept.
    const Case cases[] = {
        {deleted, deleted, nullptr, nullptr}, {deleted, other, nullptr, other},     {other, deleted, other, nullptr},
        {other, other, other, other},         {nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        MLSPlayerData data;
        data.club1 = c.first;
        data.club2 = c.second;
        data.ForgetClub(deleted);
        EXPECT_EQ(data.club1.Get(), c.firstAfter);
        EXPECT_EQ(data.club2.Get(), c.secondAfter);
    }
    // An unresolved stored id is not a club and stays.
    MLSPlayerData unresolved;
    // Raw id 0 is set without resolving, so ForgetClub must leave it unresolved and unchanged
    // rather than treat it as a club.
    unresolved.club1.SetRawId(0);
    unresolved.ForgetClub(deleted);
    EXPECT_FALSE(unresolved.club1.IsResolved());
    EXPECT_EQ(unresolved.club1.GetRawId(), 0);
}

TEST(ExtraPlayingData, ConstantBytesMustBeZero)
{
    // Each of the three leading bytes is tried with a low value, a high-bit value and an all-ones
    // value; any non-zero byte fails the read.
    for (size_t position = 0; position < 3; ++position)
        for (uint8_t wrong : {uint8_t(1), uint8_t(0x80), uint8_t(0xFF)})
        {
            SCOPED_TRACE(testing::Message() << position << " " << int(wrong));
            Bytes stored = StoredExtraPlayingData();
            stored[position] = wrong;
            Input input(stored);
            ExtraPlayingData data;
            EXPECT_FALSE(data.Read(input.in));
        }
}

TEST(ExtraPlayingData, ListIsStoredFromVersion1066)
{
    struct Case
    {
        uint16_t version;
        Bytes stored;
        size_t count;
    };
    // Before 1066 the record is only the three constants, so the list stays empty. From 1066 on,
    // the count byte and the entries follow.
    const Case cases[] = {
        {1016, {0, 0, 0}, 0},
        {1065, {0, 0, 0}, 0},
        {1066, StoredExtraPlayingData(), 2},
        {kCurrentFileVersion, StoredExtraPlayingData(), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        Input input(c.stored, c.version);
        ExtraPlayingData data;
        ASSERT_TRUE(data.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        ASSERT_EQ(data.GetDaysInForeignNations().GetCount(), c.count);
        // Written back in the newest layout: the count byte is always there.
        const Bytes written = Written([&](BufferedDataOutputStream& out) { return data.Write(out); });
        // An empty list read from an old version is written as the three constants plus a zero
        // count, four bytes in all.
        EXPECT_EQ(written, c.count ? StoredExtraPlayingData() : Bytes({0, 0, 0, 0}));
    }
    // A 1065 file leaves the bytes after the constants unread.
    Input older(StoredExtraPlayingData(), 1065);
    ExtraPlayingData data;
    ASSERT_TRUE(data.Read(older.in));
    EXPECT_EQ(older.Left(), StoredExtraPlayingData().size() - 3);
}

TEST(ExtraPlayingData, NationsResolveByUniqueIdAndUnmatchedOnesAreWrittenAsNone)
{
    const Bytes stored = ByteBuilder()
                             .u8(0)
                             .u8(0)
                             .u8(0)
                             .u8(2)
                             .raw(StoredDaysInForeignNation(77, 10))
                             .raw(StoredDaysInForeignNation(-1, 20))
                             .bytes();
    Input input(stored);
    ExtraPlayingData data;
    ASSERT_TRUE(data.Read(input.in));
    // The entry pointer is taken before resolving; checking it afterwards shows that
    // ResolvePointers updates the stored entries in place.
    DaysInForeignNation* first = data.GetDaysInForeignNations().GetAt(size_t(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nation.GetRawId(), 77);
    EXPECT_EQ(first->days, 10u);
    // Before resolving, the raw id 77 is written back unchanged.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return data.Write(out); }), stored);

    Database db;
    // No nation in the empty Database has unique id 77, so it resolves to null and is then written
    // as -1, while both day counts are kept.
    data.ResolvePointers(db);
    EXPECT_TRUE(first->nation.IsResolved());
    EXPECT_EQ(first->nation.Get(), nullptr);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return data.Write(out); }),
              ByteBuilder()
                  .u8(0)
                  .u8(0)
                  .u8(0)
                  .u8(2)
                  .raw(StoredDaysInForeignNation(-1, 10))
                  .raw(StoredDaysInForeignNation(-1, 20))
                  .bytes());
}

TEST(ExtraPlayingData, ListCountBeyondTheBytesFails)
{
    // The count claims 255 entries but only one 8-byte entry follows, so the read must fail
    // instead of stopping short.
    Input input(ByteBuilder().u8(0).u8(0).u8(0).u8(255).raw(StoredDaysInForeignNation(-1, 1)).bytes());
    ExtraPlayingData data;
    EXPECT_FALSE(data.Read(input.in));
}
}
