/*
 * Checks a pool allocator that hands out fixed-size blocks carved from chunks of a set block
 * count, and the macros that give one class its own shared pool. Each test builds a local
 * PoolAllocatorBase and calls Init before any Alloc. It then checks the block size, the chunk
 * count and the free and used counters, which must always sum to blocks per chunk times chunks.
 * The block order after Alloc, Free, Clear and Reserve is also checked. The class pool is reached
 * through GetPoolTestObjectPool and outlives single tests, so tests that use it compare against
 * the used count they find first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/ManagerHOFRecord.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "support/PoolChecks.h"

// A pooled class with a virtual destructor, so that deleting a PoolTestDerived through a
// PoolTestObject pointer reaches the derived object's own size.
class PoolTestObject
{
    GS_POOLED(PoolTestObject)

public:
    virtual ~PoolTestObject() = default;
    int64_t m_a = 1;
    int64_t m_b = 2;
};

// Six blocks per chunk, the count the accessor test reads back through GetBlocksPerChunk and
// kBlocksPerChunk.
GS_DECLARE_POOL(PoolTestObject, 6)
GS_DEFINE_POOL(PoolTestObject, 6)

// No pool of its own: a different size, so it uses the system allocator.
class PoolTestDerived : public PoolTestObject
{
public:
    // The extra field makes the derived class larger than a pool block, which is what keeps its
    // new and delete away from the pool.
    int64_t m_c = 3;
};

namespace
{
// The counting invariant: every block of every chunk is either free or used, so for example 2
// chunks of 6 with 7 used must leave 5 free.
void ExpectBalanced(const PoolAllocatorBase& pool)
{
    EXPECT_EQ(pool.GetFreeCount() + pool.GetUsedCount(), pool.GetBlocksPerChunk() * pool.GetChunkCount());
}

// Block addresses as integers, so that tests can check the byte spacing between neighbouring
// blocks.
std::uintptr_t Address(void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}
}

TEST(PoolAllocator, BlockSizeHoldsLinkAndKeepsAlignment)
{
    struct Case
    {
        int32_t size;
        int32_t expected;
    };
    // Each requested size is rounded up to a multiple of 8 with a minimum of 8, so a free block
    // can hold its link: 12 becomes 16 and 33 becomes 40. Each size already a multiple of 8 stays
    // as it is.
    const Case cases[] = {{1, 8}, {4, 8}, {8, 8}, {12, 16}, {16, 16}, {24, 24}, {33, 40}};
    for (const Case& c : cases)
    {
        PoolAllocatorBase pool("Test");
        pool.Init(6, c.size);
        EXPECT_EQ(pool.GetBlockSize(), c.expected) << c.size;
        EXPECT_EQ(pool.GetBlocksPerChunk(), 6);
        void* block = pool.Alloc();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Address(block) % alignof(void*), 0u);
    }
}

TEST(PoolAllocator, UnusableGeometryGivesNull)
{
    struct Case
    {
        int32_t blocks;
        int32_t size;
    };
    const int32_t max = std::numeric_limits<int32_t>::max();
    // Zero or negative counts and sizes, and products that cannot fit (6 blocks of the largest
    // int32, or largest times largest), must leave the pool empty. Alloc then answers null instead
    // of building a chunk.
    const Case cases[] = {{0, 8}, {-3, 8}, {6, 0}, {6, -8}, {6, max}, {max, max}};
    for (const Case& c : cases)
    {
        PoolAllocatorBase pool("Test");
        pool.Init(c.blocks, c.size);
        EXPECT_EQ(pool.Alloc(), nullptr) << c.blocks << " x " << c.size;
        EXPECT_EQ(pool.GetChunkCount(), 0);
        EXPECT_EQ(pool.GetFreeCount(), 0);
        EXPECT_EQ(pool.GetUsedCount(), 0);
    }
}

TEST(PoolAllocator, FreshChunkGivesAscendingBlocksAndSeventhTakesNewChunk)
{
    PoolAllocatorBase pool("Test");
    pool.Init(6, 24);
    // No chunk exists until the first Alloc.
    EXPECT_EQ(pool.GetChunkCount(), 0);

    std::vector<void*> blocks;
    for (int i = 0; i < 6; ++i)
    {
        blocks.push_back(pool.Alloc());
        ASSERT_NE(blocks.back(), nullptr);
        EXPECT_EQ(pool.GetChunkCount(), 1);
        EXPECT_EQ(pool.GetUsedCount(), i + 1);
        ExpectBalanced(pool);
    }
    // A fresh chunk hands out its blocks in rising address order, each one block size (24) past
    // the last.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + 24) << i;
    // Overwriting every used block proves that growing the pool reads nothing kept inside
    // handed-out blocks.
    for (void* block : blocks)
        std::memset(block, 0xAB, 24);

    // The seventh block cannot fit in a six-block chunk, so a second chunk is made: 7 used, 5
    // free.
    void* seventh = pool.Alloc();
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 2);
    EXPECT_EQ(pool.GetUsedCount(), 7);
    EXPECT_EQ(pool.GetFreeCount(), 5);
    ExpectBalanced(pool);
    void* eighth = pool.Alloc();
    EXPECT_EQ(Address(eighth), Address(seventh) + 24);
}

// Freed blocks are handed out again, newest first: freeing a then b gives b then a, with no new
// chunk.
TEST(PoolAllocator, FreeListIsLastInFirstOut)
{
    PoolAllocatorBase pool("Test");
    pool.Init(6, 16);
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    pool.Free(a);
    ExpectBalanced(pool);
    pool.Free(b);
    ExpectBalanced(pool);
    EXPECT_EQ(pool.GetUsedCount(), 0);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_EQ(pool.GetChunkCount(), 1);
}

TEST(PoolAllocator, CountsBalanceThroughMixedUse)
{
    PoolAllocatorBase pool("Test");
    pool.Init(6, 16);
    std::vector<void*> live;
    size_t mostLive = 0;
    // Two allocations then one free per three steps, the free taking the element at step modulo
    // the live count. The peak of 68 live blocks is reached at the last step, which needs (68 + 5)
    // / 6 = 12 chunks. A chunk is only added when no free block is left.
    for (int step = 0; step < 200; ++step)
    {
        if (step % 3 == 2 && !live.empty())
        {
            pool.Free(live[step % live.size()]);
            live.erase(live.begin() + step % live.size());
        }
        else
        {
            void* block = pool.Alloc();
            ASSERT_NE(block, nullptr);
            std::memset(block, step & 0xFF, 16);
            live.push_back(block);
            mostLive = std::max(mostLive, live.size());
        }
        EXPECT_EQ(pool.GetUsedCount(), static_cast<int32_t>(live.size()));
        ExpectBalanced(pool);
    }
    // No block may be handed out twice while it is live.
    EXPECT_EQ(std::set<void*>(live.begin(), live.end()).size(), live.size());
    EXPECT_EQ(pool.GetChunkCount(), static_cast<int32_t>((mostLive + 5) / 6));

    // Giving everything back takes no chunk away; the next use reuses them.
    const int32_t chunks = pool.GetChunkCount();
    for (void* block : live)
        pool.Free(block);
    EXPECT_EQ(pool.GetUsedCount(), 0);
    for (size_t i = 0; i < live.size(); ++i)
        ASSERT_NE(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.GetChunkCount(), chunks);
}

TEST(PoolAllocator, ClearReleasesEverything)
{
    PoolAllocatorBase pool("Test");
    pool.Init(6, 16);
    // Eight blocks take two chunks before Clear drops them all; the next Alloc starts over with
    // one chunk.
    for (int i = 0; i < 8; ++i)
        pool.Alloc();
    pool.Clear();
    EXPECT_EQ(pool.GetChunkCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_EQ(pool.GetUsedCount(), 0);
    EXPECT_NE(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 1);
    ExpectBalanced(pool);
}

TEST(PoolAllocator, AccessorCreatesOnePoolOfTheClass)
{
    // Each call must give the same pool, sized by the class itself.
    PoolAllocator<PoolTestObject, 6>* pool = GetPoolTestObjectPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(GetPoolTestObjectPool(), pool);
    EXPECT_EQ(pool->GetBlocksPerChunk(), 6);
    EXPECT_EQ(pool->GetBlockSize(), static_cast<int32_t>(sizeof(PoolTestObject)));
    EXPECT_EQ((PoolAllocator<PoolTestObject, 6>::kBlocksPerChunk), 6);
}

TEST(PoolAllocator, PooledClassNewAndDelete)
{
    PoolAllocatorBase* pool = GetPoolTestObjectPool();
    ASSERT_NE(pool, nullptr);
    // The class pool is shared with other tests, so counts are measured against this starting
    // value.
    const int32_t usedBefore = pool->GetUsedCount();

    PoolTestObject* a = new PoolTestObject;
    PoolTestObject* b = new PoolTestObject;
    EXPECT_EQ(a->m_a, 1);
    EXPECT_EQ(b->m_b, 2);
#ifdef GS_PLAIN_POOLS
    EXPECT_EQ(pool->GetUsedCount(), usedBefore);
#else
    EXPECT_EQ(pool->GetUsedCount(), usedBefore + 2);
    ExpectBalanced(*pool);
#endif
    delete a;
    delete b;
    EXPECT_EQ(pool->GetUsedCount(), usedBefore);
#ifndef GS_PLAIN_POOLS
    // The block given back last is handed out first.
    PoolTestObject* c = new PoolTestObject;
    EXPECT_EQ(c, b);
    delete c;
#endif

    // A derived class of another size never touches the pool, also when it
    // is deleted through the base.
    PoolTestObject* derived = new PoolTestDerived;
    // The derived object is larger than a pool block, so neither new nor delete changes the used
    // count.
    EXPECT_EQ(pool->GetUsedCount(), usedBefore);
    EXPECT_EQ(static_cast<PoolTestDerived*>(derived)->m_c, 3);
    delete derived;
    EXPECT_EQ(pool->GetUsedCount(), usedBefore);
    ExpectBalanced(*pool);
}

TEST(PoolSizes, RecordClassesDrawChunksOfTheirRow)
{
    // The largest, a common and the smallest row.
    ExpectPooledByRow("ManagerHOFRecord", &GetManagerHOFRecordPool, kManagerHOFRecordPoolBlocks);
    ExpectPooledByRow("City", &GetCityPool, kCityPoolBlocks);
    ExpectPooledByRow("Continent", &GetContinentPool, kContinentPoolBlocks);
}

TEST(PoolAllocator, ReserveMakesOneChunkForAnAnnouncedCount)
{
    PoolAllocatorBase pool("Test");
    pool.Init(6, 16);
    void* first = pool.Alloc();
    void* second = pool.Alloc();
    ASSERT_NE(first, nullptr);
    // Counts a chunk or the free blocks already hold change nothing.
    EXPECT_TRUE(pool.Reserve(4));
    EXPECT_TRUE(pool.Reserve(6));
    EXPECT_EQ(pool.GetChunkCount(), 1);

    // 20 wanted, 4 free: 16 missing, rounded up to whole chunks.
    EXPECT_TRUE(pool.Reserve(20));
    EXPECT_EQ(pool.GetChunkCount(), 2);
    EXPECT_EQ(pool.GetCapacity(), 24);
    EXPECT_EQ(pool.GetFreeCount(), 22);

    // The rest of the first chunk comes first, then the new chunk in order.
    std::set<void*> seen{first, second};
    std::vector<void*> blocks;
    for (int i = 0; i < 22; ++i)
    {
        void* block = pool.Alloc();
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(seen.insert(block).second) << i;
        std::memset(block, 0x5A, 16);
        blocks.push_back(block);
    }
    // The four blocks left in the first chunk come first, right after the second block; the
    // reserved chunk then follows in order.
    EXPECT_EQ(Address(blocks[0]), Address(second) + 16);
    for (int i = 5; i < 22; ++i)
        EXPECT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + 16) << i;
    EXPECT_EQ(pool.GetChunkCount(), 2);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_EQ(pool.GetUsedCount(), 24);

    // Past the reserve the pool grows by ordinary chunks again.
    ASSERT_NE(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 3);
    EXPECT_EQ(pool.GetCapacity(), 30);
}

TEST(PoolAllocator, ReserveRefusesCountsPastTheCounters)
{
    PoolAllocatorBase pool("Test");
    pool.Init(6, 16);
    // A count past the int32 counters is refused before any chunk is made, and so is any count for
    // a pool whose geometry is unusable.
    EXPECT_FALSE(pool.Reserve(static_cast<size_t>(std::numeric_limits<int32_t>::max()) + 10));
    EXPECT_EQ(pool.GetChunkCount(), 0);
    PoolAllocatorBase unusable("Test");
    unusable.Init(6, 0);
    EXPECT_FALSE(unusable.Reserve(100));
    EXPECT_EQ(unusable.GetCapacity(), 0);
}
