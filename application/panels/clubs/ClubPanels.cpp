/*
 * Gathers every club page into one table and builds a club page for a section through the shared
 * record panel cache. Each row pairs the club kind and a section with the name of its layout and a
 * factory. The kits row uses the kit panel's own Create<true> factory where every other row uses
 * NewPage.
 */
#include "application/panels/clubs/ClubPanels.h"

#include "application/panels/clubs/ClubAffiliationsPanel.h"
#include "application/panels/clubs/ClubCompetitionPanel.h"
#include "application/panels/clubs/ClubDetailsPanel.h"
#include "application/panels/clubs/ClubFinancePanel.h"
#include "application/panels/clubs/ClubRelationshipPanel.h"
#include "application/panels/clubs/ClubStadiumPanel.h"
#include "application/panels/clubs/ClubStaffPanel.h"
#include "application/panels/teams/TeamContainerKitPanel.h"
#include "application/panels/RecordPanelCache.h"
#include "database/RecordSections.h"

// The table is a function-local static, so it is built once on the first call and each later call
// returns the same vector.
const std::vector<RecordPageEntry>& GetClubPageTable()
{
    // A club page joins here with its section and its layout.
    static const std::vector<RecordPageEntry> table = {
        {kKindClub, kSectionClubDetails, "ClubDetailsPanel", NewPage<ClubDetailsPanel>},
        {kKindClub, kSectionClubStadium, "ClubStadiumPanel", NewPage<ClubStadiumPanel>},
        {kKindClub, kSectionClubFinances, "ClubFinancePanel", NewPage<ClubFinancePanel>},
        {kKindClub, kSectionClubCompetitions, "ClubCompetitionPanel", NewPage<ClubCompetitionPanel>},
        {kKindClub, kSectionClubStaff, "ClubStaffPanel", NewPage<ClubStaffPanel>},
        {kKindClub, kSectionClubRelationships, "ClubRelationshipPanel", NewPage<ClubRelationshipPanel>},
        {kKindClub, kSectionClubAffiliations, "ClubAffiliationsPanel", NewPage<ClubAffiliationsPanel>},
        {kKindClub, kSectionKits, "TeamContainerKitPanel", TeamContainerKitPanel::Create<true>},
    };
    return table;
}

DatabaseRecordPanel* CreateClubPanel(int sectionId, wxWindow* parent)
{
    // Looks the page up by the club kind and the given section; the club table above is the source
    // of those pages.
    return RecordPanelCache::CreateRecordPanel(kKindClub, sectionId, parent);
}
