#include "database/records/people/PersonName.h"

#include <algorithm>

#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/CommonNameLink.h"

GS_DEFINE_POOL(PersonName, kPersonNamePoolBlocks)

namespace
{
constexpr uint16_t kReservedByteVersion = 1019;
}

bool PersonName::InitNew()
{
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
        if (entry->GetNationRef().IsResolved() && entry->GetNation() == nation && entry->GetText() == text)
        {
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
    if (!entry || entry->GetCount() == 0 || entry->GetCount() == PersonName::kMaxCount)
        return;
    entry->SetCount(entry->GetCount() - 1);
    if (entry->GetCount() > 0)
        return;
    if (m_links)
        m_links->RemoveLinksTo(entry);
    DeleteRecord(entry);
}

void PersonNameTable::RaiseCounts(const NameUseCounts& uses)
{
    for (DatabaseRecord* record : Records())
    {
        auto* entry = static_cast<PersonName*>(record);
        auto it = uses.find(entry);
        if (it == uses.end())
            continue;
        const uint32_t users = std::min<uint32_t>(it->second, PersonName::kMaxCount);
        if (entry->GetCount() < users)
            entry->SetCount(static_cast<uint16_t>(users));
    }
}

void PersonNameTable::SortNames(DatabaseProgress* progress)
{
    StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
        return ComparePersonNames(static_cast<const PersonName*>(a), static_cast<const PersonName*>(b)) < 0;
    });
    RenumberRecords(progress);
}

int ComparePersonNames(const PersonName* a, const PersonName* b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? -1 : 1);
    int32_t nationA = 0, nationB = 0;
    const bool hasA = ReferenceOrderId(a->GetNationRef(), nationA);
    const bool hasB = ReferenceOrderId(b->GetNationRef(), nationB);
    if (hasA != hasB)
        return hasA ? 1 : -1;
    if (hasA && nationA != nationB)
        return nationA < nationB ? -1 : 1;
    if (a->GetCount() != b->GetCount())
        return a->GetCount() > b->GetCount() ? -1 : 1;
    return 0;
}
