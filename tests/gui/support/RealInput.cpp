#include "gui/support/RealInput.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <gtk/gtk.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "gui/support/WindowTest.h"

namespace
{

// The wheel is a pair of buttons to the display server, which the window
// library's simulator does not press: the test extension is called
// directly, from the library the window library already loaded.
using OpenDisplayFunction = void* (*)(const char*);
using FakeButtonFunction = int (*)(void*, unsigned, int, unsigned long);
using SyncFunction = int (*)(void*, int);

void* Display()
{
    static void* const display = [] {
        auto open = reinterpret_cast<OpenDisplayFunction>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
        return open ? open(nullptr) : nullptr;
    }();
    return display;
}

// Waits until the display server has handled what was sent to it.
void SyncDisplay()
{
    auto sync = reinterpret_cast<SyncFunction>(dlsym(RTLD_DEFAULT, "XSync"));
    if (Display() && sync)
        sync(Display(), 0);
}

bool PressButton(unsigned button)
{
    auto fake = reinterpret_cast<FakeButtonFunction>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    if (!Display() || !fake)
        return false;
    fake(Display(), button, 1, 0);
    fake(Display(), button, 0, 0);
    SyncDisplay();
    return true;
}

// A key is a keycode to the display server; the window library's simulator
// waits after each one, which a walk of hundreds of keys cannot afford.
using FakeKeyFunction = int (*)(void*, unsigned, int, unsigned long);
using KeycodeFunction = unsigned char (*)(void*, unsigned long);

// The display server's key symbol of the key: the few a walk sends.
unsigned long KeySymbol(int key)
{
    switch (key)
    {
    case WXK_TAB:
        return 0xff09;
    case WXK_SPACE:
        return 0x0020;
    case WXK_RETURN:
        return 0xff0d;
    case WXK_PAGEUP:
        return 0xff55;
    case WXK_PAGEDOWN:
        return 0xff56;
    default:
        return 0;
    }
}

bool FakeKey(unsigned long symbol, bool down)
{
    auto fake = reinterpret_cast<FakeKeyFunction>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent"));
    auto keycode = reinterpret_cast<KeycodeFunction>(dlsym(RTLD_DEFAULT, "XKeysymToKeycode"));
    const unsigned code = Display() && fake && keycode ? keycode(Display(), symbol) : 0;
    return code != 0 && fake(Display(), code, down ? 1 : 0, 0);
}

// One simulator for the whole run: each new one waits for the display.
wxUIActionSimulator& Simulator()
{
    static wxUIActionSimulator* const simulator = new wxUIActionSimulator;
    return *simulator;
}

} // namespace

wxString FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? focus->GetName() + " (" + focus->GetClassInfo()->GetClassName() + ")" : wxString("nothing");
}

namespace
{

bool RaisedUntilActive(wxWindow& top)
{
    if (gtk_window_is_active(GTK_WINDOW(top.GetHandle())))
        return true;
    top.Raise();
    return false;
}

} // namespace

bool MadeActive(wxWindow& top)
{
    return WaitFor([&top] { return RaisedUntilActive(top); });
}

bool TakesKeys(wxWindow& top, wxWindow& control)
{
    return WaitFor([&top, &control] {
        return RaisedUntilActive(top) && gtk_widget_has_focus(control.GetHandle()) && wxWindow::FindFocus() == &control;
    });
}

void SettleInput()
{
    // What the server sent is read and handled in the toolkit's own time.
    SyncDisplay();
    for (int i = 0; i < 4; ++i)
    {
        wxMilliSleep(3);
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    wxTheApp->ProcessPendingEvents();
}

bool MovePointerTo(const wxPoint& screen)
{
    const bool moved = Simulator().MouseMove(screen);
    SettleInput();
    return moved;
}

KeepPointer::KeepPointer() : m_where(wxGetMousePosition()) {}

KeepPointer::~KeepPointer()
{
    MovePointerTo(m_where);
}

namespace
{

// The pointer moved to the point, then the left button pressed there.
bool PressAt(const wxPoint& screen, bool (wxUIActionSimulator::*press)(int))
{
    wxUIActionSimulator& sim = Simulator();
    if (!sim.MouseMove(screen))
        return false;
    SettleInput();
    const bool pressed = (sim.*press)(wxMOUSE_BTN_LEFT);
    SettleInput();
    return pressed;
}

// Runs events until the top-level window of the widget has drawn a frame
// asked for now; in it the toolkit lays out what was pending before. A
// widget not yet realised has no frames, and nothing laid out on screen.
bool PassFrame(GtkWidget* widget)
{
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    if (!clock)
        return true;
    g_object_ref(clock);
    const gint64 start = gdk_frame_clock_get_frame_counter(clock);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
    const bool passed = WaitFor([clock, start] { return gdk_frame_clock_get_frame_counter(clock) > start; });
    g_object_unref(clock);
    return passed;
}

// Whether the toolkit has given the widget the window's size.
bool AllocatedAsSized(wxWindow& window)
{
    if (window.IsTopLevel())
        return true;
    GtkAllocation allocation{0, 0, 0, 0};
    gtk_widget_get_allocation(window.GetHandle(), &allocation);
    return wxSize(allocation.width, allocation.height) == window.GetSize();
}

} // namespace

bool PlaceSettles(wxWindow& window)
{
    const auto end = std::chrono::steady_clock::now() + kWaitLimit;
    wxRect before = window.GetScreenRect();
    for (;;)
    {
        FlushEvents();
        const bool framed = PassFrame(window.GetHandle());
        FlushEvents();
        const wxRect after = window.GetScreenRect();
        if (framed && after == before && AllocatedAsSized(window))
            return true;
        if (std::chrono::steady_clock::now() >= end)
        {
            ADD_FAILURE() << "the place of " << window.GetName() << " did not settle: last at (" << after.x << ", "
                          << after.y << "), " << after.width << " x " << after.height
                          << (framed ? "" : ", its window drew no frame");
            return false;
        }
        before = after;
    }
}

bool ClickAt(const wxPoint& screen)
{
    return PressAt(screen, &wxUIActionSimulator::MouseClick);
}

bool DoubleClickAt(const wxPoint& screen)
{
    return PressAt(screen, &wxUIActionSimulator::MouseDblClick);
}

bool ClickOn(wxWindow& window)
{
    return ClickAt(MiddleOnScreen(window));
}

bool ClickOn(wxWindow& window, const wxPoint& client)
{
    return PlaceSettles(window) && ClickAt(window.ClientToScreen(client));
}

bool DoubleClickOn(wxWindow& window, const wxPoint& client)
{
    return PlaceSettles(window) && DoubleClickAt(window.ClientToScreen(client));
}

bool TurnWheelAt(const wxPoint& screen, int notches)
{
    if (!Simulator().MouseMove(screen))
        return false;
    SettleInput();
    // One notch at a time: the toolkit may join notches that come together.
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
    {
        if (!PressButton(notches > 0 ? 4 : 5))
            return false;
        SettleInput();
    }
    return true;
}

bool TypeText(const char* text)
{
    for (const char* c = text; *c; ++c)
    {
        // The display server's keyboard has '+' over '=', and a capital
        // letter with Shift over the small one.
        bool typed = false;
        if (*c == '+')
            typed = Simulator().Char('=', wxMOD_SHIFT);
        else if (*c >= 'A' && *c <= 'Z')
            typed = Simulator().Char(*c, wxMOD_SHIFT);
        else
            typed = Simulator().Char(*c);
        if (!typed)
            return false;
    }
    SettleInput();
    return true;
}

bool SendKey(int key, int modifiers)
{
    const unsigned long symbol = KeySymbol(key);
    if (!symbol)
        return false;
    // Shift and Control on the left, held around the key.
    std::vector<unsigned long> held;
    if (modifiers & wxMOD_SHIFT)
        held.push_back(0xffe1);
    if (modifiers & wxMOD_CONTROL)
        held.push_back(0xffe3);
    bool sent = true;
    for (unsigned long modifier : held)
        sent = FakeKey(modifier, true) && sent;
    sent = FakeKey(symbol, true) && FakeKey(symbol, false) && sent;
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
        sent = FakeKey(*modifier, false) && sent;
    SyncDisplay();
    return sent;
}

bool PressKey(int key, int modifiers)
{
    const bool pressed = Simulator().Char(key, modifiers);
    SettleInput();
    return pressed;
}

wxTextCtrl* TextOfDate(wxWindow& date)
{
    if (dynamic_cast<wxDatePickerCtrlBase*>(&date))
        for (wxWindow* child : date.GetChildren())
            if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
                return combo->GetTextCtrl();
    return nullptr;
}

wxRect TextAreaOnScreen(wxWindow& control)
{
    PlaceSettles(control);
    if (wxTextCtrl* text = TextOfDate(control))
        return text->GetScreenRect();
    if (dynamic_cast<wxSpinCtrlBase*>(&control) || dynamic_cast<wxTextCtrl*>(&control))
    {
        // The toolkit's measure, in the widget's own coordinates.
        GdkRectangle area{0, 0, 0, 0};
        gtk_entry_get_text_area(GTK_ENTRY(control.GetHandle()), &area);
        if (area.width > 0 && area.height > 0)
            return wxRect(control.GetScreenPosition() + wxPoint(area.x, area.y), wxSize(area.width, area.height));
    }
    return control.GetScreenRect();
}

wxPoint MiddleOnScreen(wxWindow& window)
{
    PlaceSettles(window);
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

bool FindOnScreen(wxWindow& window, const std::function<bool(const wxPoint&)>& hit, wxPoint& screen)
{
    PlaceSettles(window);
    wxRect found;
    const wxSize size = window.GetClientSize();
    for (int y = 0; y < std::min(size.y, 80); y += 2)
        for (int x = 0; x < size.x; x += 2)
            if (hit(wxPoint(x, y)))
                found = found.IsEmpty() ? wxRect(x, y, 1, 1) : found.Union(wxRect(x, y, 1, 1));
    screen = window.ClientToScreen(found.GetPosition() + wxPoint(found.width / 2, found.height / 2));
    return !found.IsEmpty();
}

bool ClickTreeItem(wxTreeCtrl& tree, const wxTreeItemId& item)
{
    // The user scrolls to an item out of view first.
    tree.EnsureVisible(item);
    SettleInput();
    wxRect rect;
    return PlaceSettles(tree) && tree.GetBoundingRect(item, rect, true) &&
           ClickAt(tree.ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
}

bool ClickTab(wxNotebook& book, int tab)
{
    wxPoint at;
    return FindOnScreen(
               book, [&book, tab](const wxPoint& point) { return book.HitTest(point) == tab; }, at) &&
           ClickAt(at) && WaitFor([&book, tab] { return book.GetSelection() == tab; });
}
