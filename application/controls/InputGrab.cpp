#include "application/controls/InputGrab.h"

#include <algorithm>
#include <vector>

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

// The keys go to the window that takes them, not to the one that the
// display server or a window manager chose when another window went: to a
// modal dialog, whatever has them now, for no other window may take them.
// Otherwise to the window that had them, only while a window of the program
// has them, never while the user works in another program.
void GiveKeysBack(wxWindow* modal, wxWindow* key)
{
    if (modal)
    {
        if (!IsActive(modal))
            gtk_window_present(ToolkitWindow(modal));
    }
    else if (key && !IsActive(key) && std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), IsActive))
        gtk_window_present(ToolkitWindow(key));
}

// The window library may still take a window that went meanwhile (a modal
// dialog closed just before) for the one with the focus: the widget that has
// it in the window with the keys takes it again, and the library hears of it.
void RefreshFocus(wxWindow* top)
{
    GtkWidget* focus = FocusWidgetIn(top);
    const wxWindow* known = wxWindow::FindFocus();
    if (!focus || (known && known->IsShownOnScreen() && wxGetTopLevelParent(const_cast<wxWindow*>(known)) == top))
        return;
    g_object_ref(focus);
    gtk_window_set_focus(ToolkitWindow(top), nullptr);
    gtk_widget_grab_focus(focus);
    g_object_unref(focus);
}

// Whether the event is input from the user: a key, a button, the wheel, a
// move of the pointer, a touch, or a request to close a window.
bool IsInput(const GdkEvent* event)
{
    switch (event->type)
    {
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_SCROLL:
    case GDK_PROXIMITY_IN:
    case GDK_PROXIMITY_OUT:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
    case GDK_TOUCHPAD_SWIPE:
    case GDK_TOUCHPAD_PINCH:
    case GDK_DELETE:
        return true;
    default:
        return false;
    }
}

// Takes every event the display server has sent so far, the input among
// them dropped, and puts the others back in their order for the loop.
void DropQueuedInput()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    // The server has sent all it had for this program once it answers.
    gdk_display_sync(display);
    std::vector<GdkEvent*> kept;
    while (GdkEvent* event = gdk_display_get_event(display))
    {
        if (IsInput(event))
            gdk_event_free(event);
        else
            kept.push_back(event);
    }
    for (GdkEvent* event : kept)
    {
        gdk_event_put(event);
        gdk_event_free(event);
    }
}

} // namespace

InputGrab::InputGrab(wxWindow* holder) : m_holder(holder)
{
    if (holder && holder->GetParent())
        m_holderOwner = wxGetTopLevelParent(holder->GetParent());
    for (wxWindow* top : wxTopLevelWindows)
        if (IsActive(top))
            m_active = top;
    if (GtkWindow* window = ToolkitWindow(holder))
        gtk_grab_add(GTK_WIDGET(window));
}

InputGrab::~InputGrab()
{
    DropQueuedInput();
    GtkWindow* window = ToolkitWindow(m_holder);
    if (window && gtk_widget_has_grab(GTK_WIDGET(window)))
        gtk_grab_remove(GTK_WIDGET(window));
    // A modal dialog under the grab still has its own, and the keys.
    wxWindow* modal = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (top != m_holder && top->IsShown() && HoldsTopGrab(top))
            modal = top;
    // A window hidden meanwhile hands the keys to the one the holder belongs to.
    wxWindow* key = m_active && m_active != m_holder && m_active->IsShown() ? m_active.get() : m_holderOwner.get();
    if (key && !key->IsShown())
        key = nullptr;
    RefreshFocus(key);
    GiveKeysBack(modal, key);
}
