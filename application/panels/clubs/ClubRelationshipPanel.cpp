/*
 * Loads the relationship layout and finds its three lists by their layout names.
 */
#include "application/panels/clubs/ClubRelationshipPanel.h"

ClubRelationshipPanel::ClubRelationshipPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubRelationshipPanel");
    m_lists.Find(this, {"RivalClubs", "FavouritePeople", "DislikedPeople"});
}
