/*
 * Builds the contract page from groups of rows, each gated by When with a predicate on the person.
 * Some rows are marked Refilling. The three job combo boxes are handled by hand instead.
 * UpdateControls rebuilds each list from its Offers predicate, selects the stored code and then
 * sets the enabled state of tabs and controls. OnJob stores a chosen code and refills the page for
 * the club and nation lists. The new-job checkbox clears the future transfer's new job or stores
 * the first offered one. Each handler returns early without a record.
 */
#include "application/panels/people/PersonContractPanel.h"

#include <functional>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/wupdlock.h>

#include "application/controls/CodeList.h"
#include "application/controls/DBRecordPanel.h"
#include "application/panels/people/PersonRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/JobCodes.h"
#include "database/records/teams/Team.h"
#include "database/search/Filter.h"
#include "database/search/FilterRules.h"

namespace
{

// Job codes rise to this one.
constexpr uint8_t kLastJob = 55;

// The conditions of the page's enable rules; a row or tab is enabled, and
// takes an edit, exactly while its condition holds.
bool HasNonPlayerRole(const ActualPerson& p)
{
    // Rules the national team picker, the nation tab and the nation job list.
    return p.IsNonPlayer(true);
}
bool IsNotOfficial(const ActualPerson& p)
{
    return !p.IsOfficial();
}
bool HasClub(const ActualPerson& p)
{
    // Any contracted team counts, whether or not it has a contract.
    return p.GetClubContracted() != nullptr;
}
// The club's terms live in its contract, which a team without a club
// cannot hold.
bool HasClubContract(const ActualPerson& p)
{
    return p.GetClubContract() != nullptr;
}
bool HasClubTerms(const ActualPerson& p)
{
    // Chairman and director jobs keep the contract but get no terms rows.
    return HasClubContract(p) && IsNotChairmanOrDirectorJob(p.GetClubJob());
}
bool MayBeCoowned(const ActualPerson& p)
{
    // Only players with a contracted team may name a co-owning club.
    return p.IsPlayer(false) && HasClub(p);
}
bool IsCoowned(const ActualPerson& p)
{
    return MayBeCoowned(p) && p.GetCoownedBy() != nullptr;
}
bool HasPlayerTerms(const ActualPerson& p)
{
    // Bonuses, fees and the squad number need both the playing role and a club contract.
    return HasPlayerRole(p) && HasClubContract(p);
}
bool HasNation(const ActualPerson& p)
{
    // Needs the staff role as well as a national team.
    return HasNonPlayerRole(p) && p.GetNationalTeam() != nullptr;
}
bool HasNationTerms(const ActualPerson& p)
{
    // The same chairman and director exclusion as the club terms, applied to the nation job.
    return HasNation(p) && IsNotChairmanOrDirectorJob(p.GetNationJob());
}
bool HasLoan(const ActualPerson& p)
{
    return p.GetLoanClub() != nullptr;
}
bool HasFutureTransfer(const ActualPerson& p)
{
    return p.GetFutureTransferClub() != nullptr;
}
bool HasNewJob(const ActualPerson& p)
{
    // A new job counts as set only when it differs from kJobNone. The checkbox mirrors this in
    // UpdateControls.
    return HasFutureTransfer(p) && p.GetFutureTransferNewJob() != kJobNone;
}

// What a tick of a contract date stores: the game's start date, or the
// date nearest to it that moves none of the side's other dates.
auto TickedContractDate(bool nation, ContractDate date)
{
    // Each tick builds a fresh start date. KeptContractDate then gets the nation or club side
    // through the flag, along with the date being ticked.
    return [nation, date](const ActualPerson& p) {
        ShortDate start;
        start.SetToStartDate();
        return p.KeptContractDate(nation, date, start);
    };
}

} // namespace

bool PersonContractPanel::OffersClubJob(const ActualPerson& person, uint8_t job)
{
    // Reserve and youth manager jobs are never offered in the club list.
    if (!IsNotReserveOrYouthManagerJob(job))
        return false;
    // The both-roles test runs before the single-role tests, so such a person is offered only jobs
    // that IsPlayerAndStaffJob accepts.
    if (person.IsPlayerAndNonPlayer())
        return IsPlayerAndStaffJob(job);
    if (person.IsPlayer(false))
        return IsPlayerOnlyJob(job);
    if (person.IsNonPlayer(false))
        return IsStaffOnlyJob(job);
    // An official is offered only codes that IsNoJob accepts.
    if (person.IsOfficial())
        return IsNoJob(job);
    // A person whose type lacks its role part.
    return true;
}

bool PersonContractPanel::OffersNationJob(const ActualPerson& person, uint8_t job)
{
    // A nation job must be possible for a nation and staff-only, and the person must hold the
    // staff role. Otherwise no code is offered.
    return IsPossibleNationJob(job) && IsStaffOnlyJob(job) && person.IsNonPlayer(true);
}

bool PersonContractPanel::OffersFutureTransferNewJob(const ActualPerson& person, uint8_t job)
{
    // Chairman and director jobs are excluded as well, matching the rule that such jobs carry no
    // club terms.
    if (!IsNotReserveOrYouthManagerJob(job) || !IsNotChairmanOrDirectorJob(job))
        return false;
    if (person.IsPlayer(false))
        return IsPlayerOnlyJob(job);
    if (person.IsNonPlayer(false))
        return IsStaffOnlyJob(job);
    // Both roles, and anybody else.
    return IsPlayerAndStaffJob(job) || IsStaffOnlyJob(job) || IsPlayerOnlyJob(job);
}

PersonContractPanel::PersonContractPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "PersonContractPanel");
    using P = ActualPerson;
    // The club picker has no When, so it is always enabled. The cast picks the SetClubContracted
    // overload that takes a Team pointer.
    auto rows = Rows();

    // The club and its contract.
    rows.Refilling().Picker("ClubContracted", &Database::teamTable, &P::GetClubContracted,
                            static_cast<bool (P::*)(Team*)>(&P::SetClubContracted));
    // Joined dates need a contracted team. A tick stores the club-side value from
    // TickedContractDate.
    rows.When(HasClub).Refilling().Date("ClubDateJoined", &P::GetClubDateJoined, &P::SetClubDateJoined,
                                        TickedContractDate(false, ContractDate::Joined));
    // Shared by the start and expiry dates, which are marked Refilling, and by full time and wage,
    // which are not.
    auto clubTerms = rows.When(HasClubTerms);
    clubTerms.Refilling()
        .Date("ClubContractStarted", &P::GetClubContractStarted, &P::SetClubContractStarted,
              TickedContractDate(false, ContractDate::Started))
        .Date("ClubContractExpires", &P::GetClubContractExpires, &P::SetClubContractExpires,
              TickedContractDate(false, ContractDate::Expires));
    clubTerms.Check("ClubFullTime", &P::GetClubFullTime, &P::SetClubFullTime)
        .Spin("ClubWage", &P::GetClubWage, &P::SetClubWage);
    // The co-owned picker is marked Refilling, and the co-own wage row below is gated on a
    // co-owning club.
    rows.When(MayBeCoowned).Refilling().Picker("CoownedBy", &Database::clubTable, &P::GetCoownedBy, &P::SetCoownedBy);
    rows.When(IsCoowned).Spin("CoownWage", &P::GetCoownWage, &P::SetCoownWage);
    // The squad number is read as int8_t, so a byte of 255 shows as -1.
    rows.When(HasPlayerTerms)
        .OptionalSpin("AppearanceBonus", &P::GetAppearanceBonus, &P::SetAppearanceBonus)
        .OptionalSpin("GoalBonus", &P::GetGoalBonus, &P::SetGoalBonus)
        .OptionalSpin("PromotionWageIncrease", &P::GetPromotionWageIncrease, &P::SetPromotionWageIncrease)
        .OptionalSpin("RelegationWageDecrease", &P::GetRelegationWageDecrease, &P::SetRelegationWageDecrease)
        .OptionalSpin("YearlyWageIncrease", &P::GetYearlyWageIncrease, &P::SetYearlyWageIncrease)
        .OptionalSpin("MinimumFee", &P::GetMinimumFee, &P::SetMinimumFee)
        .OptionalSpin("RelegationReleaseFee", &P::GetRelegationReleaseFee, &P::SetRelegationReleaseFee)
        .OptionalSpin("NonPromotionReleaseFee", &P::GetNonPromotionReleaseFee, &P::SetNonPromotionReleaseFee)
        .OptionalSpin("SquadNumber", ShownSigned<int8_t>(&P::GetSquadNumber), &P::SetSquadNumber);

    // The national team and its contract.
    rows.When(HasNonPlayerRole)
        .Refilling()
        .Picker("NationContracted", &Database::nationTable, &P::GetNationContracted, &P::SetNationContracted);
    // Nation dates mirror the club ones but use the nation side of TickedContractDate.
    rows.When(HasNation).Refilling().Date("NationDateJoined", &P::GetNationDateJoined, &P::SetNationDateJoined,
                                          TickedContractDate(true, ContractDate::Joined));
    // The nation dates are marked Refilling, while the nation wage below is not.
    auto nationTerms = rows.When(HasNationTerms);
    nationTerms.Refilling()
        .Date("NationContractStarted", &P::GetNationContractStarted, &P::SetNationContractStarted,
              TickedContractDate(true, ContractDate::Started))
        .Date("NationContractExpires", &P::GetNationContractExpires, &P::SetNationContractExpires,
              TickedContractDate(true, ContractDate::Expires));
    nationTerms.Spin("NationWage", &P::GetNationWage, &P::SetNationWage);

    // The loan.
    rows.When(HasPlayerRole).Refilling().Picker("LoanClub", &Database::clubTable, &P::GetLoanClub, &P::SetLoanClub);
    // The loan club picker needs the playing role. These loan rows need a loan club to be set.
    rows.When(HasLoan)
        .Date("LoanStartDate", &P::GetLoanStartDate, &P::SetLoanStartDate)
        .Date("LoanEndDate", &P::GetLoanEndDate, &P::SetLoanEndDate)
        .Check("LoanCanBeRecalled", &P::GetLoanCanBeRecalled, &P::SetLoanCanBeRecalled)
        .OptionalSpin("LoanSquadNumber", ShownSigned<int8_t>(&P::GetLoanSquadNumber), &P::SetLoanSquadNumber)
        .OptionalSpin("LoanFutureCash", &P::GetLoanFutureCash, &P::SetLoanFutureCash)
        .Spin("LoanWagesPercentage", ShownSigned<int8_t>(&P::GetLoanWagesPercentage), &P::SetLoanWagesPercentage);

    // The future transfer.
    rows.When(IsNotOfficial)
        .Refilling()
        .Picker("FutureTransferClub", &Database::clubTable, &P::GetFutureTransferClub, &P::SetFutureTransferClub);
    // These rows need a future transfer club. The picker itself is enabled for anyone who is not
    // an official.
    rows.When(HasFutureTransfer)
        .Date("FutureTransferDate", &P::GetFutureTransferDate, &P::SetFutureTransferDate)
        .OptionalSpin("FutureTransferFee", &P::GetFutureTransferFee, &P::SetFutureTransferFee)
        .OptionalSpin("FutureTransferWage", &P::GetFutureTransferWage, &P::SetFutureTransferWage)
        .Date("FutureTransferEndDate", &P::GetFutureTransferEndDate, &P::SetFutureTransferEndDate);

    // Skipped when the layout has no ClubContracted record panel, leaving that picker unfiltered.
    if (auto* team = FindLayoutControl<DBRecordPanel>(this, "ClubContracted"))
    {
        // Club teams only, never national teams.
        Filter clubTeams;
        clubTeams.AddRule(new TeamTypeRule(Team::kSubtype, true));
        team->SetFixedFilter(clubTeams);
    }

    // Refill is true for the club and nation lists and false for the future transfer new job list.
    // Any of the combo boxes may be null when the layout lacks it.
    m_clubJob = {FindLayoutControl<wxComboBox>(this, "ClubJob"), OffersClubJob, &P::GetClubJob, &P::SetClubJob, true};
    m_nationJob = {FindLayoutControl<wxComboBox>(this, "NationJob"), OffersNationJob, &P::GetNationJob,
                   &P::SetNationJob, true};
    m_futureTransferNewJob = {FindLayoutControl<wxComboBox>(this, "FutureTransferNewJob"), OffersFutureTransferNewJob,
                              &P::GetFutureTransferNewJob, &P::SetFutureTransferNewJob, false};
    // The lambda captures a pointer to a member JobList, so it stays valid as long as the panel.
    for (const JobList* jobs : {&m_clubJob, &m_nationJob, &m_futureTransferNewJob})
        if (jobs->list)
            jobs->list->Bind(wxEVT_COMBOBOX,
                             [this, jobs](wxCommandEvent& event) { OnJob(*jobs, event.GetSelection()); });
    // The checkbox may be absent, in which case no handler is bound.
    m_newJobEnable = FindLayoutControl<wxCheckBox>(this, "FutureTransferNewJobEnable");
    if (m_newJobEnable)
        m_newJobEnable->Bind(wxEVT_CHECKBOX, &PersonContractPanel::OnFutureTransferNewJobEnable, this);
}

void PersonContractPanel::UpdateControls()
{
    if (!m_record)
        return;
    // The lists are rebuilt on every update because the jobs offered depend on the current
    // person's role.
    FillJobList(m_clubJob);
    FillJobList(m_nationJob);
    FillJobList(m_futureTransferNewJob);
    // The box follows the stored new job, not its own previous state.
    if (m_newJobEnable)
        m_newJobEnable->SetValue(m_record->GetFutureTransferNewJob() != kJobNone);
    UpdateEnabledState();
}

void PersonContractPanel::FillJobList(const JobList& jobs)
{
    if (!jobs.list)
        return;
    // The update locker keeps the list from redrawing while it is cleared and refilled.
    wxWindowUpdateLocker frozen(jobs.list);
    jobs.list->Clear();
    for (int code = 0; code <= kLastJob; ++code)
    {
        const auto job = static_cast<uint8_t>(code);
        wxString name;
        if (jobs.offers(*m_record, job) && GetJobName(job, name))
            jobs.list->Append(name, new CodeClientData(code));
    }
    // The stored job is selected after the fill, so the selection matches the record.
    SelectCode(*jobs.list, (m_record->*jobs.stored)());
}

void PersonContractPanel::UpdateEnabledState()
{
    // UpdateControls calls this only after its own null check on the record.
    const ActualPerson& p = *m_record;
    const auto enable = [this](const char* name, bool on) {
        if (wxWindow* window = FindLayoutControl<wxWindow>(this, name))
            window->Enable(on);
    };
    // The nation tab and the nation job list share the staff-role rule. The new-job checkbox needs
    // a future transfer club, and the list needs a stored new job.
    enable("NationContractTab", HasNonPlayerRole(p));
    enable("NationJob", HasNonPlayerRole(p));
    enable("LoanTab", HasPlayerRole(p));
    enable("FutureTransferTab", IsNotOfficial(p));
    enable("FutureTransferNewJobEnable", HasFutureTransfer(p));
    enable("FutureTransferNewJob", HasNewJob(p));
}

void PersonContractPanel::OnJob(const JobList& jobs, int selection)
{
    // Nothing is done without a record or a list, for a selection with no code, or when the code
    // equals the stored job, so reselecting the same job never refills.
    int code = 0;
    if (!m_record || !jobs.list || !GetCode(*jobs.list, selection, code) || code == (m_record->*jobs.stored)())
        return;
    (m_record->*jobs.store)(static_cast<uint8_t>(code));
    // The club and nation jobs refill the page because the enable rules above, such as the
    // chairman and director exclusions, read those jobs.
    if (jobs.refill)
        Refill();
}

void PersonContractPanel::OnFutureTransferNewJobEnable(wxCommandEvent& event)
{
    if (!m_record)
        return;
    wxComboBox* list = m_futureTransferNewJob.list;
    // Without a future transfer club the box change stores nothing. Refill then resets the box to
    // what is stored.
    if (list && HasFutureTransfer(*m_record))
    {
        // Unticking stores kJobNone. Ticking stores the code of the first offered job through
        // OnJob, which does not refill on its own.
        if (!event.IsChecked())
            m_record->SetFutureTransferNewJob(kJobNone);
        else if (list->GetCount() > 0)
            OnJob(m_futureTransferNewJob, 0);
    }
    // The box and the list show what is stored: an empty list offers no
    // job, so the box goes back.
    Refill();
}
