#include "application/controls/UserInput.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>

#include "application/controls/EditorNotebook.h"
#include "application/controls/TabCtrl.h"

namespace
{

constexpr const char* kWheelKey = "gs-unfocused-wheel";

bool TakesTheWheel(wxWindow* window)
{
    return dynamic_cast<wxSpinCtrlBase*>(window) || dynamic_cast<wxSpinButton*>(window) ||
           dynamic_cast<wxChoice*>(window) || dynamic_cast<wxComboBox*>(window) || dynamic_cast<wxComboCtrl*>(window) ||
           dynamic_cast<wxDatePickerCtrlBase*>(window);
}

bool HasFocusIn(wxWindow* control)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == control || control->IsDescendant(focus));
}

// Sends the wheel on to the widgets that hold the control, as the toolkit
// does for a window that takes no wheel.
void PassOn(wxWindow* control, GdkEvent* event)
{
    if (!event || gdk_event_get_event_type(event) != GDK_SCROLL)
        return;
    if (GtkWidget* parent = gtk_widget_get_parent(control->GetHandle()))
        gtk_propagate_event(parent, event);
}

// The wheel as the toolkit delivers it to the control, before the control
// takes it: parts of some controls (a drop-down list's button) take it
// without the window library hearing of it.
gboolean OnToolkitScroll(GtkWidget*, GdkEvent* event, wxWindow* control)
{
    if (HasFocusIn(control))
        return FALSE;
    PassOn(control, event);
    return TRUE;
}

void HearToolkitScrolls(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !TakesTheWheel(window) || g_object_get_data(G_OBJECT(widget), kWheelKey))
        return;
    g_object_set_data(G_OBJECT(widget), kWheelKey, window);
    // The window disconnects what it connected with itself as data when it
    // is destroyed.
    g_signal_connect(widget, "scroll-event", G_CALLBACK(&OnToolkitScroll), window);
}

// A click on a tab of a book that does not have the focus: the book takes
// it first, so that the toolkit keeps it there.
void OnBookClick(wxMouseEvent& event)
{
    event.Skip();
    auto* book = dynamic_cast<wxNotebook*>(event.GetEventObject());
    if (book && !book->HasFocus() && book->HitTest(event.GetPosition()) != wxNOT_FOUND)
        book->SetFocus();
}

void OnBookKey(wxKeyEvent& event)
{
    auto* book = dynamic_cast<wxNotebook*>(event.GetEventObject());
    if (!book || !TabInto(event, book->GetCurrentPage(), false))
        event.Skip();
}

bool IsKey(const wxKeyEvent& event, int key, int keypadKey)
{
    return event.GetModifiers() == wxMOD_CONTROL && (event.GetKeyCode() == key || event.GetKeyCode() == keypadKey);
}

// The tab after or before the one shown, round from the last to the first.
int NextTab(int shown, int count, bool next)
{
    return (std::max(shown, 0) + (next ? 1 : count - 1)) % count;
}

// Ctrl+PageDown and Ctrl+PageUp: the next or previous tab of the innermost
// book that holds the focus, from whatever control has it, with the focus
// on the tabs. Outside a book they do nothing. A spin would take them for
// its maximum and minimum.
bool SwitchTab(const wxKeyEvent& event)
{
    const bool next = IsKey(event, WXK_PAGEDOWN, WXK_NUMPAD_PAGEDOWN);
    if (!next && !IsKey(event, WXK_PAGEUP, WXK_NUMPAD_PAGEUP))
        return false;
    for (wxWindow* window = wxWindow::FindFocus(); window && !window->IsTopLevel(); window = window->GetParent())
    {
        if (auto* book = dynamic_cast<wxNotebook*>(window))
        {
            const int count = int(book->GetPageCount());
            if (!book->IsEnabled() || count == 0)
                return true;
            // A book that held the focus in a page passes it on into the
            // page it shows next, and the window library's selection gives
            // it to the page too: the tabs take the focus first, and the
            // toolkit's book switches the page as after a click.
            book->SetFocus();
            gtk_container_set_focus_child(GTK_CONTAINER(book->GetHandle()), nullptr);
            gtk_notebook_set_current_page(GTK_NOTEBOOK(book->GetHandle()), NextTab(book->GetSelection(), count, next));
            return true;
        }
        if (auto* book = dynamic_cast<EditorNotebook*>(window))
        {
            const int count = book->GetPageCount();
            if (book->GetTabCtrl() && book->IsEnabled() && count > 0)
            {
                book->GetTabCtrl()->SetFocus();
                book->SetSelection(NextTab(book->GetSelection(), count, next));
            }
            return true;
        }
    }
    return true;
}

// Ctrl+Home and Ctrl+End in a spin move the caret, as in a text field; the
// toolkit's spin takes them for its minimum and maximum.
bool MoveCaretInSpin(const wxKeyEvent& event)
{
    const bool home = IsKey(event, WXK_HOME, WXK_NUMPAD_HOME);
    if (!home && !IsKey(event, WXK_END, WXK_NUMPAD_END))
        return false;
    wxWindow* focus = wxWindow::FindFocus();
    if (!dynamic_cast<wxSpinCtrlBase*>(focus) || !focus->GetHandle())
        return false;
    gtk_editable_set_position(GTK_EDITABLE(focus->GetHandle()), home ? 0 : -1);
    return true;
}

// The first or the last child that takes the focus from the keyboard.
wxWindow* EndChild(wxWindow* window, bool last)
{
    wxWindow* found = nullptr;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->CanAcceptFocusFromKeyboard())
        {
            found = child;
            if (!last)
                break;
        }
    return found;
}

// The first or last stop within the window: down through its first or last
// children that take the focus, to a control or the tabs of a book.
wxWindow* EndStop(wxWindow* window, bool last)
{
    while (window && !dynamic_cast<wxNotebook*>(window))
    {
        wxWindow* child = EndChild(window, last);
        if (!child)
            break;
        window = child;
    }
    return window;
}

bool IsTab(const wxKeyEvent& event, bool back)
{
    return event.GetKeyCode() == WXK_TAB && event.GetModifiers() == (back ? wxMOD_SHIFT : wxMOD_NONE);
}

} // namespace

int UserInputFilter::FilterEvent(wxEvent& event)
{
    // The keys reach the focused control's hook before the control.
    if (event.GetEventType() == wxEVT_CHAR_HOOK)
    {
        const auto& key = static_cast<wxKeyEvent&>(event);
        return SwitchTab(key) || MoveCaretInSpin(key) ? Event_Processed : Event_Skip;
    }
    if (event.GetEventType() != wxEVT_CREATE)
        return Event_Skip;
    wxWindow* window = static_cast<wxWindowCreateEvent&>(event).GetWindow();
    HearToolkitScrolls(window);
    if (auto* book = dynamic_cast<wxNotebook*>(window))
    {
        book->Bind(wxEVT_LEFT_DOWN, &OnBookClick);
        book->Bind(wxEVT_KEY_DOWN, &OnBookKey);
    }
    return Event_Skip;
}

bool TabInto(const wxKeyEvent& event, wxWindow* window, bool back)
{
    if (!window || !window->IsEnabled() || !IsTab(event, back))
        return false;
    EndStop(window, back)->SetFocus();
    return true;
}

bool TabBackFromPage(const wxKeyEvent& event, wxWindow* page, wxWindow* back)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!page || !back || !focus || !IsTab(event, true) || focus != EndStop(page, false))
        return false;
    back->SetFocus();
    return true;
}

void OrderTabStopsAnew(wxWindow* window)
{
    // The window library lists the stops once, as they are then, and keeps
    // the list; without one the toolkit takes the children shown, by place.
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    // The window library sets the list through this deprecated call, so only
    // it undoes it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (widget && GTK_IS_CONTAINER(widget))
        gtk_container_unset_focus_chain(GTK_CONTAINER(widget));
    G_GNUC_END_IGNORE_DEPRECATIONS
}
