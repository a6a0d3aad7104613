/*
 * Checks the club search rules against a small fixture of clubs and teams. The record rules
 * (nation, division, stadium, continental cup, city) are answered from the club or from its team.
 * The flag and status rules only a club can meet. ClubFilter combines all of these. Each case
 * makes a fresh rule, so no chosen record or ticked value carries over between cases. The fixture
 * records are members of the test object and point at each other by address, so they stay valid
 * for the whole test.
 */
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Competition.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/City.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"
#include "database/search/KindFilters.h"
#include "database/search/KindRules.h"
#include "support/TestFilterRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// A club with a first team in a division, at a stadium in a city; a club
// without a team; a nation's team and a team of no owner.
class ClubRules : public testing::Test
{
protected:
    // Only club has a team, first, whose division, stadium and cup stand for the club. bare has a
    // nation and a status but no team. national belongs to the nation, and its stadium, homeless,
    // has no city. unowned stays with no container at all.
    void SetUp() override
    {
        stadium.SetCity(&city);
        club.SetNation(&nation);
        club.SetYouthAcademy(true);
        club.SetPLC(true);
        club.SetSugarDaddy(true);
        club.SetProfessionalStatus(2);
        ASSERT_TRUE(club.AddTeam(&first));
        // The team is linked both ways: AddTeam lists it under the club, and BindToContainer binds
        // it back to that club.
        first.BindToContainer(&club);
        first.SetDivision(&division);
        first.SetStadium(&stadium);
        first.SetContinentalCup(&cup);
        bare.SetNation(&nation);
        bare.SetProfessionalStatus(2);
        national.BindToContainer(&nation);
        national.SetDivision(&division);
        national.SetStadium(&homeless);
    }

    Nation nation;
    City city;
    Stadium stadium, homeless;
    Competition division, cup;
    Club club, bare;
    Team first, national, unowned;
};
}

TEST_F(ClubRules, RecordRulesReadTheClubOrTheTeamSide)
{
    struct Case
    {
        const char* name;
        std::function<DBRecordFilterRule*()> make;
        DatabaseRecord* chosen;
        bool club, first, bare, national, unowned;
    };
    // The rows follow from the fixture. bare passes the nation rule with its own nation. national
    // passes the division rule through its own division. Only club and first reach the stadium,
    // the cup and the stadium's city. A cup chosen in the division rule matches nothing. A null
    // record leaves the rule inactive, so every record passes it.
    const Case cases[] = {
        {"Nation", [] { return new ClubNationFilterRule; }, &nation, true, true, true, false, false},
        {"Division", [] { return new ClubDivisionFilterRule; }, &division, true, true, false, true, false},
        {"Stadium", [] { return new ClubStadiumFilterRule; }, &stadium, true, true, false, false, false},
        {"ContinentalCup", [] { return new ClubContinentalCupFilterRule; }, &cup, true, true, false, false, false},
        {"City", [] { return new ClubCityFilterRule; }, &city, true, true, false, false, false},
        {"Division", [] { return new ClubDivisionFilterRule; }, &cup, false, false, false, false, false},
        {"City", [] { return new ClubCityFilterRule; }, nullptr, true, true, true, true, true}, // inactive
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DBRecordFilterRule> rule(c.make());
        ExpectRuleName(*rule, c.name);
        rule->SetRecord(c.chosen);
        EXPECT_EQ(PassesRule(*rule, &club), c.club);
        EXPECT_EQ(PassesRule(*rule, &first), c.first);
        EXPECT_EQ(PassesRule(*rule, &bare), c.bare);
        EXPECT_EQ(PassesRule(*rule, &national), c.national);
        EXPECT_EQ(PassesRule(*rule, &unowned), c.unowned);
        // A city is neither club nor team; it passes only the inactive rule.
        EXPECT_EQ(PassesRule(*rule, &city), c.chosen == nullptr);
    }
}

TEST_F(ClubRules, FlagAndStatusRulesReadTheClubSide)
{
    struct Case
    {
        const char* name;
        std::function<BooleanFilterRule*()> make;
        bool club;
    };
    const Case cases[] = {
        {"YouthAcademy", [] { return new ClubYouthAcademyFilterRule; }, true},
        {"PLC", [] { return new ClubPLCFilterRule; }, true},
        {"SugarDaddy", [] { return new ClubSugarDaddyFilterRule; }, true},
        {"Debt", [] { return new ClubDebtFilterRule; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BooleanFilterRule> rule(c.make());
        ExpectRuleName(*rule, c.name);
        // Unticked, the rule passes even bare, which has none of the flags set.
        EXPECT_TRUE(PassesRule(*rule, &bare)); // unticked: restricts nothing
        rule->SetValue(true);
        EXPECT_EQ(PassesRule(*rule, &club), c.club);
        EXPECT_EQ(PassesRule(*rule, &first), c.club);
        // Once ticked, the rule fails bare because its flags are unset. It fails national and
        // unowned because no club stands behind them.
        EXPECT_FALSE(PassesRule(*rule, &bare));
        EXPECT_FALSE(PassesRule(*rule, &national));
        EXPECT_FALSE(PassesRule(*rule, &unowned));
    }

    // The status rule offers four items, and item 3 carries the label "Professional". Both clubs
    // were given status 2. national has no club status, so it fails.
    ClubStatusFilterRule status;
    EXPECT_EQ(status.GetItemCount(), 4u);
    EXPECT_EQ(status.GetItemLabel(3), "Professional");
    status.SetValue(2);
    EXPECT_TRUE(PassesRule(status, &club));
    EXPECT_TRUE(PassesRule(status, &bare)); // a club without a team has its status
    EXPECT_FALSE(PassesRule(status, &national));
    status.SetValue(3);
    EXPECT_FALSE(PassesRule(status, &club));
}

TEST_F(ClubRules, TheClubFilterServesClubsAndTheirTeams)
{
    ClubFilter filter;
    // The rules are taken from the filter by position. Position 14 must be a PropertyFilterRule
    // with limits of plus and minus 2000000000, 20 the status rule and 3 the division rule.
    auto* balance = dynamic_cast<PropertyFilterRule*>(filter.GetRule(14));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetLowerLimit(), -2000000000);
    EXPECT_EQ(balance->GetUpperLimit(), 2000000000);
    auto* status = dynamic_cast<ClubStatusFilterRule*>(filter.GetRule(20));
    auto* inDivision = dynamic_cast<ClubDivisionFilterRule*>(filter.GetRule(3));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(inDivision, nullptr);
    // The division rule chooses from the process-wide competition table.
    EXPECT_EQ(inDivision->GetTable(), GetDatabase()->competitionTable);
    status->SetValue(2);
    inDivision->SetRecord(&division);
    // The filter needs every active rule to pass. club and first pass both. bare has no division,
    // and national has no club status.
    EXPECT_TRUE(filter.Matches(&club));
    EXPECT_TRUE(filter.Matches(&first));
    EXPECT_FALSE(filter.Matches(&bare));
    EXPECT_FALSE(filter.Matches(&national));
}
