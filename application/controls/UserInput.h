// Only what the user aims at takes the input. The wheel over a value
// control that does not have the focus (a spin, a drop-down list, a date)
// scrolls what holds the control, as it would over a label, instead of
// changing the value; with the focus in the control, the wheel works it as
// usual. A click on a tab of a book leaves the focus on the tabs, where the
// toolkit would pass it on to the first control of the page shown. Keys that
// move around change no value: Ctrl+PageDown and Ctrl+PageUp switch the tabs
// of the book that holds the focus, whatever control has it, and Ctrl+Home
// and Ctrl+End move a spin's caret.
#pragma once

#include <wx/eventfilter.h>

class wxKeyEvent;
class wxWindow;

// Installed for the whole program by the application object: it fits each
// window as it is made, and sees each key before the control with the focus.
class UserInputFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override;
};

// Tab alone goes into the window at its first stop, Shift+Tab (back) at its
// last: the tabs of its first or last book, or its first or last control
// that takes the focus from the keyboard. Pressed in tabs or sections, Tab
// so goes on into the page they show. False for another key, or no window
// or a disabled one.
bool TabInto(const wxKeyEvent& event, wxWindow* window, bool back);
// Shift+Tab from the page's first stop goes back to the window that Tab
// came from. False for another key, or with the focus elsewhere.
bool TabBackFromPage(const wxKeyEvent& event, wxWindow* page, wxWindow* back);

// Tab and Shift+Tab go through the window's children as they are shown now,
// once one was shown in place of another: else the toolkit keeps the order
// of stops it had, without the child shown since, and Tab inside that child
// leaves it.
void OrderTabStopsAnew(wxWindow* window);
