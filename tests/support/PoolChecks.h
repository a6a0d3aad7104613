// Checks that a pooled class takes its objects from its own pool.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "database/PoolAllocator.h"

// The pool of T is one pool with rowBlocks blocks per chunk; with pools on,
// new takes its blocks, the first object past the free blocks adds one chunk
// of rowBlocks, and delete gives every block back.
template <class T, int N>
void ExpectPooledByRow(const char* name, PoolAllocator<T, N>* (*get)(), int rowBlocks)
{
    SCOPED_TRACE(name);
    PoolAllocator<T, N>* pool = get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(get(), pool);
    EXPECT_EQ(pool->GetBlocksPerChunk(), rowBlocks);
    const int32_t used = pool->GetUsedCount();
#ifdef GS_PLAIN_POOLS
    delete new T();
    EXPECT_EQ(pool->GetUsedCount(), used);
#else
    const int64_t capacity = pool->GetCapacity();
    const int32_t free = pool->GetFreeCount();
    std::vector<std::unique_ptr<T>> objects;
    for (int32_t i = 0; i <= free; ++i)
        objects.emplace_back(new T());
    EXPECT_EQ(pool->GetUsedCount(), used + free + 1);
    EXPECT_EQ(pool->GetCapacity(), capacity + rowBlocks);
    objects.clear();
    EXPECT_EQ(pool->GetUsedCount(), used);
#endif
}
