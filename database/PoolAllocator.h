// Fixed-size block pools: one per pooled class, created on first use and kept
// until the process ends, and one per class in each arena (PoolArena) that
// objects made inside its scope come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "database/PoolArena.h"

class PoolAllocatorBase
{
public:
    // The name (a literal) is kept for the memory figures; a pool that is
    // not listed stays out of them.
    explicit PoolAllocatorBase(const char* name, bool listed = true);
    virtual ~PoolAllocatorBase();

    PoolAllocatorBase(const PoolAllocatorBase&) = delete;
    PoolAllocatorBase& operator=(const PoolAllocatorBase&) = delete;

    // Sets the chunk geometry; the block size is raised to hold the free-list
    // link and rounded to keep every block pointer-aligned.
    void Init(int32_t blocksPerChunk, int32_t blockSize);

    // An uninitialised block, or null when no memory could be had.
    void* Alloc();
    // Makes room for count more blocks in one chunk when that is more than a
    // chunk holds and more than is free (a hint: false only when the memory
    // could not be had). The chunk holds a whole number of chunks' blocks.
    bool Reserve(size_t count);
    // Gives back a block taken from this pool (not checked).
    void Free(void* block);
    // Releases every chunk; blocks still handed out become invalid.
    void Clear();

    int32_t GetFreeCount() const { return m_freeCount; }
    int32_t GetUsedCount() const { return m_usedCount; }
    // Chunks taken from the system; a reserved chunk counts once.
    int32_t GetChunkCount() const { return static_cast<int32_t>(m_chunks.size()); }
    // Blocks in all chunks: free plus used.
    int64_t GetCapacity() const { return static_cast<int64_t>(m_freeCount) + m_usedCount; }
    int32_t GetBlocksPerChunk() const { return m_blocksPerChunk; }
    int32_t GetBlockSize() const { return m_blockSize; }
    const char* GetName() const { return m_name; }
    // Bytes taken from the system for the chunks.
    int64_t GetChunkBytes() const { return GetCapacity() * m_blockSize; }

    // Every pool made so far, in the order they were made.
    static const std::vector<PoolAllocatorBase*>& GetPools();

protected:
    // Memory for a chunk, and its return; a pool that takes its chunks
    // elsewhere clears itself in its own destructor.
    virtual void* TakeChunk(size_t bytes);
    virtual void GiveChunk(void* chunk);

private:
    // A chunk of blocks times the block size; its blocks are handed out in
    // ascending order after the free list is used up.
    bool AddChunk(int64_t blocks);

    const char* m_name;
    std::vector<void*> m_chunks;
    // The part of the newest chunk never handed out.
    unsigned char* m_fresh = nullptr;
    unsigned char* m_freshEnd = nullptr;
    int32_t m_blocksPerChunk = 0;
    int32_t m_blockSize = 0;
    void* m_head = nullptr;
    int32_t m_freeCount = 0;
    int32_t m_usedCount = 0;
};

template <class T, int N>
class PoolAllocator : public PoolAllocatorBase
{
public:
    static constexpr int kBlocksPerChunk = N;

    explicit PoolAllocator(const char* name) : PoolAllocatorBase(name)
    {
        static_assert(N > 0, "a pool needs at least one block per chunk");
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned classes cannot be pooled");
    }
    ~PoolAllocator() override = default;
};

// In the class body. Leaves the access at public.
#define GS_POOLED(T) \
public: \
    static void* operator new(std::size_t size); \
    static void operator delete(void* p, std::size_t size) noexcept; \
    static void ReservePoolBlocks(std::size_t count);

// After the class.
#define GS_DECLARE_POOL(T, N) PoolAllocator<T, N>* Get##T##Pool();

#ifdef GS_PLAIN_POOLS
// Objects come from the system allocator so sanitizers see each of them.
#define GS_POOLED_OPERATORS(T) \
    void* T::operator new(std::size_t size) \
    { \
        return ::operator new(size); \
    } \
    void T::operator delete(void* p, std::size_t size) noexcept \
    { \
        ::operator delete(p, size); \
    } \
    void T::ReservePoolBlocks(std::size_t) {}
#else
// A derived class without a pool of its own has another size and uses the
// system allocator; delete decides by the same size. Inside a scope with an
// arena the objects come from it; a block goes back where its address says.
#define GS_POOLED_OPERATORS(T) \
    void* T::operator new(std::size_t size) \
    { \
        if (size != sizeof(T)) \
            return ::operator new(size); \
        const int index = T##ArenaIndex(); \
        if (PoolArena* arena = PoolArena::Current()) \
            if (void* block = arena->Alloc(index)) \
                return block; \
        auto* pool = Get##T##Pool(); \
        void* block = pool ? pool->Alloc() : nullptr; \
        if (!block) \
            throw std::bad_alloc(); \
        return block; \
    } \
    void T::operator delete(void* p, std::size_t size) noexcept \
    { \
        if (!p) \
            return; \
        if (size != sizeof(T)) \
        { \
            ::operator delete(p, size); \
            return; \
        } \
        if (PoolArena* arena = PoolArena::Find(p)) \
            arena->Free(p); \
        else if (auto* pool = Get##T##Pool()) \
            pool->Free(p); \
    } \
    void T::ReservePoolBlocks(std::size_t count) \
    { \
        if (PoolArena* arena = PoolArena::Current()) \
            arena->Reserve(T##ArenaIndex(), count); \
        else if (auto* pool = Get##T##Pool()) \
            pool->Reserve(count); \
    }
#endif

// Room for count more objects of a pooled class (nothing for other classes
// or with plain pools): a table or array calls it with the count it read.
template <class T, class = void>
struct HasPoolReserve : std::false_type
{
};
template <class T>
struct HasPoolReserve<T, std::void_t<decltype(T::ReservePoolBlocks(std::size_t()))>> : std::true_type
{
};
template <class T>
void ReservePoolBlocks(std::size_t count)
{
    if constexpr (HasPoolReserve<T>::value)
        T::ReservePoolBlocks(count);
}

// In one source file, with the class's kind in an arena (PoolArena::Kind).
#define GS_DEFINE_POOL_OF(T, N, kind) \
    PoolAllocator<T, N>* Get##T##Pool() \
    { \
        static PoolAllocator<T, N>* s_pool = nullptr; \
        if (!s_pool) \
        { \
            s_pool = new (std::nothrow) PoolAllocator<T, N>(#T); \
            if (s_pool) \
                s_pool->Init(N, static_cast<int32_t>(sizeof(T))); \
        } \
        return s_pool; \
    } \
    [[maybe_unused]] static int T##ArenaIndex() \
    { \
        static const int s_index = PoolArena::RegisterClass( \
            #T, static_cast<int32_t>(sizeof(T)), N, kind, []() -> PoolAllocatorBase* { return Get##T##Pool(); }, \
            [](void* object) { static_cast<T*>(object)->~T(); }); \
        return s_index; \
    } \
    GS_POOLED_OPERATORS(T)
#define GS_DEFINE_POOL(T, N) GS_DEFINE_POOL_OF(T, N, PoolArena::Kind::Plain)
#define GS_DEFINE_RELEASABLE_POOL(T, N) GS_DEFINE_POOL_OF(T, N, PoolArena::Kind::Releasable)
#define GS_DEFINE_HELD_POOL(T, N) GS_DEFINE_POOL_OF(T, N, PoolArena::Kind::Held)
