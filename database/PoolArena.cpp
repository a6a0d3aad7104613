#include "database/PoolArena.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "database/OptionalText.h"
#include "database/PoolAllocator.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace
{
struct ClassInfo
{
    const char* name = nullptr;
    int32_t blockSize = 0;
    int32_t blocksPerChunk = 0;
    bool releasable = false;
    PoolArena::GlobalPool global = nullptr;
};

// Written once per class before its index is handed out.
std::array<ClassInfo, PoolArena::kMaxClasses>& Classes()
{
    static std::array<ClassInfo, PoolArena::kMaxClasses> s_classes;
    return s_classes;
}

std::mutex& ClassesLock()
{
    static std::mutex s_lock;
    return s_lock;
}

int& ClassCount()
{
    static int s_count = 0;
    return s_count;
}

// List block capacities: every count from 3 to 16, then four steps to each
// doubling; a list grows by doubling, so most blocks fit their lists.
const std::vector<size_t>& ListCapacities()
{
    static const std::vector<size_t> s_capacities = [] {
        std::vector<size_t> capacities;
        for (size_t count = 3; count <= 16; ++count)
            capacities.push_back(count);
        for (size_t base = 16; base < PoolArena::kLargestList; base *= 2)
            for (size_t step = 5; step <= 8; ++step)
                capacities.push_back(base * step / 4);
        return capacities;
    }();
    return s_capacities;
}

int ListClassFor(size_t count)
{
    const std::vector<size_t>& capacities = ListCapacities();
    const auto at = std::lower_bound(capacities.begin(), capacities.end(), count);
    return at == capacities.end() ? -1 : static_cast<int>(at - capacities.begin());
}

int ListClassCount()
{
    return static_cast<int>(ListCapacities().size());
}

size_t ReservedBytes()
{
    return PoolArena::kMaxClasses * PoolArena::kClassBytes + static_cast<size_t>(ListClassCount()) * PoolArena::kListBytes;
}

constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kSmallPagedBytes = 8 * 1024 * 1024;
constexpr int kMaxArenas = 16;
std::atomic<PoolArena*> s_arenas[kMaxArenas];
thread_local PoolArena* t_current = nullptr;
}

std::atomic<int> PoolArena::s_count{0};
std::atomic<int> PoolArena::s_releasing{0};

// A pool whose chunks come from one range of its arena; the range goes with
// the arena, so a chunk is never given back on its own.
class PoolArena::Pool : public PoolAllocatorBase
{
public:
    Pool(const char* name, PoolArena& arena, int range, int32_t blocksPerChunk, int32_t blockSize)
        : PoolAllocatorBase(name, false), m_arena(arena), m_range(range)
    {
        Init(blocksPerChunk, blockSize);
    }
    ~Pool() override { Clear(); }

protected:
    void* TakeChunk(size_t bytes) override { return m_arena.TakeFrom(m_range, bytes); }
    void GiveChunk(void*) override {}

private:
    PoolArena& m_arena;
    int m_range;
};

int PoolArena::RegisterClass(const char* name, int32_t blockSize, int32_t blocksPerChunk, bool releasable,
                             GlobalPool global)
{
    std::lock_guard<std::mutex> guard(ClassesLock());
    int& count = ClassCount();
    if (count >= kMaxClasses)
        return -1;
    ClassInfo& info = Classes()[static_cast<size_t>(count)];
    info.name = name;
    info.blockSize = blockSize;
    info.blocksPerChunk = blocksPerChunk;
    info.releasable = releasable;
    info.global = global;
    return count++;
}

std::unique_ptr<PoolArena> PoolArena::Create()
{
#if defined(__linux__) && !defined(GS_PLAIN_POOLS)
    const size_t bytes = ReservedBytes();
    // Address space only: pages are backed when first touched.
    void* mapped = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* raw = static_cast<unsigned char*>(mapped);
    const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
    auto* base = raw + ((at + kHugePage - 1) / kHugePage * kHugePage - at);
    if (base > raw)
        ::munmap(raw, static_cast<size_t>(base - raw));
    if (raw + bytes + kHugePage > base + bytes)
        ::munmap(base + bytes, static_cast<size_t>(raw + bytes + kHugePage - (base + bytes)));

    std::unique_ptr<PoolArena> arena;
    try
    {
        arena.reset(new PoolArena(base, bytes));
    }
    catch (const std::bad_alloc&)
    {
        ::munmap(base, bytes);
        return nullptr;
    }
    for (auto& slot : s_arenas)
    {
        PoolArena* empty = nullptr;
        if (slot.compare_exchange_strong(empty, arena.get()))
        {
            s_count.fetch_add(1, std::memory_order_release);
            return arena;
        }
    }
    // Every slot taken: the caller goes on without an arena.
    arena->m_bytes = 0;
    ::munmap(base, bytes);
    return nullptr;
#else
    return nullptr;
#endif
}

PoolArena::PoolArena(unsigned char* base, size_t bytes)
    : m_base(base), m_bytes(bytes), m_ranges(new Range[static_cast<size_t>(kMaxClasses + ListClassCount())]),
      m_pools(new std::atomic<Pool*>[static_cast<size_t>(kMaxClasses + ListClassCount())]),
      m_listLocks(new std::mutex[static_cast<size_t>(ListClassCount())])
{
    const int ranges = kMaxClasses + ListClassCount();
    for (int range = 0; range < ranges; ++range)
    {
        const size_t length = range < kMaxClasses ? kClassBytes : kListBytes;
        unsigned char* start =
            base + (range < kMaxClasses ? range * kClassBytes
                                        : kMaxClasses * kClassBytes + static_cast<size_t>(range - kMaxClasses) * kListBytes);
        m_ranges[static_cast<size_t>(range)] = Range{start, start + length};
        m_pools[static_cast<size_t>(range)].store(nullptr, std::memory_order_relaxed);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // A range's first pages stay small: most classes use little of
        // them. Past them, a load's many pages come in one fault each.
        ::madvise(start + kSmallPagedBytes, length - kSmallPagedBytes, MADV_HUGEPAGE);
#endif
    }
}

PoolArena::~PoolArena()
{
    if (m_bytes == 0)
        return;
    for (auto& slot : s_arenas)
    {
        PoolArena* self = this;
        if (slot.compare_exchange_strong(self, nullptr))
        {
            s_count.fetch_sub(1, std::memory_order_release);
            break;
        }
    }
    const bool released = m_releasing;
    if (m_releasing)
    {
        m_releasing = false;
        s_releasing.fetch_sub(1, std::memory_order_relaxed);
    }
    // The texts of objects that were not taken apart.
    if (released)
        for (OptionalText* text : m_texts)
            text->m_text.reset();
    // Blocks still in use outside a release belong to objects others hold:
    // their memory stays.
    const bool keep = !released && GetUsedCount() > 0;
    const int ranges = kMaxClasses + ListClassCount();
    for (int range = 0; range < ranges; ++range)
        delete m_pools[static_cast<size_t>(range)].load(std::memory_order_relaxed);
#ifdef __linux__
    if (!keep)
        ::munmap(m_base, m_bytes);
#endif
}

PoolArena* PoolArena::Current()
{
    return t_current;
}

PoolArena::Scope::Scope(PoolArena* arena) : m_previous(t_current)
{
    t_current = arena;
}

PoolArena::Scope::~Scope()
{
    t_current = m_previous;
}

PoolArena* PoolArena::FindSlow(const void* address)
{
    const auto* at = static_cast<const unsigned char*>(address);
    for (auto& slot : s_arenas)
    {
        PoolArena* arena = slot.load(std::memory_order_acquire);
        if (arena && at >= arena->m_base && static_cast<size_t>(at - arena->m_base) < arena->m_bytes)
            return arena;
    }
    return nullptr;
}

int PoolArena::ClassOf(const void* address) const
{
    const size_t offset = static_cast<size_t>(static_cast<const unsigned char*>(address) - m_base);
    if (offset < kMaxClasses * kClassBytes)
        return static_cast<int>(offset / kClassBytes);
    return kMaxClasses + static_cast<int>((offset - kMaxClasses * kClassBytes) / kListBytes);
}

void* PoolArena::TakeFrom(int range, size_t bytes)
{
    Range& free = m_ranges[static_cast<size_t>(range)];
    bytes = (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (bytes > static_cast<size_t>(free.end - free.next))
        return nullptr;
    void* chunk = free.next;
    free.next += bytes;
    return chunk;
}

PoolArena::Pool* PoolArena::PoolFor(int index)
{
    std::atomic<Pool*>& slot = m_pools[static_cast<size_t>(index)];
    Pool* pool = slot.load(std::memory_order_acquire);
    if (pool)
        return pool;
    std::lock_guard<std::mutex> guard(m_poolsLock);
    pool = slot.load(std::memory_order_relaxed);
    if (!pool)
    {
        ClassInfo info;
        {
            std::lock_guard<std::mutex> classes(ClassesLock());
            info = Classes()[static_cast<size_t>(index)];
        }
        pool = new (std::nothrow) Pool(info.name, *this, index, info.blocksPerChunk, info.blockSize);
        slot.store(pool, std::memory_order_release);
    }
    return pool;
}

PoolArena::Pool* PoolArena::ListPoolFor(int listClass)
{
    const int range = kMaxClasses + listClass;
    std::atomic<Pool*>& slot = m_pools[static_cast<size_t>(range)];
    Pool* pool = slot.load(std::memory_order_acquire);
    if (pool)
        return pool;
    std::lock_guard<std::mutex> guard(m_poolsLock);
    pool = slot.load(std::memory_order_relaxed);
    if (!pool)
    {
        const size_t blockBytes = ListCapacities()[static_cast<size_t>(listClass)] * sizeof(void*);
        // Chunks of about 64 KB.
        const auto perChunk = static_cast<int32_t>(std::max<size_t>(1, (size_t(64) << 10) / blockBytes));
        pool = new (std::nothrow) Pool("list block", *this, range, perChunk, static_cast<int32_t>(blockBytes));
        slot.store(pool, std::memory_order_release);
    }
    return pool;
}

void* PoolArena::Alloc(int index)
{
    if (index < 0 || index >= kMaxClasses)
        return nullptr;
    Pool* pool = PoolFor(index);
    return pool ? pool->Alloc() : nullptr;
}

void PoolArena::Reserve(int index, size_t count)
{
    if (index < 0 || index >= kMaxClasses)
        return;
    if (Pool* pool = PoolFor(index))
        pool->Reserve(count);
}

void PoolArena::Free(void* block)
{
    if (Pool* pool = m_pools[static_cast<size_t>(ClassOf(block))].load(std::memory_order_acquire))
        pool->Free(block);
}

void* PoolArena::AllocList(const void* list, size_t& count)
{
    PoolArena* arena = Find(list);
    if (!arena)
        arena = t_current;
    if (!arena)
        return nullptr;
    const int listClass = ListClassFor(count);
    Pool* pool = listClass < 0 ? nullptr : arena->ListPoolFor(listClass);
    if (!pool)
        throw std::bad_alloc();
    void* block;
    {
        std::lock_guard<std::mutex> guard(arena->m_listLocks[static_cast<size_t>(listClass)]);
        block = pool->Alloc();
    }
    if (!block)
        throw std::bad_alloc();
    if (Find(list) != arena)
        arena->m_heldOutside.fetch_add(1, std::memory_order_relaxed);
    count = ListCapacities()[static_cast<size_t>(listClass)];
    return block;
}

void PoolArena::MoveList(const void* from, const void* to, const void* block)
{
    PoolArena* arena = Find(block);
    if (!arena)
        return;
    const bool wasOutside = Find(from) != arena;
    const bool isOutside = Find(to) != arena;
    if (wasOutside != isOutside)
        arena->m_heldOutside.fetch_add(isOutside ? 1 : -1, std::memory_order_relaxed);
}

void PoolArena::FreeList(const void* list, void* block)
{
    PoolArena* arena = Find(block);
    if (!arena)
    {
        ::operator delete(block);
        return;
    }
    if (Find(list) != arena)
        arena->m_heldOutside.fetch_sub(1, std::memory_order_relaxed);
    const int range = arena->ClassOf(block);
    Pool* pool = arena->m_pools[static_cast<size_t>(range)].load(std::memory_order_acquire);
    if (!pool)
        return;
    std::lock_guard<std::mutex> guard(arena->m_listLocks[static_cast<size_t>(range - kMaxClasses)]);
    pool->Free(block);
}

void PoolArena::TextMade(OptionalText* text)
{
    if (PoolArena* arena = Find(text))
    {
        std::lock_guard<std::mutex> guard(arena->m_textsLock);
        arena->m_texts.insert(text);
    }
}

void PoolArena::TextGone(OptionalText* text)
{
    if (PoolArena* arena = Find(text))
    {
        std::lock_guard<std::mutex> guard(arena->m_textsLock);
        arena->m_texts.erase(text);
    }
}

bool PoolArena::BeginRelease()
{
    if (m_releasing)
        return true;
    int classes;
    {
        std::lock_guard<std::mutex> guard(ClassesLock());
        classes = ClassCount();
    }
    for (int index = 0; index < classes; ++index)
    {
        const ClassInfo& info = Classes()[static_cast<size_t>(index)];
        if (!info.releasable)
            continue;
        PoolAllocatorBase* global = info.global ? info.global() : nullptr;
        if (global && global->GetUsedCount() > 0)
            return false;
    }
    m_releasing = true;
    s_releasing.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool PoolArena::SkipsSlow(const void* object)
{
    PoolArena* arena = Find(object);
    if (!arena || !arena->m_releasing)
        return false;
    const int index = arena->ClassOf(object);
    return index < kMaxClasses && Classes()[static_cast<size_t>(index)].releasable;
}

int64_t PoolArena::GetUsedCount() const
{
    int64_t used = 0;
    const int ranges = kMaxClasses + ListClassCount();
    for (int range = 0; range < ranges; ++range)
        if (const Pool* pool = m_pools[static_cast<size_t>(range)].load(std::memory_order_acquire))
            used += pool->GetUsedCount();
    return used;
}

size_t PoolArena::GetTouchedBytes() const
{
    size_t bytes = 0;
    const int ranges = kMaxClasses + ListClassCount();
    for (int range = 0; range < ranges; ++range)
    {
        const Range& taken = m_ranges[static_cast<size_t>(range)];
        const size_t length = range < kMaxClasses ? kClassBytes : kListBytes;
        bytes += length - static_cast<size_t>(taken.end - taken.next);
    }
    return bytes;
}
