/*
 * Tests of the editor's notebook and its tab strip, built from an XRC layout text with a notebook
 * that has a child of its own and two strips standing alone, one of them styled. Pages are
 * wxPanels made in the notebook's panel container and held through weak references, so a test sees
 * which pages were destroyed; the container's sizer holds the one page shown. Most tests drive the
 * notebook by code, by mouse and key events sent straight to the strip's handler, or by the close
 * button. The focus tests show the frame on screen and use real clicks, wheel turns and key
 * presses while a KeepPointer is held.
 */
#include <vector>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "application/controls/EditorNotebook.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/TabCtrl.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// The static text under the notebook node is expected to become a child of the notebook itself;
// the strip without a style node and the one with wxBORDER_SIMPLE show how a style in the node is
// taken.
const char* kNotebookLayout = R"(<?xml version="1.0"?>
<resource>
  <object class="wxFrame" name="Host">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><option>1</option><flag>wxEXPAND</flag>
        <object class="EditorNotebook" name="Tabs">
          <object class="wxStaticText" name="Beside"><label>beside</label></object>
        </object>
      </object>
      <object class="sizeritem"><object class="TabControl" name="Strip"/></object>
      <object class="sizeritem"><object class="TabControl" name="StyledStrip">
        <style>wxBORDER_SIMPLE</style>
      </object></object>
    </object>
  </object>
</resource>)";

class EditorNotebookTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The working directory becomes the source folder before the resources and then the layout
        // text are loaded.
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(LoadLayoutText(kNotebookLayout, "Host"));
        frame = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
        ASSERT_NE(frame, nullptr);
        // A fixed size gives every test the same layout of the strip and the pages.
        frame->SetSize(480, 360);
        notebook = FindControl<EditorNotebook>(frame, "Tabs");
        ASSERT_NE(notebook, nullptr);
        // The notebook's own strip, not either strip standing alone in the layout.
        strip = notebook->GetTabCtrl();
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(notebook->GetPanelContainer(), nullptr);
    }

    std::vector<EditorSpinCtrl*> ShowNumberPages(std::vector<long long>& reports);

    // Adds count pages named "Page 1" ... and selects the tab.
    void AddPages(int count, int selected)
    {
        for (int i = 0; i < count; ++i)
        {
            // Pages are made in the panel container; a page is expected to stay its child when
            // another is selected.
            auto* page = new wxPanel(notebook->GetPanelContainer());
            // The weak reference goes null when the page is destroyed, which is how the deletion
            // tests see destruction.
            pages.emplace_back(page);
            ASSERT_TRUE(notebook->AddPage(page, wxString::Format("Page %d", i + 1)));
        }
        notebook->SetSelection(selected);
    }

    // The one window the container's sizer shows, or null.
    wxWindow* Shown() const
    {
        wxSizer* sizer = notebook->GetPanelContainer()->GetSizer();
        // More than one window in the container fails the test.
        EXPECT_LE(sizer->GetItemCount(), 1u);
        return sizer->GetItemCount() ? sizer->GetItem(size_t(0))->GetWindow() : nullptr;
    }

    void ClickTab(int index)
    {
        wxRect rect;
        ASSERT_TRUE(strip->GetItemRect(index, rect));
        // A left-down at the centre of the tab's rectangle, sent to the strip's handler rather
        // than through the screen; no release follows.
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        click.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* frame = nullptr;
    EditorNotebook* notebook = nullptr;
    TabCtrl* strip = nullptr;
    std::vector<wxWeakRef<wxWindow>> pages;
};

TEST_F(EditorNotebookTest, HandlersBuildTheNotebookAndTheStripFromTheLayout)
{
    EXPECT_EQ(notebook->GetId(), XRCID("Tabs"));
    EXPECT_EQ(notebook->GetName(), "Tabs");
    EXPECT_EQ(notebook->GetParent(), frame);
    EXPECT_TRUE(notebook->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(strip->GetId(), XRCID("TabCtrl"));
    EXPECT_EQ(strip->GetItemCount(), 0);
    EXPECT_EQ(notebook->GetSelection(), -1);
    // Children of the node go into the notebook itself.
    auto* beside = FindControl<wxStaticText>(frame, "Beside");
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->GetParent(), notebook);

    // The empty strip keeps the height of one tab.
    EXPECT_TRUE(strip->InsertItem(0, "Tab"));
    wxRect tab;
    ASSERT_TRUE(strip->GetItemRect(0, tab));
    EXPECT_GT(tab.height, 0);
    EXPECT_EQ(strip->GetMinSize().y, tab.height);
    EXPECT_TRUE(strip->DeleteItem(0));

    auto* close = FindControl<wxButton>(notebook, "CloseTabButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetBitmap().IsOk());
    // The close button carries a 14 by 14 bitmap.
    EXPECT_EQ(close->GetBitmap().GetSize(), wxSize(14, 14));

    // A strip on its own: no style unless the node gives one, no children.
    auto* plain = FindControl<TabCtrl>(frame, "Strip");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetParent(), frame);
    EXPECT_FALSE(plain->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(plain->GetChildren().GetCount(), 0u);
    auto* styled = FindControl<TabCtrl>(frame, "StyledStrip");
    ASSERT_NE(styled, nullptr);
    EXPECT_TRUE(styled->HasFlag(wxBORDER_SIMPLE));
}

TEST_F(EditorNotebookTest, SelectionShowsThePageOfTheTab)
{
    AddPages(3, 0);
    EXPECT_EQ(Shown(), pages[0]);
    // SetSelection returns the previous selection: 0 here, and 2 when tab 2 is selected again.
    EXPECT_EQ(notebook->SetSelection(2), 0);
    EXPECT_EQ(Shown(), pages[2]);
    EXPECT_TRUE(pages[2]->IsShown());
    EXPECT_FALSE(pages[0]->IsShown());
    EXPECT_EQ(pages[0]->GetParent(), notebook->GetPanelContainer());
    EXPECT_EQ(notebook->GetSelection(), 2);
    EXPECT_EQ(notebook->SetSelection(2), 2);
    EXPECT_EQ(Shown(), pages[2]);

    // No such tab: nothing changes.
    for (int index : {-1, 3, 100})
    {
        SCOPED_TRACE(index);
        // An index out of range returns -1 and leaves the selection and the shown page alone.
        EXPECT_EQ(notebook->SetSelection(index), -1);
        EXPECT_EQ(notebook->GetSelection(), 2);
        EXPECT_EQ(Shown(), pages[2]);
    }
}

TEST_F(EditorNotebookTest, StripSelectionsByCodeReportNothing)
{
    int reports = 0;
    frame->Bind(TabCtrlSelChangedEvent, [&](wxCommandEvent&) { ++reports; });
    // Inserting past the count fails: index 1 on an empty strip, while index 0 succeeds.
    EXPECT_EQ(strip->InsertItem(1, "Past the end"), false);
    EXPECT_TRUE(strip->InsertItem(0, "B"));
    EXPECT_TRUE(strip->InsertItem(0, "A"));
    // The strip's SetSelection also returns the previous selection, -1 when there was none.
    EXPECT_EQ(strip->SetSelection(1), -1);
    // A tab inserted before the selection moves it along.
    EXPECT_TRUE(strip->InsertItem(0, "Front"));
    EXPECT_EQ(strip->GetSelection(), 2);
    EXPECT_EQ(strip->GetItemText(2), "B");
    // Deleting tab 0, before the selection at 2, moves the selection back to 1; index 2 of two
    // tabs fails; deleting the selected tab leaves none.
    EXPECT_TRUE(strip->DeleteItem(0));
    EXPECT_EQ(strip->GetSelection(), 1);
    EXPECT_FALSE(strip->DeleteItem(2));
    EXPECT_TRUE(strip->DeleteItem(1));
    EXPECT_EQ(strip->GetSelection(), -1);
    // No insert, selection or deletion made by code sent a selection event.
    EXPECT_EQ(reports, 0);
}

TEST_F(EditorNotebookTest, ClickingATabShowsItsPageAndReportsOnce)
{
    std::vector<int> reports;
    // The notebook takes the report; the strip sees it first.
    strip->Bind(TabCtrlSelChangedEvent, [&](wxCommandEvent& event) {
        reports.push_back(event.GetInt());
        EXPECT_EQ(event.GetEventObject(), strip);
        // Skip lets the event go on to the notebook, which shows the page.
        event.Skip();
    });
    AddPages(3, 0);
    ClickTab(1);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(Shown(), pages[1]);
    // The selected tab again, and a point beside every tab: no change.
    ClickTab(1);
    wxMouseEvent beside(wxEVT_LEFT_DOWN);
    beside.SetPosition(wxPoint(strip->GetSize().x - 1, 1));
    strip->GetEventHandler()->ProcessEvent(beside);
    // Only the first click reported: the click on the selected tab and the one beside the tabs
    // sent nothing.
    EXPECT_EQ(reports, std::vector<int>{1});
    EXPECT_EQ(Shown(), pages[1]);
}

TEST_F(EditorNotebookTest, ArrowKeysMoveTheSelectionWithinTheTabs)
{
    AddPages(2, 0);
    // A key-down only, sent to the strip's handler.
    auto press = [this](int key) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(event);
    };
    press(WXK_RIGHT);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(Shown(), pages[1]);
    // Right on the last tab keeps it, as left on the first does below.
    press(WXK_RIGHT);
    EXPECT_EQ(notebook->GetSelection(), 1);
    press(WXK_LEFT);
    EXPECT_EQ(Shown(), pages[0]);
    press(WXK_LEFT);
    EXPECT_EQ(notebook->GetSelection(), 0);
}

TEST_F(EditorNotebookTest, DeletingATabDestroysItsPageAndMovesTheSelection)
{
    struct Case
    {
        const char* name;
        int count;
        int selected;
        int deleted;
        int selectedAfter;
        int shownAfter; // original index of the page shown after, -1 none
    };
    // In "before the selected one", three tabs with 2 selected lose tab 0, so the old tab 2 stands
    // at index 1, still selected and shown: selectedAfter 1, shownAfter 2.
    const Case cases[] = {
        {"last of three, selected", 3, 2, 2, 1, 1},   {"first of three, selected", 3, 0, 0, 0, 1},
        {"middle of three, selected", 3, 1, 1, 1, 2}, {"before the selected one", 3, 2, 0, 1, 2},
        {"after the selected one", 3, 0, 2, 0, 0},    {"the only tab", 1, 0, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty notebook, and pages is cleared so that indexes match the
        // new pages.
        while (notebook->GetPageCount() > 0)
            notebook->DeletePage(0);
        pages.clear();
        AddPages(c.count, c.selected);
        EXPECT_TRUE(notebook->DeletePage(c.deleted));
        EXPECT_EQ(notebook->GetPageCount(), c.count - 1);
        EXPECT_EQ(pages[c.deleted], nullptr) << "page not destroyed";
        EXPECT_EQ(notebook->GetSelection(), c.selectedAfter);
        EXPECT_EQ(Shown(), c.shownAfter < 0 ? nullptr : pages[c.shownAfter].get());
        if (c.shownAfter >= 0)
        {
            EXPECT_TRUE(pages[c.shownAfter]->IsShown());
        }
    }
}

TEST_F(EditorNotebookTest, DeletingNoSuchTabFails)
{
    AddPages(2, 1);
    for (int index : {-1, 2, 7})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(notebook->DeletePage(index));
    }
    // Failed deletions keep both pages and the one shown.
    EXPECT_EQ(notebook->GetPageCount(), 2);
    EXPECT_EQ(Shown(), pages[1]);
}

TEST_F(EditorNotebookTest, CloseButtonDeletesTheSelectedTab)
{
    AddPages(3, 1);
    // The selected tab 1 goes; the old tab 2 takes its index and is shown.
    EXPECT_TRUE(SendToControl(notebook, "CloseTabButton", wxEVT_BUTTON));
    EXPECT_EQ(notebook->GetPageCount(), 2);
    EXPECT_EQ(pages[1], nullptr);
    EXPECT_EQ(Shown(), pages[2]);
    EXPECT_EQ(notebook->GetSelection(), 1);

    // With nothing selected the button does nothing.
    while (notebook->GetPageCount() > 0)
        notebook->DeletePage(notebook->GetPageCount() - 1);
    // A tab inserted into the strip alone counts as a page but is not selected, so the button has
    // nothing to delete.
    EXPECT_TRUE(strip->InsertItem(0, "Unselected"));
    SendToControl(notebook, "CloseTabButton", wxEVT_BUTTON);
    EXPECT_EQ(notebook->GetPageCount(), 1);
}

TEST_F(EditorNotebookTest, DestroyingTheNotebookDestroysEveryPageAndShowsNone)
{
    AddPages(3, 1);
    // No page is shown while the notebook goes.
    int shownWhileGoing = 0;
    for (const auto& page : pages)
        page->Bind(wxEVT_SHOW, [&shownWhileGoing](wxShowEvent& event) { shownWhileGoing += event.IsShown(); });
    notebook->Destroy();
    for (const auto& page : pages)
        EXPECT_EQ(page, nullptr);
    EXPECT_EQ(shownWhileGoing, 0);
}

TEST_F(EditorNotebookTest, APageDestroyedElsewhereLeavesItsTabEmpty)
{
    AddPages(3, 1);
    // The page is deleted without the notebook; its tab stays, with a null page.
    delete pages[1].get();
    EXPECT_EQ(notebook->GetPage(1), nullptr);
    EXPECT_EQ(Shown(), nullptr);
    // Selecting the empty tab returns the previous selection, 1, and shows nothing.
    EXPECT_EQ(notebook->SetSelection(1), 1);
    EXPECT_EQ(Shown(), nullptr);
    // Deleting the empty tab shows the page after it and leaves the other pages alive.
    EXPECT_TRUE(notebook->DeletePage(1));
    EXPECT_EQ(Shown(), pages[2]);
    EXPECT_NE(pages[0], nullptr);
}

// Two pages with a number each, in the frame shown on the screen; what the
// numbers report goes into reports.
std::vector<EditorSpinCtrl*> EditorNotebookTest::ShowNumberPages(std::vector<long long>& reports)
{
    AddPages(2, 0);
    std::vector<EditorSpinCtrl*> numbers;
    for (int i = 0; i < 2; ++i)
    {
        auto* page = static_cast<wxPanel*>(notebook->GetPage(i));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        numbers.push_back(new EditorSpinCtrl(page, wxID_ANY));
        // Each number shows 40, so a test sees whether a key or the wheel changed it.
        numbers.back()->ShowStored(40);
        sizer->Add(numbers.back());
        page->SetSizer(sizer);
    }
    FindControl<wxStaticText>(frame, "Beside")->Hide();
    frame->SetPosition(wxPoint(0, 0));
    frame->Show();
    frame->Raise();
    frame->Layout();
    // Real input waits until the frame, raised at the screen's corner, is on screen.
    EXPECT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    // Bound after the numbers are set, so only changes made by the test's input are reported.
    frame->Bind(EditorSpinCtrlChangedEvent,
                [&reports](wxCommandEvent& event) { reports.push_back(GetEventNumber(event)); });
    return numbers;
}

// A real click into the number, and the focus there.
void ClickInto(EditorSpinCtrl& number)
{
    const wxRect text = TextAreaOnScreen(number);
    // The click goes to the centre of the text area; the wait fails the test if the number never
    // gets the focus.
    ASSERT_TRUE(ClickAt(text.GetPosition() + wxPoint(text.width / 2, text.height / 2)));
    ASSERT_TRUE(WaitFor([&number] { return wxWindow::FindFocus() == &number; }));
}

// A real click on a tab leaves the focus on the strip, also when a number
// of the page shown before had it: the wheel over the number of the page
// shown then scrolls it. Tab goes on from the strip into the page.
TEST_F(EditorNotebookTest, AClickOnATabLeavesTheFocusOnTheStrip)
{
    KeepPointer pointer;
    std::vector<long long> reports;
    const std::vector<EditorSpinCtrl*> numbers = ShowNumberPages(reports);
    ASSERT_EQ(numbers.size(), 2u);

    ClickInto(*numbers[0]);
    wxRect tab;
    ASSERT_TRUE(strip->GetItemRect(1, tab));
    // Tab 1 is clicked while the number of tab 0 has the focus.
    ASSERT_TRUE(ClickOn(*strip, tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
    ASSERT_TRUE(WaitFor([this] { return notebook->GetSelection() == 1; }));
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == strip; }));
    // After the wheel over number 1 the value must stay 40, with no change reported.
    ASSERT_TRUE(TurnWheelAt(MiddleOnScreen(*numbers[1]), -2));
    EXPECT_EQ(numbers[1]->GetTextValue(), "40");
    EXPECT_TRUE(reports.empty());

    // Tab from the strip must take the focus into the page shown, to its number.
    PressKey(WXK_TAB);
    EXPECT_TRUE(WaitFor([&numbers] { return wxWindow::FindFocus() == numbers[1]; }));
}

// Ctrl+PageDown and Ctrl+PageUp in a number of a page show the next and the
// previous tab, round from the last to the first, with the focus on the
// strip; the number keeps its value and reports nothing.
TEST_F(EditorNotebookTest, CtrlPageDownAndUpInAPageSwitchTheTab)
{
    KeepPointer pointer;
    std::vector<long long> reports;
    const std::vector<EditorSpinCtrl*> numbers = ShowNumberPages(reports);
    ASSERT_EQ(numbers.size(), 2u);
    // Each key is tried from each of the two tabs; with two tabs the next and the previous tab are
    // both 1 - shown, which covers the turn from last to first and from first to last.
    for (const int key : {WXK_PAGEDOWN, WXK_PAGEUP})
    {
        for (int shown = 0; shown < 2; ++shown)
        {
            SCOPED_TRACE(wxString::Format("%s from tab %d", key == WXK_PAGEDOWN ? "Ctrl+PageDown" : "Ctrl+PageUp",
                                          shown));
            // The tab is selected by code, then the number takes the focus by a real click.
            notebook->SetSelection(shown);
            ClickInto(*numbers[shown]);
            PressKey(key, wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([this, shown] {
                return notebook->GetSelection() == 1 - shown && wxWindow::FindFocus() == strip;
            })) << "tab " << notebook->GetSelection();
            EXPECT_EQ(numbers[shown]->GetTextValue(), "40");
        }
    }
    // The focused number is committed before the check, so that a pending edit would be reported.
    CommitFocusedValueControl(frame);
    EXPECT_TRUE(reports.empty());
}

TEST_F(EditorNotebookTest, Screenshot)
{
    AddPages(3, 1);
    for (int i = 0; i < 3; ++i)
    {
        auto* page = static_cast<wxPanel*>(notebook->GetPage(i));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(page, wxID_ANY, wxString::Format("The page of tab %d", i + 1)), 0, wxALL, 12);
        page->SetSizer(sizer);
    }
    FindControl<wxStaticText>(frame, "Beside")->Hide();
    frame->Show();
    frame->Layout();
    // Tab 2 of three is selected after layout, and events are flushed before the picture is saved.
    notebook->SetSelection(1);
    Flush();
    EXPECT_FALSE(SaveScreenshot(frame, "EditorNotebook").empty());
}

} // namespace
