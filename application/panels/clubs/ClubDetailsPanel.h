// Who a club is: its names in every language, nation, founding year,
// professional status, morale, reputation and its two all-time record
// holders.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class wxTextCtrl;

class ClubDetailsPanel : public ClubPanel
{
public:
    explicit ClubDetailsPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionClubDetails; }

    void UpdateControls() override;

private:
    wxTextCtrl* m_uniqueId = nullptr;
};
