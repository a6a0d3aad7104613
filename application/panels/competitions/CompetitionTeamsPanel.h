// The teams whose division is the competition, and the swap of one of them
// with a club team of another competition.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/search/SearchData.h"

class DBRecordListCtrl;
class wxButton;

class CompetitionTeamsPanel : public CompetitionPanel
{
public:
    explicit CompetitionTeamsPanel(wxWindow* parent);
    // The list shows this page's search: it lets go of it first.
    ~CompetitionTeamsPanel() override;

    int GetSectionId() const override { return kSectionCompetitionTeams; }
    void UpdateControls() override;
    void ForgetRecord() override;

    // The search the swap dialog starts from.
    const SearchData& GetSwapSearch() const { return m_swapSearch; }

private:
    void OnTeamSelected(wxCommandEvent& event);
    void OnSwap(wxCommandEvent& event);

    DBRecordListCtrl* m_teams = nullptr;
    wxButton* m_swapButton = nullptr;
    SearchData m_teamSearch;
    SearchData m_swapSearch;
};
