// Who works for a club: chairman and manager, and the lists of board
// members, coaches, scouts, physios and players. Every pick goes through
// the club's own operations, and the page then shows what the club holds.
#pragma once

#include <vector>

#include "application/panels/DatabaseRecordPanel.h"

class RecordListPanel;

class ClubStaffPanel : public ClubPanel
{
public:
    explicit ClubStaffPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionClubStaff; }

    void UpdateControls() override;
    void ForgetRecord() override;

private:
    std::vector<RecordListPanel*> m_lists;
};
