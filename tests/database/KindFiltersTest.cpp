#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/FilterRules.h"
#include "database/search/KindFilters.h"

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
        EXPECT_TRUE(filter.Matches(&city));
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
