/*
 * Keeps a check box and a date control in step: the box says whether a date is stored, and the
 * control is enabled only while it is. SetDate shows a stored date without reporting it. Ticking
 * the box, clearing it, or leaving the control with a new date each report the resulting date
 * through Report.
 */
#include "application/controls/DatePanel.h"

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/EditorDateCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(DatePanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(DatePanelXmlHandler, wxXmlResourceHandler);

bool DatePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    const bool loaded = LoadLayout(this, parent, "DatePanel", &creation);
    m_enableDate = FindLayoutControl<wxCheckBox>(this, "EnableDate");
    m_date = FindLayoutControl<EditorDateCtrl>(this, "Date");
    Bind(wxEVT_CHECKBOX, &DatePanel::OnEnableDate, this, XRCID("EnableDate"));
    Bind(EditorDateCtrlChangedEvent, &DatePanel::OnDateChanged, this, XRCID("Date"));
    return loaded;
}

void DatePanel::SetDate(const ShortDate& date)
{
    if (!m_enableDate || !m_date)
        return;
    // The empty date unticks the box and disables the control.
    const bool set = !date.IsEmpty();
    m_enableDate->SetValue(set);
    m_date->ShowStored(date.ToDateTime());
    m_date->Enable(set);
}

void DatePanel::OnEnableDate(wxCommandEvent&)
{
    if (!m_enableDate || !m_date)
        return;
    // What the box shows is what the record holds: ticked, the date is the
    // ticked date until the user gives another; cleared, it is empty.
    ShortDate date;
    if (m_enableDate->IsChecked())
    {
        // The ticked date is asked for only now, so the supplied function answers from the state
        // at the moment of the tick.
        if (m_ticked)
            date = m_ticked();
        else
            date.SetToStartDate();
        // No date to store: the box goes back, and nothing is written.
        if (date.IsEmpty())
        {
            m_enableDate->SetValue(false);
            return;
        }
    }
    m_date->ShowStored(date.ToDateTime());
    m_date->Enable(!date.IsEmpty());
    Report(date);
}

void DatePanel::OnDateChanged(wxCommandEvent&)
{
    // The date control sends its change event only for a date that ShortDate::CanHold accepts, so
    // this conversion receives only such dates.
    if (m_date)
        Report(ShortDate::ShortDateFromDateTime(m_date->GetValue()));
}

void DatePanel::Report(const ShortDate& date)
{
    m_reported.SetDate(date);
    SendEditorEvent(this, DatePanelChangedEvent, &m_reported);
}
