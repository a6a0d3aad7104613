/*
 * Lists the teams whose division is this competition and swaps a chosen team with one picked from
 * a search dialog. UpdateControls rebuilds the team search for the current record and hands it to
 * the list. Selecting a team enables the swap button. OnSwap exchanges the two teams' divisions
 * and their clubs' nations, then refills the page.
 */
#include "application/panels/competitions/CompetitionTeamsPanel.h"

#include <wx/button.h>

#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/RecordSearchDialog.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/teams/Team.h"
#include "database/search/FilterRules.h"

namespace
{

// The subtype value given to the swap search's TeamTypeRule.
constexpr uint8_t kClubTeamSubtype = 10;

// Exchanges the nations of the teams' clubs; a team without a club keeps
// what it has.
void SwapClubNations(Team& first, Team& second)
{
    Club* firstClub = first.GetClub();
    Club* secondClub = second.GetClub();
    // Both nations are read before either is set, so the second club receives the first club's
    // original nation.
    Nation* firstNation = firstClub ? firstClub->GetNation() : nullptr;
    Nation* secondNation = secondClub ? secondClub->GetNation() : nullptr;
    if (firstClub)
        firstClub->SetNation(secondNation);
    if (secondClub)
        secondClub->SetNation(firstNation);
}

} // namespace

CompetitionTeamsPanel::CompetitionTeamsPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "CompetitionTeamsPanel");
    // Either control may be absent from the layout; every later use checks for null.
    m_teams = FindLayoutControl<DBRecordListCtrl>(this, "Teams");
    m_swapButton = FindLayoutControl<wxButton>(this, "SwapTeam");

    // Club teams only: a national team never joins a competition's list.
    if (Database* database = GetDatabase())
    {
        // The swap search gets its table and filter only when a database exists, while the fixed
        // club-team filter below is set in every case.
        m_swapSearch.SetTable(database->teamTable);
        m_swapSearch.SetFilter(database->teamTable->CreateFilter());
    }
    m_swapSearch.SetFixedFilter(Filter::FilterWithRule(new TeamTypeRule(kClubTeamSubtype, true)));

    Bind(DBRecordListCtrlSelectedEvent, &CompetitionTeamsPanel::OnTeamSelected, this, XRCID("Teams"));
    if (m_swapButton)
    {
        m_swapButton->Bind(wxEVT_BUTTON, &CompetitionTeamsPanel::OnSwap, this);
        // Disabled until a team in the list is selected.
        m_swapButton->Disable();
    }
}

CompetitionTeamsPanel::~CompetitionTeamsPanel()
{
    if (m_teams)
        m_teams->ForgetRows();
}

void CompetitionTeamsPanel::UpdateControls()
{
    Database* database = GetDatabase();
    if (!m_record || !database)
        return;
    // A rule on the team property tagged divi, tied to this competition, so the search keeps only
    // this competition's teams.
    auto* division = new DBRecordPropertyFilterRule(PropertyTag("divi"), wxString(), database->teamTable, true);
    division->SetRecord(m_record);
    m_teamSearch.SetFixedFilter(Filter::FilterWithRule(division));
    m_teamSearch.SetTable(database->teamTable);
    m_teamSearch.RunSearch(nullptr);
    if (m_teams)
        m_teams->SetSearchData(&m_teamSearch);
    if (m_swapButton)
        m_swapButton->Disable();
}

void CompetitionTeamsPanel::ForgetRecord()
{
    CompetitionPanel::ForgetRecord();
    m_teamSearch.SetFixedFilter(Filter());
    m_teamSearch.ClearResults();
    // Clearing the filter, the results and the selection leaves the list with nothing to show once
    // it is handed the search again.
    m_teamSearch.SetSelectedRecord(nullptr);
    if (m_teams)
        m_teams->SetSearchData(&m_teamSearch);
    if (m_swapButton)
        m_swapButton->Disable();
}

void CompetitionTeamsPanel::OnTeamSelected(wxCommandEvent& event)
{
    // Skip lets other handlers of the selection event run too.
    event.Skip();
    if (m_swapButton)
        m_swapButton->Enable(m_record && m_teams && m_teams->GetSelectedRecord());
}

void CompetitionTeamsPanel::OnSwap(wxCommandEvent&)
{
    Team* team = m_record && m_teams ? dynamic_cast<Team*>(m_teams->GetSelectedRecord()) : nullptr;
    // Returns early when no team is selected or when the dialog returns false.
    if (!team || !ShowRecordSearchDialog(this, m_swapSearch))
        return;
    Team* partner = dynamic_cast<Team*>(m_swapSearch.GetSelectedRecord());
    if (!partner)
        return;
    // The team itself swaps nothing, and a national team is refused; the
    // list is shown again after every choice all the same.
    if (partner != team && !partner->IsNationalTeam())
    {
        Competition* division = team->GetDivision();
        // The team's division is saved first, so the partner gets the team's original division.
        team->SetDivision(partner->GetDivision());
        partner->SetDivision(division);
        SwapClubNations(*team, *partner);
    }
    Refill();
}
