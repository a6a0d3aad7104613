// Containers of records and parts with their stored count widths.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>
#include <wx/string.h>

#include "database/DataStream.h"
#include "database/DatabaseRecord.h"
#include "database/PointerList.h"
#include "database/PoolAllocator.h"
#include "database/Streamable.h"

class DatabaseProgress;

enum class CountWidth
{
    U8,
    U16,
    U32,
    I8,
};

// Largest number of elements a count of that width can express.
constexpr size_t MaxCount(CountWidth width)
{
    switch (width)
    {
    case CountWidth::U8:
        return 0xFF;
    case CountWidth::U16:
        return 0xFFFF;
    case CountWidth::U32:
        return 0x7FFFFFFF;
    case CountWidth::I8:
        return 0x7F;
    }
    return 0;
}

// Orders the items by a key computed once per item (lower first), items of
// equal keys in their order.
template <class T, class Key>
void StableSortByKey(std::vector<T*>& items, Key key)
{
    using K = decltype(key(static_cast<const T*>(nullptr)));
    std::vector<std::pair<K, size_t>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.emplace_back(key(items[i]), i);
    // Items saved in order come back in order.
    if (std::is_sorted(keyed.begin(), keyed.end()))
        return;
    // The position breaks ties.
    std::sort(keyed.begin(), keyed.end());
    std::vector<T*> sorted;
    sorted.reserve(items.size());
    for (const auto& entry : keyed)
        sorted.push_back(items[entry.second]);
    items.swap(sorted);
}

// Puts a long list of pointers in ascending address order (a shorter one, or
// one in order already, stays as it is), so that deleting the objects walks
// their memory forwards: a table sorted by a save holds its records in an
// order far from the one they were made in. The order is left as it is when
// no memory can be had for it.
template <class T>
void OrderByAddress(std::vector<T*>& items)
{
    constexpr size_t kLeast = 1024;
    if (items.size() < kLeast)
        return;
    uintptr_t least = UINTPTR_MAX, greatest = 0, previous = 0;
    bool ordered = true;
    for (T* item : items)
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(item);
        ordered = ordered && at >= previous;
        previous = at;
        least = std::min(least, at);
        greatest = std::max(greatest, at);
    }
    if (ordered)
        return;
    // A radix sort of the offsets from the least, a digit at a time from
    // the lowest; the low bits of aligned pointers are all 0.
    constexpr int kDigitBits = 11;
    constexpr size_t kBuckets = size_t(1) << kDigitBits;
    constexpr int kAlignBits = alignof(T) >= 8 ? 3 : alignof(T) >= 4 ? 2 : alignof(T) >= 2 ? 1 : 0;
    const uintptr_t span = (greatest - least) >> kAlignBits;
    std::vector<T*> sorted;
    std::vector<size_t> starts;
    try
    {
        sorted.resize(items.size());
        starts.resize(kBuckets);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    const auto digit = [least](T* item, int shift) {
        return static_cast<size_t>(((reinterpret_cast<uintptr_t>(item) - least) >> (kAlignBits + shift)) &
                                   (kBuckets - 1));
    };
    for (int shift = 0; shift < 64 - kAlignBits && (span >> shift) != 0; shift += kDigitBits)
    {
        std::fill(starts.begin(), starts.end(), 0);
        for (T* item : items)
            ++starts[digit(item, shift)];
        size_t at = 0;
        for (size_t& start : starts)
            at += std::exchange(start, at);
        for (T* item : items)
            sorted[starts[digit(item, shift)]++] = item;
        items.swap(sorted);
    }
}

// Reads a count; an i8 count of 0 or less is empty. A count whose elements
// (at least minElementSize bytes each) cannot fit in the bytes left fails, as
// does one that would take an array already holding `held` elements past the
// width.
bool ReadCount(BufferedDataInputStream& in, CountWidth width, size_t minElementSize, size_t& count, size_t held = 0);
// Room to reserve for a count read from the stream: none when the stream
// cannot tell how many bytes are left (the count was not checked then).
size_t RoomFor(const BufferedDataInputStream& in, size_t count);
// Writes a count; fails when it does not fit the width.
bool WriteCount(BufferedDataOutputStream& out, CountWidth width, size_t count);

// Owned (or listed) parts stored in full. With Presence, every element is
// preceded by a flag and a 0 flag stands for no element.
template <class T, CountWidth W, bool Presence = false>
class DatabaseObjectArray : public StoredContainer
{
public:
    explicit DatabaseObjectArray(bool owns = true) : m_owns(owns) {}
    DatabaseObjectArray(const DatabaseObjectArray&) = delete;
    DatabaseObjectArray& operator=(const DatabaseObjectArray&) = delete;
    ~DatabaseObjectArray() override { Clear(); }

    bool Read(BufferedDataInputStream& in) override { return ReadWithProgress(in, nullptr); }
    bool Write(BufferedDataOutputStream& out) override { return WriteWithProgress(out, nullptr); }
    bool ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress) override;
    bool WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress) override;

    void Clear() override
    {
        if (m_owns)
        {
            // The elements are fetched together, not one miss at a time;
            // those that go whole with their arena are left alone.
            const bool releasing = PoolArena::Releasing();
            for (T* element : m_elements)
                if (!releasing || !PoolArena::Skips(element))
                    __builtin_prefetch(element);
            for (T* element : m_elements)
                if (!releasing || !PoolArena::Skips(element))
                    delete element;
        }
        m_elements.clear();
        m_elements.shrink_to_fit();
    }

    bool GetOwns() const { return m_owns; }
    void SetOwns(bool owns) { m_owns = owns; }

    size_t GetCount() const { return m_elements.size(); }
    bool IsEmpty() const { return m_elements.empty(); }
    T* GetAt(size_t index) const { return index < m_elements.size() ? m_elements[index] : nullptr; }
    T* GetAt(int index) const { return index < 0 ? nullptr : GetAt(static_cast<size_t>(index)); }
    // Appends; false (nothing changed) when the count width is full.
    bool Add(T* element)
    {
        if (m_elements.size() >= MaxCount(W))
            return false;
        m_elements.push_back(element);
        return true;
    }
    // Appends the elements in order, taking each one appended out of
    // elements; false when the count width is full before the last (the
    // rest stay there).
    template <class List>
    bool AddAll(List& elements)
    {
        if constexpr (std::is_same_v<List, PointerList<T*>>)
        {
            if (m_elements.empty() && elements.size() <= MaxCount(W))
            {
                m_elements.swap(elements);
                return true;
            }
        }
        const size_t room = MaxCount(W) - std::min(MaxCount(W), m_elements.size());
        const auto taken = elements.begin() + static_cast<std::ptrdiff_t>(std::min(room, elements.size()));
        m_elements.insert(m_elements.end(), elements.begin(), taken);
        elements.erase(elements.begin(), taken);
        return elements.empty();
    }
    bool Insert(size_t index, T* element)
    {
        if (m_elements.size() >= MaxCount(W) || index > m_elements.size())
            return false;
        m_elements.insert(m_elements.begin() + index, element);
        return true;
    }
    // Takes the element out without deleting it; -1 when absent.
    int Remove(const T* element)
    {
        auto it = std::find(m_elements.begin(), m_elements.end(), element);
        if (it == m_elements.end())
            return -1;
        int index = static_cast<int>(it - m_elements.begin());
        m_elements.erase(it);
        return index;
    }
    // Takes the element out and deletes it when the array owns it.
    bool Delete(T* element)
    {
        if (Remove(element) < 0)
            return false;
        if (m_owns)
            delete element;
        return true;
    }
    // Takes out, last first, every element the predicate picks, deleting
    // it when the array owns it; the number taken out.
    template <class Pred>
    size_t DeleteWhere(Pred pick)
    {
        size_t removed = 0;
        for (size_t i = m_elements.size(); i-- > 0;)
        {
            T* element = m_elements[i];
            if (!pick(element))
                continue;
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(i));
            if (m_owns)
                delete element;
            ++removed;
        }
        return removed;
    }
    int IndexOf(const T* element) const
    {
        auto it = std::find(m_elements.begin(), m_elements.end(), element);
        return it == m_elements.end() ? -1 : static_cast<int>(it - m_elements.begin());
    }

    PointerList<T*>& Elements() { return m_elements; }
    const PointerList<T*>& Elements() const { return m_elements; }
    T* const* begin() const { return m_elements.begin(); }
    T* const* end() const { return m_elements.end(); }

private:
    PointerList<T*> m_elements;
    bool m_owns;
};

// References to records of a table, stored as database ids or (Unique) as
// unique ids. Never owns its records.
template <class T, CountWidth W, bool Unique = false>
class DatabaseRecordArray : public Streamable
{
public:
    DatabaseRecordArray() = default;
    DatabaseRecordArray(const DatabaseRecordArray& other) : Streamable(other), m_elements(other.m_elements) {}
    DatabaseRecordArray& operator=(const DatabaseRecordArray& other)
    {
        m_elements = other.m_elements;
        m_index.reset();
        return *this;
    }

    bool Read(BufferedDataInputStream& in) override
    {
        size_t count = 0;
        if (!ReadCount(in, W, 4, count, m_elements.size()))
            return false;
        m_index.reset();
        m_elements.reserve(m_elements.size() + RoomFor(in, count));
        for (size_t i = 0; i < count; ++i)
        {
            int32_t id = -1;
            if (!in.ReadInt32(id))
                return false;
            RecordRef<T> ref;
            ref.SetRawId(id);
            m_elements.push_back(ref);
        }
        return true;
    }

    bool Write(BufferedDataOutputStream& out) override
    {
        if (!WriteCount(out, W, m_elements.size()))
            return false;
        for (const RecordRef<T>& ref : m_elements)
        {
            bool ok;
            if (!ref.IsResolved())
                ok = out.WriteInt32(ref.GetRawId());
            else if (Unique)
                ok = WriteRecordUniqueId(out, AsRecord(ref.Get()));
            else
                ok = WriteRecordReference(out, AsRecord(ref.Get()));
            if (!ok)
                return false;
        }
        return true;
    }

    size_t GetCount() const { return m_elements.size(); }
    bool IsEmpty() const { return m_elements.empty(); }
    T* GetAt(size_t index) const { return index < m_elements.size() ? m_elements[index].Get() : nullptr; }
    T* GetAt(int index) const { return index < 0 ? nullptr : GetAt(static_cast<size_t>(index)); }
    bool Add(T* record)
    {
        if (m_elements.size() >= MaxCount(W))
            return false;
        m_elements.emplace_back(record);
        if (m_index)
            m_index->insert(record);
        return true;
    }
    // Appends a record that is not listed yet; false when it is or the list
    // is full. Long lists answer the test from an index.
    bool AddUnique(T* record) { return !Contains(record) && Add(record); }
    // Whether the record is listed (as a resolved reference).
    bool Contains(const T* record) const
    {
        if (m_elements.size() < kIndexedFrom)
            return IndexOf(record) >= 0;
        if (!m_index)
        {
            m_index = std::make_unique<std::unordered_set<const T*>>();
            m_index->reserve(m_elements.size());
            for (const RecordRef<T>& ref : m_elements)
                if (ref.IsResolved())
                    m_index->insert(ref.Get());
        }
        return m_index->count(record) > 0;
    }
    // Removes the first occurrence; -1 when absent.
    int Remove(const T* record)
    {
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (m_elements[i].IsResolved() && m_elements[i].Get() == record)
            {
                m_elements.erase(m_elements.begin() + i);
                m_index.reset();
                return static_cast<int>(i);
            }
        return -1;
    }
    // Removes every occurrence; the number removed.
    size_t RemoveAll(const T* record)
    {
        m_index.reset();
        size_t before = m_elements.size();
        m_elements.erase(
            std::remove_if(m_elements.begin(), m_elements.end(),
                           [record](const RecordRef<T>& r) { return r.IsResolved() && r.Get() == record; }),
            m_elements.end());
        return before - m_elements.size();
    }
    int IndexOf(const T* record) const
    {
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (m_elements[i].IsResolved() && m_elements[i].Get() == record)
                return static_cast<int>(i);
        return -1;
    }
    void Clear()
    {
        m_elements.clear();
        m_index.reset();
    }

    // The stored references, for ResolvePointers.
    std::vector<RecordRef<T>>& Refs()
    {
        m_index.reset();
        return m_elements;
    }
    const std::vector<RecordRef<T>>& Refs() const { return m_elements; }

private:
    // Lists this long answer Contains from a set of their records.
    static constexpr size_t kIndexedFrom = 32;

    std::vector<RecordRef<T>> m_elements;
    // Made on the first test of a long list; dropped by any change other
    // than an append.
    mutable std::unique_ptr<std::unordered_set<const T*>> m_index;
};

// One text entry per language; stored only in the language file.
template <class L>
class DatabaseLanguageArray
{
public:
    using EntryType = L;

    DatabaseLanguageArray() = default;
    DatabaseLanguageArray(const DatabaseLanguageArray&) = delete;
    DatabaseLanguageArray& operator=(const DatabaseLanguageArray&) = delete;
    virtual ~DatabaseLanguageArray() { Clear(); }

    virtual void Clear()
    {
        for (L* entry : m_entries)
            delete entry;
        m_entries.clear();
    }

    size_t GetCount() const { return m_entries.size(); }
    L* GetAt(size_t index) const { return index < m_entries.size() ? m_entries[index] : nullptr; }
    void Add(L* entry) { m_entries.push_back(entry); }
    // The entry of a language, null when none.
    L* Find(const Language* language) const
    {
        for (L* entry : m_entries)
            if (entry && entry->GetLanguage() == language)
                return entry;
        return nullptr;
    }
    // Deletes the entries of a language.
    void RemoveLanguage(const Language* language)
    {
        auto it = std::remove_if(m_entries.begin(), m_entries.end(), [language](L* e) {
            if (e && e->GetLanguage() == language)
            {
                delete e;
                return true;
            }
            return false;
        });
        m_entries.erase(it, m_entries.end());
    }

private:
    std::vector<L*> m_entries;
};

// Plain values with a count.
template <class V, CountWidth W>
class EditorDataArray : public Streamable
{
public:
    bool Read(BufferedDataInputStream& in) override
    {
        size_t count = 0;
        if (!ReadCount(in, W, sizeof(V), count, m_values.size()))
            return false;
        m_values.reserve(m_values.size() + RoomFor(in, count));
        for (size_t i = 0; i < count; ++i)
        {
            V value{};
            DataArchive archive(in);
            if (!archive(value))
                return false;
            m_values.push_back(value);
        }
        return true;
    }
    bool Write(BufferedDataOutputStream& out) override
    {
        if (!WriteCount(out, W, m_values.size()))
            return false;
        DataArchive archive(out);
        for (V value : m_values)
            if (!archive(value))
                return false;
        return true;
    }

    size_t GetCount() const { return m_values.size(); }
    bool IsEmpty() const { return m_values.empty(); }
    V GetAt(size_t index, V fallback = V()) const { return index < m_values.size() ? m_values[index] : fallback; }
    bool Add(V value)
    {
        if (m_values.size() >= MaxCount(W))
            return false;
        m_values.push_back(value);
        return true;
    }
    bool SetAt(size_t index, V value)
    {
        if (index >= m_values.size())
            return false;
        m_values[index] = value;
        return true;
    }
    void Clear() { m_values.clear(); }
    std::vector<V>& Values() { return m_values; }
    const std::vector<V>& Values() const { return m_values; }

private:
    std::vector<V> m_values;
};

using Int8Array = EditorDataArray<int8_t, CountWidth::U8>;
using Int16Array = EditorDataArray<int16_t, CountWidth::U8>;
// f32 values are carried as their raw bits.
using Float32Array = EditorDataArray<uint32_t, CountWidth::U8>;

// A list of texts with a u8 count.
class StringArray : public Streamable
{
public:
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;

    size_t GetCount() const { return m_texts.size(); }
    // The shared empty text past the end.
    const wxString& GetAt(uint8_t index) const;
    bool Add(const wxString& text);
    void Clear() { m_texts.clear(); }

private:
    std::vector<wxString> m_texts;
};

// Lets every element of an array resolve its references, reporting each
// one to the sink (or null).
template <class Array>
void ResolveElements(Array& array, Database& database, DatabaseProgress* progress);

// Lists that exist only while they hold something, kept by unique_ptr: the
// count (0 without a list) and the element at an index (null without).
template <class A, class D>
size_t OptionalCount(const std::unique_ptr<A, D>& list)
{
    return list ? list->GetCount() : 0;
}

template <class A, class D>
auto OptionalElementAt(const std::unique_ptr<A, D>& list, size_t index) -> decltype(list->GetAt(index))
{
    return list ? list->GetAt(index) : nullptr;
}

// Appends to a list made on first use; false, nothing changed, for null or
// when the list is full (a list made for it is dropped again).
template <class A, class T, class D>
bool AppendToOptional(std::unique_ptr<A, D>& list, T* element)
{
    if (!element)
        return false;
    if (!list)
        list.reset(new A());
    if (list->Add(element))
        return true;
    if (list->IsEmpty())
        list.reset();
    return false;
}

// Appends the elements in order to a list made on first use (AddAll); false
// when the list is full before the last (a list left empty is dropped).
template <class A, class List, class D>
bool AppendAllToOptional(std::unique_ptr<A, D>& list, List& elements)
{
    if (elements.empty())
        return true;
    if (!list)
        list.reset(new A());
    const bool all = list->AddAll(elements);
    if (list->IsEmpty())
        list.reset();
    return all;
}

// A list that exists only while it holds something: read into a new list
// that is dropped again when empty; a missing list is written empty.
template <class A, class D>
bool TransferOptionalList(DataArchive& archive, std::unique_ptr<A, D>& list)
{
    if (archive.IsReading())
    {
        std::unique_ptr<A, D> read(new A());
        if (!read->Read(*archive.GetInput()))
            return false;
        list = read->IsEmpty() ? nullptr : std::move(read);
        return true;
    }
    if (list)
        return list->Write(*archive.GetOutput());
    A empty;
    return empty.Write(*archive.GetOutput());
}

// A pooled owning array class of parts, e.g.
// GS_OBJECT_ARRAY(FutureRegenArray, FutureRegen, U16); its pool is defined
// with GS_DEFINE_POOL(FutureRegenArray, kFutureRegenArrayPoolBlocks).
#define GS_OBJECT_ARRAY(Array, T, Width) \
    class Array : public DatabaseObjectArray<T, CountWidth::Width> \
    { \
        GS_POOLED(Array) \
    }; \
    GS_DECLARE_POOL(Array, k##Array##PoolBlocks)

// The editing pages of a record.
class DBSectionArray : public DatabaseObjectArray<DatabaseRecordSection, CountWidth::U8>
{};

// The result list of a search; never stored.
class DBRecordArray : public DatabaseRecordArray<DatabaseRecord, CountWidth::U32>
{};

// An optional part behind a presence byte (any non-zero byte is present).
// Reading replaces the part; one that fails to read stays attached.
template <class P, class D>
bool TransferOptionalPart(DataArchive& archive, std::unique_ptr<P, D>& part)
{
    bool present = part != nullptr;
    if (!archive(present))
        return false;
    if (archive.IsReading())
    {
        part.reset(present ? new P() : nullptr);
        return !part || part->Read(*archive.GetInput());
    }
    return !part || part->Write(*archive.GetOutput());
}

#include "database/RecordArrays.inl"
