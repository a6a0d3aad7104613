/*
 * Loads the relationship layout and gives its three list names to the shared lists helper.
 */
#include "application/panels/nations/NationRelationshipPanel.h"

NationRelationshipPanel::NationRelationshipPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "NationRelationshipPanel");
    m_lists.Find(this, {"RivalClubs", "FavouritePeople", "DislikedPeople"});
}
