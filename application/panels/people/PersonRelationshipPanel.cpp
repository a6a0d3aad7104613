/*
 * Loads the relationships layout and binds its four lists by name.
 */
#include "application/panels/people/PersonRelationshipPanel.h"

PersonRelationshipPanel::PersonRelationshipPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "PersonRelationshipPanel");
    m_lists.Find(this, {"FavouritePeople", "DislikedPeople", "FavouriteClubs", "DislikedClubs"});
}
