/*
 * Tests that layout control lookups and sent events stay within the page they are given. SetUp
 * loads a frame from inline XRC with two panels that each hold a button named "Shared", and finds
 * both panels. Each test then looks up or triggers controls through one panel and checks that the
 * other panel's same-named control is never reached.
 */
#include <gtest/gtest-spi.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "application/EditorLayout.h"
#include "gui/support/WindowTest.h"

namespace
{

// Two pages side by side, each with a control of the same name.
const char* kLookupLayout = R"(<?xml version="1.0"?>
<resource>
  <object class="wxFrame" name="Host">
    <object class="wxBoxSizer">
      <orient>wxHORIZONTAL</orient>
      <object class="sizeritem"><object class="wxPanel" name="First">
        <object class="wxButton" name="Shared"><label>first</label></object>
      </object></object>
      <object class="sizeritem"><object class="wxPanel" name="Second">
        <object class="wxButton" name="Shared"><label>second</label></object>
        <object class="wxStaticText" name="OnlyInSecond"><label>only here</label></object>
      </object></object>
    </object>
  </object>
</resource>)";

class LayoutLookupTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Registers the XRC handlers for every class, so the frame, panels, buttons and static
        // text in the layout can be built.
        wxXmlResource::Get()->InitAllHandlers();
        ASSERT_TRUE(LoadLayoutText(kLookupLayout, "Host"));
        frame = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
        ASSERT_NE(frame, nullptr);
        first = FindControl<wxPanel>(frame, "First");
        second = FindControl<wxPanel>(frame, "Second");
        ASSERT_TRUE(first && second);
    }

    wxFrame* frame = nullptr;
    wxPanel* first = nullptr;
    wxPanel* second = nullptr;
};

TEST_F(LayoutLookupTest, EachPageFindsItsOwnControl)
{
    // A lookup by name alone could return either button, so the parent and the label show which
    // page it searched.
    auto* mine = FindLayoutControl<wxButton>(first, "Shared");
    auto* theirs = FindLayoutControl<wxButton>(second, "Shared");
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->GetParent(), first);
    EXPECT_EQ(theirs->GetParent(), second);
    EXPECT_EQ(mine->GetLabel(), "first");
}

TEST_F(LayoutLookupTest, AControlOutsideThePageOrOfAnotherClassIsAFailureAndNull)
{
    wxStaticText* found = nullptr;
    // The failure is expected and checked for "missing" in its message; the assignment inside the
    // macro still runs, so the returned null can be checked.
    EXPECT_NONFATAL_FAILURE(found = FindLayoutControl<wxStaticText>(first, "OnlyInSecond"), "missing");
    EXPECT_EQ(found, nullptr);
    wxButton* button = nullptr;
    // The name exists in this page but belongs to a static text, so a button lookup fails with
    // "another class".
    EXPECT_NONFATAL_FAILURE(button = FindLayoutControl<wxButton>(second, "OnlyInSecond"), "another class");
    EXPECT_EQ(button, nullptr);
}

TEST_F(LayoutLookupTest, APageBoundByNameHearsOnlyItsOwnControls)
{
    int heardByFirst = 0;
    // XRCID("Shared") is the same id for both buttons, so only the page's own handler set keeps
    // the second button's event from counting here.
    first->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ++heardByFirst; }, XRCID("Shared"));
    // The second button's event goes up through its own panel and never reaches the first panel's
    // handler, so nothing is counted and false comes back.
    EXPECT_FALSE(SendToControl(second, "Shared", wxEVT_BUTTON));
    EXPECT_EQ(heardByFirst, 0);
    EXPECT_TRUE(SendToControl(first, "Shared", wxEVT_BUTTON));
    EXPECT_EQ(heardByFirst, 1);
}

} // namespace
