// The keyboard focus stays where the user put it, with real input in the
// main frame on the sample database: a click on a section in the tree, on a
// tab of a page or on a recent record, and a double click on a search
// result, leave no value control of the page shown with the focus, so the
// wheel turned over the page's numbers scrolls and edits nothing. Tab
// still leads from the tree and from the tabs into the page.
#include <functional>
#include <optional>

#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SectionControls.h"
#include "application/search/SearchPanel.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

// The value control that holds the focus (the outermost of a composite
// one), or null.
EditorValueControl* FocusedValueControl()
{
    for (wxWindow* focus = wxWindow::FindFocus(); focus && !focus->IsTopLevel(); focus = focus->GetParent())
        if (auto* control = dynamic_cast<EditorValueControl*>(focus))
            return control;
    return nullptr;
}

wxString FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? focus->GetName() + " (" + focus->GetClassInfo()->GetClassName() + ")" : wxString("nothing");
}

class UserFocusTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        m_pointer.emplace();
        frame->SetPosition(wxPoint(0, 0));
        frame->Raise();
        Flush();
        ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
        Load("Sample");
        ASSERT_TRUE(GetDatabase()->loaded);
    }

    void TearDown() override
    {
        m_pointer.reset();
        MainFrameFixture::TearDown();
    }

    // The focus on the window alone, in no value control.
    static void ExpectFocusOn(wxWindow* window)
    {
        // The focus arrives from the display server in its own time.
        WaitFor([window] { return wxWindow::FindFocus() == window; });
        EXPECT_EQ(FocusedValueControl(), nullptr) << FocusName();
        EXPECT_EQ(wxWindow::FindFocus(), window) << FocusName();
    }

    // The wheel down and up over the spin: neither its value nor a byte of
    // the database changes, and the focus stays where it was.
    void ExpectTheWheelEditsNothing(EditorSpinCtrl& spin)
    {
        const FolderFiles before = WrittenFiles();
        const wxString shown = spin.GetTextValue();
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_TRUE(TurnWheelAt(MiddleOnScreen(spin), -2));
        ASSERT_TRUE(TurnWheelAt(MiddleOnScreen(spin), 1));
        CommitFocusedValueControl(frame);
        Flush();
        EXPECT_EQ(spin.GetTextValue(), shown);
        EXPECT_EQ(wxWindow::FindFocus(), focus) << FocusName();
        for (const wxString& difference : DifferentFiles(before, WrittenFiles()))
            ADD_FAILURE() << "the wheel over " << spin.GetName() << " changed the database: " << difference;
    }

    // Tab, and the focus moves on into the window.
    static void ExpectTabInto(wxWindow* window)
    {
        PressKey(WXK_TAB);
        EXPECT_TRUE(WaitFor([window] { return wxWindow::FindFocus() == window; })) << FocusName();
    }

    // The first person who plays and is found by a search.
    static ActualPerson* SearchablePlayer()
    {
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            if (auto* person = dynamic_cast<ActualPerson*>(record))
                if (person->GetPlayer() && person->IsSearchable())
                    return person;
        return nullptr;
    }

    // Opens the record with a double click on its row of the search for
    // every person, searched from the search box.
    void OpenFromTheSearch(DatabaseRecord* record)
    {
        auto* search = dynamic_cast<SearchRecordPanel*>(Pages()->GetPage());
        ASSERT_NE(search, nullptr);
        auto* box = FindControl<wxTextCtrl>(search, "SearchBox");
        auto* list = FindControl<wxListCtrl>(search, "DBRecordListCtrl");
        ASSERT_TRUE(box && list);
        ASSERT_TRUE(WaitFor([box] { return wxWindow::FindFocus() == box; })) << FocusName();
        PressKey(WXK_RETURN);
        const long row = search->GetSearchPanel()->GetSearchData().GetResults().IndexOf(record);
        ASSERT_GE(row, 0);
        list->EnsureVisible(row);
        Flush();
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        ASSERT_TRUE(DoubleClickAt(list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2))));
        ASSERT_TRUE(WaitFor([this, record] { return frame->GetShownRecord() == record; }));
    }

private:
    std::optional<KeepPointer> m_pointer;
};

TEST_F(UserFocusTest, ASectionOrATabShownByAClickPutsNoValueControlUnderTheWheel)
{
    ActualPerson* player = SearchablePlayer();
    ASSERT_NE(player, nullptr);
    {
        SCOPED_TRACE("a search result opened with a double click");
        OpenFromTheSearch(player);
        ExpectFocusOn(Tree());
    }
    EditorSpinCtrl* reputation = nullptr;
    {
        SCOPED_TRACE("a click on a section");
        ASSERT_TRUE(ClickSection(*frame, kSectionPlayerData));
        ExpectFocusOn(Tree());
        reputation = FindControl<EditorSpinCtrl>(Pages(), "PlayingCurrentReputation");
        ASSERT_NE(reputation, nullptr);
        ExpectTheWheelEditsNothing(*reputation);
    }
    auto* book = FindControl<wxNotebook>(Pages(), "PlayerDataNotebook");
    ASSERT_NE(book, nullptr);
    {
        SCOPED_TRACE("Tab from the tree, then from the tabs");
        ExpectTabInto(book);
        ExpectTabInto(reputation);
    }
    auto* crossing = FindControl<EditorSpinCtrl>(book, "Crossing");
    ASSERT_NE(crossing, nullptr);
    {
        SCOPED_TRACE("a click on a tab, with the focus in a control of the page");
        ASSERT_TRUE(ClickTab(*book, 1));
        ExpectFocusOn(book);
        ExpectTheWheelEditsNothing(*crossing);
        ExpectTabInto(crossing);
    }
    {
        SCOPED_TRACE("a click on a tab, with the focus in the tree");
        ASSERT_TRUE(ClickSection(*frame, kSectionPlayerData));
        ExpectFocusOn(Tree());
        ASSERT_TRUE(ClickTab(*book, 0));
        ExpectFocusOn(book);
        ExpectTheWheelEditsNothing(*reputation);
    }
    {
        SCOPED_TRACE("a recent record opened with a click");
        DBRecordListBox* recent = Recent();
        const int line = recent->FindString("Search");
        ASSERT_NE(line, wxNOT_FOUND);
        wxPoint at;
        ASSERT_TRUE(FindOnScreen(
            *recent, [recent, line](const wxPoint& point) { return recent->HitTest(point) == line; }, at));
        ASSERT_TRUE(ClickAt(at));
        ASSERT_TRUE(WaitFor([this] { return frame->GetShownRecord() == GetSearchRecord(); }));
        ExpectFocusOn(Tree());
    }
}

} // namespace
