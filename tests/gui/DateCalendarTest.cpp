// A date's calendar and text, worked with real input in the main frame on
// the sample database: moving through the calendar (keys, the month arrow)
// and closing it with Escape, Alt+Up or a click outside writes nothing and
// leaves the date shown; it opens at the text typed, and its keys start at
// the date shown; a click on a day, or Enter or Space, writes that day; a
// day or typed text the file cannot keep as a date is refused; the calendar
// stops at January 1900 and at December 65535, and still chooses a day
// there; a ticked date is stored at once.
#include <langinfo.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/EditorDateCtrl.h"
#include "database/Dates.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/InputReports.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"
#include "gui/support/WholeWindows.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/TempFolder.h"

namespace
{

wxComboCtrl* CalendarComboOf(wxWindow& date)
{
    for (wxWindow* child : date.GetChildren())
        if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
            return combo;
    return nullptr;
}

// The toolkit's calendar takes the pointer in input windows of its own: its
// days in one about as wide as the calendar, each arrow of its header in a
// small one. Those of the one kind, on the screen, from left to right.
std::vector<wxRect> CalendarInputOnScreen(wxWindow& calendar, bool days)
{
    PlaceSettles(calendar);
    GtkWidget* widget = calendar.GetHandle();
    std::vector<wxRect> found;
    GList* children = gdk_window_get_children(gtk_widget_get_window(widget));
    for (GList* item = children; item; item = item->next)
    {
        auto* window = static_cast<GdkWindow*>(item->data);
        void* owner = nullptr;
        gdk_window_get_user_data(window, &owner);
        if (owner != widget || (gdk_window_get_width(window) * 2 > gtk_widget_get_allocated_width(widget)) != days)
            continue;
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        found.emplace_back(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
    }
    g_list_free(children);
    std::sort(found.begin(), found.end(), [](const wxRect& a, const wxRect& b) { return a.x < b.x; });
    return found;
}

std::vector<wxRect> CalendarArrowsOnScreen(wxWindow& calendar)
{
    return CalendarInputOnScreen(calendar, false);
}

// The arrows of the calendar's header, from left to right.
enum CalendarArrow
{
    kPreviousMonth,
    kNextMonth,
    kPreviousYear,
    kNextYear
};

// The arrows of the calendar's header, once their place has settled; none
// when the header has not its four.
std::vector<wxRect> HeaderArrows(wxWindow& calendar)
{
    std::vector<wxRect> arrows = CalendarArrowsOnScreen(calendar);
    if (arrows.size() != 4u)
    {
        ADD_FAILURE() << "the calendar's header has " << arrows.size() << " arrows";
        arrows.clear();
    }
    return arrows;
}

// A click on an arrow of the calendar's header, once its place has settled.
bool ClickArrow(wxWindow& calendar, CalendarArrow arrow)
{
    const std::vector<wxRect> arrows = HeaderArrows(calendar);
    if (arrows.empty())
        return false;
    const wxRect& at = arrows[arrow];
    const wxPoint middle = at.GetPosition() + wxPoint(at.width / 2, at.height / 2);
    return ClickOn(calendar, middle - calendar.ClientToScreen(wxPoint(0, 0)));
}

// A click on the header's month, between its arrows, where a click changes
// nothing.
bool ClickHeaderMonth(wxWindow& calendar)
{
    const std::vector<wxRect> arrows = HeaderArrows(calendar);
    if (arrows.empty())
        return false;
    const wxRect& before = arrows[kPreviousMonth];
    const wxRect& after = arrows[kNextMonth];
    const wxPoint month((before.GetRight() + after.GetLeft()) / 2, before.y + before.height / 2);
    return ClickOn(calendar, month - calendar.ClientToScreen(wxPoint(0, 0)));
}

// What a widget shows each time the toolkit tells of a change, while this
// lives: the entry's text on "changed", the calendar's month and year on
// "month-changed".
class ShownChanges
{
public:
    ShownChanges(wxWindow& window, const char* signal, std::string (*read)(GtkWidget*))
        : m_widget(window.GetHandle()), m_read(read)
    {
        m_handler = g_signal_connect(m_widget, signal, G_CALLBACK(OnChanged), this);
    }
    ~ShownChanges() { g_signal_handler_disconnect(m_widget, m_handler); }
    ShownChanges(const ShownChanges&) = delete;
    ShownChanges& operator=(const ShownChanges&) = delete;

    std::vector<std::string> seen;

private:
    static void OnChanged(GtkWidget* widget, void* self)
    {
        auto* changes = static_cast<ShownChanges*>(self);
        changes->seen.push_back(changes->m_read(widget));
    }

    GtkWidget* m_widget;
    std::string (*m_read)(GtkWidget*);
    gulong m_handler = 0;
};

std::string EntryText(GtkWidget* entry)
{
    return gtk_entry_get_text(GTK_ENTRY(entry));
}

// The month and year of the calendar's header, as in "1900-01".
std::string HeaderMonth(GtkWidget* calendar)
{
    guint year = 0;
    guint month = 0;
    gtk_calendar_get_date(GTK_CALENDAR(calendar), &year, &month, nullptr);
    return wxString::Format("%u-%02u", year, month + 1).ToStdString();
}

// A date of a person, on the page and tab that show it.
struct DateTarget
{
    const char* name;
    int section;
    const char* panel;
    ShortDate (*stored)(const ActualPerson&);
    // Whether the person is one to try the date on.
    bool (*fits)(const ActualPerson&);
};

void PrintTo(const DateTarget& target, std::ostream* out)
{
    *out << target.name;
}

const DateTarget kDateOfBirth{"DateOfBirth", kSectionPersonDetails, "DateOfBirth",
                              [](const ActualPerson& p) { return p.GetDateOfBirth(); },
                              [](const ActualPerson& p) { return !p.GetDateOfBirth().IsEmpty(); }};
const DateTarget kDateJoined{"ClubDateJoined", kSectionPersonContract, "ClubDateJoined",
                             [](const ActualPerson& p) { return p.GetClubDateJoined(); },
                             // Without an expiry, which would move the date joined back from the
                             // last years.
                             [](const ActualPerson& p) {
                                 return p.GetPlayer() && p.GetClubContract() && !p.GetClubDateJoined().IsEmpty() &&
                                        p.GetClubContractExpires().IsEmpty();
                             }};
const DateTarget kRetirement{"RetirementDate", kSectionPlayerData, "RetirementDate",
                             [](const ActualPerson& p) { return p.GetRetirementDate(); },
                             [](const ActualPerson& p) { return p.GetPlayer() && p.GetRetirementDate().IsEmpty(); }};

class DateFixture : public SampleOnScreenFixture
{
protected:
    void SetUp() override
    {
        SampleOnScreenFixture::SetUp();
        loaded = WrittenFiles();
    }

    // The first person the target fits, shown on its page with the date's
    // tab chosen, and a click into the date when it is ticked.
    void Show(const DateTarget& shown)
    {
        target = &shown;
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            if (auto* person = dynamic_cast<ActualPerson*>(record); person && shown.fits(*person))
            {
                player = person;
                break;
            }
        ASSERT_NE(player, nullptr) << "no person for " << shown.name;
        ASSERT_NO_FATAL_FAILURE(ShowPage());
        if (date->IsEnabled())
        {
            ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        }
    }

    void ShowPage()
    {
        Open(player);
        ASSERT_TRUE(ClickSection(*frame, target->section));
        panel = FindControl<wxWindow>(Pages()->GetPage(), target->panel);
        date = panel ? FindControl<EditorDateCtrl>(panel, "Date") : nullptr;
        tick = panel ? FindControl<wxCheckBox>(panel, "EnableDate") : nullptr;
        ASSERT_TRUE(date && tick);
        for (wxWindow* at = panel; at && at != Pages()->GetPage(); at = at->GetParent())
            if (auto* book = dynamic_cast<wxNotebook*>(at->GetParent()))
                book->SetSelection(book->FindPage(at));
        combo = CalendarComboOf(*date);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(WaitFor([this] { return date->IsShownOnScreen() && tick->IsShownOnScreen(); }));
    }

    ShortDate Stored() const { return target->stored(*player); }

    // The person's date as a save writes it and a load reads it back.
    ShortDate Saved()
    {
        TempFolder folder;
        EXPECT_TRUE(SaveDatabaseFiles(*GetDatabase(), Dir(folder)));
        Database db;
        db.loadAllLanguages = true;
        if (!db.Load(Dir(folder), nullptr))
        {
            ADD_FAILURE() << "the saved database does not load";
            return ShortDate(-1, 0);
        }
        ActualPerson* person = nullptr;
        for (DatabaseRecord* record : db.personTable->Records())
            if (record->GetDatabaseId() == player->GetDatabaseId())
                person = dynamic_cast<ActualPerson*>(record);
        EXPECT_NE(person, nullptr);
        return person ? target->stored(*person) : ShortDate(-1, 0);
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

    // Alt+Down, or a click on the button, and the calendar shown with the
    // focus in it.
    wxCalendarCtrl* OpenCalendar(bool byButton = false)
    {
        if (byButton)
        {
            const wxSize box = combo->GetClientSize();
            EXPECT_TRUE(ClickOn(*combo, wxPoint(box.x - combo->GetButtonSize().x / 2, box.y / 2)));
        }
        else
            PressKey(WXK_DOWN, wxMOD_ALT);
        wxComboPopup* popup = combo->GetPopupControl();
        auto* calendar = popup ? dynamic_cast<wxCalendarCtrl*>(popup->GetControl()) : nullptr;
        const bool open =
            calendar && WaitFor([this, calendar] {
                return combo->IsPopupShown() && calendar->IsShownOnScreen() && wxWindow::FindFocus() == calendar;
            });
        EXPECT_TRUE(open) << "the calendar did not open";
        return open ? calendar : nullptr;
    }

    bool CalendarClosed()
    {
        return WaitFor([this] { return !combo->IsPopupShown() && DateHasFocus(); });
    }

    wxString Text() const { return TextOfDate(*date)->GetValue(); }

    // The text typed over the date's.
    void TypeOverDate(const char* typed)
    {
        ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        ASSERT_TRUE(SelectTextByKeys());
        ASSERT_TRUE(TypeText(typed));
    }

    // The text typed over the date's, and Tab.
    void TypeDate(const char* typed)
    {
        ASSERT_NO_FATAL_FAILURE(TypeOverDate(typed));
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return !DateHasFocus(); }));
    }

    // The page shown again, after another person's.
    void ShowAgain()
    {
        const auto& people = GetDatabase()->personTable->Records();
        Open(people.front() == player ? people.back() : people.front());
        ASSERT_NO_FATAL_FAILURE(ShowPage());
    }

    // The person's date set as a file holds it, and its page shown again.
    void ShowStoredDate(const ShortDate& stored, void (ActualPerson::*set)(const ShortDate&))
    {
        (player->*set)(stored);
        ASSERT_NO_FATAL_FAILURE(ShowAgain());
    }

    // With the focused control committed as before a save: the date shows
    // what it showed, nothing reported, and the files are those expected
    // (those loaded when none are given).
    void ExpectDateKept(const InputReports& reports, const wxString& text, const wxDateTime& shown,
                        const FolderFiles* expected = nullptr)
    {
        EXPECT_EQ(Text().ToStdString(), text.ToStdString());
        EXPECT_EQ(date->GetValue().FormatISODate().ToStdString(), shown.FormatISODate().ToStdString());
        ExpectNothingWritten(frame, reports, expected ? *expected : loaded);
        EXPECT_EQ(Text().ToStdString(), text.ToStdString());
    }

    // Tab away, and the person holds the day shown.
    void ExpectWrittenOnTab(const wxDateTime& day)
    {
        EXPECT_EQ(date->GetValue().FormatISODate().ToStdString(), day.FormatISODate().ToStdString());
        PressKey(WXK_TAB);
        EXPECT_TRUE(WaitFor([this] { return !DateHasFocus(); }));
        const ShortDate expected = ShortDate::ShortDateFromDateTime(day);
        EXPECT_TRUE(Stored().Equals(expected))
            << "stored " << Stored().ToDateTime().FormatISODate() << ", chosen " << day.FormatISODate();
    }

    FolderFiles loaded;
    const DateTarget* target = nullptr;
    ActualPerson* player = nullptr;
    wxWindow* panel = nullptr;
    EditorDateCtrl* date = nullptr;
    wxCheckBox* tick = nullptr;
    wxComboCtrl* combo = nullptr;
};

class DateCalendarTest : public DateFixture
{
protected:
    void SetUp() override
    {
        DateFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Show(kDateJoined));
    }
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
        ExpectDateKept(reports, text, shown);
    }
    {
        SCOPED_TRACE("the next month's arrow, then a click outside");
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(ClickArrow(*calendar, kNextMonth));
        EXPECT_TRUE(WaitFor([calendar, shown] { return calendar->GetDate() == shown + wxDateSpan::Month(); }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
        EXPECT_TRUE(combo->IsPopupShown());
        ASSERT_TRUE(PlaceSettles(*Pages()));
        const wxRect page = Pages()->GetScreenRect();
        ASSERT_TRUE(ClickAt(page.GetBottomRight() - wxPoint(4, 4)));
        ASSERT_TRUE(CalendarClosed());
        ExpectDateKept(reports, text, shown);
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
        ASSERT_TRUE(PlaceSettles(*calendar));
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

// The same keys and texts on a date of birth and on a date that may be
// empty.
class DateKeysTest : public DateFixture, public ::testing::WithParamInterface<DateTarget>
{
protected:
    void SetUp() override
    {
        DateFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Show(GetParam()));
    }
};

TEST_P(DateKeysTest, TheCalendarsKeysStartAtTheDateShown)
{
    const wxString text = Text();
    const wxDateTime shown = date->GetValue();
    ASSERT_TRUE(shown.IsValid());
    InputReports reports(frame, InputReports::EveryKind());
    {
        SCOPED_TRACE("Alt+Down, Enter: the date shown, chosen");
        ASSERT_NE(OpenCalendar(), nullptr);
        PressKey(WXK_RETURN);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        ExpectDateKept(reports, text, shown);
    }
    {
        SCOPED_TRACE("moves and Escape, then Alt+Down, Enter");
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        PressKey(WXK_RIGHT, wxMOD_CONTROL);
        PressKey(WXK_RIGHT);
        PressKey(WXK_RIGHT);
        PressKey(WXK_DOWN);
        const wxDateTime moved = wxDateTime(shown).Add(wxDateSpan::Month()).Add(wxDateSpan::Days(9));
        EXPECT_TRUE(WaitFor([calendar, moved] { return calendar->GetDate() == moved; }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
        PressKey(WXK_ESCAPE);
        ASSERT_TRUE(CalendarClosed());
        calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetDate(), shown);
        PressKey(WXK_RETURN);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        ExpectDateKept(reports, text, shown);
    }
    {
        SCOPED_TRACE("Alt+Down, Right, Alt+Up");
        ASSERT_NE(OpenCalendar(), nullptr);
        PressKey(WXK_RIGHT);
        PressKey(WXK_UP, wxMOD_ALT);
        ASSERT_TRUE(CalendarClosed()) << "Alt+Up leaves the calendar open";
        ExpectDateKept(reports, text, shown);
    }
    {
        SCOPED_TRACE("Alt+Down, Right, Enter: the next day");
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        PressKey(WXK_RIGHT);
        EXPECT_TRUE(
            WaitFor([calendar, shown] { return calendar->GetDate() == wxDateTime(shown).Add(wxDateSpan::Day()); }));
        SaveScreenshot(calendar, wxString("date-calendar-") + GetParam().name);
        PressKey(WXK_RETURN);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        const wxDateTime next = wxDateTime(shown).Add(wxDateSpan::Day());
        ExpectWrittenOnTab(next);
        EXPECT_TRUE(Saved().Equals(ShortDate::ShortDateFromDateTime(next)));
    }
}

// Typed text is taken only as a date the file keeps; other text brings back
// the date and text from before, and the tick stays.
TEST_P(DateKeysTest, TypedTextIsTakenOnlyAsADateTheFileKeeps)
{
    struct Case
    {
        const char* typed;
        wxDateTime stored; // invalid: refused
    };
    const Case cases[] = {
        {"3/4/05", wxDateTime()},
        {"12/31/1899", wxDateTime()},
        {"01/01/1900", wxDateTime()},
        {"01/02/1900", wxDateTime(2, wxDateTime::Jan, 1900)},
        {"7/14/1985", wxDateTime(14, wxDateTime::Jul, 1985)},
        // The year is read whole, and nothing may follow the date.
        {"3/4/19805", wxDateTime(4, wxDateTime::Mar, 19805)},
        {"12/31/65535", wxDateTime(31, wxDateTime::Dec, 65535)},
        {"1/1/65536", wxDateTime()},
        {"3/4/2005/7", wxDateTime()},
        {"2/30/2005", wxDateTime()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const wxString text = Text();
        const wxDateTime before = date->GetValue();
        const FolderFiles files = WrittenFiles();
        InputReports reports(frame, InputReports::EveryKind());
        ASSERT_NO_FATAL_FAILURE(TypeDate(c.typed));
        EXPECT_TRUE(tick->IsChecked());
        if (c.stored.IsValid())
        {
            EXPECT_EQ(date->GetValue(), c.stored) << date->GetValue().FormatISODate();
            EXPECT_EQ(Text().ToStdString(), c.stored.Format(EditorDateCtrl::TextFormat()).ToStdString());
            EXPECT_TRUE(Stored().Equals(ShortDate::ShortDateFromDateTime(c.stored)));
            EXPECT_TRUE(Saved().Equals(ShortDate::ShortDateFromDateTime(c.stored)));
            continue;
        }
        ExpectDateKept(reports, text, before, &files);
    }
}

// The calendar opens at the text typed, read whole, before the date is
// left: by Alt+Down or by the button, and closed by Enter or Escape, the
// date typed is then the one written. Text that is no date brings back the
// date from before.
TEST_P(DateKeysTest, TheCalendarOpensAtTheTextTyped)
{
    struct Case
    {
        const char* typed;
        bool byButton;
        int closing;
        wxDateTime opened; // invalid: the date from before
    };
    const Case cases[] = {
        {"7/14/1985", false, WXK_RETURN, wxDateTime(14, wxDateTime::Jul, 1985)},
        {"3/4/19805", true, WXK_ESCAPE, wxDateTime(4, wxDateTime::Mar, 19805)},
        {"12/31/65535", false, WXK_ESCAPE, wxDateTime(31, wxDateTime::Dec, 65535)},
        {"2/30/2005", true, WXK_RETURN, wxDateTime()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const wxString text = Text();
        const wxDateTime before = date->GetValue();
        const FolderFiles files = WrittenFiles();
        InputReports reports(frame, InputReports::EveryKind());
        ASSERT_NO_FATAL_FAILURE(TypeOverDate(c.typed));
        wxCalendarCtrl* calendar = OpenCalendar(c.byButton);
        ASSERT_NE(calendar, nullptr);
        const wxDateTime opened = c.opened.IsValid() ? c.opened : before;
        EXPECT_EQ(calendar->GetDate().FormatISODate().ToStdString(), opened.FormatISODate().ToStdString());
        PressKey(c.closing);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        if (c.opened.IsValid())
        {
            EXPECT_EQ(Text().ToStdString(), c.opened.Format(EditorDateCtrl::TextFormat()).ToStdString());
            ExpectWrittenOnTab(c.opened);
            EXPECT_TRUE(Saved().Equals(ShortDate::ShortDateFromDateTime(c.opened)));
            continue;
        }
        ExpectDateKept(reports, text, before, &files);
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, DateKeysTest, ::testing::Values(kDateOfBirth, kDateJoined),
                         [](const ::testing::TestParamInfo<DateTarget>& info) { return info.param.name; });

class DateOfBirthTest : public DateFixture
{
protected:
    void SetUp() override
    {
        DateFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Show(kDateOfBirth));
    }
};

// The calendar's grid as the toolkit lays it out: six rows of seven days,
// the first row holding at least one day of the month before, the week
// starting on the locale's first day.
wxPoint CellOnScreen(wxWindow& calendar, int row, int column)
{
    const std::vector<wxRect> found = CalendarInputOnScreen(calendar, true);
    const wxRect days = found.empty() ? wxRect() : found.front();
    return days.GetPosition() + wxPoint(days.width * (2 * column + 1) / 14, days.height * (2 * row + 1) / 12);
}

// The column of the first day of the month in the toolkit's calendar.
int FirstColumn(const wxDateTime& first)
{
    const unsigned int weekOrigin =
        static_cast<unsigned int>(reinterpret_cast<uintptr_t>(nl_langinfo(_NL_TIME_WEEK_1STDAY)));
    const int firstWeekday = nl_langinfo(_NL_TIME_FIRST_WEEKDAY)[0];
    const int weekStart = ((weekOrigin == 19971201 ? 1 : 0) + firstWeekday - 1) % 7;
    // Monday 1 to Sunday 7.
    const int weekday = first.GetWeekDay() == wxDateTime::Sun ? 7 : int(first.GetWeekDay());
    const int column = (weekday + 7 - weekStart) % 7;
    return column == 0 ? 7 : column;
}

TEST_F(DateOfBirthTest, AClickOnADayBeforeTheFirstDateTheFileKeepsChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(TypeDate("01/02/1900"));
    ASSERT_EQ(date->GetValue(), wxDateTime(2, wxDateTime::Jan, 1900));
    ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
    const wxString text = Text();
    const wxDateTime shown = date->GetValue();
    loaded = WrittenFiles();
    InputReports reports(frame, InputReports::EveryKind());

    wxCalendarCtrl* calendar = OpenCalendar();
    ASSERT_NE(calendar, nullptr);
    // 31 December 1899 stands just before 1 January 1900.
    const int before = FirstColumn(wxDateTime(1, wxDateTime::Jan, 1900)) - 1;
    ASSERT_TRUE(ClickAt(CellOnScreen(*calendar, before / 7, before % 7)));
    SettleInput();
    EXPECT_TRUE(WaitFor([calendar, shown] { return calendar->GetDate() == shown; }))
        << "the calendar shows " << calendar->GetDate().FormatISODate();
    EXPECT_TRUE(combo->IsPopupShown()) << "the calendar closed";
    EXPECT_EQ(Text().ToStdString(), text.ToStdString());
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(CalendarClosed());
    ExpectDateKept(reports, text, shown);
}

// The calendar goes on past 9999, by its keys and by its header's arrows,
// up to the last day the file keeps.
TEST_F(DateOfBirthTest, TheCalendarChoosesDaysPast9999)
{
    const wxDateTime last9999(31, wxDateTime::Dec, 9999);
    const wxDateTime next(31, wxDateTime::Dec, 10000);
    InputReports reports(frame, InputReports::EveryKind());
    {
        SCOPED_TRACE("Alt+Down, Ctrl+Down, Enter, Tab");
        ASSERT_NO_FATAL_FAILURE(TypeDate("12/31/9999"));
        ASSERT_EQ(date->GetValue(), last9999);
        ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetDate(), last9999) << calendar->GetDate().FormatISODate();
        PressKey(WXK_DOWN, wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([calendar, next] { return calendar->GetDate() == next; }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
        PressKey(WXK_RETURN);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        EXPECT_EQ(Text().ToStdString(), "12/31/10000");
        ExpectWrittenOnTab(next);
        // 10000 is a leap year.
        EXPECT_TRUE(Stored().Equals(ShortDate(365, 10000)));
        EXPECT_TRUE(Saved().Equals(ShortDate(365, 10000)));
    }
    {
        SCOPED_TRACE("the next year's arrow, then a click on a day");
        ASSERT_NO_FATAL_FAILURE(TypeDate("12/31/9999"));
        ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(ClickArrow(*calendar, kNextYear));
        EXPECT_TRUE(WaitFor([calendar, next] { return calendar->GetDate() == next; }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
        ASSERT_TRUE(PlaceSettles(*calendar));
        const wxRect days = calendar->GetScreenRect();
        ASSERT_TRUE(ClickAt(days.GetPosition() + wxPoint(days.width / 2, days.height * 11 / 20)));
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        const wxDateTime chosen = date->GetValue();
        EXPECT_EQ(chosen.GetYear(), 10000);
        EXPECT_EQ(chosen.GetMonth(), wxDateTime::Dec);
        ExpectWrittenOnTab(chosen);
        EXPECT_TRUE(Saved().Equals(ShortDate::ShortDateFromDateTime(chosen)));
    }
    {
        SCOPED_TRACE("no further than 31 December 65535");
        ASSERT_NO_FATAL_FAILURE(TypeDate("12/31/65535"));
        const wxDateTime last(31, wxDateTime::Dec, 65535);
        ASSERT_EQ(date->GetValue(), last);
        ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        loaded = WrittenFiles();
        reports.reports.clear();
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetDate(), last) << calendar->GetDate().FormatISODate();
        PressKey(WXK_DOWN, wxMOD_CONTROL);
        PressKey(WXK_RIGHT);
        SettleInput();
        EXPECT_EQ(calendar->GetDate(), last) << calendar->GetDate().FormatISODate();
        PressKey(WXK_RETURN);
        ASSERT_TRUE(CalendarClosed()) << "the calendar stays open";
        ExpectDateKept(reports, "12/31/65535", last);
    }
}

// An end of the months the calendar shows, tried on a date there: the day
// shown in the month next to the end and in the month at the end; the
// arrows and the wheel out of the range and the month's arrow back; the day
// just out of the range, counted from the first of the month at the end;
// and the keys from the day at the end, with the day each one reaches.
struct CalendarKeyStep
{
    const char* name;
    int key;
    int modifiers;
    wxDateTime day;
};

struct CalendarEnd
{
    const char* name;
    const DateTarget* target;
    wxDateTime inside;
    wxDateTime atEnd;
    CalendarArrow monthOut;
    CalendarArrow yearOut;
    CalendarArrow monthBack;
    int wheelOut;
    int outsideFromFirst;
    std::vector<CalendarKeyStep> keys;
};

void PrintTo(const CalendarEnd& end, std::ostream* out)
{
    *out << end.name;
}

wxDateTime December65535(int day)
{
    return wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Dec, 65535);
}

wxDateTime January1900(int day)
{
    return wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Jan, 1900);
}

const CalendarEnd kCalendarEnds[] = {
    {"LastMonth",
     &kDateOfBirth,
     wxDateTime(15, wxDateTime::Nov, 65535),
     December65535(15),
     kNextMonth,
     kNextYear,
     kPreviousMonth,
     -1,
     31,
     {
         {"Ctrl+Right", WXK_RIGHT, wxMOD_CONTROL, December65535(15)},
         {"Ctrl+Down", WXK_DOWN, wxMOD_CONTROL, December65535(15)},
         {"Left", WXK_LEFT, wxMOD_NONE, December65535(14)},
         {"Down", WXK_DOWN, wxMOD_NONE, December65535(21)},
         {"Down again", WXK_DOWN, wxMOD_NONE, December65535(28)},
         {"Down, to 4 January 65536", WXK_DOWN, wxMOD_NONE, December65535(28)},
         {"Right", WXK_RIGHT, wxMOD_NONE, December65535(29)},
         {"Right again", WXK_RIGHT, wxMOD_NONE, December65535(30)},
         {"Right, to 31 December", WXK_RIGHT, wxMOD_NONE, December65535(31)},
         {"Right, to 1 January 65536", WXK_RIGHT, wxMOD_NONE, December65535(31)},
         {"Ctrl+Right from 31 December", WXK_RIGHT, wxMOD_CONTROL, December65535(31)},
     }},
    {"FirstMonth",
     &kDateJoined,
     wxDateTime(15, wxDateTime::Feb, 1900),
     January1900(15),
     kPreviousMonth,
     kPreviousYear,
     kNextMonth,
     1,
     -1,
     {
         {"Ctrl+Left", WXK_LEFT, wxMOD_CONTROL, January1900(15)},
         {"Ctrl+Up", WXK_UP, wxMOD_CONTROL, January1900(15)},
         {"Right", WXK_RIGHT, wxMOD_NONE, January1900(16)},
         {"Up", WXK_UP, wxMOD_NONE, January1900(9)},
         {"Up again", WXK_UP, wxMOD_NONE, January1900(2)},
         {"Up, to 26 December 1899", WXK_UP, wxMOD_NONE, January1900(2)},
         {"Left, to 1 January", WXK_LEFT, wxMOD_NONE, January1900(1)},
         {"Left, to 31 December 1899", WXK_LEFT, wxMOD_NONE, January1900(1)},
         {"Ctrl+Left from 1 January", WXK_LEFT, wxMOD_CONTROL, January1900(1)},
         {"Ctrl+Up from 1 January", WXK_UP, wxMOD_CONTROL, January1900(1)},
     }},
};

// A move of the calendar, seen from the end: out of the range by a month,
// by a year or by the wheel, or back by a month.
enum EndMove
{
    kMonthOut,
    kYearOut,
    kWheelOut,
    kMonthBack
};

class CalendarEndTest : public DateFixture, public ::testing::WithParamInterface<CalendarEnd>
{
protected:
    void SetUp() override
    {
        DateFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Show(*GetParam().target));
    }

    // The arrow clicked, or the wheel turned over the days, and the move
    // made (or undone): the calendar told of its month.
    bool Move(wxWindow& calendar, EndMove move, const ShownChanges& months)
    {
        const CalendarEnd& end = GetParam();
        const size_t before = months.seen.size();
        if (move != kWheelOut)
        {
            if (!ClickArrow(calendar, move == kMonthOut  ? end.monthOut
                                      : move == kYearOut ? end.yearOut
                                                         : end.monthBack))
                return false;
        }
        else
        {
            // The wheel reaches the calendar once the pointer has pressed
            // in it.
            const std::vector<wxRect> days = CalendarInputOnScreen(calendar, true);
            if (days.empty() || !ClickHeaderMonth(calendar) ||
                !TurnWheelAt(days.front().GetPosition() + wxPoint(days.front().width / 2, days.front().height / 2),
                             end.wheelOut))
            {
                ADD_FAILURE() << "the wheel did not turn over the days";
                return false;
            }
        }
        const bool told = WaitFor([&] { return months.seen.size() > before; });
        EXPECT_TRUE(told) << "the calendar did not move";
        return told;
    }
};

// The header's arrows, the wheel and the keys stop at the first and the
// last month the file keeps: neither the calendar's header nor the date's
// text shows a month out of them, and a day out of them is not chosen.
TEST_P(CalendarEndTest, TheCalendarStopsAtTheFirstAndLastMonthTheFileKeeps)
{
    const CalendarEnd& end = GetParam();
    const wxString typed = end.inside.Format(EditorDateCtrl::TextFormat());
    ASSERT_NO_FATAL_FAILURE(TypeDate(typed.c_str()));
    ASSERT_EQ(date->GetValue(), end.inside);
    ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
    loaded = WrittenFiles();
    InputReports reports(frame, InputReports::EveryKind());
    wxTextCtrl* text = TextOfDate(*date);
    ASSERT_NE(text, nullptr);
    ShownChanges texts(*text, "changed", EntryText);

    wxCalendarCtrl* calendar = OpenCalendar();
    ASSERT_NE(calendar, nullptr);
    ShownChanges months(*calendar, "month-changed", HeaderMonth);
    // Each step's moves, then the day and text the calendar shows after
    // them; a move that must change nothing is followed by one that does.
    const struct
    {
        const char* name;
        std::vector<EndMove> moves;
        wxDateTime day;
    } steps[] = {
        {"the month's arrow out, from the month next to the end", {kMonthOut}, end.atEnd},
        {"the month's arrow out, from the end, then the one back", {kMonthOut, kMonthBack}, end.inside},
        {"the year's arrow out, from the month next to the end, then the month's out",
         {kYearOut, kMonthOut},
         end.atEnd},
        {"the year's arrow out, from the end, then the month's back", {kYearOut, kMonthBack}, end.inside},
        {"the month's arrow out again", {kMonthOut}, end.atEnd},
        {"the wheel a notch out over the days, from the end, then the month's arrow back",
         {kWheelOut, kMonthBack},
         end.inside},
        {"the month's arrow out, once more", {kMonthOut}, end.atEnd},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        for (const EndMove move : step.moves)
            ASSERT_TRUE(Move(*calendar, move, months));
        const wxString dayText = step.day.Format(EditorDateCtrl::TextFormat());
        EXPECT_TRUE(WaitFor([&] { return calendar->GetDate() == step.day && Text() == dayText; }))
            << "the calendar shows " << calendar->GetDate().FormatISODate() << ", the text " << Text();
        EXPECT_TRUE(combo->IsPopupShown()) << "the calendar closed";
    }
    {
        SCOPED_TRACE("a click on the day just out of the range");
        const wxDateTime first(1, end.atEnd.GetMonth(), end.atEnd.GetYear());
        const int cell = FirstColumn(first) + end.outsideFromFirst;
        ASSERT_TRUE(ClickAt(CellOnScreen(*calendar, cell / 7, cell % 7)));
        SettleInput();
        EXPECT_TRUE(WaitFor([&] { return calendar->GetDate() == end.atEnd && combo->IsPopupShown(); }))
            << "the calendar shows " << calendar->GetDate().FormatISODate();
    }
    // The keys go on from the day shown, in the calendar still open; a key
    // that must change nothing is followed by one that does, or by the
    // checks of all that was shown.
    for (const CalendarKeyStep& step : end.keys)
    {
        SCOPED_TRACE(step.name);
        PressKey(step.key, step.modifiers);
        const wxString dayText = step.day.Format(EditorDateCtrl::TextFormat());
        EXPECT_TRUE(WaitFor([&] { return calendar->GetDate() == step.day && Text() == dayText; }))
            << "the calendar shows " << calendar->GetDate().FormatISODate() << ", the text " << Text();
        EXPECT_TRUE(combo->IsPopupShown()) << "the calendar closed";
    }
    SaveScreenshot(calendar, wxString::Format("date-calendar-%s-%d",
                                              wxDateTime::GetEnglishMonthName(end.atEnd.GetMonth()).Lower(),
                                              end.atEnd.GetYear()));
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(CalendarClosed());
    ExpectDateKept(reports, typed, end.inside);
    EXPECT_FALSE(months.seen.empty());
    for (const std::string& seen : months.seen)
    {
        const int year = std::stoi(seen.substr(0, seen.find('-')));
        EXPECT_TRUE(year >= 1900 && year <= 65535) << "the header showed " << seen;
    }
    // The entry empties its text before it shows another.
    for (const std::string& seen : texts.seen)
    {
        if (seen.empty())
            continue;
        const wxDateTime shown = ReadDateText(seen, EditorDateCtrl::TextFormat());
        EXPECT_TRUE(shown.IsValid() && shown.GetYear() >= 1900 && shown.GetYear() <= 65535)
            << "the date's text showed " << seen;
    }
}

// A move out of the range, undone, leaves the calendar choosing: a click on
// a day of the month at the end then chooses that day.
TEST_P(CalendarEndTest, ADayIsChosenAfterAMoveOutOfTheRange)
{
    const CalendarEnd& end = GetParam();
    ASSERT_NO_FATAL_FAILURE(TypeDate(end.atEnd.Format(EditorDateCtrl::TextFormat()).c_str()));
    ASSERT_EQ(date->GetValue(), end.atEnd);
    // Each a day of another row of the grid, in the month shown.
    const struct
    {
        const char* name;
        EndMove move;
        int row;
    } ways[] = {
        {"the month's arrow", kMonthOut, 3},
        {"the year's arrow", kYearOut, 4},
        {"the wheel", kWheelOut, 2},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        const wxDateTime shown = date->GetValue();
        wxCalendarCtrl* calendar = OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        ShownChanges months(*calendar, "month-changed", HeaderMonth);
        ASSERT_TRUE(Move(*calendar, way.move, months));
        EXPECT_EQ(calendar->GetDate(), shown) << calendar->GetDate().FormatISODate();
        ASSERT_TRUE(ClickAt(CellOnScreen(*calendar, way.row, 3)));
        ASSERT_TRUE(CalendarClosed()) << "the day clicked is not chosen";
        const wxDateTime chosen = date->GetValue();
        EXPECT_NE(chosen, shown);
        EXPECT_EQ(chosen.GetMonth(), end.atEnd.GetMonth());
        EXPECT_EQ(chosen.GetYear(), end.atEnd.GetYear());
        EXPECT_EQ(Text().ToStdString(), chosen.Format(EditorDateCtrl::TextFormat()).ToStdString());
        ExpectWrittenOnTab(chosen);
        EXPECT_TRUE(Saved().Equals(ShortDate::ShortDateFromDateTime(chosen)));
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, CalendarEndTest, ::testing::ValuesIn(kCalendarEnds),
                         [](const ::testing::TestParamInfo<CalendarEnd>& info) { return info.param.name; });

// A stored date in a year past 9999 shows all its digits, and a visit keeps
// it as stored.
TEST_F(DateOfBirthTest, AStoredYearPast9999ShowsWhole)
{
    const std::pair<ShortDate, const char*> dates[] = {
        {ShortDate(0, 10000), "01/01/10000"},
        {ShortDate(364, 65535), "12/31/65535"},
    };
    for (const auto& [stored, shown] : dates)
    {
        SCOPED_TRACE(shown);
        ASSERT_NO_FATAL_FAILURE(ShowStoredDate(stored, &ActualPerson::SetDateOfBirth));
        EXPECT_EQ(Text().ToStdString(), shown);
        EXPECT_TRUE(WaitFor([this] { return DateTextShowsWhole(*date); })) << "the text is cut off";
        SaveScreenshot(panel, wxString("date-") + (stored.GetYear() == 10000 ? "10000" : "65535"));
        loaded = WrittenFiles();
        InputReports reports(frame, InputReports::EveryKind());
        ASSERT_NO_FATAL_FAILURE(ClickIntoDate());
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return !DateHasFocus(); }));
        ExpectDateKept(reports, shown, stored.ToDateTime());
        EXPECT_TRUE(Stored().Equals(stored));
    }
}

// Ticking a date on stores the game's start date at once, whichever way the
// user then leaves it; the next showing shows it ticked.
class TickedDateTest : public DateFixture
{
protected:
    void SetUp() override
    {
        DateFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Show(kRetirement));
    }

    void ClickTick(bool ticked)
    {
        ASSERT_NE(tick->IsChecked(), ticked);
        ASSERT_TRUE(ClickAt(MiddleOnScreen(*tick)));
        ASSERT_TRUE(WaitFor([this, ticked] { return tick->IsChecked() == ticked; }));
    }
};

TEST_F(TickedDateTest, TickingStoresTheStartDateAtOnce)
{
    const ShortDate start(181, 2006);
    ASSERT_FALSE(tick->IsChecked());
    ASSERT_TRUE(Stored().IsEmpty());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [] { PressKey(WXK_TAB); }},
        {"a click elsewhere",
         [this] {
             PlaceSettles(*Pages());
             ClickAt(Pages()->GetScreenRect().GetBottomRight() - wxPoint(4, 4));
         }},
        {"another section", [this] { EXPECT_TRUE(ClickSection(*frame, kSectionPersonDetails)); }},
        {"a save",
         [this] {
             Dialogs().Add(NameDatabase("ticked"));
             Command("SaveDatabaseMenuItem");
         }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.first);
        ASSERT_NO_FATAL_FAILURE(ClickTick(true));
        EXPECT_TRUE(date->IsEnabled());
        EXPECT_EQ(date->GetValue(), start.ToDateTime());
        way.second();
        SettleInput();
        EXPECT_TRUE(Stored().Equals(start)) << Stored().ToDateTime().FormatISODate();
        EXPECT_TRUE(Saved().Equals(start)) << Saved().ToDateTime().FormatISODate();
        ASSERT_NO_FATAL_FAILURE(ShowAgain());
        EXPECT_TRUE(tick->IsChecked());
        EXPECT_TRUE(date->IsEnabled());
        EXPECT_EQ(date->GetValue(), start.ToDateTime());
        ASSERT_NO_FATAL_FAILURE(ClickTick(false));
        EXPECT_TRUE(Stored().IsEmpty());
    }
}

} // namespace
