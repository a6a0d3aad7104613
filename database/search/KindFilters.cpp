#include "database/search/KindFilters.h"

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/FilterRules.h"

namespace
{
using TableOf = BaseDatabaseTable* (*)(Database&);

// One rule of a kind's filter: a range over a property when there is no
// table, else a record rule over that table.
struct RuleRow
{
    const char* name;
    uint32_t tag;
    int32_t lower;
    int32_t upper;
    TableOf table;
};

BaseDatabaseTable* Nations(Database& d) { return d.nationTable; }
BaseDatabaseTable* Continents(Database& d) { return d.continentTable; }
BaseDatabaseTable* Competitions(Database& d) { return d.competitionTable; }
BaseDatabaseTable* Languages(Database& d) { return d.languageTable; }
BaseDatabaseTable* Weathers(Database& d) { return d.weatherTable; }

template <size_t N>
void AddRules(Filter& filter, const RuleRow (&rows)[N])
{
    Database& database = *GetDatabase();
    for (const RuleRow& row : rows)
    {
        if (row.table)
            filter.AddRule(new DBRecordPropertyFilterRule(row.tag, row.name, row.table(database)));
        else
            filter.AddRule(new PropertyFilterRule(row.tag, row.name, row.lower, row.upper));
    }
}
}

CityFilter::CityFilter() : Filter(kKindCity)
{
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Language", PropertyTag("lang"), 0, 0, Languages},
        {"Attraction", PropertyTag("attr"), 0, 20, nullptr},
        {"Altitude", PropertyTag("alti"), -1000, 8000, nullptr},
        {"Weather", PropertyTag("weat"), 0, 0, Weathers},
    };
    AddRules(*this, rows);
}

CompetitionFilter::CompetitionFilter() : Filter(kKindCompetition)
{
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Continent", PropertyTag("cont"), 0, 0, Continents},
        {"Reputation", PropertyTag("repu"), 0, 20, nullptr},
    };
    AddRules(*this, rows);
}

LanguageFilter::LanguageFilter() : Filter(kKindLanguage)
{
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Influence", PropertyTag("infl"), 0, 20, nullptr},
        {"Difficulty", PropertyTag("diff"), 0, 20, nullptr},
    };
    AddRules(*this, rows);
}

AwardFilter::AwardFilter() : Filter(kKindAward)
{
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Continent", PropertyTag("cont"), 0, 0, Continents},
        {"Competition", PropertyTag("divi"), 0, 0, Competitions},
        {"Reputation", PropertyTag("repu"), 0, 20, nullptr},
        {"NationalReputation", PropertyTag("ntrp"), 0, 20, nullptr},
        {"WinnerHomeReputation", PropertyTag("wnhr"), 0, 200, nullptr},
        {"WinnerWorldReputation", PropertyTag("wnwr"), 0, 200, nullptr},
    };
    AddRules(*this, rows);
}
