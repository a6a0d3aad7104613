// The pseudo-record behind the search page: one section per searchable
// record kind, each remembering its search until the next database.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "database/DatabaseRecord.h"
#include "database/search/SearchData.h"

class BaseDatabaseTable;
class Database;

class SearchRecord : public DatabaseRecord
{
public:
    SearchRecord();
    SearchRecord(const SearchRecord&) = delete;
    SearchRecord& operator=(const SearchRecord&) = delete;
    ~SearchRecord() override;

    bool GetName(wxString& name) override;
    uint8_t GetSubtype() const override { return 0; }
    int32_t GetType() const override { return kKindSearchRecord; }
    bool MatchesName(const wxString&) override { return false; }
    bool IsSearchable() const override { return true; }
    bool IsBookmarkRemovable() const override { return false; }
    int32_t GetDeleteMode() const override { return kDeleteNever; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionSearchPeople; }
    int32_t GetImageIndex() const override { return 0; }
    bool IsBookmarkable() const override { return true; }

    // Forgets every section's search, then stores the database (or null).
    void SetDatabase(Database* database);
    // The table a section searches; null without a database or for an
    // unknown section.
    BaseDatabaseTable* GetTable(int32_t sectionId) const;
    // The section's search, made on first use with the table's own filter.
    SectionSearchData* GetSearchData(int32_t sectionId);
    // The section's search becomes a copy of the given one.
    void SetSearchData(int32_t sectionId, const SearchData& data);

private:
    Database* m_database = nullptr;
    std::vector<std::unique_ptr<SectionSearchData>> m_sections;
};

// The single search record, made on first use and destroyed at exit.
SearchRecord* GetSearchRecord();
