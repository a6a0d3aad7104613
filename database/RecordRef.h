// A stored reference to another record: either the raw id read from a file
// (a database id or a unique id, -1 for none) or, once resolved, a pointer.
#pragma once

#include <cstdint>

template <class T>
class RecordRef
{
public:
    RecordRef() = default;
    RecordRef(T* record) : m_record(record) {}

    // The record, or null while the reference is unresolved or empty.
    T* Get() const { return m_resolved ? m_record : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

    bool IsResolved() const { return m_resolved; }
    int32_t GetRawId() const { return m_id; }

    void SetRawId(int32_t id)
    {
        m_id = id;
        m_record = nullptr;
        m_resolved = false;
    }
    RecordRef& operator=(T* record)
    {
        m_record = record;
        m_id = -1;
        m_resolved = true;
        return *this;
    }
    void Clear() { *this = static_cast<T*>(nullptr); }

private:
    T* m_record = nullptr;
    int32_t m_id = -1;
    bool m_resolved = true;
};
