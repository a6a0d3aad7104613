// Makes one step of the staged files fail while the object lives: the
// step of the given number (counting from 0, every step asked about
// counted) fails, or with throws throws there, as an allocation that fails
// would.
#pragma once

#include <map>
#include <new>

#include "database/StagedFiles.h"
#include "support/ScopedHook.h"

// A fault hook of the staged files, and the system's error a faulted step
// answers, set for a scope.
using StagedFaultHook = ScopedHook<&StagedFiles::SetFaultHook, StagedFiles::FaultHook>;
using StagedFaultError = ScopedHook<&StagedFiles::SetFaultError, int>;

struct StepFaults
{
    explicit StepFaults(int at, bool throwing = false)
        : failAt(at), throws(throwing), hook([this](StagedFiles::Step step) {
              ++kinds[step];
              if (calls++ != failAt)
                  return false;
              failed = step;
              if (throws)
                  throw std::bad_alloc();
              return true;
          })
    {
    }

    int failAt;
    bool throws;
    // Every step asked about, and how often each kind was.
    int calls = 0;
    std::map<StagedFiles::Step, int> kinds;
    // The step that failed.
    StagedFiles::Step failed{};
    // Last, so that the hook goes before what it counts into.
    StagedFaultHook hook;
};
