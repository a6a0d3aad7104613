#include "application/controls/EditorValueControls.h"

#include <algorithm>
#include <cmath>

#include <gtk/gtk.h>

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
    DoSetRange(static_cast<double>(std::min(lowest, value)), static_cast<double>(std::max(highest, value)));
}

void EditorSpinCtrl::GtkSetEntryWidth()
{
    // The toolkit measures its range as ints, which a range beyond them
    // (an unsigned 32-bit field) wraps. The entry is as wide as the longest
    // number of the range the user types in and of the stored type, sign
    // included: every value the file may hold shows whole, also outside the
    // range. The best size follows it.
    const auto digits = [](long long value) { return wxString::Format("%lld", value).length(); };
    const size_t width = std::max({digits(Lowest()), digits(Highest()), digits(m_typeMin), digits(m_typeMax)});
    if (gtk_entry_get_width_chars(GTK_ENTRY(m_widget)) == int(width))
        return;
    gtk_entry_set_width_chars(GTK_ENTRY(m_widget), int(width));
    InvalidateBestSize();
}

void EditorSpinCtrl::ShowStored(long long value)
{
    ShowRange(value);
    DoSetValue(static_cast<double>(value));
    m_shownValue = value;
    m_offered = false;
    MarkShown();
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

long long EditorSpinCtrl::Stepped(long long value) const
{
    if (value >= Lowest() && value <= Highest())
        return value;
    // From a stored value outside the range a step goes one step toward
    // it, and stays where it is away from it; from inside (a number typed,
    // then stepped), the range ends it.
    if (m_shownValue && !m_offered && (*m_shownValue < Lowest() || *m_shownValue > Highest()))
    {
        double step = 1;
        double page = 1;
        gtk_spin_button_get_increments(GTK_SPIN_BUTTON(m_widget), &step, &page);
        const long long distance = *m_shownValue > value ? *m_shownValue - value : value - *m_shownValue;
        if (double(distance) > std::max(step, page))
            return Limit(value);
        const bool toward = *m_shownValue > Highest() ? value < *m_shownValue : value > *m_shownValue;
        return toward ? value : *m_shownValue;
    }
    return Limit(value);
}

void EditorSpinCtrl::OnSpin(wxSpinEvent&)
{
    // A step (a wheel notch, an arrow key, a button), or the toolkit's own
    // reading of typed text, which is in the range already.
    const long long value = Stepped(Rounded(gtk_spin_button_get_value(GTK_SPIN_BUTTON(m_widget))));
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

wxIMPLEMENT_DYNAMIC_CLASS(ClickableLabel, wxStaticText);

wxBEGIN_EVENT_TABLE(ClickableLabel, wxStaticText) EVT_LEFT_DOWN(ClickableLabel::OnLeftDown) wxEND_EVENT_TABLE()

    void ClickableLabel::OnLeftDown(wxMouseEvent& event)
{
    SendEditorEvent(this, ClickableLabelClickedEvent);
    event.Skip();
}
