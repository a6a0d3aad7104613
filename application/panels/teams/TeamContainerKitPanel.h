// The kits of a club or a nation: home, away and third, each in a kit
// editor, or, while it is missing, replaced by a button that adds it.
#pragma once

#include <array>

#include "application/panels/DatabaseRecordPanel.h"

class KitEditPanel;
class wxButton;

class TeamContainerKitPanel : public TeamContainerPanel
{
public:
    TeamContainerKitPanel(wxWindow* parent, bool forClubs);
    int GetSectionId() const override { return kSectionKits; }

    void UpdateControls() override;

    // The page of the clubs' or the nations' kits, for the page table.
    template <bool ForClubs>
    static DatabaseRecordPanel* Create(wxWindow* parent)
    {
        return new TeamContainerKitPanel(parent, ForClubs);
    }

private:
    void OnKitChanged(size_t index, wxCommandEvent& event);
    void OnKitRemoved(size_t index);
    void OnAddKit(wxCommandEvent& event);

    std::array<KitEditPanel*, 3> m_editors{};
    std::array<wxButton*, 3> m_adds{};
    wxWindow* m_kitTab = nullptr;
};
