/*
 * Fixed-size block pools. A pool cuts chunks into blocks of one size and hands them out from a
 * free list first. That list is threaded through the freed blocks themselves. When it is empty,
 * blocks come from the untouched tail of the newest chunk. Chunks come from ChunkMemory unless a
 * subclass overrides TakeChunk and GiveChunk. Init must run before Alloc: until then the chunk
 * size is 0, so AddChunk refuses and Alloc returns null. Listed pools are kept in a process-wide
 * registry for the memory figures.
 */
#include "database/PoolAllocator.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "database/ChunkMemory.h"

namespace
{
// A free block holds its link in its first pointer-sized bytes, and Init makes every block at
// least that large. memcpy reads the link without treating the block's memory as a typed pointer.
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

// A function-local static, so the registry is built on first use even by a pool constructed during
// static initialisation.
std::vector<PoolAllocatorBase*>& Pools()
{
    static std::vector<PoolAllocatorBase*> s_pools;
    return s_pools;
}
}

PoolAllocatorBase::PoolAllocatorBase(const char* name, bool listed) : m_name(name)
{
    if (!listed)
        return;
    // Pools live until the process ends; a failed entry only hides a pool
    // from the figures.
    try
    {
        Pools().push_back(this);
    }
    catch (const std::bad_alloc&)
    {
    }
}

PoolAllocatorBase::~PoolAllocatorBase()
{
    Clear();
    std::vector<PoolAllocatorBase*>& pools = Pools();
    pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

const std::vector<PoolAllocatorBase*>& PoolAllocatorBase::GetPools()
{
    return Pools();
}

void PoolAllocatorBase::Init(int32_t blocksPerChunk, int32_t blockSize)
{
    constexpr int64_t kLink = static_cast<int64_t>(sizeof(void*));
    int64_t size = blockSize < kLink ? kLink : blockSize;
    // Worked sizes, with 8-byte pointers: a blockSize of 3 becomes 8, and 12 becomes 16. Rounding
    // to the pointer size keeps every block aligned for its free-list link.
    size = (size + kLink - 1) / kLink * kLink;
    m_blocksPerChunk = blocksPerChunk;
    // A size of nothing or one that does not fit is left at 0, which makes
    // Alloc refuse.
    const bool usable = blockSize > 0 && size <= std::numeric_limits<int32_t>::max();
    m_blockSize = usable ? static_cast<int32_t>(size) : 0;
    m_head = nullptr;
    m_fresh = nullptr;
    m_freshEnd = nullptr;
    m_freeCount = 0;
    m_usedCount = 0;
}

bool PoolAllocatorBase::AddChunk(int64_t blocks)
{
    if (m_blocksPerChunk <= 0 || m_blockSize <= 0 || blocks <= 0)
        return false;
    // Counts stay within i32.
    if (GetCapacity() + blocks > std::numeric_limits<int32_t>::max())
        return false;
    const uint64_t bytes = static_cast<uint64_t>(blocks) * static_cast<uint64_t>(m_blockSize);
    if constexpr (sizeof(size_t) < sizeof(uint64_t))
    {
        if (bytes > std::numeric_limits<size_t>::max())
            return false;
    }

    try
    {
        // The slot is reserved before the chunk is taken, so the push_back below cannot throw and
        // leave a taken chunk unrecorded.
        m_chunks.reserve(m_chunks.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    void* chunk = TakeChunk(static_cast<size_t>(bytes));
    if (!chunk)
        return false;
    m_chunks.push_back(chunk);

    // What is left of the previous fresh run joins the free list, so the
    // new chunk's blocks come next in ascending order.
    for (unsigned char* block = m_freshEnd; block > m_fresh;)
    {
        // Walks the unused tail backwards, pushing each block, so the lowest address ends up on
        // top of the free list. For example, with 16-byte blocks and 48 bytes left, the blocks at
        // +32, +16 and +0 are pushed, and +0 is handed out first.
        block -= m_blockSize;
        SetNext(block, m_head);
        m_head = block;
    }
    m_fresh = static_cast<unsigned char*>(chunk);
    m_freshEnd = m_fresh + bytes;
    m_freeCount += static_cast<int32_t>(blocks);
    return true;
}

bool PoolAllocatorBase::Reserve(size_t count)
{
    if (m_blocksPerChunk <= 0 || count <= static_cast<size_t>(m_blocksPerChunk) ||
        count <= static_cast<size_t>(m_freeCount))
        return true;
    const uint64_t missing = count - static_cast<size_t>(m_freeCount);
    if (missing > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return false;
    const int64_t perChunk = m_blocksPerChunk;
    // Rounds the shortfall up to whole chunks. With 100 blocks per chunk, 10 free and a count of
    // 250, missing is 240, and one chunk of 300 blocks is added.
    const int64_t blocks = (static_cast<int64_t>(missing) + perChunk - 1) / perChunk * perChunk;
    return AddChunk(blocks);
}

void* PoolAllocatorBase::Alloc()
{
    void* block = m_head;
    if (block)
        m_head = NextOf(block);
    else
    {
        // Only when both the free list and the fresh run are exhausted is a new chunk of the
        // configured size added.
        if (m_fresh == m_freshEnd && !AddChunk(m_blocksPerChunk))
            return nullptr;
        block = m_fresh;
        m_fresh += m_blockSize;
    }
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

void* PoolAllocatorBase::TakeChunk(size_t bytes)
{
    return ChunkMemory::Allocate(bytes);
}

void PoolAllocatorBase::GiveChunk(void* chunk)
{
    ChunkMemory::Release(chunk);
}

void PoolAllocatorBase::Clear()
{
    for (void* chunk : m_chunks)
        GiveChunk(chunk);
    std::vector<void*>().swap(m_chunks);
    m_head = nullptr;
    m_fresh = nullptr;
    m_freshEnd = nullptr;
    m_freeCount = 0;
    m_usedCount = 0;
}
