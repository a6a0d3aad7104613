// The relationships page of a nation: its rival clubs and the people it
// favours and dislikes, each list of the type its layout gives.
#pragma once

#include "application/panels/RelationshipPage.h"

class NationRelationshipPanel : public RelationshipPage<NationPanel>
{
public:
    explicit NationRelationshipPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionNationRelationships; }
};
