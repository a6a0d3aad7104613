// gs_bench sample: writes a sample database of N persons into a folder,
// with --rich persons that carry the optional parts of a real database,
// with --dense those and every part a real database fills everywhere.
#include <cstdio>
#include <string>
#include <wx/filename.h>
#include <wx/log.h>

#include "BenchCommands.h"
#include "BenchSupport.h"
#include "sample/SampleDatabase.h"

int RunSampleBench(const BenchArgs& args)
{
    if (args.empty() || args[0].rfind("--", 0) == 0)
    {
        std::fprintf(stderr, "usage: gs_bench sample OUT --persons N [--seed S] [--rich] [--dense]\n");
        return kExitUsage;
    }
    const std::string out = args[0];
    // --rich and --dense take no value; the others do.
    BenchArgs rest;
    bool rich = false, dense = false;
    for (auto arg = args.begin() + 1; arg != args.end(); ++arg)
        if (*arg == "--rich")
            rich = true;
        else if (*arg == "--dense")
            dense = true;
        else
            rest.push_back(*arg);
    BenchOptions options;
    if (!options.Parse(rest, {"persons", "seed"}))
    {
        std::fprintf(stderr, "%s\n", options.Error().c_str());
        return kExitUsage;
    }
    SampleOptions sample;
    const double persons = options.GetNumber("persons", -1);
    const double seed = options.GetNumber("seed", 1);
    if (persons < 0 || persons > 2e9 || seed < 0 || seed > 4294967295.0)
    {
        std::fprintf(stderr, "--persons wants a number from 0 and --seed a number from 0\n");
        return kExitUsage;
    }
    sample.persons = static_cast<int32_t>(persons);
    sample.seed = static_cast<uint32_t>(seed);
    sample.rich = rich;
    sample.dense = dense;
    wxLogNull noLog;
    if (!wxFileName::DirExists(out) && !wxFileName::Mkdir(out, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        std::fprintf(stderr, "cannot make the folder %s\n", out.c_str());
        return kExitFailed;
    }
    Stopwatch watch;
    if (!WriteSampleDatabase(wxFileName::DirName(out), sample))
    {
        std::fprintf(stderr, "The sample database failed to Save\n");
        return kExitSaveFailed;
    }
    std::printf("%ssample of %d persons written to %s in %.3f s\n",
                dense  ? "dense "
                : rich ? "rich "
                       : "",
                sample.persons, out.c_str(), watch.Seconds());
    return kExitDone;
}
