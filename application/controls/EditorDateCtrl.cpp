#include "application/controls/EditorDateCtrl.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <gtk/gtk.h>
#include <wx/combo.h>
#include <wx/uilocale.h>

#include "application/EditorEvents.h"
#include "database/Dates.h"

wxIMPLEMENT_DYNAMIC_CLASS(EditorDateCtrl, wxDatePickerCtrl);

wxBEGIN_EVENT_TABLE(EditorDateCtrl, wxDatePickerCtrl) EVT_CHILD_FOCUS(EditorDateCtrl::OnChildFocus)
    EVT_KILL_FOCUS(EditorDateCtrl::OnKillFocus) EVT_DATE_CHANGED(wxID_ANY, EditorDateCtrl::OnDateChanged)
        EVT_TEXT(wxID_ANY, EditorDateCtrl::OnText) EVT_COMBOBOX_DROPDOWN(wxID_ANY, EditorDateCtrl::OnDropDown)
            EVT_COMBOBOX_CLOSEUP(wxID_ANY, EditorDateCtrl::OnCloseUp) wxEND_EVENT_TABLE()

                namespace
{
    // The years of the months the calendar shows: those of the dates the
    // file keeps.
    constexpr int kFirstYear = 1900;
    constexpr int kLastYear = std::numeric_limits<uint16_t>::max();

    wxComboCtrl* ComboOf(const wxWindow& picker)
    {
        for (wxWindow* child : picker.GetChildren())
            if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
                return combo;
        return nullptr;
    }

    // The picker's calendar, made with the picker and shown in its popup.
    wxWindow* CalendarOf(const wxWindow& picker)
    {
        wxComboCtrl* combo = ComboOf(picker);
        wxComboPopup* popup = combo ? combo->GetPopupControl() : nullptr;
        return popup ? popup->GetControl() : nullptr;
    }

} // namespace

wxDateTime ReadDateText(const wxString& text, const wxString& format)
{
    int day = 0;
    int month = 0;
    int year = -1;
    auto at = text.begin();
    for (auto mark = format.begin(); mark != format.end(); ++mark)
    {
        if (*mark != '%')
        {
            if (at == text.end() || *at != *mark)
                return wxDateTime();
            ++at;
            continue;
        }
        if (++mark == format.end())
            return wxDateTime();
        int* field = nullptr;
        int digits = 2;
        if (*mark == 'd')
            field = &day;
        else if (*mark == 'm')
            field = &month;
        else if (*mark == 'Y')
        {
            field = &year;
            digits = 5;
        }
        else
            return wxDateTime();
        int read = 0;
        int value = 0;
        for (; read < digits && at != text.end() && *at >= '0' && *at <= '9'; ++read, ++at)
            value = value * 10 + int((*at).GetValue() - '0');
        if (read == 0)
            return wxDateTime();
        *field = value;
    }
    if (at != text.end() || year < 0 || month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year))
        return wxDateTime();
    return wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), year);
}

wxString EditorDateCtrl::TextFormat()
{
    // As the picker writes its text.
    wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
    format.Replace("%y", "%Y");
    return format;
}

wxSize EditorDateCtrl::DoGetBestSize() const
{
    // Room for the widest text, the entry's own frame and caret, and the
    // button. The toolkit's measure of a text control's frame, before it is
    // shown, is a little short of what it then draws.
    wxSize best = wxDatePickerCtrl::DoGetBestSize();
    wxComboCtrl* combo = ComboOf(*this);
    const wxTextCtrl* text = FindText();
    if (!combo || !text)
        return best;
    GtkStyleContext* style = gtk_widget_get_style_context(text->GetHandle());
    GtkBorder padding{};
    GtkBorder border{};
    gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    constexpr int kCaret = 2;
    const wxString widest = wxDateTime(28, wxDateTime::Dec, 65535).Format(TextFormat());
    const int needed = text->GetTextExtent(widest).x + padding.left + padding.right + border.left + border.right +
                       kCaret + combo->GetButtonSize().x;
    best.x = std::max(best.x, needed);
    return best;
}

void EditorDateCtrl::ShowStored(const wxDateTime& date)
{
    m_readBack = wxDateTime();
    SetValue(date);
    m_shownDate = GetValue();
    m_shownText = GetText();
    MarkShown();
}

wxTextCtrl* EditorDateCtrl::FindText() const
{
    wxComboCtrl* combo = ComboOf(*this);
    return combo ? combo->GetTextCtrl() : nullptr;
}

wxString EditorDateCtrl::GetText() const
{
    const wxTextCtrl* text = FindText();
    return text ? text->GetValue() : wxString();
}

wxString EditorDateCtrl::ShownState() const
{
    const wxDateTime date = GetValue();
    return date.IsValid() ? date.FormatISODate() : wxString();
}

void EditorDateCtrl::ShowAgain(const wxDateTime& date, const wxString& text)
{
    if (!date.IsValid())
        return;
    SetValue(date);
    if (wxTextCtrl* shown = FindText(); shown && shown->GetValue() != text)
        shown->ChangeValue(text);
}

void EditorDateCtrl::TakeText()
{
    const wxString text = GetText();
    const wxDateTime held = GetValue();
    if (held.IsValid() && text == held.Format(TextFormat()))
        return;
    const wxDateTime read = ReadDateText(text, TextFormat());
    if (read.IsValid())
        SetValue(read);
    else
        ShowAgain(m_shownDate, m_shownText);
}

void EditorDateCtrl::ReportValue()
{
    TakeText();
    if (!IsChanged())
        return;
    // Text that makes no date the file keeps is refused as text that makes
    // no date at all: the date and text from before come back.
    if (!ShortDate::CanHold(GetValue()))
    {
        ShowAgain(m_shownDate, m_shownText);
        MarkShown();
        return;
    }
    m_shownDate = GetValue();
    m_shownText = GetText();
    MarkShown();
    SendEditorEvent(this, EditorDateCtrlChangedEvent);
}

namespace
{

template <class Handler>
void BindKillFocusBelow(wxWindow* window, Handler handler, EditorDateCtrl* control, bool bind = true)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (bind)
            child->Bind(wxEVT_KILL_FOCUS, handler, control);
        else
            child->Unbind(wxEVT_KILL_FOCUS, handler, control);
        BindKillFocusBelow(child, handler, control, bind);
    }
}

} // namespace

EditorDateCtrl::~EditorDateCtrl()
{
    // The inner windows outlive this part of the control, and may still
    // lose the focus as they go.
    if (m_innerWindowsBound)
        BindKillFocusBelow(this, &EditorDateCtrl::OnKillFocus, this, false);
}

void EditorDateCtrl::OnChildFocus(wxChildFocusEvent& event)
{
    if (!m_innerWindowsBound)
    {
        m_innerWindowsBound = true;
        BindKillFocusBelow(this, &EditorDateCtrl::OnKillFocus, this);
    }
    m_focused = true;
    m_readBack = wxDateTime();
    event.Skip();
}

void EditorDateCtrl::OnKillFocus(wxFocusEvent& event)
{
    // The text hears of the focus leaving first, then the picker reads the
    // text back (and may change the date), then the picker's other windows
    // hear of it.
    const bool fromText = event.GetEventObject() == FindText();
    if (fromText)
        TakeText();
    // Several inner windows hear of one change of focus. The calendar is
    // the picker's too, in a window of its own; when it closes, the focus
    // goes back to the text.
    wxWindow* next = event.GetWindow();
    const bool inside = next && (next == this || IsDescendant(next) || next == m_calendar);
    if (m_focused && !inside && event.GetEventObject() != m_calendar)
    {
        m_focused = false;
        ReportValue();
    }
    if (fromText)
    {
        // The picker's reading back, next, keeps the date held now.
        m_readBack = GetValue();
        CallAfter([this] { m_readBack = wxDateTime(); });
    }
    event.Skip();
}

void EditorDateCtrl::OnText(wxCommandEvent&)
{
    // Not passed on: the picker's own reading of the text as it changes
    // would move the calendar to a year of four digits. The text is read
    // whole where it counts: when the control is left or committed, and
    // when the calendar opens.
}

void EditorDateCtrl::OnDateChanged(wxDateEvent& event)
{
    // The picker read its text back otherwise than it was read here.
    if (m_readBack.IsValid())
    {
        const wxDateTime held = m_readBack;
        m_readBack = wxDateTime();
        if (event.GetDate() != held)
        {
            SetValue(held);
            return;
        }
    }
    event.Skip();
}

namespace
{

// The focus mark of the toolkit's calendar is a day of its own, which the
// keys here do not move: the highlighted day is where they are. The
// toolkit makes the marks of a window visible on every key.
void KeepFocusMarkHidden(GObject* window, GParamSpec*, void*)
{
    if (gtk_window_get_focus_visible(GTK_WINDOW(window)))
        gtk_window_set_focus_visible(GTK_WINDOW(window), FALSE);
}

void HideCalendarFocusMark(wxWindow* calendar)
{
    GtkWidget* top = gtk_widget_get_toplevel(calendar->GetHandle());
    if (!GTK_IS_WINDOW(top))
        return;
    g_signal_connect(top, "notify::focus-visible", G_CALLBACK(KeepFocusMarkHidden), nullptr);
    KeepFocusMarkHidden(G_OBJECT(top), nullptr, nullptr);
}

} // namespace

void EditorDateCtrl::OnDropDown(wxCommandEvent& event)
{
    if (!m_calendar && CalendarOf(*this))
    {
        m_calendar = CalendarOf(*this);
        m_calendar->Bind(wxEVT_KEY_DOWN, &EditorDateCtrl::OnCalendarKey, this);
        m_calendar->Bind(wxEVT_CHAR_HOOK, &EditorDateCtrl::OnCalendarHook, this);
        // The calendar goes with this control: its signals find the control
        // through its window, never through a pointer kept here.
        GtkWidget* widget = m_calendar->GetHandle();
        g_signal_connect(widget, "button-press-event", G_CALLBACK(OnCalendarPress), m_calendar);
        g_signal_connect(widget, "day-selected", G_CALLBACK(OnCalendarDay), m_calendar);
        g_signal_connect(widget, "next-month", G_CALLBACK(OnCalendarMove<1>), m_calendar);
        g_signal_connect(widget, "prev-month", G_CALLBACK(OnCalendarMove<-1>), m_calendar);
        g_signal_connect(widget, "next-year", G_CALLBACK(OnCalendarMove<12>), m_calendar);
        g_signal_connect(widget, "prev-year", G_CALLBACK(OnCalendarMove<-12>), m_calendar);
        HideCalendarFocusMark(m_calendar);
    }
    // The calendar opens at the date the text stands for, read whole.
    m_readBack = wxDateTime();
    TakeText();
    m_openDate = GetValue();
    m_openText = GetText();
    m_beforePress = m_openDate;
    m_outOfRange = false;
    m_picked = false;
    event.Skip();
}

void EditorDateCtrl::OnCloseUp(wxCommandEvent& event)
{
    // Looked through and closed: the calendar's moves are undone.
    if (!m_picked && m_openDate.IsValid())
        ShowAgain(m_openDate, m_openText);
    m_picked = false;
    event.Skip();
}

void EditorDateCtrl::ShowInCalendar(const wxDateTime& day)
{
    // The keys stop at the first and the last month the file keeps.
    if (!day.IsValid() || day.GetYear() < kFirstYear || day.GetYear() > kLastYear)
        return;
    SetValue(day);
}

bool EditorDateCtrl::ChooseShownDay()
{
    wxComboCtrl* combo = ComboOf(*this);
    const wxDateTime day = GetValue();
    if (!combo || !combo->IsPopupShown() || (day != m_openDate && !ShortDate::CanHold(day)))
        return false;
    m_picked = true;
    combo->HidePopup(true);
    return true;
}

namespace
{

bool IsKeyOf(const wxKeyEvent& event, int key, int numpad)
{
    return event.GetKeyCode() == key || event.GetKeyCode() == numpad;
}

// A move of the calendar's arrow keys: a day or a week, with Ctrl a month
// or a year. False for another key.
bool CalendarMove(const wxKeyEvent& event, wxDateSpan& move)
{
    const int modifiers = event.GetModifiers();
    if (modifiers != wxMOD_NONE && modifiers != wxMOD_CONTROL)
        return false;
    const bool byMonths = modifiers == wxMOD_CONTROL;
    if (IsKeyOf(event, WXK_LEFT, WXK_NUMPAD_LEFT))
        move = byMonths ? wxDateSpan::Months(-1) : wxDateSpan::Days(-1);
    else if (IsKeyOf(event, WXK_RIGHT, WXK_NUMPAD_RIGHT))
        move = byMonths ? wxDateSpan::Month() : wxDateSpan::Day();
    else if (IsKeyOf(event, WXK_UP, WXK_NUMPAD_UP))
        move = byMonths ? wxDateSpan::Years(-1) : wxDateSpan::Weeks(-1);
    else if (IsKeyOf(event, WXK_DOWN, WXK_NUMPAD_DOWN))
        move = byMonths ? wxDateSpan::Year() : wxDateSpan::Week();
    else
        return false;
    return true;
}

// The keys that open and close the drop-down: Alt+Up, Alt+Down and F4.
bool TogglesCalendar(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    return (modifiers == wxMOD_ALT &&
            (IsKeyOf(event, WXK_UP, WXK_NUMPAD_UP) || IsKeyOf(event, WXK_DOWN, WXK_NUMPAD_DOWN))) ||
           (modifiers == wxMOD_NONE && event.GetKeyCode() == WXK_F4);
}

// A key for the menus: with Ctrl or Alt, other than the calendar's own.
bool IsMenuKey(const wxKeyEvent& event)
{
    wxDateSpan move;
    const int key = event.GetKeyCode();
    if (!(event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) || CalendarMove(event, move) || TogglesCalendar(event))
        return false;
    return key != WXK_CONTROL && key != WXK_ALT && key != WXK_SHIFT && key != WXK_RAW_CONTROL &&
           key != WXK_WINDOWS_LEFT && key != WXK_WINDOWS_RIGHT && key != WXK_NONE;
}

} // namespace

void EditorDateCtrl::OnCalendarKey(wxKeyEvent& event)
{
    // The toolkit would have these move and choose its own focused day,
    // which is not the day shown.
    wxDateSpan move;
    if (CalendarMove(event, move))
        ShowInCalendar(GetValue().Add(move));
    else if (event.GetModifiers() == wxMOD_NONE &&
             (IsKeyOf(event, WXK_RETURN, WXK_NUMPAD_ENTER) || IsKeyOf(event, WXK_SPACE, WXK_NUMPAD_SPACE)))
        ChooseShownDay();
    else if (TogglesCalendar(event))
    {
        if (wxComboCtrl* combo = ComboOf(*this))
            combo->HidePopup(true);
    }
    else
        event.Skip();
}

void EditorDateCtrl::OnCalendarHook(wxKeyEvent& event)
{
    wxComboCtrl* combo = ComboOf(*this);
    wxWindow* top = wxGetTopLevelParent(this);
    GdkEvent* key = IsMenuKey(event) && combo && combo->IsPopupShown() && top ? gtk_get_current_event() : nullptr;
    if (!key || key->type != GDK_KEY_PRESS || !gtk_widget_get_window(top->GetHandle()))
    {
        if (key)
            gdk_event_free(key);
        event.Skip();
        return;
    }
    // Closed as by Escape; then the key comes again, to the window the
    // date lies in, as if pressed in the date.
    combo->HidePopup(true);
    g_object_unref(key->key.window);
    key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top->GetHandle())));
    std::shared_ptr<GdkEvent> again(key, gdk_event_free);
    CallAfter([again] { gtk_main_do_event(again.get()); });
}

EditorDateCtrl* EditorDateCtrl::DateOfCalendar(void* window)
{
    for (auto* at = static_cast<wxWindow*>(window); at; at = at->GetParent())
        if (auto* date = dynamic_cast<EditorDateCtrl*>(at))
            return date;
    return nullptr;
}

int EditorDateCtrl::OnCalendarPress(void*, void*, void* window)
{
    if (EditorDateCtrl* self = DateOfCalendar(window))
    {
        self->m_beforePress = self->GetValue();
        self->m_outOfRange = false;
    }
    return FALSE;
}

template <int Months>
void EditorDateCtrl::OnCalendarMove(void* calendar, void* window)
{
    UndoMoveOutOfRange(calendar, window, Months);
}

void EditorDateCtrl::UndoMoveOutOfRange(void* calendar, void* window, int months)
{
    guint year = 0;
    guint month = 0;
    gtk_calendar_get_date(GTK_CALENDAR(calendar), &year, &month, nullptr);
    if (months > 0 ? int(year) <= kLastYear : int(year) >= kFirstYear)
        return;
    // Back where it came from, before the calendar tells of the month and
    // selects its day.
    const int from = int(year) * 12 + int(month) - months;
    gtk_calendar_select_month(GTK_CALENDAR(calendar), guint(from % 12), guint(from / 12));
    if (EditorDateCtrl* self = DateOfCalendar(window))
        self->m_outOfRange = true;
}

namespace
{

// Whether the calendar selected a day on a press on a day. The calendar's
// days lie in an input window about as wide as the calendar; each arrow of
// its header has a small one of its own.
bool PressesADay(const GdkEvent& event, GtkWidget* calendar)
{
    if (event.type != GDK_BUTTON_PRESS && event.type != GDK_2BUTTON_PRESS)
        return false;
    void* owner = nullptr;
    gdk_window_get_user_data(event.button.window, &owner);
    return owner == calendar &&
           gdk_window_get_width(event.button.window) * 2 > gtk_widget_get_allocated_width(calendar);
}

} // namespace

void EditorDateCtrl::OnCalendarDay(void* calendar, void* window)
{
    EditorDateCtrl* self = DateOfCalendar(window);
    wxComboCtrl* combo = self ? ComboOf(*self) : nullptr;
    GdkEvent* event = gtk_get_current_event();
    const bool pressed = event && combo && combo->IsPopupShown() && PressesADay(*event, GTK_WIDGET(calendar));
    if (event)
        gdk_event_free(event);
    // A press on a day of another month selects twice: once as the month
    // turns, once on the day.
    if (!pressed || self->m_dayPressed)
        return;
    self->m_dayPressed = true;
    // Chosen once the calendar has done with the press; a day the file
    // cannot keep changes nothing. A day of the month out of the range left
    // the calendar in the first or the last month, with the day's number
    // selected: nothing is chosen either.
    self->CallAfter([self] {
        self->m_dayPressed = false;
        wxComboCtrl* shown = ComboOf(*self);
        if (shown && shown->IsPopupShown() && (self->m_outOfRange || !self->ChooseShownDay()))
            self->ShowInCalendar(self->m_beforePress);
    });
}
