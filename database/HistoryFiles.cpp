/*
 * Binds the generic history-triple code to a Database's persons and drives its save and load. The
 * PersonHistory specialisations send each history kind's count, entry lookup and bulk add to
 * ActualPerson. PersonHistoryAccess turns these into the position and unique-id interface that the
 * chain writer and attacher call. Save gives WriteHistoryTriple two accesses, so a helper thread
 * can render every other block into memory; PlaceHistoryBlock then moves that block's offsets to
 * where it lands. Loading is split in two: BeginLoad opens the three files and reads every chain,
 * optionally on m_reader, and EndLoad joins the read, hands the chains to persons and maps a
 * HistoryFault to the blamed file's failure.
 */
#include "database/HistoryFiles.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/SourceFile.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/HistoryEntries.h"
#include "database/records/people/Person.h"

namespace
{
// The person side of one history kind.
template <class T>
struct PersonHistory;

template <>
struct PersonHistory<PlayingHistoryEntry>
{
    static int Count(const ActualPerson& p) { return p.GetPlayingHistoryCount(); }
    static PlayingHistoryEntry* At(const ActualPerson& p, int i)
    {
        // The uint8_t cast matches the u8 entry count; WriteHistoryChain asks only for indexes
        // from 0 to Count minus one.
        return p.GetPlayingHistoryEntry(static_cast<uint8_t>(i));
    }
    static bool Add(ActualPerson& p, PointerList<PlayingHistoryEntry*>& e) { return p.AddPlayingHistoryEntries(e); }
};

template <>
struct PersonHistory<NonPlayingHistoryEntry>
{
    static int Count(const ActualPerson& p) { return p.GetNonPlayingHistoryCount(); }
    static NonPlayingHistoryEntry* At(const ActualPerson& p, int i)
    {
        return p.GetNonPlayingHistoryEntry(static_cast<uint8_t>(i));
    }
    static bool Add(ActualPerson& p, PointerList<NonPlayingHistoryEntry*>& e)
    {
        return p.AddNonPlayingHistoryEntries(e);
    }
};

// The person at a position or of a unique id when it keeps histories.
ActualPerson* HistoryOwner(Person* person)
{
    // A person without relationships gives null, so GetEntryCount reports 0 (not listed) and Find
    // makes AttachHistoryChains skip that chain.
    return person && person->HasRelationships() ? person->GetActualPerson() : nullptr;
}

// The persons of a database as owners of one history kind.
template <class T>
class PersonHistoryAccess
{
public:
    explicit PersonHistoryAccess(Database& database) : m_database(database) {}

    int32_t GetCount() const { return m_database.personTable->GetCount(); }
    // uniqueId is written only when the count is positive; WriteHistoryChain returns before using
    // it otherwise.
    int GetEntryCount(int32_t position, uint32_t& uniqueId) const
    {
        const ActualPerson* person = Owner(position);
        const int count = person ? PersonHistory<T>::Count(*person) : 0;
        if (count > 0)
            uniqueId = static_cast<uint32_t>(person->GetUniqueId());
        return count;
    }
    T* GetEntry(int32_t position, int index) const
    {
        const ActualPerson* person = Owner(position);
        return person ? PersonHistory<T>::At(*person, index) : nullptr;
    }
    // Lookup goes by unique id rather than position, so it neither uses nor changes the Owner
    // cache.
    ActualPerson* Find(uint32_t uniqueId) const { return HistoryOwner(m_database.FindPersonByUniqueId(uniqueId)); }
    // person must be non-null; AttachHistoryChains calls this only after Find returned an owner.
    bool Add(ActualPerson* person, PointerList<T*>& entries) const { return PersonHistory<T>::Add(*person, entries); }

private:
    // The owner at a position; the last one is kept, as its entries are
    // asked for one by one.
    const ActualPerson* Owner(int32_t position) const
    {
        // WriteHistoryChain asks for the count and then each entry at one position, so the person
        // is looked up once per position. These mutable fields change on const calls without
        // locking, which is why Save gives the helper thread its own access.
        if (position != m_position)
        {
            m_position = position;
            m_owner = HistoryOwner(m_database.GetPerson(position));
        }
        return m_owner;
    }

    Database& m_database;
    // -1 is never a valid position, so the first call always looks the person up.
    mutable int32_t m_position = -1;
    mutable const ActualPerson* m_owner = nullptr;
};
}

namespace
{
// Adds to the little-endian u32 at that place.
void AddToStored(std::vector<uint8_t>& bytes, size_t at, uint32_t added)
{
    // Bytes are read most significant first and written back least significant first. For example,
    // stored 10 00 00 00 (0x10) plus 0x20 becomes 30 00 00 00. A sum past 32 bits wraps.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    value += added;
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
}

bool PlaceHistoryBlock(GSDataOutputFile& index, GSDataOutputFile& ids, GSDataOutputFile& data, HistoryBlock& block,
                       uint32_t& listed)
{
    // Every offset in the block was counted from 0, so start is the amount they must all move.
    const wxFileOffset start = data.TellO();
    // The block's last next field would point past its end: every offset
    // must stay below the end marker.
    if (start == wxInvalidOffset ||
        (!block.data.empty() &&
         start + static_cast<wxFileOffset>(block.data.size()) >= static_cast<wxFileOffset>(kHistoryChainEnd)))
        return false;
    // start fits in 32 bits by the check above. Each index ordinal rises by the owners listed
    // before the block: with 7 listed, ordinal 0 becomes 7. A next field holding 40 in a block
    // placed at data offset 5000 becomes 5040.
    const auto shift = static_cast<uint32_t>(start);
    // Index pairs: unique id and ordinal.
    for (size_t at = 4; at + 4 <= block.index.size(); at += 8)
        AddToStored(block.index, at, listed);
    // Id pairs: first and last offset.
    for (size_t at = 0; at + 4 <= block.ids.size(); at += 4)
        AddToStored(block.ids, at, shift);
    // Only next fields that point on are listed in nextAt, so end markers stay kHistoryChainEnd.
    for (uint32_t at : block.nextAt)
        AddToStored(block.data, at, shift);
    listed += block.listed;
    // The writes run index, ids, data in that order and stop at the first one that fails.
    return index.WriteBytes(block.index.data(), block.index.size()) &&
           ids.WriteBytes(block.ids.data(), block.ids.size()) && data.WriteBytes(block.data.data(), block.data.size());
}

template <class T>
bool HistoryLinkedList<T>::Save(const wxFileName& folder, DatabaseProgress* progress)
{
    if (!m_database)
        return false;
    // Every other block of persons is written on a thread of its own, with
    // an access of its own.
    PersonHistoryAccess<T> access(*m_database), helper(*m_database);
    // The three files reach the lambda in the order listed here. The index takes the current
    // version and ids and data take kHistoryIdDataVersion, the only version BeginLoad accepts for
    // those two files.
    return m_database->WriteDataFiles(folder,
                                      {{GetIndexName(), kCurrentFileVersion},
                                       {GetIdName(), kHistoryIdDataVersion},
                                       {GetDataName(), kHistoryIdDataVersion}},
                                      [&](std::vector<GSDataOutputFile*>& out) {
                                          // historyWriteBlock is the block size; if it is zero, or
                                          // the person count does not exceed it, every chain is
                                          // written here on this thread.
                                          return WriteHistoryTriple<T>(*out[0], *out[1], *out[2], access, progress,
                                                                       &helper,
                                                                       m_database->threadTunings.historyWriteBlock);
                                      });
}

template <class T>
HistoryLinkedList<T>::HistoryLinkedList(const wxString& stem, const wxString& extension, Database* database)
    : m_stem(stem), m_extension(extension), m_database(database)
{
}

template <class T>
HistoryLinkedList<T>::~HistoryLinkedList()
{
    // Stops a running read before the members it fills are destroyed.
    StopReading();
}

template <class T>
void HistoryLinkedList<T>::StopReading()
{
    if (!m_reader.IsStarted())
        return;
    // ReadHistoryChains checks this flag before each chain, so the read ends at the next chain
    // boundary.
    m_stop = true;
    m_reader.Discard();
}

template <class T>
bool HistoryLinkedList<T>::Load(const HeldFolder& folder, DatabaseProgress* progress)
{
    BeginLoad(folder, false);
    return EndLoad(progress);
}

template <class T>
void HistoryLinkedList<T>::BeginLoad(const HeldFolder& folder, bool onThread)
{
    // A previous read is stopped before m_read is cleared, because that read still writes into it.
    StopReading();
    // Reset after stopping; otherwise the new read would end at once.
    m_stop = false;
    m_read.Clear();
    m_openFailure.clear();
    // With no database, m_openFailure stays empty and EndLoad returns false from its own null
    // check.
    if (!m_database)
        return;
    // Files are opened in this order, the first failure is kept and the rest are not tried.
    if (!m_index.Open(folder, GetIndexName(), kOldestFileVersion, kCurrentFileVersion))
        m_openFailure = m_index.DescribeFailure();
    else if (!m_ids.Open(folder, GetIdName(), kHistoryIdDataVersion, kHistoryIdDataVersion))
        m_openFailure = m_ids.DescribeFailure();
    else if (!m_data.Open(folder, GetDataName(), kHistoryIdDataVersion, kHistoryIdDataVersion))
        m_openFailure = m_data.DescribeFailure();
    if (!m_openFailure.empty())
        return;
    // The pool is made here: pools are made by one thread at a time.
    ReservePoolBlocks<T>(0);
    if (onThread)
        m_reader.Run([this] { ReadChains(); });
    else
        ReadChains();
}

template <class T>
void HistoryLinkedList<T>::ReadChains()
{
    // ResolvePointers may run on the reader thread through this reference, so the tables'
    // unique-id maps must stay unchanged until EndLoad.
    Database& database = *m_database;
    ReadHistoryChains(
        m_index.Input(), m_ids.Input(), m_data.Input(), m_read, [&database](T& entry) { entry.ResolvePointers(database); },
        &m_stop);
}

template <class T>
bool HistoryLinkedList<T>::EndLoad(DatabaseProgress* progress)
{
    if (!m_database)
        return false;
    // What the read threw is thrown here.
    m_reader.Join();
    if (!m_openFailure.empty())
        return m_database->Fail(m_openFailure);
    PersonHistoryAccess<T> access(*m_database);
    // Attaching moves entries into persons; the Clear below deletes what none took, such as
    // skipped chains or those after a fault.
    const HistoryFault fault = AttachHistoryChains(m_read, access, progress);
    m_read.Clear();
    // A file that ran short is described with true; an index that led the read astray is described
    // with false.
    switch (fault)
    {
    case HistoryFault::None:
        return true;
    case HistoryFault::Ids:
        return m_database->Fail(m_ids.DescribeFailure(true));
    case HistoryFault::Data:
        return m_database->Fail(m_data.DescribeFailure(true));
    case HistoryFault::IndexShort:
        return m_database->Fail(m_index.DescribeFailure(true));
    case HistoryFault::Index:
        break;
    }
    // The index led the read astray.
    return m_database->Fail(m_index.DescribeFailure(false));
}

// The members are defined only in this file, so these two instantiations, matched by extern
// declarations in the header, are the only kinds that link.
template class HistoryLinkedList<PlayingHistoryEntry>;
template class HistoryLinkedList<NonPlayingHistoryEntry>;

bool Database::LoadPeopleAndHistories()
{
    return LoadDataFiles(false, true);
}

bool Database::LoadHistories()
{
    return LoadDataFiles(false, false);
}

bool Database::SaveHistories()
{
    // If the playing histories fail, the non-playing histories are not written.
    return SaveHistoryStep<PlayingHistoryEntry>(loadPlayingHistories, DataFileNames::kPlayingHistoryStem,
                                                "Saving Playing Histories") &&
           SaveHistoryStep<NonPlayingHistoryEntry>(loadNonPlayingHistories, DataFileNames::kNonPlayingHistoryStem,
                                                   "Saving Non Playing Histories");
}

template <class T>
bool Database::SaveHistoryStep(bool wanted, const wxString& stem, const char* text)
{
    // A kind whose load flag is off is skipped and counts as success.
    if (!wanted)
        return true;
    if (progress)
        progress->SetMessage(wxGetTranslation(text));
    HistoryLinkedList<T> list(stem, DataFileNames::kExtension, this);
    if (!list.Save(targetFolder, progress))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}
