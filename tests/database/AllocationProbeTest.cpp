#include <gtest/gtest.h>

#include <memory>

#include "support/AllocationProbe.h"

// The probe itself: where it can watch, it sees a large allocation, so the
// checks built on it measure something.
TEST(AllocationProbe, SeesALargeAllocationWhereItCanWatch)
{
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    const size_t largest = LargestAllocationDuring([] {
        auto block = std::make_unique<char[]>(3u << 20);
        block[0] = 1;
    });
    EXPECT_GE(largest, 3u << 20);
    EXPECT_LT(LargestAllocationDuring([] {}), 1u << 20);
}
