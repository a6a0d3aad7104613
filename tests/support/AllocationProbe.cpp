/*
 * Measures the largest single heap allocation made while a callback runs, through the malloc hooks
 * of the AddressSanitizer runtime; builds without that sanitizer get versions that just run the
 * callback and report 0. The hooks are installed once, and a flag limits recording to the measured
 * run.
 */
#include "support/AllocationProbe.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define GS_HAVE_ALLOCATION_PROBE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GS_HAVE_ALLOCATION_PROBE 1
#endif
#endif

#if GS_HAVE_ALLOCATION_PROBE
// From the sanitizer runtime (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{
std::atomic<size_t> g_largest{0};
std::atomic<bool> g_watching{false};

void OnMalloc(const volatile void*, size_t size)
{
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    size_t current = g_largest.load(std::memory_order_relaxed);
    // Raises g_largest to size atomically: a failed compare_exchange reloads current, so the loop
    // ends once the stored value is at least size.
    while (size > current && !g_largest.compare_exchange_weak(current, size))
    {
    }
}

void OnFree(const volatile void*) {}

bool InstallHooks()
{
    // Being a function-local static, installation happens on first use only and its result is kept
    // for every later call.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}
}

bool AllocationProbeAvailable()
{
    return InstallHooks();
}

size_t LargestAllocationDuring(const std::function<void()>& run)
{
    if (!InstallHooks())
    {
        run();
        return 0;
    }
    // Reset before watching, so a larger allocation from an earlier measurement cannot show up in
    // this one.
    g_largest = 0;
    g_watching = true;
    run();
    g_watching = false;
    return g_largest;
}

#else

bool AllocationProbeAvailable()
{
    return false;
}

size_t LargestAllocationDuring(const std::function<void()>& run)
{
    run();
    return 0;
}

#endif
