// Makes one step of the staged files fail while the object lives: the
// step of the given number (counting from 0, every step asked about
// counted) fails, or with throws throws there, as an allocation that fails
// would.
#pragma once

#include <map>
#include <new>

#include "database/StagedFiles.h"

struct StepFaults
{
    explicit StepFaults(int at, bool throwing = false) : failAt(at), throws(throwing)
    {
        StagedFiles::SetFaultHook([this](StagedFiles::Step step) {
            ++kinds[step];
            if (calls++ != failAt)
                return false;
            failed = step;
            if (throws)
                throw std::bad_alloc();
            return true;
        });
    }
    ~StepFaults() { StagedFiles::SetFaultHook({}); }
    StepFaults(const StepFaults&) = delete;
    StepFaults& operator=(const StepFaults&) = delete;

    int failAt;
    bool throws;
    // Every step asked about, and how often each kind was.
    int calls = 0;
    std::map<StagedFiles::Step, int> kinds;
    // The step that failed.
    StagedFiles::Step failed{};
};
