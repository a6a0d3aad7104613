/*
 * Implements name entries and the reference-counted name tables. FindOrAdd and Release keep each
 * entry's count as its number of users, and kMaxCount is a saturated value that neither of them
 * changes. NameUseCounts tallies the real uses after a load so RaiseCounts can lift counts that
 * are too low. SortNames reorders entries by ComparePersonNames and renumbers them.
 */
#include "database/records/people/PersonName.h"

#include <algorithm>

#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/CommonNameLink.h"

GS_DEFINE_POOL(PersonName, kPersonNamePoolBlocks)

namespace
{
// Files from this version on carry a zero byte after the count.
constexpr uint16_t kReservedByteVersion = 1019;
}

bool PersonName::InitNew()
{
    // Clears the count and nation before the base record takes its new id.
    m_count = 0;
    m_nation.Clear();
    return DatabaseRecord::InitNew();
}

void PersonName::ResolvePointers(Database& database)
{
    database.ResolveNation(m_nation);
}

bool PersonName::Serialize(DataArchive& archive)
{
    return archive(m_text) && archive(m_count) &&
           (!archive.Since(kReservedByteVersion) || archive.Constant(uint8_t(0))) &&
           TransferReference(archive, m_nation) && DatabaseRecord::Serialize(archive);
}

PersonName* PersonNameTable::FindOrAdd(const wxString& text, Nation* nation)
{
    for (DatabaseRecord* record : Records())
    {
        auto* entry = static_cast<PersonName*>(record);
        // An entry whose nation reference is not resolved never matches, so a new entry is created
        // instead.
        if (entry->GetNationRef().IsResolved() && entry->GetNation() == nation && entry->GetText() == text)
        {
            // A count at kMaxCount stays there, and the entry is still returned.
            if (entry->GetCount() < PersonName::kMaxCount)
                entry->SetCount(entry->GetCount() + 1);
            return entry;
        }
    }
    auto* entry = new PersonName();
    if (!entry->InitNew())
    {
        delete entry;
        return nullptr;
    }
    entry->SetText(text);
    entry->SetCount(1);
    entry->SetNation(nation);
    if (!AddRecord(entry))
    {
        delete entry;
        return nullptr;
    }
    return entry;
}

void PersonNameTable::Release(PersonName* entry)
{
    // A count of 0 is left untouched. A count of kMaxCount is kept because the true number of
    // users is unknown.
    if (!entry || entry->GetCount() == 0 || entry->GetCount() == PersonName::kMaxCount)
        return;
    entry->SetCount(entry->GetCount() - 1);
    if (entry->GetCount() > 0)
        return;
    // The common name links are removed before the entry is deleted, so no link is left pointing
    // at a deleted entry.
    if (m_links)
        m_links->RemoveLinksTo(entry);
    DeleteRecord(entry);
}

NameUseCounts::NameUseCounts(const PersonNameTable& table)
    : m_table(table), m_byPosition(static_cast<size_t>(table.GetCount()), 0)
{
}

void NameUseCounts::Add(const PersonName* entry, uint32_t uses)
{
    if (!entry)
        return;
    const int32_t id = entry->GetDatabaseId();
    // An entry counts by position only if the table really holds it at its id. If slot 5 holds a
    // different entry than one with id 5, the uses go to m_others, keyed by the entry.
    if (id >= 0 && static_cast<size_t>(id) < m_byPosition.size() && m_table.GetAt(id) == entry)
        m_byPosition[static_cast<size_t>(id)] += uses;
    else
        m_others[entry] += uses;
}

uint32_t NameUseCounts::Get(int32_t position) const
{
    if (position < 0 || static_cast<size_t>(position) >= m_byPosition.size())
        return 0;
    uint32_t uses = m_byPosition[static_cast<size_t>(position)];
    if (!m_others.empty())
    {
        // Uses counted by entry are found again through the entry that now sits at this position.
        auto it = m_others.find(m_table.GetAt(position));
        if (it != m_others.end())
            uses += it->second;
    }
    return uses;
}

void PersonNameTable::RaiseCounts(const NameUseCounts& uses)
{
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        PersonName* entry = GetAt(i);
        // Uses are capped at kMaxCount: 70000 users give 65535. Counts are only ever raised.
        const uint32_t users = std::min<uint32_t>(uses.Get(i), PersonName::kMaxCount);
        if (entry && entry->GetCount() < users)
            entry->SetCount(static_cast<uint16_t>(users));
    }
}

void PersonNameTable::SortNames(DatabaseProgress* progress)
{
    StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
        return ComparePersonNames(static_cast<const PersonName*>(a), static_cast<const PersonName*>(b)) < 0;
    });
    // Renumbering makes each entry's database id match its new position.
    RenumberRecords(progress);
}

int ComparePersonNames(const PersonName* a, const PersonName* b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? -1 : 1);
    int32_t nationA = 0, nationB = 0;
    const bool hasA = ReferenceOrderId(a->GetNationRef(), nationA);
    const bool hasB = ReferenceOrderId(b->GetNationRef(), nationB);
    // An entry without a nation goes first; if a has one and b does not, a goes after.
    if (hasA != hasB)
        return hasA ? 1 : -1;
    if (hasA && nationA != nationB)
        return nationA < nationB ? -1 : 1;
    // A higher count comes first within the same nation.
    if (a->GetCount() != b->GetCount())
        return a->GetCount() > b->GetCount() ? -1 : 1;
    return 0;
}
