/*
 * Maps each shown record's pointer to its last section and whether the record lies in the
 * database; Get falls back to the record's default section.
 */
#include "application/ShownSections.h"

#include "database/DatabaseRecord.h"

int32_t ShownSections::Get(const DatabaseRecord* record) const
{
    if (!record)
        return -1;
    const auto found = m_sections.find(record);
    return found == m_sections.end() ? record->GetDefaultSectionId() : found->second.sectionId;
}

void ShownSections::Set(const DatabaseRecord* record, int32_t sectionId)
{
    if (!record)
        return;
    if (sectionId == -1)
    {
        Forget(record);
        return;
    }
    const int32_t kind = record->GetType();
    // Editor and search records are marked outside the database, so ForgetDatabaseRecords keeps
    // them.
    m_sections[record] = Entry{sectionId, kind != kKindEditorRecord && kind != kKindSearchRecord};
}

void ShownSections::Forget(const DatabaseRecord* record)
{
    m_sections.erase(record);
}

void ShownSections::ForgetDatabaseRecords()
{
    for (auto it = m_sections.begin(); it != m_sections.end();)
        it = it->second.inDatabase ? m_sections.erase(it) : std::next(it);
}
