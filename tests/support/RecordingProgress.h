// A progress sink that records every call in order.
#pragma once

#include <string>
#include <vector>
#include <wx/string.h>

#include "database/DatabaseProgress.h"

// Records each DatabaseProgress call as a text such as "SetStage(3)" or "NextItem", in call order,
// so a test can compare the whole sequence. Reset empties both the list and the count for the next
// run.
class RecordingProgress : public DatabaseProgress
{
public:
    void SetMessage(const wxString& text) override { m_calls.push_back("SetMessage(" + text.ToStdString() + ")"); }
    void SetStageCount(int n) override { Add("SetStageCount", n); }
    void SetStage(int i) override { Add("SetStage", i); }
    void StageDone() override
    {
        m_calls.push_back("StageDone");
        // Counted apart from the call list, for tests that only check how many stages ended.
        ++m_stagesDone;
    }
    void SetItemCount(int n) override { Add("SetItemCount", n); }
    void SetItem(int i) override { Add("SetItem", i); }
    void NextItem() override { m_calls.push_back("NextItem"); }

    const std::vector<std::string>& Calls() const { return m_calls; }
    int StagesDone() const { return m_stagesDone; }
    // Calls whose text starts with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // A bare prefix also matches longer names: "SetStage" finds "SetStageCount(4)" as well,
        // while "SetStage(" finds only stages.
        for (const std::string& call : m_calls)
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        return found;
    }
    void Reset()
    {
        m_calls.clear();
        m_stagesDone = 0;
    }

private:
    void Add(const char* name, int value) { m_calls.push_back(std::string(name) + "(" + std::to_string(value) + ")"); }

    std::vector<std::string> m_calls;
    int m_stagesDone = 0;
};
