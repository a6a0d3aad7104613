// The value controls of the pages: they report a value when the user leaves
// them (a spin control also on every spin), never when a page sets them.
#pragma once

#include <wx/datectrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// A control that reports its value as it does when the focus leaves it.
class EditorValueControl
{
public:
    virtual ~EditorValueControl() = default;
    virtual void ReportValue() = 0;
};

// Reports the value control that has the focus, when it lies inside window
// (anywhere when window is null), so that an edit still in it is not lost;
// true when a control reported. The focus stays where it is.
bool CommitFocusedValueControl(wxWindow* window = nullptr);

class EditorSpinCtrl : public wxSpinCtrl, public EditorValueControl
{
public:
    EditorSpinCtrl() = default;
    EditorSpinCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                   const wxString& name = "wxSpinCtrl")
    {
        Create(parent, id, value, pos, size, style, min, max, initial, name);
    }

    // Focuses the control and selects all of its text.
    void SetFocus() override;
    // Sets the value read from the control again, which turns typed text
    // into the value, and reports it.
    void ReportValue() override;

private:
    void OnKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);

    wxDECLARE_DYNAMIC_CLASS(EditorSpinCtrl);
    wxDECLARE_EVENT_TABLE();
};

class EditorTextCtrl : public wxTextCtrl, public EditorValueControl
{
public:
    EditorTextCtrl() = default;
    EditorTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr)
    {
        Create(parent, id, value, pos, size, style, validator, name);
    }

    // Reports the whole text.
    void ReportValue() override;

private:
    void OnKillFocus(wxFocusEvent& event);

    wxDECLARE_DYNAMIC_CLASS(EditorTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The listener reads the date from the control.
class EditorDateCtrl : public wxDatePickerCtrl, public EditorValueControl
{
public:
    EditorDateCtrl() = default;
    EditorDateCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDP_DEFAULT | wxDP_SHOWCENTURY, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = "datectrl")
    {
        Create(parent, id, date, pos, size, style, validator, name);
    }

    void ReportValue() override;

private:
    // The focus lies in the picker's inner windows; on the first focus each
    // of them is bound to report here, once, when the focus goes to a window
    // outside the picker.
    void OnChildFocus(wxChildFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    bool m_innerWindowsBound = false;
    bool m_focused = false;

    wxDECLARE_DYNAMIC_CLASS(EditorDateCtrl);
    wxDECLARE_EVENT_TABLE();
};

// A label that reports a left click; its owner gives it its look.
class ClickableLabel : public wxStaticText
{
public:
    ClickableLabel() = default;
    ClickableLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxStaticTextNameStr)
    {
        Create(parent, id, label, pos, size, style, name);
    }

private:
    void OnLeftDown(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(ClickableLabel);
    wxDECLARE_EVENT_TABLE();
};
