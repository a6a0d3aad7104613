// The process-wide list of every live search data, so that a record about
// to be deleted can be taken out of every search first.
#pragma once

#include <cstddef>
#include <vector>

class DatabaseRecord;
class SearchData;

class SearchDataList
{
public:
    // Appends; search data register themselves when constructed.
    void Add(SearchData* data);
    // Takes the search data out; nothing when it is not listed.
    void Remove(SearchData* data);
    // Forgets the record in every registered search, in registration order.
    // Called before a record is deleted.
    void ForgetRecord(const DatabaseRecord* record);

    size_t GetCount() const { return m_items.size(); }
    // Null when the index is out of range.
    SearchData* GetAt(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }

private:
    std::vector<SearchData*> m_items;
};

// The single list, made on first use and destroyed at exit.
SearchDataList* GetSearchDataList();
