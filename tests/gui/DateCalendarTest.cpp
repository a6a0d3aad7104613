// A date's calendar, worked with real input in the main frame on the
// sample database: moving through it (keys, the month arrow) and closing it
// with Escape or a click outside writes nothing and leaves the date shown;
// a click on a day, or Enter or Space on the focused day, writes that day.
#include <algorithm>
#include <vector>

#include <gtk/gtk.h>
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/EditorValueControls.h"
#include "database/Dates.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/InputReports.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

wxComboCtrl* CalendarComboOf(wxWindow& date)
{
    for (wxWindow* child : date.GetChildren())
        if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
            return combo;
    return nullptr;
}

// The header's arrows of the calendar, on the screen, from left to right:
// the toolkit's calendar gives each a small input window of its own (its
// days lie in one about as wide as the calendar).
std::vector<wxRect> CalendarArrowsOnScreen(wxWindow& calendar)
{
    GtkWidget* widget = calendar.GetHandle();
    std::vector<wxRect> arrows;
    GList* children = gdk_window_get_children(gtk_widget_get_window(widget));
    for (GList* item = children; item; item = item->next)
    {
        auto* window = static_cast<GdkWindow*>(item->data);
        void* owner = nullptr;
        gdk_window_get_user_data(window, &owner);
        if (owner != widget || gdk_window_get_width(window) * 2 > gtk_widget_get_allocated_width(widget))
            continue;
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        arrows.emplace_back(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
    }
    g_list_free(children);
    std::sort(arrows.begin(), arrows.end(), [](const wxRect& a, const wxRect& b) { return a.x < b.x; });
    return arrows;
}

class DateCalendarTest : public SampleOnScreenFixture
{
protected:
    void SetUp() override
    {
        SampleOnScreenFixture::SetUp();
        loaded = WrittenFiles();
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            if (auto* person = dynamic_cast<ActualPerson*>(record);
                person && person->GetPlayer() && person->GetClubContract() && !person->GetClubDateJoined().IsEmpty())
            {
                player = person;
                break;
            }
        ASSERT_NE(player, nullptr);
        Open(player);
        ASSERT_TRUE(ClickSection(*frame, kSectionPersonContract));
        auto* joined = FindControl<wxWindow>(Pages()->GetPage(), "ClubDateJoined");
        date = joined ? FindControl<EditorDateCtrl>(joined, "Date") : nullptr;
        auto* book = FindControl<wxNotebook>(Pages()->GetPage(), "ContractNotebook");
        ASSERT_TRUE(date && book);
        for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
            if (book->GetPage(tab)->IsDescendant(date))
                book->SetSelection(tab);
        combo = CalendarComboOf(*date);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(WaitFor([this] { return date->IsShownOnScreen() && date->IsEnabled(); }));
        ClickIntoDate();
    }

    bool DateHasFocus() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == date || date->IsDescendant(focus));
    }

    void ClickIntoDate()
    {
        const wxRect text = TextAreaOnScreen(*date);
        ASSERT_TRUE(ClickAt(text.GetPosition() + wxPoint(text.width / 2, text.height / 2)));
        ASSERT_TRUE(WaitFor([this] { return DateHasFocus(); }));
    }

    // Alt+Down, and the calendar shown with the focus in it.
    wxCalendarCtrl* OpenCalendar()
    {
        PressKey(WXK_DOWN, wxMOD_ALT);
        wxComboPopup* popup = combo->GetPopupControl();
        auto* calendar = popup ? dynamic_cast<wxCalendarCtrl*>(popup->GetControl()) : nullptr;
        const bool open = calendar && WaitFor([this, calendar] {
            return combo->IsPopupShown() && calendar->IsShownOnScreen() && wxWindow::FindFocus() == calendar;
        });
        EXPECT_TRUE(open) << "the calendar did not open";
        return open ? calendar : nullptr;
    }

    bool CalendarClosed() { return WaitFor([this] { return !combo->IsPopupShown() && DateHasFocus(); }); }

    wxString Text() const { return TextOfDate(*date)->GetValue(); }

    // With the focused control committed as before a save: the date shows
    // what it showed, nothing reported, and the files are those loaded.
    void ExpectNothingWritten(const InputReports& reports, const wxString& text, const wxDateTime& shown)
    {
        EXPECT_EQ(Text().ToStdString(), text.ToStdString());
        EXPECT_EQ(date->GetValue().FormatISODate().ToStdString(), shown.FormatISODate().ToStdString());
        CommitFocusedValueControl(frame);
        Flush();
        EXPECT_EQ(Text().ToStdString(), text.ToStdString());
        for (const auto& report : reports.reports)
            ADD_FAILURE() << report.from << " reported " << report.number;
        for (const wxString& difference : DifferentFiles(loaded, WrittenFiles()))
            ADD_FAILURE() << "the database changed: " << difference;
    }

    // Tab away, and the person holds the day shown.
    void ExpectWrittenOnTab(const wxDateTime& day)
    {
        EXPECT_EQ(date->GetValue().FormatISODate().ToStdString(), day.FormatISODate().ToStdString());
        PressKey(WXK_TAB);
        EXPECT_TRUE(WaitFor([this] { return !DateHasFocus(); }));
        const ShortDate expected = ShortDate::ShortDateFromDateTime(day);
        EXPECT_TRUE(player->GetClubDateJoined().Equals(expected))
            << "stored " << player->GetClubDateJoined().ToDateTime().FormatISODate() << ", chosen "
            << day.FormatISODate();
    }

    FolderFiles loaded;
    ActualPerson* player = nullptr;
    EditorDateCtrl* date = nullptr;
    wxComboCtrl* combo = nullptr;
};

TEST_F(DateCalendarTest, MovingThroughTheCalendarAndClosingItWritesNothing)
{
    const wxString text = Text();
    const wxDateTime shown = date->GetValue();
    ASSERT_TRUE(shown.IsValid());
    InputReports reports(frame, InputReports::EveryKind());
    {
        SCOPED_TRACE("a month and a year on with the keys, then Escape");
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        PressKey(WXK_RIGHT, wxMOD_CONTROL);
        PressKey(WXK_DOWN, wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([calendar, shown] { return calendar->GetDate() == shown + wxDateSpan(1, 1); }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
        PressKey(WXK_ESCAPE);
        ASSERT_TRUE(CalendarClosed());
        ExpectNothingWritten(reports, text, shown);
    }
    {
        SCOPED_TRACE("the next month's arrow, then a click outside");
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        const std::vector<wxRect> arrows = CalendarArrowsOnScreen(*calendar);
        // The month's arrows, then the year's.
        ASSERT_EQ(arrows.size(), 4u);
        ASSERT_TRUE(ClickAt(arrows[1].GetPosition() + wxPoint(arrows[1].width / 2, arrows[1].height / 2)));
        EXPECT_TRUE(WaitFor([calendar, shown] { return calendar->GetDate() == shown + wxDateSpan::Month(); }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
        EXPECT_TRUE(combo->IsPopupShown());
        const wxRect page = Pages()->GetScreenRect();
        ASSERT_TRUE(ClickAt(page.GetBottomRight() - wxPoint(4, 4)));
        ASSERT_TRUE(CalendarClosed());
        ExpectNothingWritten(reports, text, shown);
    }
}

TEST_F(DateCalendarTest, AClickOnADayOrEnterOrSpaceWritesIt)
{
    const wxDateTime shown = date->GetValue();
    ASSERT_TRUE(shown.IsValid());
    InputReports reports(frame, InputReports::EveryKind());
    wxDateTime chosen;
    {
        SCOPED_TRACE("a click on a day");
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        // The middle of the days, a day of the month shown.
        const wxRect days = calendar->GetScreenRect();
        ASSERT_TRUE(ClickAt(days.GetPosition() + wxPoint(days.width / 2, days.height * 11 / 20)));
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        chosen = date->GetValue();
        EXPECT_NE(chosen, shown);
        EXPECT_EQ(chosen.GetMonth(), shown.GetMonth());
        EXPECT_EQ(chosen.GetYear(), shown.GetYear());
        ExpectWrittenOnTab(chosen);
        EXPECT_FALSE(reports.reports.empty());
    }
    for (const int key : {WXK_RETURN, WXK_SPACE})
    {
        SCOPED_TRACE(key == WXK_RETURN ? "Enter on the next day" : "Space on the next day");
        ClickIntoDate();
        reports.reports.clear();
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        PressKey(WXK_RIGHT);
        PressKey(key);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        chosen += wxDateSpan::Day();
        ExpectWrittenOnTab(chosen);
        EXPECT_FALSE(reports.reports.empty());
    }
}

} // namespace
