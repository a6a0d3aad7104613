// The competition's details: its names, continent, nation, reputation,
// level and whether it uses squad numbers.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class CompetitionDetailsPanel : public CompetitionPanel
{
public:
    explicit CompetitionDetailsPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionCompetitionDetails; }
};
