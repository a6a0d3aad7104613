#include "gui/support/RealInput.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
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
// The server's repeat of held keys: turned off or on, and its delay and
// interval.
using KeyRepeatFunction = int (*)(void*);
using RepeatRateFunction = int (*)(void*, unsigned, unsigned*, unsigned*);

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
        // A small letter is its own symbol.
        return key >= 'a' && key <= 'z' ? static_cast<unsigned long>(key) : 0;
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

bool SendButton(unsigned button)
{
    return PressButton(button);
}

void StopKeyRepeat()
{
    // The server repeats a key held past its delay (0.66 s as it starts), a
    // stall the test may have between sending a press and its release.
    auto off = reinterpret_cast<KeyRepeatFunction>(dlsym(RTLD_DEFAULT, "XAutoRepeatOff"));
    if (!Display() || !off)
        return;
    off(Display());
    SyncDisplay();
    std::atexit([] {
        if (auto on = reinterpret_cast<KeyRepeatFunction>(dlsym(RTLD_DEFAULT, "XAutoRepeatOn")))
        {
            on(Display());
            SyncDisplay();
        }
    });
}

namespace
{

// The text entry with the keyboard focus: the toolkit's focus widget of the
// window that holds the focus, when it is an entry (a spin control's and a
// date's text are entries too).
GtkEntry* FocusedEntry()
{
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    GtkWidget* widget =
        top && GTK_IS_WINDOW(top->GetHandle()) ? gtk_window_get_focus(GTK_WINDOW(top->GetHandle())) : nullptr;
    return widget && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

// An entry's text, its caret and the other end of its selection (the
// caret too when nothing is selected), in characters.
struct EntryState
{
    wxString text;
    int caret = 0;
    int bound = 0;

    int Start() const { return std::min(caret, bound); }
    int End() const { return std::max(caret, bound); }
    bool Shows(const EntryState& other) const
    {
        return text == other.text && Start() == other.Start() && End() == other.End();
    }
};

EntryState StateOf(GtkEntry* entry)
{
    EntryState state;
    state.text = wxString::FromUTF8(gtk_entry_get_text(entry));
    gint caret = 0;
    gint bound = 0;
    g_object_get(entry, "cursor-position", &caret, "selection-bound", &bound, nullptr);
    state.caret = caret;
    state.bound = bound;
    return state;
}

std::string Describe(const EntryState& state)
{
    const wxString where = state.Start() == state.End()
                               ? wxString::Format("the caret at %d", state.caret)
                               : wxString::Format("%d to %d selected", state.Start(), state.End());
    return ("\"" + state.text + "\", " + where).utf8_string();
}

// The selection, or the character at the given side of the caret, taken
// out of the text.
EntryState Deleted(EntryState state, int side)
{
    int start = state.Start();
    int end = state.End();
    if (start == end)
    {
        start = side < 0 ? std::max(0, start - 1) : start;
        end = side < 0 ? end : std::min(int(state.text.length()), end + 1);
    }
    state.text = state.text.Left(start) + state.text.Mid(end);
    state.caret = state.bound = start;
    return state;
}

// The editing keys known here, and what each does to an entry.
struct EditingKey
{
    int key;
    int modifiers;
    const char* name;
    void (*edit)(EntryState&);
};

const EditingKey kEditingKeys[] = {
    {WXK_HOME, wxMOD_NONE, "Home", [](EntryState& state) { state.caret = state.bound = 0; }},
    {WXK_END, wxMOD_NONE, "End", [](EntryState& state) { state.caret = state.bound = int(state.text.length()); }},
    {WXK_END, wxMOD_SHIFT, "Shift+End", [](EntryState& state) { state.caret = int(state.text.length()); }},
    {'A', wxMOD_CONTROL, "Ctrl+A",
     [](EntryState& state) {
         state.bound = 0;
         state.caret = int(state.text.length());
     }},
    {WXK_BACK, wxMOD_NONE, "Backspace", [](EntryState& state) { state = Deleted(state, -1); }},
    {WXK_DELETE, wxMOD_NONE, "Delete", [](EntryState& state) { state = Deleted(state, 1); }},
};

// Runs events until the entry shows the state awaited; false, naming what
// it shows after what was done, when it does not.
bool EntryShows(GtkEntry* entry, const EntryState& awaited, const std::string& done, const EntryState& before)
{
    EntryState shown;
    if (WaitFor([entry, &awaited, &shown] {
            shown = StateOf(entry);
            return shown.Shows(awaited);
        }))
        return true;
    ADD_FAILURE() << done << " in " << Describe(before) << ": the entry shows " << Describe(shown) << " where "
                  << Describe(awaited) << " was awaited";
    return false;
}

// Types the text, a key at a time, into the focused window; into a text
// entry, what it keeps of the text is then awaited in place of the entry's
// selection.
bool TypeInto(const char* text, const char* kept, bool (*type)(char))
{
    GtkEntry* entry = FocusedEntry();
    EntryState before;
    if (entry)
    {
        g_object_ref(entry);
        before = StateOf(entry);
    }
    bool typed = true;
    for (const char* c = text; *c && typed; ++c)
        typed = type(*c);
    SettleInput();
    if (!typed)
        ADD_FAILURE() << "a key of \"" << text << "\" could not be sent";
    if (!entry)
        return typed;
    const wxString keptText = wxString::FromUTF8(kept ? kept : text);
    EntryState awaited = before;
    awaited.text = before.text.Left(before.Start()) + keptText + before.text.Mid(before.End());
    awaited.caret = awaited.bound = before.Start() + int(keptText.length());
    const bool shown = typed && EntryShows(entry, awaited, "typed \"" + std::string(text) + "\"", before);
    g_object_unref(entry);
    return shown;
}

bool TypeKey(char c)
{
    // The display server's keyboard has '+' over '=', and a capital letter
    // with Shift over the small one.
    if (c == '+')
        return Simulator().Char('=', wxMOD_SHIFT);
    if (c >= 'A' && c <= 'Z')
        return Simulator().Char(c, wxMOD_SHIFT);
    return Simulator().Char(c);
}

// The key down past the display's repeat delay, then up; nothing is run
// meanwhile.
bool HoldKey(char c)
{
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '/' || c == '-'))
        return false;
    auto rate = reinterpret_cast<RepeatRateFunction>(dlsym(RTLD_DEFAULT, "XkbGetAutoRepeatRate"));
    constexpr unsigned kCoreKeyboard = 0x100;
    unsigned delay = 1000;
    unsigned interval = 0;
    if (!Display() || !rate || !rate(Display(), kCoreKeyboard, &delay, &interval))
        return false;
    if (!FakeKey(static_cast<unsigned char>(c), true))
        return false;
    SyncDisplay();
    wxMilliSleep(delay + 5 * interval);
    const bool released = FakeKey(static_cast<unsigned char>(c), false);
    SyncDisplay();
    return released;
}

} // namespace

bool TypeText(const char* text, const char* kept)
{
    return TypeInto(text, kept, TypeKey);
}

bool TypeTextHeld(const char* text)
{
    return TypeInto(text, nullptr, HoldKey);
}

bool PressEditingKey(int key, int modifiers)
{
    const auto* known = std::find_if(std::begin(kEditingKeys), std::end(kEditingKeys), [=](const EditingKey& editing) {
        return editing.key == key && editing.modifiers == modifiers;
    });
    GtkEntry* entry = FocusedEntry();
    if (known == std::end(kEditingKeys) || !entry)
    {
        ADD_FAILURE() << (entry ? "no editing key known here" : "no text entry has the focus, but " + FocusName())
                      << ": key " << key << ", modifiers " << modifiers;
        return false;
    }
    g_object_ref(entry);
    const EntryState before = StateOf(entry);
    EntryState awaited = before;
    known->edit(awaited);
    const bool pressed = PressKey(key, modifiers) && EntryShows(entry, awaited, known->name, before);
    g_object_unref(entry);
    return pressed;
}

bool SelectTextByKeys()
{
    return PressEditingKey(WXK_HOME) && PressEditingKey(WXK_END, wxMOD_SHIFT);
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
