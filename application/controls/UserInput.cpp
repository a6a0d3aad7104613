#include "application/controls/UserInput.h"

#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>

// The few toolkit calls needed here, beyond the window library's.
extern "C" {
struct _GtkWidget;
union _GdkEvent;
_GtkWidget* gtk_widget_get_parent(_GtkWidget* widget);
void gtk_propagate_event(_GtkWidget* widget, _GdkEvent* event);
int gdk_event_get_event_type(const _GdkEvent* event);
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(void), void* data,
                                    void* destroy, int flags);
void* g_object_get_data(void* object, const char* key);
void g_object_set_data(void* object, const char* key, void* data);
}

namespace
{

constexpr int kGdkScroll = 31;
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
void PassOn(wxWindow* control, _GdkEvent* event)
{
    if (!event || gdk_event_get_event_type(event) != kGdkScroll)
        return;
    if (_GtkWidget* parent = gtk_widget_get_parent(reinterpret_cast<_GtkWidget*>(control->GetHandle())))
        gtk_propagate_event(parent, event);
}

// The wheel as the toolkit delivers it to the control, before the control
// takes it: parts of some controls (a drop-down list's button) take it
// without the window library hearing of it.
int OnToolkitScroll(_GtkWidget*, _GdkEvent* event, wxWindow* control)
{
    if (HasFocusIn(control))
        return 0;
    PassOn(control, event);
    return 1;
}

void HearToolkitScrolls(wxWindow* window)
{
    void* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !TakesTheWheel(window) || g_object_get_data(widget, kWheelKey))
        return;
    g_object_set_data(widget, kWheelKey, window);
    // The window disconnects what it connected with itself as data when it
    // is destroyed.
    g_signal_connect_data(widget, "scroll-event", reinterpret_cast<void (*)(void)>(&OnToolkitScroll), window, nullptr,
                          0);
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
    if (!book || !TabIntoPage(event, book->GetCurrentPage()))
        event.Skip();
}

} // namespace

int UserInputFilter::FilterEvent(wxEvent& event)
{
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

bool TabIntoPage(const wxKeyEvent& event, wxWindow* page)
{
    if (!page || !page->IsEnabled() || event.GetKeyCode() != WXK_TAB || event.GetModifiers() != wxMOD_NONE)
        return false;
    page->SetFocus();
    return true;
}
