// Input through the display server, as a user gives it: the pointer, its
// buttons and wheel, and keys, each followed by the events it sets off.
#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/window.h>

// WaitFor, for what input sets off.
#include "gui/support/WindowTest.h"

class wxNotebook;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeItemId;

// The window with the focus by name and class, for messages.
wxString FocusName();
// Runs events until the top-level window is the active one, raising it as
// a window manager does (the display has none), also again after another
// window went.
bool MadeActive(wxWindow& top);
// The same, and until the control holds the focus, to the toolkit and to
// the window library: keys typed then go into the control.
bool TakesKeys(wxWindow& top, wxWindow& control);

// Runs the events that input sent just now sets off.
void SettleInput();

// The pointer moved to the point on the screen.
bool MovePointerTo(const wxPoint& screen);
// While it lives, input may move the pointer; then it goes back where it
// was, since later tests find it there.
class KeepPointer
{
public:
    KeepPointer();
    ~KeepPointer();
    KeepPointer(const KeepPointer&) = delete;
    KeepPointer& operator=(const KeepPointer&) = delete;

private:
    wxPoint m_where;
};

// Runs events until the toolkit has laid the window out where it stays: its
// allocation has the window's size, and its place on the screen is the same
// before and after a pass of the events in hand and a frame of its top-level
// window, in which the toolkit lays out what is pending. Fails the test
// when it does not settle within the wait's limit.
bool PlaceSettles(wxWindow& window);

// A left click at the point on the screen.
bool ClickAt(const wxPoint& screen);
// A left click on the window once its place has settled: at its middle, or
// at the point of its own client area.
bool ClickOn(wxWindow& window);
bool ClickOn(wxWindow& window, const wxPoint& client);
// A double click there, once the window's place has settled.
bool DoubleClickOn(wxWindow& window, const wxPoint& client);
// A double click of the left button there.
bool DoubleClickAt(const wxPoint& screen);
// The wheel turned by notches at the point on the screen: up for positive
// notches, down for negative ones.
bool TurnWheelAt(const wxPoint& screen, int notches);
// A press and release of the pointer's button where the pointer is (1 the
// left button, 4 and 5 a notch of the wheel up and down), at once: what it
// sets off comes in the caller's own time.
bool SendButton(unsigned button);
// From now on the display server repeats no key, however long a busy
// machine holds the test between a key's press and its release; keys
// repeat again at exit. The window tests' program calls it before its
// tests.
void StopKeyRepeat();

// Types the text (letters, digits, '-', '+' and '/') into the focused
// window. Into a text entry, what the entry keeps of the text (all of it
// when not given: a spin control keeps no letters) takes the place of the
// entry's selection, or goes in at its caret: false, naming what the entry
// shows, when it does not show that within the wait's limit.
bool TypeText(const char* text, const char* kept = nullptr);
// The same, each key held down past the display's repeat delay before its
// release, as a busy machine may hold the test between the two (digits,
// small letters, '-' and '/').
bool TypeTextHeld(const char* text);
// An editing key in the focused text entry, and its effect awaited: Home,
// End, Shift+End, Ctrl+A, Backspace and Delete. False, naming what the
// entry shows, when it does not show the effect within the wait's limit,
// and for another key.
bool PressEditingKey(int key, int modifiers = wxMOD_NONE);
// Home, then Shift+End: the whole text of the focused entry selected.
bool SelectTextByKeys();
// One key (WXK_TAB, WXK_BACK, ...) with modifiers.
bool PressKey(int key, int modifiers = wxMOD_NONE);
// The same at once, for Tab, Enter, Space, PageUp, PageDown and the small
// letters with Shift or Control: what it sets off comes in the caller's own
// time. False for another key.
bool SendKey(int key, int modifiers = wxMOD_NONE);

// The places below are measured once the window's place has settled.
// Where a click into the control's text goes: the middle of a spin or text
// control's text area, measured by the toolkit; of a date picker's text.
wxRect TextAreaOnScreen(wxWindow& control);
// The text part of a date picker, or null.
wxTextCtrl* TextOfDate(wxWindow& date);
// The middle of the window's rectangle on the screen.
wxPoint MiddleOnScreen(wxWindow& window);
// The middle, on the screen, of the points of the window's top rows (up to
// 80 pixels) where hit holds; false when it holds nowhere.
bool FindOnScreen(wxWindow& window, const std::function<bool(const wxPoint&)>& hit, wxPoint& screen);
// A click on the tree's item, on its text, scrolled into view first.
bool ClickTreeItem(wxTreeCtrl& tree, const wxTreeItemId& item);
// A click on the book's tab, and the tab shown.
bool ClickTab(wxNotebook& book, int tab);
