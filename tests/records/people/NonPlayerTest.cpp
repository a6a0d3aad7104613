/*
 * Checks the non-player staff record: reading fixtures from versions on both sides of a layout
 * change, always writing the newest 24-byte layout, forwarding ratings to a separately created
 * non-playing data record, resolving that link against the database table, answering its own
 * property tags and naming job codes. The fixtures come from RoleFixtures.
 * ExpectEveryTruncationFails and ExpectEveryConstantChecked run on each version's bytes.
 */
#include "database/Database.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/people/PersonDataRecords.h"
#include "records/people/RoleFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace people_tests;
using record_tests::Input;

namespace
{
TEST(NonPlayer, ReadsBothSidesOfTheEndByteAndWritesTheNewestLayout)
{
    const Bytes newest = NonPlayerBytes(kCurrentFileVersion).bytes();
    EXPECT_EQ(newest.size(), 24u);
    // 1030 and 1031 sit on either side of the version where the end byte changes, and the newest
    // version is checked as well.
    for (uint16_t version : {uint16_t(1030), uint16_t(1031), kCurrentFileVersion})
    {
        SCOPED_TRACE(version);
        const Fixture f = NonPlayerBytes(version);
        NonPlayer staff;
        Input input(f.bytes(), version);
        ASSERT_TRUE(staff.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(staff.GetHomeReputation(), 10);
        EXPECT_EQ(staff.GetPotentialAbility(), 50);
        EXPECT_EQ(staff.GetPreferredFormation(), 1);
        EXPECT_EQ(staff.GetSecondPreferredFormation(), 2);
        EXPECT_EQ(staff.GetDefensiveFormation(), 30);
        EXPECT_EQ(staff.GetAttackingFormation(), 255);
        // Whatever version was read, the record writes back the newest layout.
        EXPECT_EQ(WrittenPart(staff), newest);
        ExpectEveryTruncationFails(f.bytes(), version, Reader<NonPlayer>());
        ExpectEveryConstantChecked(f, version, Reader<NonPlayer>());
    }
}

TEST(NonPlayer, NewStaffWritesZerosAndNoLink)
{
    NonPlayer staff;
    // Fourteen zero bytes, two -1 links and two zero bytes make the 24 bytes of the newest layout.
    EXPECT_EQ(WrittenPart(staff), ByteBuilder().fill(14).i32(-1).i32(-1).u8(0).u8(0).bytes());
}

TEST(NonPlayer, RatingsForwardToTheNonPlayingDataRecord)
{
    Database db;
    NonPlayer staff;
    PropertyValue value;
    // With no non-playing data attached, the setter has nothing to store into, so the getter and
    // the "tact" property both stay at 0.
    staff.SetTactics(9);
    EXPECT_EQ(staff.GetTactics(), 0);
    ASSERT_TRUE(staff.GetProperty(PropertyTag("tact"), value));
    EXPECT_EQ(value.GetInt(), 0);

    ASSERT_TRUE(staff.CreateNonPlayingData(db));
    NonPlayingData* data = staff.GetNonPlayingData();
    ASSERT_NE(data, nullptr);
    // A second create keeps the existing data record: the table still holds one.
    ASSERT_TRUE(staff.CreateNonPlayingData(db));
    EXPECT_EQ(db.nonPlayingDataTable->GetCount(), 1);

    // From here the setters write through to the data record, as the direct reads of data show.
    staff.SetTactics(200);
    staff.SetMarking(7);
    staff.SetCoachingTactical(20);
    EXPECT_EQ(data->GetTactics(), 200);
    EXPECT_EQ(data->GetNonPlayerMarking(), 7);
    const struct
    {
        const char* tag;
        int32_t expected;
    } cases[] = {{"tact", 200}, {"npma", 7}, {"cota", 20}, {"atta", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(staff.GetProperty(StringToPropertyTag(c.tag), value));
        EXPECT_EQ(value.GetInt(), c.expected);
    }
    staff.DeleteNonPlayingData(db);
    EXPECT_EQ(staff.GetNonPlayingData(), nullptr);
    EXPECT_EQ(db.nonPlayingDataTable->GetCount(), 0);
    // A second delete runs with no data record attached.
    staff.DeleteNonPlayingData(db);
}

TEST(NonPlayer, OwnTagsAndResolution)
{
    Database db;
    // Four records are added so that index 3, the fixture's link, exists in the table.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(db.nonPlayingDataTable->AddRecord(new NonPlayingData()));
    NonPlayer staff;
    Input input(NonPlayerBytes(kCurrentFileVersion).bytes());
    ASSERT_TRUE(staff.Read(input.in));
    // World reputation is overwritten so that "nwrr" answers the set value, not the fixture's
    // value.
    staff.SetWorldReputation(-300);
    staff.ResolvePointers(db);
    EXPECT_EQ(staff.GetNonPlayingData(), db.nonPlayingDataTable->GetAt(3));
    const struct
    {
        const char* tag;
        int32_t expected;
    } cases[] = {{"nhmr", 10}, {"ncrr", 20}, {"nwrr", -300}, {"ncra", 40}, {"npta", 50}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        PropertyValue value;
        ASSERT_TRUE(staff.GetProperty(StringToPropertyTag(c.tag), value));
        EXPECT_EQ(value.GetInt(), c.expected);
    }
    PropertyValue value;
    // Player-side tags such as "phmr" and "goal" are not answered by a non-player.
    EXPECT_FALSE(staff.GetProperty(PropertyTag("phmr"), value));
    EXPECT_FALSE(staff.GetProperty(PropertyTag("goal"), value));
    // The ranking value equals the "ncra" value of 40.
    EXPECT_EQ(staff.GetRankingValue(), 40);
}

TEST(NonPlayer, JobNames)
{
    const struct
    {
        int job;
        const char* name;
    } cases[] = {{1, "Player"},
                 {2, "Coach"},
                 {3, "Player / Coach"},
                 {12, "Physio"},
                 {16, "Manager"},
                 {17, "Player / Manager"},
                 {40, "U21 Team Manager"},
                 {55, "Player / First Team Coach"},
                 {0, nullptr},
                 {5, nullptr},
                 {41, nullptr},
                 {56, nullptr},
                 {255, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.job);
        wxString text = "kept";
        // A named job returns true and overwrites text. An unnamed one returns false and leaves
        // "kept" in place.
        EXPECT_EQ(GetJobName(static_cast<uint8_t>(c.job), text), c.name != nullptr);
        EXPECT_EQ(text, c.name ? c.name : "kept");
    }
}
}
