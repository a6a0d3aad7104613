// Where a club plays: home and reserve stadium, attendances, training and
// youth facilities, the share of hardcore fans, and the stadiums it uses
// for given competitions.
#pragma once

#include "application/panels/PartTable.h"

class ClubStadiumPanel : public TablePage<ClubPanel, Club>
{
public:
    explicit ClubStadiumPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionClubStadium; }
};
