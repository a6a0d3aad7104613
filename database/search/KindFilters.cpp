/*
 * Builds the search filter of each record kind from a static array of rows. Each constructor
 * passes its kind to Filter and hands its rows to AddRules. AddRules appends one new rule per row,
 * choosing the class from the row's fields, and the filter owns the rules and keeps them in row
 * order. Record rules get their table through an accessor that reads the current database, and
 * rules of their own class come from a factory pointer in the row. Range, boolean and record rules
 * built here start inactive: at their limits, false, or with no record.
 */
#include "database/search/KindFilters.h"

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/KindRules.h"

namespace
{
using TableOf = BaseDatabaseTable* (*)(Database&);

// One rule of a kind's filter: a record rule over a table, else a rule of
// its own class, else a boolean rule when the limits are both 0, else a
// range over the property.
struct RuleRow
{
    // Passed to the rule untranslated as its name; on the make path it is ignored, and the made
    // rule answers its own name.
    const char* name;
    // The property asked of each record; it is unused when make is set, so those rows carry 0.
    uint32_t tag;
    // The range limits, which also become the rule's starting minimum and maximum; record and
    // factory rows leave them 0, since those rules never read them.
    int32_t lower;
    int32_t upper;
    // Called each time a filter is built rather than stored as a table pointer, so the
    // function-local static rows never hold one database's table.
    TableOf table;
    // Defaults to null so a row may end after table; it builds a rule of its own class and is used
    // only when table is null.
    FilterRule* (*make)() = nullptr;
};

// Each accessor returns one table member of the given database and fits the TableOf signature.
BaseDatabaseTable* Nations(Database& d)
{
    return d.nationTable;
}
BaseDatabaseTable* Continents(Database& d)
{
    return d.continentTable;
}
BaseDatabaseTable* Competitions(Database& d)
{
    return d.competitionTable;
}
BaseDatabaseTable* Languages(Database& d)
{
    return d.languageTable;
}
BaseDatabaseTable* Weathers(Database& d)
{
    return d.weatherTable;
}
BaseDatabaseTable* Cities(Database& d)
{
    return d.cityTable;
}
BaseDatabaseTable* Clubs(Database& d)
{
    return d.clubTable;
}
BaseDatabaseTable* Stadiums(Database& d)
{
    return d.stadiumTable;
}

// Passes false as the only constructor argument, which fits a constructor taking a bool first;
// PersonTypeRule and PersonClubRule take other first parameters, so PersonFilter builds them with
// lambdas.
template <class Rule>
FilterRule* Make()
{
    return new Rule(false);
}

// Taking the array by reference lets N come from the static row arrays, so a row added to a
// constructor's array is picked up without any count to update.
template <size_t N>
void AddRules(Filter& filter, const RuleRow (&rows)[N])
{
    // GetDatabase is dereferenced once per call, so every record rule of one filter refers to
    // tables of the same database.
    Database& database = *GetDatabase();
    for (const RuleRow& row : rows)
    {
        // For example, Nation with Nations and limits 0 and 0 becomes a record rule even though
        // its limits alone would mean boolean, while Attraction with 0 and 20 and no table becomes
        // a range rule.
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
    // Altitude's limits, -1000 and 8000, start as its minimum and maximum, so the rule stays out
    // of Matches until one end moves in; with a minimum of 500, a city whose value reads 300 then
    // fails.
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},      {"Language", PropertyTag("lang"), 0, 0, Languages},
        {"Attraction", PropertyTag("attr"), 0, 20, nullptr}, {"Altitude", PropertyTag("alti"), -1000, 8000, nullptr},
        {"Weather", PropertyTag("weat"), 0, 0, Weathers},
    };
    AddRules(*this, rows);
}

CompetitionFilter::CompetitionFilter() : Filter(kKindCompetition)
{
    // Active rules must all pass, so choosing both a nation and a continent passes only
    // competitions whose two properties are exactly those two chosen records.
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Continent", PropertyTag("cont"), 0, 0, Continents},
        {"Reputation", PropertyTag("repu"), 0, 20, nullptr},
    };
    AddRules(*this, rows);
}

LanguageFilter::LanguageFilter() : Filter(kKindLanguage)
{
    // Influence and Difficulty share the 0 to 20 limits; raising Difficulty's minimum to 15 passes
    // only languages reading 15 through 20.
    static const RuleRow rows[] = {
        {"Nation", PropertyTag("nati"), 0, 0, Nations},
        {"Influence", PropertyTag("infl"), 0, 20, nullptr},
        {"Difficulty", PropertyTag("diff"), 0, 20, nullptr},
    };
    AddRules(*this, rows);
}

AwardFilter::AwardFilter() : Filter(kKindAward)
{
    // The winner reputations run to 200 while the other reputations stop at 20; a value beyond a
    // rule's limits still passes while that rule is inactive, because Filter skips it.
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
    // The four record rules offer cities, nations, clubs and stadiums, so NearbyStadium picks
    // another record from the stadium table itself. The capacity ranges share the 0 to 200000
    // limits, and PitchType and State come from their own classes.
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
    // Added directly because its constructor takes more than Make passes; these two rules sit
    // between the rows and the flags, and the filter's rule indexes follow this order.
    AddRule(new StadiumUsedByNationalTeamFilterRule(0, "UsedByNationalTeam", false));
    AddRule(new StadiumUsedByNationalTeamFilterRule(1, "UsedByNationalU21Team", false));
    // A second array keeps the two flags after the national team rules. With limits 0 and 0 and no
    // table, each becomes a boolean rule that, once set, passes only stadiums whose flag reads
    // true.
    static const RuleRow flags[] = {
        {"IsCovered", PropertyTag("iscv"), 0, 0, nullptr},
        {"HasUndersoilHeating", PropertyTag("hush"), 0, 0, nullptr},
    };
    // This second AddRules call appends after the rules already present, since AddRule only pushes
    // to the end.
    AddRules(*this, flags);
}

InjuryFilter::InjuryFilter() : Filter(kKindInjury)
{
    // Day counts range over 0 to 365, and the ratio and percentages over 0 to 100. The six flags
    // become boolean rules, and the last five rows use rule classes of their own.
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
    // All five record rules ask the same area property, each against a different table, so each
    // compares the source's area with its own chosen record. Choosing records in two of them
    // therefore passes no source, as one area cannot be both.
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

NationFilter::NationFilter() : Filter(kKindNation)
{
    // Reputation runs to 10000 while the style ratings stop at 20. FIFAFullMember and EECNation
    // have limits 0 and 0 and no table, so they become boolean rules rather than ranges.
    static const RuleRow rows[] = {
        {"CapitalCity", PropertyTag("cpci"), 0, 0, Cities},
        {"Continent", PropertyTag("cont"), 0, 0, Continents},
        {"NationalStadium", PropertyTag("stad"), 0, 0, Stadiums},
        {"Reputation", PropertyTag("repu"), 0, 10000, nullptr},
        {"LeagueStandard", PropertyTag("lgst"), 0, 20, nullptr},
        {"FIFAFullMember", PropertyTag("fifm"), 0, 0, nullptr},
        {"EconomicFactor", PropertyTag("ecfa"), 0, 20, nullptr},
        {"YearsToGainNationality", PropertyTag("ytgn"), 0, 100, nullptr},
        {"EECNation", PropertyTag("eecm"), 0, 0, nullptr},
        {"Attacking", PropertyTag("tatt"), 0, 20, nullptr},
        {"Depth", PropertyTag("tdep"), 0, 20, nullptr},
        {"Directness", PropertyTag("tdir"), 0, 20, nullptr},
        {"Flamboyancy", PropertyTag("tfla"), 0, 20, nullptr},
        {"Flexibility", PropertyTag("tfle"), 0, 20, nullptr},
        {"FreeRoles", PropertyTag("tfrr"), 0, 20, nullptr},
        {"Marking", PropertyTag("tmar"), 0, 20, nullptr},
        {"Offside", PropertyTag("toff"), 0, 20, nullptr},
        {"Pressing", PropertyTag("tpre"), 0, 20, nullptr},
        {"SittingBack", PropertyTag("tsib"), 0, 20, nullptr},
        {"Tempo", PropertyTag("ttmp"), 0, 20, nullptr},
        {"UseOfPlaymaker", PropertyTag("tuop"), 0, 20, nullptr},
        {"Width", PropertyTag("twid"), 0, 20, nullptr},
        {"StateOfDevelopment", 0, 0, 0, nullptr, Make<NationDevelopmentFilterRule>},
        {"GameImportance", 0, 0, 0, nullptr, Make<NationGameImportanceFilterRule>},
    };
    AddRules(*this, rows);
}

// PersonType and Club are built by lambdas because Make's single false argument does not fit their
// constructors. The static_cast fixes each lambda's return type at FilterRule*, so the captureless
// lambda converts to the row's make pointer.
PersonFilter::PersonFilter() : Filter(kKindPerson)
{
    // The two potential ability ranges start at -10, below the 0 of the other abilities, so a
    // record reading -5 lies inside the limits; once the minimum is raised to 0, that record
    // fails.
    static const RuleRow rows[] = {
        {"Ability", PropertyTag("pcra"), 0, 200, nullptr},
        {"PotentialAbility", PropertyTag("ppta"), -10, 200, nullptr},
        {"HomeReputation", PropertyTag("phmr"), 0, 200, nullptr},
        {"CurrentReputation", PropertyTag("pcrr"), 0, 200, nullptr},
        {"WorldReputation", PropertyTag("pwrr"), 0, 200, nullptr},
        {"Nation", 0, 0, 0, nullptr, Make<PersonNationFilterRule>},
        {"OnLoan", 0, 0, 0, nullptr, Make<PersonOnLoanFilterRule>},
        {"PersonType", 0, 0, 0, nullptr, [] { return static_cast<FilterRule*>(new PersonTypeRule(0, false)); }},
        {"Age", PropertyTag("age "), 0, 120, nullptr},
        {"Female", 0, 0, 0, nullptr, Make<PersonFemaleFilterRule>},
        {"InternationalApps", PropertyTag("inap"), 0, 255, nullptr},
        {"InternationalGoals", PropertyTag("ingo"), 0, 255, nullptr},
        {"U21Apps", PropertyTag("uiap"), 0, 255, nullptr},
        {"U21Goals", PropertyTag("uigo"), 0, 255, nullptr},
        {"NationalTeam", 0, 0, 0, nullptr, Make<PersonNationalTeamFilterRule>},
        {"ClubJob", 0, 0, 0, nullptr, Make<PersonJobRule>},
        {"Club", 0, 0, 0, nullptr, [] { return static_cast<FilterRule*>(new PersonClubRule(nullptr, false)); }},
        {"CityOfBirth", 0, 0, 0, nullptr, Make<PersonCityFilterRule>},
        {"FutureTransfer", 0, 0, 0, nullptr, Make<PersonFutureTransferFilterRule>},
        {"Ban", 0, 0, 0, nullptr, Make<PersonBanFilterRule>},
        {"Retirement", 0, 0, 0, nullptr, Make<PersonRetirementFilterRule>},
        {"Injury", 0, 0, 0, nullptr, Make<PersonInjuryFilterRule>},
        {"Adaptability", PropertyTag("adap"), 0, 20, nullptr},
        {"Ambition", PropertyTag("ambi"), 0, 20, nullptr},
        {"Loyality", PropertyTag("loya"), 0, 20, nullptr},
        {"Pressure", PropertyTag("pres"), 0, 20, nullptr},
        {"Professionalism", PropertyTag("prof"), 0, 20, nullptr},
        {"Sportsmanship", PropertyTag("spor"), 0, 20, nullptr},
        {"Temperament", PropertyTag("temp"), 0, 20, nullptr},
        {"Controversy", PropertyTag("ctrv"), 0, 20, nullptr},
        {"Crossing", PropertyTag("cros"), 0, 20, nullptr},
        {"Dribbling", PropertyTag("drib"), 0, 20, nullptr},
        {"Finishing", PropertyTag("fini"), 0, 20, nullptr},
        {"Heading", PropertyTag("head"), 0, 20, nullptr},
        {"LongShots", PropertyTag("lnsh"), 0, 20, nullptr},
        {"Marking", PropertyTag("mark"), 0, 20, nullptr},
        {"Movement", PropertyTag("move"), 0, 20, nullptr},
        {"Passing", PropertyTag("pasi"), 0, 20, nullptr},
        {"Penalties", PropertyTag("pena"), 0, 20, nullptr},
        {"Tackling", PropertyTag("tack"), 0, 20, nullptr},
        {"Vision", PropertyTag("visi"), 0, 20, nullptr},
        {"Handling", PropertyTag("hand"), 0, 20, nullptr},
        {"AerialAbility", PropertyTag("aeri"), 0, 20, nullptr},
        {"CommandOfArea", PropertyTag("cmoa"), 0, 20, nullptr},
        {"Communication", PropertyTag("comm"), 0, 20, nullptr},
        {"Kicking", PropertyTag("kick"), 0, 20, nullptr},
        {"Throwing", PropertyTag("thro"), 0, 20, nullptr},
        {"Anticipation", PropertyTag("anti"), 0, 20, nullptr},
        {"Decisions", PropertyTag("decs"), 0, 20, nullptr},
        {"OneOnOnes", PropertyTag("onon"), 0, 20, nullptr},
        {"Positioning", PropertyTag("posi"), 0, 20, nullptr},
        {"Reflexes", PropertyTag("refl"), 0, 20, nullptr},
        {"FirstTouch", PropertyTag("fstc"), 0, 20, nullptr},
        {"Technique", PropertyTag("tech"), 0, 20, nullptr},
        {"LeftFoot", PropertyTag("lfft"), 0, 20, nullptr},
        {"RightFoot", PropertyTag("rgft"), 0, 20, nullptr},
        {"Flair", PropertyTag("flai"), 0, 20, nullptr},
        {"Corners", PropertyTag("cron"), 0, 20, nullptr},
        {"Teamwork", PropertyTag("tmwk"), 0, 20, nullptr},
        {"WorkRate", PropertyTag("wkrt"), 0, 20, nullptr},
        {"LongThrows", PropertyTag("lnth"), 0, 20, nullptr},
        {"Eccentricity", PropertyTag("ecce"), 0, 20, nullptr},
        {"RushingOut", PropertyTag("rsho"), 0, 20, nullptr},
        {"TendencyToPunchBall", PropertyTag("ttpb"), 0, 20, nullptr},
        {"Acceleration", PropertyTag("acce"), 0, 20, nullptr},
        {"FreeKicks", PropertyTag("frkc"), 0, 20, nullptr},
        {"Strength", PropertyTag("stre"), 0, 20, nullptr},
        {"Stamina", PropertyTag("stam"), 0, 20, nullptr},
        {"Pace", PropertyTag("pace"), 0, 20, nullptr},
        {"Jumping", PropertyTag("jmpg"), 0, 20, nullptr},
        {"Leadership", PropertyTag("ldsh"), 0, 20, nullptr},
        {"Dirtiness", PropertyTag("dirt"), 0, 20, nullptr},
        {"Balance", PropertyTag("bala"), 0, 20, nullptr},
        {"Bravery", PropertyTag("brav"), 0, 20, nullptr},
        {"Consistency", PropertyTag("cons"), 0, 20, nullptr},
        {"Aggression", PropertyTag("aggr"), 0, 20, nullptr},
        {"Agility", PropertyTag("agil"), 0, 20, nullptr},
        {"ImportantMatches", PropertyTag("immt"), 0, 20, nullptr},
        {"InjuryProneness", PropertyTag("inpr"), 0, 20, nullptr},
        {"Versatility", PropertyTag("vers"), 0, 20, nullptr},
        {"NaturalFitness", PropertyTag("ntft"), 0, 20, nullptr},
        {"Determination", PropertyTag("dete"), 0, 20, nullptr},
        {"Composure", PropertyTag("cmpo"), 0, 20, nullptr},
        {"Concentration", PropertyTag("cnct"), 0, 20, nullptr},
        {"Goalkeeper", PropertyTag("goal"), 0, 20, nullptr},
        {"Sweeper", PropertyTag("swep"), 0, 20, nullptr},
        {"FreeRole", PropertyTag("frro"), 0, 20, nullptr},
        {"DefenderLeftSide", PropertyTag("dfls"), 0, 20, nullptr},
        {"DefenderCentral", PropertyTag("dfcn"), 0, 20, nullptr},
        {"DefenderRightSide", PropertyTag("dfrs"), 0, 20, nullptr},
        {"DefensiveMidfielderCentral", PropertyTag("dfmc"), 0, 20, nullptr},
        {"MidfielderLeftSide", PropertyTag("mils"), 0, 20, nullptr},
        {"MidfielderCentral", PropertyTag("micn"), 0, 20, nullptr},
        {"MidfielderRightSide", PropertyTag("mirs"), 0, 20, nullptr},
        {"AttackingMidfielderLeftSide", PropertyTag("amls"), 0, 20, nullptr},
        {"AttackingMidfielderCentral", PropertyTag("amcn"), 0, 20, nullptr},
        {"AttackingMidfielderRightSide", PropertyTag("amrs"), 0, 20, nullptr},
        {"AttackerCentral", PropertyTag("atcn"), 0, 20, nullptr},
        {"WingBackLeftSide", PropertyTag("wbls"), 0, 20, nullptr},
        {"WingBackRightSide", PropertyTag("wbrs"), 0, 20, nullptr},
        {"Attacking", PropertyTag("atta"), 0, 20, nullptr},
        {"Depth", PropertyTag("dept"), 0, 20, nullptr},
        {"Directness", PropertyTag("dire"), 0, 20, nullptr},
        {"Flamboyancy", PropertyTag("flam"), 0, 20, nullptr},
        {"Flexibility", PropertyTag("flex"), 0, 20, nullptr},
        {"FreeRoles", PropertyTag("uofr"), 0, 20, nullptr},
        {"NonPlayerMarking", PropertyTag("npma"), 0, 20, nullptr},
        {"Offside", PropertyTag("offs"), 0, 20, nullptr},
        {"Pressing", PropertyTag("uopr"), 0, 20, nullptr},
        {"SittingBack", PropertyTag("stbc"), 0, 20, nullptr},
        {"Tactics", PropertyTag("tact"), 0, 20, nullptr},
        {"Tempo", PropertyTag("tmpo"), 0, 20, nullptr},
        {"UseOfPlaymaker", PropertyTag("plmk"), 0, 20, nullptr},
        {"UseOfSubs", PropertyTag("uosb"), 0, 20, nullptr},
        {"Width", PropertyTag("widt"), 0, 20, nullptr},
        {"BuyingPlayers", PropertyTag("bupl"), 0, 20, nullptr},
        {"Discipline", PropertyTag("disc"), 0, 20, nullptr},
        {"HardnessOfTraining", PropertyTag("haof"), 0, 20, nullptr},
        {"Judgement", PropertyTag("judg"), 0, 20, nullptr},
        {"JudgingPotential", PropertyTag("jupp"), 0, 20, nullptr},
        {"ManHandling", PropertyTag("mahn"), 0, 20, nullptr},
        {"MindGames", PropertyTag("migm"), 0, 20, nullptr},
        {"Motivating", PropertyTag("moti"), 0, 20, nullptr},
        {"SquadRotation", PropertyTag("sqro"), 0, 20, nullptr},
        {"Youngsters", PropertyTag("youn"), 0, 20, nullptr},
        {"CoachingAttacking", PropertyTag("coat"), 0, 20, nullptr},
        {"CoachingDefending", PropertyTag("code"), 0, 20, nullptr},
        {"CoachingFitness", PropertyTag("cofi"), 0, 20, nullptr},
        {"CoachingGoalkeepers", PropertyTag("cogk"), 0, 20, nullptr},
        {"CoachingMental", PropertyTag("comn"), 0, 20, nullptr},
        {"CoachingTechnique", PropertyTag("cote"), 0, 20, nullptr},
        {"CoachingTactical", PropertyTag("cota"), 0, 20, nullptr},
        {"Business", PropertyTag("busi"), 0, 20, nullptr},
        {"Interference", PropertyTag("inte"), 0, 20, nullptr},
        {"Patience", PropertyTag("pati"), 0, 20, nullptr},
        {"Resources", PropertyTag("reso"), 0, 20, nullptr},
        {"Physiotherapy", PropertyTag("phys"), 0, 20, nullptr},
        {"Height", PropertyTag("heig"), 0, 250, nullptr},
        {"Weight", PropertyTag("weig"), 0, 200, nullptr},
        {"NonPlayerAbility", PropertyTag("ncra"), 0, 200, nullptr},
        {"NonPlayerPotentialAbility", PropertyTag("npta"), -10, 200, nullptr},
        {"NonPlayerHomeReputation", PropertyTag("nhmr"), 0, 200, nullptr},
        {"NonPlayerCurrentReputation", PropertyTag("ncrr"), 0, 200, nullptr},
        {"NonPlayerWorldReputation", PropertyTag("nwrr"), 0, 200, nullptr},
    };
    // One call appends every row in order, so rules read back by index keep this array's sequence.
    AddRules(*this, rows);
}

ClubFilter::ClubFilter() : Filter(kKindClub)
{
    // The money limits stay within int32 at 2000000000 either way, while InRange compares the
    // property's wide value. So once TransferBudget is active, a club reading 2100000000 fails as
    // it is above the maximum. YearFounded starts at 1800 to 2010: a club founded in 1795 passes
    // until the rule is narrowed, and with a minimum of 1900 it fails.
    static const RuleRow rows[] = {
        {"Nation", 0, 0, 0, nullptr, Make<ClubNationFilterRule>},
        {"Reputation", PropertyTag("repu"), 0, 10000, nullptr},
        {"Morale", PropertyTag("mora"), 0, 20, nullptr},
        {"Division", 0, 0, 0, nullptr, Make<ClubDivisionFilterRule>},
        {"Stadium", 0, 0, 0, nullptr, Make<ClubStadiumFilterRule>},
        {"ContinentalCup", 0, 0, 0, nullptr, Make<ClubContinentalCupFilterRule>},
        {"YouthAcademy", 0, 0, 0, nullptr, Make<ClubYouthAcademyFilterRule>},
        {"YouthSetup", PropertyTag("yost"), 0, 20, nullptr},
        {"Training", PropertyTag("trai"), 0, 20, nullptr},
        {"HardcoreFansPercentage", PropertyTag("hcfp"), 0, 100, nullptr},
        {"YearFounded", PropertyTag("yefn"), 1800, 2010, nullptr},
        {"Attendance", PropertyTag("attn"), 0, 2000000000, nullptr},
        {"MinimumAttendance", PropertyTag("miat"), 0, 2000000000, nullptr},
        {"MaximumAttendance", PropertyTag("maat"), 0, 2000000000, nullptr},
        {"Balance", PropertyTag("bkbl"), -2000000000, 2000000000, nullptr},
        {"TransferBudget", PropertyTag("trnb"), 0, 2000000000, nullptr},
        {"WageBudget", PropertyTag("wgbg"), 0, 2000000000, nullptr},
        {"FutureIncome", PropertyTag("ftri"), 0, 2000000000, nullptr},
        {"StadiumRental", PropertyTag("strn"), 0, 2000000000, nullptr},
        {"City", 0, 0, 0, nullptr, Make<ClubCityFilterRule>},
        {"Status", 0, 0, 0, nullptr, Make<ClubStatusFilterRule>},
        {"PLC", 0, 0, 0, nullptr, Make<ClubPLCFilterRule>},
        {"SugarDaddy", 0, 0, 0, nullptr, Make<ClubSugarDaddyFilterRule>},
        {"Debt", 0, 0, 0, nullptr, Make<ClubDebtFilterRule>},
    };
    AddRules(*this, rows);
}
