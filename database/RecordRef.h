// A stored reference to another record: either the raw id read from a file
// (a database id or a unique id, -1 for none) or, once resolved, a pointer.
#pragma once

#include <cstdint>

// One 64-bit word: a resolved pointer as it is (records are never at an odd
// address), a raw id in the high half with the low bit set.
template <class T>
class RecordRef
{
public:
    RecordRef() = default;
    RecordRef(T* record) : m_bits(FromPointer(record)) {}

    // The record, or null while the reference is unresolved or empty.
    T* Get() const { return IsResolved() ? reinterpret_cast<T*>(static_cast<uintptr_t>(m_bits)) : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

    bool IsResolved() const { return (m_bits & kRawTag) == 0; }
    int32_t GetRawId() const { return IsResolved() ? -1 : static_cast<int32_t>(static_cast<uint32_t>(m_bits >> 32)); }

    void SetRawId(int32_t id) { m_bits = (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | kRawTag; }
    RecordRef& operator=(T* record)
    {
        m_bits = FromPointer(record);
        return *this;
    }
    void Clear() { m_bits = 0; }

private:
    static constexpr uint64_t kRawTag = 1;
    static uint64_t FromPointer(T* record) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record)); }

    uint64_t m_bits = 0;
};
