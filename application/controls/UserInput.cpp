#include "application/controls/UserInput.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "application/controls/EditorNotebook.h"
#include "application/controls/PageView.h"
#include "application/controls/TabCtrl.h"

namespace
{

constexpr const char* kWheelKey = "gs-unfocused-wheel";
constexpr const char* kClickKey = "gs-refocusing-click";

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

// A control keeps its own stops inside; a static box is a container.
bool IsControl(wxWindow* window)
{
    return dynamic_cast<wxControl*>(window) && !dynamic_cast<wxStaticBox*>(window);
}

// Whether the toolkit's widget is the window's or lies in it.
bool Holds(wxWindow* window, GtkWidget* widget)
{
    GtkWidget* own = window->GetHandle();
    return own && widget && (own == widget || gtk_widget_is_ancestor(widget, own));
}

// The innermost window below root that holds the toolkit's widget, or null.
wxWindow* InnermostHolder(wxWindow* root, GtkWidget* widget)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (!child->IsTopLevel() && Holds(child, widget))
        {
            wxWindow* inner = InnermostHolder(child, widget);
            return inner ? inner : child;
        }
    }
    return nullptr;
}

GtkWidget* ToolkitFocus(wxWindow* top)
{
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? gtk_window_get_focus(GTK_WINDOW(widget)) : nullptr;
}

// The window with the focus. Where the window library names none (the
// focus on a part of a control that is no window of its own, a drop-down's
// arrow), the innermost window that holds the toolkit's focus.
wxWindow* FocusedWindow(const wxEvent& event)
{
    if (wxWindow* focus = wxWindow::FindFocus())
        return focus;
    auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* top = from ? wxGetTopLevelParent(from) : nullptr;
    GtkWidget* focus = ToolkitFocus(top);
    return focus ? InnermostHolder(top, focus) : nullptr;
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
    for (wxWindow* window = FocusedWindow(event); window && !window->IsTopLevel(); window = window->GetParent())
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

bool IsTab(const wxKeyEvent& event, bool back)
{
    return event.GetKeyCode() == WXK_TAB && event.GetModifiers() == (back ? wxMOD_SHIFT : wxMOD_NONE);
}

// The toolkit's own step to the next or previous stop inside the window;
// false when there is none.
bool StepFocusIn(wxWindow* window, bool back)
{
    return gtk_widget_child_focus(window->GetHandle(), back ? GTK_DIR_TAB_BACKWARD : GTK_DIR_TAB_FORWARD);
}

// Whether Tab can stop in the window as it is now: shown and enabled, and
// a book with tabs, a control that takes the focus from the keyboard, a
// window made for keys (an HTML page scrolls by them), or a window that
// holds one. A bare panel (a swatch of colour, a picture) is none.
bool HasTabStop(wxWindow* window)
{
    if (window->IsTopLevel() || !window->IsShown() || !window->IsEnabled())
        return false;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window))
        return book->GetPageCount() > 0;
    if (IsControl(window))
        return window->AcceptsFocusFromKeyboard();
    if (dynamic_cast<wxHtmlWindow*>(window))
        return true;
    for (wxWindow* child : window->GetChildren())
        if (HasTabStop(child))
            return true;
    return false;
}

// The window library lists a container's stops once, as they are then, and
// keeps the list: a control disabled or hidden at that moment is never a
// stop, and a bare panel is one. Each container of the window below gets
// the list of its children that hold a stop now, and each control the list
// of its parts that take the focus now.
void OrderTabStops(wxWindow* window)
{
    if (!window->IsShown())
        return;
    GtkWidget* container = window->m_wxwindow;
    if (container && GTK_IS_CONTAINER(container) && !window->GetChildren().empty())
    {
        // Inside a control, its parts as the window library takes them.
        const bool control = IsControl(window);
        GList* chain = nullptr;
        for (wxWindow* child : window->GetChildren())
        {
            GtkWidget* widget = child->GetHandle();
            if (widget && gtk_widget_get_parent(widget) == container &&
                (control ? !child->IsTopLevel() && child->CanAcceptFocusFromKeyboard() : HasTabStop(child)))
                chain = g_list_prepend(chain, widget);
        }
        chain = g_list_reverse(chain);
        // The window library sets the list through this deprecated call.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_container_set_focus_chain(GTK_CONTAINER(container), chain);
        G_GNUC_END_IGNORE_DEPRECATIONS
        g_list_free(chain);
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            OrderTabStops(child);
}

// Goes through the windows below window in order, as Tab does, and keeps
// the last stop before the window pressed (or the one that holds it) and
// the first stop after it. A window hidden or disabled is passed over,
// unless it is or holds the pressed one.
void FindStopsAround(wxWindow* window, wxWindow* pressed, bool& passed, wxWindow*& before, wxWindow*& after)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (after)
            return;
        if (child->IsTopLevel())
            continue;
        const bool open = child->IsShown() && child->IsEnabled();
        const bool ownStops = IsControl(child) || dynamic_cast<wxHtmlWindow*>(child);
        if (child == pressed || (child->IsDescendant(pressed) && (!open || ownStops)))
        {
            passed = true;
            continue;
        }
        if (!open)
            continue;
        if ((ownStops || dynamic_cast<wxBookCtrlBase*>(child)) && HasTabStop(child))
            (passed ? after : before) = child;
        // A book's tabs come before the stops of its page.
        if (!ownStops)
            FindStopsAround(child, pressed, passed, before, after);
    }
}

// A button that hid or disabled itself when pressed leaves the focus
// nowhere, and Tab would start again from the first stop of the window: the
// focus goes on to the next stop, or back to the previous one when it was
// the last. Connected after the window library's own handler of the click.
void OnToolkitClicked(GtkWidget*, wxWindow* button)
{
    wxWindow* top = wxGetTopLevelParent(button);
    if ((button->IsShownOnScreen() && button->IsEnabled()) || !top || !top->IsShown() || ToolkitFocus(top))
        return;
    OrderTabStops(top);
    bool passed = false;
    wxWindow* before = nullptr;
    wxWindow* after = nullptr;
    FindStopsAround(top, button, passed, before, after);
    if (wxWindow* next = after ? after : before)
        StepFocusIn(next, false);
}

void HearToolkitClicks(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !dynamic_cast<wxAnyButton*>(window) || !GTK_IS_BUTTON(widget) ||
        g_object_get_data(G_OBJECT(widget), kClickKey))
        return;
    g_object_set_data(G_OBJECT(widget), kClickKey, window);
    g_signal_connect_after(widget, "clicked", G_CALLBACK(&OnToolkitClicked), window);
}

// Alt with a character in a date's text: a menu key. The picker takes any
// character that is no digit or separator of its format, with Alt too,
// before the toolkit could give it to the menus.
bool IsMenuKeyInDate(const wxKeyEvent& event)
{
    auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    auto* combo = text ? dynamic_cast<wxComboCtrl*>(text->GetParent()) : nullptr;
    return event.AltDown() && event.GetUnicodeKey() != WXK_NONE && combo &&
           dynamic_cast<wxDatePickerCtrlBase*>(combo->GetParent());
}

} // namespace

int UserInputFilter::FilterEvent(wxEvent& event)
{
    // The keys reach the focused control's hook before the control.
    if (event.GetEventType() == wxEVT_CHAR_HOOK)
    {
        const auto& key = static_cast<wxKeyEvent&>(event);
        if (key.GetKeyCode() == WXK_TAB)
            if (auto* from = dynamic_cast<wxWindow*>(key.GetEventObject()))
                OrderTabStops(wxGetTopLevelParent(from));
        return SwitchTab(key) || MoveCaretInSpin(key) ? Event_Processed : Event_Skip;
    }
    // Left unhandled, the toolkit gives it to the menus, as from any text.
    if (event.GetEventType() == wxEVT_CHAR)
        return IsMenuKeyInDate(static_cast<wxKeyEvent&>(event)) ? Event_Ignore : Event_Skip;
    if (event.GetEventType() == wxEVT_SET_FOCUS)
    {
        if (auto* focused = dynamic_cast<wxWindow*>(event.GetEventObject()))
            BringIntoView(*focused);
        return Event_Skip;
    }
    if (event.GetEventType() != wxEVT_CREATE)
        return Event_Skip;
    wxWindow* window = static_cast<wxWindowCreateEvent&>(event).GetWindow();
    if (dynamic_cast<wxScrolledWindow*>(window))
        ShowScrollBars(*window);
    HearToolkitScrolls(window);
    HearToolkitClicks(window);
    if (auto* book = dynamic_cast<wxNotebook*>(window))
    {
        book->Bind(wxEVT_LEFT_DOWN, &OnBookClick);
        book->Bind(wxEVT_KEY_DOWN, &OnBookKey);
    }
    return Event_Skip;
}

bool TabInto(const wxKeyEvent& event, wxWindow* window, bool back)
{
    if (!window || !window->IsEnabled() || !IsTab(event, back) || !window->GetHandle())
        return false;
    return StepFocusIn(window, back);
}

bool TabRound(const wxKeyEvent& event, const std::vector<wxWindow*>& panes)
{
    const bool back = IsTab(event, true);
    if (panes.empty() || (!back && !IsTab(event, false)))
        return false;
    const auto any = std::find_if(panes.begin(), panes.end(), [](wxWindow* pane) { return pane != nullptr; });
    if (any == panes.end())
        return false;
    GtkWidget* focus = ToolkitFocus(wxGetTopLevelParent(*any));
    const auto at = std::find_if(panes.begin(), panes.end(), [focus](wxWindow* pane) {
        return pane && pane->IsShownOnScreen() && Holds(pane, focus);
    });
    if (at == panes.end())
        return false;
    // A control (the sections tree) is one stop.
    if (!IsControl(*at) && StepFocusIn(*at, back))
        return true;
    const size_t count = panes.size();
    const size_t from = size_t(at - panes.begin());
    for (size_t step = 1; step <= count; ++step)
    {
        wxWindow* pane = panes[(from + (back ? count - step : step)) % count];
        if (!pane || !pane->IsShownOnScreen() || !pane->IsEnabled() || !HasTabStop(pane))
            continue;
        if (IsControl(pane))
        {
            pane->SetFocus();
            return true;
        }
        if (StepFocusIn(pane, back))
            return true;
    }
    return true;
}
