/*
 * Lays out an award's page and registers the factory that makes award pages. The code lists are
 * filled first from the award name functions and the formation list. The rows then bind to Award
 * and AwardLang accessors. The date, maximum age and formation rows apply only while the award's
 * date rule, type or team status allows them.
 */
#include "application/panels/competitions/AwardDetailsPanel.h"

#include <limits>

#include "application/panels/RecordPanelCache.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/texts/FormationNames.h"

namespace
{

// Code and label pairs for the RunBy choice, bound through Codes below.
const CodeLabel kRunBy[] = {{0, "Not Set"}, {1, "Football Association"}, {2, "Media"}, {3, "Players"}};

// Fills the list once with every value of the name function's code type
// that it names, in ascending order.
template <class Code>
void FillAllNamed(wxWindow* page, const char* name, bool (*named)(Code, wxString&))
{
    // Nothing is filled when the layout has no such control; otherwise every code from the type's
    // minimum to its maximum is offered to the name function.
    if (auto* list = FindLayoutControl<wxControlWithItems>(page, name))
        FillNamedCodes(*list, std::numeric_limits<Code>::min(), std::numeric_limits<Code>::max(), named);
}

bool IsTeamAward(const Award& award)
{
    // Gates the Formation row.
    return award.GetAwardType() == Award::kTypeTeam;
}

bool HasMaximumAge(const Award& award)
{
    // Gates the MaximumAge row through the type rule in AwardTypeAllowsMaximumAge.
    return AwardTypeAllowsMaximumAge(award.GetAwardType());
}

bool IsGivenOnDate(const Award& award)
{
    // Gates the AwardDate row, so the date applies only under the specified-date rule.
    return award.GetDateRule() == Award::kRuleOnSpecifiedDate;
}

// The age is a signed byte.
int GetMaximumAge(const Award& award)
{
    // For example, a stored byte of 255 reads as -1 and 100 stays 100.
    return static_cast<int8_t>(award.GetMaximumAge());
}

} // namespace

AwardDetailsPanel::AwardDetailsPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "AwardDetailsPanel");
    // The four code lists are filled over their code type's whole range and keep only the codes
    // their name functions name.
    FillAllNamed(this, "AwardType", GetAwardTypeName);
    FillAllNamed(this, "DateRule", GetAwardDateRuleName);
    FillAllNamed(this, "Voting", GetAwardVotingName);
    FillAllNamed(this, "Based", GetAwardBasedName);
    if (auto* formations = FindLayoutControl<wxControlWithItems>(this, "Formation"))
        FillFormationList(*formations);

    using A = Award;
    Rows()
        .UniqueId()
        .LanguageText("Name", "EditName", "Name", &AwardLang::GetName, &AwardLang::SetName)
        .LanguageText("ShortName", "EditShortName", "Short Name", &AwardLang::GetShortName, &AwardLang::SetShortName)
        .Picker("Continent", &Database::continentTable, &A::GetContinent, &A::SetContinent)
        .Picker("Nation", &Database::nationTable, &A::GetNation, &A::SetNation)
        .Picker("Competition", &Database::competitionTable, &A::GetCompetition, &A::SetCompetition)
        .Spin("Reputation", &A::GetReputation, &A::SetReputation)
        .Spin("NationalReputation", &A::GetNationalReputation, &A::SetNationalReputation)
        .Spin("WinnerHomeReputation", &A::GetWinnerHomeReputation, &A::SetWinnerHomeReputation)
        .Spin("WinnerWorldReputation", &A::GetWinnerWorldReputation, &A::SetWinnerWorldReputation)
        .Row<CodeRow>("Voting", &A::GetVoting, &A::SetVoting)
        .Codes("RunBy", kRunBy, &A::GetRunBy, &A::SetRunBy)
        .Row<CodeRow>("Based", &A::GetBased, &A::SetBased);
    // The type and the date rule clear the fields they rule out.
    Rows()
        .Refilling()
        .Row<CodeRow>("AwardType", &A::GetAwardType, &A::SetAwardType)
        .Row<CodeRow>("DateRule", &A::GetDateRule, &A::SetDateRule);
    Rows().When(IsGivenOnDate).Date("AwardDate", &A::GetAwardDate, &A::SetAwardDate);
    Rows().When(HasMaximumAge).OptionalSpin("MaximumAge", GetMaximumAge, &A::SetMaximumAge);
    // The formation list filled above supplies the choices for this row.
    Rows().When(IsTeamAward).Row<CodeRow>("Formation", &A::GetFormation, &A::SetFormation);
}

DatabaseRecordPanel* CreateAwardPanel(int sectionId, wxWindow* parent)
{
    // Finds the page through the shared cache for the award kind and the given section.
    return RecordPanelCache::CreateRecordPanel(kKindAward, sectionId, parent);
}
