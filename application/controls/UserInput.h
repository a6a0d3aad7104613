// Only what the user aims at takes the input. The wheel over a value
// control that does not have the focus (a spin, a drop-down list, a date)
// scrolls what holds the control, as it would over a label, instead of
// changing the value; with the focus in the control, the wheel works it as
// usual. A click on a tab of a book leaves the focus on the tabs, where the
// toolkit would pass it on to the first control of the page shown. Keys that
// move around change no value: Ctrl+PageDown and Ctrl+PageUp switch the tabs
// of the book that holds the focus, whatever control has it, and Ctrl+Home
// and Ctrl+End move a spin's caret. Alt and a menu's letter open the menu
// from a date's text as from any other control. Tab reaches every control
// that is shown, enabled and takes the focus, whatever was shown or enabled
// before, and never stops on a bare panel. A button that hides or disables
// itself when pressed hands the focus on to the next stop. The control that
// takes the focus, by any way, is scrolled whole into view, and a scrolled
// window shows its scroll bars wherever something is hidden.
#pragma once

#include <vector>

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

// Tab and Shift+Tab go through the stops that are there as the key is
// pressed: every control shown and enabled that takes the focus, in the
// order of the windows, never a bare panel (the filter lists them anew
// before each Tab). These steer them where the editor's panes meet.

// Tab alone goes into the window at its first stop, Shift+Tab (back) at its
// last, as the toolkit enters it: the tabs of a book first, a drop-down
// with its arrow. Pressed in tabs or sections, Tab so goes on into the page
// they show. False for another key, or a window without a stop.
bool TabInto(const wxKeyEvent& event, wxWindow* window, bool back);
// Tab and Shift+Tab round the panes of a window, given in Tab's order: with
// the focus in one, the key moves it to the next or previous stop inside,
// and past its last or first into the next or previous pane that has a
// stop (at its first stop going forward, its last going back), round from
// the last pane to the first. Both keys so walk one ring. False for
// another key, or with the focus outside the panes.
bool TabRound(const wxKeyEvent& event, const std::vector<wxWindow*>& panes);
