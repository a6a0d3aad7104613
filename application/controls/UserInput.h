// Only what the user aims at takes the input. The wheel over a value
// control that does not have the focus (a spin, a drop-down list, a date)
// scrolls what holds the control, as it would over a label, instead of
// changing the value; with the focus in the control, the wheel works it as
// usual. A click on a tab of a book leaves the focus on the tabs, where the
// toolkit would pass it on to the first control of the page shown.
#pragma once

#include <wx/eventfilter.h>

class wxKeyEvent;
class wxWindow;

// Installed for the whole program by the application object: it fits each
// window as it is made.
class UserInputFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override;
};

// Tab alone, pressed in tabs or sections, goes on into the page they show:
// its first control takes the focus. False for another key or no page.
bool TabIntoPage(const wxKeyEvent& event, wxWindow* page);
