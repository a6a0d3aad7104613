/*
 * Edits one kit colour: Create loads the layout, finds the swatch and binds the change button, and
 * SetColour stores a colour and paints it on the swatch. The button asks the process-wide chooser,
 * or the toolkit dialog when none is set, for a new colour. It reports that colour only when it
 * differs from the shown one after conversion to the kit's form. ToColour and FromColour pass the
 * colour between the two types through its red, green and blue channels.
 */
#include "application/controls/ColourEditPanel.h"

#include <utility>

#include <wx/colordlg.h>

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/ShownRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(ColourEditPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ColourEditPanelXmlHandler, wxXmlResourceHandler);

namespace
{

bool ShowColourDialog(wxWindow* parent, wxColour& colour)
{
    wxColourData data;
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    dialog.SetTitle(_("Select Colour"));
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

// One chooser for the whole process, made on first use; while it is an empty function, the dialog
// above is used instead.
ColourChooser& Chooser()
{
    static ColourChooser chooser;
    return chooser;
}

} // namespace

wxColour ToColour(const Colour& colour)
{
    uint8_t r = 0, g = 0, b = 0;
    colour.GetRGB(r, g, b);
    return wxColour(r, g, b);
}

Colour FromColour(const wxColour& colour)
{
    return Colour::FromRGB(colour.Red(), colour.Green(), colour.Blue());
}

ColourChooser SetColourChooser(ColourChooser chooser)
{
    // Installs the new chooser and hands back the old one, so a caller can put it back later.
    return std::exchange(Chooser(), std::move(chooser));
}

bool ColourEditPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    const bool loaded = LoadLayout(this, parent, "ColourEditPanel", &creation);
    // The swatch is a plain window of the layout; a layout may leave it out.
    m_swatch = FindWindow(XRCID("ColourPanel"));
    Bind(wxEVT_BUTTON, &ColourEditPanel::OnChangeColour, this, XRCID("ChangeColour"));
    // Paints the swatch, now that it has been looked up, with the colour held (black until a
    // colour is set).
    SetColour(m_colour);
    return loaded;
}

void ColourEditPanel::SetColour(const wxColour& colour)
{
    m_colour = colour;
    if (m_swatch)
    {
        m_swatch->SetBackgroundColour(colour);
        m_swatch->Refresh(true);
    }
}

void ColourEditPanel::OnChangeColour(wxCommandEvent&)
{
    // The chooser edits a copy, so a cancel leaves m_colour untouched, as does a chooser that
    // closes after the page stopped showing its record; the check is taken before the chooser
    // opens and asked after it closes.
    wxColour colour = m_colour;
    const ShownRecordCheck shown(this);
    if (!(Chooser() ? Chooser()(this, colour) : ShowColourDialog(this, colour)) || !shown.StillShown())
        return;
    // Confirmed with the colour shown, as a kit stores it: no change.
    if (FromColour(colour).GetValue() == FromColour(m_colour).GetValue())
        return;
    SetColour(colour);
    m_reported.SetColour(m_colour);
    SendEditorEvent(this, ColourEditPanelChangedEvent, &m_reported);
}
