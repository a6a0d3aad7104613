/*
 * Checks the person filter rules: record rules that match by nation, by the national team's nation
 * or by city of birth, the flag rules, the club job rule and the club rule. The PersonRules
 * fixture fills a Database with eleven nations, teams and cities and one club. Read turns bytes
 * built from PersonValues into an ActualPerson that is stored in the person table with its
 * pointers resolved, so the indices in the values reach real records. Each rule is applied through
 * PassesRule to persons that match, persons that do not, a RetiredPerson and null.
 */
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/links/Ban.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/links/Loan.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/teams/Team.h"
#include "database/search/KindFilters.h"
#include "database/search/KindRules.h"
#include "support/TestFilterRules.h"
#include "records/people/PersonFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace people_tests;

namespace
{
// Eleven nations, teams and cities; team 7 is nation 2's national team,
// team 9 is the club's first team and team 8 has no owner.
class PersonRules : public testing::Test
{
protected:
    // Team 7 is bound to nation 2, and team 9 is both listed by the club and bound to it. Team 8
    // is left unbound, which gives a team with neither a nation nor a club.
    void SetUp() override
    {
        for (int i = 0; i < 11; ++i)
        {
            ASSERT_TRUE(db.nationTable->AddRecord(new Nation()));
            ASSERT_TRUE(db.teamTable->AddRecord(new Team()));
            ASSERT_TRUE(db.cityTable->AddRecord(new City()));
        }
        db.teamTable->GetAt(7)->BindToContainer(db.nationTable->GetAt(2));
        club = new Club();
        ASSERT_TRUE(db.clubTable->AddRecord(club));
        ASSERT_TRUE(club->AddTeam(db.teamTable->GetAt(9)));
        db.teamTable->GetAt(9)->BindToContainer(club);
    }

    // A stored person of the type read and resolved in the test database.
    ActualPerson* Read(uint8_t type, const PersonValues& values = {})
    {
        // The person is added to the table before it is resolved; after resolving, the indices
        // from the values point into db's tables.
        auto* person = new ActualPerson(type);
        record_tests::Input input(ActualPersonBytes(kCurrentFileVersion, type, values).bytes());
        EXPECT_TRUE(person->Read(input.in));
        EXPECT_TRUE(db.personTable->AddRecord(person));
        person->ResolvePointers(db);
        return person;
    }

    Database db;
    Club* club = nullptr;
};
}

TEST_F(PersonRules, RecordRulesCompareTheReachedRecord)
{
    PersonValues values;
    values.nation = 3;
    values.nationalTeam = 7;
    values.city = 4;
    ActualPerson* person = Read(2, values);
    values.nationalTeam = 8; // a team of no nation
    // With -1, other has no city for the city rule to match.
    values.city = -1;
    ActualPerson* other = Read(2, values);
    RetiredPerson retired;

    struct Case
    {
        const char* name;
        DBRecordFilterRule* rule;
        DatabaseRecord* chosen;
        bool person, other;
    };
    PersonNationFilterRule nation;
    PersonNationalTeamFilterRule nationalTeam;
    PersonCityFilterRule city;
    // Both persons pass the nation rule through nation 3. The national team rule reaches nation 2
    // through team 7, which other's team 8 lacks. A null record makes a rule inactive, so it
    // passes everyone, including the retired person and null, which fail every active rule.
    const Case cases[] = {
        {"Nation", &nation, db.nationTable->GetAt(3), true, true},
        {"Nation", &nation, db.nationTable->GetAt(2), false, false},
        {"NationalTeam", &nationalTeam, db.nationTable->GetAt(2), true, false},
        {"NationalTeam", &nationalTeam, db.nationTable->GetAt(3), false, false},
        {"CityOfBirth", &city, db.cityTable->GetAt(4), true, false},
        {"CityOfBirth", &city, db.cityTable->GetAt(5), false, false},
        {"CityOfBirth", &city, nullptr, true, true}, // inactive
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.rule->SetRecord(c.chosen);
        ExpectRuleName(*c.rule, c.name);
        EXPECT_EQ(PassesRule(*c.rule, person), c.person);
        EXPECT_EQ(PassesRule(*c.rule, other), c.other);
        EXPECT_EQ(PassesRule(*c.rule, &retired), c.chosen == nullptr);
        EXPECT_EQ(PassesRule(*c.rule, nullptr), c.chosen == nullptr);
    }
    // Each rule picks its records from a table of the global database; the national team rule also
    // uses the nation table.
    EXPECT_EQ(nation.GetTable(), GetDatabase()->nationTable);
    EXPECT_EQ(nationalTeam.GetTable(), GetDatabase()->nationTable);
    EXPECT_EQ(city.GetTable(), GetDatabase()->cityTable);
}

TEST_F(PersonRules, FlagRulesAskForTrueWhenTicked)
{
    PersonValues values;
    values.female = 1;
    ActualPerson* flagged = Read(2, values);
    ActualPerson* plain = Read(2);
    Ban ban;
    StartingInjury injury;
    Retirement retirement;
    retirement.retirementDate = ShortDate(10, 2008);
    Retirement undated;
    Loan loan;
    loan.loanTeam = db.teamTable->GetAt(9);
    FutureTransfer transfer;
    transfer.newTeam = db.teamTable->GetAt(9);
    Loan noClub; // to a team of no club
    noClub.loanTeam = db.teamTable->GetAt(8);
    FutureTransfer noTransfer;
    ASSERT_TRUE(flagged->AttachBan(&ban));
    ASSERT_TRUE(flagged->AttachStartingInjury(&injury));
    // flagged gets a ban, an injury, a dated retirement, and a loan and a transfer to team 9.
    // plain gets parts that must not count: an undated retirement, a loan to team 8, which has no
    // club, and a transfer with no team.
    flagged->AttachRetirement(&retirement);
    flagged->AttachLoan(&loan);
    flagged->AttachFutureTransfer(&transfer);
    plain->AttachRetirement(&undated);
    plain->AttachLoan(&noClub);
    plain->AttachFutureTransfer(&noTransfer);

    struct Case
    {
        std::function<BooleanFilterRule*()> make;
        const char* name;
    };
    // Each factory makes a new rule; the unique_ptr in the loop owns it.
    const Case cases[] = {
        {[] { return new PersonBanFilterRule; }, "Ban"},
        {[] { return new PersonInjuryFilterRule; }, "Injury"},
        {[] { return new PersonRetirementFilterRule; }, "Retirement"},
        {[] { return new PersonFemaleFilterRule; }, "Female"},
        {[] { return new PersonOnLoanFilterRule; }, "OnLoan"},
        {[] { return new PersonFutureTransferFilterRule; }, "FutureTransfer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BooleanFilterRule> rule(c.make());
        ExpectRuleName(*rule, c.name);
        // A new rule is inactive and lets both persons pass; once ticked, only flagged passes and
        // null fails.
        EXPECT_FALSE(rule->IsActive());
        EXPECT_TRUE(PassesRule(*rule, flagged));
        EXPECT_TRUE(PassesRule(*rule, plain));
        rule->SetValue(true);
        EXPECT_TRUE(PassesRule(*rule, flagged));
        EXPECT_FALSE(PassesRule(*rule, plain));
        EXPECT_FALSE(PassesRule(*rule, nullptr));
        // Unticked it restricts nothing; the family never asks for false.
        rule->Reset();
        EXPECT_TRUE(PassesRule(*rule, plain));
    }
}

TEST_F(PersonRules, JobRuleFindsPlayerVariants)
{
    struct Case
    {
        int32_t chosen;
        uint8_t job;
        bool passes;
    };
    // Each case pairs the chosen job with the person's club job. Choosing 1 also matches 3, 17 and
    // 55; 2 matches 3; 16 matches 17; 34 matches 35; none of these hold the other way round.
    // Choosing 0 lets job 34 pass.
    const Case cases[] = {
        {1, 1, true},    {1, 3, true},   {1, 17, true},   {1, 55, true},  {1, 2, false},   {1, 16, false},
        {2, 2, true},    {2, 3, true},   {2, 34, false},  {2, 1, false},  {16, 16, true},  {16, 17, true},
        {16, 20, false}, {17, 17, true}, {17, 16, false}, {34, 35, true}, {35, 34, false}, {0, 34, true},
    };
    PersonJobRule rule;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.chosen << " on " << int(c.job));
        PersonValues values;
        values.clubJob = c.job;
        ActualPerson* person = Read(3, values);
        rule.SetValue(c.chosen);
        EXPECT_EQ(PassesRule(rule, person), c.passes);
    }
    RetiredPerson retired;
    rule.SetValue(1);
    // The retired person fails a job rule that is set to 1.
    EXPECT_FALSE(PassesRule(rule, &retired));
}

TEST(PersonJobRule, ListsTheNamedJobsAfterAny)
{
    PersonJobRule rule;
    // There are 28 items with Any, code 0, first; codes need not equal positions, as item 27
    // carries code 55.
    ASSERT_EQ(rule.GetItemCount(), 28u);
    EXPECT_EQ(rule.GetItemCode(0), 0);
    EXPECT_EQ(rule.GetItemLabel(0), "Any");
    EXPECT_EQ(rule.GetItemCode(1), 1);
    EXPECT_EQ(rule.GetItemLabel(1), "Player");
    EXPECT_EQ(rule.GetItemCode(4), 4);
    EXPECT_EQ(rule.GetItemLabel(4), "Chairman");
    EXPECT_EQ(rule.GetItemCode(27), 55);
    EXPECT_EQ(rule.GetItemLabel(27), "Player / First Team Coach");
    wxString name;
    EXPECT_TRUE(rule.GetName(name));
    EXPECT_EQ(name, "ClubJob");
}

TEST_F(PersonRules, ClubRuleFindsTheClubOfTheClubTeam)
{
    PersonValues values;
    values.clubTeam = 9;
    ActualPerson* member = Read(2, values);
    ActualPerson* person = Read(2); // at team 8, of no club
    // Built with the club, the rule is active; member passes because its team 9 belongs to that
    // club.
    PersonClubRule chosen(club);
    EXPECT_TRUE(chosen.IsActive());
    EXPECT_TRUE(PassesRule(chosen, member));
    EXPECT_FALSE(PassesRule(chosen, person));
    // A team and the club itself are not persons, so they fail.
    EXPECT_FALSE(PassesRule(chosen, db.teamTable->GetAt(9)));
    EXPECT_FALSE(PassesRule(chosen, club));

    // Built with no record and true, the rule is hidden and inactive and lets everyone pass.
    PersonClubRule rule(nullptr, true);
    EXPECT_TRUE(PassesRule(rule, member));
    EXPECT_TRUE(rule.IsHidden());
    EXPECT_FALSE(rule.IsActive());
    EXPECT_EQ(rule.GetTable(), GetDatabase()->clubTable);
    EXPECT_TRUE(PassesRule(rule, person));
    wxString name;
    EXPECT_TRUE(rule.GetName(name));
    EXPECT_EQ(name, "Club");
    // Setting any record makes the rule active, even one that is not a club, and person then
    // fails.
    rule.SetRecord(db.nationTable->GetAt(1)); // not the club of anyone
    EXPECT_FALSE(PassesRule(rule, person));
    // The clone keeps the hidden flag and is active, as the rule was after its record was set.
    std::unique_ptr<FilterRule> clone(rule.Clone());
    EXPECT_TRUE(clone->IsHidden());
    EXPECT_TRUE(clone->IsActive());
}
