// After a search whose progress window ran the event loop, and so disabled
// the window the search runs in, the keys go where they went before: into
// the search box after Enter there, onto Filter after a search that the
// filter dialog's OK started. On the search page and in a picker's search
// dialog, with real keys.
#include <wx/button.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/SectionControls.h"
#include "application/search/SearchPanel.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/EveryProgressRunsTheLoop.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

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
        SendKey(WXK_RETURN);
        ASSERT_TRUE(RunLoopUntil([this, runs] { return m_progress.Runs() > runs; })) << "no search ran the loop";
        EXPECT_TRUE(TakesKeys(top, *box)) << "after Enter the focus is on " << FocusName();
        TypeText("7");
        EXPECT_TRUE(WaitFor([box] { return box->GetValue().EndsWith("7"); })) << "the key went elsewhere";

        PressKey(WXK_TAB);
        ASSERT_TRUE(FocusArrivesOn(filter));
        Dialogs().Add([](wxDialog& dialog) { return PressButton(dialog, wxID_OK); });
        runs = m_progress.Runs();
        SendKey(WXK_SPACE);
        ASSERT_TRUE(RunLoopUntil([this, runs] { return m_progress.Runs() > runs; })) << "no search ran the loop";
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
