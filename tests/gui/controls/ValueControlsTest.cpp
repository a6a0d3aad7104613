/*
 * Exercises the editor's value controls, built from an XRC layout held in a string: a spin
 * control, a text control, a clickable label, and two panels that pair a check box with a date or
 * spin control. The fixture loads the layout into a shown frame. A Recorder bound on the page
 * collects each change event the controls raise. Tests drive the controls with synthetic toolkit
 * events or by moving real focus under the display server. The rule checked throughout is that a
 * value shown by the program raises nothing, while a user edit raises exactly one event when the
 * control is left, spun or committed; other cases cover date-text parsing, lone surrogates in
 * shown text, and stored numbers outside the range or beyond int.
 */
#include <algorithm>
#include <vector>

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/controls/DatePanel.h"
#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/controls/EditorDateCtrl.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/ShownText.h"
#include "application/controls/SpinCtrlPanel.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// What one editor event carried.
struct Report
{
    // Stays wxID_NONE unless filled from an event.
    int id = wxID_NONE;
    // The event's int; for a number wider than int the typed-number test expects the low 32 bits
    // here.
    int value = 0;
    // The full number as GetEventNumber reads it, compared there with values beyond int.
    long long number = 0;
    wxString text;
    // The raw pointer the event carried; the Report neither owns nor copies what it points to.
    wxClientData* object = nullptr;
};

// Records the events of one type that reach a window.
class Recorder
{
public:
    // Binding here and unbinding in the destructor ties the handler to the Recorder's scope, so a
    // Recorder declared inside a loop body starts empty for each case.
    Recorder(wxWindow* window, const wxEventTypeTag<wxCommandEvent>& type) : m_window(window), m_type(type)
    {
        window->Bind(type, &Recorder::OnEvent, this);
    }
    ~Recorder() { m_window->Unbind(m_type, &Recorder::OnEvent, this); }
    // Copying is deleted because the binding is keyed on this; a copy would hold no binding of its
    // own, yet its destructor would still try to unbind.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The handler does not call Skip, so the event is handled here at the page.
    void OnEvent(wxCommandEvent& event)
    {
        reports.push_back(
            {event.GetId(), event.GetInt(), GetEventNumber(event), event.GetString(), event.GetClientObject()});
    }
    // Public so tests can read it and clear it between steps.
    std::vector<Report> reports;

private:
    // The window must outlive the Recorder, since the destructor unbinds through this pointer.
    wxWindow* m_window;
    wxEventTypeTag<wxCommandEvent> m_type;
};

// A page as the pages hold the controls, loaded from its own layout text.
const char* kValuePage = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxFrame" name="Host">
    <object class="wxPanel" name="Page">
      <object class="wxBoxSizer">
        <orient>wxVERTICAL</orient>
        <object class="sizeritem">
          <object class="wxSpinCtrl" name="Number" subclass="EditorSpinCtrl">
            <min>0</min><max>500</max><value>3</value>
          </object>
        </object>
        <object class="sizeritem">
          <object class="wxTextCtrl" name="Name" subclass="EditorTextCtrl"><value>Old</value></object>
        </object>
        <object class="sizeritem">
          <object class="wxStaticText" name="Label" subclass="ClickableLabel"><label>Open</label></object>
        </object>
        <object class="sizeritem"><object class="DatePanel" name="Joined"/></object>
        <object class="sizeritem"><object class="SpinCtrlPanel" name="Plain"/></object>
        <object class="sizeritem">
          <object class="SpinCtrlPanel" name="Matches">
            <invalid>-1</invalid><min>-1</min><max>127</max>
          </object>
        </object>
        <object class="sizeritem">
          <object class="wxButton" name="Other"><label>Other</label></object>
        </object>
      </object>
    </object>
  </object>
</resource>)";

// Each test gets a fresh frame built from kValuePage, shown and flushed before the body runs.
class ValueControlsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        // The application's resources load before the page's own layout text; LoadFrame then
        // builds the frame named Host from that text.
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(LoadLayoutText(kValuePage, "Host"));
        host = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
        ASSERT_NE(host, nullptr);
        page = FindControl<wxPanel>(host, "Page");
        ASSERT_NE(page, nullptr);
        // Showing and flushing realizes the native widgets, which the focus tests and the
        // entry-width check rely on.
        host->Show();
        Flush();
    }

    // Moves the focus into the control and on to the other, on the screen.
    void FocusAndLeave(wxWindow* control, wxWindow* other)
    {
        // Raising the frame first lets it take the real keyboard focus; each Flush lets the
        // toolkit deliver the resulting focus events before the next step.
        host->Raise();
        control->SetFocus();
        Flush();
        other->SetFocus();
        Flush();
    }

    // Sends a synthetic kill-focus event to the named control without moving the real focus, so a
    // test can check one leave on its own and repeat it.
    static void LoseFocus(wxWindow* root, const wxString& name)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS);
        SendToControl(root, name, event);
    }

    // Both are set in SetUp; host is where controls are looked up, and page is where a Recorder
    // binds, since the controls' events reach it from below.
    wxFrame* host = nullptr;
    wxPanel* page = nullptr;
};

// ClickableLabel and the three value controls come from layouts by class
// name; the two panels through their handlers.
TEST_F(ValueControlsTest, LayoutsCreateTheControlsByClassName)
{
    EXPECT_NE(FindControl<EditorSpinCtrl>(host, "Number"), nullptr);
    EXPECT_NE(FindControl<EditorTextCtrl>(host, "Name"), nullptr);
    EXPECT_NE(FindControl<ClickableLabel>(host, "Label"), nullptr);
    DatePanel* date = FindControl<DatePanel>(host, "Joined");
    ASSERT_NE(date, nullptr);
    // The panel keeps the id of its layout name, which is the id its reports carry in the panel
    // tests.
    EXPECT_EQ(date->GetId(), XRCID("Joined"));
    EXPECT_NE(FindControl<wxCheckBox>(date, "EnableDate"), nullptr);
    EXPECT_NE(FindControl<EditorDateCtrl>(date, "Date"), nullptr);
    SpinCtrlPanel* spin = FindControl<SpinCtrlPanel>(host, "Matches");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetId(), XRCID("Matches"));
    EXPECT_NE(FindControl<EditorSpinCtrl>(spin, "Spin"), nullptr);
    // Each class must be registered under this name with wx's class information, so the layout's
    // subclass and handler lookups can find it.
    for (const char* name : {"EditorSpinCtrl", "EditorTextCtrl", "EditorDateCtrl", "ClickableLabel", "DatePanel",
                             "SpinCtrlPanel", "DatePanelXmlHandler", "SpinCtrlPanelXmlHandler"})
        EXPECT_NE(wxClassInfo::FindClass(name), nullptr) << name;
}

TEST_F(ValueControlsTest, SpinControlReportsASpinOnceAndNothingWhenSet)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    ASSERT_NE(spin, nullptr);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);

    // A value shown by the program, even one followed by a leave, must raise nothing.
    spin->ShowStored(12);
    Flush();
    LoseFocus(host, "Number");
    EXPECT_TRUE(recorder.reports.empty());

    // A spin moves the number, then the toolkit tells of it.
    spin->SetValue(13);
    // The synthetic wxEVT_SPINCTRL plays the toolkit's notice that follows the SetValue.
    wxSpinEvent spun(wxEVT_SPINCTRL);
    spun.SetPosition(13);
    SendToControl(host, "Number", spun);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 13);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Number"));

    // Reported once, the number is the page's: leaving reports no more.
    LoseFocus(host, "Number");
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(ValueControlsTest, TypedSpinTextIsReportedOnceAsTheValueWhenLeft)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    ASSERT_NE(spin, nullptr);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);
    // The text goes into the entry with no spin event; the test expects the leave alone to parse
    // it, report 42 once, and make GetValue agree.
    spin->SetValue("42");
    Flush();
    LoseFocus(host, "Number");
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 42);
    EXPECT_EQ(spin->GetValue(), 42);
}

TEST_F(ValueControlsTest, TextControlReportsOnlyATextTheUserChanged)
{
    Recorder recorder(page, EditorTextCtrlChangedEvent);
    auto* text = FindControl<EditorTextCtrl>(host, "Name");
    ASSERT_NE(text, nullptr);
    text->ShowStored("Set by the page");
    Flush();
    LoseFocus(host, "Name");
    EXPECT_TRUE(recorder.reports.empty());

    // ChangeValue raises no text event, yet the leave must still report the edit; the second leave
    // checks that it is reported only once.
    text->ChangeValue("Typed");
    LoseFocus(host, "Name");
    LoseFocus(host, "Name");
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].text, "Typed");
    EXPECT_EQ(recorder.reports[0].id, XRCID("Name"));
}

TEST_F(ValueControlsTest, ClickableLabelReportsALeftClickAndPassesItOn)
{
    Recorder recorder(page, ClickableLabelClickedEvent);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    // A false return means the label skipped the event after reporting it, leaving the click to
    // the toolkit's own handling.
    EXPECT_FALSE(SendToControl(host, "Label", down)); // skipped on
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Label"));
}

// Real focus changes under the display server.
TEST_F(ValueControlsTest, MovingTheFocusReportsTheControlLeft)
{
    auto* text = FindControl<EditorTextCtrl>(host, "Name");
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_TRUE(text && other);
    Recorder recorder(page, EditorTextCtrlChangedEvent);
    // The text still holds the layout's "Old", which never passed through ShowStored, and the test
    // expects one report from a real focus change.
    FocusAndLeave(text, other);
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(ValueControlsTest, LeavingATypedSpinControlReportsOnce)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_TRUE(spin && other);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);
    // Typed text followed by a real focus change must yield exactly one report, however many focus
    // events the toolkit delivers.
    spin->SetValue("77");
    FocusAndLeave(spin, other);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 77);
}

// A date's text is read whole: one date in the format, its year of one to
// five digits, and nothing else.
TEST(ReadDateText, TakesOnlyATextThatIsOneDateInTheFormat)
{
    struct Case
    {
        const char* text;
        const char* format;
        wxDateTime read; // invalid: no date
    };
    const char* const us = "%m/%d/%Y";
    // Accepted cases have years of one to five digits, including years past 65535. Rejected cases
    // cover a sixth year digit, leading or trailing text, a padded month, wrong separators,
    // missing fields, impossible days such as 29 February 2001, and a format that expects a month
    // name.
    const Case cases[] = {
        {"7/14/1985", us, wxDateTime(14, wxDateTime::Jul, 1985)},
        {"07/04/0005", us, wxDateTime(4, wxDateTime::Jul, 5)},
        {"3/4/5", us, wxDateTime(4, wxDateTime::Mar, 5)},
        {"3/4/19805", us, wxDateTime(4, wxDateTime::Mar, 19805)},
        {"12/31/65535", us, wxDateTime(31, wxDateTime::Dec, 65535)},
        {"1/1/65536", us, wxDateTime(1, wxDateTime::Jan, 65536)},
        {"2/29/2000", us, wxDateTime(29, wxDateTime::Feb, 2000)},
        {"14.7.1985", "%d.%m.%Y", wxDateTime(14, wxDateTime::Jul, 1985)},
        {"3/4/198055", us, wxDateTime()},
        {"3/4/2005/7", us, wxDateTime()},
        {"3/4/2005 ", us, wxDateTime()},
        {" 3/4/2005", us, wxDateTime()},
        {"003/4/2005", us, wxDateTime()},
        {"3-4-2005", us, wxDateTime()},
        {"3/4/", us, wxDateTime()},
        {"3/4", us, wxDateTime()},
        {"", us, wxDateTime()},
        {"13/1/2000", us, wxDateTime()},
        {"0/1/2000", us, wxDateTime()},
        {"1/0/2000", us, wxDateTime()},
        {"2/29/2001", us, wxDateTime()},
        {"4/31/2001", us, wxDateTime()},
        {"7/14/1985", "%b %d %Y", wxDateTime()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text) + " as " + c.format);
        const wxDateTime read = ReadDateText(c.text, c.format);
        // Validity is compared first; the dates are compared as ISO text only when both are valid,
        // since an invalid wxDateTime has no date to format.
        EXPECT_EQ(read.IsValid(), c.read.IsValid());
        if (read.IsValid() && c.read.IsValid())
        {
            EXPECT_EQ(read.FormatISODate().ToStdString(), c.read.FormatISODate().ToStdString());
        }
    }
}

TEST_F(ValueControlsTest, LeavingTheDatePickerReportsOnce)
{
    // Date is the control inside the DatePanel named Joined, and the recorder listens for the
    // panel's event, not for one from the date control itself.
    auto* date = FindControl<EditorDateCtrl>(host, "Date");
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_TRUE(date && other);
    Recorder panelReports(page, DatePanelChangedEvent);
    FocusAndLeave(date, other);
    EXPECT_EQ(panelReports.reports.size(), 1u);
}

TEST_F(ValueControlsTest, CommitReportsTheFocusedControlInsideTheWindow)
{
    auto* text = FindControl<EditorTextCtrl>(host, "Name");
    ASSERT_NE(text, nullptr);
    Recorder recorder(page, EditorTextCtrlChangedEvent);
    host->Raise();
    text->SetFocus();
    Flush();
    ASSERT_EQ(wxWindow::FindFocus(), text);
    text->ChangeValue("Typed");

    // With the focus in Name, a window that does not contain the focus commits nothing and returns
    // false.
    EXPECT_FALSE(CommitFocusedValueControl(FindControl<wxWindow>(host, "Joined")));
    EXPECT_TRUE(recorder.reports.empty());
    // Committing from the page reports the typed text once and leaves the focus where it was.
    EXPECT_TRUE(CommitFocusedValueControl(page));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].text, "Typed");
    EXPECT_EQ(wxWindow::FindFocus(), text);

    FindControl<wxWindow>(host, "Other")->SetFocus();
    Flush();
    recorder.reports.clear();
    // With the focus on the button, no value control has the focus, so the call without a window
    // returns false and reports nothing.
    EXPECT_FALSE(CommitFocusedValueControl());
    EXPECT_TRUE(recorder.reports.empty());
}

// What a page stores may lie outside the range a spin control offers for
// typing, or beyond what a 32-bit int holds: the control shows it as stored,
// and leaving it without an edit writes nothing.
struct StoredNumber
{
    const char* what;
    // The range offered for typing, given to SetRange.
    int min;
    int max;
    // The stored field's type, as its smallest and largest value.
    long long typeMin;
    // Together with typeMin, given to SetValueType.
    long long typeMax;
    // May lie outside both min..max and int, as the capacities 2268481301 and 4294967295 do.
    long long stored;
};

// Shows the number in the spin control with its range and type.
void Show(wxFrame& host, EditorSpinCtrl& spin, const StoredNumber& number)
{
    // The range and type are set first and the stored value is shown last, after the layout, so it
    // meets the final range and entry width.
    spin.SetRange(number.min, number.max);
    spin.SetValueType(number.typeMin, number.typeMax);
    // The entry's width follows the range: the control gets its new size
    // at once, before the toolkit allocates it.
    host.Fit();
    spin.GetParent()->Layout();
    spin.ShowStored(number.stored);
}

// Every entry stores a value outside min..max. Three of them also reach past what that range
// allows: 2268481301 and 4294967295 lie above the largest int, and -2147483648 is the smallest int
// while min is 0.
const StoredNumber kStoredNumbers[] = {
    {"a year after the years offered", 1850, 2010, 0, 65535, 61794},
    {"a year before them", 1850, 2010, 0, 65535, 5},
    {"a level above 100", 0, 100, 0, 255, 159},
    {"a capacity above the largest int", 0, 2147483647, 0, 4294967295LL, 2268481301LL},
    {"the largest unsigned 32-bit number", 0, 2147483647, 0, 4294967295LL, 4294967295LL},
    {"a severity below the range", -30, 30, -128, 127, -128},
    {"the smallest int", 0, 2147483647, -2147483648LL, 2147483647, -2147483648LL},
};

TEST_F(ValueControlsTest, ASpinControlShowsAStoredValueOutsideItsRangeAndALeaveReportsNothing)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_TRUE(spin && other);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);
    for (const StoredNumber& number : kStoredNumbers)
    {
        SCOPED_TRACE(number.what);
        Show(*host, *spin, number);
        // GetValue returns the stored number unchanged, not clamped to min..max.
        EXPECT_EQ(spin->GetValue(), number.stored);
        // The entry holds the full decimal, for example "4294967295" for the unsigned maximum, not
        // a clamped or wrapped int.
        EXPECT_EQ(spin->GetTextValue(), wxString::Format("%lld", number.stored));
        EXPECT_EQ(spin->GetMin(), number.min);
        EXPECT_EQ(spin->GetMax(), number.max);
        // The entry has room for every character of the value, also outside
        // what the user may type.
        EXPECT_GE(gtk_entry_get_width_chars(GTK_ENTRY(spin->GetHandle())),
                  int(wxString::Format("%lld", number.stored).length()));

        // Three ways of leaving are tried in turn: a synthetic leave, a real focus change, and a
        // commit while focused. None of them may report anything or change the value.
        LoseFocus(host, "Number");
        FocusAndLeave(spin, other);
        host->Raise();
        spin->SetFocus();
        Flush();
        CommitFocusedValueControl(page);
        other->SetFocus();
        Flush();
        EXPECT_TRUE(recorder.reports.empty());
        EXPECT_EQ(spin->GetValue(), number.stored);
        recorder.reports.clear();
    }
}

// What the user types is kept within the range offered, and within the
// stored type's where that is narrower; a 32-bit unsigned field takes its
// whole range, and its report carries the number and its low 32 bits.
TEST_F(ValueControlsTest, ATypedNumberIsReportedWithinTheRangeAndTheStoredType)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    ASSERT_NE(spin, nullptr);
    struct Typed
    {
        StoredNumber number;
        const char* text;
        // What GetValue must end with and the report must carry: 3000 under max 2010 gives 2010,
        // 5000000000 in a uint32 field gives 4294967295, -5 gives 0, and 700 in a byte gives 255.
        long long reported;
    } const cases[] = {
        {{"a year past the range", 1850, 2010, 0, 65535, 1990}, "3000", 2010},
        {{"a year typed over one stored outside", 1850, 2010, 0, 65535, 61794}, "2001", 2001},
        {{"the same year stored outside, typed back", 1850, 2010, 0, 65535, 61794}, "61794", 61794},
        {{"a capacity above the largest int", 0, 2147483647, 0, 4294967295LL, 10}, "3000000000", 3000000000LL},
        {{"a capacity past 32 bits", 0, 2147483647, 0, 4294967295LL, 10}, "5000000000", 4294967295LL},
        {{"a negative capacity", 0, 2147483647, 0, 4294967295LL, 10}, "-5", 0},
        {{"a byte past its type", 0, 1000, 0, 255, 10}, "700", 255},
        {{"a signed byte in range", -128, 127, -128, 127, 10}, "-100", -100},
    };
    for (const Typed& typed : cases)
    {
        SCOPED_TRACE(typed.number.what);
        Show(*host, *spin, typed.number);
        // The Recorder is declared inside the loop, so each case counts only its own reports.
        Recorder recorder(page, EditorSpinCtrlChangedEvent);
        spin->SetValue(typed.text);
        // A text event follows the typing, as the toolkit would send after an edit.
        wxCommandEvent typing(wxEVT_TEXT);
        typing.SetString(typed.text);
        SendToControl(host, "Number", typing);
        LoseFocus(host, "Number");
        EXPECT_EQ(spin->GetValue(), typed.reported);
        // The number shown typed back writes nothing.
        const size_t reports = typed.reported == typed.number.stored ? 0u : 1u;
        ASSERT_EQ(recorder.reports.size(), reports);
        if (reports)
        {
            EXPECT_EQ(recorder.reports[0].number, typed.reported);
            // value holds the low 32 bits as an int: 3000000000 becomes -1294967296, and
            // 4294967295 becomes -1.
            EXPECT_EQ(recorder.reports[0].value, static_cast<int>(static_cast<uint32_t>(typed.reported)));
        }
        // A second leave must not report again.
        LoseFocus(host, "Number");
        EXPECT_EQ(recorder.reports.size(), reports);
    }
}

// A step from a stored value outside the range goes one step toward it.
TEST_F(ValueControlsTest, AStepFromAValueOutsideTheRangeGoesOneStepTowardIt)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    ASSERT_NE(spin, nullptr);
    spin->SetRange(1850, 2010);
    // The template form takes uint16_t's range of 0 to 65535, so 61794 fits the type though not
    // 1850..2010.
    spin->SetValueType<uint16_t>();
    spin->ShowStored(61794);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);
    // One step down from 61794 is 61793. The synthetic event's position is left at its default, so
    // the expected report comes from the control's own value, which stays outside the range rather
    // than jumping into it.
    spin->SetValue(61793);
    wxSpinEvent spun(wxEVT_SPINCTRL);
    SendToControl(host, "Number", spun);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 61793);
    EXPECT_EQ(spin->GetValue(), 61793);
}

TEST_F(ValueControlsTest, ATextTheControlCannotHoldIsNotReportedUntilEdited)
{
    auto* text = FindControl<EditorTextCtrl>(host, "Name");
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_TRUE(text && other);
    Recorder recorder(page, EditorTextCtrlChangedEvent);
    wxString stored = "Lone ";
    // 0xD800 on its own is a lone high surrogate, which the entry cannot hold.
    stored += wxUniChar(0xD800);
    stored += " surrogate";
    text->ShowStored(stored);
    Flush();
    // The entry shows the replacement character where the surrogate was, so what is shown differs
    // from what is stored.
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8("Lone \xEF\xBF\xBD surrogate"));
    // A visit without an edit must not write the replaced text back over the stored one.
    FocusAndLeave(text, other);
    LoseFocus(host, "Name");
    EXPECT_TRUE(recorder.reports.empty());

    // A real edit is then reported as typed.
    text->ChangeValue("Edited");
    LoseFocus(host, "Name");
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].text, "Edited");
}

TEST(ShownTextTest, LoneSurrogatesShowAsTheReplacementCharacter)
{
    const wxString replacement(wxUniChar(0xFFFD));
    // In "two in a row", a high unit is followed by a low unit, but each is added as its own
    // character, and the test expects both to be replaced.
    const struct
    {
        const char* name;
        std::vector<wxUniChar> stored;
        wxString shown;
    } cases[] = {
        {"plain", {'A', 'b'}, "Ab"},
        {"empty", {}, ""},
        {"high alone", {'A', wxUniChar(0xD800), 'b'}, "A" + replacement + "b"},
        {"low alone at the end", {'A', wxUniChar(0xDFFF)}, "A" + replacement},
        {"two in a row", {wxUniChar(0xDBFF), wxUniChar(0xDC00)}, replacement + replacement},
        {"beside the surrogate range",
         {wxUniChar(0xD7FF), wxUniChar(0xE000)},
         wxString(wxUniChar(0xD7FF)) + wxUniChar(0xE000)},
    };
    for (const auto& c : cases)
    {
        wxString stored;
        for (wxUniChar unit : c.stored)
            stored += unit;
        // ShownText must return a new string and leave its argument as it was.
        const wxString before = stored;
        EXPECT_EQ(ShownText(stored), c.shown) << c.name;
        EXPECT_EQ(stored, before) << c.name;
    }
}

// A panel with a check box in front of its value control, found by the
// names of the panel, its box and its control.
template <class Panel, class Value>
class CheckedPanelTest : public ValueControlsTest
{
protected:
    // The names are kept as given and looked up in SetUp, so they must outlive the fixture, which
    // string literals do.
    CheckedPanelTest(const char* panelName, const char* boxName, const char* valueName)
        : m_panelName(panelName), m_boxName(boxName), m_valueName(valueName)
    {
    }

    void SetUp() override
    {
        ValueControlsTest::SetUp();
        // The box and value control are searched within the panel rather than the host, because
        // Plain and Matches each hold a control named Spin.
        panel = FindControl<Panel>(host, m_panelName);
        ASSERT_NE(panel, nullptr);
        box = FindControl<wxCheckBox>(panel, m_boxName);
        value = FindControl<Value>(panel, m_valueName);
        ASSERT_TRUE(box && value);
    }

    // Sets the box first, then sends the check-box event the toolkit would raise, carrying the
    // tick in its int.
    void Click(bool tick)
    {
        box->SetValue(tick);
        wxCommandEvent click(wxEVT_CHECKBOX);
        click.SetInt(tick);
        SendToControl(panel, m_boxName, click);
    }

    Panel* panel = nullptr;
    wxCheckBox* box = nullptr;
    Value* value = nullptr;

private:
    const char* m_panelName;
    const char* m_boxName;
    const char* m_valueName;
};

// The date panel's reports carry its own client object with the date.
class DatePanelTest : public CheckedPanelTest<DatePanel, EditorDateCtrl>
{
protected:
    DatePanelTest() : CheckedPanelTest("Joined", "EnableDate", "Date") {}

    // Reads the date from the report's client object. A missing or foreign object fails the test
    // and yields ShortDate(-1, 0), so later checks fail rather than crash.
    static ShortDate Reported(const Report& report)
    {
        auto* data = dynamic_cast<DateClientData*>(report.object);
        EXPECT_NE(data, nullptr);
        return data ? data->GetDate() : ShortDate(-1, 0);
    }

    // A reference to the inherited pointer, so it sees the value SetUp assigns later.
    EditorDateCtrl*& date = value;
};

TEST_F(DatePanelTest, SetDateShowsTheDateWithoutReporting)
{
    Recorder recorder(page, DatePanelChangedEvent);
    // ShortDate counts days from zero: January is 0-30, February 31-58, and so on, so day 181 is 1
    // July in a non-leap year.
    panel->SetDate(ShortDate(181, 2006));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(date->IsEnabled());
    EXPECT_EQ(date->GetValue(), wxDateTime(1, wxDateTime::Jul, 2006));

    panel->SetDate(GetEmptyDate());
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(date->IsEnabled());
    // A date not after the empty one counts as empty; the greyed control
    // still shows the date that is stored.
    panel->SetDate(ShortDate(10, 1899));
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(date->IsEnabled());
    // Day 10 of 1899 shows as 11 January.
    EXPECT_EQ(date->GetValue(), wxDateTime(11, wxDateTime::Jan, 1899));
    panel->SetDate(ShortDate(40, 1880));
    // Day 40 of 1880 is 10 February: 31 January days, then 9 more.
    EXPECT_EQ(date->GetValue(), wxDateTime(10, wxDateTime::Feb, 1880));
    // Flush lets any queued event arrive before the check that none was raised.
    Flush();
    EXPECT_TRUE(recorder.reports.empty());
}

// What the box shows is what is stored: clearing it reports the empty date,
// ticking it the game's start date, each once and at once.
TEST_F(DatePanelTest, ClearingTheBoxReportsTheEmptyDateAndTickingItTheStartDate)
{
    // Day 40 of 2007, 10 February.
    panel->SetDate(ShortDate(40, 2007));
    Recorder recorder(page, DatePanelChangedEvent);
    Click(false);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Joined"));
    EXPECT_TRUE(Reported(recorder.reports[0]).IsEmpty());
    EXPECT_FALSE(date->IsEnabled());
    // The cleared control shows 1 January 1900.
    EXPECT_EQ(date->GetValue(), wxDateTime(1, wxDateTime::Jan, 1900));

    Click(true);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[1].id, XRCID("Joined"));
    // With no ticked-date source set, the tick stores 1 July 2006, which is day 181.
    EXPECT_TRUE(Reported(recorder.reports[1]).Equals(ShortDate(181, 2006)));
    EXPECT_TRUE(date->IsEnabled());
    EXPECT_EQ(date->GetValue(), wxDateTime(1, wxDateTime::Jul, 2006));
    // The date shown is the one stored: leaving it reports nothing more.
    LoseFocus(panel, "Date");
    EXPECT_EQ(recorder.reports.size(), 2u);
}

// A tick stores the date the panel is given to tick; an empty one refuses
// the tick: the box goes back and nothing is reported.
TEST_F(DatePanelTest, ATickReportsTheTickedDateOrIsRefused)
{
    panel->SetDate(GetEmptyDate());
    Recorder recorder(page, DatePanelChangedEvent);
    ShortDate ticked(182, 2006);
    // The lambda captures ticked by reference, so changing ticked changes what the next tick
    // stores.
    panel->SetTickedDate([&ticked] { return ticked; });
    Click(true);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Reported(recorder.reports[0]).Equals(ShortDate(182, 2006)));
    EXPECT_EQ(date->GetValue(), wxDateTime(2, wxDateTime::Jul, 2006));

    panel->SetDate(GetEmptyDate());
    // A default ShortDate is expected to count as empty, so this tick is refused.
    ticked = ShortDate();
    Click(true);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(date->IsEnabled());
    // The source is cleared before ticked goes out of scope, since the panel holds a lambda that
    // refers to it.
    panel->SetTickedDate(nullptr);
}

TEST_F(DatePanelTest, LeavingTheDateReportsItsDate)
{
    panel->SetDate(ShortDate(40, 2007));
    Recorder recorder(page, DatePanelChangedEvent);
    date->SetValue(wxDateTime(3, wxDateTime::Feb, 2008));
    // The child-focus event marks the date control as entered before the synthetic leave, as real
    // focus arriving would.
    wxChildFocusEvent enter(date);
    date->GetEventHandler()->ProcessEvent(enter);
    wxFocusEvent leave(wxEVT_KILL_FOCUS);
    EXPECT_FALSE(SendToControl(panel, "Date", leave)); // skipped on
    ASSERT_EQ(recorder.reports.size(), 1u);
    const ShortDate reported = Reported(recorder.reports[0]);
    // 3 February counts as 31 + 2 = 33 from zero.
    EXPECT_EQ(reported.GetDay(), 33);
    EXPECT_EQ(reported.GetYear(), 2008);
}

// A date the control shows as another (a day past the year's end, a day
// before its start) stays as stored while the user only visits it.
TEST_F(DatePanelTest, ADateTheControlCannotShowIsNotReportedUntilChanged)
{
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_NE(other, nullptr);
    Recorder recorder(page, DatePanelChangedEvent);
    // Day 400 lies past the end of 2006, day -5 lies before its start, and day 32767 of year 65535
    // lies far past any date. The control shows each as some other date, and none may be written
    // back on a visit.
    for (const ShortDate& stored : {ShortDate(400, 2006), ShortDate(-5, 2006), ShortDate(32767, 65535)})
    {
        panel->SetDate(stored);
        FocusAndLeave(date, other);
        LoseFocus(panel, "Date");
        EXPECT_TRUE(recorder.reports.empty()) << stored.GetDay() << " " << stored.GetYear();
    }
    // After a real change and an enter, a single leave reports once.
    date->SetValue(wxDateTime(3, wxDateTime::Feb, 2008));
    wxChildFocusEvent enter(date);
    date->GetEventHandler()->ProcessEvent(enter);
    LoseFocus(panel, "Date");
    EXPECT_EQ(recorder.reports.size(), 1u);
}

class SpinCtrlPanelTest : public CheckedPanelTest<SpinCtrlPanel, EditorSpinCtrl>
{
protected:
    SpinCtrlPanelTest() : CheckedPanelTest("Matches", "Enable", "Spin") {}

    EditorSpinCtrl*& spin = value;
};

TEST_F(SpinCtrlPanelTest, LayoutAttributesAndTheirDefaults)
{
    auto* plain = FindControl<EditorSpinCtrl>(FindControl<wxWindow>(host, "Plain"), "Spin");
    auto* matches = FindControl<EditorSpinCtrl>(FindControl<wxWindow>(host, "Matches"), "Spin");
    ASSERT_TRUE(plain && matches);
    // Plain sets no attributes, so it gets the defaults of 0 to 100.
    EXPECT_EQ(plain->GetMin(), 0);
    EXPECT_EQ(plain->GetMax(), 100);
    EXPECT_EQ(matches->GetMin(), -1);
    EXPECT_EQ(matches->GetMax(), 127);

    // The default invalid value is -1.
    auto* plainPanel = FindControl<SpinCtrlPanel>(host, "Plain");
    // With min lowered to -5, showing -1 clears the box while showing 0 ticks it.
    plainPanel->SetMin(-5);
    plainPanel->SetValue(-1);
    EXPECT_FALSE(FindControl<wxCheckBox>(plainPanel, "Enable")->IsChecked());
    plainPanel->SetValue(0);
    EXPECT_TRUE(FindControl<wxCheckBox>(plainPanel, "Enable")->IsChecked());
    plainPanel->SetMax(7);
    EXPECT_EQ(plain->GetMin(), -5);
    EXPECT_EQ(plain->GetMax(), 7);
}

TEST_F(SpinCtrlPanelTest, SetValueShowsTheValueWithoutReporting)
{
    Recorder recorder(page, SpinCtrlPanelChangedEvent);
    panel->SetValue(12);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(spin->IsEnabled());
    EXPECT_EQ(spin->GetValue(), 12);
    // Showing -1, the invalid value, clears the box and greys the control, yet the control still
    // holds -1.
    panel->SetValue(-1);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_EQ(spin->GetValue(), -1);
    Flush();
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(SpinCtrlPanelTest, ClearingReportsTheInvalidValueAndTheSpinReportsThrough)
{
    // With 99 as the invalid value, clearing the box reports 99 and puts it in the spin control.
    panel->SetInvalidValue(99);
    panel->SetValue(12);
    Recorder recorder(page, SpinCtrlPanelChangedEvent);
    Click(false);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 99);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Matches"));
    EXPECT_EQ(spin->GetValue(), 99);
    EXPECT_FALSE(spin->IsEnabled());

    // Ticking alone reports nothing here, unlike a tick on the date panel.
    Click(true);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(spin->IsEnabled());

    spin->SetValue(5);
    wxSpinEvent spun(wxEVT_SPINCTRL);
    spun.SetPosition(5);
    // A spin inside the panel is reported by the panel under its own id, Matches, not under the
    // inner control's id.
    SendToControl(panel, "Spin", spun);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[1].value, 5);
    EXPECT_EQ(recorder.reports[1].id, XRCID("Matches"));
}

// Without a value to show (no record part), the panel does not look set.
TEST_F(SpinCtrlPanelTest, ClearShowsTheBoxClearAndNoNumber)
{
    Recorder recorder(page, SpinCtrlPanelChangedEvent);
    panel->SetValue(0);
    ASSERT_TRUE(box->IsChecked());
    // Clear leaves the entry empty rather than showing the invalid value, and a leave afterwards
    // reports nothing.
    panel->Clear();
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_EQ(spin->GetTextValue(), "");
    LoseFocus(panel, "Spin");
    Flush();
    EXPECT_TRUE(recorder.reports.empty());
    panel->SetValue(7);
    EXPECT_EQ(spin->GetTextValue(), "7");
}

// An unsigned 32-bit field's -1 is its largest value: unset.
TEST_F(SpinCtrlPanelTest, TheInvalidValueOfAnUnsignedFieldClearsTheBox)
{
    panel->SetInvalidValue(-1);
    panel->SetMax(2147483647);
    panel->SetValueType<uint32_t>();
    panel->SetValue(4294967295LL);
    EXPECT_FALSE(box->IsChecked());
    // 4294967294 is one below the largest value, so it ticks the box and GetValue keeps it whole.
    panel->SetValue(4294967294LL);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(spin->GetValue(), 4294967294LL);
}

TEST_F(ValueControlsTest, Screenshot)
{
    FindControl<DatePanel>(host, "Joined")->SetDate(ShortDate(181, 2006));
    FindControl<SpinCtrlPanel>(host, "Matches")->SetValue(-1);
    FindControl<SpinCtrlPanel>(host, "Plain")->SetValue(40);
    host->Fit();
    // The values set first give the picture a ticked date, a cleared panel and a set one; the test
    // expects a non-empty result from SaveScreenshot.
    EXPECT_FALSE(SaveScreenshot(host, "ValueControls").empty());
}

} // namespace
