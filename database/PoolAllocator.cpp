#include "database/PoolAllocator.h"

#include <cstring>
#include <limits>

namespace
{
void* NextOf(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

void SetNext(void* block, void* next)
{
    std::memcpy(block, &next, sizeof next);
}
}

PoolAllocatorBase::PoolAllocatorBase(const char* /*name*/)
{
}

PoolAllocatorBase::~PoolAllocatorBase()
{
    Clear();
}

void PoolAllocatorBase::Init(int32_t blocksPerChunk, int32_t blockSize)
{
    constexpr int64_t kLink = static_cast<int64_t>(sizeof(void*));
    int64_t size = blockSize < kLink ? kLink : blockSize;
    size = (size + kLink - 1) / kLink * kLink;
    m_blocksPerChunk = blocksPerChunk;
    // A size of nothing or one that does not fit is left at 0, which makes
    // Alloc refuse.
    const bool usable = blockSize > 0 && size <= std::numeric_limits<int32_t>::max();
    m_blockSize = usable ? static_cast<int32_t>(size) : 0;
    m_head = nullptr;
    m_freeCount = 0;
    m_usedCount = 0;
}

bool PoolAllocatorBase::AddChunk()
{
    if (m_blocksPerChunk <= 0 || m_blockSize <= 0)
        return false;
    // Counts stay within i32: free + used is N times the chunk count.
    const int64_t total = static_cast<int64_t>(m_blocksPerChunk) * (static_cast<int64_t>(m_chunks.size()) + 1);
    if (total > std::numeric_limits<int32_t>::max())
        return false;
    const uint64_t bytes = static_cast<uint64_t>(m_blocksPerChunk) * static_cast<uint64_t>(m_blockSize);
    if constexpr (sizeof(size_t) < sizeof(uint64_t))
    {
        if (bytes > std::numeric_limits<size_t>::max())
            return false;
    }

    try
    {
        m_chunks.reserve(m_chunks.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    auto* chunk = static_cast<unsigned char*>(::operator new(static_cast<size_t>(bytes), std::nothrow));
    if (!chunk)
        return false;
    m_chunks.push_back(chunk);

    // Thread the blocks in ascending order in front of the current list.
    void* next = m_head;
    for (int32_t i = m_blocksPerChunk - 1; i >= 0; --i)
    {
        void* block = chunk + static_cast<size_t>(i) * static_cast<size_t>(m_blockSize);
        SetNext(block, next);
        next = block;
    }
    m_head = chunk;
    m_freeCount += m_blocksPerChunk;
    return true;
}

void* PoolAllocatorBase::Alloc()
{
    if (!m_head)
        AddChunk();
    if (!m_head)
        return nullptr;
    void* block = m_head;
    m_head = NextOf(block);
    --m_freeCount;
    ++m_usedCount;
    return block;
}

void PoolAllocatorBase::Free(void* block)
{
    if (!block)
        return;
    SetNext(block, m_head);
    m_head = block;
    ++m_freeCount;
    --m_usedCount;
}

void PoolAllocatorBase::Clear()
{
    for (void* chunk : m_chunks)
        ::operator delete(chunk);
    std::vector<void*>().swap(m_chunks);
    m_head = nullptr;
    m_freeCount = 0;
    m_usedCount = 0;
}
