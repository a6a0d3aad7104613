#include "application/controls/EditorValueControls.h"

#include <algorithm>
#include <cmath>

#include "application/EditorEvents.h"
#include "application/controls/ShownText.h"

// The one toolkit call the spin control needs beyond the window library's.
extern "C" void gtk_entry_set_width_chars(GtkEntry* entry, int chars);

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

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditorSpinCtrl, wxSpinCtrl);

wxBEGIN_EVENT_TABLE(EditorSpinCtrl, wxSpinCtrl) EVT_KILL_FOCUS(EditorSpinCtrl::OnKillFocus)
    EVT_SPINCTRL(wxID_ANY, EditorSpinCtrl::OnSpin) EVT_TEXT(wxID_ANY, EditorSpinCtrl::OnText) wxEND_EVENT_TABLE()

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
    ShowRange(GetValue());
}

void EditorSpinCtrl::SetValueType(long long min, long long max)
{
    m_typeMin = min;
    m_typeMax = max;
    ShowRange(GetValue());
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
    gtk_entry_set_width_chars(reinterpret_cast<GtkEntry*>(m_widget), int(std::max(digits(Lowest()), digits(Highest()))));
    InvalidateBestSize();
}

void EditorSpinCtrl::ShowStored(long long value)
{
    ShowRange(value);
    DoSetValue(static_cast<double>(value));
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
    MarkShown();
}

void EditorSpinCtrl::SetFocus()
{
    wxSpinCtrl::SetFocus();
    SetSelection(-1, -1);
}

void EditorSpinCtrl::ReportValue()
{
    if (!IsChanged())
        return;
    // Reading the value turns typed text into it.
    const long long value = Limit(GetValue());
    ShowStored(value);
    SendNumberEvent(this, EditorSpinCtrlChangedEvent, value);
}

void EditorSpinCtrl::OnKillFocus(wxFocusEvent&)
{
    ReportValue();
}

void EditorSpinCtrl::OnText(wxCommandEvent& event)
{
    // Typing, even back to the shown number, reports when the user leaves.
    MarkEdited();
    event.Skip();
}

void EditorSpinCtrl::OnSpin(wxSpinEvent&)
{
    // A spin away from a stored value outside the range lands in it.
    const long long value = Limit(GetValue());
    if (value != GetValue())
        ShowStored(value);
    MarkEdited();
    SendNumberEvent(this, EditorSpinCtrlChangedEvent, value);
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
    EVT_KILL_FOCUS(EditorDateCtrl::OnKillFocus) wxEND_EVENT_TABLE()

        void EditorDateCtrl::ShowStored(const wxDateTime& date)
{
    SetValue(date);
    MarkShown();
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
    MarkShown();
    SendEditorEvent(this, EditorDateCtrlChangedEvent);
}

namespace
{

template <class Handler>
void BindKillFocusBelow(wxWindow* window, Handler handler, EditorDateCtrl* control)
{
    for (wxWindow* child : window->GetChildren())
    {
        child->Bind(wxEVT_KILL_FOCUS, handler, control);
        BindKillFocusBelow(child, handler, control);
    }
}

} // namespace

void EditorDateCtrl::OnChildFocus(wxChildFocusEvent& event)
{
    if (!m_innerWindowsBound)
    {
        m_innerWindowsBound = true;
        BindKillFocusBelow(this, &EditorDateCtrl::OnKillFocus, this);
    }
    m_focused = true;
    event.Skip();
}

void EditorDateCtrl::OnKillFocus(wxFocusEvent& event)
{
    // Several inner windows hear of one change of focus.
    wxWindow* next = event.GetWindow();
    if (m_focused && (!next || (next != this && !IsDescendant(next))))
    {
        m_focused = false;
        ReportValue();
    }
    event.Skip();
}

wxIMPLEMENT_DYNAMIC_CLASS(ClickableLabel, wxStaticText);

wxBEGIN_EVENT_TABLE(ClickableLabel, wxStaticText) EVT_LEFT_DOWN(ClickableLabel::OnLeftDown) wxEND_EVENT_TABLE()

    void ClickableLabel::OnLeftDown(wxMouseEvent& event)
{
    SendEditorEvent(this, ClickableLabelClickedEvent);
    event.Skip();
}
