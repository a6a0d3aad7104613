// Keeps every other top-level window of the program as it is while a window
// of the program's own runs the event loop, without disabling them: a grab
// of that window takes the clicks, keys and wheel meant for the others (and
// a close of them). They are still drawn. A modal dialog under the grab has
// its own again afterwards.
#pragma once

#include <wx/weakref.h>

class wxWindow;

class InputGrab
{
public:
    explicit InputGrab(wxWindow* holder);
    // Drops the input that has come for any window of the program and is
    // not handled yet (keys, clicks, the wheel, the pointer's moves, close
    // requests): it came while the grab held. Then lets go of the grab. The
    // window that had the keys, or the one the holder belongs to when the
    // holder had them or the other went, has them again while a window of
    // the program has them; a modal dialog still shown has them whatever has
    // them now. The window library hears which control has the focus in it.
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

private:
    wxWeakRef<wxWindow> m_holder;
    wxWeakRef<wxWindow> m_active;
    wxWeakRef<wxWindow> m_holderOwner;
};
