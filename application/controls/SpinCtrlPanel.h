// A number with a check box in front of it that says whether it is set.
#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "application/EditorXmlHandlers.h"
#include "application/controls/EditorValueControls.h"

// Reports SpinCtrlPanelChangedEvent with the number (see SendNumberEvent)
// when the box is cleared (the invalid value) or the spin control reports.
class SpinCtrlPanel : public wxPanel
{
public:
    SpinCtrlPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Shows the value as stored; the invalid value (in the field's low 32
    // bits: -1 is also an unsigned field's largest) clears the box. Reports
    // nothing.
    void SetValue(long long value);
    // Shows no value: the box clear, the number empty. Reports nothing.
    void Clear();
    void SetMin(int min);
    void SetMax(int max);
    // The value that stands for "not set".
    void SetInvalidValue(int value) { m_invalidValue = value; }
    // The stored field's type (see EditorSpinCtrl::SetValueType).
    template <class Stored>
    void SetValueType()
    {
        if (m_spin)
            m_spin->SetValueType<Stored>();
    }

private:
    void OnEnable(wxCommandEvent& event);
    void OnSpin(wxCommandEvent& event);

    wxCheckBox* m_enable = nullptr;
    EditorSpinCtrl* m_spin = nullptr;
    int m_invalidValue = -1;

    wxDECLARE_DYNAMIC_CLASS(SpinCtrlPanel);
};

// Reads "invalid" (default -1), "min" (0) and "max" (100).
class SpinCtrlPanelXmlHandler : public EditorXmlHandlerFor<SpinCtrlPanel>
{
public:
    SpinCtrlPanelXmlHandler() : EditorXmlHandlerFor("SpinCtrlPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(SpinCtrlPanelXmlHandler);

protected:
    void ReadAttributes(SpinCtrlPanel& panel) override;
};
