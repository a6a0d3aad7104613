#include "application/controls/EditorValueControls.h"

#include "application/EditorEvents.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(EditorSpinCtrl, wxSpinCtrl);

wxBEGIN_EVENT_TABLE(EditorSpinCtrl, wxSpinCtrl) EVT_KILL_FOCUS(EditorSpinCtrl::OnKillFocus)
    EVT_SPINCTRL(wxID_ANY, EditorSpinCtrl::OnSpin) wxEND_EVENT_TABLE()

        void EditorSpinCtrl::SetFocus()
{
    wxSpinCtrl::SetFocus();
    SetSelection(-1, -1);
}

void EditorSpinCtrl::ReportValue()
{
    const int value = GetValue();
    SetValue(value);
    SendEditorEvent(this, EditorSpinCtrlChangedEvent, value);
}

void EditorSpinCtrl::OnKillFocus(wxFocusEvent&)
{
    ReportValue();
}

void EditorSpinCtrl::OnSpin(wxSpinEvent& event)
{
    SendEditorEvent(this, EditorSpinCtrlChangedEvent, event.GetPosition());
}

wxIMPLEMENT_DYNAMIC_CLASS(EditorTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(EditorTextCtrl, wxTextCtrl) EVT_KILL_FOCUS(EditorTextCtrl::OnKillFocus) wxEND_EVENT_TABLE()

    void EditorTextCtrl::ReportValue()
{
    SendEditorEvent(this, EditorTextCtrlChangedEvent, GetValue());
}

void EditorTextCtrl::OnKillFocus(wxFocusEvent&)
{
    ReportValue();
}

wxIMPLEMENT_DYNAMIC_CLASS(EditorDateCtrl, wxDatePickerCtrl);

wxBEGIN_EVENT_TABLE(EditorDateCtrl, wxDatePickerCtrl) EVT_CHILD_FOCUS(EditorDateCtrl::OnChildFocus)
    EVT_KILL_FOCUS(EditorDateCtrl::OnKillFocus) wxEND_EVENT_TABLE()

        void EditorDateCtrl::ReportValue()
{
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
