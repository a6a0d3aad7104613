// The history triples: an index file listing the owners of a history, an id
// file pointing from each owner into the data file, and the data file
// chaining each owner's entries. HistoryLinkedList reads and writes the
// triples of the persons; the chain machinery below works on any owner.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>
#include <wx/filename.h>
#include <wx/string.h>

#include "database/DataStream.h"
#include "database/DatabaseProgress.h"
#include "database/OrderedBlocks.h"
#include "database/RecordArrays.h"
#include "database/SourceFile.h"
#include "database/Worker.h"

class Database;
class HeldFolder;

// Value of a next field after an owner's last entry.
constexpr uint32_t kHistoryChainEnd = 0xFFFFFFFF;
// Entries one owner may have: its count is a u8.
constexpr int kMaxHistoryEntries = 255;

// Writes the chain of the owner at a position, when it has entries: its
// index pair (with the ordinal listed), its first offset in the id file, its
// entries each with its next field in the data file, and its last offset.
// The offsets are the data stream's positions. Positions of next fields that
// point on are added to nextAt when given. 1 when written, 0 when not listed,
// -1 on a failure.
template <class T, class Access, class Out>
int WriteHistoryChain(Out& index, Out& ids, Out& data, Access& access, int32_t position, uint32_t listed,
                      std::vector<uint32_t>* nextAt)
{
    uint32_t uniqueId = 0;
    const int entries = access.GetEntryCount(position, uniqueId);
    if (entries <= 0)
        return 0;
    const wxFileOffset first = data.TellO();
    if (first == wxInvalidOffset || !index.WriteUInt32(uniqueId) || !index.WriteUInt32(listed) ||
        !ids.WriteUInt32(static_cast<uint32_t>(first)))
        return -1;
    wxFileOffset last = first;
    for (int j = 0; j < entries; ++j)
    {
        last = data.TellO();
        T* entry = access.GetEntry(position, j);
        if (!entry || last == wxInvalidOffset || !entry->Write(data))
            return -1;
        const wxFileOffset next = data.TellO() + 4;
        // Offsets are stored in 32 bits, below the end marker.
        if (next <= 4 || next >= static_cast<wxFileOffset>(kHistoryChainEnd))
            return -1;
        const bool more = j + 1 < entries;
        if (more && nextAt)
            nextAt->push_back(static_cast<uint32_t>(next - 4));
        if (!data.WriteUInt32(more ? static_cast<uint32_t>(next) : kHistoryChainEnd))
            return -1;
    }
    return ids.WriteUInt32(static_cast<uint32_t>(last)) ? 1 : -1;
}

// The chains of a block of owners written into memory, positions counted
// from the block: the bytes of each file, the positions of the data file's
// next fields that point on, and the owners listed.
struct HistoryBlock
{
    std::vector<uint8_t> index;
    std::vector<uint8_t> ids;
    std::vector<uint8_t> data;
    std::vector<uint32_t> nextAt;
    uint32_t listed = 0;
};

// Writes the chains of the owners from begin to end (not included) into the
// block.
template <class T, class Access>
bool RenderHistoryBlock(Access& access, int32_t begin, int32_t end, HistoryBlock& block)
{
    ByteSink indexSink(block.index), idSink(block.ids), dataSink(block.data);
    BufferedDataOutputStream index(indexSink), ids(idSink), data(dataSink);
    for (int32_t i = begin; i < end; ++i)
    {
        const int written = WriteHistoryChain<T>(index, ids, data, access, i, block.listed, &block.nextAt);
        if (written < 0)
            return false;
        block.listed += static_cast<uint32_t>(written);
    }
    return index.FlushAll() && ids.FlushAll() && data.FlushAll();
}

// Writes a block where the files stand, its positions moved to theirs and its
// ordinals after the listed owners before it, whose count it raises.
bool PlaceHistoryBlock(GSDataOutputFile& index, GSDataOutputFile& ids, GSDataOutputFile& data, HistoryBlock& block,
                       uint32_t& listed);

// Writes the triple. Access gives the owners by position:
//   int32_t GetCount();
//   int GetEntryCount(int32_t position, uint32_t& uniqueId);  // 0: not listed
//   T* GetEntry(int32_t position, int index);
// With a second access to the same owners (helper) and blockOwners set, every
// other block of that many owners is written into memory on a thread of its
// own, its offsets counted from the block, and put in place between the
// blocks written here: the bytes are those of the owners written one by one.
template <class T, class Access>
bool WriteHistoryTriple(GSDataOutputFile& index, GSDataOutputFile& ids, GSDataOutputFile& data, Access& access,
                        DatabaseProgress* progress, Access* helper = nullptr, int32_t blockOwners = 0)
{
    const wxFileOffset countAt = index.TellO();
    if (countAt == wxInvalidOffset || !index.WriteUInt32(0))
        return false;
    uint32_t listed = 0;
    const int32_t count = access.GetCount();
    if (progress)
        progress->SetItemCount(count);
    const auto write = [&](int32_t begin, int32_t end) {
        for (int32_t i = begin; i < end; ++i)
        {
            const int written = WriteHistoryChain<T>(index, ids, data, access, i, listed, nullptr);
            if (written < 0)
                return false;
            if (written == 0)
                continue;
            ++listed;
            if (progress)
                progress->SetItem(i + 1);
        }
        return true;
    };
    bool ok = true;
    if (!helper || blockOwners <= 0 || count <= blockOwners)
        ok = write(0, count);
    else
        ok = RunInOrderedBlocks<HistoryBlock>(
            count, blockOwners, write,
            [&](int32_t begin, int32_t end, HistoryBlock& block) {
                return RenderHistoryBlock<T>(*helper, begin, end, block);
            },
            [&](HistoryBlock& block, int32_t end) {
                if (!PlaceHistoryBlock(index, ids, data, block, listed))
                    return false;
                if (progress && block.listed > 0)
                    progress->SetItem(end);
                return true;
            });
    if (!ok || index.SeekO(countAt, wxFromStart) != countAt || !index.WriteUInt32(listed))
        return false;
    if (progress)
        progress->SetItem(count);
    return true;
}

// The file of a triple that a failed read blames: the index, which led the
// read astray (IndexShort: it ended too soon itself), or the id or data file
// that ran short.
enum class HistoryFault : uint8_t
{
    None,
    Index,
    IndexShort,
    Ids,
    Data,
};

// One listed owner's chain as read: the owner's unique id and its entries in
// chain order, or the fault that stopped its read.
template <class T>
struct HistoryChain
{
    uint32_t uniqueId = 0;
    HistoryFault fault = HistoryFault::None;
    PointerList<T*> entries;
};

// The chains of a triple in index order, read before their owners are
// looked for. Owns the entries no owner has taken.
template <class T>
struct HistoryChains
{
    HistoryChains() = default;
    HistoryChains(const HistoryChains&) = delete;
    HistoryChains& operator=(const HistoryChains&) = delete;
    ~HistoryChains() { Clear(); }

    void Clear()
    {
        for (HistoryChain<T>& chain : chains)
            for (T* entry : chain.entries)
                delete entry;
        std::vector<HistoryChain<T>>().swap(chains);
        counted = false;
        listed = 0;
        end = HistoryFault::None;
    }

    // Whether the index's count was read and could be right, and that count.
    bool counted = false;
    uint32_t listed = 0;
    // One per index entry read.
    std::vector<HistoryChain<T>> chains;
    // Why the chains end before the count: the index could not be read on.
    HistoryFault end = HistoryFault::None;
};

// The fault of a chain whose read failed: the id or data file when it ran
// short, else the index. Their shortfall is then forgotten, since the next
// chain is read on its own.
inline HistoryFault BlameChain(GSDataInputFile& ids, GSDataInputFile& data)
{
    const HistoryFault fault = ids.HasRunShort()    ? HistoryFault::Ids
                               : data.HasRunShort() ? HistoryFault::Data
                                                    : HistoryFault::Index;
    ids.ClearRunShort();
    data.ClearRunShort();
    return fault;
}

// Reads the chain whose id pair has that ordinal into entries (nothing is
// left there on a fault); the sizes are those of the id and data files after
// their headers. Each entry is handed to prepare once the whole chain is read.
template <class T, class Prepare>
HistoryFault ReadHistoryChain(GSDataInputFile& ids, GSDataInputFile& data, uint32_t ordinal, uint64_t idSize,
                              uint64_t dataSize, PointerList<T*>& entries, Prepare& prepare)
{
    T* read[kMaxHistoryEntries];
    int count = 0;
    const auto fail = [&] {
        for (int i = 0; i < count; ++i)
            delete read[i];
        return BlameChain(ids, data);
    };
    // The pair must be whole, although only its first offset is used.
    const uint64_t pairAt = static_cast<uint64_t>(ordinal) * 8;
    const wxFileOffset pairOffset = static_cast<wxFileOffset>(pairAt);
    if (pairAt + 8 > idSize)
    {
        ids.RunShort();
        return fail();
    }
    uint32_t offset = 0;
    if ((ids.TellI() != pairOffset && ids.SeekI(pairOffset) != pairOffset) || !ids.ReadUInt32(offset))
        return fail();
    while (offset != kHistoryChainEnd)
    {
        if (count == kMaxHistoryEntries)
            return fail();
        if (offset >= dataSize)
        {
            data.RunShort();
            return fail();
        }
        // The chains of a file written in order follow each other: no seek
        // is needed then.
        const wxFileOffset at = static_cast<wxFileOffset>(offset);
        if (data.TellI() != at && data.SeekI(at) != at)
            return fail();
        T* entry = new T();
        if (!entry->Read(data))
        {
            delete entry;
            return fail();
        }
        read[count++] = entry;
        if (!data.ReadUInt32(offset))
            return fail();
    }
    // Prepared together once read: their look-ups go to memory at once.
    for (int i = 0; i < count; ++i)
        prepare(*read[i]);
    entries.assign(read, read + count);
    return HistoryFault::None;
}

// Reads every chain of the triple in index order, without looking for its
// owner; the entries are read with the index file's version and each is
// handed to prepare. A chain that cannot be read keeps its fault and the read
// goes on with the next; an index that cannot be read on ends the chains.
// When stop is set meanwhile the read ends early, as if the index ended.
template <class T, class Prepare>
void ReadHistoryChains(GSDataInputFile& index, GSDataInputFile& ids, GSDataInputFile& data, HistoryChains<T>& read,
                       Prepare prepare, const std::atomic<bool>* stop = nullptr)
{
    read.Clear();
    data.SetVersion(index.GetVersion());
    const auto indexEnds = [&] {
        read.end = index.HasRunShort() ? HistoryFault::IndexShort : HistoryFault::Index;
    };
    uint32_t count = 0;
    if (!index.ReadUInt32(count) || !index.HasRoom(static_cast<uint64_t>(count) * 8) || count > 0x7FFFFFFF)
        return indexEnds();
    read.counted = true;
    read.listed = count;
    read.chains.reserve(RoomFor(index, count));
    const uint64_t idSize = ids.BytesLeft();
    const uint64_t dataSize = data.BytesLeft();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (stop && stop->load(std::memory_order_relaxed))
            return indexEnds();
        HistoryChain<T> chain;
        uint32_t ordinal = 0;
        if (!index.ReadUInt32(chain.uniqueId) || !index.ReadUInt32(ordinal))
            return indexEnds();
        chain.fault = ReadHistoryChain(ids, data, ordinal, idSize, dataSize, chain.entries, prepare);
        read.chains.push_back(std::move(chain));
    }
}

// Hands each chain read to its owner, in index order. Access finds the owners
// and takes the entries:
//   Owner* Find(uint32_t uniqueId);                 // null: the chain is skipped
//   bool Add(Owner* owner, PointerList<T*>& entries); // takes them, in order, out
//                                                   // of entries; false: the
//                                                   // owner is full
// A chain that is skipped is not looked at; the first fault of a chain with an
// owner, or an owner that cannot take its chain, is the answer. Reports the
// count and each listed owner's position.
template <class T, class Access>
HistoryFault AttachHistoryChains(HistoryChains<T>& read, Access& access, DatabaseProgress* progress)
{
    if (!read.counted)
        return read.end;
    if (progress)
        progress->SetItemCount(static_cast<int>(read.listed));
    for (size_t i = 0; i < read.chains.size(); ++i)
    {
        HistoryChain<T>& chain = read.chains[i];
        auto* owner = access.Find(chain.uniqueId);
        if (!owner)
            continue;
        if (chain.fault != HistoryFault::None)
            return chain.fault;
        if (!access.Add(owner, chain.entries))
            return HistoryFault::Index;
        if (progress)
            progress->SetItem(static_cast<int>(i + 1));
    }
    return read.end;
}

// Reads the triple: its chains, then each handed to its owner (above). A
// chain longer than an owner can hold (so also one that loops) or an offset
// outside its file fails.
template <class T, class Access>
bool ReadHistoryTriple(GSDataInputFile& index, GSDataInputFile& ids, GSDataInputFile& data, Access& access,
                       DatabaseProgress* progress)
{
    HistoryChains<T> read;
    ReadHistoryChains(index, ids, data, read, [](T&) {});
    return AttachHistoryChains(read, access, progress) == HistoryFault::None;
}

// The triple of one history kind of the persons of a database: T is
// PlayingHistoryEntry or NonPlayingHistoryEntry.
template <class T>
class HistoryLinkedList
{
public:
    HistoryLinkedList(const wxString& stem, const wxString& extension, Database* database);
    HistoryLinkedList(const HistoryLinkedList&) = delete;
    HistoryLinkedList& operator=(const HistoryLinkedList&) = delete;
    // Stops a read still running on its thread and frees what no person took.
    virtual ~HistoryLinkedList();

    bool Save(const wxFileName& folder, DatabaseProgress* progress);
    // Reads the triple from the held folder and hands each chain to its
    // person; false, with the database's failure reason, when a file is
    // missing or damaged.
    bool Load(const HeldFolder& folder, DatabaseProgress* progress);
    // The same in two halves, so that a load can go on meanwhile. BeginLoad
    // opens the files and reads the chains, on a thread of its own when
    // onThread is set (on the caller's when none can be had). The entries are
    // resolved as they are read, through the unique-id maps of the main
    // file's tables, which nothing may change until EndLoad; nothing else of
    // the database is touched. EndLoad waits for the read and hands each chain
    // to its person.
    void BeginLoad(const HeldFolder& folder, bool onThread);
    bool EndLoad(DatabaseProgress* progress);

    wxString GetIndexName() const { return m_stem + DataFileNames::kIndexSuffix + m_extension; }
    wxString GetIdName() const { return m_stem + DataFileNames::kIdSuffix + m_extension; }
    wxString GetDataName() const { return m_stem + DataFileNames::kDataSuffix + m_extension; }

private:
    void ReadChains();
    void StopReading();

    wxString m_stem;
    wxString m_extension;
    Database* m_database;
    SourceDataFile m_index;
    SourceDataFile m_ids;
    SourceDataFile m_data;
    // Why a file could not be opened, for EndLoad to report.
    wxString m_openFailure;
    HistoryChains<T> m_read;
    Worker m_reader{"history reader"};
    std::atomic<bool> m_stop{false};
};

class PlayingHistoryEntry;
class NonPlayingHistoryEntry;
extern template class HistoryLinkedList<PlayingHistoryEntry>;
extern template class HistoryLinkedList<NonPlayingHistoryEntry>;
