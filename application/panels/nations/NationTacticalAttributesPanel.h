// The tactical style of a nation's teams: the style values and the four
// formations.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class NationTacticalAttributesPanel : public NationPanel
{
public:
    explicit NationTacticalAttributesPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionNationTactics; }
};
