// A button that hides or disables itself (or what holds it) when pressed,
// by a click or a key, hands the focus on to the next stop, or back to the
// previous one when nothing follows; Tab and Shift+Tab go on from there.
#include <optional>

#include <wx/button.h>

#include "gui/support/FocusSteps.h"
#include "gui/support/LayoutHostTest.h"
#include "gui/support/RealInput.h"

namespace
{

// Both panels take tab traversal, so the focus moves through Group's buttons. In creation order
// the stops run First, Press, Inside, Last.
const char* kButtonsHost = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxFrame" name="Host">
    <object class="wxPanel" name="Body">
      <style>wxTAB_TRAVERSAL</style>
      <object class="wxBoxSizer">
        <orient>wxVERTICAL</orient>
        <object class="sizeritem"><object class="wxTextCtrl" name="First"/></object>
        <object class="sizeritem">
          <object class="wxPanel" name="Group">
            <style>wxTAB_TRAVERSAL</style>
            <object class="wxBoxSizer">
              <orient>wxHORIZONTAL</orient>
              <object class="sizeritem"><object class="wxButton" name="Press"><label>Press</label></object></object>
              <object class="sizeritem"><object class="wxButton" name="Inside"><label>Inside</label></object></object>
            </object>
          </object>
        </object>
        <object class="sizeritem"><object class="wxButton" name="Last"><label>Last</label></object></object>
      </object>
    </object>
  </object>
</resource>)";

// What the press does to the button pressed.
enum class Press
{
    HidesItself,
    DisablesItself,
    HidesItsPanel
};

struct HidingCase
{
    const char* name;
    const char* pressed;
    Press press;
    bool byKey; // Space with the focus on the button, else a click
    // Where the focus should land after the press, and the stop that Shift+Tab from there should
    // reach.
    const char* next;
    const char* previous;
};

class SelfHidingButtonTest : public LayoutHostTest
{
protected:
    void SetUp() override
    {
        LayoutHostTest::SetUp();
        // KeepPointer is made before the host is shown and is dropped first in TearDown, before
        // the base class tears down.
        m_pointer.emplace();
        host = LoadHost(kButtonsHost);
        ASSERT_NE(host, nullptr);
        host->SetPosition(wxPoint(0, 0));
        host->Show();
        host->Raise();
        Flush();
        // Showing is asynchronous, and real presses need the frame on screen.
        ASSERT_TRUE(WaitFor([this] { return host->IsShownOnScreen(); }));
        // One handler serves every button and reads press when the button is pressed, so each case
        // sets press before pressing.
        host->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (!button)
                return;
            if (press == Press::HidesItself)
                button->Hide();
            else if (press == Press::DisablesItself)
                button->Disable();
            else
                button->GetParent()->Hide();
        });
    }

    void TearDown() override
    {
        m_pointer.reset();
        LayoutHostTest::TearDown();
    }

    wxFrame* host = nullptr;
    Press press = Press::HidesItself;

private:
    std::optional<KeepPointer> m_pointer;
};

TEST_F(SelfHidingButtonTest, HandsTheFocusOnToTheNextStop)
{
    const HidingCase cases[] = {
        {"hides itself, clicked", "Press", Press::HidesItself, false, "Inside", "First"},
        {"disables itself, by Space", "Press", Press::DisablesItself, true, "Inside", "First"},
        {"hides the panel that holds it, clicked", "Press", Press::HidesItsPanel, false, "Last", "First"},
        {"the last stop hides itself, by Space", "Last", Press::HidesItself, true, "Inside", "Press"},
    };
    for (const HidingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case re-enables and re-shows every window the previous case may have hidden or
        // disabled. First is never touched.
        for (const char* name : {"Group", "Press", "Inside", "Last"})
            if (wxWindow* window = FindControl<wxWindow>(host, name))
            {
                window->Enable();
                window->Show();
            }
        host->Layout();
        auto* pressed = FindControl<wxButton>(host, c.pressed);
        auto* next = FindControl<wxWindow>(host, c.next);
        auto* previous = FindControl<wxWindow>(host, c.previous);
        ASSERT_TRUE(pressed && next && previous);
        press = c.press;
        // After Layout, a button shown again may reach the screen only later.
        ASSERT_TRUE(WaitFor([pressed] { return pressed->IsShownOnScreen(); }));
        ASSERT_TRUE(PressByHand(*pressed, c.byKey));
        EXPECT_TRUE(FocusArrivesOn(next));
        ExpectTabStepsBackAndOn(next, previous);
    }
}

} // namespace
