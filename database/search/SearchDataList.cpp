/*
 * Holds the raw pointers of registered search data in a vector without owning them; each search
 * data removes itself when destroyed.
 */
#include "database/search/SearchDataList.h"

#include <algorithm>

#include "database/search/SearchData.h"

void SearchDataList::Add(SearchData* data)
{
    m_items.push_back(data);
}

void SearchDataList::Remove(SearchData* data)
{
    auto it = std::find(m_items.begin(), m_items.end(), data);
    if (it != m_items.end())
        m_items.erase(it);
}

void SearchDataList::ForgetRecord(const DatabaseRecord* record)
{
    for (SearchData* data : m_items)
        data->ForgetRecord(record);
}

SearchDataList* GetSearchDataList()
{
    static SearchDataList list;
    return &list;
}
