// A date with a check box in front of it that says whether it is set.
#pragma once

#include <functional>

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"

class EditorDateCtrl;

// Reports DatePanelChangedEvent with the date in a DateClientData when the
// box is cleared (the empty date), when it is ticked (the ticked date) and
// when the date control is left with another date.
class DatePanel : public wxPanel
{
public:
    DatePanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Shows the date; the empty date clears the box. Reports nothing.
    void SetDate(const ShortDate& date);
    // What a tick stores, asked at the tick: the game's start date unless
    // given. The empty date refuses the tick: the box stays clear.
    void SetTickedDate(std::function<ShortDate()> ticked) { m_ticked = std::move(ticked); }

private:
    void OnEnableDate(wxCommandEvent& event);
    void OnDateChanged(wxCommandEvent& event);
    void Report(const ShortDate& date);

    wxCheckBox* m_enableDate = nullptr;
    EditorDateCtrl* m_date = nullptr;
    DateClientData m_reported;
    std::function<ShortDate()> m_ticked;

    wxDECLARE_DYNAMIC_CLASS(DatePanel);
};

class DatePanelXmlHandler : public EditorXmlHandlerFor<DatePanel>
{
public:
    DatePanelXmlHandler() : EditorXmlHandlerFor("DatePanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(DatePanelXmlHandler);
};
