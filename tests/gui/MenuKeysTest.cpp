// The menu keys work from a date as from every other control, with real keys
// in the main frame on the sample database: with the focus in the text of a
// person's date of birth, as in a text, Alt and the letter of each menu
// opens that menu, Escape closes it, and nothing is written; Ctrl+Shift+S
// commits what was typed and opens the dialog of Save As.
#include <functional>
#include <memory>

#include <gtk/gtk.h>
#include <wx/combo.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/EditorDateCtrl.h"
#include "application/controls/SectionControls.h"
#include "database/Dates.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/InputReports.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

// The letter after the "&" of the menu's label, upper case; 0 when none.
int MnemonicOf(const wxString& label)
{
    // Find gives the first "&". Example: "&File" gives F, and "He&lp" gives l, which is raised to
    // L. With no "&", or a "&" as the last character, there is no letter and the result is 0.
    const int at = label.Find('&');
    if (at == wxNOT_FOUND || size_t(at) + 1 >= label.length())
        return 0;
    const int letter = int(label[size_t(at) + 1].GetValue());
    // Only ASCII lower case is raised: 'l' is 108, and 108 - 97 + 65 = 76, which is 'L'. Every
    // other character passes through unchanged.
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
}

// SetUp picks a person, opens that person's details section and finds the date-of-birth control
// and the first-name text. The tests then drive them with real key presses and clicks.
class MenuKeysTest : public SampleOnScreenFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the loop below reads its database and the steps after
        // it use its frame.
        SampleOnScreenFixture::SetUp();
        // Born on a day that a year later has too.
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            if (auto* candidate = dynamic_cast<ActualPerson*>(record);
                candidate && !candidate->GetDateOfBirth().IsEmpty() &&
                !(candidate->GetDateOfBirth().ToDateTime().GetMonth() == wxDateTime::Feb &&
                  candidate->GetDateOfBirth().ToDateTime().GetDay() == 29))
            {
                // The first person in table order with a birth date set that is not 29 February.
                // The Ctrl+Shift+S test adds one year, and 29 February has no same day in most
                // following years.
                person = candidate;
                break;
            }
        // A fatal failure in SetUp ends it, and gtest then skips the test body.
        ASSERT_NE(person, nullptr);
        Open(person);
        ASSERT_TRUE(ClickSection(*frame, kSectionPersonDetails));
        // The "Date" control is searched for only inside the "DateOfBirth" window. If birth is not
        // found, date stays null and the assertion below fails.
        auto* birth = FindControl<wxWindow>(Pages()->GetPage(), "DateOfBirth");
        date = birth ? FindControl<EditorDateCtrl>(birth, "Date") : nullptr;
        firstName = FindControl<wxTextCtrl>(Pages()->GetPage(), "FirstName");
        // The tests dereference TextOfDate without checking it, so its presence is required here.
        ASSERT_TRUE(date && firstName && TextOfDate(*date));
        // Clicks and keys only reach the control once it is on screen and enabled.
        ASSERT_TRUE(WaitFor([this] { return date->IsShownOnScreen() && date->IsEnabled(); }));
    }

    // The GTK widget that holds the keyboard focus in the frame's window. The tests compare it
    // with a control's native handle instead of asking wx which window has the focus.
    GtkWidget* ToolkitFocus() const { return gtk_window_get_focus(GTK_WINDOW(frame->GetHandle())); }

    // A click into the control's text, and the focus there.
    void ClickInto(wxWindow& control, wxTextCtrl& text)
    {
        const wxRect area = TextAreaOnScreen(control);
        // The click lands in the middle of the text area, and the focus must then be on the text's
        // own widget. FocusName is printed when the wait fails.
        ASSERT_TRUE(ClickAt(area.GetPosition() + wxPoint(area.width / 2, area.height / 2)));
        ASSERT_TRUE(WaitFor([this, &text] { return ToolkitFocus() == text.GetHandle(); })) << FocusName();
    }

    // m_menu is the menu's GTK widget, which is mapped only while the menu is open.
    bool IsMenuShown(size_t menu) const { return gtk_widget_get_mapped(frame->GetMenuBar()->GetMenu(menu)->m_menu); }

    bool IsAnyMenuShown() const
    {
        for (size_t menu = 0; menu < frame->GetMenuBar()->GetMenuCount(); ++menu)
            if (IsMenuShown(menu))
                return true;
        return false;
    }

    // Alt and each menu's letter with the focus in text, then Escape: the
    // menu opens, closes, and the focus is back in text.
    void ExpectEveryMenuOpensFrom(wxTextCtrl& text)
    {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu)
        {
            const wxString label = bar->GetMenuLabel(menu);
            SCOPED_TRACE(label.utf8_string());
            const int letter = MnemonicOf(label);
            // An ASSERT here returns from this helper only; the test then goes on with the steps
            // after the call.
            ASSERT_NE(letter, 0) << "a menu without a letter";
            PressKey(letter, wxMOD_ALT);
            // EXPECT, not ASSERT, so that a menu that did not open is still followed by Escape and
            // the remaining menus are still tried.
            EXPECT_TRUE(WaitFor([this, menu] { return IsMenuShown(menu); }))
                << "Alt+" << char(letter) << " opened no menu from " << FocusName();
            PressKey(WXK_ESCAPE);
            ASSERT_TRUE(WaitFor([this] { return !IsAnyMenuShown(); })) << "Escape left a menu open";
            // Each Alt press must start from the same text, so the focus has to be back there
            // before the next menu is tried.
            ASSERT_TRUE(WaitFor([this, &text] { return ToolkitFocus() == text.GetHandle(); })) << FocusName();
        }
    }

    // These are set in SetUp and point into the database and the window tree. The fixture never
    // deletes them.
    ActualPerson* person = nullptr;
    EditorDateCtrl* date = nullptr;
    wxTextCtrl* firstName = nullptr;
};

TEST_F(MenuKeysTest, AltAndAMenusLetterOpensTheMenuFromADateAsFromAText)
{
    // A record of the files written so far, checked at the end together with reports to show that
    // the menu keys wrote nothing.
    const FolderFiles loaded = WrittenFiles();
    InputReports reports(frame, InputReports::EveryKind());
    {
        SCOPED_TRACE("from the date's text");
        wxTextCtrl& text = *TextOfDate(*date);
        // Both the shown text and the control's value are kept. Comparing them as ISO dates
        // ignores the time of day and prints readable dates on failure.
        const wxString shown = text.GetValue();
        const wxDateTime value = date->GetValue();
        ClickInto(*date, text);
        ExpectEveryMenuOpensFrom(text);
        EXPECT_EQ(text.GetValue().utf8_string(), shown.utf8_string());
        EXPECT_EQ(date->GetValue().FormatISODate().utf8_string(), value.FormatISODate().utf8_string());
    }
    {
        SCOPED_TRACE("from a text");
        const wxString shown = firstName->GetValue();
        ClickInto(*firstName, *firstName);
        ExpectEveryMenuOpensFrom(*firstName);
        EXPECT_EQ(firstName->GetValue().utf8_string(), shown.utf8_string());
    }
    ExpectNothingWritten(frame, reports, loaded);
}

TEST_F(MenuKeysTest, CtrlShiftSCommitsWhatWasTypedAndOpensSaveAsFromADateAsFromAText)
{
    const ShortDate born = person->GetDateOfBirth();
    // If birth is 1985-03-14, later is 1986-03-14. The typed text is the shown text with "1985"
    // replaced by "1986". The count must be exactly 1, so a year that is missing or appears twice
    // in the text stops the test.
    const wxDateTime later = born.ToDateTime() + wxDateSpan::Year();
    // The text the date shows for a year later, in the picker's own format.
    wxTextCtrl& dateText = *TextOfDate(*date);
    const wxString shown = dateText.GetValue();
    wxString typedDate = shown;
    ASSERT_EQ(typedDate.Replace(wxString::Format("%d", later.GetYear() - 1), wxString::Format("%d", later.GetYear())),
              1u)
        << shown;
    // Each case gives the control to click, the text to type into, what to type, and a check that
    // the person now holds what was typed.
    struct Case
    {
        const char* name;
        wxWindow* control;
        wxTextCtrl* text;
        std::string typed;
        std::function<bool()> holdsTyped;
    };
    const Case cases[] = {
        {"the date's text", date, &dateText, typedDate.utf8_string(),
         [this, later] { return person->GetDateOfBirth().Equals(ShortDate::ShortDateFromDateTime(later)); }},
        {"a text", firstName, firstName, "zed", [this] { return person->GetFirstName() == "zed"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickInto(*c.control, *c.text);
        // Ctrl+A selects the whole text, so what is typed replaces it instead of being added to
        // it.
        ASSERT_TRUE(PressEditingKey('A', wxMOD_CONTROL));
        ASSERT_TRUE(TypeText(c.typed.c_str()));
        // The flag is shared so that the test can read what the handler set, however long the
        // dialogs helper keeps the handler.
        auto heldWhenShown = std::make_shared<bool>(false);
        // Runs when the dialog shows. It records whether the typed value was already in the person
        // at that moment, checks that there is a name field, and cancels so that nothing is saved.
        Dialogs().Add([heldWhenShown, &c](wxDialog& dialog) {
            *heldWhenShown = c.holdsTyped();
            auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("Name"));
            EXPECT_TRUE(name && name->IsEnabled()) << "no name to save under";
            return int(wxID_CANCEL);
        });
        // The count is taken before the press, so the wait below sees a new dialog and not one
        // shown in an earlier case.
        const size_t before = Dialogs().GetShown().size();
        ASSERT_TRUE(PressKey('S', wxMOD_CONTROL | wxMOD_SHIFT));
        ASSERT_TRUE(WaitFor([this, before] { return Dialogs().GetShown().size() > before; }))
            << "Ctrl+Shift+S opened no dialog from " << FocusName();
        EXPECT_EQ(Dialogs().GetShown().back().title, "Save Database");
        EXPECT_TRUE(*heldWhenShown) << "what was typed was not committed before the dialog";
        // After the cancel, the committed value must still be held.
        EXPECT_TRUE(c.holdsTyped());
    }
}

// With the date's calendar open, a menu key closes it as Escape does, then
// does what it does from the date.
TEST_F(MenuKeysTest, AMenuKeyWithTheCalendarOpenClosesItFirst)
{
    const FolderFiles loaded = WrittenFiles();
    wxTextCtrl& text = *TextOfDate(*date);
    const wxString shown = text.GetValue();
    const wxDateTime value = date->GetValue();
    wxComboCtrl* combo = nullptr;
    // The combo is looked for among the date's direct children only; if several match, the last
    // one is used.
    for (wxWindow* child : date->GetChildren())
        if (auto* found = dynamic_cast<wxComboCtrl*>(child))
            combo = found;
    ASSERT_NE(combo, nullptr);
    InputReports reports(frame, InputReports::EveryKind());
    // Opens the calendar with Alt+Down, then presses Right to move the date, so the value visibly
    // changes. Its ASSERTs return from the lambda only, which is why each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the block.
    const auto openCalendarAndMove = [&] {
        ClickInto(*date, text);
        PressKey(WXK_DOWN, wxMOD_ALT);
        ASSERT_TRUE(WaitFor([combo] { return combo->IsPopupShown(); })) << "the calendar did not open";
        PressKey(WXK_RIGHT);
        // date is captured by value, so the check reads the control itself and not the fixture.
        ASSERT_TRUE(WaitFor([date = date, value] { return date->GetValue() != value; }));
    };
    {
        SCOPED_TRACE("Alt+F");
        ASSERT_NO_FATAL_FAILURE(openCalendarAndMove());
        PressKey('F', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([this] { return IsMenuShown(0); })) << "Alt+F opened no menu";
        // The menu key must close the calendar as well as open the menu.
        EXPECT_FALSE(combo->IsPopupShown());
        PressKey(WXK_ESCAPE);
        ASSERT_TRUE(WaitFor([this] { return !IsAnyMenuShown(); })) << "Escape left a menu open";
    }
    {
        SCOPED_TRACE("Ctrl+Shift+S");
        ASSERT_NO_FATAL_FAILURE(openCalendarAndMove());
        auto closedFirst = std::make_shared<bool>(false);
        Dialogs().Add([closedFirst, combo](wxDialog&) {
            *closedFirst = !combo->IsPopupShown();
            return int(wxID_CANCEL);
        });
        const size_t before = Dialogs().GetShown().size();
        PressKey('S', wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(WaitFor([this, before] { return Dialogs().GetShown().size() > before; })) << "no dialog opened";
        EXPECT_EQ(Dialogs().GetShown().back().title, "Save Database");
        EXPECT_TRUE(*closedFirst) << "the dialog opened beneath the calendar";
    }
    // Right had moved the value, yet the text and the value must both match the start. The menu
    // key must drop the calendar's move as Escape does, and nothing may be written.
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(text.GetValue().utf8_string(), shown.utf8_string());
    EXPECT_EQ(date->GetValue().FormatISODate().utf8_string(), value.FormatISODate().utf8_string());
    ExpectNothingWritten(frame, reports, loaded);
}

} // namespace
