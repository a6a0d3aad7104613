// What a record list panel shows.
#pragma once

#include <vector>

#include "application/controls/RecordListPanel.h"
#include "database/DatabaseRecord.h"

// The records the list shows, in its order.
inline std::vector<DatabaseRecord*> ListedRecords(const RecordListPanel& list)
{
    std::vector<DatabaseRecord*> records;
    for (size_t i = 0; i < list.GetRecords().GetCount(); ++i)
        records.push_back(list.GetRecords().GetAt(i));
    return records;
}
