/*
 * Maps a record kind and section to the page that shows it, and keeps the pages made so far so
 * that each is reused. GetPageTable builds one static table from its own rows plus the row
 * families of persons, nations, clubs and competitions. FindPageEntry picks the first matching
 * row. GetRecordPanel looks in the cache before it creates and stores a page, and then switches
 * the page to the section. Cached pages are held by weak references, so a destroyed page stops
 * matching; Clear and ForgetRecord drop entries or unbind records but destroy no page.
 */
#include "application/panels/RecordPanelCache.h"

#include <algorithm>

#include "application/panels/clubs/ClubPanels.h"
#include "application/panels/competitions/AwardDetailsPanel.h"
#include "application/panels/competitions/CompetitionPanels.h"
#include "application/panels/nations/NationPanels.h"
#include "application/panels/people/InjuryPanel.h"
#include "application/panels/people/PersonPanels.h"
#include "application/panels/places/CityPanel.h"
#include "application/panels/places/ContinentPanel.h"
#include "application/panels/places/StadiumPanel.h"
#include "application/panels/places/WeatherPanel.h"
#include "application/panels/texts/EditorPanel.h"
#include "application/panels/texts/LanguagePanel.h"
#include "application/panels/texts/MediaSourcePanel.h"
#include "application/panels/texts/StageNamePanel.h"
#include "application/search/SearchPanel.h"

// The vector is filled once, on the first call, and is never changed afterwards, so the row
// pointers the cache keeps stay valid for the whole process.
const std::vector<RecordPageEntry>& RecordPanelCache::GetPageTable()
{
    // A page joins here with its kind, its section and its layout. The
    // cache tells pages apart by their row, so pages of one kind need not
    // answer their section themselves.
    static const std::vector<RecordPageEntry> table = [] {
        // The order of the rows matters, because FindPageEntry returns the first row that matches.
        std::vector<RecordPageEntry> rows = {
            {kKindSearchRecord, kAnySection, "SearchRecordPanel", NewPage<SearchRecordPanel>},
            {kKindEditorRecord, kAnySection, "EditorPanel", NewPage<EditorPanel>},
            {kKindLanguage, kAnySection, "LanguagePanel", NewPage<LanguagePanel>},
            {kKindContinent, kAnySection, "ContinentPanel", NewPage<ContinentPanel>},
            {kKindCity, kAnySection, "CityPanel", NewPage<CityPanel>},
            {kKindStadium, kAnySection, "StadiumPanel", NewPage<StadiumPanel>},
            {kKindWeather, kAnySection, "WeatherPanel", NewPage<WeatherPanel>},
            {kKindAward, kSectionAwardDetails, "AwardDetailsPanel", NewPage<AwardDetailsPanel>},
            {kKindInjury, kAnySection, "InjuryPanel", NewPage<InjuryPanel>},
            {kKindMediaSource, kAnySection, "MediaSourcePanel", NewPage<MediaSourcePanel>},
            {kKindStageName, kAnySection, "StageNamePanel", NewPage<StageNamePanel>},
        };
        // Kinds with many pages keep their rows in a table of their own.
        for (const std::vector<RecordPageEntry>* family :
             {&GetPersonPageTable(), &GetNationPageTable(), &GetClubPageTable(), &GetCompetitionPageTable()})
            rows.insert(rows.end(), family->begin(), family->end());
        return rows;
    }();
    return table;
}

// Scans in table order. A kKindCity request matches the CityPanel row for any sectionId, while a
// kKindAward request matches AwardDetailsPanel only when sectionId is kSectionAwardDetails.
const RecordPageEntry* RecordPanelCache::FindPageEntry(int kind, int sectionId)
{
    for (const RecordPageEntry& entry : GetPageTable())
        if (entry.kind == kind && (entry.section == kAnySection || entry.section == sectionId))
            return &entry;
    return nullptr;
}

DatabaseRecordPanel* RecordPanelCache::GetRecordPanel(int kind, int sectionId, wxWindow* parent)
{
    // A cached page for the pair is reused, so one page serves every record of its kind in the
    // sections its row covers.
    DatabaseRecordPanel* panel = FindRecordPanel(kind, sectionId);
    if (!panel)
    {
        const RecordPageEntry* entry = FindPageEntry(kind, sectionId);
        if (!entry)
            return nullptr;
        // The new page becomes a child of parent, which owns and destroys it; the cache only keeps
        // a weak reference to it.
        panel = entry->create(parent);
        m_panels.push_back({panel, entry});
    }
    // This also runs for a reused page, because a kAnySection page may last have shown a different
    // section.
    panel->ShowSection(sectionId);
    return panel;
}

void RecordPanelCache::Clear(const DatabaseRecordPanel* keep)
{
    // With keep null every entry goes. Otherwise each entry goes except the one holding keep, and
    // that includes entries whose page has already been destroyed.
    m_panels.erase(std::remove_if(m_panels.begin(), m_panels.end(),
                                  [keep](const CachedPage& cached) { return !keep || cached.page.get() != keep; }),
                   m_panels.end());
}

DatabaseRecordPanel* RecordPanelCache::FindRecordPanel(int kind, int sectionId) const
{
    for (const CachedPage& cached : m_panels)
    {
        const RecordPageEntry& entry = *cached.entry;
        // A null page means the window was destroyed after it was cached; it is skipped, and its
        // row can be filled again by a newly created page.
        if (cached.page && entry.kind == kind && (entry.section == kAnySection || entry.section == sectionId))
            return cached.page.get();
    }
    return nullptr;
}

DatabaseRecordPanel* RecordPanelCache::CreateRecordPanel(int kind, int sectionId, wxWindow* parent)
{
    const RecordPageEntry* entry = FindPageEntry(kind, sectionId);
    // The page is not stored, so GetRecordPanel never returns it.
    return entry ? entry->create(parent) : nullptr;
}

void RecordPanelCache::ForgetRecord(const DatabaseRecord* record)
{
    // Without this guard, a null record would equal the record of every empty page, and each of
    // those pages would be told to forget.
    if (!record)
        return;
    for (CachedPage& cached : m_panels)
        if (cached.page && cached.page->GetRecord() == record)
            cached.page->ForgetRecord();
}

RecordPanelCache& GetRecordPanelCache()
{
    // The cache is created on the first call and then shared by every caller.
    static RecordPanelCache cache;
    return cache;
}
