// The value controls under input through the display server, as a user
// gives it: only an edit changes a value; the wheel over a control without
// the focus, a click into a date and out, or text that is no number do not;
// a key held long by a busy machine types once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/controls/DatePanel.h"
#include "application/controls/EditorDateCtrl.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SpinCtrlPanel.h"
#include "database/Dates.h"
#include "gui/support/InputReports.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// A page that scrolls, with a control of each kind that takes the wheel.
const char* kInputPage = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxFrame" name="InputHost">
    <size>420,300</size>
    <object class="wxScrolledWindow" name="Scrolled">
      <style>wxVSCROLL</style>
      <object class="wxBoxSizer">
        <orient>wxVERTICAL</orient>
        <object class="sizeritem">
          <object class="wxButton" name="Start"><label>Start</label></object>
        </object>
        <object class="sizeritem">
          <object class="wxSpinCtrl" name="Number" subclass="EditorSpinCtrl">
            <min>0</min><max>100</max>
          </object>
        </object>
        <object class="sizeritem">
          <object class="SpinCtrlPanel" name="Matches">
            <invalid>-1</invalid><min>-1</min><max>127</max>
          </object>
        </object>
        <object class="sizeritem"><object class="SpinCtrlPanel" name="Plain"/></object>
        <object class="sizeritem">
          <object class="wxComboBox" name="Code">
            <style>wxCB_READONLY</style>
            <content><item>First</item><item>Second</item><item>Third</item></content>
            <selection>1</selection>
          </object>
        </object>
        <object class="sizeritem"><object class="DatePanel" name="Joined"/></object>
        <object class="sizeritem">
          <object class="wxPanel" name="Filler"><size>20,1500</size></object>
        </object>
      </object>
    </object>
  </object>
</resource>)";

class RealInputTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pointer.emplace();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(LoadLayoutText(kInputPage, "InputHost"));
        host = wxXmlResource::Get()->LoadFrame(nullptr, "InputHost");
        ASSERT_NE(host, nullptr);
        scrolled = FindControl<wxScrolledWindow>(host, "Scrolled");
        start = FindControl<wxWindow>(host, "Start");
        number = FindControl<EditorSpinCtrl>(host, "Number");
        matches = FindControl<SpinCtrlPanel>(host, "Matches");
        plain = FindControl<SpinCtrlPanel>(host, "Plain");
        code = FindControl<wxComboBox>(host, "Code");
        joined = FindControl<DatePanel>(host, "Joined");
        ASSERT_TRUE(scrolled && start && number && matches && plain && code && joined);
        matchesSpin = FindControl<EditorSpinCtrl>(matches, "Spin");
        plainSpin = FindControl<EditorSpinCtrl>(plain, "Spin");
        plainBox = FindControl<wxCheckBox>(plain, "Enable");
        date = FindControl<EditorDateCtrl>(joined, "Date");
        ASSERT_TRUE(matchesSpin && plainSpin && plainBox && date);
        scrolled->SetScrollRate(0, 10);
        host->SetPosition(wxPoint(0, 0));
        host->Show();
        host->Raise();
        Flush();
        ASSERT_TRUE(WaitFor([this] { return host->IsShownOnScreen(); }));
        FocusStart();
    }

    void TearDown() override
    {
        m_pointer.reset();
        WindowTest::TearDown();
    }

    void FocusStart()
    {
        scrolled->Scroll(0, 0);
        start->SetFocus();
        ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == start; }));
    }

    static bool HasFocusIn(wxWindow* control)
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == control || control->IsDescendant(focus));
    }

    // A real click into the control's text, and the focus in it.
    void ClickInto(wxWindow* control)
    {
        const wxRect area = TextAreaOnScreen(*control);
        ASSERT_TRUE(ClickAt(area.GetPosition() + wxPoint(area.width / 2, area.height / 2)));
        ASSERT_TRUE(WaitFor([control] { return HasFocusIn(control); })) << control->GetName();
    }

    int ViewStart() const
    {
        int x = 0, y = 0;
        scrolled->GetViewStart(&x, &y);
        return y;
    }

    wxFrame* host = nullptr;
    wxScrolledWindow* scrolled = nullptr;
    wxWindow* start = nullptr;
    EditorSpinCtrl* number = nullptr;
    SpinCtrlPanel* matches = nullptr;
    SpinCtrlPanel* plain = nullptr;
    wxComboBox* code = nullptr;
    DatePanel* joined = nullptr;
    EditorSpinCtrl* matchesSpin = nullptr;
    EditorSpinCtrl* plainSpin = nullptr;
    wxCheckBox* plainBox = nullptr;
    EditorDateCtrl* date = nullptr;

private:
    // Back where it was while the windows are still there.
    std::optional<KeepPointer> m_pointer;
};

// Keys typed over the whole text of a spin: '\b' is Backspace, '>' the End
// key (which first keeps the text and puts the cursor after it). Each key's
// effect is shown before the next is pressed; the spin keeps no letters.
bool TypeKeys(const std::string& keys)
{
    for (char key : keys)
    {
        const std::string typed(1, key);
        const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
        const bool shown = key == '\b'  ? PressEditingKey(WXK_BACK)
                           : key == '>' ? PressEditingKey(WXK_END)
                                        : TypeText(typed.c_str(), letter ? "" : nullptr);
        if (!shown)
            return false;
    }
    return true;
}

TEST_F(RealInputTest, TypedTextIsWrittenOnlyWhenItIsAnotherNumber)
{
    struct Typed
    {
        const char* what;
        bool optional;
        long long stored;
        const char* keys;
        // What is reported on Tab, and what shows after it.
        std::vector<long long> reported;
        const char* shown;
    } const cases[] = {
        {"letters", false, 40, "abc", {}, "40"},
        {"an emptied field", false, 40, "\b", {}, "40"},
        {"a lone minus", false, 40, "-", {}, "40"},
        {"a number past the range", false, 40, "150", {100}, "100"},
        {"a number below it", false, 40, "-7", {0}, "0"},
        {"the number shown", false, 40, "40", {}, "40"},
        {"another number", false, 40, "7", {7}, "7"},
        {"a stored number outside the range typed back", false, 200, ">\b0", {}, "200"},
        {"a stored number outside the range with a leading zero", false, 200, "0200", {}, "200"},
        {"a stored number outside the range with a plus sign", false, 200, "+200", {}, "200"},
        {"the number shown with a leading zero", false, 40, "040", {}, "40"},
        {"optional: letters", true, 12, "abc", {}, "12"},
        {"optional: an emptied field", true, 12, "\b", {}, "12"},
        {"optional: a lone minus", true, 12, "-", {}, "12"},
        {"optional: a number past the range", true, 12, "300", {127}, "127"},
        {"optional: the number shown", true, 12, "12", {}, "12"},
        {"optional: another number", true, 12, "5", {5}, "5"},
    };
    number->SetValueType<uint8_t>();
    // Left by Tab; or first committed with the text still typed, as the
    // frame commits before a save, then left.
    for (const bool commit : {false, true})
        for (const Typed& typed : cases)
        {
            SCOPED_TRACE(typed.what);
            SCOPED_TRACE(commit ? "committed, then Tab" : "Tab");
            FocusStart();
            EditorSpinCtrl* spin = typed.optional ? matchesSpin : number;
            if (typed.optional)
                matches->SetValue(typed.stored);
            else
                number->ShowStored(typed.stored);
            InputReports reports(scrolled);
            ClickInto(spin);
            if (typed.keys[0] != '>')
            {
                ASSERT_TRUE(PressEditingKey('A', wxMOD_CONTROL));
            }
            ASSERT_TRUE(TypeKeys(typed.keys));
            if (commit)
                CommitFocusedValueControl(scrolled);
            PressKey(WXK_TAB);
            ASSERT_TRUE(WaitFor([&] { return !HasFocusIn(spin); }));
            // The optional spin's report goes on through its panel.
            std::vector<long long> reported;
            for (const auto& report : reports.reports)
                reported.push_back(report.number);
            EXPECT_EQ(reported, typed.reported);
            EXPECT_EQ(spin->GetTextValue(), typed.shown);
        }
}

// The wheel over a control without the focus scrolls the page where it
// scrolls, and changes no value and no focus either way.
TEST_F(RealInputTest, TheWheelOverAControlWithoutTheFocusChangesNothing)
{
    number->ShowStored(40);
    matches->SetValue(12);
    joined->SetDate(ShortDate(100, 1990));
    const wxDateTime shownDate = date->GetValue();
    const auto right = [](wxWindow* window) {
        PlaceSettles(*window);
        const wxRect rect = window->GetScreenRect();
        return wxPoint(rect.GetRight() - 4, rect.y + rect.height / 2);
    };
    for (const bool scrolls : {true, false})
    {
        SCOPED_TRACE(scrolls ? "on a page that scrolls" : "on a page that does not");
        host->FindWindow("Filler")->Show(scrolls);
        scrolled->FitInside();
        Flush();
        const struct
        {
            const char* what;
            std::function<wxPoint()> where;
        } places[] = {
            {"a spin's text", [&] { return MiddleOnScreen(*number); }},
            {"a spin's buttons", [&] { return right(number); }},
            {"an optional spin", [&] { return MiddleOnScreen(*matchesSpin); }},
            {"a drop-down list's text", [&] { return MiddleOnScreen(*code); }},
            {"a drop-down list's button", [&] { return right(code); }},
            {"a date's text", [&] { return MiddleOnScreen(*date); }},
            {"a date's button", [&] { return right(date); }},
        };
        for (const auto& place : places)
        {
            SCOPED_TRACE(place.what);
            FocusStart();
            InputReports reports(scrolled);
            for (const int notches : {-1, 1})
            {
                scrolled->Scroll(0, 0);
                Flush();
                ASSERT_TRUE(TurnWheelAt(place.where(), notches));
                if (notches < 0)
                {
                    EXPECT_EQ(ViewStart() > 0, scrolls);
                }
            }
            EXPECT_TRUE(reports.reports.empty());
            EXPECT_EQ(wxWindow::FindFocus(), start);
            EXPECT_EQ(number->GetTextValue(), "40");
            EXPECT_EQ(matchesSpin->GetTextValue(), "12");
            EXPECT_EQ(code->GetSelection(), 1);
            EXPECT_EQ(date->GetValue(), shownDate);
        }
    }
}

// With the focus in it, a spin steps with the wheel, and each step is
// reported once.
TEST_F(RealInputTest, TheWheelOverTheFocusedSpinStepsItOncePerNotch)
{
    number->ShowStored(40);
    InputReports reports(scrolled);
    ClickInto(number);
    ASSERT_TRUE(TurnWheelAt(MiddleOnScreen(*number), 1));
    ASSERT_TRUE(TurnWheelAt(MiddleOnScreen(*number), 2));
    ASSERT_EQ(reports.reports.size(), 3u);
    EXPECT_EQ(reports.reports[0].number, 41);
    EXPECT_EQ(reports.reports[2].number, 43);
    EXPECT_EQ(ViewStart(), 0);
    PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([this] { return !HasFocusIn(number); }));
    EXPECT_EQ(reports.reports.size(), 3u);
}

// A stored value outside the range offered for typing: with the focus in
// the spin, a wheel notch or an arrow key moves it by one step from the
// value held toward the range, and away from it does nothing; nothing is
// written but the step.
TEST_F(RealInputTest, AStepFromAValueOutsideTheRangeMovesOneStepFromIt)
{
    struct Step
    {
        const char* what;
        long long stored;
        bool wheel;
        bool up;
        // What is reported, and what shows after.
        std::vector<long long> reported;
        const char* shown;
    } const cases[] = {
        {"a notch down from above the range", 2000, true, false, {1999}, "1999"},
        {"a notch up from above the range", 2000, true, true, {}, "2000"},
        {"a notch up from below the range", -2000, true, true, {-1999}, "-1999"},
        {"a notch down from below the range", -2000, true, false, {}, "-2000"},
        {"Down from above the range", 2000, false, false, {1999}, "1999"},
        {"Up from above the range", 2000, false, true, {}, "2000"},
        {"Up from below the range", -2000, false, true, {-1999}, "-1999"},
        {"Down from below the range", -2000, false, false, {}, "-2000"},
    };
    number->SetValueType<int16_t>();
    for (const Step& step : cases)
    {
        SCOPED_TRACE(step.what);
        FocusStart();
        number->ShowStored(step.stored);
        InputReports reports(scrolled);
        ClickInto(number);
        const bool sent =
            step.wheel ? TurnWheelAt(MiddleOnScreen(*number), step.up ? 1 : -1) : PressKey(step.up ? WXK_UP : WXK_DOWN);
        ASSERT_TRUE(sent);
        if (!step.reported.empty())
        {
            EXPECT_TRUE(WaitFor([&reports] { return !reports.reports.empty(); }));
        }
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return !HasFocusIn(number); }));
        std::vector<long long> reported;
        for (const auto& report : reports.reports)
            reported.push_back(report.number);
        EXPECT_EQ(reported, step.reported);
        EXPECT_EQ(number->GetTextValue(), step.shown);
    }
}

// A stored date the picker shows otherwise (a year past 9999, a day past
// the year's end) stays as stored through a click into it and out.
TEST_F(RealInputTest, AClickIntoADateAndOutKeepsADateThePickerCannotShow)
{
    for (const ShortDate& stored :
         {ShortDate(32767, 65535), ShortDate(400, 2006), ShortDate(-5, 2006), ShortDate(200, 61794)})
    {
        SCOPED_TRACE(std::to_string(stored.GetDay()) + " of " + std::to_string(stored.GetYear()));
        FocusStart();
        joined->SetDate(stored);
        Flush();
        const wxDateTime shown = date->GetValue();
        InputReports reports(scrolled);
        ClickInto(date);
        ClickAt(MiddleOnScreen(*start));
        ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == start; }));
        ClickInto(date);
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return !HasFocusIn(date); }));
        ClickInto(date);
        CommitFocusedValueControl(scrolled);
        FocusStart();
        CommitFocusedValueControl(scrolled);
        EXPECT_TRUE(reports.reports.empty());
        EXPECT_EQ(date->GetValue(), shown);
    }
    // A date typed over it is the user's: the text the picker shows for it.
    const wxDateTime typedDate(3, wxDateTime::Feb, 2008);
    joined->SetDate(ShortDate::ShortDateFromDateTime(typedDate));
    wxTextCtrl* dateText = TextOfDate(*date);
    ASSERT_NE(dateText, nullptr);
    const wxString typed = dateText->GetValue();
    ASSERT_FALSE(typed.empty());
    FocusStart();
    joined->SetDate(ShortDate(32767, 65535));
    InputReports reports(scrolled);
    ClickInto(date);
    ASSERT_TRUE(PressEditingKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(TypeText(typed.utf8_str()));
    PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([this] { return !HasFocusIn(date); }));
    EXPECT_FALSE(reports.reports.empty());
    EXPECT_EQ(date->GetValue(), typedDate);
}

// A key held down past the display's repeat delay, as a busy machine may
// hold the test between its press and its release, types once: the date
// typed over the date's text is the one written.
TEST_F(RealInputTest, AKeyHeldPastTheRepeatDelayTypesOnce)
{
    joined->SetDate(ShortDate(100, 1990));
    const wxDateTime typedDate(3, wxDateTime::Feb, 2008);
    const wxString typed = typedDate.Format(EditorDateCtrl::TextFormat());
    InputReports reports(scrolled);
    ClickInto(date);
    ASSERT_TRUE(SelectTextByKeys());
    ASSERT_TRUE(TypeTextHeld(typed.Left(1).utf8_str()));
    ASSERT_TRUE(TypeText(typed.Mid(1).utf8_str()));
    PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([this] { return !HasFocusIn(date); }));
    EXPECT_FALSE(reports.reports.empty());
    EXPECT_EQ(date->GetValue().FormatISODate().ToStdString(), typedDate.FormatISODate().ToStdString());
}

// Ticking an optional number sets it: leaving the spin writes the number it
// shows, within the range and not the one that means unset.
TEST_F(RealInputTest, TickingAnOptionalNumberWritesTheNumberShownWhenLeft)
{
    for (SpinCtrlPanel* panel : {plain, matches})
    {
        SCOPED_TRACE(panel->GetName().utf8_str().data());
        FocusStart();
        panel->SetValue(-1);
        auto* box = FindControl<wxCheckBox>(panel, "Enable");
        auto* spin = FindControl<EditorSpinCtrl>(panel, "Spin");
        ASSERT_TRUE(box && spin);
        ASSERT_FALSE(box->IsChecked());
        InputReports reports(scrolled);
        ASSERT_TRUE(ClickAt(MiddleOnScreen(*box)));
        ASSERT_TRUE(WaitFor([box] { return box->IsChecked(); }));
        EXPECT_TRUE(spin->IsEnabled());
        EXPECT_EQ(spin->GetTextValue(), "0");
        EXPECT_TRUE(reports.reports.empty());
        ASSERT_TRUE(ClickAt(MiddleOnScreen(*start)));
        ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == start; }));
        std::vector<long long> reported;
        for (const auto& report : reports.reports)
            if (report.from == panel->GetName())
                reported.push_back(report.number);
        EXPECT_EQ(reported, std::vector<long long>{0});
        // Shown again from the record, the number is set.
        panel->SetValue(reported.empty() ? -1 : reported[0]);
        EXPECT_TRUE(box->IsChecked());
        EXPECT_EQ(spin->GetTextValue(), "0");
    }
}

} // namespace
