// A role part's link to a record that a table of the database owns (the
// rating records): made on demand, deleted with the role.
#pragma once

#include <memory>

#include "database/DatabaseTable.h"
#include "database/RecordRef.h"

// A new record (InitNew run) appended to the table when the link is empty;
// false when it could not be made.
template <class R>
bool CreateLinkedRecord(RecordRef<R>& link, BaseDatabaseTable& table)
{
    if (link.Get())
        return true;
    std::unique_ptr<R> record(new R());
    if (!record->InitNew() || !table.AddRecord(record.get()))
        return false;
    link = record.release();
    return true;
}

// Empties the link and deletes the record from the table that holds it.
template <class R>
void DeleteLinkedRecord(RecordRef<R>& link, BaseDatabaseTable& table)
{
    R* record = link.Get();
    if (!record)
        return;
    link.Clear();
    // Only a record the table holds is freed by it.
    if (table.DetachRecord(record))
        delete record;
}
