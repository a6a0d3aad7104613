// The relationships page of a person: the people and clubs it favours and
// dislikes, each list of the type its layout gives.
#pragma once

#include "application/panels/RelationshipPage.h"

class PersonRelationshipPanel : public RelationshipPage<PersonPanel>
{
public:
    explicit PersonRelationshipPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionPersonRelationships; }
};
