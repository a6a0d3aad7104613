// Memory for the chunks of the pools. A load fills tens of thousands of pages
// with new records; chunks come from large regions that the kernel may back
// with 2 MB pages, so that it takes one page fault where 4 KB pages take
// 512. A released chunk is kept for the next chunk of the same size.
#pragma once

#include <cstddef>

namespace ChunkMemory
{
// Chunks of at least this many bytes get a region of their own, given back
// to the system when they are released.
constexpr size_t kOwnRegionBytes = 8 * 1024 * 1024;
// The regions smaller chunks are carved from. The first is smaller and kept
// to small pages: it holds the first chunks of every pool, mostly little
// used, which huge pages would make resident whole.
constexpr size_t kFirstSharedRegionBytes = 8 * 1024 * 1024;
constexpr size_t kSharedRegionBytes = 32 * 1024 * 1024;
static_assert(kOwnRegionBytes <= kFirstSharedRegionBytes && kFirstSharedRegionBytes <= kSharedRegionBytes,
              "every chunk without a region of its own fits a shared region");

// Uninitialised memory for a chunk, aligned for any object; null when none
// could be had.
void* Allocate(size_t bytes);
// Gives back a chunk from Allocate (null is ignored).
void Release(void* chunk);

// Gives the pages of the heap's free memory back to the system (glibc keeps
// what a step freed, on every thread's heap, resident for later): called
// where a load has freed its transient memory, before it grows again.
void ReturnFreeHeapPages();

// Chunks kept for reuse and the bytes of the regions taken so far (for
// tests and figures).
size_t GetKeptChunkCount();
size_t GetRegionBytes();
}
