/*
 * Keeps the edited kit in m_kit and mirrors it into the picture and the three colour panels.
 * Create must run first: it loads the layout, looks up the child controls and binds the colour,
 * design and remove handlers. Each colour panel's change is matched by its event id to a
 * kColourSlots setter. Every edit, from a colour panel or the design dialog, goes through Change,
 * which stores the kit, reports it and redraws.
 */
#include "application/controls/KitEditPanel.h"

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/KitImage.h"
#include "application/controls/ShownRecord.h"
#include "application/dialogs/SelectKitDialog.h"

wxIMPLEMENT_DYNAMIC_CLASS(KitEditPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(KitEditPanelXmlHandler, wxXmlResourceHandler);

namespace
{

// The kit's colour that each colour panel edits.
struct ColourSlot
{
    const char* name;
    // Called through a member pointer, so a single handler serves all three colour panels.
    void (ColourPair::*set)(const Colour&);
};
const ColourSlot kColourSlots[] = {
    {"ForegroundColour", &ColourPair::SetForegroundColour},
    {"BackgroundColour", &ColourPair::SetBackgroundColour},
    {"TrimColour", &ColourPair::SetTrimColour},
};

} // namespace

bool KitEditPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    // The load result is only returned at the end: the lookups and bindings below run either way,
    // and a control that is not found leaves its pointer null.
    const bool loaded = LoadLayout(this, parent, "KitEditPanel", &creation);
    m_image = FindLayoutControl<KitImage>(this, "KitImage");
    m_foreground = FindLayoutControl<ColourEditPanel>(this, "ForegroundColour");
    m_background = FindLayoutControl<ColourEditPanel>(this, "BackgroundColour");
    m_trim = FindLayoutControl<ColourEditPanel>(this, "TrimColour");
    // Each panel's id comes from its layout name, the same name OnColourChanged matches against.
    for (const ColourSlot& slot : kColourSlots)
        Bind(ColourEditPanelChangedEvent, &KitEditPanel::OnColourChanged, this, XRCID(slot.name));
    Bind(wxEVT_BUTTON, &KitEditPanel::OnChangeKit, this, XRCID("ChangeKit"));
    Bind(wxEVT_BUTTON, &KitEditPanel::OnRemoveKit, this, XRCID("RemoveKit"));
    UpdateControls();
    return loaded;
}

void KitEditPanel::SetKit(const ColourPair& kit)
{
    m_kit = kit;
    UpdateControls();
}

void KitEditPanel::UpdateControls()
{
    // Until every control is found nothing is drawn, though m_kit still holds the value.
    if (!m_image || !m_foreground || !m_background || !m_trim)
        return;
    m_image->SetDesign(m_kit.GetDesign());
    m_image->SetForegroundColour(ToColour(m_kit.GetForegroundColour()));
    m_image->SetBackgroundColour(ToColour(m_kit.GetBackgroundColour()));
    m_image->SetTrimColour(ToColour(m_kit.GetTrimColour()));
    m_foreground->SetColour(ToColour(m_kit.GetForegroundColour()));
    m_background->SetColour(ToColour(m_kit.GetBackgroundColour()));
    m_trim->SetColour(ToColour(m_kit.GetTrimColour()));
}

void KitEditPanel::OnColourChanged(wxCommandEvent& event)
{
    // Handled here, once: the page hears of the whole kit instead.
    const auto* data = dynamic_cast<const ColourClientData*>(event.GetClientObject());
    if (!data)
        return;
    // Works on a copy so that m_kit changes only through Change. For example, an event from
    // TrimColour sets only the trim, and the foreground and background stay as they were.
    ColourPair kit = m_kit;
    for (const ColourSlot& slot : kColourSlots)
        if (event.GetId() == XRCID(slot.name))
            (kit.*slot.set)(FromColour(data->GetColour()));
    Change(kit);
}

void KitEditPanel::OnChangeKit(wxCommandEvent&)
{
    SelectKitDialog dialog(this, m_kit.GetDesign(), ToColour(m_kit.GetBackgroundColour()),
                           ToColour(m_kit.GetForegroundColour()), ToColour(m_kit.GetTrimColour()));
    // Taken before ShowModal, so the check compares against the record shown when the dialog
    // opened.
    const ShownRecordCheck shown(this);
    if (dialog.ShowModal() != wxID_OK || !shown.StillShown())
        return;
    // Only a design chosen is taken: OK without one keeps the kit's,
    // whatever its number, and the kit's own chosen again is no change.
    const uint8_t design = dialog.GetChosenDesign();
    // For example, with a kit of design 3, a dialog answer of 3 or 0 leaves the kit at 3 and
    // reports nothing, while 5 is reported as a change.
    if (design == 0 || design == m_kit.GetDesign())
        return;
    ColourPair kit = m_kit;
    kit.SetDesign(design);
    Change(kit);
}

void KitEditPanel::OnRemoveKit(wxCommandEvent&)
{
    SendEditorEvent(this, KitEditPanelRemovedEvent);
}

void KitEditPanel::Change(const ColourPair& kit)
{
    // m_kit is set before the event goes out, and the controls follow only after it.
    m_kit = kit;
    m_reported.SetKit(m_kit);
    SendEditorEvent(this, KitEditPanelChangedEvent, &m_reported);
    UpdateControls();
}
