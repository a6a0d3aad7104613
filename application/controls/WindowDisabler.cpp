#include "application/controls/WindowDisabler.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace
{

// The toolkit's widget with the focus in a top-level window, or null.
GtkWidget* FocusWidgetIn(GtkWidget* top)
{
    return top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
}

} // namespace

WindowDisabler::WindowDisabler(wxWindow* skip)
{
    for (wxWindow* top : wxTopLevelWindows)
    {
        // Hidden and disabled windows stay as they are.
        if (top == skip || !top->IsShown() || !top->IsEnabled())
            continue;
        GtkWidget* focus = FocusWidgetIn(top->GetHandle());
        m_disabled.push_back({top, focus ? GTK_WIDGET(g_object_ref(focus)) : nullptr});
        top->Disable();
    }
}

WindowDisabler::~WindowDisabler()
{
    for (const Disabled& held : m_disabled)
        if (held.window)
            held.window->Enable();
    for (const Disabled& held : m_disabled)
    {
        if (!held.focus)
            continue;
        GtkWidget* top = held.window ? held.window->GetHandle() : nullptr;
        if (top && !FocusWidgetIn(top) && gtk_widget_get_toplevel(held.focus) == top &&
            gtk_widget_is_sensitive(held.focus) && gtk_widget_is_visible(held.focus))
            gtk_widget_grab_focus(held.focus);
        g_object_unref(held.focus);
    }
}
