/*
 * Registers the nation's pages with the record panel cache and builds a nation page through that
 * cache. GetNationPageTable supplies one row per section, pairing the nation kind with a layout
 * name and a factory. CreateNationPanel passes a section id back to the cache under the same kind.
 */
#include "application/panels/nations/NationPanels.h"

#include "application/panels/nations/NationDetailsPanel.h"
#include "application/panels/nations/NationInformationPanel.h"
#include "application/panels/nations/NationRelationshipPanel.h"
#include "application/panels/nations/NationTacticalAttributesPanel.h"
#include "application/panels/teams/TeamContainerKitPanel.h"
#include "application/panels/RecordPanelCache.h"
#include "database/RecordSections.h"

// The table is a function-local static, built on the first call and shared by every later call.
// The kits row is the only one that uses TeamContainerKitPanel::Create<false> instead of NewPage.
const std::vector<RecordPageEntry>& GetNationPageTable()
{
    // A nation page joins here with its section and its layout.
    static const std::vector<RecordPageEntry> table = {
        {kKindNation, kSectionNationDetails, "NationDetailsPanel", NewPage<NationDetailsPanel>},
        {kKindNation, kSectionNationInformation, "NationInformationPanel", NewPage<NationInformationPanel>},
        {kKindNation, kSectionNationTactics, "NationTacticalAttributesPanel", NewPage<NationTacticalAttributesPanel>},
        {kKindNation, kSectionNationRelationships, "NationRelationshipPanel", NewPage<NationRelationshipPanel>},
        {kKindNation, kSectionKits, "TeamContainerKitPanel", TeamContainerKitPanel::Create<false>},
    };
    return table;
}

DatabaseRecordPanel* CreateNationPanel(int sectionId, wxWindow* parent)
{
    // Delegates to the cache with the nation kind, so the page built for a section is decided by
    // the rows registered for that kind.
    return RecordPanelCache::CreateRecordPanel(kKindNation, sectionId, parent);
}
