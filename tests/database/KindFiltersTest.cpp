/*
 * Tests the per-kind filters that record tables create, and the list rules specific to injuries,
 * stadiums and nations. RuleNames checks that a freshly built filter's rules are shown, inactive
 * and uniquely named, and returns the names so each table's rule list can be compared in order.
 * Other tests fetch rules from a filter by position, set limits or values, and check which records
 * Filter::Matches or PassesRule lets through. Records of other classes and null are included to
 * show how rules treat records they cannot read.
 */
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/KindFilters.h"
#include "database/search/KindRules.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/teams/Team.h"
#include "support/TestFilterRules.h"

#include <memory>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// The rule names; every rule shown, inactive, and named once (never "Name").
std::vector<wxString> RuleNames(const Filter& filter)
{
    // The expectations are checked inside the loop, so a bad rule fails the calling test while the
    // names are still returned.
    std::vector<wxString> names;
    std::set<wxString> seen;
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
        wxString name;
        FilterRule* rule = filter.GetRule(static_cast<int>(i));
        EXPECT_FALSE(rule->IsHidden());
        EXPECT_FALSE(rule->IsActive());
        EXPECT_TRUE(rule->GetName(name));
        EXPECT_NE(name, "Name");
        EXPECT_TRUE(seen.insert(name).second) << name;
        names.push_back(name);
    }
    return names;
}

std::vector<int> Codes(const ListFilterRule& rule)
{
    // Item codes in list order, so tests check both the codes and their order.
    std::vector<int> codes;
    for (size_t i = 0; i < rule.GetItemCount(); ++i)
        codes.push_back(rule.GetItemCode(static_cast<int>(i)));
    return codes;
}
}

TEST(KindFilters, TablesBuildTheirFiltersAtTheNeutralSetting)
{
    const std::vector<wxString> kClubRules = {"Nation",
                                              "Reputation",
                                              "Morale",
                                              "Division",
                                              "Stadium",
                                              "ContinentalCup",
                                              "YouthAcademy",
                                              "YouthSetup",
                                              "Training",
                                              "HardcoreFansPercentage",
                                              "YearFounded",
                                              "Attendance",
                                              "MinimumAttendance",
                                              "MaximumAttendance",
                                              "Balance",
                                              "TransferBudget",
                                              "WageBudget",
                                              "FutureIncome",
                                              "StadiumRental",
                                              "City",
                                              "Status",
                                              "PLC",
                                              "SugarDaddy",
                                              "Debt"};
    // The club and team tables share one rule list and the club kind; the weather and continent
    // tables give a filter of kind none with no rules.
    Database& db = *GetDatabase();
    struct Case
    {
        BaseDatabaseTable* table;
        int32_t kind;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        {db.clubTable, kKindClub, kClubRules},
        {db.teamTable, kKindClub, kClubRules},
        {db.cityTable, kKindCity, {"Nation", "Language", "Attraction", "Altitude", "Weather"}},
        {db.competitionTable, kKindCompetition, {"Nation", "Continent", "Reputation"}},
        {db.languageTable, kKindLanguage, {"Nation", "Influence", "Difficulty"}},
        {db.awardTable,
         kKindAward,
         {"Nation", "Continent", "Competition", "Reputation", "NationalReputation", "WinnerHomeReputation",
          "WinnerWorldReputation"}},
        {db.stadiumTable,
         kKindStadium,
         {"City", "Nation", "Owner", "NearbyStadium", "Capacity", "ExpansionCapacity", "SeatingCapacity",
          "UsedCapacity", "PitchLength", "PitchWidth", "Decay", "PitchType", "State", "UsedByNationalTeam",
          "UsedByNationalU21Team", "IsCovered", "HasUndersoilHeating"}},
        {db.injuryTable,
         kKindInjury,
         {"MinimumDays", "ExtraDays", "InactiveRatio", "MatchInjuryPercentage", "GoalkeeperPercentage",
          "CentralDefenderPercentage", "IsRecurring", "IsContagious", "TreatedByPhysio", "TreatedBySpecialist",
          "TreatedWithInjection", "TreatedWithIsolation", "Category", "Cause", "Seriousness", "AgeRule",
          "CommonSeason"}},
        {db.mediaSourceTable,
         kKindMediaSource,
         {"Club", "City", "Nation", "Continent", "Competition", "Type", "Period", "Scope"}},
        {db.nationTable,
         kKindNation,
         {"CapitalCity",
          "Continent",
          "NationalStadium",
          "Reputation",
          "LeagueStandard",
          "FIFAFullMember",
          "EconomicFactor",
          "YearsToGainNationality",
          "EECNation",
          "Attacking",
          "Depth",
          "Directness",
          "Flamboyancy",
          "Flexibility",
          "FreeRoles",
          "Marking",
          "Offside",
          "Pressing",
          "SittingBack",
          "Tempo",
          "UseOfPlaymaker",
          "Width",
          "StateOfDevelopment",
          "GameImportance"}},
        {db.weatherTable, kKindNone, {}},
        {db.continentTable, kKindNone, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Filter filter = c.table->CreateFilter();
        EXPECT_EQ(filter.GetRecordKind(), static_cast<uint32_t>(c.kind));
        EXPECT_EQ(RuleNames(filter), c.names);
        // With every rule inactive, each filter passes records of any class, here a city and an
        // injury even for the club filter.
        City city;
        Injury injury;
        EXPECT_TRUE(filter.Matches(&city));
        EXPECT_TRUE(filter.Matches(&injury));
    }
}

TEST(KindFilters, CityRulesSelectCities)
{
    Database& db = *GetDatabase();
    Language chosen, other;
    City high, low, speaking;
    high.SetAltitude(2500);
    low.SetAltitude(-20);
    speaking.SetLanguage(&chosen);
    low.SetLanguage(&other);

    CityFilter filter;
    // Rules by position in the city list: 1 is Language and 3 is Altitude.
    auto* language = dynamic_cast<DBRecordPropertyFilterRule*>(filter.GetRule(1));
    auto* altitude = dynamic_cast<PropertyFilterRule*>(filter.GetRule(3));
    ASSERT_NE(language, nullptr);
    ASSERT_NE(altitude, nullptr);
    EXPECT_EQ(language->GetTable(), db.languageTable);
    EXPECT_EQ(altitude->GetLowerLimit(), -1000);
    EXPECT_EQ(altitude->GetUpperLimit(), 8000);

    // With the range -50..0, high at 2500 fails and low at -20 passes; speaking, whose altitude is
    // never set, also passes.
    altitude->SetMinimum(-50);
    altitude->SetMaximum(0);
    EXPECT_FALSE(filter.Matches(&high));
    EXPECT_TRUE(filter.Matches(&low));
    EXPECT_TRUE(filter.Matches(&speaking));
    // Reset makes the altitude rule inactive again, so only the language rule is tested next.
    altitude->Reset();

    // Only cities whose language is the chosen record pass: low speaks another language and high
    // has none set.
    language->SetRecord(&chosen);
    EXPECT_TRUE(filter.Matches(&speaking));
    EXPECT_FALSE(filter.Matches(&low));
    EXPECT_FALSE(filter.Matches(&high));
}

TEST(KindFilters, PersonFilterRowsAndRanges)
{
    Database& db = *GetDatabase();
    Filter filter = db.personTable->CreateFilter();
    EXPECT_EQ(filter.GetRecordKind(), static_cast<uint32_t>(kKindPerson));
    std::vector<wxString> names = RuleNames(filter);
    // The person filter has 144 rules, and the cases sample positions from the start, middle and
    // end of the list.
    ASSERT_EQ(names.size(), 144u);
    struct Case
    {
        int index;
        const char* name;
        int editor;
        int32_t lower, upper; // of a range rule
        BaseDatabaseTable* table; // of a record rule
    };
    const Case cases[] = {
        {0, "Ability", kFilterEditorRange, 0, 200, nullptr},
        {1, "PotentialAbility", kFilterEditorRange, -10, 200, nullptr},
        {5, "Nation", kFilterEditorRecord, 0, 0, db.nationTable},
        {6, "OnLoan", kFilterEditorBoolean, 0, 0, nullptr},
        {7, "PersonType", kFilterEditorList, 0, 0, nullptr},
        {8, "Age", kFilterEditorRange, 0, 120, nullptr},
        {10, "InternationalApps", kFilterEditorRange, 0, 255, nullptr},
        {14, "NationalTeam", kFilterEditorRecord, 0, 0, db.nationTable},
        {15, "ClubJob", kFilterEditorList, 0, 0, nullptr},
        {16, "Club", kFilterEditorRecord, 0, 0, db.clubTable},
        {17, "CityOfBirth", kFilterEditorRecord, 0, 0, db.cityTable},
        {21, "Injury", kFilterEditorBoolean, 0, 0, nullptr},
        {22, "Adaptability", kFilterEditorRange, 0, 20, nullptr},
        {72, "Balance", kFilterEditorRange, 0, 20, nullptr},
        {136, "Physiotherapy", kFilterEditorRange, 0, 20, nullptr},
        {137, "Height", kFilterEditorRange, 0, 250, nullptr},
        {140, "NonPlayerPotentialAbility", kFilterEditorRange, -10, 200, nullptr},
        {143, "NonPlayerWorldReputation", kFilterEditorRange, 0, 200, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FilterRule* rule = filter.GetRule(c.index);
        EXPECT_EQ(names[c.index], c.name);
        EXPECT_EQ(rule->EditorKind(), c.editor);
        // Only range rules have limits and only record rules have a table, so each cast selects
        // which case fields apply; 0 and nullptr fill the rest.
        if (auto* range = dynamic_cast<MinMaxFilterRule*>(rule))
        {
            EXPECT_EQ(range->GetLowerLimit(), c.lower);
            EXPECT_EQ(range->GetUpperLimit(), c.upper);
        }
        if (auto* record = dynamic_cast<DBRecordFilterRule*>(rule))
        {
            EXPECT_EQ(record->GetTable(), c.table);
        }
    }

    // Range rules read their tags ('age ' ends in a blank); an active one
    // fails records without the property.
    ActualPerson person(2);
    person.SetDateOfBirth(ShortDate(100, 1980));
    City city;
    // Position 8 is Age, confirmed above as a range rule, so the cast follows the rule list
    // checked there.
    auto* age = static_cast<PropertyFilterRule*>(filter.GetRule(8));
    age->SetMinimum(26);
    age->SetMaximum(26);
    EXPECT_TRUE(filter.Matches(&person));
    // The city has no age, so an active age rule fails it.
    EXPECT_FALSE(filter.Matches(&city));
    age->SetMinimum(27);
    EXPECT_FALSE(filter.Matches(&person));
    age->Reset();
    EXPECT_TRUE(filter.Matches(&city));
    auto* ability = static_cast<PropertyFilterRule*>(filter.GetRule(0));
    // Lowering Ability's maximum below its limit of 200 makes the rule active, and the city,
    // having no ability, fails again.
    ability->SetMaximum(199);
    EXPECT_FALSE(filter.Matches(&city));
}

TEST(KindRules, ItemsStartWithTheNeutralCode)
{
    InjuryCategoryFilterRule category;
    // The neutral 'Any' item comes first with code -1, followed by categories 0 to 12: 14 items in
    // all.
    EXPECT_EQ(category.GetAnyValue(), -1);
    EXPECT_EQ(category.GetItemCode(0), -1);
    EXPECT_EQ(category.GetItemLabel(0), "Any");
    EXPECT_EQ(category.GetItemCode(1), 0);
    EXPECT_EQ(category.GetItemCount(), 14u);
    EXPECT_EQ(category.GetItemCode(13), 12);

    // The other list rules give their codes in display order, which need not be numeric order.
    EXPECT_EQ(Codes(InjuryAgeRuleFilterRule()), (std::vector<int>{2, 1}));
    EXPECT_EQ(Codes(InjuryCommonSeasonFilterRule()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Codes(InjuryCauseFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Codes(InjurySeriousnessFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Codes(MediaSourceTypeFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(MediaSourcePeriodFilterRule().GetItemCount(), 16u);
    EXPECT_EQ(Codes(MediaSourceScopeFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Codes(StadiumStateFilterRule()), (std::vector<int>{0, 5, 4, 3, 2, 1}));
    // The first constructor argument picks the team and the second is the rule name; this rule
    // also starts with -1.
    EXPECT_EQ(Codes(StadiumUsedByNationalTeamFilterRule(1, "U")), (std::vector<int>{-1, 0, 4, 3, 2, 1}));
}

TEST(KindRules, MatchOneFieldOfTheirRecordClass)
{
    Injury internal, foot;
    internal.SetCategory(0);
    foot.SetCategory(1);
    foot.SetAgeRule(1);
    Stadium stadium;
    stadium.SetUsedByNationalTeam(2);
    stadium.SetUsedByNationalU21Team(0);
    stadium.SetState(4);

    InjuryCategoryFilterRule category;
    // A list rule stays inactive until it is given a value.
    EXPECT_FALSE(category.IsActive());
    category.SetValue(0);
    EXPECT_TRUE(category.IsActive());
    EXPECT_TRUE(category.Matches(&internal));
    EXPECT_FALSE(category.Matches(&foot));
    // A record of another class fails an active category rule, and so does null.
    EXPECT_FALSE(category.Matches(&stadium));
    EXPECT_FALSE(category.Matches(nullptr));

    // true makes the rule hidden; the clone keeps that flag, the value and the name.
    InjuryAgeRuleFilterRule age(true);
    age.SetValue(1);
    std::unique_ptr<FilterRule> clone(age.Clone());
    EXPECT_TRUE(clone->IsHidden());
    EXPECT_TRUE(clone->Matches(&foot));
    EXPECT_FALSE(clone->Matches(&internal));
    wxString name;
    EXPECT_TRUE(clone->GetName(name));
    EXPECT_EQ(name, "AgeRule");

    // The first argument selects which stadium field is read: 0 the national team's and 1 the U21
    // team's, set to 2 and 0 above.
    StadiumUsedByNationalTeamFilterRule senior(0, "UsedByNationalTeam");
    StadiumUsedByNationalTeamFilterRule youth(1, "UsedByNationalU21Team");
    senior.SetValue(2);
    youth.SetValue(2);
    EXPECT_TRUE(senior.Matches(&stadium));
    EXPECT_FALSE(youth.Matches(&stadium));
    youth.SetValue(0);
    std::unique_ptr<FilterRule> youthClone(youth.Clone());
    EXPECT_TRUE(youthClone->Matches(&stadium));
    EXPECT_TRUE(youthClone->GetName(name));
    EXPECT_EQ(name, "UsedByNationalU21Team");

    StadiumFilter filter;
    // Position 12 in the stadium list is State.
    auto* state = dynamic_cast<StadiumStateFilterRule*>(filter.GetRule(12));
    ASSERT_NE(state, nullptr);
    state->SetValue(4);
    EXPECT_TRUE(filter.Matches(&stadium));
    state->SetValue(5);
    EXPECT_FALSE(filter.Matches(&stadium));
}

TEST(KindRules, NationRulesReadTheNationOrItsTeam)
{
    Nation developing;
    developing.SetStateOfDevelopment(2);
    developing.SetGameImportance(4);
    Team national, unowned;
    national.BindToContainer(&developing);
    City city;
    struct Case
    {
        const char* what;
        const DatabaseRecord* record;
        bool passes;
    };
    const Case cases[] = {
        {"nation", &developing, true},  {"its team", &national, true}, {"team of no nation", &unowned, false},
        {"not a nation", &city, false}, {"null", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NationDevelopmentFilterRule development;
        NationGameImportanceFilterRule importance;
        // At its neutral value a rule passes every case, even null and a city.
        EXPECT_TRUE(PassesRule(development, c.record)); // neutral
        development.SetValue(2);
        importance.SetValue(4);
        // Set to the nation's own values, both rules pass the nation and a team bound to it,
        // through the team's nation. They fail an unbound team, a city and null.
        EXPECT_EQ(PassesRule(development, c.record), c.passes);
        EXPECT_EQ(PassesRule(importance, c.record), c.passes);
        development.SetValue(3);
        importance.SetValue(1);
        // Values other than the nation's fail in every case.
        EXPECT_FALSE(PassesRule(development, c.record));
        EXPECT_FALSE(PassesRule(importance, c.record));
    }
    // Both lists start with code 0 and then run downward.
    EXPECT_EQ(Codes(NationDevelopmentFilterRule()), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(Codes(NationGameImportanceFilterRule()), (std::vector<int>{0, 4, 3, 2, 1}));
}
