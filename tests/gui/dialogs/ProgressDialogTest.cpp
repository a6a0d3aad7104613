/*
 * Checks a ProgressDialog shown over a frame. The item gauge runs from 0 to 100 and moves only to
 * whole tens, and the event loop runs only on such a move, once the repaint gap has passed. The
 * frame stays enabled and unfrozen while the dialog holds the GTK grab, and the grab and the focus
 * come back when the dialog goes. Step wraps each item call, recording each new gauge value in
 * shownValues, and the values at which the loop ran in yieldValues and frameHeldInYield. SetUp
 * sets a zero gap, so every move may yield unless a test sets another.
 */
#include <chrono>
#include <functional>
#include <vector>

#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "application/dialogs/ProgressDialog.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

class ProgressDialogTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        frame = new wxFrame(nullptr, wxID_ANY, "Frame");
        frame->Show();
        dialog = new ProgressDialog(frame);
        // Every move of the gauge repaints, unless a test says otherwise.
        dialog->SetRepaintGap(std::chrono::milliseconds(0));
        dialog->SetTitle("Loading Database");
        dialog->Show();
        Flush();
        items = FindControl<wxGauge>(dialog, "PartProgress");
        stages = FindControl<wxGauge>(dialog, "FullProgress");
        ASSERT_TRUE(items && stages);
    }

    // One item step through the interface; notes whether the event loop ran
    // during it, and whether the frame was held then: enabled and drawn, its
    // input taken by the dialog.
    void Step(const std::function<void()>& step)
    {
        bool inStep = true;
        bool ran = false;
        bool held = false;
        // The queued call runs only if the loop is pumped; inStep tells a run inside step from the
        // later Flush, which must not count as a yield.
        frame->CallAfter([&] {
            if (inStep)
            {
                ran = true;
                held = frame->IsEnabled() && !frame->IsFrozen() && HoldsGrab(dialog);
            }
        });
        step();
        inStep = false;
        const int value = items->GetValue();
        // When the call did not run, the Flush below runs it with inStep false, before the locals
        // it captures by reference go.
        if (ran)
        {
            yieldValues.push_back(value);
            frameHeldInYield.push_back(held);
        }
        else
        {
            // Nothing may stay queued for the next step.
            Flush();
        }
        // Only a change of value is kept, so a thousand SetItem calls add just the ten whole tens.
        if (shownValues.empty() || shownValues.back() != value)
            shownValues.push_back(value);
        // Never disabled nor kept from drawing; held from the dialog's
        // showing until it goes.
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_FALSE(frame->IsFrozen());
        EXPECT_TRUE(HoldsGrab(dialog));
    }

    // Returns false for a null window, as dialog is once a test has destroyed it.
    static bool HoldsGrab(wxWindow* window) { return window && gtk_widget_has_grab(window->GetHandle()); }

    wxFrame* frame = nullptr;
    ProgressDialog* dialog = nullptr;
    wxGauge* items = nullptr;
    wxGauge* stages = nullptr;
    std::vector<int> shownValues;
    std::vector<int> yieldValues;
    std::vector<bool> frameHeldInYield;
};

TEST_F(ProgressDialogTest, ItemGaugeMovesAndYieldsInWholeTensOnly)
{
    const std::vector<int> tens = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    struct Case
    {
        const char* name;
        int count;
        bool next; // NextItem rather than SetItem
        std::vector<int> shown;
    };
    // With 3 items, items 1 and 2 make 33 and 66, which are not whole tens, so nothing moves or
    // yields until the third brings 100. With 10 or 1000 items, each tenth of the count moves the
    // gauge by ten.
    const Case cases[] = {
        {"3 items", 3, true, {100}},
        {"10 items", 10, false, tens},
        {"1000 items", 1000, false, tens},
        {"1000 items stepped", 1000, true, tens},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        yieldValues.clear();
        frameHeldInYield.clear();
        dialog->SetItemCount(c.count);
        // The range stays 100 whatever the count, because the gauge shows a percentage.
        EXPECT_EQ(items->GetRange(), 100);
        shownValues = {items->GetValue()};
        for (int i = 1; i <= c.count; ++i)
            Step([&] { c.next ? dialog->NextItem() : dialog->SetItem(i); });
        std::vector<int> expectedShown = {0};
        expectedShown.insert(expectedShown.end(), c.shown.begin(), c.shown.end());
        EXPECT_EQ(shownValues, expectedShown);
        // There is one yield per move after the initial 0, one for each whole ten.
        EXPECT_EQ(yieldValues, c.shown);
        EXPECT_EQ(frameHeldInYield, std::vector<bool>(c.shown.size(), true));
    }
}

// Within the repaint gap after the dialog appeared the gauge still moves, but
// the event loop does not run, whatever the stages and items.
TEST_F(ProgressDialogTest, RepaintsNoSoonerThanTheGap)
{
    // An hour's gap, so none of the three thousand steps below may run the loop.
    dialog->SetRepaintGap(std::chrono::hours(1));
    for (int stage = 0; stage < 3; ++stage)
    {
        dialog->SetItemCount(1000);
        shownValues = {items->GetValue()};
        for (int i = 1; i <= 1000; ++i)
            Step([&] { dialog->SetItem(i); });
        // Each SetItemCount puts the gauge back at 0 before the stage's steps.
        EXPECT_EQ(shownValues, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    }
    EXPECT_TRUE(yieldValues.empty());
    EXPECT_EQ(dialog->GetYieldCount(), 0);
    // Once the gap has passed, the next move repaints.
    dialog->SetRepaintGap(std::chrono::milliseconds(0));
    dialog->SetItemCount(10);
    Step([&] { dialog->SetItem(1); });
    EXPECT_EQ(yieldValues, std::vector<int>{10});
    EXPECT_EQ(dialog->GetYieldCount(), 1);
}

// The frame takes input again once the dialog is hidden or destroyed.
TEST_F(ProgressDialogTest, TheFrameIsLetGoWhenTheDialogGoes)
{
    for (const bool hidden : {true, false})
    {
        // The first pass hides the dialog before destroying it; the second destroys a new dialog
        // while it still holds the grab.
        SCOPED_TRACE(hidden ? "hidden" : "destroyed");
        if (!dialog)
        {
            dialog = new ProgressDialog(frame);
            dialog->SetRepaintGap(std::chrono::milliseconds(0));
            dialog->Show();
            items = FindControl<wxGauge>(dialog, "PartProgress");
        }
        dialog->SetItemCount(10);
        Step([&] { dialog->SetItem(5); });
        Step([&] { dialog->SetItem(10); });
        // One yield comes at 50 and one at 100.
        EXPECT_EQ(dialog->GetYieldCount(), 2);
        EXPECT_TRUE(HoldsGrab(dialog));
        if (hidden)
        {
            dialog->Hide();
            EXPECT_FALSE(HoldsGrab(dialog));
            EXPECT_FALSE(frame->IsFrozen());
        }
        dialog->Destroy();
        dialog = nullptr;
        Flush();
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_FALSE(frame->IsFrozen());
    }
}

// Once the dialog goes, the control that had the focus when the dialog was
// made has it again, whether the loop ran or not.
TEST_F(ProgressDialogTest, TheFocusComesBackWhenTheDialogGoes)
{
    // The dialog from SetUp goes first, so that each dialog below is made while the text control
    // has the focus.
    dialog->Destroy();
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    text->SetFocus();
    GtkWindow* window = GTK_WINDOW(frame->GetHandle());
    const auto focused = [window, text] { return gtk_window_get_focus(window) == text->GetHandle(); };
    ASSERT_TRUE(WaitFor(focused));
    for (const bool ran : {true, false})
    {
        SCOPED_TRACE(ran ? "the loop ran" : "the loop did not run");
        dialog = new ProgressDialog(frame);
        // A zero gap lets SetItem(5) yield once; an hour's gap checks the focus when the loop
        // never ran.
        dialog->SetRepaintGap(ran ? std::chrono::milliseconds(0) : std::chrono::hours(1));
        dialog->Show();
        items = FindControl<wxGauge>(dialog, "PartProgress");
        ASSERT_NE(items, nullptr);
        dialog->SetItemCount(10);
        Step([&] { dialog->SetItem(5); });
        EXPECT_EQ(dialog->GetYieldCount(), ran ? 1 : 0);
        dialog->Destroy();
        dialog = nullptr;
        Flush();
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_TRUE(WaitFor(focused)) << "the frame's focus is elsewhere or nowhere";
    }
}

TEST_F(ProgressDialogTest, ZeroItemsNeitherMoveTheGaugeNorYield)
{
    // A count of zero gives no percentage to move to, so neither SetItem nor NextItem moves the
    // gauge or yields.
    dialog->SetItemCount(0);
    for (int i : {0, 1, 5, 10})
        Step([&] { dialog->SetItem(i); });
    Step([&] { dialog->NextItem(); });
    EXPECT_EQ(shownValues, std::vector<int>{0});
    EXPECT_TRUE(yieldValues.empty());
}

TEST_F(ProgressDialogTest, ItemsPastTheCountKeepTheGaugeFull)
{
    dialog->SetItemCount(10);
    // 9 of 10 shows 90; 25 and 30 are past the count and both show 100, which is recorded once,
    // and only 25 yields.
    Step([&] { dialog->SetItem(9); });
    Step([&] { dialog->SetItem(25); });
    Step([&] { dialog->SetItem(30); });
    EXPECT_EQ(shownValues, (std::vector<int>{90, 100}));
    EXPECT_EQ(yieldValues, (std::vector<int>{90, 100}));

    // A new count starts again from 0.
    dialog->SetItemCount(4);
    EXPECT_EQ(items->GetValue(), 0);
    // 2 of 4 items is 50.
    Step([&] { dialog->SetItem(2); });
    EXPECT_EQ(items->GetValue(), 50);
}

TEST_F(ProgressDialogTest, StagesAndMessage)
{
    // The stage gauge's range is the count and its value starts at 0; StageDone adds one, SetStage
    // sets the value, and a new count resets it to 0.
    dialog->SetStageCount(5);
    EXPECT_EQ(stages->GetRange(), 5);
    EXPECT_EQ(stages->GetValue(), 0);
    dialog->StageDone();
    dialog->StageDone();
    EXPECT_EQ(stages->GetValue(), 2);
    dialog->SetStage(4);
    EXPECT_EQ(stages->GetValue(), 4);
    dialog->SetStageCount(3);
    EXPECT_EQ(stages->GetValue(), 0);

    dialog->SetMessage("Reading people");
    auto* message = FindControl<wxStaticText>(dialog, "ProgressMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetLabel(), "Reading people");
}

TEST_F(ProgressDialogTest, HidingTheStageGaugeLeavesTheOthers)
{
    dialog->ShowStageGauge(false);
    EXPECT_FALSE(stages->IsShown());
    EXPECT_TRUE(items->IsShown());
    EXPECT_TRUE(FindControl<wxWindow>(dialog, "ProgressMessage")->IsShown());
    dialog->ShowStageGauge(true);
    EXPECT_TRUE(stages->IsShown());
}

TEST_F(ProgressDialogTest, Screenshot)
{
    dialog->SetMessage("Loading people");
    dialog->SetStageCount(4);
    dialog->SetStage(1);
    dialog->SetItemCount(10);
    // 6 of 10 shows 60 on the item gauge; this is not done through Step, so nothing is recorded.
    dialog->SetItem(6);
    EXPECT_FALSE(SaveScreenshot(dialog, "ProgressDialog").empty());
}

} // namespace
