// The choice of a kit design: every design drawn in the kit's colours.
#pragma once

#include <cstdint>

#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;

class SelectKitDialog : public wxDialog
{
public:
    // Design 0 selects design 1; a design the list does not offer selects
    // none.
    SelectKitDialog(wxWindow* parent, uint8_t design, const wxColour& background, const wxColour& foreground,
                    const wxColour& trim);

    // The design of the first selected row; 0 when none is selected. The
    // design chosen last stays drawn selected.
    uint8_t GetSelectedDesign() const;

    wxListCtrl* GetList() const { return m_list; }

    // Designs 1 to this are offered.
    static constexpr int kDesignCount = 33;

private:
    // Selects the held design's row, when the list offers it.
    void DrawHeldDesign();
    void OnSelected(wxListEvent& event);
    void OnDeselected(wxListEvent& event);
    void OnActivated(wxListEvent& event);

    wxListCtrl* m_list = nullptr;
    // The design drawn selected: the kit's until a row is chosen.
    uint8_t m_design;
    wxColour m_background;
    wxColour m_foreground;
    wxColour m_trim;
};
