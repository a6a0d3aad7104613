// The keyboard focus stays where the user put it, with real input in the
// main frame on the sample database: a click on a section in the tree, on a
// tab of a page or on a recent record, and a double click on a search
// result, leave no value control of the page shown with the focus, so the
// wheel turned over the page's numbers scrolls and edits nothing; a recent
// record keeps the focus in the recent list, whose Down and Up walk on. Tab
// still leads from the tree and from the tabs into the page, and Shift+Tab
// back. Keys that move around change no value: Ctrl+PageDown and
// Ctrl+PageUp switch tabs from any control, Ctrl+Home and Ctrl+End move a
// spin's caret.
#include <functional>
#include <vector>

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SectionControls.h"
#include "application/controls/SpinCtrlPanel.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/places/Weather.h"
#include "database/search/SearchRecord.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/InputReports.h"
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

class UserFocusTest : public SampleOnScreenFixture
{
protected:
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
        return FirstPerson([](ActualPerson& person) { return person.GetPlayer() && person.IsSearchable(); });
    }

    static ActualPerson* FirstPerson(const std::function<bool(ActualPerson&)>& holds)
    {
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            if (auto* person = dynamic_cast<ActualPerson*>(record); person && holds(*person))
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
        ASSERT_TRUE(DoubleClickOn(*list, wxPoint(rect.x + 20, rect.y + rect.height / 2)));
        ASSERT_TRUE(WaitFor([this, record] { return frame->GetShownRecord() == record; }));
    }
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
        ExpectFocusOn(recent);
    }
}

// Down and Up walk the recent records line by line, from a line reached by
// a click or from the line selected when Shift+Tab comes in from the tree:
// each line reached opens its record, and the focus stays in the list for
// the next key.
TEST_F(UserFocusTest, DownAndUpWalkTheRecentRecordsWithTheFocusInTheList)
{
    Database& db = *GetDatabase();
    for (DatabaseRecord* record :
         {static_cast<DatabaseRecord*>(SearchablePlayer()), static_cast<DatabaseRecord*>(db.GetClub(0)),
          static_cast<DatabaseRecord*>(db.GetNation(0))})
    {
        ASSERT_NE(record, nullptr);
        Open(record);
    }
    DBRecordListBox* recent = Recent();
    ASSERT_NE(recent, nullptr);
    const std::vector<DatabaseRecord*> lines = recent->GetRecords();
    ASSERT_EQ(lines.size(), 4u);
    // The line is selected, its record shown and named in the title, and
    // the focus in the list.
    const auto expectOpened = [this, recent, &lines](int line) {
        DatabaseRecord* record = lines[line];
        EXPECT_TRUE(WaitFor([this, record] { return frame->GetShownRecord() == record; }))
            << "line " << line << " is not shown";
        EXPECT_EQ(recent->GetSelection(), line);
        EXPECT_EQ(Tree()->GetRecord(), record);
        EXPECT_TRUE(frame->GetTitle().Contains(" - " + recent->GetString(line) + " - ")) << frame->GetTitle();
        ExpectFocusOn(recent);
    };
    {
        SCOPED_TRACE("a click on the second line");
        wxPoint at;
        ASSERT_TRUE(FindOnScreen(
            *recent, [recent](const wxPoint& point) { return recent->HitTest(point) == 1; }, at));
        ASSERT_TRUE(ClickAt(at));
        expectOpened(1);
    }
    struct Step
    {
        int key;
        int line;
    };
    for (const Step& step :
         {Step{WXK_DOWN, 2}, Step{WXK_DOWN, 3}, Step{WXK_UP, 2}, Step{WXK_UP, 1}, Step{WXK_UP, 0}, Step{WXK_DOWN, 1}})
    {
        SCOPED_TRACE(wxString::Format("%s to line %d", step.key == WXK_DOWN ? "Down" : "Up", step.line));
        PressKey(step.key);
        expectOpened(step.line);
    }
    {
        SCOPED_TRACE("Shift+Tab from the tree, then Up from the last record opened elsewhere");
        Open(lines[3]);
        ExpectFocusOn(Tree());
        for (int press = 0; press < 3; ++press)
            PressKey(WXK_TAB, wxMOD_SHIFT);
        ExpectFocusOn(recent);
        PressKey(WXK_UP);
        expectOpened(2);
    }
}

// Where the focus goes before a key: a click into a text, or the focus
// given where a click would edit (a tick box, a drop-down's list).
enum class Into
{
    Click,
    Focus
};

struct KeyCase
{
    const char* name;
    std::function<DatabaseRecord*()> record;
    int section;
    // The control, and within it the window that takes the focus.
    const char* control;
    std::function<wxWindow*(wxWindow&)> focused;
    Into into;
    // The book that holds it, or null outside a book.
    const char* book;
};

wxWindow* Itself(wxWindow& control)
{
    return &control;
}

wxWindow* SpinOf(wxWindow& panel)
{
    return FindControl<wxWindow>(&panel, "Spin");
}

wxWindow* DateOf(wxWindow& panel)
{
    return FindControl<wxWindow>(&panel, "Date");
}

class MovingKeysTest : public UserFocusTest
{
protected:
    static ActualPerson* PlayerWithASquadNumber()
    {
        return FirstPerson([](ActualPerson& person) {
            return person.GetPlayer() && person.GetClubContract() && person.GetSquadNumber() != 255;
        });
    }
    static DatabaseRecord* AnyWeather()
    {
        const auto& records = GetDatabase()->weatherTable->Records();
        return records.empty() ? nullptr : records.front();
    }
    static DatabaseRecord* ClubFoundedInAYear()
    {
        for (DatabaseRecord* record : GetDatabase()->clubTable->Records())
            if (auto* club = dynamic_cast<Club*>(record); club && club->GetYearFounded() != 0)
                return club;
        return nullptr;
    }

    // Shows the case's record at its section and puts the focus into its
    // control; the window with the focus, or null (a test failure).
    wxWindow* FocusInto(const KeyCase& c)
    {
        DatabaseRecord* record = c.record();
        EXPECT_NE(record, nullptr);
        if (!record)
            return nullptr;
        if (frame->GetShownRecord() != record)
            Open(record);
        if (frame->GetShownRecord() != record || !ClickSection(*frame, c.section))
            return nullptr;
        wxWindow* control = FindControl<wxWindow>(Pages()->GetPage(), c.control);
        wxWindow* focused = control ? c.focused(*control) : nullptr;
        if (!focused)
            return nullptr;
        if (c.book)
        {
            // The control's own tab first.
            auto* book = FindControl<wxNotebook>(Pages()->GetPage(), c.book);
            if (!book)
                return nullptr;
            for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
                if (book->GetPage(tab)->IsDescendant(control))
                    book->SetSelection(tab);
        }
        EXPECT_TRUE(WaitFor([focused] { return focused->IsShownOnScreen(); })) << c.control;
        EXPECT_TRUE(focused->IsEnabled()) << c.control;
        if (c.into == Into::Click)
        {
            const wxRect text = TextAreaOnScreen(*focused);
            ClickAt(text.GetPosition() + wxPoint(text.width / 2, text.height / 2));
        }
        else
            focused->SetFocus();
        const bool there = WaitFor([focused] { return wxWindow::FindFocus() == focused; });
        EXPECT_TRUE(there) << c.control << ": the focus is on " << FocusName();
        return there ? focused : nullptr;
    }
};

// Ctrl+PageDown and Ctrl+PageUp, pressed in a control of each kind on a
// tab, show the next and the previous tab (round from the last to the
// first) with the focus on the tabs; outside a book they do nothing. Either
// way no control reports and the database writes what it loaded.
TEST_F(MovingKeysTest, CtrlPageDownAndUpSwitchTabsFromEveryControlAndChangeNothing)
{
    const auto contract = [] { return static_cast<DatabaseRecord*>(PlayerWithASquadNumber()); };
    const auto player = [] { return static_cast<DatabaseRecord*>(SearchablePlayer()); };
    const std::vector<KeyCase> cases = {
        {"a spin", player, kSectionPlayerData, "Sweeper", Itself, Into::Click, "PlayerDataNotebook"},
        {"an optional spin, ticked", contract, kSectionPersonContract, "SquadNumber", SpinOf, Into::Click,
         "ContractNotebook"},
        {"a drop-down", contract, kSectionPersonContract, "ClubJob", Itself, Into::Focus, "ContractNotebook"},
        {"a date", contract, kSectionPersonContract, "ClubDateJoined", DateOf, Into::Click, "ContractNotebook"},
        {"a tick box", contract, kSectionPersonContract, "ClubFullTime", Itself, Into::Focus, "ContractNotebook"},
        {"a text", [] { return static_cast<DatabaseRecord*>(GetSearchRecord()); }, kSectionSearchPeople, "SearchBox",
         Itself, Into::Click, "SearchRecordNotebook"},
        {"a spin on a season's tab", AnyWeather, kSectionWeatherDetails, "FreezingSpinCtrl", Itself, Into::Click,
         "WeatherSeasonNotebook"},
        {"a spin above the tabs", AnyWeather, kSectionWeatherDetails, "Wind", Itself, Into::Click, nullptr},
        {"a spin on a page without tabs", player, kSectionPersonDetails, "InternationalApps", Itself, Into::Click,
         nullptr},
    };
    const FolderFiles loaded = WrittenFiles();
    for (const KeyCase& c : cases)
    {
        for (const int key : {WXK_PAGEDOWN, WXK_PAGEUP})
        {
            SCOPED_TRACE(std::string(c.name) + (key == WXK_PAGEDOWN ? ", Ctrl+PageDown" : ", Ctrl+PageUp"));
            wxWindow* focused = FocusInto(c);
            if (!focused)
                continue;
            InputReports reports(frame, InputReports::EveryKind());
            const wxString text =
                dynamic_cast<wxTextEntry*>(focused) ? dynamic_cast<wxTextEntry*>(focused)->GetValue() : wxString();
            auto* book = c.book ? FindControl<wxNotebook>(Pages()->GetPage(), c.book) : nullptr;
            const int before = book ? book->GetSelection() : wxNOT_FOUND;
            PressKey(key, wxMOD_CONTROL);
            if (book)
            {
                const int count = int(book->GetPageCount());
                const int expected = (before + (key == WXK_PAGEDOWN ? 1 : count - 1)) % count;
                EXPECT_TRUE(WaitFor([book, expected] {
                    return book->GetSelection() == expected && wxWindow::FindFocus() == book;
                })) << "tab "
                    << book->GetSelection() << " of " << count << " after " << before << ", the focus on "
                    << FocusName();
            }
            else
            {
                EXPECT_EQ(wxWindow::FindFocus(), focused) << FocusName();
            }
            if (auto* entry = dynamic_cast<wxTextEntry*>(focused); entry && focused->IsShownOnScreen())
            {
                EXPECT_EQ(entry->GetValue(), text);
            }
            ExpectNothingWritten(frame, reports, loaded);
        }
    }
}

// Ctrl+Home and Ctrl+End in a spin move its caret to the start and the end
// of its text, as in a text field; in a drop-down or a date they leave the
// value as it is too.
TEST_F(MovingKeysTest, CtrlHomeAndEndMoveTheCaretOfASpin)
{
    const auto player = [] { return static_cast<DatabaseRecord*>(SearchablePlayer()); };
    const auto contract = [] { return static_cast<DatabaseRecord*>(PlayerWithASquadNumber()); };
    const std::vector<KeyCase> cases = {
        {"a spin", player, kSectionPersonDetails, "InternationalApps", Itself, Into::Click, nullptr},
        {"an optional spin, ticked", ClubFoundedInAYear, kSectionClubDetails, "YearFounded", SpinOf, Into::Click,
         nullptr},
        {"a spin on a tab", player, kSectionPlayerData, "Sweeper", Itself, Into::Click, "PlayerDataNotebook"},
        {"a drop-down", contract, kSectionPersonContract, "ClubJob", Itself, Into::Focus, "ContractNotebook"},
        {"a date", contract, kSectionPersonContract, "ClubDateJoined", DateOf, Into::Click, "ContractNotebook"},
    };
    const FolderFiles loaded = WrittenFiles();
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxWindow* focused = FocusInto(c);
        if (!focused)
            continue;
        InputReports reports(frame, InputReports::EveryKind());
        auto* spin = dynamic_cast<EditorSpinCtrl*>(focused);
        const wxString text = spin ? spin->GetTextValue() : wxString();
        for (const int key : {WXK_HOME, WXK_END, WXK_HOME})
        {
            SCOPED_TRACE(key == WXK_HOME ? "Ctrl+Home" : "Ctrl+End");
            PressKey(key, wxMOD_CONTROL);
            if (spin)
            {
                const int caret = key == WXK_HOME ? 0 : int(text.length());
                EXPECT_TRUE(WaitFor([spin, caret] {
                    return gtk_editable_get_position(GTK_EDITABLE(spin->GetHandle())) == caret;
                })) << "the caret at "
                    << gtk_editable_get_position(GTK_EDITABLE(spin->GetHandle()));
                EXPECT_EQ(spin->GetTextValue(), text);
            }
            EXPECT_EQ(wxWindow::FindFocus(), focused) << FocusName();
        }
        ExpectNothingWritten(frame, reports, loaded);
    }
}

// Shift+Tab from the first stop of the page shown (its tabs, or its first
// control) goes back to the sections tree, as Tab from there went in; from
// further in it steps back as ever, and Tab walks on through a page shown
// again as through a new one. From the tree Shift+Tab leads on into the
// recent records, which Tab from the tree passes over.
TEST_F(MovingKeysTest, ShiftTabFromThePagesFirstStopReturnsToTheTree)
{
    const auto expectTo = [](int modifiers, wxWindow* window) {
        PressKey(WXK_TAB, modifiers);
        EXPECT_TRUE(WaitFor([window] { return wxWindow::FindFocus() == window; }))
            << (modifiers == wxMOD_SHIFT ? "Shift+Tab" : "Tab") << ": the focus is on " << FocusName() << ", not "
            << (window ? window->GetName() : "nothing");
    };
    ActualPerson* player = SearchablePlayer();
    ASSERT_NE(player, nullptr);
    Open(player);
    struct Stops
    {
        int section;
        const char* first;
        const char* second;
    };
    // Each page twice: a page shown again keeps its order of stops.
    for (const Stops& c : {Stops{kSectionPersonDetails, "UniqueID", "FirstName"},
                           Stops{kSectionPlayerData, "PlayerDataNotebook", "PlayingCurrentReputation"},
                           Stops{kSectionPersonDetails, "UniqueID", "FirstName"},
                           Stops{kSectionPlayerData, "PlayerDataNotebook", "PlayingCurrentReputation"}})
    {
        SCOPED_TRACE(c.first);
        ASSERT_TRUE(ClickSection(*frame, c.section));
        ExpectFocusOn(Tree());
        wxWindow* first = FindControl<wxWindow>(Pages()->GetPage(), c.first);
        ASSERT_NE(first, nullptr);
        expectTo(wxMOD_NONE, first);
        expectTo(wxMOD_NONE, FindControl<wxWindow>(Pages()->GetPage(), c.second));
        expectTo(wxMOD_SHIFT, first);
        expectTo(wxMOD_SHIFT, Tree());
    }
    for (const char* name : {"RemoveAllRecentItems", "RemoveRecentItem", "Bookmarks"})
        expectTo(wxMOD_SHIFT, FindControl<wxWindow>(frame, name));
}

} // namespace
