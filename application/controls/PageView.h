// Views that scroll what they hold: a page, or a tab of a page's book,
// that needs more room than the window gives scrolls to each of its
// controls, and the focus never goes where the eye cannot follow.
#pragma once

#include <wx/scrolwin.h>

#include "application/EditorXmlHandlers.h"

// Holds one window, which fills the view and is never smaller than its
// sizer's minimum: where it is larger the view scrolls in that direction,
// with a scroll bar; where it fits there is none. Scrolling goes in whole
// steps, and a window larger than the view gets a step more room, so that
// the last step still reaches its far edge. A layout names it "PageView"
// with a sizer that holds the window.
class PageView : public wxScrolledWindow
{
public:
    static constexpr int kStep = 10;

    PageView() = default;
    PageView(wxWindow* parent, const wxString& name);
    // Always scrolls both ways.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "PageView");

    // Puts the window, a child of the view, alone into it.
    void Hold(wxWindow* window);
    // The window held, or null.
    wxWindow* GetHeld() const;

    wxSize GetBestVirtualSize() const override;

protected:
    // Never less than the toolkit needs to draw both scroll bars.
    wxSize DoGetBestSize() const override;

    wxDECLARE_DYNAMIC_CLASS(PageView);
};

class PageViewXmlHandler : public EditorXmlHandlerFor<PageView>
{
public:
    PageViewXmlHandler() : EditorXmlHandlerFor("PageView", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(PageViewXmlHandler);
};

// Fits each view at or below the window, the outermost first, to what it
// holds now: after a page shows another record, a longer name may need
// more room.
void FitViews(wxWindow& window);

// Scrolls each scrolled window that holds the window, the innermost first,
// so that the control it is part of (a drop-down, not its text) lies whole
// in what every one of them shows; a control larger than a view shows its
// top left corner.
void BringIntoView(wxWindow& window);

// Gives a scrolled window scroll bars that take their own room beside what
// it shows, so that one shows wherever something is hidden, instead of an
// indicator drawn over the controls only while the pointer moves.
void ShowScrollBars(wxWindow& window);
