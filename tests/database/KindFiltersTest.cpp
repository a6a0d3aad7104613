#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/KindFilters.h"
#include "database/search/RecordCodeRules.h"

#include <memory>

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<wxString> RuleNames(const Filter& filter)
{
    std::vector<wxString> names;
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
        wxString name;
        FilterRule* rule = filter.GetRule(static_cast<int>(i));
        EXPECT_FALSE(rule->IsHidden());
        EXPECT_FALSE(rule->IsActive());
        EXPECT_TRUE(rule->GetName(name));
        names.push_back(name);
    }
    return names;
}

std::vector<int> Codes(const ListFilterRule& rule)
{
    std::vector<int> codes;
    for (size_t i = 0; i < rule.GetItemCount(); ++i)
        codes.push_back(rule.GetItemCode(static_cast<int>(i)));
    return codes;
}
}

TEST(KindFilters, TablesBuildTheirFiltersAtTheNeutralSetting)
{
    Database& db = *GetDatabase();
    struct Case
    {
        BaseDatabaseTable* table;
        int32_t kind;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        {db.cityTable, kKindCity, {"Nation", "Language", "Attraction", "Altitude", "Weather"}},
        {db.competitionTable, kKindCompetition, {"Nation", "Continent", "Reputation"}},
        {db.languageTable, kKindLanguage, {"Nation", "Influence", "Difficulty"}},
        {db.awardTable, kKindAward,
         {"Nation", "Continent", "Competition", "Reputation", "NationalReputation", "WinnerHomeReputation",
          "WinnerWorldReputation"}},
        {db.stadiumTable, kKindStadium,
         {"City", "Nation", "Owner", "NearbyStadium", "Capacity", "ExpansionCapacity", "SeatingCapacity",
          "UsedCapacity", "PitchLength", "PitchWidth", "Decay", "PitchType", "State", "UsedByNationalTeam",
          "UsedByNationalU21Team", "IsCovered", "HasUndersoilHeating"}},
        {db.injuryTable, kKindInjury,
         {"MinimumDays", "ExtraDays", "InactiveRatio", "MatchInjuryPercentage", "GoalkeeperPercentage",
          "CentralDefenderPercentage", "IsRecurring", "IsContagious", "TreatedByPhysio", "TreatedBySpecialist",
          "TreatedWithInjection", "TreatedWithIsolation", "Category", "Cause", "Seriousness", "AgeRule",
          "CommonSeason"}},
        {db.mediaSourceTable, kKindMediaSource,
         {"Club", "City", "Nation", "Continent", "Competition", "Type", "Period", "Scope"}},
        {db.weatherTable, kKindNone, {}},
        {db.continentTable, kKindNone, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Filter filter = c.table->CreateFilter();
        EXPECT_EQ(filter.GetRecordKind(), static_cast<uint32_t>(c.kind));
        EXPECT_EQ(RuleNames(filter), c.names);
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
    auto* language = dynamic_cast<DBRecordPropertyFilterRule*>(filter.GetRule(1));
    auto* altitude = dynamic_cast<PropertyFilterRule*>(filter.GetRule(3));
    ASSERT_NE(language, nullptr);
    ASSERT_NE(altitude, nullptr);
    EXPECT_EQ(language->GetTable(), db.languageTable);
    EXPECT_EQ(altitude->GetLowerLimit(), -1000);
    EXPECT_EQ(altitude->GetUpperLimit(), 8000);

    altitude->SetMinimum(-50);
    altitude->SetMaximum(0);
    EXPECT_FALSE(filter.Matches(&high));
    EXPECT_TRUE(filter.Matches(&low));
    EXPECT_TRUE(filter.Matches(&speaking));
    altitude->Reset();

    language->SetRecord(&chosen);
    EXPECT_TRUE(filter.Matches(&speaking));
    EXPECT_FALSE(filter.Matches(&low));
    EXPECT_FALSE(filter.Matches(&high));
}

TEST(RecordCodeRules, ItemsStartWithTheNeutralCode)
{
    InjuryCategoryFilterRule category;
    EXPECT_EQ(category.GetAnyValue(), -1);
    EXPECT_EQ(category.GetItemCode(0), -1);
    EXPECT_EQ(category.GetItemLabel(0), "Any");
    EXPECT_EQ(category.GetItemCode(1), 0);
    EXPECT_EQ(category.GetItemCount(), 14u);
    EXPECT_EQ(category.GetItemCode(13), 12);

    EXPECT_EQ(Codes(InjuryAgeRuleFilterRule()), (std::vector<int>{2, 1}));
    EXPECT_EQ(Codes(InjuryCommonSeasonFilterRule()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Codes(InjuryCauseFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Codes(InjurySeriousnessFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Codes(MediaSourceTypeFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(MediaSourcePeriodFilterRule().GetItemCount(), 16u);
    EXPECT_EQ(Codes(MediaSourceScopeFilterRule()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Codes(StadiumStateFilterRule()), (std::vector<int>{0, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Codes(StadiumUsedByNationalTeamFilterRule(1, "U")), (std::vector<int>{-1, 0, 4, 3, 2, 1}));
}

TEST(RecordCodeRules, MatchOneFieldOfTheirRecordClass)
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
    EXPECT_FALSE(category.IsActive());
    category.SetValue(0);
    EXPECT_TRUE(category.IsActive());
    EXPECT_TRUE(category.Matches(&internal));
    EXPECT_FALSE(category.Matches(&foot));
    EXPECT_FALSE(category.Matches(&stadium));
    EXPECT_FALSE(category.Matches(nullptr));

    InjuryAgeRuleFilterRule age(true);
    age.SetValue(1);
    std::unique_ptr<FilterRule> clone(age.Clone());
    EXPECT_TRUE(clone->IsHidden());
    EXPECT_TRUE(clone->Matches(&foot));
    EXPECT_FALSE(clone->Matches(&internal));
    wxString name;
    EXPECT_TRUE(clone->GetName(name));
    EXPECT_EQ(name, "AgeRule");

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
    auto* state = dynamic_cast<StadiumStateFilterRule*>(filter.GetRule(12));
    ASSERT_NE(state, nullptr);
    state->SetValue(4);
    EXPECT_TRUE(filter.Matches(&stadium));
    state->SetValue(5);
    EXPECT_FALSE(filter.Matches(&stadium));
}
