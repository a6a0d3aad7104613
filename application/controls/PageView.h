// Views that scroll what they hold: a page, or a tab of a page's book,
// that needs more room than the window gives scrolls to each of its
// controls, and the focus never goes where the eye cannot follow.
#pragma once

#include <wx/scrolwin.h>

// Holds one window, which fills the view and is never smaller than its
// sizer's minimum: where it is larger the view scrolls in that direction,
// with a scroll bar; where it fits there is none. Scrolling goes in whole
// steps, and a window larger than the view gets a step more room, so that
// the last step still reaches its far edge.
class PageView : public wxScrolledWindow
{
public:
    static constexpr int kStep = 10;

    PageView(wxWindow* parent, const wxString& name);

    // Puts the window, a child of the view, alone into it.
    void Hold(wxWindow* window);
    // The window held, or null.
    wxWindow* GetHeld() const;

    wxSize GetBestVirtualSize() const override;
};

// Puts each tab of every book below the window into a view of its own,
// unless the tab scrolls by itself (an HTML page): a long tab scrolls under
// its book's tabs instead of making the whole page longer.
void ViewEveryTab(wxWindow& window);

// Scrolls each scrolled window that holds the window, the innermost first,
// so that the control it is part of (a drop-down, not its text) lies whole
// in what every one of them shows; a control larger than a view shows its
// top left corner.
void BringIntoView(wxWindow& window);

// Gives a scrolled window scroll bars that take their own room beside what
// it shows, so that one shows wherever something is hidden, instead of an
// indicator drawn over the controls only while the pointer moves.
void ShowScrollBars(wxWindow& window);
