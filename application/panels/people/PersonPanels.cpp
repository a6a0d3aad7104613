/*
 * Lists the person's pages, each tying the person record kind and a section to a layout name and a
 * page factory, and builds the page for a section by searching that list.
 */
#include "application/panels/people/PersonPanels.h"

#include "application/panels/people/PersonContractPanel.h"
#include "application/panels/people/PersonDetailsPanel.h"
#include "application/panels/people/NonPlayingHistoryPanel.h"
#include "application/panels/people/PlayingHistoryPanel.h"
#include "application/panels/people/PersonRelationshipPanel.h"
#include "application/panels/people/PlayerDataPanel.h"
#include "database/RecordSections.h"

// The table is a function-local static, built on the first call and shared by every later one.
const std::vector<RecordPageEntry>& GetPersonPageTable()
{
    // A person page joins here with its section and its layout.
    static const std::vector<RecordPageEntry> table = {
        {kKindPerson, kSectionPersonDetails, "PersonDetailsPanel", NewPage<PersonDetailsPanel>},
        {kKindPerson, kSectionPersonContract, "PersonContractPanel", NewPage<PersonContractPanel>},
        {kKindPerson, kSectionPlayerData, "PlayerDataPanel", NewPage<PlayerDataPanel>},
        {kKindPerson, kSectionPersonRelationships, "PersonRelationshipPanel", NewPage<PersonRelationshipPanel>},
        {kKindPerson, kSectionPlayingHistory, "PlayingHistoryPanel", NewPage<PlayingHistoryPanel>},
        {kKindPerson, kSectionNonPlayingHistory, "NonPlayingHistoryPanel", NewPage<NonPlayingHistoryPanel>},
    };
    return table;
}

DatabaseRecordPanel* CreatePersonPanel(int sectionId, wxWindow* parent)
{
    // Linear search: the first entry with a matching section wins, and the parent passes straight
    // to its factory.
    for (const RecordPageEntry& entry : GetPersonPageTable())
        if (entry.section == sectionId)
            return entry.create(parent);
    // A section missing from the table gives null, which the caller must check.
    return nullptr;
}
