// The subcommands of gs_bench. Each lives in a source file of its own and
// is entered in the table in main.cpp.
#pragma once

#include <string>
#include <vector>

using BenchArgs = std::vector<std::string>;

// Exit codes of every subcommand.
enum BenchExit
{
    kExitDone = 0,
    kExitFailed = 1, // a failed load, write or folder
    kExitUsage = 2, // arguments the command does not take
    kExitSaveFailed = 3, // the database failed to save
};

struct BenchCommand
{
    const char* name;
    const char* usage;
    // The process exit code.
    int (*run)(const BenchArgs& args);
};

// gs_bench mainfile [--mb N] [--dir D]
int RunMainFileBench(const BenchArgs& args);
// gs_bench load FOLDER [--all-languages] [--playing-histories]
//                      [--non-playing-histories] [--save-to OUT] [--memory]
int RunLoadBench(const BenchArgs& args);
// gs_bench sample OUT --persons N [--seed S] [--rich]
int RunSampleBench(const BenchArgs& args);
// gs_bench search FOLDER [--text T]
int RunSearchBench(const BenchArgs& args);
