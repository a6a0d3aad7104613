// Tables: the owning, ordered arrays of records of one kind.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "database/DataStream.h"
#include "database/DatabaseRecord.h"
#include "database/PoolAllocator.h"
#include "database/RecordArrays.h"
#include "database/Streamable.h"
#include "database/search/Filter.h"

class Database;
class DatabaseProgress;
class Language;

// Unique id to record; lives only while a load runs. The ids of a table
// read at once stand in an array by their distance from the least of them
// when they run densely; other ids in open addressing in one array, sized
// once for the count a table announces.
class UniqueIdHashMap
{
public:
    // The record entered for the id; null when none.
    DatabaseRecord* Find(uint32_t uniqueId) const
    {
        const uint32_t offset = uniqueId - m_base;
        if (offset < m_dense.size())
            return m_dense[offset];
        return m_slotCount > 0 ? FindSlot(uniqueId) : nullptr;
    }
    // Enters (or replaces) the record of an id; the record is not null.
    void Set(uint32_t uniqueId, DatabaseRecord* record);
    // Enters count records of an empty map under their ids, in order (a
    // later one replaces an earlier one of the same id); least and greatest
    // bound the ids. Ids spanning at most about four times their count take
    // the dense array (8 bytes an id against 20 bytes an entry in the slots):
    // the records of a table made together with the records of other tables
    // interleave their ids.
    void SetAll(const uint32_t* ids, DatabaseRecord* const* records, size_t count, uint32_t least, uint32_t greatest);
    // Takes the id out when it stands for that record.
    void Erase(uint32_t uniqueId, const DatabaseRecord* record);
    // Room for count more entries without growing.
    void Reserve(size_t count);
    size_t GetCount() const { return m_slotCount + m_denseCount; }

private:
    DatabaseRecord* FindSlot(uint32_t uniqueId) const;

    struct Slot
    {
        DatabaseRecord* record = nullptr;
        uint32_t key = 0;
    };
    size_t Home(uint32_t key) const;
    size_t Next(size_t index) const { return index + 1 == m_slots.size() ? 0 : index + 1; }
    // The slot holding the key, or the empty slot where it would go.
    size_t Probe(uint32_t key) const;
    void Rehash(size_t slots);

    std::vector<Slot> m_slots;
    // Ids m_base to m_base + size - 1; never one of the slots' ids.
    std::vector<DatabaseRecord*> m_dense;
    uint32_t m_base = 0;
    size_t m_denseCount = 0;
    size_t m_slotCount = 0;
};

class BaseDatabaseTable : public StoredContainer
{
public:
    explicit BaseDatabaseTable(int32_t kind) : m_kind(kind) {}
    BaseDatabaseTable(const BaseDatabaseTable&) = delete;
    BaseDatabaseTable& operator=(const BaseDatabaseTable&) = delete;
    ~BaseDatabaseTable() override;

    int32_t GetKind() const { return m_kind; }

    bool Read(BufferedDataInputStream& in) override { return ReadWithProgress(in, nullptr); }
    bool Write(BufferedDataOutputStream& out) override { return WriteWithProgress(out, nullptr); }
    // A u32 count, then the records (not indexed).
    bool ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress) override;
    bool WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress) override;
    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    DatabaseRecord* GetRecord(int32_t index) const;
    DatabaseRecord* FindRecordByUniqueId(uint32_t uniqueId) const;
    virtual Filter CreateFilter() const;
    void Clear() override;

    // Read loop: with indexed set every entry is preceded by its database id
    // and lands at that position.
    bool ReadTableRecords(BufferedDataInputStream& in, int32_t count, DatabaseProgress* progress, bool indexed);
    bool WriteTableRecords(BufferedDataOutputStream& out, int32_t count, DatabaseProgress* progress, bool indexed);
    // The same, every other block of blockRecords records (0: none) written
    // on a thread of its own while this one writes the others: the bytes are
    // those of a write one by one.
    bool WriteTableRecords(BufferedDataOutputStream& out, int32_t count, DatabaseProgress* progress, bool indexed,
                           int32_t blockRecords) const;

    // Every searchable record passing both filters, in table order.
    void SearchTable(const Filter& fixed, const Filter& user, DBRecordArray& result, DatabaseProgress* progress) const;
    // Resolves the stored references of every record. A table of splitFrom
    // records or more (none when 0) has its second half resolved on a
    // thread of its own: for records whose resolving changes nothing but
    // the record and its parts.
    void ResolveTable(Database& database, DatabaseProgress* progress, int32_t splitFrom = 0);
    // Sets every record's database id to its position.
    void RenumberRecords(DatabaseProgress* progress);
    // Appends a new record (entered in the unique-id map while it exists);
    // false for null or a full table.
    bool AddRecord(DatabaseRecord* record);
    // Takes a record out of the table and the map and deletes it.
    void DeleteRecord(DatabaseRecord* record);
    // Takes a record out of the table and the map without deleting it.
    bool DetachRecord(DatabaseRecord* record);
    int32_t IndexOf(const DatabaseRecord* record) const;

    bool HasUniqueIdMap() const { return m_uniqueIds != nullptr; }
    void ReleaseUniqueIdMap();

    const std::vector<DatabaseRecord*>& Records() const { return m_records; }
    // Reorders the records with a strict weak ordering, keeping equal ones
    // in their order.
    template <class Less>
    void StableSortRecords(Less less)
    {
        std::stable_sort(m_records.begin(), m_records.end(), less);
    }
    // The same by a key computed once per record (lower first).
    template <class Key>
    void StableSortRecordsByKey(Key key)
    {
        StableSortByKey(m_records, key);
    }

protected:
    // A new record for a stored subtype byte; null refuses the entry. A
    // table of records of class T answers a T (covariant).
    virtual DatabaseRecord* CreateRecord(uint8_t subtype) = 0;
    // Whether a record is of the class the table holds.
    virtual bool IsOfTableClass(const DatabaseRecord* record) const = 0;
    // Whether the unique-id map holds a record of another class (one that
    // AddRecord was given).
    bool HoldsOtherClasses() const { return m_othersEntered; }
    // Room in the record class's pool for the count a file announces.
    virtual void ReserveRecordBlocks(size_t /*count*/) {}
    // Whether a read builds the unique-id map (false for tables whose
    // records nothing finds by unique id).
    virtual bool IndexesUniqueIds() const { return true; }
    // Entry count of a language block; shared by the language text loops.
    bool ReadLanguageEntryCount(BufferedDataInputStream& in, int32_t& count) const;

private:
    // Writes the records from begin to end (not included).
    bool WriteRecordRange(BufferedDataOutputStream& out, int32_t begin, int32_t end, DatabaseProgress* progress,
                          bool indexed) const;
    // Puts the records appended from first on, in the order read, at the
    // positions read with them; complete when every position of the table
    // was read.
    void PlaceAtPositions(size_t first, std::vector<int32_t>& positions, bool complete);
    void EnterUniqueId(DatabaseRecord* record);
    void ForgetUniqueId(DatabaseRecord* record);

    int32_t m_kind;
    std::vector<DatabaseRecord*> m_records;
    std::unique_ptr<UniqueIdHashMap> m_uniqueIds;
    bool m_othersEntered = false;
};

template <class T>
class DatabaseTable : public BaseDatabaseTable
{
public:
    explicit DatabaseTable(int32_t kind) : BaseDatabaseTable(kind) {}

    T* GetAt(int32_t index) const { return static_cast<T*>(GetRecord(index)); }
    // The record of the unique id while the map exists, when it is a T.
    T* FindByUniqueId(uint32_t uniqueId) const
    {
        DatabaseRecord* record = FindRecordByUniqueId(uniqueId);
        // The records the table read were made as T: only a record added
        // from elsewhere needs the check.
        return HoldsOtherClasses() ? dynamic_cast<T*>(record) : static_cast<T*>(record);
    }

    // Per-language texts of language-bearing tables: T provides LangType,
    // AddLanguage(Language*), GetLanguage(Language*), and LangType::Create.
    bool ReadLanguageTexts(BufferedDataInputStream& in, Language* language);
    bool WriteLanguageTexts(BufferedDataOutputStream& out, Language* language);

    // Clears every reference of the given fields that names the target (a
    // deleted record), from the first record to the last.
    template <class Target, class... Fields>
    void ClearReferencesTo(const Target* target, Fields... fields)
    {
        if (!target)
            return;
        for (DatabaseRecord* base : Records())
            if (T* record = static_cast<T*>(base))
                (ClearIfNames(record->*fields, target), ...);
    }

protected:
    // Makes the table's own class, so that every record read is a T.
    T* CreateRecord(uint8_t) override { return new T(); }
    bool IsOfTableClass(const DatabaseRecord* record) const override { return dynamic_cast<const T*>(record); }
    void ReserveRecordBlocks(size_t count) override { ReservePoolBlocks<T>(count); }

private:
    template <class Target>
    static void ClearIfNames(RecordRef<Target>& ref, const Target* target)
    {
        if (ref.IsResolved() && ref.Get() == target)
            ref.Clear();
    }
};

template <class T>
bool DatabaseTable<T>::ReadLanguageTexts(BufferedDataInputStream& in, Language* language)
{
    int32_t count = 0;
    if (!ReadLanguageEntryCount(in, count))
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t uniqueId = 0;
        if (!in.ReadUInt32(uniqueId))
            return false;
        T* record = FindByUniqueId(uniqueId);
        typename T::LangType* entry = nullptr;
        std::unique_ptr<typename T::LangType> detached;
        if (record)
            entry = record->AddLanguage(language);
        else
        {
            detached.reset(T::LangType::Create(language));
            entry = detached.get();
        }
        if (!entry || !entry->Read(in))
            return false;
    }
    return true;
}

template <class T>
bool DatabaseTable<T>::WriteLanguageTexts(BufferedDataOutputStream& out, Language* language)
{
    const int32_t count = GetCount();
    if (!out.WriteUInt32(static_cast<uint32_t>(count)))
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        T* record = GetAt(i);
        if (!record || !out.WriteUInt32(static_cast<uint32_t>(record->GetUniqueId())))
            return false;
        typename T::LangType* entry = record->GetLanguage(language);
        std::unique_ptr<typename T::LangType> fallback;
        if (!entry)
        {
            fallback.reset(T::LangType::Create(language));
            entry = fallback.get();
        }
        if (!entry || !entry->Write(out))
            return false;
    }
    return true;
}
