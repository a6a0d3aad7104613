/*
 * Keeps one search's two filters, its results, selection and sort, and lists each instance in the
 * process-wide search data list for its whole life. Through ForgetRecord, a record about to be
 * deleted can be dropped from every search. RunSearch hands both filters and the results to the
 * table, then SortResults reorders them by building one sort key per record and sorting small
 * index entries instead of the references.
 */
#include "database/search/SearchData.h"

#include <algorithm>
#include <vector>

#include "database/DatabaseTable.h"
#include "database/search/FilterRules.h"
#include "database/search/SearchDataList.h"

namespace
{
// A result's place in the sort: the head of its key inline, so that most
// comparisons need not reach the key itself.
struct SortEntry
{
    // Copy of keys[index].GetHead(); the full key is compared only when two heads are equal.
    PropertySortKey::Head head;
    uint32_t index;
    bool hasValue;
};

// Records without a value after all records with one.
int CompareEntries(const SortEntry& a, const SortEntry& b, const std::vector<PropertySortKey>& keys)
{
    // Two records without a value compare equal, so the stable sort keeps their order. Because the
    // caller flips the result when descending, these records come first in that case.
    if (!a.hasValue)
        return b.hasValue ? 1 : 0;
    if (!b.hasValue)
        return -1;
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    return keys[a.index].Compare(keys[b.index]);
}

// Clears every record rule of the filter that names the record.
void ForgetInRules(const Filter& filter, const DatabaseRecord* record)
{
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
        // Rules of other kinds fail the cast and are left alone; every matching rule is cleared,
        // not just the first.
        auto* rule = dynamic_cast<DBRecordFilterRule*>(filter.GetRule(static_cast<int>(i)));
        if (rule && rule->GetRecord() == record)
            rule->SetRecord(nullptr);
    }
}
}

SearchData::SearchData()
{
    GetSearchDataList()->Add(this);
}

// Delegating to the default constructor registers the copy before any field is assigned.
SearchData::SearchData(const SearchData& other) : SearchData()
{
    *this = other;
}

// Registration belongs to each object, so assignment copies only the search state and both objects
// stay listed.
SearchData& SearchData::operator=(const SearchData& other)
{
    if (this == &other)
        return *this;
    m_fixedFilter.Assign(other.m_fixedFilter);
    m_filter.Assign(other.m_filter);
    m_results = other.m_results;
    m_selected = other.m_selected;
    m_table = other.m_table;
    m_sortProperty = other.m_sortProperty;
    m_descending = other.m_descending;
    return *this;
}

SearchData::~SearchData()
{
    GetSearchDataList()->Remove(this);
}

void SearchData::SetFilter(const Filter& filter)
{
    m_filter.Assign(filter);
}

void SearchData::SetFixedFilter(const Filter& filter)
{
    m_fixedFilter.Assign(filter);
}

void SearchData::SetTable(BaseDatabaseTable* table)
{
    m_table = table;
    // The selection is kept even though the results are emptied.
    m_results.Clear();
}

bool SearchData::AddResult(DatabaseRecord* record)
{
    return m_results.AddUnique(record);
}

void SearchData::RemoveResult(const DatabaseRecord* record)
{
    if (m_selected == record)
        m_selected = nullptr;
    m_results.Remove(record);
}

void SearchData::SortResults()
{
    std::vector<RecordRef<DatabaseRecord>>& refs = m_results.Refs();
    // Keys and entries are both indexed by a record's original position, so entry.index still
    // finds its key and reference after the entries move.
    std::vector<PropertySortKey> keys(refs.size());
    std::vector<SortEntry> entries(refs.size());
    PropertyValue value;
    for (size_t i = 0; i < refs.size(); ++i)
    {
        SortEntry& entry = entries[i];
        entry.index = static_cast<uint32_t>(i);
        DatabaseRecord* record = refs[i].Get();
        // Reset each pass so a value left by the previous record cannot reach GetSortValue or the
        // key.
        value = PropertyValue();
        entry.hasValue = record && record->GetSortValue(m_sortProperty, value);
        if (entry.hasValue)
            keys[i].Assign(value);
        // Records without a value get the head of an unassigned key, and CompareEntries never
        // reads it for them.
        entry.head = keys[i].GetHead();
    }
    const bool descending = m_descending;
    // Ties keep their earlier order. For example, heads 5, 5, 3 sorted ascending give 3 first,
    // then the two 5s in their old order.
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        const int result = CompareEntries(a, b, keys);
        return descending ? result > 0 : result < 0;
    });
    std::vector<RecordRef<DatabaseRecord>> sorted;
    sorted.reserve(refs.size());
    for (const SortEntry& entry : entries)
        sorted.push_back(refs[entry.index]);
    // The references are rebuilt in sorted order and swapped in, so the results object itself
    // stays the same.
    refs.swap(sorted);
}

void SearchData::RunSearch(DatabaseProgress* progress)
{
    if (!m_table)
        return;
    m_table->SearchTable(m_fixedFilter, m_filter, m_results, progress);
    SortResults();
    // What the search did not find is no longer chosen.
    if (m_selected && !m_results.Contains(m_selected))
        m_selected = nullptr;
}

void SearchData::ForgetRecord(const DatabaseRecord* record)
{
    // Without this return, rules already holding no record would match the null pointer and be
    // cleared.
    if (!record)
        return;
    if (m_selected == record)
        m_selected = nullptr;
    m_results.RemoveAll(record);
    ForgetInRules(m_filter, record);
    ForgetInRules(m_fixedFilter, record);
}

NameRule& SearchData::GetNameRule()
{
    // Only the user filter is searched; a name rule in the fixed filter is never returned.
    for (size_t i = 0; i < m_filter.GetRuleCount(); ++i)
        if (auto* rule = dynamic_cast<NameRule*>(m_filter.GetRule(static_cast<int>(i))))
            return *rule;
    // Appending the new rule means the next call finds it instead of adding another.
    auto* rule = new NameRule();
    m_filter.AddRule(rule);
    return *rule;
}

wxString SearchData::GetNameText()
{
    // Reading the text can itself append an empty name rule to the filter.
    return GetNameRule().GetText();
}

void SearchData::SetNameText(const wxString& text)
{
    GetNameRule().SetText(text);
}
