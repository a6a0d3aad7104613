// A database's own memory for the parts its load makes: one range of
// reserved address space whose chunks are carved in granules, each granule
// marked with the pooled class or list block size its chunk serves, so a
// block's arena and class follow from its address alone. When a
// teardown finds that none of the database's records can hold a part of a
// releasable class from outside its arena, those records are not taken
// apart one by one: the arena's memory goes at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

class OptionalText;
class PoolAllocatorBase;

class PoolArena
{
public:
    // Pooled classes an arena can hold.
    static constexpr int kMaxClasses = 192;
    // The address space an arena reserves, and the step of its chunks.
    static constexpr size_t kReservedBytes = size_t(64) << 30;
    static constexpr size_t kGranuleBytes = size_t(8) << 10;
    // The largest list block, in pointers.
    static constexpr size_t kLargestList = size_t(1) << 22;

    // What an arena's release does with the objects of a pooled class: a
    // plain class's objects are taken apart by their owners; a releasable
    // class's objects own nothing but pooled parts of releasable or held
    // classes, blocks of lists and texts, so they need not be destroyed;
    // the objects of a held class own memory of the heap, so the arena
    // knows every one it holds and destroys those no owner took apart.
    enum class Kind
    {
        Plain,
        Releasable,
        Held
    };
    // A pooled class's index (once per class); -1 when the table is full.
    using GlobalPool = PoolAllocatorBase* (*)();
    using Destroy = void (*)(void*);
    static int RegisterClass(const char* name, int32_t blockSize, int32_t blocksPerChunk, Kind kind, GlobalPool global,
                             Destroy destroy);

    // A new arena; null where address space cannot be reserved or the pools
    // are plain.
    static std::unique_ptr<PoolArena> Create();
    // Gives the memory back: only once no block of it is held, or in a
    // release, once no object of it is used again. An arena whose blocks
    // others may still hold is never destroyed, so that their return still
    // finds it.
    ~PoolArena();
    PoolArena(const PoolArena&) = delete;
    PoolArena& operator=(const PoolArena&) = delete;

    // The arena new objects of this thread come from (set by a Scope, and
    // carried to the workers the thread starts).
    static PoolArena* Current();
    class Scope
    {
    public:
        explicit Scope(PoolArena* arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PoolArena* m_previous;
    };

    // The arena whose memory holds the address, or null.
    static PoolArena* Find(const void* address)
    {
        const auto at = reinterpret_cast<uintptr_t>(address);
        if (at < s_low.load(std::memory_order_relaxed) || at >= s_high.load(std::memory_order_relaxed))
            return nullptr;
        return FindSlow(address);
    }

    // A block of the class, or null (the arena is full).
    void* Alloc(int index);
    // Room for count more blocks of the class.
    void Reserve(int index, size_t count);
    // Gives back a block of this arena.
    void Free(void* block);

    // A list block of at least count pointers from the list's own arena or
    // the thread's; null when neither exists, or when a list outside the
    // arena needs more than its largest block. count is raised to the
    // block's capacity. Throws std::bad_alloc when a list inside the arena
    // cannot have its block.
    static void* AllocList(const void* list, size_t& count);
    // Gives back a list's block from AllocList or from the heap.
    static void FreeList(const void* list, void* block);
    // A block handed from one list to another.
    static void MoveList(const void* from, const void* to, const void* block);
    // Blocks held by lists outside the arena: while there are any, its
    // memory cannot go.
    int64_t GetHeldOutside() const { return m_heldOutside.load(std::memory_order_relaxed); }

    // Texts held by objects inside an arena, freed when it lets its objects
    // go whole.
    static void TextMade(OptionalText* text);
    static void TextGone(OptionalText* text);

    // Starts a release: true when no object of a releasable or held class
    // lives outside every arena, so none can belong to this arena's records.
    bool BeginRelease();
    // In a release, once the owners that are taken apart are gone: destroys
    // the objects of held classes left and frees the texts left.
    void DestroyHeld();
    // Ends a release begun (the arena's destruction ends it too).
    void EndRelease();
    // Whether any arena is being released.
    static bool Releasing() { return s_releasing.load(std::memory_order_relaxed) != 0; }
    // During a release, whether the object needs no deleting: it is of a
    // releasable class in the arena being released.
    static bool Skips(const void* object)
    {
        if (s_releasing.load(std::memory_order_relaxed) == 0)
            return false;
        return SkipsSlow(object);
    }

    // Arenas alive, and releases begun so far (for tests and figures).
    static int GetLiveCount() { return s_count.load(std::memory_order_acquire); }
    static int64_t GetReleaseCount() { return s_releases.load(std::memory_order_relaxed); }
    // Makes Create fail as where no address space can be had (for tests).
    static void SetReservationRefused(bool refused) { s_refused.store(refused); }

    // Every pool of every live arena (for figures; no arena may come or go
    // meanwhile).
    static void VisitPools(const std::function<void(const PoolAllocatorBase&)>& visit);

    // Blocks in use in every class and list block size.
    int64_t GetUsedCount() const;

private:
    class Pool;

    PoolArena(unsigned char* base, uint16_t* classes);
    static PoolArena* FindSlow(const void* address);
    static bool SkipsSlow(const void* object);
    int ClassOf(const void* address) const;
    Pool* PoolFor(int index);
    Pool* ListPoolFor(int listClass);
    void* Carve(int kind, size_t bytes);

    static std::atomic<int> s_count;
    // Every live arena lies between these.
    static std::atomic<uintptr_t> s_low;
    static std::atomic<uintptr_t> s_high;
    static std::atomic<int> s_releasing;
    static std::atomic<int64_t> s_releases;
    static std::atomic<bool> s_refused;

    unsigned char* m_base;
    // The kind of every granule: a class index, or kMaxClasses plus a list
    // block size's index.
    uint16_t* m_classes;
    std::atomic<size_t> m_carved{0};
    bool m_releasing = false;
    std::atomic<int64_t> m_heldOutside{0};
    std::unique_ptr<std::atomic<Pool*>[]> m_pools;
    std::mutex m_poolsLock;
    // The list block sizes' pools, each behind a lock held for a few steps.
    class SpinLock
    {
    public:
        void lock()
        {
            while (m_flag.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        void unlock() { m_flag.clear(std::memory_order_release); }

    private:
        std::atomic_flag m_flag = ATOMIC_FLAG_INIT;
    };
    std::unique_ptr<SpinLock[]> m_listLocks;
    std::mutex m_heldLock;
    std::unordered_set<void*> m_held;
    std::unordered_set<OptionalText*> m_texts;
};

// Deletes an owned part unless it goes whole with its arena.
struct PartDeleter
{
    template <class T>
    void operator()(T* part) const
    {
        if (!PoolArena::Skips(part))
            delete part;
    }
};
// An owned part of a record.
template <class T>
using PartPtr = std::unique_ptr<T, PartDeleter>;
