// The section each record was last shown at, kept by the windows for the
// few records they have shown, so that a record opens again at its page.
#pragma once

#include <cstdint>
#include <unordered_map>

class DatabaseRecord;

class ShownSections
{
public:
    // The section last shown; for a record not shown yet, its default.
    int32_t Get(const DatabaseRecord* record) const;
    // -1 forgets the record.
    void Set(const DatabaseRecord* record, int32_t sectionId);
    // Before a record is deleted.
    void Forget(const DatabaseRecord* record);
    // Before the database goes: every record but the editor's own pages and
    // the search record, which are in no database.
    void ForgetDatabaseRecords();
    size_t GetCount() const { return m_sections.size(); }

private:
    struct Entry
    {
        int32_t sectionId = -1;
        bool inDatabase = true;
    };
    std::unordered_map<const DatabaseRecord*, Entry> m_sections;
};
