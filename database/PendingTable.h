// Stands in for the table of a record class the editor cannot store yet:
// such a table must be empty in every file, and is written empty.
#pragma once

#include "database/DatabaseTable.h"

template <class T>
class PendingTable : public BaseDatabaseTable
{
public:
    explicit PendingTable(int32_t kind = 0) : BaseDatabaseTable(kind) {}

    T* GetAt(int32_t) const { return nullptr; }
    T* FindByUniqueId(uint32_t) const { return nullptr; }

    // A language section of a table that is always empty holds no entry.
    bool ReadLanguageTexts(BufferedDataInputStream& in, Language*)
    {
        int32_t count = 0;
        return in.ReadInt32(count) && count <= 0;
    }
    bool WriteLanguageTexts(BufferedDataOutputStream& out, Language*) { return out.WriteUInt32(0); }

protected:
    // Any stored record refuses the read.
    DatabaseRecord* CreateRecord(uint8_t) override { return nullptr; }
};
