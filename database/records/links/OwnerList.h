// An owner's list of the link records that name it: made on first use,
// never stored, in the order the records attach themselves.
#pragma once

#include <cstddef>
#include <memory>

template <class A, class T>
class OwnerList
{
public:
    size_t GetCount() const { return m_list ? m_list->GetCount() : 0; }
    // Null out of range.
    T* GetAt(size_t index) const { return m_list ? m_list->GetAt(index) : nullptr; }
    bool Contains(const T* record) const { return m_list && m_list->IndexOf(record) >= 0; }
    // Appends a record not yet listed; false for null, a listed record or a
    // full list.
    bool Add(T* record)
    {
        if (!record || Contains(record))
            return false;
        if (!m_list)
            m_list.reset(new A());
        return m_list->Add(record);
    }
    // Takes every occurrence out; false when the record was not listed.
    bool Remove(const T* record) { return m_list && m_list->RemoveAll(record) > 0; }

private:
    std::unique_ptr<A> m_list;
};
