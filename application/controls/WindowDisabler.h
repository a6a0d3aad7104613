// Disables every other top-level window while a window of the program's own
// runs the event loop, and gives each one back its focus when it goes. The
// toolkit drops the focus of a window it disables and does not give it
// back, so without this the keys would go nowhere afterwards.
#pragma once

#include <vector>

#include <wx/weakref.h>

class wxWindow;
typedef struct _GtkWidget GtkWidget;

class WindowDisabler
{
public:
    // Disables every shown, enabled top-level window but skip.
    explicit WindowDisabler(wxWindow* skip);
    // Enables them again; each that has no focus then gets back the widget
    // that had it, when that is still in it, sensitive and shown.
    ~WindowDisabler();
    WindowDisabler(const WindowDisabler&) = delete;
    WindowDisabler& operator=(const WindowDisabler&) = delete;

private:
    struct Disabled
    {
        wxWeakRef<wxWindow> window;
        // Referenced until the disabler goes; null when nothing had the focus.
        GtkWidget* focus;
    };
    std::vector<Disabled> m_disabled;
};
