// The relationships page of a club: its rival clubs and the people it
// favours and dislikes, each list of the type its layout gives.
#pragma once

#include "application/panels/RelationshipPage.h"

class ClubRelationshipPanel : public RelationshipPage<ClubPanel>
{
public:
    explicit ClubRelationshipPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionClubRelationships; }
};
