// A growable list of pointers that keeps up to two of them in place, with no
// memory of its own: most lists of a person's parts (contracts, languages,
// ties, days abroad) hold one or two, and a database holds a million such
// lists. Longer lists live on the heap as a vector's would, or in the arena
// of the object that holds the list (or of the thread that makes it), whose
// block sizes the capacity follows. The part of the vector interface the
// arrays use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#include "database/PoolArena.h"

template <class P>
class PointerList
{
    static_assert(std::is_pointer_v<P>, "a list of pointers");

public:
    using value_type = P;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = P&;
    using const_reference = const P&;
    using iterator = P*;
    using const_iterator = const P*;

    PointerList() = default;
    // Takes the other's elements; the other is left empty. A block stays
    // with the arena it came from: between homes, the elements are copied.
    PointerList(PointerList&& other)
    {
        if (other.OnHeap() && !Fits(other.m_heap))
        {
            insert(end(), other.begin(), other.end());
            other.clear();
            return;
        }
        if (other.OnHeap())
            PoolArena::MoveList(&other, this, other.m_heap);
        std::memcpy(&m_inline, &other.m_inline, sizeof m_inline);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = kInPlace;
    }
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    ~PointerList()
    {
        if (OnHeap())
            PoolArena::FreeList(this, m_heap);
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    P* data() { return OnHeap() ? m_heap : m_inline; }
    const P* data() const { return OnHeap() ? m_heap : m_inline; }

    iterator begin() { return data(); }
    iterator end() { return data() + m_size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    P& operator[](size_t index) { return data()[index]; }
    const P& operator[](size_t index) const { return data()[index]; }
    P& front() { return data()[0]; }
    const P& front() const { return data()[0]; }
    P& back() { return data()[m_size - 1]; }
    const P& back() const { return data()[m_size - 1]; }

    // Room for count elements in all; throws std::bad_alloc as a vector does.
    void reserve(size_t count)
    {
        if (count > m_capacity)
            Grow(count);
    }
    void push_back(P value)
    {
        if (m_size == m_capacity)
            Grow(GrownCapacity(m_size + 1));
        data()[m_size++] = value;
    }
    iterator insert(const_iterator at, P value)
    {
        const size_t index = static_cast<size_t>(at - begin());
        if (m_size == m_capacity)
            Grow(GrownCapacity(m_size + 1));
        P* items = data();
        std::memmove(items + index + 1, items + index, (m_size - index) * sizeof(P));
        items[index] = value;
        ++m_size;
        return items + index;
    }
    template <class It>
    iterator insert(const_iterator at, It first, It last)
    {
        const size_t index = static_cast<size_t>(at - begin());
        const size_t count = static_cast<size_t>(std::distance(first, last));
        if (count > std::numeric_limits<uint32_t>::max() - m_size)
            throw std::bad_alloc();
        if (m_size + count > m_capacity)
            Grow(GrownCapacity(m_size + count));
        P* items = data();
        std::memmove(items + index + count, items + index, (m_size - index) * sizeof(P));
        std::copy(first, last, items + index);
        m_size += static_cast<uint32_t>(count);
        return items + index;
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        P* items = data();
        const size_t index = static_cast<size_t>(first - items);
        const size_t count = static_cast<size_t>(last - first);
        std::memmove(items + index, items + index + count, (m_size - index - count) * sizeof(P));
        m_size -= static_cast<uint32_t>(count);
        return items + index;
    }
    void assign(size_t count, P value)
    {
        clear();
        reserve(count);
        std::fill_n(data(), count, value);
        m_size = static_cast<uint32_t>(count);
    }
    template <class It>
    void assign(It first, It last)
    {
        clear();
        insert(end(), first, last);
    }
    // Keeps the memory, as a vector does.
    void clear() { m_size = 0; }
    // Gives the memory back when the list is empty.
    void shrink_to_fit()
    {
        if (m_size == 0 && OnHeap())
        {
            PoolArena::FreeList(this, m_heap);
            m_capacity = kInPlace;
        }
    }
    void swap(PointerList& other)
    {
        if ((OnHeap() && !other.Fits(m_heap)) || (other.OnHeap() && !Fits(other.m_heap)))
        {
            std::vector<P> mine(begin(), end());
            assign(other.begin(), other.end());
            other.assign(mine.begin(), mine.end());
            return;
        }
        if (OnHeap())
            PoolArena::MoveList(this, &other, m_heap);
        if (other.OnHeap())
            PoolArena::MoveList(&other, this, other.m_heap);
        // The in-place elements are moved with the rest.
        std::swap(m_inline, other.m_inline);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr uint32_t kInPlace = 2;

    bool OnHeap() const { return m_capacity > kInPlace; }
    // Whether the block is from where this list takes its blocks: the
    // arena that holds the list, else the thread's, else the heap.
    bool Fits(const void* block) const
    {
        PoolArena* home = PoolArena::Find(this);
        return PoolArena::Find(block) == (home ? home : PoolArena::Current());
    }
    size_t GrownCapacity(size_t needed) const { return std::max<size_t>(needed, 2 * size_t(m_capacity)); }
    void Grow(size_t count)
    {
        if (count > std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        void* block = PoolArena::AllocList(this, count);
        if (!block)
            block = ::operator new(count * sizeof(P));
        P* items = static_cast<P*>(block);
        std::memcpy(items, data(), m_size * sizeof(P));
        if (OnHeap())
            PoolArena::FreeList(this, m_heap);
        m_heap = items;
        m_capacity = static_cast<uint32_t>(count);
    }

    union
    {
        P m_inline[kInPlace];
        P* m_heap;
    };
    uint32_t m_size = 0;
    uint32_t m_capacity = kInPlace;
};

template <class P>
bool operator==(const PointerList<P>& a, const PointerList<P>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
