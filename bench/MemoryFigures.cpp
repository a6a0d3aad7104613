/*
 * Replaces every global operator new and delete of the process with malloc and free. While
 * counting is on, it tallies each live block by its malloc_usable_size into a histogram.
 * StartCountingHeapBlocks zeroes the tallies and turns counting on. PrintMemoryFigures turns it
 * off and prints the pools of PoolAllocatorBase and PoolArena, largest chunk bytes first. It then
 * prints the heaviest histogram bins and one totals line measured against mallinfo2 and the
 * resident size. Only blocks made after the start and still held at the print raise the bins, so
 * the start must come before the work being measured.
 */
#include "MemoryFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <vector>

#include "BenchSupport.h"
#include "database/PoolAllocator.h"
#include "database/PoolArena.h"

namespace
{
// Usable sizes up to this are counted one by one; larger ones together.
constexpr size_t kLargestCounted = 1024;
// The heap's own word in front of every block.
constexpr size_t kBlockHeader = sizeof(size_t);

bool g_counting = false;
// Indexes 0 to 1024 hold blocks of exactly that usable size, and index 1025 collects every larger
// one. A block made before counting began but released while counting lowers its bin, which can
// then go below zero.
long long g_blocks[kLargestCounted + 2] = {};

void Count(void* block, long long step)
{
    if (!g_counting || !block)
        return;
    const size_t size = malloc_usable_size(block);
    g_blocks[std::min(size, kLargestCounted + 1)] += step;
}

void* Allocate(std::size_t size)
{
    // A zero-byte request still gets a distinct non-null block, because malloc is asked for one
    // byte.
    void* block = std::malloc(size ? size : 1);
    Count(block, 1);
    return block;
}

void Release(void* block)
{
    Count(block, -1);
    std::free(block);
}

double Mb(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}
}

// Every operator new of the process, so that containers and texts count too.
void* operator new(std::size_t size)
{
    // Only the throwing form turns a null block into bad_alloc; the nothrow forms below pass null
    // back to the caller.
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    Release(block);
}
void operator delete[](void* block) noexcept
{
    Release(block);
}
// The sized forms ignore the size, since Release reads the size back from malloc_usable_size.
void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    Release(block);
}

void StartCountingHeapBlocks()
{
    std::fill(std::begin(g_blocks), std::end(g_blocks), 0);
    g_counting = true;
}

void PrintMemoryFigures()
{
    // Counting stops first, so the vector, the sort and the text made while printing leave the
    // bins unchanged.
    g_counting = false;
    // The process's pools and those of the database's arena.
    std::vector<const PoolAllocatorBase*> pools(PoolAllocatorBase::GetPools().begin(),
                                                PoolAllocatorBase::GetPools().end());
    PoolArena::VisitPools([&pools](const PoolAllocatorBase& pool) { pools.push_back(&pool); });
    std::sort(pools.begin(), pools.end(), [](const PoolAllocatorBase* a, const PoolAllocatorBase* b) {
        return a->GetChunkBytes() > b->GetChunkBytes();
    });
    double poolBytes = 0, usedBytes = 0;
    std::printf("%-28s %6s %10s %10s %9s %9s\n", "pool", "block", "used", "capacity", "used_mb", "chunk_mb");
    for (const PoolAllocatorBase* pool : pools)
    {
        const double used = static_cast<double>(pool->GetUsedCount()) * pool->GetBlockSize();
        poolBytes += static_cast<double>(pool->GetChunkBytes());
        usedBytes += used;
        // Every pool adds to both totals, but only pools with at least 64 KiB of chunks get a row.
        if (pool->GetChunkBytes() >= 64 * 1024)
            std::printf("%-28s %6d %10d %10lld %9.2f %9.2f\n", pool->GetName(), pool->GetBlockSize(),
                        pool->GetUsedCount(), static_cast<long long>(pool->GetCapacity()), Mb(used),
                        Mb(static_cast<double>(pool->GetChunkBytes())));
    }

    // Heap blocks made during the load and still held, by usable size.
    std::printf("%-28s %10s %9s\n", "heap block (usable bytes)", "count", "mb");
    double small = 0;
    std::vector<std::pair<double, size_t>> sizes;
    // Only bins up to kLargestCounted are summed, so small_blocks_mb leaves out the overflow bin.
    // For example, 1000 blocks of 24 usable bytes count as 1000 * (24 + 8) = 32000 bytes where
    // size_t is 8 bytes.
    for (size_t size = 0; size <= kLargestCounted; ++size)
        if (g_blocks[size] > 0)
        {
            const double bytes = static_cast<double>(g_blocks[size]) * (size + kBlockHeader);
            small += bytes;
            sizes.emplace_back(bytes, size);
        }
    // Sorting through reverse iterators puts the largest byte totals first; rows under 256 KiB are
    // then skipped.
    std::sort(sizes.rbegin(), sizes.rend());
    for (const auto& [bytes, size] : sizes)
        if (bytes >= 256 * 1024)
            std::printf("%-28zu %10lld %9.2f\n", size, g_blocks[size], Mb(bytes));

    const struct mallinfo2 heap = mallinfo2();
    // uordblks is the bytes malloc has handed out from its arenas and hblkhd the bytes in
    // separately mapped blocks; heap_beside_pools_mb subtracts the pools' chunk bytes from their
    // sum.
    const double heapBytes = static_cast<double>(heap.uordblks + heap.hblkhd);
    FigureLine line;
    line.Add("pool_chunks_mb", Mb(poolBytes), 1);
    line.Add("pool_used_mb", Mb(usedBytes), 1);
    line.Add("small_blocks_mb", Mb(small), 1);
    line.Add("heap_in_use_mb", Mb(heapBytes), 1);
    line.Add("heap_beside_pools_mb", Mb(heapBytes - poolBytes), 1);
    line.Add("rss_mb", Mb(static_cast<double>(ResidentBytes())), 1);
    std::printf("%s\n", line.Text().c_str());
}
