// The staff side of a person: reputations and abilities, the staff
// attributes, the preferred formations and, for a club's manager or
// chairman, the board and fan confidence. A person without the staff role
// shows a cleared, disabled page that takes no edit.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class NonPlayerDataPanel : public PersonPanel
{
public:
    explicit NonPlayerDataPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionNonPlayerData; }

    void UpdateControls() override;
    // The confidence tab is enabled for a club's manager or chairman only.
    void UpdateEnabledState();

private:
    wxWindow* m_confidenceTab = nullptr;
};
