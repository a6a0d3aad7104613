/*
 * Builds the tick-box-plus-number panel from its layout and keeps the box and the number in step.
 * It turns the box's ticks and the spin control's reports into SpinCtrlPanelChangedEvent. Create
 * must run first: SetValue, Clear and OnEnable do nothing while either control is missing. Each
 * test against the invalid value compares only the low 32 bits.
 */
#include "application/controls/SpinCtrlPanel.h"

#include <cstdint>

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/EditorValueControls.h"

wxIMPLEMENT_DYNAMIC_CLASS(SpinCtrlPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(SpinCtrlPanelXmlHandler, wxXmlResourceHandler);

bool SpinCtrlPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    const bool loaded = LoadLayout(this, parent, "SpinCtrlPanel", &creation);
    m_enable = FindLayoutControl<wxCheckBox>(this, "Enable");
    m_spin = FindLayoutControl<EditorSpinCtrl>(this, "Spin");
    Bind(wxEVT_CHECKBOX, &SpinCtrlPanel::OnEnable, this, XRCID("Enable"));
    Bind(EditorSpinCtrlChangedEvent, &SpinCtrlPanel::OnSpin, this, XRCID("Spin"));
    return loaded;
}

void SpinCtrlPanel::SetValue(long long value)
{
    if (!m_enable || !m_spin)
        return;
    // Only the low 32 bits count. With invalid -1, a stored 4294967295 also clears the box, since
    // both are 0xFFFFFFFF.
    const bool set = static_cast<uint32_t>(value) != static_cast<uint32_t>(m_invalidValue);
    m_enable->SetValue(set);
    m_spin->ShowStored(set ? value : m_invalidValue);
    m_spin->Enable(set);
}

void SpinCtrlPanel::Clear()
{
    if (!m_enable || !m_spin)
        return;
    m_enable->SetValue(false);
    m_spin->ShowNothing();
    m_spin->Enable(false);
}

void SpinCtrlPanel::SetMin(int min)
{
    if (m_spin)
        m_spin->SetRange(min, m_spin->GetMax());
}

void SpinCtrlPanel::SetMax(int max)
{
    if (m_spin)
        m_spin->SetRange(m_spin->GetMin(), max);
}

void SpinCtrlPanel::OnEnable(wxCommandEvent&)
{
    if (!m_enable || !m_spin)
        return;
    const bool set = m_enable->IsChecked();
    if (!set)
    {
        m_spin->ShowStored(m_invalidValue);
        // Clearing the box reports at once; the number stays hidden behind the disabled control.
        SendNumberEvent(this, SpinCtrlPanelChangedEvent, m_invalidValue);
    }
    m_spin->Enable(set);
    if (set)
    {
        // Ticking sets a value: the number shown, within the range and not
        // the one that means unset, is reported when the user leaves it.
        long long offered = m_spin->Limit(m_invalidValue);
        // If the limited value is still the unset one, it steps one inside the range. Example:
        // range -1..100 with invalid -1 gives -1 below Highest, so 0 is offered.
        if (static_cast<uint32_t>(offered) == static_cast<uint32_t>(m_invalidValue))
            offered = offered < m_spin->Highest() ? offered + 1 : offered - 1;
        m_spin->OfferValue(offered);
        m_spin->SetFocus();
    }
}

void SpinCtrlPanel::OnSpin(wxCommandEvent& event)
{
    // The spin's number is forwarded under the panel's own event, so the page binds only the
    // panel.
    SendNumberEvent(this, SpinCtrlPanelChangedEvent, GetEventNumber(event));
}

void SpinCtrlPanelXmlHandler::ReadAttributes(SpinCtrlPanel& panel)
{
    // The invalid value is read first, then the range; SetMin keeps the current maximum and SetMax
    // the new minimum.
    panel.SetInvalidValue(GetLong("invalid", -1));
    panel.SetMin(GetLong("min", 0));
    panel.SetMax(GetLong("max", 100));
}
