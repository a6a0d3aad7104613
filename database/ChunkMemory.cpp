#include "database/ChunkMemory.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ChunkMemory
{
namespace
{
constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kAlign = alignof(std::max_align_t);

enum class Source : uint32_t
{
    Heap,
    Shared,
    Own
};

// In front of every chunk.
struct Header
{
    // Bytes from the header to the end of the chunk.
    size_t bytes;
    // The mapping of an own region: its length (it starts at the header).
    size_t mapped;
    Source source;
};
constexpr size_t kHeaderBytes = (sizeof(Header) + kAlign - 1) / kAlign * kAlign;

size_t RoundUp(size_t value, size_t step)
{
    return (value + step - 1) / step * step;
}

// A mapping of bytes (a multiple of the huge page) starting at a huge-page
// boundary, marked for huge pages when huge is set; null when none could be
// had.
unsigned char* MapRegion(size_t bytes, bool huge)
{
#ifdef __linux__
    if (bytes > SIZE_MAX - kHugePage)
        return nullptr;
    // Mapped a huge page longer, then trimmed to the boundary.
    const size_t span = bytes + kHugePage;
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* raw = static_cast<unsigned char*>(mapped);
    const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
    auto* start = raw + (RoundUp(at, kHugePage) - at);
    if (start > raw)
        ::munmap(raw, static_cast<size_t>(start - raw));
    const size_t tail = static_cast<size_t>(raw + span - (start + bytes));
    if (tail > 0)
        ::munmap(start + bytes, tail);
#ifdef MADV_HUGEPAGE
    // Only a hint: without huge pages the region works with small ones.
    if (huge)
        ::madvise(start, bytes, MADV_HUGEPAGE);
#endif
    return start;
#else
    (void)bytes;
    (void)huge;
    return nullptr;
#endif
}

void UnmapRegion(void* start, size_t bytes)
{
#ifdef __linux__
    ::munmap(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

struct State
{
    std::mutex lock;
    // The free part of the newest shared region.
    unsigned char* cursor = nullptr;
    unsigned char* end = nullptr;
    // Released chunks of shared regions by their size with the header.
    std::unordered_map<size_t, std::vector<unsigned char*>> kept;
    size_t keptCount = 0;
    size_t regionBytes = 0;
};

// Never destroyed: pools may release chunks while the process ends.
State& GetState()
{
    static State* s_state = new State();
    return *s_state;
}

void* Finish(unsigned char* at, size_t bytes, size_t mapped, Source source)
{
    auto* header = new (at) Header{bytes, mapped, source};
    return reinterpret_cast<unsigned char*>(header) + kHeaderBytes;
}

void* FromHeap(size_t bytes)
{
    void* at = ::operator new(bytes, std::nothrow);
    return at ? Finish(static_cast<unsigned char*>(at), bytes, 0, Source::Heap) : nullptr;
}
}

void* Allocate(size_t bytes)
{
    if (bytes == 0 || bytes > SIZE_MAX / 2)
        return nullptr;
    const size_t total = RoundUp(bytes + kHeaderBytes, kAlign);
    State& state = GetState();
    if (total >= kOwnRegionBytes)
    {
        const size_t mapped = RoundUp(total, kHugePage);
        unsigned char* region = MapRegion(mapped, true);
        if (!region)
            return FromHeap(total);
        std::lock_guard<std::mutex> guard(state.lock);
        state.regionBytes += mapped;
        return Finish(region, total, mapped, Source::Own);
    }

    std::lock_guard<std::mutex> guard(state.lock);
    auto found = state.kept.find(total);
    if (found != state.kept.end() && !found->second.empty())
    {
        unsigned char* at = found->second.back();
        found->second.pop_back();
        --state.keptCount;
        return at + kHeaderBytes;
    }
    if (static_cast<size_t>(state.end - state.cursor) < total)
    {
        // The rest of the old region is left unused; its untouched pages
        // never take memory.
        const bool first = !state.cursor;
        const size_t size = first ? kFirstSharedRegionBytes : kSharedRegionBytes;
        unsigned char* region = MapRegion(size, !first);
        if (!region)
            return FromHeap(total);
        state.regionBytes += size;
        state.cursor = region;
        state.end = region + size;
    }
    unsigned char* at = state.cursor;
    state.cursor += total;
    return Finish(at, total, 0, Source::Shared);
}

void Release(void* chunk)
{
    if (!chunk)
        return;
    unsigned char* at = static_cast<unsigned char*>(chunk) - kHeaderBytes;
    const Header header = *reinterpret_cast<Header*>(at);
    State& state = GetState();
    switch (header.source)
    {
    case Source::Heap:
        ::operator delete(at);
        return;
    case Source::Own:
    {
        UnmapRegion(at, header.mapped);
        std::lock_guard<std::mutex> guard(state.lock);
        state.regionBytes -= header.mapped;
        return;
    }
    case Source::Shared:
    {
        std::lock_guard<std::mutex> guard(state.lock);
        try
        {
            state.kept[header.bytes].push_back(at);
            ++state.keptCount;
        }
        catch (const std::bad_alloc&)
        {
            // Not kept: the chunk stays unused in its region.
        }
        return;
    }
    }
}

void ReturnFreeHeapPages()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

size_t GetKeptChunkCount()
{
    State& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.keptCount;
}

size_t GetRegionBytes()
{
    State& state = GetState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.regionBytes;
}
}
