// The editor of one kit: its picture, its three colours, a button that
// chooses the design and one that removes the kit.
#pragma once

#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"
#include "application/controls/ColourEditPanel.h"

class KitImage;

// Reports KitEditPanelChangedEvent with the whole kit in a KitClientData
// after each change (a colour or design dialog confirmed with the value it
// showed changes nothing), and KitEditPanelRemovedEvent (no payload) when
// the remove button is pressed; what removal means is the page's. A design or
// colour chosen in a dialog is neither shown nor reported once the page no
// longer shows the record it showed when the dialog opened.
class KitEditPanel : public wxPanel
{
public:
    KitEditPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Shows the kit; reports nothing.
    void SetKit(const ColourPair& kit);
    const ColourPair& GetKit() const { return m_kit; }

private:
    void UpdateControls();
    void OnColourChanged(wxCommandEvent& event);
    void OnChangeKit(wxCommandEvent& event);
    void OnRemoveKit(wxCommandEvent& event);
    // Takes and reports the kit.
    void Change(const ColourPair& kit);

    ColourPair m_kit;
    KitClientData m_reported;
    KitImage* m_image = nullptr;
    ColourEditPanel* m_foreground = nullptr;
    ColourEditPanel* m_background = nullptr;
    ColourEditPanel* m_trim = nullptr;

    wxDECLARE_DYNAMIC_CLASS(KitEditPanel);
};

class KitEditPanelXmlHandler : public EditorXmlHandlerFor<KitEditPanel>
{
public:
    KitEditPanelXmlHandler() : EditorXmlHandlerFor("KitEditPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(KitEditPanelXmlHandler);
};
