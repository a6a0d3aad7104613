// Presses a dialog's button as a click would, for dialogs that a test
// answers through DialogAnswers.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "gui/support/DatabaseChoice.h"
#include "gui/support/WindowTest.h"

// Sends the button's click through the dialog (validation included) and
// returns the id, for the answer to end the dialog with.
inline int PressButton(wxDialog& dialog, int id)
{
    const bool clicked = ClickDialogButton(dialog, id);
    EXPECT_TRUE(clicked) << "no button " << id;
    return clicked ? id : int(wxID_NONE);
}

// A dialog answered while it is shown for real: the work runs once it is
// up, and then the dialog must have ended; done is set after.
inline DialogAnswers::Answer WorkForReal(std::function<void(wxDialog&)> work, bool& done)
{
    return [work, &done](wxDialog& dialog) {
        dialog.CallAfter([work, &done, &dialog] {
            EXPECT_TRUE(WaitFor([&dialog] { return dialog.IsShownOnScreen(); }));
            work(dialog);
            if (!WaitFor([&dialog] { return !dialog.IsModal(); }))
            {
                ADD_FAILURE() << "the dialog stays open";
                dialog.EndModal(wxID_CANCEL);
            }
            done = true;
        });
        return int(wxID_NONE);
    };
}
