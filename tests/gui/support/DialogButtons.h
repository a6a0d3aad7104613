// Presses a dialog's button as a click would, for dialogs that a test
// answers through DialogAnswers.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>

// Sends the button's click through the dialog (validation included) and
// returns the id, for the answer to end the dialog with.
inline int PressButton(wxDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    EXPECT_NE(button, nullptr) << "no button " << id;
    if (!button)
        return wxID_NONE;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return id;
}
