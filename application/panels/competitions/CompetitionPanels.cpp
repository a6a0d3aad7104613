/*
 * Gathers the competition's pages into one table, details, teams and history, and builds a page
 * for a section through the shared panel cache.
 */
#include "application/panels/competitions/CompetitionPanels.h"

#include "application/panels/competitions/CompetitionDetailsPanel.h"
#include "application/panels/competitions/CompetitionHistoryPanel.h"
#include "application/panels/competitions/CompetitionTeamsPanel.h"
#include "application/panels/RecordPanelCache.h"
#include "database/RecordSections.h"

const std::vector<RecordPageEntry>& GetCompetitionPageTable()
{
    // Built once on the first call; later calls return the same vector.
    static const std::vector<RecordPageEntry> table = {
        {kKindCompetition, kSectionCompetitionDetails, "CompetitionDetailsPanel", NewPage<CompetitionDetailsPanel>},
        {kKindCompetition, kSectionCompetitionTeams, "CompetitionTeamsPanel", NewPage<CompetitionTeamsPanel>},
        {kKindCompetition, kSectionCompetitionHistory, "CompetitionHistoryPanel", NewPage<CompetitionHistoryPanel>},
    };
    return table;
}

DatabaseRecordPanel* CreateCompetitionPanel(int sectionId, wxWindow* parent)
{
    // Looks the page up by the competition kind and the given section.
    return RecordPanelCache::CreateRecordPanel(kKindCompetition, sectionId, parent);
}
