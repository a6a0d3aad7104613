// The competition's past seasons: a table of years with the first, second
// and third placed teams.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class CompetitionHistory;
class TablePanel;

class CompetitionHistoryPanel : public CompetitionPanel
{
public:
    explicit CompetitionHistoryPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionCompetitionHistory; }
    void UpdateControls() override;
    void ForgetRecord() override;

private:
    void OnAdd(wxCommandEvent& event);
    void OnDeleteRow(wxCommandEvent& event);
    void OnDeleted(wxCommandEvent& event);
    void OnYear(wxCommandEvent& event);
    void OnTeam(wxCommandEvent& event);

    TablePanel* m_history = nullptr;
};
