/*
 * Backs the search page record. It maps each search section id to the database table that section
 * searches, and keeps one SectionSearchData per section, made on first request. Tables are looked
 * up through the current database on each call. Setting a database discards every section's
 * search, which also takes those searches out of the search data list.
 */
#include "database/search/SearchRecord.h"

#include <wx/translation.h>

#include "database/Database.h"
#include "database/RecordArrays.h"
#include "database/RecordTables.h"
#include "database/search/SearchDataList.h"

namespace
{
// The table of each search section, indexed by section id.
BaseDatabaseTable* (*const kSectionTables[])(Database&) = {
    [](Database& d) -> BaseDatabaseTable* { return d.personTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.clubTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.nationTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.continentTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.cityTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.competitionTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.stadiumTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.weatherTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.injuryTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.mediaSourceTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.languageTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.awardTable; },
    [](Database& d) -> BaseDatabaseTable* { return d.stageNameTable; },
};
// Derived from the array, so adding a table entry widens the id range GetTable accepts.
constexpr int32_t kSectionCount = static_cast<int32_t>(sizeof(kSectionTables) / sizeof(kSectionTables[0]));
// Only the first and last ids are pinned to the array's ends; each id in between must still equal
// its entry's position in kSectionTables.
static_assert(kSectionSearchPeople == 0 && kSectionSearchStageNames == kSectionCount - 1);
}

SearchRecord::SearchRecord()
{
    // Made first, so that the list outlives the sections' search data.
    GetSearchDataList();
}

SearchRecord::~SearchRecord() = default;

bool SearchRecord::GetName(wxString& name)
{
    name = wxGetTranslation("Search");
    return true;
}

bool SearchRecord::GetSections(DBSectionArray& sections)
{
    return AddSections(sections,
                       {kSectionSearchPeople, kSectionSearchClubs, kSectionSearchNations, kSectionSearchContinents,
                        kSectionSearchCities, kSectionSearchCompetitions, kSectionSearchStadiums, kSectionSearchWeather,
                        kSectionSearchInjuries, kSectionSearchMediaSources, kSectionSearchLanguages,
                        kSectionSearchAwards, kSectionSearchStageNames});
}

void SearchRecord::SetDatabase(Database* database)
{
    // Clearing destroys each SectionSearchData, which unregisters it, before the new database is
    // stored.
    m_sections.clear();
    m_database = database;
}

BaseDatabaseTable* SearchRecord::GetTable(int32_t sectionId) const
{
    // A negative or too large id gets null instead of reading past the array.
    if (!m_database || sectionId < 0 || sectionId >= kSectionCount)
        return nullptr;
    return kSectionTables[sectionId](*m_database);
}

SectionSearchData* SearchRecord::GetSearchData(int32_t sectionId)
{
    // At most one entry exists per id, since a new one is made only when none matches.
    for (const std::unique_ptr<SectionSearchData>& data : m_sections)
        if (data->GetSectionId() == sectionId)
            return data.get();
    auto data = std::make_unique<SectionSearchData>(sectionId);
    BaseDatabaseTable* table = GetTable(sectionId);
    // Without a table, the search keeps its default filter and RunSearch does nothing.
    data->SetTable(table);
    if (table)
        data->SetFilter(table->CreateFilter());
    m_sections.push_back(std::move(data));
    return m_sections.back().get();
}

// Goes through SectionSearchData's assignment from SearchData, so the section keeps its id. A
// missing section is made first and then overwritten.
void SearchRecord::SetSearchData(int32_t sectionId, const SearchData& data)
{
    *GetSearchData(sectionId) = data;
}

SearchRecord* GetSearchRecord()
{
    // Built on the first call; because its constructor first builds the search data list, the list
    // is destroyed after it.
    static SearchRecord record;
    return &record;
}
