// Watches heap allocations under AddressSanitizer, so that tests can show
// that a count read from a damaged file allocated nothing large.
#pragma once

#include <cstddef>
#include <functional>

// Whether allocations can be watched in this build (AddressSanitizer only).
bool AllocationProbeAvailable();

// Size of the largest single allocation made while run ran; 0 when the
// probe is not available.
size_t LargestAllocationDuring(const std::function<void()>& run);

// Skips the calling test where allocations cannot be watched, so that a
// check of allocation sizes never passes without measuring.
#define GS_SKIP_WITHOUT_ALLOCATION_PROBE() \
    if (!AllocationProbeAvailable()) \
    GTEST_SKIP() << "allocations cannot be watched in this build"
