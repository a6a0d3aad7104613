// Template bodies of the object array's read and write loops.
#pragma once

#include "database/DatabaseProgress.h"

template <class T, CountWidth W, bool Presence>
bool DatabaseObjectArray<T, W, Presence>::ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress)
{
    size_t count = 0;
    if (!ReadCount(in, W, 1, count, m_elements.size()))
        return false;
    if (progress)
        progress->SetItemCount(static_cast<int>(count));
    const size_t room = RoomFor(in, count);
    m_elements.reserve(m_elements.size() + room);
    ReservePoolBlocks<T>(room);
    for (size_t i = 0; i < count; ++i)
    {
        if (Presence)
        {
            bool present = false;
            if (!in.ReadBool(present))
                return false;
            if (!present)
                continue;
        }
        T* element = new T();
        if (!element->Read(in))
        {
            delete element;
            return false;
        }
        m_elements.push_back(element);
        if (progress)
            progress->SetItem(static_cast<int>(i + 1));
    }
    return true;
}

template <class T, CountWidth W, bool Presence>
bool DatabaseObjectArray<T, W, Presence>::WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress)
{
    const size_t count = m_elements.size();
    if (!WriteCount(out, W, count))
        return false;
    if (progress)
        progress->SetItemCount(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
    {
        if (Presence && !out.WriteBool(true))
            return false;
        if (!m_elements[i] || !m_elements[i]->Write(out))
            return false;
        if (progress)
            progress->SetItem(static_cast<int>(i + 1));
    }
    return true;
}

template <class Array>
void ResolveElements(Array& array, Database& database, DatabaseProgress* progress)
{
    const size_t count = array.GetCount();
    if (progress)
        progress->SetItemCount(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
    {
        if (auto* element = array.GetAt(i))
            element->ResolvePointers(database);
        if (progress)
            progress->SetItem(static_cast<int>(i + 1));
    }
}
