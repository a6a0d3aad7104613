#include "application/controls/EditorValueControls.h"

#include <algorithm>
#include <cmath>

#include <gtk/gtk.h>
#include <wx/combo.h>

#include "application/EditorEvents.h"
#include "application/controls/ShownText.h"

bool CommitFocusedValueControl(wxWindow* window)
{
    // A composite control has the focus in one of its children.
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
    {
        if (auto* control = dynamic_cast<EditorValueControl*>(focus))
        {
            if (window && focus != window && !window->IsDescendant(focus))
                return false;
            control->ReportValue();
            return true;
        }
        if (focus->IsTopLevel())
            break;
    }
    return false;
}

namespace
{

// The largest number a layout's range can name.
constexpr long long kLayoutMax = std::numeric_limits<int>::max();

long long Rounded(double value)
{
    constexpr double kLimit = 9.2e18;
    return static_cast<long long>(std::llround(std::clamp(value, -kLimit, kLimit)));
}

// A whole number in decimal, with an optional sign and spaces around it;
// one too long for 64 bits comes out at the largest or smallest that fits.
std::optional<long long> ParseWholeNumber(const wxString& text)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    size_t at = 0;
    const bool negative = !trimmed.empty() && trimmed[0] == '-';
    if (!trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+'))
        ++at;
    if (at == trimmed.length())
        return std::nullopt;
    constexpr long long kCap = 1000000000000000000LL;
    long long value = 0;
    for (; at < trimmed.length(); ++at)
    {
        const wxUniChar c = trimmed[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        if (value < kCap)
            value = value * 10 + (c.GetValue() - '0');
    }
    return negative ? -value : value;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditorSpinCtrl, wxSpinCtrl);

wxBEGIN_EVENT_TABLE(EditorSpinCtrl, wxSpinCtrl) EVT_KILL_FOCUS(EditorSpinCtrl::OnKillFocus)
    EVT_SPINCTRL(wxID_ANY, EditorSpinCtrl::OnSpin) wxEND_EVENT_TABLE()

        void EditorSpinCtrl::KnowRange() const
{
    if (m_rangeKnown)
        return;
    m_min = Rounded(DoGetMin());
    m_max = Rounded(DoGetMax());
    m_rangeKnown = true;
}

long long EditorSpinCtrl::GetMin() const
{
    KnowRange();
    return m_min;
}

long long EditorSpinCtrl::GetMax() const
{
    KnowRange();
    return m_max;
}

long long EditorSpinCtrl::GetValue() const
{
    return Rounded(DoGetValue());
}

void EditorSpinCtrl::SetValue(long long value)
{
    DoSetValue(static_cast<double>(value));
}

void EditorSpinCtrl::SetRange(long long min, long long max)
{
    m_min = min;
    m_max = max;
    m_rangeKnown = true;
    ShowRange(m_shownValue ? *m_shownValue : GetValue());
}

void EditorSpinCtrl::SetValueType(long long min, long long max)
{
    m_typeMin = min;
    m_typeMax = max;
    ShowRange(m_shownValue ? *m_shownValue : GetValue());
}

long long EditorSpinCtrl::Lowest() const
{
    return std::max(GetMin(), m_typeMin);
}

long long EditorSpinCtrl::Highest() const
{
    const long long max = GetMax();
    return max >= kLayoutMax ? m_typeMax : std::min(max, m_typeMax);
}

long long EditorSpinCtrl::Limit(long long value) const
{
    return std::max(Lowest(), std::min(value, Highest()));
}

void EditorSpinCtrl::ShowRange(long long value)
{
    const long long lowest = Lowest();
    const long long highest = std::max(lowest, Highest());
    // The entry keeps the width of the range the user types in.
    m_widened = value < lowest || value > highest;
    DoSetRange(static_cast<double>(std::min(lowest, value)), static_cast<double>(std::max(highest, value)));
    m_widened = false;
}

void EditorSpinCtrl::GtkSetEntryWidth()
{
    // The toolkit measures its range as ints, which a range beyond them
    // (an unsigned 32-bit field) wraps; the entry is as wide as the longer
    // end of the range the user types in, and the best size follows it.
    if (m_widened)
        return;
    const auto digits = [](long long value) { return wxString::Format("%lld", value).length(); };
    gtk_entry_set_width_chars(GTK_ENTRY(m_widget),
                              int(std::max(digits(Lowest()), digits(Highest()))));
    InvalidateBestSize();
}

void EditorSpinCtrl::ShowStored(long long value)
{
    ShowRange(value);
    DoSetValue(static_cast<double>(value));
    m_shownValue = value;
    m_offered = false;
    MarkShown();
    // The entry is as wide as the range: a longer stored value shows whole
    // as the tooltip.
    if (value < Lowest() || value > Highest())
        SetToolTip(wxString::Format("%lld", value));
    else if (GetToolTip())
        UnsetToolTip();
}

void EditorSpinCtrl::ShowNothing()
{
    ShowRange(GetValue());
    wxSpinCtrl::SetValue(wxString());
    m_shownValue.reset();
    m_offered = false;
    MarkShown();
}

void EditorSpinCtrl::OfferValue(long long value)
{
    ShowStored(Limit(value));
    m_offered = true;
}

void EditorSpinCtrl::ShowAgain()
{
    const bool offered = m_offered;
    if (!m_shownValue)
    {
        ShowNothing();
        return;
    }
    ShowStored(*m_shownValue);
    m_offered = offered;
    // What listens to the typing (a page's running total) reads the text
    // as it is again.
    GTKTextChanged();
}

std::optional<long long> EditorSpinCtrl::TypedValue() const
{
    if (!IsChanged())
        return std::nullopt;
    const std::optional<long long> typed = ParseWholeNumber(GetTextValue());
    if (!typed)
        return std::nullopt;
    // Typed back, the value shown stays as it is, also outside the range.
    if (m_shownValue && *typed == *m_shownValue)
        return m_shownValue;
    return Limit(*typed);
}

wxSpinCtrl::GTKInputResult EditorSpinCtrl::GTKInput(double* value) const
{
    // Text that is no number keeps the value the control holds.
    const std::optional<long long> typed = TypedValue();
    *value = typed ? static_cast<double>(*typed) : gtk_spin_button_get_value(GTK_SPIN_BUTTON(m_widget));
    return GTKInput_Converted;
}

void EditorSpinCtrl::SetFocus()
{
    wxSpinCtrl::SetFocus();
    SetSelection(-1, -1);
}

void EditorSpinCtrl::Report(long long value)
{
    ShowStored(value);
    SendNumberEvent(this, EditorSpinCtrlChangedEvent, value);
}

void EditorSpinCtrl::ReportValue()
{
    const std::optional<long long> typed = TypedValue();
    // An offered number is the user's: as shown, or as typed over it.
    if (m_offered && m_shownValue)
        Report(typed.value_or(*m_shownValue));
    else if (typed && typed != m_shownValue)
        Report(*typed);
    else if (IsChanged())
        ShowAgain();
}

void EditorSpinCtrl::OnKillFocus(wxFocusEvent&)
{
    ReportValue();
}

void EditorSpinCtrl::OnSpin(wxSpinEvent&)
{
    // A spin, or the toolkit's own reading of typed text. A spin away from
    // a stored value outside the range lands in it.
    const long long value = Limit(Rounded(gtk_spin_button_get_value(GTK_SPIN_BUTTON(m_widget))));
    if (!m_offered && m_shownValue && value == *m_shownValue)
        ShowAgain();
    else
        Report(value);
}

wxIMPLEMENT_DYNAMIC_CLASS(EditorTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(EditorTextCtrl, wxTextCtrl) EVT_KILL_FOCUS(EditorTextCtrl::OnKillFocus) wxEND_EVENT_TABLE()

    void EditorTextCtrl::ShowStored(const wxString& text)
{
    // The toolkit takes no lone surrogate: each shows as the replacement
    // character, and the text is written only once the user edits it.
    ChangeValue(ShownText(text));
    MarkShown();
}

void EditorTextCtrl::ReportValue()
{
    if (!IsChanged())
        return;
    MarkShown();
    SendEditorEvent(this, EditorTextCtrlChangedEvent, GetValue());
}

void EditorTextCtrl::OnKillFocus(wxFocusEvent&)
{
    ReportValue();
}

wxIMPLEMENT_DYNAMIC_CLASS(EditorDateCtrl, wxDatePickerCtrl);

wxBEGIN_EVENT_TABLE(EditorDateCtrl, wxDatePickerCtrl) EVT_CHILD_FOCUS(EditorDateCtrl::OnChildFocus)
    EVT_KILL_FOCUS(EditorDateCtrl::OnKillFocus) EVT_DATE_CHANGED(wxID_ANY, EditorDateCtrl::OnDateChanged)
        EVT_COMBOBOX_DROPDOWN(wxID_ANY, EditorDateCtrl::OnDropDown)
            EVT_COMBOBOX_CLOSEUP(wxID_ANY, EditorDateCtrl::OnCloseUp) wxEND_EVENT_TABLE()

            void EditorDateCtrl::ShowStored(const wxDateTime& date)
{
    SetValue(date);
    m_shownDate = GetValue();
    m_shownText = GetText();
    MarkShown();
}

namespace
{

wxComboCtrl* ComboOf(const wxWindow& picker)
{
    for (wxWindow* child : picker.GetChildren())
        if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
            return combo;
    return nullptr;
}

} // namespace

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

void EditorDateCtrl::ReportValue()
{
    if (!IsChanged())
        return;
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
    if (m_calendar)
        g_signal_handlers_disconnect_by_data(m_calendar->GetHandle(), this);
}

void EditorDateCtrl::OnChildFocus(wxChildFocusEvent& event)
{
    if (!m_innerWindowsBound)
    {
        m_innerWindowsBound = true;
        BindKillFocusBelow(this, &EditorDateCtrl::OnKillFocus, this);
    }
    m_focused = true;
    m_keepShown = false;
    event.Skip();
}

void EditorDateCtrl::OnKillFocus(wxFocusEvent& event)
{
    // The text hears of the focus leaving first, then the picker reads the
    // text back (and may change the date), then the picker's other windows
    // hear of it.
    if (event.GetEventObject() == FindText())
        m_keepShown = GetText() == m_shownText;
    else
        m_keepShown = false;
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
    event.Skip();
}

void EditorDateCtrl::OnDateChanged(wxDateEvent& event)
{
    // The text the page showed, read back, is no date the user gave.
    if (m_keepShown && m_shownDate.IsValid())
    {
        m_keepShown = false;
        SetValue(m_shownDate);
        return;
    }
    event.Skip();
}

void EditorDateCtrl::OnDropDown(wxCommandEvent& event)
{
    wxComboCtrl* combo = ComboOf(*this);
    wxComboPopup* popup = combo ? combo->GetPopupControl() : nullptr;
    if (!m_calendar && popup && popup->GetControl())
    {
        m_calendar = popup->GetControl();
        m_calendar->Bind(wxEVT_KEY_DOWN, &EditorDateCtrl::OnCalendarKey, this);
        g_signal_connect(m_calendar->GetHandle(), "day-selected", G_CALLBACK(OnCalendarDay), this);
    }
    m_openDate = GetValue();
    m_openText = GetText();
    m_picked = false;
    m_keepShown = false;
    event.Skip();
}

void EditorDateCtrl::OnCloseUp(wxCommandEvent& event)
{
    // Looked through and closed: the calendar's moves are undone.
    if (!m_picked && m_openDate.IsValid())
    {
        SetValue(m_openDate);
        if (wxTextCtrl* text = FindText(); text && text->GetValue() != m_openText)
            text->ChangeValue(m_openText);
    }
    m_picked = false;
    event.Skip();
}

void EditorDateCtrl::OnCalendarKey(wxKeyEvent& event)
{
    // The calendar picks its focused day on Space, and does nothing on
    // Enter: Enter is passed on to it as Space.
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    GdkEvent* space = gtk_get_current_event();
    if (space && space->type == GDK_KEY_PRESS)
    {
        space->key.keyval = GDK_KEY_space;
        gtk_widget_event(m_calendar->GetHandle(), space);
    }
    if (space)
        gdk_event_free(space);
}

namespace
{

// Whether the event the calendar selected a day on is the user's pick: a
// key that picks, or a press on a day. The calendar's days lie in an input
// window about as wide as the calendar; each arrow of its header has a
// small one of its own.
bool PicksADay(const GdkEvent& event, GtkWidget* calendar)
{
    if (event.type == GDK_KEY_PRESS)
    {
        const guint key = event.key.keyval;
        return gtk_widget_has_focus(calendar) &&
               (key == GDK_KEY_space || key == GDK_KEY_KP_Space || key == GDK_KEY_Return ||
                key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter);
    }
    if (event.type != GDK_BUTTON_PRESS && event.type != GDK_2BUTTON_PRESS)
        return false;
    void* owner = nullptr;
    gdk_window_get_user_data(event.button.window, &owner);
    return owner == calendar &&
           gdk_window_get_width(event.button.window) * 2 > gtk_widget_get_allocated_width(calendar);
}

} // namespace

void EditorDateCtrl::OnCalendarDay(void* calendar, void* control)
{
    auto* self = static_cast<EditorDateCtrl*>(control);
    wxComboCtrl* combo = ComboOf(*self);
    GdkEvent* event = gtk_get_current_event();
    const bool picked = event && combo && combo->IsPopupShown() && PicksADay(*event, GTK_WIDGET(calendar));
    if (event)
        gdk_event_free(event);
    if (!picked)
        return;
    // Closed once the calendar has done with the click or key.
    self->m_picked = true;
    self->CallAfter([self] {
        if (wxComboCtrl* shown = ComboOf(*self); shown && shown->IsPopupShown())
            shown->HidePopup(true);
    });
}

wxIMPLEMENT_DYNAMIC_CLASS(ClickableLabel, wxStaticText);

wxBEGIN_EVENT_TABLE(ClickableLabel, wxStaticText) EVT_LEFT_DOWN(ClickableLabel::OnLeftDown) wxEND_EVENT_TABLE()

    void ClickableLabel::OnLeftDown(wxMouseEvent& event)
{
    SendEditorEvent(this, ClickableLabelClickedEvent);
    event.Skip();
}
