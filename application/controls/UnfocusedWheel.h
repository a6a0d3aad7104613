// The wheel over a value control that does not have the focus (a spin, a
// drop-down list, a date) scrolls what holds the control, as it would over a
// label, instead of changing the value. With the focus in the control, the
// wheel works the control as usual.
#pragma once

#include <wx/eventfilter.h>

class wxWindow;

// Installed for the whole program by the application object.
class UnfocusedWheelFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override;
};

// The value control that the window belongs to (the outermost, for a
// control made of several windows), or null.
wxWindow* GetWheelControl(wxWindow* window);
