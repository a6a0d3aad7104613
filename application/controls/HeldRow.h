// The row that a single selection list holds as chosen, drawn selected. The
// selection it draws is the list's own, not the user's choice, and a
// deselection that leaves no row selected (a click beside the rows,
// Ctrl+Space) draws the held row selected again.
#pragma once

#include <functional>

#include <wx/listctrl.h>
#include <wx/tracker.h>
#include <wx/weakref.h>

class HeldRow : public wxTrackable
{
public:
    // The index of the held row, or wxNOT_FOUND when the list holds none
    // or does not list it.
    using Finder = std::function<long()>;

    // Listens to the list's deselections until either goes.
    HeldRow(wxListCtrl* list, Finder find);
    ~HeldRow();
    HeldRow(const HeldRow&) = delete;
    HeldRow& operator=(const HeldRow&) = delete;

    // Draws the held row selected, focused and visible.
    void Draw();
    // Draws the row selected, focused and visible.
    void Draw(long index);
    // Set while a row is drawn: its selection chooses nothing.
    bool IsDrawing() const { return m_drawing; }

private:
    void OnDeselected(wxListEvent& event);

    wxWeakRef<wxListCtrl> m_list;
    Finder m_find;
    bool m_drawing = false;
};
