// Disables every other top-level window while a window of the program's own
// runs the event loop, and gives each one back what the toolkit takes from
// a window it disables: its focus, and the grab of a modal dialog, which
// keeps every other window from taking input. Without this, the keys would
// go nowhere afterwards, and the windows under a modal dialog would take
// clicks and keys while it is still open.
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
    // Enables them again. A modal dialog still shown gets its grab back,
    // under the grabs that were over it; each window that has no focus gets
    // back the widget that had it, when that is still in it, sensitive and
    // shown. The topmost modal dialog becomes the active window; without
    // one, while a window of the program is active, the window that was
    // active, or the one skip belongs to, becomes the active one.
    ~WindowDisabler();
    WindowDisabler(const WindowDisabler&) = delete;
    WindowDisabler& operator=(const WindowDisabler&) = delete;

private:
    struct Disabled
    {
        wxWeakRef<wxWindow> window;
        // Referenced until the disabler goes; null when nothing had the focus.
        GtkWidget* focus;
        // Held the modal grab when it was disabled.
        bool grab;
    };
    void Disable(wxWindow* top);
    // The topmost modal dialog with its grab back, or null.
    wxWindow* TopModal() const;
    // The window that had the keys among those disabled: the active one,
    // else the one that skip belongs to; or null.
    wxWindow* FormerKeyWindow() const;

    // In the order they were disabled: the modal grabs first, the topmost
    // of them first.
    std::vector<Disabled> m_disabled;
    wxWeakRef<wxWindow> m_active;
    wxWeakRef<wxWindow> m_skipOwner;
};

// Keeps every other top-level window of the program as it is while a window
// of the program's own runs the event loop, without disabling them: a grab
// of that window takes the clicks, keys and wheel meant for the others (and
// a close of them), and their drawing is frozen, so that only the holder
// repaints. Gives the keys back as WindowDisabler does: the window that had
// them, or the one the holder belongs to, has them again while a window of
// the program has them.
class InputGrab
{
public:
    explicit InputGrab(wxWindow* holder);
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

private:
    wxWeakRef<wxWindow> m_holder;
    wxWeakRef<wxWindow> m_active;
    wxWeakRef<wxWindow> m_holderOwner;
    std::vector<wxWeakRef<wxWindow>> m_frozen;
};
