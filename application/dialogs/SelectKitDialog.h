// The choice of a kit design: every design drawn in the kit's colours.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/dialog.h>

class HeldRow;
class wxListCtrl;
class wxListEvent;

class SelectKitDialog : public wxDialog
{
public:
    // A design the list does not offer, 0 (none set) among them, is drawn
    // as no choice; the focus is in the list all the same.
    SelectKitDialog(wxWindow* parent, uint8_t design, const wxColour& background, const wxColour& foreground,
                    const wxColour& trim);
    ~SelectKitDialog() override;

    // The design the user picked in the list (a click, the keys) or the
    // design drawn selected that Enter or a double click confirmed; 0 when
    // none was: the kit's own stays, whatever its number.
    uint8_t GetChosenDesign() const { return m_chosen ? m_design : 0; }

    wxListCtrl* GetList() const { return m_list; }

    // Designs 1 to this are offered.
    static constexpr int kDesignCount = 33;

private:
    // Holds the row's design as the one chosen.
    void Choose(long row);
    void OnSelected(wxListEvent& event);
    void OnActivated(wxListEvent& event);

    wxListCtrl* m_list = nullptr;
    // The design drawn selected: the kit's until a row is chosen.
    uint8_t m_design;
    bool m_chosen = false;
    // Draws the held design's row, when the list offers it.
    std::unique_ptr<HeldRow> m_held;
    wxColour m_background;
    wxColour m_foreground;
    wxColour m_trim;
};
