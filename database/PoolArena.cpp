/*
 * Arenas: each reserves one large address range (only on Linux; elsewhere Create returns null) and
 * carves it into chunks for per-class pools and for PointerList blocks. A side map records which
 * pool owns each granule, so any address inside the range leads back to its pool. A class
 * registers once to get its index. A Scope makes an arena current for its thread, so pooled
 * operator new and list growth draw from it. Up to 16 arenas sit in a global slot table searched
 * by address. Held objects and OptionalTexts are tracked, so DestroyHeld can destroy them in bulk
 * between BeginRelease and EndRelease.
 */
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
// What RegisterClass records for a class. It holds the geometry for the arena pools and the kind
// that decides release handling. It also holds a getter for the class's process-wide pool, which
// BeginRelease checks, and the destructor call that DestroyHeld uses.
struct ClassInfo
{
    const char* name = nullptr;
    int32_t blockSize = 0;
    int32_t blocksPerChunk = 0;
    PoolArena::Kind kind = PoolArena::Kind::Plain;
    PoolArena::GlobalPool global = nullptr;
    PoolArena::Destroy destroy = nullptr;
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

// The number of registered classes, read and written under ClassesLock; it is also the next index
// to hand out.
int& ClassCount()
{
    static int s_count = 0;
    return s_count;
}

// List block capacities: every count from 3 to 16, then four steps to each
// doubling; a list grows by doubling, so most blocks fit their lists.
const std::vector<size_t>& ListCapacities()
{
    // Worked values: 3 to 16 give the first 14 capacities. Then base 16 adds 20, 24, 28 and 32,
    // base 32 adds 40, 48, 56 and 64, and so on while base is below kLargestList. The table stays
    // sorted, as lower_bound needs.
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

// Finds the smallest capacity not below count; for example, 17 maps to the slot holding 20. It
// returns -1 when count exceeds the largest capacity, and AllocList then gives no arena block.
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

// One uint16_t class index is kept per granule of the reserved range. ClassOf divides an offset by
// kGranuleBytes to find it, so Carve hands out whole granules only.
constexpr size_t kGranules = PoolArena::kReservedBytes / PoolArena::kGranuleBytes;

constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kSmallPagedBytes = 8 * 1024 * 1024;
constexpr int kMaxArenas = 16;
// Published arenas, where a null slot is free. Create claims a slot by compare-exchange and the
// destructor clears it, so FindSlow reads the slots with atomic loads alone.
std::atomic<PoolArena*> s_arenas[kMaxArenas];
// The arena of the innermost Scope on this thread, or null.
thread_local PoolArena* t_current = nullptr;
}

std::atomic<int> PoolArena::s_count{0};
// s_low starts at the top of the address space and s_high at zero, so the first arena's range sets
// both; Create only ever widens them.
std::atomic<uintptr_t> PoolArena::s_low{UINTPTR_MAX};
std::atomic<uintptr_t> PoolArena::s_high{0};
std::atomic<int> PoolArena::s_releasing{0};
std::atomic<int64_t> PoolArena::s_releases{0};
std::atomic<bool> PoolArena::s_refused{false};

// A pool whose chunks are carved from its arena; they go with the arena, so a
// chunk is never given back on its own.
class PoolArena::Pool : public PoolAllocatorBase
{
public:
    // Kept out of the global registry (VisitPools reports these pools instead), and initialised
    // here, so the pool is usable as soon as it is built.
    Pool(const char* name, PoolArena& arena, int kind, int32_t blocksPerChunk, int32_t blockSize)
        : PoolAllocatorBase(name, false), m_arena(arena), m_kind(kind)
    {
        Init(blocksPerChunk, blockSize);
    }
    ~Pool() override { Clear(); }

protected:
    void* TakeChunk(size_t bytes) override { return m_arena.Carve(m_kind, bytes); }
    void GiveChunk(void*) override {}

private:
    PoolArena& m_arena;
    int m_kind;
};

int PoolArena::RegisterClass(const char* name, int32_t blockSize, int32_t blocksPerChunk, Kind kind, GlobalPool global,
                             Destroy destroy)
{
    std::lock_guard<std::mutex> guard(ClassesLock());
    int& count = ClassCount();
    // Past kMaxClasses the class gets -1. Alloc and Reserve reject that index, so the class's
    // objects come from its process-wide pool.
    if (count >= kMaxClasses)
        return -1;
    ClassInfo& info = Classes()[static_cast<size_t>(count)];
    info.name = name;
    info.blockSize = blockSize;
    info.blocksPerChunk = blocksPerChunk;
    info.kind = kind;
    info.global = global;
    info.destroy = destroy;
    return count++;
}

std::unique_ptr<PoolArena> PoolArena::Create()
{
#if defined(__linux__) && !defined(GS_PLAIN_POOLS)
    if (s_refused.load())
        return nullptr;
    // Address space only: pages are backed when first touched.
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    // Maps one huge page more than needed, so that a 2 MB-aligned base can be cut out of the
    // mapping. For example, a mapping that starts 768 KB past a 2 MB boundary gets its base 1280
    // KB in. The 1280 KB head and the 768 KB tail are then unmapped.
    void* mapped = ::mmap(nullptr, kReservedBytes + kHugePage, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    // The class map, one uint16_t per granule; like the range, it is backed only where it is
    // touched.
    const size_t mapBytes = kGranules * sizeof(uint16_t);
    void* map = ::mmap(nullptr, mapBytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (map == MAP_FAILED)
    {
        ::munmap(mapped, kReservedBytes + kHugePage);
        return nullptr;
    }
    auto* raw = static_cast<unsigned char*>(mapped);
    const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
    auto* base = raw + ((at + kHugePage - 1) / kHugePage * kHugePage - at);
    if (base > raw)
        ::munmap(raw, static_cast<size_t>(base - raw));
    if (raw + kReservedBytes + kHugePage > base + kReservedBytes)
        ::munmap(base + kReservedBytes, static_cast<size_t>(raw + kReservedBytes + kHugePage - (base + kReservedBytes)));
#ifdef MADV_HUGEPAGE
    // The first pages stay small: they hold the first chunks of many
    // classes, mostly little used. Past them, a load's many pages come in one
    // fault each.
    ::madvise(base + kSmallPagedBytes, kReservedBytes - kSmallPagedBytes, MADV_HUGEPAGE);
#endif

    std::unique_ptr<PoolArena> arena;
    try
    {
        // If construction throws, no arena exists to unmap anything, so both mappings are released
        // here.
        arena.reset(new PoolArena(base, static_cast<uint16_t*>(map)));
    }
    catch (const std::bad_alloc&)
    {
        ::munmap(base, kReservedBytes);
        ::munmap(map, mapBytes);
        return nullptr;
    }
    // Claims the first free slot. The shared bounds are widened by compare-exchange loops, which
    // retry only while another thread moved a bound and the new value still widens it.
    for (auto& slot : s_arenas)
    {
        PoolArena* empty = nullptr;
        if (slot.compare_exchange_strong(empty, arena.get()))
        {
            const auto low = reinterpret_cast<uintptr_t>(base);
            uintptr_t seen = s_low.load();
            while (low < seen && !s_low.compare_exchange_weak(seen, low))
            {
            }
            seen = s_high.load();
            while (low + kReservedBytes > seen && !s_high.compare_exchange_weak(seen, low + kReservedBytes))
            {
            }
            s_count.fetch_add(1, std::memory_order_release);
            return arena;
        }
    }
    // Every slot taken: the caller goes on without an arena.
    arena->m_base = nullptr;
    ::munmap(base, kReservedBytes);
    ::munmap(map, mapBytes);
    return nullptr;
#else
    return nullptr;
#endif
}

// Pool slots hold the registered classes first, then one slot per list capacity at kMaxClasses
// plus the list class. ListPoolFor, FreeList and the loops that walk every slot rely on that
// layout. Each list class also gets its own spin lock.
PoolArena::PoolArena(unsigned char* base, uint16_t* classes)
    : m_base(base), m_classes(classes),
      m_pools(new std::atomic<Pool*>[static_cast<size_t>(kMaxClasses + ListClassCount())]),
      m_listLocks(new SpinLock[static_cast<size_t>(ListClassCount())])
{
    for (int kind = 0; kind < kMaxClasses + ListClassCount(); ++kind)
        m_pools[static_cast<size_t>(kind)].store(nullptr, std::memory_order_relaxed);
}

PoolArena::~PoolArena()
{
    // An arena that never got a slot has had its mappings released by Create and its base cleared,
    // so there is nothing to undo.
    if (!m_base)
        return;
    // The arena leaves its slot before its pools are deleted and its range unmapped, so FindSlow
    // stops returning it first.
    for (auto& slot : s_arenas)
    {
        PoolArena* self = this;
        if (slot.compare_exchange_strong(self, nullptr))
        {
            s_count.fetch_sub(1, std::memory_order_release);
            break;
        }
    }
    // Ends any release still open, so the global count of releasing arenas stays balanced.
    EndRelease();
    for (int kind = 0; kind < kMaxClasses + ListClassCount(); ++kind)
        delete m_pools[static_cast<size_t>(kind)].load(std::memory_order_relaxed);
#ifdef __linux__
    ::munmap(m_base, kReservedBytes);
    ::munmap(m_classes, kGranules * sizeof(uint16_t));
#endif
}

PoolArena* PoolArena::Current()
{
    return t_current;
}

// Scopes nest: each saves the thread's previous arena and restores it on exit, so they must end in
// the reverse of the order they began.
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
        // The unsigned offset test also rejects addresses past the range; below the base is caught
        // by the first test.
        if (arena && at >= arena->m_base && static_cast<size_t>(at - arena->m_base) < kReservedBytes)
            return arena;
    }
    return nullptr;
}

int PoolArena::ClassOf(const void* address) const
{
    // The address must lie inside this arena's range; nothing checks it.
    const size_t offset = static_cast<size_t>(static_cast<const unsigned char*>(address) - m_base);
    return m_classes[offset / kGranuleBytes];
}

void* PoolArena::Carve(int kind, size_t bytes)
{
    // Rounds the request up to whole granules; if a granule were 64 bytes, a request of 100 bytes
    // would take 128. Compare-exchange on the carve mark gives concurrent pools disjoint chunks.
    bytes = (bytes + kGranuleBytes - 1) / kGranuleBytes * kGranuleBytes;
    size_t at = m_carved.load(std::memory_order_relaxed);
    do
    {
        // Written as a subtraction so that at + bytes cannot overflow. A null result means the
        // range is used up, which makes AddChunk and then Alloc fail.
        if (bytes > kReservedBytes - at)
            return nullptr;
    } while (!m_carved.compare_exchange_weak(at, at + bytes, std::memory_order_relaxed));
    // Tags every granule of the chunk with its pool slot; ClassOf and the Free paths read that tag
    // back.
    std::fill_n(m_classes + at / kGranuleBytes, bytes / kGranuleBytes, static_cast<uint16_t>(kind));
    return m_base + at;
}

// Double-checked creation: an acquire load serves the common case without the lock. The lock and a
// second load keep two threads from building the same pool. A failed allocation stores null, so a
// later call tries again.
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
        // Chunks of about 64 KB, or one block.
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
    void* block = pool ? pool->Alloc() : nullptr;
    // Held objects are recorded so that DestroyHeld can find them. If recording fails, the block
    // is returned and the null result sends operator new to the process-wide pool.
    if (block && Classes()[static_cast<size_t>(index)].kind == Kind::Held)
    {
        try
        {
            std::lock_guard<std::mutex> guard(m_heldLock);
            m_held.insert(block);
        }
        catch (const std::bad_alloc&)
        {
            // Unknown to the arena, the object would outlive a release.
            pool->Free(block);
            return nullptr;
        }
    }
    return block;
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
    // The class comes from the granule map, so the caller need not know the type. List blocks have
    // indices of kMaxClasses and above and skip the held set.
    const int index = ClassOf(block);
    if (index < kMaxClasses && Classes()[static_cast<size_t>(index)].kind == Kind::Held)
    {
        std::lock_guard<std::mutex> guard(m_heldLock);
        m_held.erase(block);
    }
    if (Pool* pool = m_pools[static_cast<size_t>(index)].load(std::memory_order_acquire))
        pool->Free(block);
}

// The block comes from the arena that holds the list object, else from the thread's current arena.
// A null result tells Grow to use operator new. On success, count is raised to the block's real
// capacity: a request for 17 gets a 20-slot block and a count of 20.
void* PoolArena::AllocList(const void* list, size_t& count)
{
    PoolArena* arena = Find(list);
    if (!arena)
        arena = t_current;
    if (!arena)
        return nullptr;
    const bool inside = Find(list) == arena;
    const int listClass = ListClassFor(count);
    // A list too long for any block lives on the heap when it is outside the arena. When it is
    // inside, the next line throws bad_alloc, since a null pool is then certain. A list that lives
    // outside but holds an arena block is counted in m_heldOutside.
    if (listClass < 0 && !inside)
        return nullptr;
    Pool* pool = listClass < 0 ? nullptr : arena->ListPoolFor(listClass);
    if (!pool)
        throw std::bad_alloc();
    void* block;
    {
        // Threads sharing this arena may grow lists at once, so each list class's Alloc runs under
        // its own spin lock.
        std::lock_guard<SpinLock> guard(arena->m_listLocks[static_cast<size_t>(listClass)]);
        block = pool->Alloc();
    }
    if (!block)
        throw std::bad_alloc();
    if (!inside)
        arena->m_heldOutside.fetch_add(1, std::memory_order_relaxed);
    count = ListCapacities()[static_cast<size_t>(listClass)];
    return block;
}

// The block itself stays where it is. Only m_heldOutside changes, and only when the list moves
// between a home inside the arena and one outside it.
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
    // A block in no arena came from operator new in Grow, so it goes back there.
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
    // range is a pool slot index, and the list locks are numbered from kMaxClasses, hence the
    // offset.
    std::lock_guard<SpinLock> guard(arena->m_listLocks[static_cast<size_t>(range - kMaxClasses)]);
    pool->Free(block);
}

// Returns true at once if a release is already open. It returns false while any non-plain class
// still has objects in its process-wide pool. Otherwise it marks this arena releasing and bumps
// both global counters.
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
        if (info.kind == Kind::Plain)
            continue;
        PoolAllocatorBase* global = info.global ? info.global() : nullptr;
        if (global && global->GetUsedCount() > 0)
            return false;
    }
    m_releasing = true;
    s_releasing.fetch_add(1, std::memory_order_relaxed);
    s_releases.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void PoolArena::TextMade(OptionalText* text)
{
    if (PoolArena* arena = Find(text))
    {
        std::lock_guard<std::mutex> guard(arena->m_heldLock);
        arena->m_texts.insert(text);
    }
}

void PoolArena::TextGone(OptionalText* text)
{
    if (PoolArena* arena = Find(text))
    {
        std::lock_guard<std::mutex> guard(arena->m_heldLock);
        arena->m_texts.erase(text);
    }
}

void PoolArena::DestroyHeld()
{
    if (!m_releasing)
        return;
    constexpr size_t kAhead = 4;
    std::vector<void*> held;
    {
        std::lock_guard<std::mutex> guard(m_heldLock);
        // The snapshot is taken under the lock so that destructors run without it. A destructor
        // that frees parts of its object reaches Free, which takes the same lock.
        held.assign(m_held.begin(), m_held.end());
    }
    // In the order of their addresses, each fetched a few ahead. A
    // destructor may give back other held objects (its own parts): an
    // object no longer known is not destroyed again.
    std::sort(held.begin(), held.end());
    for (size_t i = 0; i < held.size(); ++i)
    {
        if (i + kAhead < held.size())
            __builtin_prefetch(held[i + kAhead]);
        void* object = held[i];
        {
            std::lock_guard<std::mutex> guard(m_heldLock);
            if (m_held.erase(object) == 0)
                continue;
        }
        const int index = ClassOf(object);
        // Runs only the destructor; the block goes straight back to its arena pool without
        // operator delete.
        Classes()[static_cast<size_t>(index)].destroy(object);
        if (Pool* pool = m_pools[static_cast<size_t>(index)].load(std::memory_order_acquire))
            pool->Free(object);
    }
    // The texts left, those of objects no destructor reached.
    std::vector<OptionalText*> texts;
    {
        std::lock_guard<std::mutex> guard(m_heldLock);
        texts.assign(m_texts.begin(), m_texts.end());
        m_texts.clear();
    }
    std::sort(texts.begin(), texts.end());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        if (i + 2 * kAhead < texts.size())
            __builtin_prefetch(texts[i + 2 * kAhead]);
        if (i + kAhead < texts.size())
            __builtin_prefetch(texts[i + kAhead]->m_text.get());
        // Frees only the text storage; the OptionalText objects themselves lie in the arena's
        // range, as TextMade records no others.
        texts[i]->m_text.reset();
    }
}

void PoolArena::EndRelease()
{
    if (!m_releasing)
        return;
    m_releasing = false;
    s_releasing.fetch_sub(1, std::memory_order_relaxed);
}

// True only while the object's arena is releasing and the object's class is Releasable.
bool PoolArena::SkipsSlow(const void* object)
{
    PoolArena* arena = Find(object);
    if (!arena || !arena->m_releasing)
        return false;
    const int index = arena->ClassOf(object);
    return index < kMaxClasses && Classes()[static_cast<size_t>(index)].kind == Kind::Releasable;
}

// Reports the class and list pools of every published arena, since those pools stay out of the
// global registry.
void PoolArena::VisitPools(const std::function<void(const PoolAllocatorBase&)>& visit)
{
    for (auto& slot : s_arenas)
        if (PoolArena* arena = slot.load(std::memory_order_acquire))
            for (int kind = 0; kind < kMaxClasses + ListClassCount(); ++kind)
                if (const Pool* pool = arena->m_pools[static_cast<size_t>(kind)].load(std::memory_order_acquire))
                    visit(*pool);
}

// The blocks in use across all of this arena's pools, list blocks included.
int64_t PoolArena::GetUsedCount() const
{
    int64_t used = 0;
    for (int kind = 0; kind < kMaxClasses + ListClassCount(); ++kind)
        if (const Pool* pool = m_pools[static_cast<size_t>(kind)].load(std::memory_order_acquire))
            used += pool->GetUsedCount();
    return used;
}
