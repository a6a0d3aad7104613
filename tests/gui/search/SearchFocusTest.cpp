// After a search whose progress window ran the event loop, and so disabled
// the window the search runs in, the keys go where they went before: into
// the search box after Enter there, onto Filter after a search that the
// filter dialog's OK started. On the search page and in a picker's search
// dialog, with real keys.
#include <chrono>

#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/SectionControls.h"
#include "application/dialogs/ProgressDialog.h"
#include "application/search/SearchPanel.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

// While it lives, every progress window shown runs the event loop at each
// move of its gauge, as a long operation does on a busy machine; counts the
// runs of the windows hidden since.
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
                progress->SetRepaintGap(std::chrono::milliseconds(0));
            else
                m_runs += progress->GetYieldCount();
        }
        return Event_Skip;
    }
    int Runs() const { return m_runs; }

private:
    int m_runs = 0;
};

class SearchFocusTest : public SampleOnScreenFixture
{
protected:
    // Enter in the box, a key typed, then Tab to Filter and OK in its
    // dialog: after each search the keys go where they went before.
    void SearchByEnterAndByFilter(wxWindow& top, SearchPanel& panel)
    {
        auto* box = FindControl<wxTextCtrl>(&panel, "SearchBox");
        auto* filter = FindControl<wxButton>(&panel, "Filter");
        ASSERT_TRUE(box && filter);
        ASSERT_TRUE(TakesKeys(top, *box)) << "the focus is on " << FocusName();

        int runs = m_progress.Runs();
        PressKey(WXK_RETURN);
        ASSERT_TRUE(WaitFor([this, runs] { return m_progress.Runs() > runs; })) << "no search ran the loop";
        EXPECT_TRUE(TakesKeys(top, *box)) << "after Enter the focus is on " << FocusName();
        TypeText("7");
        EXPECT_TRUE(WaitFor([box] { return box->GetValue().EndsWith("7"); })) << "the key went elsewhere";

        PressKey(WXK_TAB);
        ASSERT_TRUE(FocusArrivesOn(filter));
        Dialogs().Add([](wxDialog& dialog) { return PressButton(dialog, wxID_OK); });
        runs = m_progress.Runs();
        PressKey(WXK_SPACE);
        ASSERT_TRUE(WaitFor([this, runs] { return m_progress.Runs() > runs; })) << "no search ran the loop";
        EXPECT_TRUE(TakesKeys(top, *filter)) << "after the filter the focus is on " << FocusName();
    }

    EveryProgressRunsTheLoop m_progress;
};

TEST_F(SearchFocusTest, OnTheSearchPage)
{
    auto* page = dynamic_cast<SearchRecordPanel*>(Pages()->GetPage());
    ASSERT_NE(page, nullptr) << "the search page is not shown";
    ASSERT_NE(page->GetSearchPanel(), nullptr);
    SearchByEnterAndByFilter(*frame, *page->GetSearchPanel());
}

TEST_F(SearchFocusTest, InAPickersSearchDialog)
{
    ActualPerson* person = FirstPerson();
    ASSERT_NE(person, nullptr);
    bool done = false;
    DBRecordPanel* picker = PressPicker(*person, "Nation",
                                        WorkForReal(
                                            [this](wxDialog& dialog) {
                                                if (auto* panel = FindControl<SearchPanel>(&dialog, "SearchPanel"))
                                                    SearchByEnterAndByFilter(dialog, *panel);
                                                PressKey(WXK_ESCAPE);
                                            },
                                            done),
                                        done);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetRecord(), person->GetNation()) << "Escape changed the nation";
}

} // namespace
