// A record of a database read back after a save, found by its unique id.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "database/DatabaseTable.h"

// The record of that unique id and kind in the table; a failure, and null,
// when the table lacks it.
template <class Record>
Record* SavedRecordWithId(const BaseDatabaseTable& table, int32_t id)
{
    for (DatabaseRecord* record : table.Records())
        if (auto* found = dynamic_cast<Record*>(record); found && found->GetUniqueId() == id)
            return found;
    ADD_FAILURE() << "the saved database lacks record " << id;
    return nullptr;
}
