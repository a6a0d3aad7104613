#include "application/panels/competitions/CompetitionHistoryPanel.h"

#include "application/controls/TablePanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/teams/Team.h"

namespace
{

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2006;

// The team cells: control name and the entry's team.
struct TeamCell
{
    const char* name;
    RecordRef<Team> CompetitionHistory::*team;
};
const TeamCell kTeamCells[] = {
    {"HistoryFirstTeam", &CompetitionHistory::team1},
    {"HistorySecondTeam", &CompetitionHistory::team2},
    {"HistoryThirdTeam", &CompetitionHistory::team3},
};

} // namespace

CompetitionHistoryPanel::CompetitionHistoryPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "CompetitionHistoryPanel");
    m_history = FindLayoutControl<TablePanel>(this, "History");
    const int table = XRCID("History");
    Bind(TablePanelAddEvent, &CompetitionHistoryPanel::OnAdd, this, table);
    Bind(TablePanelDeleteRowEvent, &CompetitionHistoryPanel::OnDeleteRow, this, table);
    Bind(TablePanelDeletedEvent, &CompetitionHistoryPanel::OnDeleted, this, table);
    Bind(EditorSpinCtrlChangedEvent, &CompetitionHistoryPanel::OnYear, this, XRCID("HistoryYear"));
    for (const TeamCell& cell : kTeamCells)
        Bind(DBRecordPanelChangedEvent, &CompetitionHistoryPanel::OnTeam, this, XRCID(cell.name));
}

void CompetitionHistoryPanel::UpdateControls()
{
    Database* database = GetDatabase();
    if (!m_history || !m_record || !database)
        return;
    wxWindowUpdateLocker frozen(m_history);
    m_history->Clear();
    const size_t count = m_record->GetHistoryCount();
    for (size_t i = 0; i < count; ++i)
    {
        CompetitionHistory* entry = m_record->GetHistoryAt(i);
        if (!entry)
            continue;
        m_history->AddRow(entry);
        m_history->AddSpinCell(kFirstYear, kLastYear, entry->year, XRCID("HistoryYear"), 60);
        for (const TeamCell& cell : kTeamCells)
            m_history->AddRecordCell(database->teamTable, (entry->*cell.team).Get(), XRCID(cell.name), 150, true);
    }
    m_history->UpdateLayout();
}

void CompetitionHistoryPanel::ForgetRecord()
{
    CompetitionPanel::ForgetRecord();
    if (m_history)
        m_history->Clear();
}

void CompetitionHistoryPanel::OnAdd(wxCommandEvent&)
{
    if (m_record && GetDatabase() && m_record->AddHistory(*GetDatabase()))
        Refill();
}

void CompetitionHistoryPanel::OnDeleteRow(wxCommandEvent& event)
{
    if (m_record && GetDatabase())
        m_record->RemoveHistory(*GetDatabase(), TablePanel::GetRowPart<CompetitionHistory*>(event));
}

void CompetitionHistoryPanel::OnDeleted(wxCommandEvent&)
{
    Refill();
}

void CompetitionHistoryPanel::OnYear(wxCommandEvent& event)
{
    if (auto* entry = TablePanel::GetRowPart<CompetitionHistory*>(event))
        entry->year = static_cast<uint16_t>(event.GetInt());
}

void CompetitionHistoryPanel::OnTeam(wxCommandEvent& event)
{
    auto* entry = TablePanel::GetRowPart<CompetitionHistory*>(event);
    const auto* data = dynamic_cast<const DBRecordClientData*>(event.GetClientObject());
    if (!entry || !data)
        return;
    for (const TeamCell& cell : kTeamCells)
        if (event.GetId() == XRCID(cell.name))
            entry->*cell.team = dynamic_cast<Team*>(data->GetRecord());
}
