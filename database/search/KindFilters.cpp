#include "database/search/KindFilters.h"

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/RecordCodeRules.h"

namespace
{
using TableOf = BaseDatabaseTable* (*)(Database&);

// One rule of a kind's filter: a record rule over a table, else a rule of
// its own class, else a boolean rule when the limits are both 0, else a
// range over the property.
struct RuleRow
{
    const char* name;
    uint32_t tag;
    int32_t lower;
    int32_t upper;
    TableOf table;
    FilterRule* (*make)() = nullptr;
};

BaseDatabaseTable* Nations(Database& d) { return d.nationTable; }
BaseDatabaseTable* Continents(Database& d) { return d.continentTable; }
BaseDatabaseTable* Competitions(Database& d) { return d.competitionTable; }
BaseDatabaseTable* Languages(Database& d) { return d.languageTable; }
BaseDatabaseTable* Weathers(Database& d) { return d.weatherTable; }
BaseDatabaseTable* Cities(Database& d) { return d.cityTable; }
BaseDatabaseTable* Clubs(Database& d) { return d.clubTable; }
BaseDatabaseTable* Stadiums(Database& d) { return d.stadiumTable; }

template <class Rule>
FilterRule* Make()
{
    return new Rule(false);
}

template <size_t N>
void AddRules(Filter& filter, const RuleRow (&rows)[N])
{
    Database& database = *GetDatabase();
    for (const RuleRow& row : rows)
    {
        if (row.table)
            filter.AddRule(new DBRecordPropertyFilterRule(row.tag, row.name, row.table(database)));
        else if (row.make)
            filter.AddRule(row.make());
        else if (row.lower == 0 && row.upper == 0)
            filter.AddRule(new BooleanPropertyFilterRule(row.tag, row.name));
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

StadiumFilter::StadiumFilter() : Filter(kKindStadium)
{
    static const RuleRow rows[] = {
        {"City", PropertyTag("city"), 0, 0, Cities},
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Owner", PropertyTag("ownr"), 0, 0, Clubs},
        {"NearbyStadium", PropertyTag("nbst"), 0, 0, Stadiums},
        {"Capacity", PropertyTag("capa"), 0, 200000, nullptr},
        {"ExpansionCapacity", PropertyTag("expc"), 0, 200000, nullptr},
        {"SeatingCapacity", PropertyTag("seac"), 0, 200000, nullptr},
        {"UsedCapacity", PropertyTag("usec"), 0, 200000, nullptr},
        {"PitchLength", PropertyTag("piln"), 0, 1000, nullptr},
        {"PitchWidth", PropertyTag("piwi"), 0, 1000, nullptr},
        {"Decay", PropertyTag("dcay"), 0, 20, nullptr},
        {"PitchType", 0, 0, 0, nullptr, Make<StadiumPitchTypeFilterRule>},
        {"State", 0, 0, 0, nullptr, Make<StadiumStateFilterRule>},
    };
    AddRules(*this, rows);
    AddRule(new StadiumUsedByNationalTeamFilterRule(0, "UsedByNationalTeam", false));
    AddRule(new StadiumUsedByNationalTeamFilterRule(1, "UsedByNationalU21Team", false));
    static const RuleRow flags[] = {
        {"IsCovered", PropertyTag("iscv"), 0, 0, nullptr},
        {"HasUndersoilHeating", PropertyTag("hush"), 0, 0, nullptr},
    };
    AddRules(*this, flags);
}

InjuryFilter::InjuryFilter() : Filter(kKindInjury)
{
    static const RuleRow rows[] = {
        {"MinimumDays", PropertyTag("mida"), 0, 365, nullptr},
        {"ExtraDays", PropertyTag("exda"), 0, 365, nullptr},
        {"InactiveRatio", PropertyTag("inrt"), 0, 100, nullptr},
        {"MatchInjuryPercentage", PropertyTag("mtin"), 0, 100, nullptr},
        {"GoalkeeperPercentage", PropertyTag("gkpc"), 0, 100, nullptr},
        {"CentralDefenderPercentage", PropertyTag("cdpc"), 0, 100, nullptr},
        {"IsRecurring", PropertyTag("recu"), 0, 0, nullptr},
        {"IsContagious", PropertyTag("cntg"), 0, 0, nullptr},
        {"TreatedByPhysio", PropertyTag("tbph"), 0, 0, nullptr},
        {"TreatedBySpecialist", PropertyTag("tbsp"), 0, 0, nullptr},
        {"TreatedWithInjection", PropertyTag("twij"), 0, 0, nullptr},
        {"TreatedWithIsolation", PropertyTag("twis"), 0, 0, nullptr},
        {"Category", 0, 0, 0, nullptr, Make<InjuryCategoryFilterRule>},
        {"Cause", 0, 0, 0, nullptr, Make<InjuryCauseFilterRule>},
        {"Seriousness", 0, 0, 0, nullptr, Make<InjurySeriousnessFilterRule>},
        {"AgeRule", 0, 0, 0, nullptr, Make<InjuryAgeRuleFilterRule>},
        {"CommonSeason", 0, 0, 0, nullptr, Make<InjuryCommonSeasonFilterRule>},
    };
    AddRules(*this, rows);
}

MediaSourceFilter::MediaSourceFilter() : Filter(kKindMediaSource)
{
    static const RuleRow rows[] = {
        {"Club", PropertyTag("area"), 0, 0, Clubs},
        {"City", PropertyTag("area"), 0, 0, Cities},
        {"Nation", PropertyTag("area"), 0, 0, Nations},
        {"Continent", PropertyTag("area"), 0, 0, Continents},
        {"Competition", PropertyTag("area"), 0, 0, Competitions},
        {"Type", 0, 0, 0, nullptr, Make<MediaSourceTypeFilterRule>},
        {"Period", 0, 0, 0, nullptr, Make<MediaSourcePeriodFilterRule>},
        {"Scope", 0, 0, 0, nullptr, Make<MediaSourceScopeFilterRule>},
    };
    AddRules(*this, rows);
}
