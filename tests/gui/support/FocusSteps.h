// The focus moved by real keys and clicks, and waited for.
#pragma once

#include <gtest/gtest.h>
#include <wx/window.h>

#include "gui/support/RealInput.h"

// Runs events until the focus is on the window; the failure names where it
// is instead.
inline ::testing::AssertionResult FocusArrivesOn(wxWindow* window)
{
    if (WaitFor([window] { return wxWindow::FindFocus() == window; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focus is on " << FocusName() << ", not "
                                         << (window ? window->GetName() : "nothing");
}

// Presses the button as a user does: Space with the focus on it, or a
// click on it.
inline ::testing::AssertionResult PressByHand(wxWindow& button, bool byKey)
{
    if (!byKey)
        return ClickAt(MiddleOnScreen(button)) ? ::testing::AssertionSuccess()
                                               : ::testing::AssertionFailure() << "no click on " << button.GetName();
    button.SetFocus();
    const ::testing::AssertionResult focused = FocusArrivesOn(&button);
    if (!focused || PressKey(WXK_SPACE))
        return focused;
    return ::testing::AssertionFailure() << "no Space on " << button.GetName();
}

// With the focus on at: Shift+Tab goes back to previous, and Tab comes back.
inline void ExpectTabStepsBackAndOn(wxWindow* at, wxWindow* previous)
{
    PressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(FocusArrivesOn(previous)) << "Shift+Tab";
    PressKey(WXK_TAB);
    EXPECT_TRUE(FocusArrivesOn(at)) << "Tab";
}
