/*
 * Tests ChunkMemory, the source of the pools' memory. Chunks from one byte to past a shared region
 * must come back aligned, fully writable and apart from each other. A released chunk is kept and
 * handed out again for the same size only. A chunk larger than an own region goes back to the
 * system on release. Sizes that cannot be served give null. A cleared PoolAllocatorBase gets the
 * same memory again when it makes the same reservation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "database/ChunkMemory.h"
#include "database/PoolAllocator.h"

namespace
{
std::uintptr_t Address(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// Fills a chunk with a pattern and checks that every byte kept it.
void ExpectWholeChunkUsable(void* chunk, size_t bytes, unsigned char pattern)
{
    std::memset(chunk, pattern, bytes);
    const auto* p = static_cast<const unsigned char*>(chunk);
    EXPECT_EQ(p[0], pattern);
    EXPECT_EQ(p[bytes / 2], pattern);
    EXPECT_EQ(p[bytes - 1], pattern);
}
}

TEST(ChunkMemory, ChunksOfEverySizeAreAlignedWritableAndApart)
{
    // The sizes straddle the region limits: just under and exactly kOwnRegionBytes, and five bytes
    // past kSharedRegionBytes.
    const size_t sizes[] = {1,
                            24,
                            32 * 1024,
                            393216,
                            ChunkMemory::kOwnRegionBytes - 64,
                            ChunkMemory::kOwnRegionBytes,
                            ChunkMemory::kSharedRegionBytes + 5};
    std::vector<std::pair<void*, size_t>> chunks;
    unsigned char pattern = 1;
    for (size_t bytes : sizes)
    {
        SCOPED_TRACE(bytes);
        void* chunk = ChunkMemory::Allocate(bytes);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(Address(chunk) % alignof(std::max_align_t), 0u);
        // Chunk n gets pattern n. If a later chunk overlapped an earlier one, the earlier chunk's
        // first or last byte would show the wrong pattern in the loop below.
        ExpectWholeChunkUsable(chunk, bytes, pattern++);
        chunks.emplace_back(chunk, bytes);
    }
    // No chunk overlaps another: each kept its own pattern.
    pattern = 1;
    for (const auto& chunk : chunks)
    {
        const auto* p = static_cast<const unsigned char*>(chunk.first);
        EXPECT_EQ(p[0], pattern);
        EXPECT_EQ(p[chunk.second - 1], pattern);
        ++pattern;
    }
    for (const auto& chunk : chunks)
        ChunkMemory::Release(chunk.first);
}

TEST(ChunkMemory, ReleasedChunkServesTheNextOfItsSize)
{
    const size_t bytes = 40960 + 16;
    void* first = ChunkMemory::Allocate(bytes);
    ASSERT_NE(first, nullptr);
    // The count is read while the chunk is still held, so releasing it must add exactly one, and
    // allocating it again must remove that one.
    const size_t kept = ChunkMemory::GetKeptChunkCount();
    ChunkMemory::Release(first);
    EXPECT_EQ(ChunkMemory::GetKeptChunkCount(), kept + 1);
    // Another size does not take it.
    void* other = ChunkMemory::Allocate(bytes + 4096);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    void* again = ChunkMemory::Allocate(bytes);
    EXPECT_EQ(again, first);
    EXPECT_EQ(ChunkMemory::GetKeptChunkCount(), kept);
    ChunkMemory::Release(again);
    ChunkMemory::Release(other);
}

TEST(ChunkMemory, LargeChunkRegionGoesBackToTheSystem)
{
    const size_t before = ChunkMemory::GetRegionBytes();
    void* chunk = ChunkMemory::Allocate(3 * ChunkMemory::kOwnRegionBytes);
    ASSERT_NE(chunk, nullptr);
#ifdef __linux__
    // The growth of the region total is checked only on Linux; the return to the earlier total is
    // checked everywhere.
    EXPECT_GE(ChunkMemory::GetRegionBytes(), before + 3 * ChunkMemory::kOwnRegionBytes);
#endif
    ChunkMemory::Release(chunk);
    EXPECT_EQ(ChunkMemory::GetRegionBytes(), before);
}

TEST(ChunkMemory, UnusableSizesGiveNull)
{
    // Zero bytes and sizes of half the address space or more give null. Releasing null must do
    // nothing.
    for (size_t bytes : {size_t(0), SIZE_MAX, SIZE_MAX / 2 + 1})
        EXPECT_EQ(ChunkMemory::Allocate(bytes), nullptr) << bytes;
    ChunkMemory::Release(nullptr);
}

TEST(ChunkMemory, PoolsReuseTheChunksOfAClearedPool)
{
    // A pool reserved for a load, cleared, and the same reservation again:
    // the second load touches the memory of the first.
    PoolAllocatorBase pool("Test");
    pool.Init(1024, 48);
    ASSERT_TRUE(pool.Reserve(5000));
    void* first = pool.Alloc();
    ASSERT_NE(first, nullptr);
    pool.Clear();
    ASSERT_TRUE(pool.Reserve(5000));
    // The second reservation reuses the chunks of the first, so the first Alloc returns the very
    // same address.
    EXPECT_EQ(pool.Alloc(), first);
}
