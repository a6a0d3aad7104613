/*
 * Builds the kit page from its layout and keeps three kit slots in step with the record. Each slot
 * shows its kit editor while the record has that kit, and its add button while it does not. Edits
 * in an editor are written into the record's kit as they arrive. Removing or adding a kit changes
 * the record and then calls Refill, so the controls are rebuilt from the record rather than
 * patched by hand. A slot's position in kKitSlots is the kit index passed to the record.
 */
#include "application/panels/teams/TeamContainerKitPanel.h"

#include <wx/button.h>

#include "application/controls/KitEditPanel.h"

namespace
{

// The kits in order: home, away, third.
struct KitSlot
{
    const char* editor;
    const char* add;
};
// Each entry names a slot's editor and add button in the layout; entry 0 is kit 0, so reordering
// this table changes which kit each control edits.
const KitSlot kKitSlots[] = {{"HomeKit", "HomeKitAdd"}, {"AwayKit", "AwayKitAdd"}, {"ThirdKit", "ThirdKitAdd"}};

} // namespace

TeamContainerKitPanel::TeamContainerKitPanel(wxWindow* parent, bool forClubs) : TeamContainerPanel(forClubs)
{
    LoadLayout(this, parent, "TeamContainerKitPanel");
    m_kitTab = FindLayoutControl<wxWindow>(this, "KitTab");
    // A control the layout lacks stays null in m_editors or m_adds, which is why UpdateControls
    // checks each one before use.
    for (size_t i = 0; i < std::size(kKitSlots); ++i)
    {
        m_editors[i] = FindLayoutControl<KitEditPanel>(this, kKitSlots[i].editor);
        m_adds[i] = FindLayoutControl<wxButton>(this, kKitSlots[i].add);
        // Both editor events are bound to this editor's id alone, and each lambda captures i, so a
        // change or a removal reaches the handler with the slot's kit index.
        const int id = XRCID(kKitSlots[i].editor);
        Bind(
            KitEditPanelChangedEvent, [this, i](wxCommandEvent& event) { OnKitChanged(i, event); }, id);
        Bind(
            KitEditPanelRemovedEvent, [this, i](wxCommandEvent&) { OnKitRemoved(i); }, id);
        // AddKit takes no index, so one handler serves all three buttons; the Enable rule in
        // UpdateControls decides which button can be clicked.
        Bind(wxEVT_BUTTON, &TeamContainerKitPanel::OnAddKit, this, XRCID(kKitSlots[i].add));
    }
}

void TeamContainerKitPanel::UpdateControls()
{
    if (!m_record)
        return;
    for (size_t i = 0; i < m_editors.size(); ++i)
    {
        const uint8_t index = static_cast<uint8_t>(i);
        ColourPair* kit = m_record->GetKit(index);
        if (m_editors[i])
        {
            if (kit)
                m_editors[i]->SetKit(*kit);
            // A missing kit hides its editor and leaves it showing its old kit, since SetKit runs
            // only for a present one.
            m_editors[i]->Show(kit != nullptr);
        }
        if (m_adds[i])
        {
            m_adds[i]->Show(kit == nullptr);
            // Kits are added in order: only the first missing one can be.
            m_adds[i]->Enable(i == 0 || m_record->HasKit(static_cast<uint8_t>(i - 1)));
        }
    }
    if (m_kitTab)
    {
        // Shown and hidden controls change the tab's sizes, so it is laid out again and repainted
        // after every pass.
        m_kitTab->Layout();
        m_kitTab->Refresh(true);
    }
}

void TeamContainerKitPanel::OnKitChanged(size_t index, wxCommandEvent& event)
{
    const auto* data = dynamic_cast<const KitClientData*>(event.GetClientObject());
    // The HasKit check drops a change for a kit that is no longer in the record instead of writing
    // it.
    if (m_record && data && m_record->HasKit(static_cast<uint8_t>(index)))
        m_record->SetKit(static_cast<uint8_t>(index), data->GetKit());
}

void TeamContainerKitPanel::OnKitRemoved(size_t index)
{
    if (!m_record)
        return;
    m_record->RemoveKit(static_cast<uint8_t>(index));
    Refill();
}

void TeamContainerKitPanel::OnAddKit(wxCommandEvent&)
{
    if (!m_record)
        return;
    m_record->AddKit();
    Refill();
}
