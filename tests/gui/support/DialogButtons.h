// Presses a dialog's button as a click would, for dialogs that a test
// answers through DialogAnswers.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "gui/support/DatabaseChoice.h"

// Sends the button's click through the dialog (validation included) and
// returns the id, for the answer to end the dialog with.
inline int PressButton(wxDialog& dialog, int id)
{
    const bool clicked = ClickDialogButton(dialog, id);
    EXPECT_TRUE(clicked) << "no button " << id;
    return clicked ? id : int(wxID_NONE);
}
