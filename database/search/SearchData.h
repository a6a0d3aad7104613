// One search over a table: a fixed and a user filter, the records found in
// display order, the selected record and the sort.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/PropertyValue.h"
#include "database/RecordArrays.h"
#include "database/search/Filter.h"

class BaseDatabaseTable;
class DatabaseProgress;
class DatabaseRecord;
class NameRule;

// Every live search data is registered in the search data list (copies too)
// from construction to destruction.
class SearchData
{
public:
    SearchData();
    SearchData(const SearchData& other);
    SearchData& operator=(const SearchData& other);
    virtual ~SearchData();

    // The user filter becomes a deep copy.
    void SetFilter(const Filter& filter);
    Filter& GetFilter() { return m_filter; }
    const Filter& GetFilter() const { return m_filter; }
    void SetFixedFilter(const Filter& filter);
    const Filter& GetFixedFilter() const { return m_fixedFilter; }

    // Stores the table and empties the results.
    void SetTable(BaseDatabaseTable* table);
    BaseDatabaseTable* GetTable() const { return m_table; }

    DBRecordArray& GetResults() { return m_results; }
    const DBRecordArray& GetResults() const { return m_results; }
    void ClearResults() { m_results.Clear(); }
    // Appends a record not among the results yet; false when it is.
    bool AddResult(DatabaseRecord* record);
    // Clears the selection when it is the record, then removes the record's
    // first occurrence.
    void RemoveResult(const DatabaseRecord* record);

    DatabaseRecord* GetSelectedRecord() const { return m_selected; }
    void SetSelectedRecord(DatabaseRecord* record) { m_selected = record; }

    uint32_t GetSortProperty() const { return m_sortProperty; }
    void SetSortProperty(uint32_t tag) { m_sortProperty = tag; }
    bool IsSortDescending() const { return m_descending; }
    void SetSortDescending(bool descending) { m_descending = descending; }

    // Stable sort by the sort property's values; records without a value go
    // last (first when descending).
    void SortResults();
    // Searches the table (nothing without one), then sorts. The selected
    // record stays selected only when it is found again.
    void RunSearch(DatabaseProgress* progress);
    // Drops every pointer to a record about to be deleted: the selection,
    // the results and the record rules of both filters.
    void ForgetRecord(const DatabaseRecord* record);

    // The user filter's first name rule, appended when there is none.
    NameRule& GetNameRule();
    wxString GetNameText();
    void SetNameText(const wxString& text);

private:
    Filter m_fixedFilter;
    Filter m_filter;
    DBRecordArray m_results;
    DatabaseRecord* m_selected = nullptr;
    uint32_t m_sortProperty = PropertyTag("name");
    bool m_descending = false;
    BaseDatabaseTable* m_table = nullptr;
};

// The remembered search of one section of the search page.
class SectionSearchData : public SearchData
{
public:
    explicit SectionSearchData(int32_t sectionId) : m_sectionId(sectionId) {}
    SectionSearchData(const SectionSearchData& other) = default;
    // The section id stays.
    SectionSearchData& operator=(const SearchData& other)
    {
        SearchData::operator=(other);
        return *this;
    }
    SectionSearchData& operator=(const SectionSearchData& other)
    {
        SearchData::operator=(other);
        return *this;
    }

    int32_t GetSectionId() const { return m_sectionId; }

private:
    int32_t m_sectionId;
};
