// Shared machinery of the small link records (loans, bans, debts, histories
// and the like): each lives in a table of its own, stores its references as
// ids or unique ids, and attaches itself to its owner while resolving.
#pragma once

#include "database/DatabaseRecord.h"
#include "database/DatabaseTable.h"
#include "database/records/links/OwnerLinks.h"

class Database;

// The table of a link record class: no kind code, no own filter.
template <class T>
class LinkTable : public DatabaseTable<T>
{
public:
    explicit LinkTable(int32_t kind = 0) : DatabaseTable<T>(kind) {}

    // Deletes, from the last record to the first, every record the
    // predicate picks; before runs on each one first (to detach it from its
    // owners).
    template <class Pred, class Before>
    void DeleteRecordsWhere(Pred pred, Before before)
    {
        for (int32_t i = this->GetCount() - 1; i >= 0; --i)
        {
            T* record = this->GetAt(i);
            if (record && pred(*record))
            {
                before(*record);
                this->DeleteRecord(record);
            }
        }
    }

protected:
    // Link records are never looked up by unique id.
    bool IndexesUniqueIds() const override { return false; }
};

// Transfers a run of references of one form.
template <class... Refs>
bool TransferReferences(DataArchive& archive, bool unique, Refs&... refs)
{
    return (TransferReference(archive, refs, unique) && ...);
}
