/*
 * Checks the official record: reading on both sides of two version gates, the optional date, the
 * referee and assistant competition lists, and the city link. Fixtures come from OfficialBytes,
 * which takes the version and, optionally, the two competition id lists. Lists hold distinct
 * non-null pointers in insertion order, at most 255 each. Unresolved ids are hidden from the
 * getters but still written back as -1.
 */
#include "database/Database.h"
#include "database/records/people/Official.h"
#include "records/people/RoleFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace people_tests;
using record_tests::Input;

namespace
{
TEST(Official, ReadsBothSidesOfEachGateAndWritesTheNewestLayout)
{
    const Bytes newest = OfficialBytes(kCurrentFileVersion).bytes();
    // 1019/1020 and 1066/1067 are the two pairs of versions straddling layout changes.
    for (uint16_t version : {uint16_t(1019), uint16_t(1020), uint16_t(1066), uint16_t(1067), kCurrentFileVersion})
    {
        SCOPED_TRACE(version);
        const Fixture f = OfficialBytes(version);
        Official official;
        Input input(f.bytes(), version);
        ASSERT_TRUE(official.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(official.GetCurrentAbility(), 120);
        EXPECT_EQ(official.GetReputation(), -3);
        EXPECT_EQ(official.GetAllowingFlow(), 1);
        EXPECT_EQ(official.GetTimeKeeping(), 7);
        EXPECT_TRUE(official.IsFIFAOfficial());
        EXPECT_FALSE(official.IsContinentalOfficial());
        EXPECT_TRUE(official.IsAssistantRefereeOnly());
        // A date is only stored from version 1067. Earlier files leave the year at 1900.
        EXPECT_EQ(official.GetDate().GetYear(), version >= 1067 ? 2007 : 1900);
        // Written in the newest layout; an older file has no date to give.
        EXPECT_EQ(
            WrittenPart(official), version >= 1067 ? newest : [] {
                // Before 1067 the expected bytes are the 1020 layout with the default date
                // appended, a zero 16-bit value and then the year 1900, so the 1019 case is
                // expected to write that layout too.
                Fixture g = OfficialBytes(1020);
                g.b.i16(0).u16(1900);
                return g.bytes();
            }());
        ExpectEveryTruncationFails(f.bytes(), version, Reader<Official>());
        ExpectEveryConstantChecked(f, version, Reader<Official>());
    }
}

TEST(Official, EmptyCompetitionListsReadAsNoneAndWriteAsZero)
{
    Official official;
    Input input(OfficialBytes(kCurrentFileVersion, {}, {}).bytes());
    ASSERT_TRUE(official.Read(input.in));
    std::vector<Competition*> competitions;
    official.GetRefereeCompetitions(competitions);
    // Both getters append to the same vector, so one emptiness check covers both lists.
    official.GetAssistantCompetitions(competitions);
    EXPECT_TRUE(competitions.empty());
    EXPECT_FALSE(official.RemoveRefereeCompetition(StandIn<Competition>(0)));
    EXPECT_EQ(WrittenPart(official), OfficialBytes(kCurrentFileVersion, {}, {}).bytes());
}

TEST(Official, UnresolvedCompetitionsAreNotHandedOutButWrittenBack)
{
    Database db;
    Official official;
    // The database is empty, so referee ids 11 and -1 and assistant id 13 all fail to resolve.
    Input input(OfficialBytes(kCurrentFileVersion, {11, -1}, {13}).bytes());
    ASSERT_TRUE(official.Read(input.in));
    official.ResolvePointers(db);
    EXPECT_EQ(official.GetCity(), nullptr);
    std::vector<Competition*> competitions;
    official.GetRefereeCompetitions(competitions);
    official.GetAssistantCompetitions(competitions);
    EXPECT_TRUE(competitions.empty());
    // The city resolved to nothing too.
    Bytes expected = OfficialBytes(kCurrentFileVersion, {-1, -1}, {-1}).bytes();
    // The first four bytes of the written part hold the city reference, written as -1 after it
    // failed to resolve.
    std::fill(expected.begin(), expected.begin() + 4, 0xFF);
    EXPECT_EQ(WrittenPart(official), expected);
}

TEST(Official, CompetitionListsKeepOneEntryEachAndRefuseThe256th)
{
    Competition* a = StandIn<Competition>(0);
    Competition* b = StandIn<Competition>(1);
    Official official;
    // A null pointer is refused, and so is a pointer that is already in the list.
    EXPECT_FALSE(official.AddRefereeCompetition(nullptr));
    EXPECT_TRUE(official.AddRefereeCompetition(a));
    EXPECT_FALSE(official.AddRefereeCompetition(a));
    EXPECT_TRUE(official.AddRefereeCompetition(b));
    // The assistant list is separate, so a competition already in the referee list is accepted
    // there.
    EXPECT_TRUE(official.AddAssistantCompetition(a));
    std::vector<Competition*> referee;
    official.GetRefereeCompetitions(referee);
    // Entries come back in the order they were added.
    EXPECT_EQ(referee, (std::vector<Competition*>{a, b}));
    EXPECT_TRUE(official.RemoveRefereeCompetition(a));
    EXPECT_FALSE(official.RemoveRefereeCompetition(a));
    referee.clear();
    official.GetRefereeCompetitions(referee);
    EXPECT_EQ(referee, (std::vector<Competition*>{b}));

    // A list at its stored width refuses one more.
    Official full;
    // Static storage gives 256 distinct aligned addresses, used only as distinct pointer values.
    alignas(8) static char tokens[256][8];
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(full.AddAssistantCompetition(reinterpret_cast<Competition*>(tokens[i])));
    // The 256th entry is refused and the list stays at 255.
    EXPECT_FALSE(full.AddAssistantCompetition(reinterpret_cast<Competition*>(tokens[255])));
    std::vector<Competition*> assistant;
    full.GetAssistantCompetitions(assistant);
    EXPECT_EQ(assistant.size(), 255u);
}

TEST(Official, ForgettingTheCityClearsOnlyThatCity)
{
    City* city = StandIn<City>(0);
    Official official;
    official.SetCity(city);
    // Forgetting a different city leaves the current one set.
    official.ForgetCity(StandIn<City>(1));
    EXPECT_EQ(official.GetCity(), city);
    official.ForgetCity(city);
    EXPECT_EQ(official.GetCity(), nullptr);
}
}
