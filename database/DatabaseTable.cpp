#include "database/DatabaseTable.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <wx/intl.h>

#include "database/DatabaseProgress.h"

namespace
{
// Smallest stored entry: the subtype byte and the two ids.
constexpr uint64_t kMinRecordSize = 1 + 4 + 4;
// Largest record count a table can hold and store.
constexpr size_t kMaxRecords = 0x7FFFFFFF;
}

BaseDatabaseTable::~BaseDatabaseTable()
{
    Clear();
}

bool BaseDatabaseTable::ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress)
{
    uint32_t count = 0;
    if (!in.ReadUInt32(count))
        return false;
    if (count > 0x7FFFFFFFu || !in.HasRoom(count * kMinRecordSize))
        return false;
    return ReadTableRecords(in, static_cast<int32_t>(count), progress, false);
}

bool BaseDatabaseTable::WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress)
{
    const int32_t count = GetCount();
    if (!out.WriteUInt32(static_cast<uint32_t>(count)))
        return false;
    return WriteTableRecords(out, count, progress, false);
}

DatabaseRecord* BaseDatabaseTable::GetRecord(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[index];
}

DatabaseRecord* BaseDatabaseTable::FindRecordByUniqueId(uint32_t uniqueId) const
{
    if (!m_uniqueIds)
        return nullptr;
    return m_uniqueIds->Find(uniqueId);
}

Filter BaseDatabaseTable::CreateFilter() const
{
    static const Filter defaultFilter(0);
    return Filter(defaultFilter);
}

void BaseDatabaseTable::Clear()
{
    for (DatabaseRecord* record : m_records)
        delete record;
    m_records.clear();
    m_uniqueIds.reset();
}

bool BaseDatabaseTable::ReadTableRecords(BufferedDataInputStream& in, int32_t count, DatabaseProgress* progress,
                                         bool indexed)
{
    if (progress)
        progress->SetItemCount(count);
    m_uniqueIds = IndexesUniqueIds() ? std::make_unique<UniqueIdHashMap>() : nullptr;
    if (count <= 0)
        return true;
    const uint64_t entrySize = kMinRecordSize + (indexed ? 4 : 0);
    if (!in.HasRoom(static_cast<uint64_t>(count) * entrySize))
        return false;
    const size_t room = RoomFor(in, static_cast<size_t>(count));
    m_records.reserve(m_records.size() + room);
    ReserveRecordBlocks(room);
    // The ids are entered when the range they span is known.
    std::vector<UniqueIdHashMap::Entry> ids;
    uint32_t leastId = UINT32_MAX, greatestId = 0;
    if (m_uniqueIds)
        ids.reserve(room);

    // Indexed entries keep their positions until every entry is read.
    std::vector<std::pair<int32_t, DatabaseRecord*>> placed;
    std::unordered_set<int32_t> taken;
    if (indexed)
    {
        placed.reserve(room);
        taken.reserve(room);
    }
    bool ok = true;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t position = -1;
        uint8_t subtype = 0;
        if ((indexed && !in.ReadInt32(position)) || !in.ReadUInt8(subtype))
        {
            ok = false;
            break;
        }
        std::unique_ptr<DatabaseRecord> record(CreateRecord(subtype));
        if (!record || !record->Read(in))
        {
            ok = false;
            break;
        }
        if (indexed)
        {
            // A free position below the count, equal to the record's own id.
            if (position != record->GetDatabaseId() || position < 0 || position >= count ||
                !taken.insert(position).second)
            {
                ok = false;
                break;
            }
            placed.emplace_back(position, record.get());
        }
        else
            m_records.push_back(record.get());
        DatabaseRecord* read = record.release();
        if (m_uniqueIds)
        {
            const uint32_t id = static_cast<uint32_t>(read->GetUniqueId());
            leastId = std::min(leastId, id);
            greatestId = std::max(greatestId, id);
            ids.emplace_back(id, read);
        }
        if (progress)
            progress->SetItem(i + 1);
    }
    if (m_uniqueIds)
        m_uniqueIds->SetAll(ids, leastId, greatestId);
    // In position order; after a failure the records read so far stay,
    // without gaps.
    std::sort(placed.begin(), placed.end());
    for (const auto& entry : placed)
        m_records.push_back(entry.second);
    return ok;
}

bool BaseDatabaseTable::WriteTableRecords(BufferedDataOutputStream& out, int32_t count, DatabaseProgress* progress,
                                          bool indexed)
{
    if (progress)
        progress->SetItemCount(count);
    for (int32_t i = 0; i < count; ++i)
    {
        DatabaseRecord* record = GetRecord(i);
        if (!record)
            return false;
        if (indexed && !out.WriteInt32(record->GetDatabaseId()))
            return false;
        if (!out.WriteUInt8(record->GetSubtype()) || !record->Write(out))
            return false;
        if (progress)
            progress->SetItem(i + 1);
    }
    return true;
}

void BaseDatabaseTable::SearchTable(const Filter& fixed, const Filter& user, DBRecordArray& result,
                                    DatabaseProgress* progress) const
{
    result.Clear();
    const int32_t count = GetCount();
    if (progress)
    {
        progress->SetMessage(wxGetTranslation("Searching"));
        progress->SetItemCount(count);
    }
    for (int32_t i = 0; i < count; ++i)
    {
        DatabaseRecord* record = m_records[i];
        if (!record || !record->IsSearchable())
            continue;
        if (fixed.Matches(record) && user.Matches(record))
            result.Add(record);
        if (progress)
            progress->NextItem();
    }
}

void BaseDatabaseTable::ResolveTable(Database& database, DatabaseProgress* progress)
{
    const int32_t count = GetCount();
    if (progress)
        progress->SetItemCount(count);
    for (int32_t i = 0; i < count; ++i)
    {
        DatabaseRecord* record = m_records[i];
        if (!record)
            continue;
        record->ResolvePointers(database);
        if (progress)
            progress->SetItem(i + 1);
    }
}

void BaseDatabaseTable::RenumberRecords(DatabaseProgress* progress)
{
    if (progress)
        progress->SetItemCount(GetCount());
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        if (m_records[i])
            m_records[i]->SetDatabaseId(i);
        if (progress)
            progress->NextItem();
    }
}

bool BaseDatabaseTable::AddRecord(DatabaseRecord* record)
{
    if (!record || m_records.size() >= kMaxRecords)
        return false;
    m_records.push_back(record);
    EnterUniqueId(record);
    return true;
}

bool BaseDatabaseTable::DetachRecord(DatabaseRecord* record)
{
    if (!record)
        return false;
    ForgetUniqueId(record);
    auto it = std::find(m_records.begin(), m_records.end(), record);
    if (it == m_records.end())
        return false;
    m_records.erase(it);
    return true;
}

void BaseDatabaseTable::DeleteRecord(DatabaseRecord* record)
{
    if (!record)
        return;
    DetachRecord(record);
    delete record;
}

int32_t BaseDatabaseTable::IndexOf(const DatabaseRecord* record) const
{
    auto it = std::find(m_records.begin(), m_records.end(), record);
    return it == m_records.end() ? -1 : static_cast<int32_t>(it - m_records.begin());
}

bool BaseDatabaseTable::ReadLanguageEntryCount(BufferedDataInputStream& in, int32_t& count) const
{
    count = 0;
    if (!in.ReadInt32(count))
        return false;
    if (count <= 0)
    {
        count = 0;
        return true;
    }
    // Every entry holds at least its unique id.
    return in.HasRoom(static_cast<uint64_t>(count) * 4);
}

void BaseDatabaseTable::EnterUniqueId(DatabaseRecord* record)
{
    if (m_uniqueIds)
        m_uniqueIds->Set(static_cast<uint32_t>(record->GetUniqueId()), record);
}

void BaseDatabaseTable::ForgetUniqueId(DatabaseRecord* record)
{
    if (!m_uniqueIds)
        return;
    m_uniqueIds->Erase(static_cast<uint32_t>(record->GetUniqueId()), record);
}

// ---------------------------------------------------------------------------
// UniqueIdHashMap

size_t UniqueIdHashMap::Home(uint32_t key) const
{
    // Mixed so that a rising run of ids never fills one long stretch of
    // slots: a missing id would otherwise walk the whole stretch.
    return static_cast<size_t>((key * 0x9E3779B1u) % m_slots.size());
}

size_t UniqueIdHashMap::Probe(uint32_t key) const
{
    size_t index = Home(key);
    while (m_slots[index].record && m_slots[index].key != key)
        index = Next(index);
    return index;
}

DatabaseRecord* UniqueIdHashMap::FindSlot(uint32_t uniqueId) const
{
    if (m_slots.empty())
        return nullptr;
    return m_slots[Probe(uniqueId)].record;
}

void UniqueIdHashMap::SetAll(const std::vector<Entry>& entries, uint32_t least, uint32_t greatest)
{
    if (entries.empty())
        return;
    const uint64_t span = static_cast<uint64_t>(greatest) - least + 1;
    if (GetCount() == 0 && greatest >= least && span <= 4 * static_cast<uint64_t>(entries.size()) + 1024)
    {
        m_base = least;
        m_dense.assign(static_cast<size_t>(span), nullptr);
    }
    else
        Reserve(entries.size());
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

void UniqueIdHashMap::Set(uint32_t uniqueId, DatabaseRecord* record)
{
    const uint32_t offset = uniqueId - m_base;
    if (offset < m_dense.size())
    {
        if (!m_dense[offset])
            ++m_denseCount;
        m_dense[offset] = record;
        return;
    }
    // At most four fifths full.
    if (5 * (m_slotCount + 1) > 4 * m_slots.size())
        Rehash(std::max<size_t>(16, 2 * m_slots.size()));
    Slot& slot = m_slots[Probe(uniqueId)];
    if (!slot.record)
        ++m_slotCount;
    slot.record = record;
    slot.key = uniqueId;
}

void UniqueIdHashMap::Erase(uint32_t uniqueId, const DatabaseRecord* record)
{
    const uint32_t offset = uniqueId - m_base;
    if (offset < m_dense.size())
    {
        if (m_dense[offset] && m_dense[offset] == record)
        {
            m_dense[offset] = nullptr;
            --m_denseCount;
        }
        return;
    }
    if (m_slots.empty())
        return;
    size_t hole = Probe(uniqueId);
    if (!m_slots[hole].record || m_slots[hole].record != record)
        return;
    // Entries after the hole that could not stand in their home slot move
    // back into it, so no probe run is broken.
    for (size_t next = Next(hole); m_slots[next].record; next = Next(next))
    {
        const size_t home = Home(m_slots[next].key);
        const bool homeInRun = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeInRun)
            continue;
        m_slots[hole] = m_slots[next];
        hole = next;
    }
    m_slots[hole] = Slot();
    --m_slotCount;
}

void UniqueIdHashMap::Reserve(size_t count)
{
    const size_t slots = (m_slotCount + count) / 4 * 5 + 16;
    if (slots > m_slots.size())
        Rehash(slots);
}

void UniqueIdHashMap::Rehash(size_t slots)
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(slots, Slot());
    m_slotCount = 0;
    for (const Slot& slot : old)
        if (slot.record)
            Set(slot.key, slot.record);
}
