#include "database/search/SearchRecord.h"

#include <wx/translation.h>

#include "database/Database.h"
#include "database/RecordArrays.h"
#include "database/RecordTables.h"
#include "database/search/SearchDataList.h"

namespace
{
struct SearchSection
{
    const char* title;
    int32_t picture;
    BaseDatabaseTable* (*table)(Database&);
};

// Indexed by section id.
const SearchSection kSections[] = {
    {"People", 1, [](Database& d) -> BaseDatabaseTable* { return d.personTable; }},
    {"Clubs", 2, [](Database& d) -> BaseDatabaseTable* { return d.clubTable; }},
    {"Nations", 3, [](Database& d) -> BaseDatabaseTable* { return d.nationTable; }},
    {"Continents", 4, [](Database& d) -> BaseDatabaseTable* { return d.continentTable; }},
    {"Cities", 5, [](Database& d) -> BaseDatabaseTable* { return d.cityTable; }},
    {"Competitions", 6, [](Database& d) -> BaseDatabaseTable* { return d.competitionTable; }},
    {"Stadiums", 7, [](Database& d) -> BaseDatabaseTable* { return d.stadiumTable; }},
    {"Weather", 8, [](Database& d) -> BaseDatabaseTable* { return d.weatherTable; }},
    {"Injuries", 9, [](Database& d) -> BaseDatabaseTable* { return d.injuryTable; }},
    {"Media Sources", 10, [](Database& d) -> BaseDatabaseTable* { return d.mediaSourceTable; }},
    {"Languages", 11, [](Database& d) -> BaseDatabaseTable* { return d.languageTable; }},
    {"Awards", 12, [](Database& d) -> BaseDatabaseTable* { return d.awardTable; }},
    {"Stage Names", 13, [](Database& d) -> BaseDatabaseTable* { return d.stageNameTable; }},
};
constexpr int32_t kSectionCount = static_cast<int32_t>(sizeof(kSections) / sizeof(kSections[0]));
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
    for (int32_t id = 0; id < kSectionCount; ++id)
    {
        auto* section = new DatabaseRecordSection(wxGetTranslation(kSections[id].title), id, kSections[id].picture);
        if (!sections.Add(section))
        {
            delete section;
            return false;
        }
    }
    return true;
}

void SearchRecord::SetDatabase(Database* database)
{
    m_sections.clear();
    m_database = database;
}

BaseDatabaseTable* SearchRecord::GetTable(int32_t sectionId) const
{
    if (!m_database || sectionId < 0 || sectionId >= kSectionCount)
        return nullptr;
    return kSections[sectionId].table(*m_database);
}

SectionSearchData* SearchRecord::GetSearchData(int32_t sectionId)
{
    for (const std::unique_ptr<SectionSearchData>& data : m_sections)
        if (data->GetSectionId() == sectionId)
            return data.get();
    auto data = std::make_unique<SectionSearchData>(sectionId);
    BaseDatabaseTable* table = GetTable(sectionId);
    data->SetTable(table);
    if (table)
        data->SetFilter(table->CreateFilter());
    m_sections.push_back(std::move(data));
    return m_sections.back().get();
}

void SearchRecord::SetSearchData(int32_t sectionId, const SearchData& data)
{
    *GetSearchData(sectionId) = data;
}

SearchRecord* GetSearchRecord()
{
    static SearchRecord record;
    return &record;
}
