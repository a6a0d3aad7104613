// The nation's economy, naturalisation, group membership, state of
// development and the importance it gives to games.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class NationInformationPanel : public NationPanel
{
public:
    explicit NationInformationPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionNationInformation; }
};
