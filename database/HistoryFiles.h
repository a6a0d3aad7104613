// The history triples: an index file listing the owners of a history, an id
// file pointing from each owner into the data file, and the data file
// chaining each owner's entries. HistoryLinkedList reads and writes the
// triples of the persons; the chain machinery below works on any owner.
#pragma once

#include <cstdint>
#include <wx/filename.h>
#include <wx/string.h>

#include "database/DataStream.h"
#include "database/DatabaseProgress.h"

class Database;
class HeldFolder;

// Value of a next field after an owner's last entry.
constexpr uint32_t kHistoryChainEnd = 0xFFFFFFFF;
// Entries one owner may have: its count is a u8.
constexpr int kMaxHistoryEntries = 255;

// Writes the triple. Access gives the owners by position:
//   int32_t GetCount();
//   int GetEntryCount(int32_t position, uint32_t& uniqueId);  // 0: not listed
//   T* GetEntry(int32_t position, int index);
template <class T, class Access>
bool WriteHistoryTriple(GSDataOutputFile& index, GSDataOutputFile& ids, GSDataOutputFile& data, Access& access,
                        DatabaseProgress* progress)
{
    const wxFileOffset countAt = index.TellO();
    if (countAt == wxInvalidOffset || !index.WriteUInt32(0))
        return false;
    uint32_t listed = 0;
    wxFileOffset first = 0;
    const int32_t count = access.GetCount();
    if (progress)
        progress->SetItemCount(count);
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t uniqueId = 0;
        const int entries = access.GetEntryCount(i, uniqueId);
        if (entries <= 0)
            continue;
        if (!index.WriteUInt32(uniqueId) || !index.WriteUInt32(listed) ||
            !ids.WriteUInt32(static_cast<uint32_t>(first)))
            return false;
        wxFileOffset last = first;
        for (int j = 0; j < entries; ++j)
        {
            last = data.TellO();
            T* entry = access.GetEntry(i, j);
            if (!entry || last == wxInvalidOffset || !entry->Write(data))
                return false;
            const wxFileOffset next = data.TellO() + 4;
            // Offsets are stored in 32 bits, below the end marker.
            if (next <= 4 || next >= static_cast<wxFileOffset>(kHistoryChainEnd))
                return false;
            if (!data.WriteUInt32(j + 1 < entries ? static_cast<uint32_t>(next) : kHistoryChainEnd))
                return false;
        }
        if (!ids.WriteUInt32(static_cast<uint32_t>(last)))
            return false;
        ++listed;
        first = data.TellO();
        if (progress)
            progress->SetItem(i + 1);
    }
    if (index.SeekO(countAt, wxFromStart) != countAt || !index.WriteUInt32(listed))
        return false;
    if (progress)
        progress->SetItem(count);
    return true;
}

// Reads the triple. Access finds the owners and takes the entries:
//   Owner* Find(uint32_t uniqueId);         // null: the chain is skipped
//   bool Add(Owner* owner, T* entry);       // false: the owner is full
// The entries are read with the index file's version. A chain longer than an
// owner can hold (so also one that loops) or an offset outside its file fails.
template <class T, class Access>
bool ReadHistoryTriple(GSDataInputFile& index, GSDataInputFile& ids, GSDataInputFile& data, Access& access,
                       DatabaseProgress* progress)
{
    data.SetVersion(index.GetVersion());
    uint32_t count = 0;
    if (!index.ReadUInt32(count) || !index.HasRoom(static_cast<uint64_t>(count) * 8) || count > 0x7FFFFFFF)
        return false;
    const uint64_t idSize = ids.BytesLeft();
    const uint64_t dataSize = data.BytesLeft();
    if (progress)
        progress->SetItemCount(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t uniqueId = 0;
        uint32_t ordinal = 0;
        if (!index.ReadUInt32(uniqueId) || !index.ReadUInt32(ordinal))
            return false;
        auto* owner = access.Find(uniqueId);
        if (!owner)
            continue;
        // The pair must be whole, although only its first offset is used.
        const uint64_t pairAt = static_cast<uint64_t>(ordinal) * 8;
        const wxFileOffset pairOffset = static_cast<wxFileOffset>(pairAt);
        if (pairAt + 8 > idSize)
            return ids.RunShort();
        if (ids.TellI() != pairOffset && ids.SeekI(pairOffset) != pairOffset)
            return false;
        uint32_t offset = 0;
        if (!ids.ReadUInt32(offset))
            return false;
        for (int entries = 0; offset != kHistoryChainEnd; ++entries)
        {
            if (entries == kMaxHistoryEntries)
                return false;
            if (offset >= dataSize)
                return data.RunShort();
            // The chains of a file written in order follow each other: no
            // seek is needed then.
            const wxFileOffset at = static_cast<wxFileOffset>(offset);
            if (data.TellI() != at && data.SeekI(at) != at)
                return false;
            T* entry = new T();
            if (!entry->Read(data) || !access.Add(owner, entry))
            {
                delete entry;
                return false;
            }
            if (!data.ReadUInt32(offset))
                return false;
        }
        if (progress)
            progress->SetItem(static_cast<int>(i + 1));
    }
    return true;
}

// The triple of one history kind of the persons of a database: T is
// PlayingHistoryEntry or NonPlayingHistoryEntry.
template <class T>
class HistoryLinkedList
{
public:
    HistoryLinkedList(const wxString& stem, const wxString& extension, Database* database)
        : m_stem(stem), m_extension(extension), m_database(database)
    {
    }
    virtual ~HistoryLinkedList() = default;

    bool Save(const wxFileName& folder, DatabaseProgress* progress);
    // Reads the triple from the held folder.
    bool Load(const HeldFolder& folder, DatabaseProgress* progress);

    wxString GetIndexName() const { return m_stem + DataFileNames::kIndexSuffix + m_extension; }
    wxString GetIdName() const { return m_stem + DataFileNames::kIdSuffix + m_extension; }
    wxString GetDataName() const { return m_stem + DataFileNames::kDataSuffix + m_extension; }

private:
    wxString m_stem;
    wxString m_extension;
    Database* m_database;
};

class PlayingHistoryEntry;
class NonPlayingHistoryEntry;
extern template class HistoryLinkedList<PlayingHistoryEntry>;
extern template class HistoryLinkedList<NonPlayingHistoryEntry>;
