// The nation's details: names, capital, continent, region, stadium,
// reputation, league standard and full membership.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class wxTextCtrl;

class NationDetailsPanel : public NationPanel
{
public:
    explicit NationDetailsPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionNationDetails; }

    void UpdateControls() override;

private:
    wxTextCtrl* m_uniqueId = nullptr;
};
