// Progress windows made to run the event loop, as a long operation does on a
// busy machine.
#pragma once

#include <chrono>

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

#include "application/dialogs/ProgressDialog.h"

// While it lives, every progress window shown runs the event loop at each
// move of its gauge; counts the runs of the windows hidden since. A window
// shown inside a yield (an operation that WaitFor started) cannot run the
// loop: its runs are not counted, and the test fails. Start the operation
// with input sent at once, then RunLoopUntil.
class EveryProgressRunsTheLoop : public wxEventFilter
{
public:
    EveryProgressRunsTheLoop() { wxEvtHandler::AddFilter(this); }
    ~EveryProgressRunsTheLoop() override { wxEvtHandler::RemoveFilter(this); }
    EveryProgressRunsTheLoop(const EveryProgressRunsTheLoop&) = delete;
    EveryProgressRunsTheLoop& operator=(const EveryProgressRunsTheLoop&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        auto* progress = dynamic_cast<ProgressDialog*>(event.GetEventObject());
        if (progress && event.GetEventType() == wxEVT_SHOW)
        {
            if (static_cast<wxShowEvent&>(event).IsShown())
            {
                progress->SetRepaintGap(std::chrono::milliseconds(0));
                const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
                m_inYield = loop && loop->IsYielding();
                EXPECT_FALSE(m_inYield) << "a progress window shown inside a yield runs no loop";
            }
            else if (!m_inYield)
                m_runs += progress->GetYieldCount();
        }
        return Event_Skip;
    }
    int Runs() const { return m_runs; }

private:
    int m_runs = 0;
    bool m_inYield = false;
};
