// Writes the seed corpus of every fuzz target, from the sample database,
// into DIR/<target>/.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzEntries.h"

// Exits with 2 on a wrong argument count and with 1 when the sample database can't be built or a
// seed file won't flush. Otherwise it returns 0.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    if (GetFuzzSample().empty())
    {
        std::fprintf(stderr, "the sample database could not be built\n");
        return 1;
    }
    for (const FuzzTarget& target : GetFuzzTargets())
    {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
        std::filesystem::create_directories(folder);
        int n = 0;
        // Seeds are numbered per target from 0, so a target's files are seed-0, seed-1 and so on.
        // GetFuzzSample returns the same sample on every call, so each target's seeds come from
        // one build.
        for (const FuzzBytes& seed : target.seeds(GetFuzzSample()))
        {
            std::ofstream out(folder / ("seed-" + std::to_string(n++)), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
            // The first seed that fails to flush stops the whole run, which can leave earlier
            // targets' folders partly written.
            if (!out.flush())
                return 1;
        }
    }
    return 0;
}
