/*
 * Tests the three person record kinds, PersonData, PlayingData and NonPlayingData, against stored
 * bytes built by hand. Each Kind struct names a record type and its table type, gives the number
 * of one-byte values the record holds, and provides Stored(), which builds the bytes expected at a
 * given file version. The typed tests run every kind through a read and write round trip,
 * truncated input, InitNew and table reading. The plain tests then check PersonData's value order,
 * PlayingData's version-dependent pad byte and its flag, tag lookups through GetProperty, and
 * InitNew called through the DatabaseRecord base pointer.
 */
#include "database/records/people/PersonDataRecords.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace record_tests;

namespace
{
// Distinct bytes, 0 and 255 among them.
Bytes Values(size_t count, int shift = 0)
{
    Bytes values;
    // Position 0 is 255 and position 1 is 0, so both extremes appear. Every later byte is
    // i*7+3+shift truncated to a byte. For example, Values(4) gives 255, 0, 17, 24, and Values(4,
    // 1) gives 255, 0, 18, 25.
    for (size_t i = 0; i < count; ++i)
        values.push_back(i == 0 ? 255 : i == 1 ? 0 : static_cast<uint8_t>(i * 7 + 3 + shift));
    return values;
}

// The stored form of one record at a version.
struct PersonDataKind
{
    using Record = PersonData;
    using Table = PersonDataTable;
    // The stored form is the eight value bytes, then the i32 database id, then the i32 unique id,
    // which makes 16 bytes. The version argument is ignored because the layout never changes.
    static constexpr size_t kValues = 8;
    static Bytes Stored(const Bytes& values, uint16_t, int32_t id, int32_t uid)
    {
        return ByteBuilder().raw(values).i32(id).i32(uid).bytes();
    }
};

// PlayingData stores 79 value bytes. Before version 1055 a zero byte sits between the values and
// the ids, so the record is 88 bytes at version 1054 and 87 bytes from 1055 on.
struct PlayingDataKind
{
    using Record = PlayingData;
    using Table = PlayingDataTable;
    static constexpr size_t kValues = 79;
    static Bytes Stored(const Bytes& values, uint16_t version, int32_t id, int32_t uid)
    {
        ByteBuilder b;
        b.raw(values);
        if (version < 1055)
            b.u8(0);
        return b.i32(id).i32(uid).bytes();
    }
};

// NonPlayingData stores 40 value bytes and then the two ids, which makes 48 bytes at every
// version.
struct NonPlayingDataKind
{
    using Record = NonPlayingData;
    using Table = NonPlayingDataTable;
    static constexpr size_t kValues = 40;
    static Bytes Stored(const Bytes& values, uint16_t, int32_t id, int32_t uid)
    {
        return ByteBuilder().raw(values).i32(id).i32(uid).bytes();
    }
};

// The fixture is empty because TYPED_TEST_SUITE only needs a template to bind each Kind as
// TypeParam.
template <class T>
class PersonDataRecord : public ::testing::Test
{
};

using RecordKinds = ::testing::Types<PersonDataKind, PlayingDataKind, NonPlayingDataKind>;
TYPED_TEST_SUITE(PersonDataRecord, RecordKinds);

TYPED_TEST(PersonDataRecord, ReadsTheValuesAndIdsAndWritesThemBack)
{
    using Record = typename TypeParam::Record;
    // Versions 1016 and 1054 take the older PlayingData layout, and 1055 and the current version
    // take the newer one, so both sides of the pad byte are read.
    for (uint16_t version : {uint16_t(1016), uint16_t(1054), uint16_t(1055), kCurrentFileVersion})
    {
        SCOPED_TRACE(version);
        const Bytes values = Values(TypeParam::kValues);
        // Each byte of the unique id 0x01020304 differs, so reading the bytes in the wrong order
        // would give a different value.
        Input input(TypeParam::Stored(values, version, 12, 0x01020304), version);
        auto record = std::make_unique<Record>();
        ASSERT_TRUE(record->Read(input.in));
        // Nothing may be left unread, so the pad byte of the older layout must also be consumed.
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(record->GetDatabaseId(), 12);
        EXPECT_EQ(record->GetUniqueId(), 0x01020304);
        // Always written in the newest layout.
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return record->Write(out); }),
                  TypeParam::Stored(values, kCurrentFileVersion, 12, 0x01020304));
    }
}

TYPED_TEST(PersonDataRecord, EveryTruncationFails)
{
    using Record = typename TypeParam::Record;
    // Version 1054 is included so that, for PlayingData, the cut points that fall inside the pad
    // byte are also tried.
    for (uint16_t version : {uint16_t(1054), kCurrentFileVersion})
    {
        const Bytes stored = TypeParam::Stored(Values(TypeParam::kValues), version, 3, 4);
        // Every prefix from empty to one byte short must make Read return false.
        for (size_t size = 0; size < stored.size(); ++size)
        {
            Input input(Prefix(stored, size), version);
            auto record = std::make_unique<Record>();
            EXPECT_FALSE(record->Read(input.in)) << "version " << version << " size " << size;
        }
    }
}

TYPED_TEST(PersonDataRecord, InitNewZeroesTheValuesAndTakesANewUniqueId)
{
    using Record = typename TypeParam::Record;
    // A shift of 1 puts non-zero bytes into the record, so the test can see that InitNew cleared
    // them.
    Input input(TypeParam::Stored(Values(TypeParam::kValues, 1), kCurrentFileVersion, 7, 70));
    auto record = std::make_unique<Record>();
    ASSERT_TRUE(record->Read(input.in));
    ASSERT_TRUE(record->InitNew());
    EXPECT_EQ(record->GetDatabaseId(), -1);
    // InitNew gives the record a non-negative unique id that differs from the 70 it read, and it
    // sets the database id to -1.
    EXPECT_NE(record->GetUniqueId(), 70);
    EXPECT_GE(record->GetUniqueId(), 0);
    // The expected bytes take the record's own unique id because InitNew does not fix its value.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return record->Write(out); }),
              TypeParam::Stored(Bytes(TypeParam::kValues, 0), kCurrentFileVersion, -1, record->GetUniqueId()));

    // A fresh record is all zero with no ids.
    auto fresh = std::make_unique<Record>();
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return fresh->Write(out); }),
              TypeParam::Stored(Bytes(TypeParam::kValues, 0), kCurrentFileVersion, -1, -1));
}

TYPED_TEST(PersonDataRecord, TableTakesAnySubtypeAndWritesZero)
{
    using Table = typename TypeParam::Table;
    const Bytes first = TypeParam::Stored(Values(TypeParam::kValues, 2), kCurrentFileVersion, 0, 500);
    const Bytes second = TypeParam::Stored(Values(TypeParam::kValues, 3), kCurrentFileVersion, 1, 501);
    // The table form is a u32 count, then one byte and the record bytes for each record. The first
    // record's byte is 9 and the second's is 0. Both are read, and when the table is written, both
    // bytes come out as 0.
    Input input(ByteBuilder().u32(2).u8(9).raw(first).u8(0).raw(second).bytes());
    Table table;
    ASSERT_TRUE(table.Read(input.in));
    ASSERT_EQ(table.GetCount(), 2);
    // Nothing finds these records by unique id: the read makes no map.
    EXPECT_FALSE(table.HasUniqueIdMap());
    EXPECT_EQ(table.GetAt(1)->GetUniqueId(), 501);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return table.Write(out); }),
              ByteBuilder().u32(2).u8(0).raw(first).u8(0).raw(second).bytes());
}

TEST(PersonData, ValuesKeepTheirStoredOrder)
{
    // Each case pairs a position in the stored values with the getter and setter that must use it.
    struct Case
    {
        size_t position;
        std::function<uint8_t(const PersonData&)> get;
        std::function<void(PersonData&, uint8_t)> set;
    };
    const Case cases[] = {
        {0, &PersonData::GetAdaptability, &PersonData::SetAdaptability},
        {1, &PersonData::GetAmbition, &PersonData::SetAmbition},
        {2, &PersonData::GetLoyality, &PersonData::SetLoyality},
        {3, &PersonData::GetPressure, &PersonData::SetPressure},
        {4, &PersonData::GetProfessionalism, &PersonData::SetProfessionalism},
        {5, &PersonData::GetSportsmanship, &PersonData::SetSportsmanship},
        {6, &PersonData::GetTemperament, &PersonData::SetTemperament},
        {7, &PersonData::GetControversy, &PersonData::SetControversy},
    };
    // The eight values 255, 0, 17, 24, 31, 38, 45, 52 are all different, so each getter can only
    // match its own position.
    const Bytes values = Values(8);
    Input input(PersonDataKind::Stored(values, kCurrentFileVersion, 1, 2));
    PersonData data;
    ASSERT_TRUE(data.Read(input.in));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(c.get(data), values[c.position]);
        // A fresh record for each case leaves only one non-zero byte in the written form, which
        // ties each setter to a single offset.
        PersonData edited;
        c.set(edited, 0xA5);
        Bytes expected(8, 0);
        expected[c.position] = 0xA5;
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return edited.Write(out); }),
                  PersonDataKind::Stored(expected, kCurrentFileVersion, -1, -1));
    }
}

TEST(PlayingData, OlderFilesCarryAZeroByteAfterTheRatings)
{
    struct Case
    {
        uint16_t version;
        uint8_t pad;
        bool ok;
    };
    // Before version 1055, the byte after the ratings must be zero. The pads 1, 0x80 and 0xFF each
    // make Read fail.
    const Case cases[] = {
        {1054, 0, true}, {1054, 1, false}, {1054, 0x80, false}, {1016, 0xFF, false}, {1016, 0, true},
    };
    const Bytes ratings = Values(79);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.version << " pad " << int(c.pad));
        // The bytes are built directly instead of through Stored so that the pad byte can be
        // varied.
        Input input(ByteBuilder().raw(ratings).u8(c.pad).i32(5).i32(6).bytes(), c.version);
        PlayingData data;
        EXPECT_EQ(data.Read(input.in), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(input.Left(), 0u);
        }
    }

    // From 1055 on the byte after the ratings is the database id.
    Input newer(ByteBuilder().raw(ratings).i32(5).i32(6).bytes(), 1055);
    PlayingData data;
    ASSERT_TRUE(data.Read(newer.in));
    EXPECT_EQ(data.GetDatabaseId(), 5);
    EXPECT_EQ(data.GetUniqueId(), 6);
}

TEST(PlayingData, ReadingClearsTheBlockFlag)
{
    PlayingData data;
    // The flag is set before the read so that the test can check that Read resets it to false.
    data.SetFlag(true);
    Input input(PlayingDataKind::Stored(Values(79), kCurrentFileVersion, 0, 1));
    ASSERT_TRUE(data.Read(input.in));
    EXPECT_FALSE(data.GetFlag());
    // The goalkeeper getter reads position 0, which holds 255 from Values, and the concentration
    // getter reads the last position, 78.
    EXPECT_EQ(data.GetGoalkeeper(), 255);
    EXPECT_EQ(data.GetConcentration(), Values(79)[78]);
}

TEST(PersonDataRecords, RatingTagsAnswerFromTheBlock)
{
    // Different shifts keep the player block and the staff block from holding the same bytes.
    const Bytes playing = Values(79, 4);
    const Bytes staff = Values(40, 5);
    Input playingInput(PlayingDataKind::Stored(playing, kCurrentFileVersion, 2, 77));
    Input staffInput(NonPlayingDataKind::Stored(staff, kCurrentFileVersion, 3, 88));
    PlayingData player;
    NonPlayingData nonPlayer;
    ASSERT_TRUE(player.Read(playingInput.in));
    ASSERT_TRUE(nonPlayer.Read(staffInput.in));

    struct Case
    {
        DatabaseRecord* record;
        const char* tag;
        bool answered;
        int32_t value;
    };
    // For the player, the tags "goal", "frro" and "cnct" answer positions 0, 8 and 78 of the
    // block, and "unid" answers the unique id. For nonPlayer, "atta", "widt" and "cota" answer
    // positions 0, 25 and 39. A tag that belongs to the other kind, and an unknown tag, both make
    // GetProperty return false.
    const Case cases[] = {
        {&player, "goal", true, playing[0]},   {&player, "frro", true, playing[8]},
        {&player, "cnct", true, playing[78]},  {&player, "unid", true, 77},
        {&player, "atta", false, 0},           {&player, "xxxx", false, 0},
        {&nonPlayer, "atta", true, staff[0]},  {&nonPlayer, "widt", true, staff[25]},
        {&nonPlayer, "cota", true, staff[39]}, {&nonPlayer, "unid", true, 88},
        {&nonPlayer, "goal", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        PropertyValue value;
        // The call goes through the DatabaseRecord base pointer.
        EXPECT_EQ(c.record->GetProperty(StringToPropertyTag(c.tag), value), c.answered);
        if (c.answered)
        {
            // Every answered tag comes back as an integer value.
            EXPECT_EQ(value.GetKind(), PropertyValue::kInteger);
            EXPECT_EQ(value.GetInt(), c.value);
        }
    }
}

TEST(PersonDataRecords, OneInitNewServesRecordAndBlock)
{
    Input input(PlayingDataKind::Stored(Values(79), kCurrentFileVersion, 1, 2));
    // The record is created with new because it is deleted through the DatabaseRecord pointer at
    // the end of the block.
    auto* data = new PlayingData();
    ASSERT_TRUE(data->Read(input.in));
    data->SetFlag(true);
    DatabaseRecord* record = data;
    // A single InitNew through the base pointer clears the ids, the rating block and the flag
    // together.
    ASSERT_TRUE(record->InitNew());
    EXPECT_FALSE(data->GetFlag());
    EXPECT_EQ(data->GetRatingAt(1), 0);
    EXPECT_EQ(data->GetDatabaseId(), -1);
    EXPECT_NE(data->GetUniqueId(), 2);
    delete record;

    auto* staff = new NonPlayingData();
    staff->SetRatingAt(40, 9);
    record = staff;
    // The 9 set at position 40 must read back as 0 after InitNew through the base pointer.
    ASSERT_TRUE(record->InitNew());
    EXPECT_EQ(staff->GetRatingAt(40), 0);
    delete record;
}
}
