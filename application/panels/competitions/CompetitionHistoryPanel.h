// The competition's past seasons: a table of years with the first, second
// and third placed teams.
#pragma once

#include "application/panels/PartTable.h"

class CompetitionHistoryPanel : public TablePage<CompetitionPanel, Competition>
{
public:
    explicit CompetitionHistoryPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionCompetitionHistory; }
};
