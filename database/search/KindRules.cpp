/*
 * Builds the single-field search rules declared in the header, and supplies the RecordSide
 * overloads that KindRule::Matches uses to turn a searched record into the record its field is
 * read from. Each constructor hands KindRule a display name, a field reader and the base rule's
 * own arguments: the any value for list rules, the record table for link rules, and nothing extra
 * for yes-or-no rules. List rules then fill their choices, either from a fixed table of codes or
 * from a naming function swept over a code range. PersonJobRule alone replaces the inherited match
 * test.
 */
#include "database/search/KindRules.h"

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Competition.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Injury.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/places/City.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"
#include "database/records/texts/MediaSource.h"

namespace
{
// One choice of a list rule: the stored code and the label shown for it.
struct Item
{
    int code;
    const char* label;
};

// Adds the choices in array order; the size is deduced from the array reference, so a table
// decayed to a pointer will not compile here.
template <size_t N>
void AddItems(ListFilterRule& rule, const Item (&items)[N])
{
    for (const Item& item : items)
        rule.AddItem(item.code, item.label);
}

// "Any", then every other code in [0, last] that the name function names.
template <class Code>
void AddNamedCodes(ListFilterRule& rule, int last, bool (*name)(Code, wxString&))
{
    // "Any" goes first under the rule's own any value, and the sweep skips that code so no code
    // gets two entries.
    rule.AddItem(rule.GetAnyValue(), "Any");
    for (int code = 0; code <= last; ++code)
    {
        wxString label;
        // Codes the name function rejects are left out, so gaps in the range give no entry.
        if (code != rule.GetAnyValue() && name(static_cast<Code>(code), label))
            rule.AddNamedItem(code, label);
    }
}

// Shared by both stadium usage rules, whose any value is -1; the list runs from "No" to "All", so
// the codes come as 0, 4, 3, 2, 1 rather than in numeric order.
const Item kUsageItems[] = {{-1, "Any"},           {0, "No Matches"},    {4, "Minor Matches"},
                            {3, "Medium Matches"}, {2, "Major Matches"}, {1, "All Matches"}};

// Table the nation link rules choose their record from, read from the database each time such a
// rule is built.
BaseDatabaseTable* Nations()
{
    return GetDatabase()->nationTable;
}
}

// The second parameter only selects the overload by its type; callers pass a null pointer of the
// wanted class, and its value is never read.
const ActualPerson* RecordSide(const DatabaseRecord* record, const ActualPerson*)
{
    return dynamic_cast<const ActualPerson*>(record);
}

const Injury* RecordSide(const DatabaseRecord* record, const Injury*)
{
    return dynamic_cast<const Injury*>(record);
}

const MediaSource* RecordSide(const DatabaseRecord* record, const MediaSource*)
{
    return dynamic_cast<const MediaSource*>(record);
}

const Stadium* RecordSide(const DatabaseRecord* record, const Stadium*)
{
    return dynamic_cast<const Stadium*>(record);
}

// A team answers with its nation, even when that is null, and is never tried as a nation itself.
const Nation* RecordSide(const DatabaseRecord* record, const Nation*)
{
    if (const auto* team = dynamic_cast<const Team*>(record))
        return team->GetNation();
    return dynamic_cast<const Nation*>(record);
}

// A team is judged through its club, so rules on the club side also pass teams of a matching club.
const Club* RecordSide(const DatabaseRecord* record, const Club*)
{
    if (const auto* team = dynamic_cast<const Team*>(record))
        return team->GetClub();
    return dynamic_cast<const Club*>(record);
}

// A club is judged through its first team, so a club without one has no side and fails every
// team-side rule.
const Team* RecordSide(const DatabaseRecord* record, const Team*)
{
    if (const auto* club = dynamic_cast<const Club*>(record))
        return club->GetFirstTeam();
    return dynamic_cast<const Team*>(record);
}

// The any value -1 lies outside the swept range 0 to 127, so the sweep skips no code.
InjuryCategoryFilterRule::InjuryCategoryFilterRule(bool hidden)
    : KindRule(
          "Category", [](const Injury& r) -> int32_t { return r.GetCategory(); }, -1, hidden)
{
    AddNamedCodes(*this, 127, &GetInjuryCategoryName);
}

// The any value is 0, so code 0 appears only as "Any" and named codes 1 to 255 follow it.
InjuryCauseFilterRule::InjuryCauseFilterRule(bool hidden)
    : KindRule(
          "Cause", [](const Injury& r) -> int32_t { return r.GetCause(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetInjuryCauseName);
}

InjurySeriousnessFilterRule::InjurySeriousnessFilterRule(bool hidden)
    : KindRule(
          "Seriousness", [](const Injury& r) -> int32_t { return r.GetSeriousness(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetInjurySeriousnessName);
}

// With 2 as the any value, the list offers only code 1 beside "Any".
InjuryAgeRuleFilterRule::InjuryAgeRuleFilterRule(bool hidden)
    : KindRule(
          "AgeRule", [](const Injury& r) -> int32_t { return r.GetAgeRule(); }, 2, hidden)
{
    static const Item items[] = {{2, "Any"}, {1, "Over 28"}};
    AddItems(*this, items);
}

// The any value is 1 here, so the season codes start at 2.
InjuryCommonSeasonFilterRule::InjuryCommonSeasonFilterRule(bool hidden)
    : KindRule(
          "CommonSeason", [](const Injury& r) -> int32_t { return r.GetCommonSeason(); }, 1, hidden)
{
    static const Item items[] = {{1, "Any"}, {2, "Summer"}, {3, "Winter"}};
    AddItems(*this, items);
}

// Type, period and scope all use 0 as the any value and sweep codes 0 to 255.
MediaSourceTypeFilterRule::MediaSourceTypeFilterRule(bool hidden)
    : KindRule(
          "Type", [](const MediaSource& r) -> int32_t { return r.GetMediaType(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetMediaSourceTypeName);
}

MediaSourcePeriodFilterRule::MediaSourcePeriodFilterRule(bool hidden)
    : KindRule(
          "Period", [](const MediaSource& r) -> int32_t { return r.GetPeriod(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetMediaSourcePeriodName);
}

MediaSourceScopeFilterRule::MediaSourceScopeFilterRule(bool hidden)
    : KindRule(
          "Scope", [](const MediaSource& r) -> int32_t { return r.GetScope(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetMediaSourceScopeName);
}

StadiumPitchTypeFilterRule::StadiumPitchTypeFilterRule(bool hidden)
    : KindRule(
          "PitchType", [](const Stadium& r) -> int32_t { return r.GetPitchType(); }, 0, hidden)
{
    static const Item items[] = {{0, "Any"}, {1, "Grass"}, {2, "Synthetic"}};
    AddItems(*this, items);
}

StadiumStateFilterRule::StadiumStateFilterRule(bool hidden)
    : KindRule(
          "State", [](const Stadium& r) -> int32_t { return r.GetState(); }, 0, hidden)
{
    // State codes run from 1 for the best to 5 for the worst, and the table lists them worst
    // first.
    static const Item items[] = {{0, "Any"},     {5, "Very Poor"}, {4, "Poor"},
                                 {3, "Average"}, {2, "Good"},      {1, "Very Good"}};
    AddItems(*this, items);
}

// Usage 0 reads national-team usage and any other value reads U21 usage. The unary plus turns each
// lambda into a plain function pointer, so both arms of the conditional share the Field type. The
// caller supplies the name because both usages share this class.
StadiumUsedByNationalTeamFilterRule::StadiumUsedByNationalTeamFilterRule(uint8_t usage, const wxString& name,
                                                                         bool hidden)
    : KindRule(
          name,
          usage == 0 ? +[](const Stadium& r) -> int32_t { return r.GetUsedByNationalTeam(); }
                     : +[](const Stadium& r) -> int32_t { return r.GetUsedByNationalU21Team(); },
          -1, hidden)
{
    AddItems(*this, kUsageItems);
}

NationGameImportanceFilterRule::NationGameImportanceFilterRule(bool hidden)
    : KindRule(
          "GameImportance", [](const Nation& r) -> int32_t { return r.GetGameImportance(); }, 0, hidden)
{
    // Importance codes run from 1 for the most important to 4 for the least, and the table lists
    // them least first.
    static const Item items[] = {
        {0, "Any"}, {4, "Completely Useless"}, {3, "Unimportant"}, {2, "Important"}, {1, "Very Important"}};
    AddItems(*this, items);
}

NationDevelopmentFilterRule::NationDevelopmentFilterRule(bool hidden)
    : KindRule(
          "StateOfDevelopment", [](const Nation& r) -> int32_t { return r.GetStateOfDevelopment(); }, 0, hidden)
{
    static const Item items[] = {{0, "Any"}, {3, "Third World State"}, {2, "Developing State"}, {1, "Developed State"}};
    AddItems(*this, items);
}

// Link rules get the record table and pass a person whose nation pointer equals the chosen record.
PersonNationFilterRule::PersonNationFilterRule(bool hidden)
    : KindRule(
          "Nation", [](const ActualPerson& p) -> const DatabaseRecord* { return p.GetNation(); }, Nations(), hidden)
{
}

// Shares the nation table with the rule above; only the field read differs.
PersonNationalTeamFilterRule::PersonNationalTeamFilterRule(bool hidden)
    : KindRule(
          "NationalTeam", [](const ActualPerson& p) -> const DatabaseRecord* { return p.GetNationContracted(); },
          Nations(), hidden)
{
}

PersonCityFilterRule::PersonCityFilterRule(bool hidden)
    : KindRule(
          "CityOfBirth", [](const ActualPerson& p) -> const DatabaseRecord* { return p.GetCityOfBirth(); },
          GetDatabase()->cityTable, hidden)
{
}

// Flag rules take no table or any value; each lambda reduces a link, count or date to yes or no,
// here whether a loan club is set.
PersonOnLoanFilterRule::PersonOnLoanFilterRule(bool hidden)
    : KindRule(
          "OnLoan", [](const ActualPerson& p) { return p.GetLoanClub() != nullptr; }, hidden)
{
}

PersonFutureTransferFilterRule::PersonFutureTransferFilterRule(bool hidden)
    : KindRule(
          "FutureTransfer", [](const ActualPerson& p) { return p.GetFutureTransferClub() != nullptr; }, hidden)
{
}

// A count above zero is yes; zero is no.
PersonBanFilterRule::PersonBanFilterRule(bool hidden)
    : KindRule(
          "Ban", [](const ActualPerson& p) { return p.GetBanCount() > 0; }, hidden)
{
}

PersonInjuryFilterRule::PersonInjuryFilterRule(bool hidden)
    : KindRule(
          "Injury", [](const ActualPerson& p) { return p.GetStartingInjuryCount() > 0; }, hidden)
{
}

// Yes when the retirement date is not empty.
PersonRetirementFilterRule::PersonRetirementFilterRule(bool hidden)
    : KindRule(
          "Retirement", [](const ActualPerson& p) { return !p.GetRetirementDate().IsEmpty(); }, hidden)
{
}

PersonFemaleFilterRule::PersonFemaleFilterRule(bool hidden)
    : KindRule(
          "Female", [](const ActualPerson& p) { return p.IsFemale(); }, hidden)
{
}

// Job codes 0 to kJobLast are named by GetJobName, with 0 as the any value.
PersonJobRule::PersonJobRule(bool hidden)
    : KindRule(
          "ClubJob", [](const ActualPerson& p) -> int32_t { return p.GetClubJob(); }, 0, hidden)
{
    AddNamedCodes(*this, kJobLast, &GetJobName);
}

// An exact match passes first; after that, the low bit of a job code marks its player variant.
bool PersonJobRule::Matches(const DatabaseRecord* record)
{
    const ActualPerson* person = SideOf(record);
    if (!person)
        return false;
    // Both values are cut to a byte before the bit tests.
    const uint8_t chosen = static_cast<uint8_t>(GetValue());
    const uint8_t job = static_cast<uint8_t>(FieldOf(*person));
    if (chosen == job)
        return true;
    // Code 1 passes every job with the low bit set, for example job 7.
    if (chosen == 1)
        return (job & 1) != 0;
    // Any other choice also passes the job one above it: choosing 4 passes job 5, since 5 & ~1 is
    // 4, while job 6 fails.
    return chosen == (job & ~1);
}

// The nation is read from the club side, so a team is judged by its club's nation.
ClubNationFilterRule::ClubNationFilterRule(bool hidden)
    : KindRule(
          "Nation", [](const Club& c) -> const DatabaseRecord* { return c.GetNation(); }, Nations(), hidden)
{
}

// Division, stadium, cup and city rules read the team side, so a club is judged by its first team.
ClubDivisionFilterRule::ClubDivisionFilterRule(bool hidden)
    : KindRule(
          "Division", [](const Team& t) -> const DatabaseRecord* { return t.GetDivision(); },
          GetDatabase()->competitionTable, hidden)
{
}

ClubStadiumFilterRule::ClubStadiumFilterRule(bool hidden)
    : KindRule(
          "Stadium", [](const Team& t) -> const DatabaseRecord* { return t.GetStadium(); }, GetDatabase()->stadiumTable,
          hidden)
{
}

ClubContinentalCupFilterRule::ClubContinentalCupFilterRule(bool hidden)
    : KindRule(
          "ContinentalCup", [](const Team& t) -> const DatabaseRecord* { return t.GetContinentalCup(); },
          GetDatabase()->competitionTable, hidden)
{
}

// The city is the stadium's city; with no stadium the field is null, which equals the setting only
// when no record is chosen.
ClubCityFilterRule::ClubCityFilterRule(bool hidden)
    : KindRule(
          "City",
          [](const Team& t) -> const DatabaseRecord* { return t.GetStadium() ? t.GetStadium()->GetCity() : nullptr; },
          GetDatabase()->cityTable, hidden)
{
}

ClubYouthAcademyFilterRule::ClubYouthAcademyFilterRule(bool hidden)
    : KindRule(
          "YouthAcademy", [](const Club& c) { return c.GetYouthAcademy(); }, hidden)
{
}

ClubPLCFilterRule::ClubPLCFilterRule(bool hidden)
    : KindRule(
          "PLC", [](const Club& c) { return c.GetPLC(); }, hidden)
{
}

ClubSugarDaddyFilterRule::ClubSugarDaddyFilterRule(bool hidden)
    : KindRule(
          "SugarDaddy", [](const Club& c) { return c.GetSugarDaddy(); }, hidden)
{
}

// Any debt entry counts as yes.
ClubDebtFilterRule::ClubDebtFilterRule(bool hidden)
    : KindRule(
          "Debt", [](const Club& c) { return c.GetDebtCount() > 0; }, hidden)
{
}

ClubStatusFilterRule::ClubStatusFilterRule(bool hidden)
    : KindRule(
          "Status", [](const Club& c) -> int32_t { return c.GetProfessionalStatus(); }, 0, hidden)
{
    // Status codes run from 1 for professional to 3 for amateur, with 0 as the any value.
    static const Item items[] = {{0, "Any"}, {3, "Amateur"}, {2, "Semi Professional"}, {1, "Professional"}};
    AddItems(*this, items);
}
