// One libFuzzer program per target; GS_FUZZ_TARGET names the target.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzEntries.h"

namespace
{
const FuzzTarget& Target()
{
    // The target is looked up once and kept. An unknown GS_FUZZ_TARGET aborts on the first call.
    static const FuzzTarget* target = FindFuzzTarget(GS_FUZZ_TARGET);
    if (!target)
    {
        std::fprintf(stderr, "no fuzz target named %s\n", GS_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Calling Target here makes an unknown name abort at start-up rather than on the first input.
    Target();
    if (GetFuzzSample().empty())
    {
        std::fprintf(stderr, "the sample database could not be built\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Only a Fault aborts. Refused and Loaded inputs both return 0, so libFuzzer keeps going.
    if (Target().run(data, size) == FuzzOutcome::Fault)
    {
        std::fprintf(stderr, "%s: %s\n", GS_FUZZ_TARGET, GetFuzzFault());
        std::abort();
    }
    return 0;
}
