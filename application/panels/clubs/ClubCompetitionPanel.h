// Where a club plays this season and how it finished the last: values of
// its first team, shown and taken only while it has one.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class ClubCompetitionPanel : public ClubPanel
{
public:
    explicit ClubCompetitionPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionClubCompetitions; }
};
