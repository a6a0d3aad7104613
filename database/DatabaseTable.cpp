/*
 * Lets BaseDatabaseTable own a vector of record pointers and store it as a count followed by
 * entries. Each entry is an optional position, a subtype byte and the record's own data. Tables
 * that index unique ids also keep a UniqueIdHashMap. It is filled in bulk after a read and kept
 * current by AddRecord and DetachRecord, and it is dropped whenever the table is cleared. Large
 * tables can be written in blocks, with every other block serialized into memory on a second
 * thread. Resolving pointers can likewise split the table in two halves. The map holds a dense
 * array for one compact range of ids and a linear-probing hash table for all other ids.
 */
#include "database/DatabaseTable.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <wx/intl.h>

#include "database/DatabaseProgress.h"
#include "database/OrderedBlocks.h"
#include "database/PoolArena.h"
#include "database/Worker.h"

namespace
{
// Smallest stored entry: the subtype byte and the two ids.
constexpr uint64_t kMinRecordSize = 1 + 4 + 4;
// Largest record count a table can hold and store.
constexpr size_t kMaxRecords = 0x7FFFFFFF;
// How far ahead of the record written the next are fetched.
constexpr int32_t kWriteAhead = 8;

// Only a cache hint: it touches four 64-byte lines, the first 256 bytes of the record, and changes
// nothing.
void PrefetchRecord(const DatabaseRecord* record)
{
    const char* bytes = reinterpret_cast<const char*>(record);
    for (int line = 0; line < 4; ++line)
        __builtin_prefetch(bytes + 64 * line);
}
}

BaseDatabaseTable::~BaseDatabaseTable()
{
    // The table owns its records, so destroying it deletes them.
    Clear();
}

bool BaseDatabaseTable::ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress)
{
    uint32_t count = 0;
    // Counts above INT32_MAX are refused. Each entry needs at least 9 bytes, so a count the stream
    // cannot hold fails before anything is allocated. For example, a count of 1000 needs 9000
    // bytes. The product is computed in 64 bits.
    if (!in.ReadUInt32(count))
        return false;
    if (count > 0x7FFFFFFFu || !in.HasRoom(count * kMinRecordSize))
        return false;
    return ReadTableRecords(in, static_cast<int32_t>(count), progress, false);
}

bool BaseDatabaseTable::WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress)
{
    const int32_t count = GetCount();
    // Written unsigned, so it matches the ReadUInt32 in ReadWithProgress.
    if (!out.WriteUInt32(static_cast<uint32_t>(count)))
        return false;
    return WriteTableRecords(out, count, progress, false);
}

DatabaseRecord* BaseDatabaseTable::GetRecord(int32_t index) const
{
    // Out-of-range indexes give null rather than failing. WriteRecordRange relies on this when it
    // looks ahead past the end.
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
    // Each call answers a fresh copy of one shared default filter.
    static const Filter defaultFilter(0);
    return Filter(defaultFilter);
}

void BaseDatabaseTable::Clear()
{
    // Records that go whole with their arena are left alone.
    if (PoolArena::Releasing())
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [](const DatabaseRecord* record) { return PoolArena::Skips(record); }),
                        m_records.end());
    // Records that PoolArena will free on its own were removed above and are not deleted here.
    // While each record is deleted, the record four places ahead is asked to prefetch its parts.
    OrderByAddress(m_records);
    constexpr size_t kDeleteAhead = 4;
    const size_t count = m_records.size();
    for (size_t index = 0; index < count; ++index)
    {
        if (index + kDeleteAhead < count)
            m_records[index + kDeleteAhead]->PrefetchParts();
        delete m_records[index];
    }
    m_records.clear();
    // The map points at the deleted records, so it must go with them.
    ReleaseUniqueIdMap();
}

void BaseDatabaseTable::ReleaseUniqueIdMap()
{
    m_uniqueIds.reset();
    m_othersEntered = false;
}

bool BaseDatabaseTable::ReadTableRecords(BufferedDataInputStream& in, int32_t count, DatabaseProgress* progress,
                                         bool indexed)
{
    if (progress)
        progress->SetItemCount(count);
    // Any earlier map is replaced by an empty one, or by none for tables that do not index unique
    // ids.
    m_uniqueIds = IndexesUniqueIds() ? std::make_unique<UniqueIdHashMap>() : nullptr;
    m_othersEntered = false;
    if (count <= 0)
        return true;
    // Indexed entries also carry a 4-byte position, so each needs at least 13 bytes.
    const uint64_t entrySize = kMinRecordSize + (indexed ? 4 : 0);
    if (!in.HasRoom(static_cast<uint64_t>(count) * entrySize))
        return false;
    // The reservation uses what RoomFor answers for the stream, not the raw count.
    const size_t room = RoomFor(in, static_cast<size_t>(count));
    const size_t first = m_records.size();
    m_records.reserve(first + room);
    ReserveRecordBlocks(room);
    // The records are appended in the order read, with their unique ids,
    // which are entered once the range they span is known.
    std::vector<uint32_t> ids;
    uint32_t leastId = UINT32_MAX, greatestId = 0;
    if (m_uniqueIds)
        ids.reserve(room);
    // Indexed entries: each one's position, and the positions taken (in a
    // set when the stream cannot tell how many entries there can be).
    std::vector<int32_t> positions;
    std::vector<bool> taken;
    std::unordered_set<int32_t> takenSparse;
    if (indexed)
    {
        positions.reserve(room);
        // Positions are marked in a flag vector of count entries. When the room is 0 the vector
        // stays empty and claim falls back to the set.
        taken.assign(room > 0 ? static_cast<size_t>(count) : 0, false);
    }
    // Answers false for a position already claimed, so each position can be filled only once.
    const auto claim = [&](int32_t position) {
        if (taken.empty())
            return takenSparse.insert(position).second;
        if (taken[static_cast<size_t>(position)])
            return false;
        taken[static_cast<size_t>(position)] = true;
        return true;
    };
    bool ok = true;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t position = -1;
        uint8_t subtype = 0;
        // Position (indexed only), then subtype, then the record's data: the same order
        // WriteRecordRange writes.
        if ((indexed && !in.ReadInt32(position)) || !in.ReadUInt8(subtype))
        {
            ok = false;
            break;
        }
        // The unique_ptr deletes a record that fails to read or fails the position checks below.
        std::unique_ptr<DatabaseRecord> record(CreateRecord(subtype));
        if (!record || !record->Read(in))
        {
            ok = false;
            break;
        }
        if (indexed)
        {
            // A free position below the count, equal to the record's own id.
            if (position != record->GetDatabaseId() || position < 0 || position >= count || !claim(position))
            {
                ok = false;
                break;
            }
            positions.push_back(position);
        }
        // From here the table owns the record.
        DatabaseRecord* read = record.release();
        m_records.push_back(read);
        if (m_uniqueIds)
        {
            const uint32_t id = static_cast<uint32_t>(read->GetUniqueId());
            leastId = std::min(leastId, id);
            greatestId = std::max(greatestId, id);
            ids.push_back(id);
        }
        if (progress)
            progress->SetItem(i + 1);
    }
    if (m_uniqueIds)
        m_uniqueIds->SetAll(ids.data(), m_records.data() + first, ids.size(), leastId, greatestId);
    if (indexed)
        PlaceAtPositions(first, positions, ok);
    return ok;
}

void BaseDatabaseTable::PlaceAtPositions(size_t first, std::vector<int32_t>& positions, bool complete)
{
    DatabaseRecord** placed = m_records.data() + first;
    if (complete)
    {
        // Every position from 0 to the count once: put each record in its
        // place by following the cycles.
        for (size_t i = 0; i < positions.size(); ++i)
            while (static_cast<size_t>(positions[i]) != i)
            {
                const size_t to = static_cast<size_t>(positions[i]);
                std::swap(placed[i], placed[to]);
                std::swap(positions[i], positions[to]);
            }
        return;
    }
    // After a failure the records read so far stay, in position order,
    // without gaps.
    std::vector<std::pair<int32_t, DatabaseRecord*>> order;
    order.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        order.emplace_back(positions[i], placed[i]);
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        placed[i] = order[i].second;
}

bool BaseDatabaseTable::WriteTableRecords(BufferedDataOutputStream& out, int32_t count, DatabaseProgress* progress,
                                          bool indexed)
{
    return WriteTableRecords(out, count, progress, indexed, 0);
}

bool BaseDatabaseTable::WriteRecordRange(BufferedDataOutputStream& out, int32_t begin, int32_t end,
                                         DatabaseProgress* progress, bool indexed) const
{
    for (int32_t i = begin; i < end; ++i)
    {
        DatabaseRecord* record = GetRecord(i);
        if (!record)
            return false;
        // A sorted table is not in the order its records lie in memory:
        // the next ones are fetched while this one is written.
        if (DatabaseRecord* ahead = GetRecord(i + kWriteAhead))
            PrefetchRecord(ahead);
        if (indexed && !out.WriteInt32(record->GetDatabaseId()))
            return false;
        if (!out.WriteUInt8(record->GetSubtype()) || !record->Write(out))
            return false;
        if (progress)
            progress->SetItem(i + 1);
    }
    return true;
}

bool BaseDatabaseTable::WriteTableRecords(BufferedDataOutputStream& out, int32_t count, DatabaseProgress* progress,
                                          bool indexed, int32_t blockRecords) const
{
    if (progress)
        progress->SetItemCount(count);
    // Small tables, and calls with no block size, are written directly on this thread.
    if (blockRecords <= 0 || count <= blockRecords)
        return WriteRecordRange(out, 0, count, progress, indexed);
    // Every other block of records is written into memory on a thread of
    // its own while this one writes the blocks between; the blocks reach
    // the stream in order. Writing a record changes nothing, so both may
    // read the database meanwhile.
    const bool client = out.IsClientVariant();
    // The first function writes a block straight to out. The second writes a block into a byte
    // buffer. The third appends a finished buffer to out and reports progress up to that block's
    // end, since the memory writes report none.
    return RunInOrderedBlocks<std::vector<uint8_t>>(
        count, blockRecords,
        [&](int32_t begin, int32_t end) { return WriteRecordRange(out, begin, end, progress, indexed); },
        [&](int32_t begin, int32_t end, std::vector<uint8_t>& bytes) {
            ByteSink sink(bytes);
            BufferedDataOutputStream memory(sink);
            memory.SetClientVariant(client);
            // FlushAll moves any bytes still buffered into the vector before it is handed on.
            return WriteRecordRange(memory, begin, end, nullptr, indexed) && memory.FlushAll();
        },
        [&](std::vector<uint8_t>& bytes, int32_t end) {
            if (!out.WriteBytes(bytes.data(), bytes.size()))
                return false;
            if (progress)
                progress->SetItem(end);
            return true;
        });
}

void BaseDatabaseTable::SearchTable(const Filter& fixed, const Filter& user, DBRecordArray& result,
                                    DatabaseProgress* progress) const
{
    // Records that are null or not searchable are skipped without advancing the progress.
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
        // A record is added only when both filters match, the fixed one being checked first.
        if (fixed.Matches(record) && user.Matches(record))
            result.Add(record);
        if (progress)
            progress->NextItem();
    }
}

void BaseDatabaseTable::ResolveTable(Database& database, DatabaseProgress* progress, int32_t splitFrom)
{
    const int32_t count = GetCount();
    if (progress)
        progress->SetItemCount(count);
    // The helper thread gets no progress sink, so only the calling thread touches the progress
    // object.
    const auto resolve = [&](int32_t begin, int32_t end, DatabaseProgress* sink) {
        for (int32_t i = begin; i < end; ++i)
        {
            DatabaseRecord* record = m_records[i];
            if (!record)
                continue;
            record->ResolvePointers(database);
            if (sink)
                sink->SetItem(i + 1);
        }
    };
    // The second half on a thread of its own.
    Worker helper("resolver");
    const int32_t half = count / 2;
    // The work is split only when splitFrom is positive, the count reaches it and the thread
    // starts. Otherwise this thread resolves everything. For example, a count of 10 with splitFrom
    // 4 sends 5..9 to the helper and keeps 0..4 here.
    const bool split = splitFrom > 0 && count >= splitFrom && helper.Start([&] { resolve(half, count, nullptr); });
    resolve(0, split ? half : count, progress);
    if (!split)
        return;
    // The helper uses locals captured by reference, so it must finish before returning. Its half
    // reported no progress, so the total is set afterwards.
    helper.Join();
    if (progress)
        progress->SetItem(count);
}

void BaseDatabaseTable::RenumberRecords(DatabaseProgress* progress)
{
    if (progress)
        progress->SetItemCount(GetCount());
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        // Each record's database id becomes its index in the vector. Null entries are skipped but
        // still advance the progress.
        if (m_records[i])
            m_records[i]->SetDatabaseId(i);
        if (progress)
            progress->NextItem();
    }
}

bool BaseDatabaseTable::AddRecord(DatabaseRecord* record)
{
    // Null records are refused, and so is any record once the table holds kMaxRecords.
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
    // The map entry is removed even when the record turns out not to be in the table. Erase
    // removes it only if it belongs to this record.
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
    // The record is deleted whether or not it was found in the table.
    DetachRecord(record);
    delete record;
}

int32_t BaseDatabaseTable::IndexOf(const DatabaseRecord* record) const
{
    auto it = std::find(m_records.begin(), m_records.end(), record);
    // A linear search; -1 when the record is absent.
    return it == m_records.end() ? -1 : static_cast<int32_t>(it - m_records.begin());
}

bool BaseDatabaseTable::ReadLanguageEntryCount(BufferedDataInputStream& in, int32_t& count) const
{
    count = 0;
    if (!in.ReadInt32(count))
        return false;
    // Zero or negative counts are read as an empty list and succeed.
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
    if (!m_uniqueIds)
        return;
    m_uniqueIds->Set(static_cast<uint32_t>(record->GetUniqueId()), record);
    // Records of any other class are flagged as having been entered.
    if (!IsOfTableClass(record))
        m_othersEntered = true;
}

void BaseDatabaseTable::ForgetUniqueId(DatabaseRecord* record)
{
    if (!m_uniqueIds)
        return;
    // The record is passed along so that another record holding the same id is left in the map.
    m_uniqueIds->Erase(static_cast<uint32_t>(record->GetUniqueId()), record);
}

// ---------------------------------------------------------------------------
// UniqueIdHashMap

size_t UniqueIdHashMap::Home(uint32_t key) const
{
    // Mixed so that a rising run of ids never fills one long stretch of
    // slots: a missing id would otherwise walk the whole stretch. The mixed
    // value scaled to the slot count by a multiplication, not a division:
    // always below the count.
    const uint64_t mixed = static_cast<uint32_t>(key * 0x9E3779B1u);
    // For example, with 16 slots a mixed value of 0x80000000 lands in slot (0x80000000*16)>>32 =
    // 8.
    return static_cast<size_t>((mixed * m_slots.size()) >> 32);
}

size_t UniqueIdHashMap::Probe(uint32_t key) const
{
    size_t index = Home(key);
    // Stops at the key or at an empty slot. The table is kept no more than four fifths full, so an
    // empty slot always exists.
    while (m_slots[index].record && m_slots[index].key != key)
        index = Next(index);
    return index;
}

DatabaseRecord* UniqueIdHashMap::FindSlot(uint32_t uniqueId) const
{
    // There are no slots until the first Rehash.
    if (m_slots.empty())
        return nullptr;
    return m_slots[Probe(uniqueId)].record;
}

void UniqueIdHashMap::SetAll(const uint32_t* ids, DatabaseRecord* const* records, size_t count, uint32_t least,
                             uint32_t greatest)
{
    if (count == 0)
        return;
    // The span is computed in 64 bits so that ids 0..UINT32_MAX do not wrap. The dense array is
    // used only in an empty map, and only if the span is at most 4*count+1024. For example, 1000
    // ids spanning 1..3000 give a 3000-entry array based at 1.
    const uint64_t span = static_cast<uint64_t>(greatest) - least + 1;
    if (GetCount() == 0 && greatest >= least && span <= 4 * static_cast<uint64_t>(count) + 1024)
    {
        m_base = least;
        m_dense.assign(static_cast<size_t>(span), nullptr);
    }
    else
        Reserve(count);
    for (size_t i = 0; i < count; ++i)
        Set(ids[i], records[i]);
}

void UniqueIdHashMap::Set(uint32_t uniqueId, DatabaseRecord* record)
{
    // Unsigned subtraction makes ids below m_base wrap to huge offsets, so they fall to the hash
    // table, as do all ids while there is no dense array.
    const uint32_t offset = uniqueId - m_base;
    if (offset < m_dense.size())
    {
        // Only a slot that was empty is counted, so replacing an entry does not count twice.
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
        // The entry is cleared only if it holds this record.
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
    // If the id is absent, or held by another record, nothing changes.
    if (!m_slots[hole].record || m_slots[hole].record != record)
        return;
    // Entries after the hole that could not stand in their home slot move
    // back into it, so no probe run is broken.
    for (size_t next = Next(hole); m_slots[next].record; next = Next(next))
    {
        const size_t home = Home(m_slots[next].key);
        // This is a cyclic test of whether home lies in (hole, next]. If it does, the entry stays
        // where it is; otherwise it moves into the hole. For example, with hole 6 and next 1 after
        // wrapping, home 7 stays while home 5 moves.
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
    // Sized so that Set will not grow the table for these entries. For an empty map and 1000 ids:
    // 1000/4*5+16 = 1266 slots, and 5*1000 <= 4*1266.
    const size_t slots = (m_slotCount + count) / 4 * 5 + 16;
    if (slots > m_slots.size())
        Rehash(slots);
}

void UniqueIdHashMap::Rehash(size_t slots)
{
    std::vector<Slot> old;
    // The old slots are swapped out and re-entered through Set, which counts m_slotCount again
    // from zero.
    old.swap(m_slots);
    m_slots.assign(slots, Slot());
    m_slotCount = 0;
    for (const Slot& slot : old)
        if (slot.record)
            Set(slot.key, slot.record);
}
