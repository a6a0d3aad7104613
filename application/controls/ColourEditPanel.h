// One kit colour: a swatch and a button that opens the colour chooser.
#pragma once

#include <functional>

#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"
#include "database/records/teams/Colours.h"

// Reports ColourEditPanelChangedEvent with the colour in a ColourClientData
// when the chooser ends with OK on a colour that a kit stores otherwise
// than the one shown; a cancelled chooser reports nothing, nor one
// confirmed with the colour shown, nor one whose page no longer shows the
// record it showed when it opened.
class ColourEditPanel : public wxPanel
{
public:
    ColourEditPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Shows the colour; reports nothing.
    void SetColour(const wxColour& colour);
    const wxColour& GetColour() const { return m_colour; }

private:
    void OnChangeColour(wxCommandEvent& event);

    wxColour m_colour{*wxBLACK};
    ColourClientData m_reported;
    wxWindow* m_swatch = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ColourEditPanel);
};

class ColourEditPanelXmlHandler : public EditorXmlHandlerFor<ColourEditPanel>
{
public:
    ColourEditPanelXmlHandler() : EditorXmlHandlerFor("ColourEditPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(ColourEditPanelXmlHandler);
};

// Asks the user for a colour, starting from colour; true with the chosen
// colour in colour, false (colour unchanged) when cancelled.
using ColourChooser = std::function<bool(wxWindow* parent, wxColour& colour)>;
// Replaces how colours are asked for (null: the toolkit's colour dialog,
// titled "Select Colour"); gives the one replaced.
ColourChooser SetColourChooser(ColourChooser chooser);

// The wxColour of a kit colour, and back (5 bits a channel).
wxColour ToColour(const Colour& colour);
Colour FromColour(const wxColour& colour);
