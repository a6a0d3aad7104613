// gs_bench: benchmarks of the database core, one subcommand each.
#include <cstdio>
#include <cstring>
#include <wx/init.h>

#include "BenchCommands.h"

namespace
{
// Each entry pairs the name that the first argument must match exactly, the usage text PrintUsage
// shows, and the function that receives the rest of the arguments.
const BenchCommand kCommands[] = {
    {"mainfile",
     "mainfile [--mb N] [--dir D]   write a main file of about N MB (default 100), then time "
     "a raw read, the load and the save",
     RunMainFileBench},
    {"load",
     "load FOLDER [--all-languages] [--playing-histories] [--non-playing-histories] [--save-to OUT] [--memory]   "
     "load a database folder, timing each stage and a raw read of its files",
     RunLoadBench},
    {"sample",
     "sample OUT --persons N [--seed S] [--rich]   write a sample database of N persons into OUT; --rich gives "
     "every person names, a nation, more languages, relationships and longer histories",
     RunSampleBench},
    {"search",
     "search FOLDER [--text T]   load a database folder, then time a name search over the persons "
     "(default text \"an\") and sorting them by name, beside one pass reading each name",
     RunSearchBench},
};

void PrintUsage()
{
    std::fprintf(stderr, "usage: gs_bench COMMAND [options]\n");
    for (const BenchCommand& command : kCommands)
        std::fprintf(stderr, "  gs_bench %s\n", command.usage);
}
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        PrintUsage();
        return kExitUsage;
    }
    // The library is set up once, before any command runs, and torn down when initializer goes out
    // of scope at the end of main.
    wxInitializer initializer;
    if (!initializer.IsOk())
    {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return kExitFailed;
    }
    // A name that matches no entry falls through to the usage text and the usage exit code.
    for (const BenchCommand& command : kCommands)
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(BenchArgs(argv + 2, argv + argc));
    PrintUsage();
    return kExitUsage;
}
