// Tab reaches every stop, with real keys in the main frame on the sample
// database: on every section and tab of every kind of record, each shown
// for two records in turn (the poorest first, so that what it leaves
// disabled is enabled for the richest), Tab from the sections tree goes
// round the page and the recent records and back to the tree, through
// every control that is shown, enabled and takes the focus, once each and
// in order, and never stops on a bare panel; Shift+Tab goes the same ring
// back. Each tab of a
// book is walked in turn. At the editor's opening size, each stop that Tab
// reaches lies whole in what every window above it shows.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/SectionControls.h"
#include "application/panels/RecordPanelCache.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/PageGallery.h"
#include "gui/support/RealInput.h"
#include "gui/support/WholeWindows.h"

namespace
{

// The stops a user meets in the window, in order: a book's tabs, then the
// stops of its page shown; a control that takes the focus from the
// keyboard, as one stop whatever it holds; through any other window to its
// children. A window without children that is no control (a bare panel, a
// swatch of colour) is none.
void CollectTabStops(wxWindow& window, std::vector<wxWindow*>& stops)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        if (auto* book = dynamic_cast<wxNotebook*>(child))
        {
            if (book->GetPageCount() == 0)
                continue;
            stops.push_back(book);
            if (wxWindow* page = book->GetCurrentPage())
                CollectTabStops(*page, stops);
        }
        else if ((dynamic_cast<wxControl*>(child) && !dynamic_cast<wxStaticBox*>(child)) ||
                 dynamic_cast<wxHtmlWindow*>(child))
        {
            if (child->AcceptsFocusFromKeyboard())
                stops.push_back(child);
        }
        else
            CollectTabStops(*child, stops);
    }
}

GtkWidget* ToolkitFocus(wxWindow& top)
{
    return gtk_window_get_focus(GTK_WINDOW(top.GetHandle()));
}

// Whether the toolkit's widget lies in the window (or is it).
bool HoldsWidget(wxWindow& window, GtkWidget* widget)
{
    auto* own = static_cast<GtkWidget*>(window.GetHandle());
    return own && widget && (own == widget || gtk_widget_is_ancestor(widget, own));
}

// The innermost window below root that holds the widget, or null.
wxWindow* InnermostHolder(wxWindow& root, GtkWidget* widget)
{
    for (wxWindow* child : root.GetChildren())
        if (!child->IsTopLevel() && HoldsWidget(*child, widget))
        {
            wxWindow* inner = InnermostHolder(*child, widget);
            return inner ? inner : child;
        }
    return nullptr;
}

wxString Describe(wxWindow* window)
{
    if (!window)
        return "nothing";
    return "\"" + window->GetName() + "\" (" + window->GetClassInfo()->GetClassName() + ")";
}

wxString Names(const std::vector<wxWindow*>& windows)
{
    wxString names;
    for (wxWindow* window : windows)
        names += (names.empty() ? "" : ", ") + Describe(window);
    return names;
}

// How long a focused control may take to come into view.
constexpr std::chrono::milliseconds kInViewLimit{2000};

// What the window shows of its inside, on the screen.
wxRect VisiblePart(wxWindow& window)
{
    return wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
}

// The first window above the control, up to its top-level window, that
// does not show it whole; null when every one does. A static box only
// frames what lies in it.
wxWindow* WindowHiding(wxWindow& control)
{
    const wxRect rect = control.GetScreenRect();
    for (wxWindow* above = control.GetParent(); above; above = above->IsTopLevel() ? nullptr : above->GetParent())
        if (!dynamic_cast<wxStaticBox*>(above) && !VisiblePart(*above).Contains(rect))
            return above;
    return nullptr;
}

class TabOrderTest : public SampleOnScreenFixture
{
protected:
    // The stop that holds the toolkit's focus: the innermost of the
    // expected ones (a control in a book's page, not the book), the tree,
    // or else the innermost window that holds it (a stop where none is
    // due).
    wxWindow* StopOf(GtkWidget* focus, const std::vector<wxWindow*>& stops)
    {
        wxWindow* found = nullptr;
        for (wxWindow* stop : stops)
            if (HoldsWidget(*stop, focus) && (!found || found->IsDescendant(stop)))
                found = stop;
        if (found)
            return found;
        if (HoldsWidget(*Tree(), focus))
            return Tree();
        return InnermostHolder(*frame, focus);
    }

    // The toolkit's focus once it has moved off before; null when it stays
    // there. Every window of the frame takes part in each idle time, so the
    // events come in with one at a time.
    GtkWidget* AwaitFocusMove(GtkWidget* before)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        do
        {
            wxTheApp->ProcessPendingEvents();
            wxYield();
            if (GtkWidget* focus = ToolkitFocus(*frame); focus != before)
                return focus;
            wxMilliSleep(1);
        } while (std::chrono::steady_clock::now() < end);
        return nullptr;
    }

    // The stops of the recent records pane, in order.
    std::vector<wxWindow*> RecentStops()
    {
        std::vector<wxWindow*> stops;
        if (Recent() && Recent()->GetParent())
            CollectTabStops(*Recent()->GetParent(), stops);
        return stops;
    }

    // Tab (or Shift+Tab) from the tree round the ring and back to the
    // tree: the stops met, in order. A control whose parts are stops of
    // their own (a drop-down's text and arrow) is met once. Fails when the
    // focus stays in place or does not come back.
    std::vector<wxWindow*> WalkRound(bool back, const std::vector<wxWindow*>& stops,
                                     const std::function<void(wxWindow&)>& atStop = {})
    {
        std::vector<wxWindow*> met;
        wxWindow* start = Tree();
        start->SetFocus();
        EXPECT_TRUE(WaitFor([this, start] { return HoldsWidget(*start, ToolkitFocus(*frame)); }));
        GtkWidget* focus = ToolkitFocus(*frame);
        for (size_t press = 0; press < stops.size() * 2 + 4; ++press)
        {
            SendKey(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
            focus = AwaitFocusMove(focus);
            if (!focus)
            {
                ADD_FAILURE() << "the focus stays on " << Describe(met.empty() ? nullptr : met.back());
                return met;
            }
            wxWindow* stop = StopOf(focus, stops);
            if (stop == Tree())
                return met;
            if (met.empty() || met.back() != stop)
            {
                met.push_back(stop);
                if (atStop && stop)
                    atStop(*stop);
            }
        }
        ADD_FAILURE() << "the focus never came back to the tree";
        return met;
    }

    // Walks the ring both ways from the tree, the page shown then the
    // recent records, and checks the stops met.
    void ExpectWalksRound(const wxString& where)
    {
        SCOPED_TRACE(where.utf8_string());
        std::vector<wxWindow*> stops;
        CollectTabStops(*Pages(), stops);
        const std::vector<wxWindow*> recent = RecentStops();
        stops.insert(stops.end(), recent.begin(), recent.end());
        for (const bool back : {false, true})
        {
            SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
            std::vector<wxWindow*> expected = stops;
            if (back)
                std::reverse(expected.begin(), expected.end());
            const std::vector<wxWindow*> met = WalkRound(back, stops);
            for (size_t i = 0; i < std::max(met.size(), expected.size()); ++i)
            {
                wxWindow* got = i < met.size() ? met[i] : nullptr;
                wxWindow* want = i < expected.size() ? expected[i] : nullptr;
                if (got != want)
                {
                    ADD_FAILURE() << "stop " << i + 1 << " of " << expected.size() << " is " << Describe(got)
                                  << ", not " << Describe(want) << "; met " << Names(met) << "; expected "
                                  << Names(expected);
                    break;
                }
            }
        }
    }

    // Shows each record on every section it lists that has a page, and runs
    // walk on the page as shown, then on each other tab of each book on it,
    // with where it is: the page, the record and the tab.
    void ForEveryTabOf(int kind, const std::vector<std::pair<DatabaseRecord*, const char*>>& records,
                       const std::function<void(const wxString&)>& walk)
    {
        for (const auto& [record, which] : records)
        {
            if (!record)
            {
                ADD_FAILURE() << "the sample has no record of kind " << kind << ": " << which;
                continue;
            }
            for (int sectionId : SectionsWithPages(*record))
            {
                const wxString where = PageFileName(kind, sectionId) + " (" + which + ")";
                frame->ShowRecord(record, sectionId);
                if (!WaitFor([this, shown = record] { return frame->GetShownRecord() == shown; }))
                {
                    ADD_FAILURE() << where << " does not show";
                    continue;
                }
                ForEveryTab(*Pages()->GetPage(), [&where, &walk](const wxString& tab) {
                    walk(tab.empty() ? where : where + ", tab \"" + tab + "\"");
                });
            }
        }
    }

    // Tab once round the page shown: each stop, once the focus is on it,
    // lies whole in what every window above it shows.
    void ExpectEveryStopInView(const wxString& where)
    {
        SCOPED_TRACE(where.utf8_string());
        std::vector<wxWindow*> stops;
        CollectTabStops(*Pages(), stops);
        const std::vector<wxWindow*> recent = RecentStops();
        stops.insert(stops.end(), recent.begin(), recent.end());
        if (!stops.empty())
            WalkRound(false, stops, [this](wxWindow& stop) {
                wxWindow* hiding = nullptr;
                if (!WaitFor([&stop, &hiding] { return !(hiding = WindowHiding(stop)); }, kInViewLimit))
                    ADD_FAILURE() << "the focus is on " << DescribeControl(&stop, Pages()->GetPage()) << " at "
                                  << RectText(stop.GetScreenRect()) << ", but " << Describe(hiding) << " shows only "
                                  << RectText(VisiblePart(*hiding));
            });
    }
};

// The first person that holds, or null.
DatabaseRecord* FirstPersonWhere(const std::function<bool(ActualPerson&)>& holds)
{
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (auto* person = dynamic_cast<ActualPerson*>(record); person && holds(*person))
            return person;
    return nullptr;
}

// The records of the kind in the order shown: the poorest, then the
// richest (the poorest person's dates are not set, the richest's are).
// People between them: a player without club terms, whose contract page
// has every control disabled.
std::vector<std::pair<DatabaseRecord*, const char*>> RecordsInTurn(int kind)
{
    const auto [richest, poorest] = RichestAndPoorest(RecordsOfKind(*GetDatabase(), kind));
    std::vector<std::pair<DatabaseRecord*, const char*>> records{{poorest, "poorest"}};
    if (kind == kKindPerson)
    {
        records.emplace_back(
            FirstPersonWhere([](ActualPerson& person) { return person.GetPlayer() && !person.GetClubContract(); }),
            "player without club terms");
    }
    records.emplace_back(richest, "richest");
    return records;
}

TEST_F(TabOrderTest, TabGoesThroughEveryEnabledControlOfEveryPageOnceAndRoundToTheTree)
{
    for (int kind : KindsWithPages())
    {
        ForEveryTabOf(kind, RecordsInTurn(kind), [this](const wxString& where) { ExpectWalksRound(where); });
        // Every window takes part in each idle time: the pages of the kind
        // go, as after a load.
        Pages()->DestroyPages();
        GetRecordPanelCache().Clear();
    }
}

// The person with the longest playing history, or null.
DatabaseRecord* LongestPlayingHistory()
{
    ActualPerson* longest = nullptr;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (auto* person = dynamic_cast<ActualPerson*>(record);
            person && (!longest || person->GetPlayingHistoryCount() > longest->GetPlayingHistoryCount()))
            longest = person;
    return longest;
}

// The records whose pages are walked for the view: the richest of each
// kind, and those whose pages hold the longest tables.
std::vector<std::pair<DatabaseRecord*, const char*>> RecordsToView(int kind)
{
    std::vector<std::pair<DatabaseRecord*, const char*>> records{
        {RichestAndPoorest(RecordsOfKind(*GetDatabase(), kind)).first, "richest"}};
    if (kind == kKindPerson)
        records.emplace_back(LongestPlayingHistory(), "longest playing history");
    if (kind == kKindClub)
        records.emplace_back(GetDatabase()->clubTable->GetAt(0), "first, with money owed and clauses");
    return records;
}

// At the editor's opening size, Tab round every section and tab of a
// record of each kind brings each stop it reaches whole into view.
TEST_F(TabOrderTest, EveryStopTabReachesIsInView)
{
    const wxSize opening = frame->GetSize();
    ASSERT_EQ(opening, wxSize(1180, 680));
    for (int kind : KindsWithPages())
        ForEveryTabOf(kind, RecordsToView(kind), [this](const wxString& where) { ExpectEveryStopInView(where); });
}

// A tab that holds no stop (a player without club terms has every control
// of the contract's tabs disabled) traps nothing: Tab from its strip goes
// on past the book, as from a last stop inside it, and Shift+Tab comes back
// to the strip; from the tree (when nothing follows the book), Tab comes
// back to the strip.
TEST_F(TabOrderTest, TabLeavesATabWhoseControlsAreAllDisabled)
{
    DatabaseRecord* player =
        FirstPersonWhere([](ActualPerson& person) { return person.GetPlayer() && !person.GetClubContract(); });
    ASSERT_NE(player, nullptr);
    frame->ShowRecord(player, kSectionPersonContract);
    auto* book = FindControl<wxNotebook>(Pages()->GetPage(), "ContractNotebook");
    ASSERT_NE(book, nullptr);
    int bare = wxNOT_FOUND;
    for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
        if (book->GetPageText(tab) == "Bonuses and Clauses")
            bare = int(tab);
    ASSERT_NE(bare, wxNOT_FOUND);
    ASSERT_TRUE(WaitFor([book] { return book->IsShownOnScreen(); }));
    ASSERT_TRUE(ClickTab(*book, bare));
    ASSERT_TRUE(WaitFor([book] { return wxWindow::FindFocus() == book; }));
    std::vector<wxWindow*> stops;
    CollectTabStops(*Pages(), stops);
    const auto at = std::find(stops.begin(), stops.end(), book);
    ASSERT_NE(at, stops.end());
    for (auto inside = at + 1; inside != stops.end(); ++inside)
        EXPECT_FALSE(book->IsDescendant(*inside)) << Describe(*inside) << " is a stop on the tab";
    // After the page come the recent records.
    const std::vector<wxWindow*> recent = RecentStops();
    ASSERT_FALSE(recent.empty());
    wxWindow* next = at + 1 == stops.end() ? recent.front() : *(at + 1);

    const auto focusName = [this] { return Describe(InnermostHolder(*frame, ToolkitFocus(*frame))); };
    SendKey(WXK_TAB);
    EXPECT_TRUE(WaitFor([this, next] { return HoldsWidget(*next, ToolkitFocus(*frame)); }))
        << "Tab: the focus is on " << focusName() << ", not " << Describe(next);
    SendKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([book] { return wxWindow::FindFocus() == book; }))
        << "Shift+Tab: the focus is on " << focusName();
}

// Shift+Tab from the page's first stop goes back round the ring, through the
// tree and the recent records, to the page's last stop.
TEST_F(TabOrderTest, ShiftTabFromThePagesFirstStopComesRoundToItsLastStop)
{
    DatabaseRecord* person = FirstPersonWhere([](ActualPerson& candidate) { return candidate.GetPlayer(); });
    ASSERT_NE(person, nullptr);
    frame->ShowRecord(person, kSectionPersonDetails);
    ASSERT_TRUE(WaitFor([this, person] { return frame->GetShownRecord() == person; }));
    std::vector<wxWindow*> stops;
    CollectTabStops(*Pages(), stops);
    ASSERT_GE(stops.size(), 2u);
    wxWindow* first = stops.front();
    wxWindow* last = stops.back();
    ASSERT_TRUE(WaitFor([first] { return first->IsShownOnScreen(); }));
    first->SetFocus();
    ASSERT_TRUE(WaitFor([this, first] { return HoldsWidget(*first, ToolkitFocus(*frame)); }));
    const size_t presses = RecentStops().size() + 2;
    for (size_t press = 0; press < presses && !HoldsWidget(*last, ToolkitFocus(*frame)); ++press)
    {
        GtkWidget* before = ToolkitFocus(*frame);
        SendKey(WXK_TAB, wxMOD_SHIFT);
        if (!AwaitFocusMove(before))
            break;
    }
    EXPECT_TRUE(HoldsWidget(*last, ToolkitFocus(*frame)))
        << "the focus is on " << Describe(InnermostHolder(*frame, ToolkitFocus(*frame))) << ", not " << Describe(last);
}

// A date enabled by a click on its tick, on a page first shown without it,
// is the next stop after the tick.
TEST_F(TabOrderTest, ADateTickedOnIsTheNextStop)
{
    DatabaseRecord* person =
        FirstPersonWhere([](ActualPerson& candidate) { return candidate.GetDateOfBirth().IsEmpty(); });
    ASSERT_NE(person, nullptr);
    frame->ShowRecord(person, kSectionPersonDetails);
    wxWindow* birth = FindControl<wxWindow>(Pages()->GetPage(), "DateOfBirth");
    ASSERT_NE(birth, nullptr);
    auto* tick = FindControl<wxCheckBox>(birth, "EnableDate");
    auto* date = FindControl<wxWindow>(birth, "Date");
    ASSERT_TRUE(tick && date);
    ASSERT_TRUE(WaitFor([tick] { return tick->IsShownOnScreen(); }));
    ASSERT_FALSE(date->IsEnabled());
    ASSERT_TRUE(ClickAt(MiddleOnScreen(*tick)));
    ASSERT_TRUE(WaitFor([tick, date] { return wxWindow::FindFocus() == tick && date->IsEnabled(); }))
        << "the focus is on " << FocusName();
    SendKey(WXK_TAB);
    EXPECT_TRUE(WaitFor([this, date] { return HoldsWidget(*date, ToolkitFocus(*frame)); }))
        << "Tab: the focus is on " << Describe(InnermostHolder(*frame, ToolkitFocus(*frame)));
}

// The arrow of an editable drop-down is a stop of its own, where the window
// library names no window with the focus: Ctrl+PageDown there still shows
// the next tab, with the focus on the tabs.
TEST_F(TabOrderTest, CtrlPageDownFromADropDownsArrowSwitchesTheTab)
{
    DatabaseRecord* player =
        FirstPersonWhere([](ActualPerson& person) { return person.GetPlayer() && person.GetClubContract(); });
    ASSERT_NE(player, nullptr);
    frame->ShowRecord(player, kSectionPersonContract);
    auto* book = FindControl<wxNotebook>(Pages()->GetPage(), "ContractNotebook");
    auto* job = FindControl<wxComboBox>(Pages()->GetPage(), "ClubJob");
    ASSERT_TRUE(book && job);
    for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
        if (book->GetPage(tab)->IsDescendant(job))
            book->SetSelection(tab);
    ASSERT_TRUE(WaitFor([job] { return job->IsShownOnScreen(); }));
    job->SetFocus();
    auto* entry = gtk_bin_get_child(GTK_BIN(job->GetHandle()));
    ASSERT_TRUE(WaitFor([this, entry] { return ToolkitFocus(*frame) == entry; }));
    SendKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([this, job, entry] {
        GtkWidget* focus = ToolkitFocus(*frame);
        return focus != entry && HoldsWidget(*job, focus);
    })) << "the focus is on "
        << Describe(InnermostHolder(*frame, ToolkitFocus(*frame))) << ", not the arrow";
    EXPECT_EQ(wxWindow::FindFocus(), nullptr) << Describe(wxWindow::FindFocus());
    const int before = book->GetSelection();
    const int expected = (before + 1) % int(book->GetPageCount());
    SendKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([book, expected] { return book->GetSelection() == expected && wxWindow::FindFocus() == book; }))
        << "tab " << book->GetSelection() << " after " << before << ", the focus on "
        << Describe(InnermostHolder(*frame, ToolkitFocus(*frame)));
}

} // namespace
