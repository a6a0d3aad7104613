#include "application/controls/WindowDisabler.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace
{

GtkWindow* ToolkitWindow(const wxWindow* top)
{
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

// The toolkit's widget with the focus in a top-level window, or null.
GtkWidget* FocusWidgetIn(const wxWindow* top)
{
    GtkWindow* window = ToolkitWindow(top);
    return window ? gtk_window_get_focus(window) : nullptr;
}

bool IsActive(const wxWindow* top)
{
    GtkWindow* window = ToolkitWindow(top);
    return window && gtk_window_is_active(window);
}

// Whether the window holds the grab that its group obeys now: the topmost.
bool HoldsTopGrab(const wxWindow* top)
{
    GtkWindow* window = ToolkitWindow(top);
    return window && gtk_widget_has_grab(GTK_WIDGET(window)) &&
           gtk_window_group_get_current_grab(gtk_window_get_group(window)) == GTK_WIDGET(window);
}

// A shown modal dialog without its grab gets it back, over the others.
void GiveGrabBack(wxWindow* top)
{
    GtkWindow* window = ToolkitWindow(top);
    if (window && gtk_window_get_modal(window) && gtk_widget_get_visible(GTK_WIDGET(window)) &&
        gtk_widget_is_sensitive(GTK_WIDGET(window)) && !gtk_widget_has_grab(GTK_WIDGET(window)))
        gtk_grab_add(GTK_WIDGET(window));
}

} // namespace

WindowDisabler::WindowDisabler(wxWindow* skip)
{
    if (skip && skip->GetParent())
        m_skipOwner = wxGetTopLevelParent(skip->GetParent());
    std::vector<wxWindow*> windows;
    for (wxWindow* top : wxTopLevelWindows)
    {
        if (IsActive(top))
            m_active = top;
        // Hidden and disabled windows stay as they are.
        if (top != skip && top->IsShown() && top->IsEnabled())
            windows.push_back(top);
    }
    // The toolkit drops the grab of a window it disables, which uncovers the
    // grab under it: the grabs are noted from the top down.
    for (auto held = std::find_if(windows.begin(), windows.end(), HoldsTopGrab); held != windows.end();
         held = std::find_if(windows.begin(), windows.end(), HoldsTopGrab))
    {
        Disable(*held);
        windows.erase(held);
    }
    for (wxWindow* top : windows)
        Disable(top);
}

void WindowDisabler::Disable(wxWindow* top)
{
    GtkWidget* focus = FocusWidgetIn(top);
    GtkWindow* window = ToolkitWindow(top);
    const bool grab = window && gtk_widget_has_grab(GTK_WIDGET(window));
    m_disabled.push_back({top, focus ? GTK_WIDGET(g_object_ref(focus)) : nullptr, grab});
    top->Disable();
}

wxWindow* WindowDisabler::TopModal() const
{
    for (const Disabled& held : m_disabled)
        if (held.grab && held.window && gtk_widget_has_grab(held.window->GetHandle()))
            return held.window;
    return nullptr;
}

wxWindow* WindowDisabler::FormerKeyWindow() const
{
    const auto disabled = [this](const wxWindow* top) {
        return top && std::any_of(m_disabled.begin(), m_disabled.end(),
                                  [top](const Disabled& held) { return held.window == top; });
    };
    if (disabled(m_active))
        return m_active;
    return disabled(m_skipOwner) ? m_skipOwner.get() : nullptr;
}

WindowDisabler::~WindowDisabler()
{
    for (const Disabled& held : m_disabled)
        if (held.window)
            held.window->Enable();
    // Taken again from the bottom up, the grabs stack as they did.
    for (auto held = m_disabled.rbegin(); held != m_disabled.rend(); ++held)
        if (held->grab && held->window)
            GiveGrabBack(held->window);
    for (const Disabled& held : m_disabled)
    {
        if (!held.focus)
            continue;
        GtkWidget* top = held.window ? held.window->GetHandle() : nullptr;
        if (top && !FocusWidgetIn(held.window) && gtk_widget_get_toplevel(held.focus) == top &&
            gtk_widget_is_sensitive(held.focus) && gtk_widget_is_visible(held.focus))
            gtk_widget_grab_focus(held.focus);
        g_object_unref(held.focus);
    }
    // The keys go to the window that takes them, not to the one that the
    // display server or a window manager chose when another window went:
    // to a modal dialog, whatever has them now, for no other window may
    // take them. Otherwise only while a window of the program has them,
    // never while the user works in another program.
    if (wxWindow* modal = TopModal())
    {
        if (!IsActive(modal))
            gtk_window_present(ToolkitWindow(modal));
    }
    else if (wxWindow* key = FormerKeyWindow();
             key && !IsActive(key) && std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), IsActive))
        gtk_window_present(ToolkitWindow(key));
}
