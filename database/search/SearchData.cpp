#include "database/search/SearchData.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "database/DatabaseTable.h"
#include "database/search/FilterRules.h"
#include "database/search/SearchDataList.h"

namespace
{
// A record's sort value, looked up once per sort.
struct SortEntry
{
    PropertySortKey key;
    bool hasValue = false;
};

// Records without a value after all records with one.
int CompareEntries(const SortEntry& a, const SortEntry& b)
{
    if (!a.hasValue)
        return b.hasValue ? 1 : 0;
    if (!b.hasValue)
        return -1;
    return a.key.Compare(b.key);
}

// Clears every record rule of the filter that names the record.
void ForgetInRules(const Filter& filter, const DatabaseRecord* record)
{
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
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

SearchData::SearchData(const SearchData& other) : SearchData()
{
    *this = other;
}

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
    std::vector<SortEntry> entries(refs.size());
    PropertyValue value;
    for (size_t i = 0; i < refs.size(); ++i)
    {
        DatabaseRecord* record = refs[i].Get();
        value = PropertyValue();
        if (record && record->GetSortValue(m_sortProperty, value))
        {
            entries[i].key.Assign(value);
            entries[i].hasValue = true;
        }
    }
    std::vector<size_t> order(refs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const bool descending = m_descending;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int result = CompareEntries(entries[a], entries[b]);
        return descending ? result > 0 : result < 0;
    });
    std::vector<RecordRef<DatabaseRecord>> sorted;
    sorted.reserve(refs.size());
    for (size_t index : order)
        sorted.push_back(refs[index]);
    refs.swap(sorted);
}

void SearchData::RunSearch(DatabaseProgress* progress)
{
    if (!m_table)
        return;
    m_table->SearchTable(m_fixedFilter, m_filter, m_results, progress);
    SortResults();
}

void SearchData::ForgetRecord(const DatabaseRecord* record)
{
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
    for (size_t i = 0; i < m_filter.GetRuleCount(); ++i)
        if (auto* rule = dynamic_cast<NameRule*>(m_filter.GetRule(static_cast<int>(i))))
            return *rule;
    auto* rule = new NameRule();
    m_filter.AddRule(rule);
    return *rule;
}

wxString SearchData::GetNameText()
{
    return GetNameRule().GetText();
}

void SearchData::SetNameText(const wxString& text)
{
    GetNameRule().SetText(text);
}
