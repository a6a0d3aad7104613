#include "application/controls/PageView.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace
{

// A container the focus passes through to the controls it holds: a book's
// own stop is its tabs, and a static box only frames what lies in it.
bool IsWholeControl(wxWindow* window)
{
    return dynamic_cast<wxControl*>(window) && !dynamic_cast<wxStaticBox*>(window) &&
           !dynamic_cast<wxBookCtrlBase*>(window);
}

// The control the window is part of: the outermost control that holds it
// (a drop-down holds its text), or the window itself.
wxWindow& ControlOf(wxWindow& window)
{
    wxWindow* control = &window;
    for (wxWindow* above = window.GetParent(); above && !above->IsTopLevel(); above = above->GetParent())
        if (IsWholeControl(above))
            control = above;
    return *control;
}

// How far the view moves (in pixels, down or right when positive) to show
// the span from low to high: back to a start that is hidden, else on until
// the end shows or the start reaches the view's own start.
int Shift(int low, int high, int viewLow, int viewHigh)
{
    if (low < viewLow)
        return low - viewLow;
    if (high <= viewHigh)
        return 0;
    return std::min(high - viewHigh, low - viewLow);
}

// The steps that cover the pixels, away from 0.
int Steps(int pixels, int step)
{
    return pixels >= 0 ? (pixels + step - 1) / step : -((step - 1 - pixels) / step);
}

// Scrolls the view so that the rectangle (on the screen) lies in what it
// shows, along each direction in which it scrolls.
void ScrollToShow(wxWindow& view, wxScrollHelperBase& scroll, const wxRect& rect)
{
    const wxRect shown(view.ClientToScreen(wxPoint(0, 0)), view.GetClientSize());
    int stepX = 0, stepY = 0;
    scroll.GetScrollPixelsPerUnit(&stepX, &stepY);
    const int dx = stepX > 0 ? Steps(Shift(rect.x, rect.x + rect.width, shown.x, shown.x + shown.width), stepX) : 0;
    const int dy = stepY > 0 ? Steps(Shift(rect.y, rect.y + rect.height, shown.y, shown.y + shown.height), stepY) : 0;
    if (dx == 0 && dy == 0)
        return;
    int x = 0, y = 0;
    scroll.GetViewStart(&x, &y);
    scroll.Scroll(std::max(x + dx, 0), std::max(y + dy, 0));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PageView, wxScrolledWindow);
wxIMPLEMENT_DYNAMIC_CLASS(PageViewXmlHandler, wxXmlResourceHandler);

PageView::PageView(wxWindow* parent, const wxString& name)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
}

bool PageView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, name))
        return false;
    SetScrollRate(kStep, kStep);
    SetSizer(new wxBoxSizer(wxHORIZONTAL));
    ShowScrollBars(*this);
    return true;
}

void PageView::Hold(wxWindow* window)
{
    if (window && !GetHeld())
        GetSizer()->Add(window, 1, wxEXPAND);
}

wxWindow* PageView::GetHeld() const
{
    wxSizerItem* item = GetSizer()->GetItemCount() > 0 ? GetSizer()->GetItem(size_t(0)) : nullptr;
    return item ? item->GetWindow() : nullptr;
}

wxSize PageView::GetBestVirtualSize() const
{
    const wxSize client = GetClientSize();
    wxSize size = wxScrolledWindow::GetBestVirtualSize();
    if (size.x > client.x)
        size.x = (size.x + kStep - 1) / kStep * kStep + kStep;
    if (size.y > client.y)
        size.y = (size.y + kStep - 1) / kStep * kStep + kStep;
    return size;
}

wxSize PageView::DoGetBestSize() const
{
    const wxSize best = wxScrolledWindow::DoGetBestSize();
    GtkWidget* widget = GetHandle();
    if (!widget)
        return best;
    // What the toolkit's scrolled window needs (its scroll bars), asked of
    // its class: the window library's own size request is left out.
    GtkWidgetClass* toolkit = GTK_WIDGET_GET_CLASS(widget);
    int width = 0, height = 0, natural = 0;
    toolkit->get_preferred_width(widget, &width, &natural);
    toolkit->get_preferred_height(widget, &height, &natural);
    return wxSize(std::max(best.x, width), std::max(best.y, height));
}

void FitViews(wxWindow& window)
{
    if (auto* view = dynamic_cast<PageView*>(&window))
    {
        view->FitInside();
        view->Layout();
    }
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            FitViews(*child);
}

void BringIntoView(wxWindow& window)
{
    wxWindow& control = ControlOf(window);
    if (!control.IsShownOnScreen())
        return;
    for (wxWindow* above = control.GetParent(); above && !above->IsTopLevel(); above = above->GetParent())
        if (auto* scroll = dynamic_cast<wxScrollHelperBase*>(above); scroll && scroll->GetTargetWindow() == above)
            ScrollToShow(*above, *scroll, control.GetScreenRect());
}

void ShowScrollBars(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
