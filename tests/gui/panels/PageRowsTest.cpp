#include <memory>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include "application/controls/EditorDateCtrl.h"
#include "application/panels/DatabaseRecordPanel.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// A record of every kind of field, with a part that it may lack.
struct Gear
{
    int level = 0;
};

class Sheet : public DatabaseRecord
{
public:
    int number = 0;
    wxString words;
    bool flag = false;
    bool extra = false;
    ShortDate date;
    int kind = 0;
    int colour = 0;
    uint32_t capacity = 0;
    std::unique_ptr<Gear> gear;

    Gear* GetGear() const { return gear.get(); }
};

const CodeLabel kKinds[] = {{10, "Ten"}, {20, "Twenty"}, {30, "Thirty"}};
// Shown sorted, so that no entry sits at its table position.
const CodeLabel kColours[] = {{1, "Yellow"}, {2, "Red"}, {3, "Blue"}};

const char* kSheetLayout = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="SheetPanel">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="wxSpinCtrl" name="Number" subclass="EditorSpinCtrl">
        <min>-128</min><max>127</max></object></object>
      <object class="sizeritem"><object class="wxTextCtrl" name="Words" subclass="EditorTextCtrl"/></object>
      <object class="sizeritem"><object class="wxCheckBox" name="Flag"><label>Flag</label></object></object>
      <object class="sizeritem"><object class="wxCheckBox" name="Extra"><label>Extra</label></object></object>
      <object class="sizeritem"><object class="DatePanel" name="When"/></object>
      <object class="sizeritem"><object class="wxChoice" name="Kind"/></object>
      <object class="sizeritem"><object class="wxComboBox" name="Colour">
        <style>wxCB_READONLY|wxCB_SORT</style></object></object>
      <object class="sizeritem"><object class="wxSpinCtrl" name="Level" subclass="EditorSpinCtrl">
        <min>0</min><max>255</max></object></object>
      <object class="sizeritem"><object class="wxSpinCtrl" name="Capacity" subclass="EditorSpinCtrl">
        <min>0</min><max>2147483647</max></object></object>
    </object>
  </object>
</resource>)";

class SheetPanel : public RecordPage<Sheet, kKindNone>
{
public:
    explicit SheetPanel(wxWindow* parent)
    {
        LoadLayout(this, parent, "SheetPanel");
        Rows()
            .Spin(
                "Number", [](Sheet& s) { return s.number; }, [](Sheet& s, int v) { s.number = int8_t(v); })
            .Text(
                "Words", [](Sheet& s) { return s.words; }, [](Sheet& s, const wxString& v) { s.words = v; })
            .Date(
                "When", [](Sheet& s) { return s.date; }, [](Sheet& s, const ShortDate& v) { s.date.Set(v); })
            .Codes(
                "Kind", kKinds, [](Sheet& s) { return s.kind; }, [](Sheet& s, int v) { s.kind = v; })
            .Codes(
                "Colour", kColours, [](Sheet& s) { return s.colour; }, [](Sheet& s, int v) { s.colour = v; })
            .Spin(
                "Capacity", [](Sheet& s) { return s.capacity; }, [](Sheet& s, uint32_t v) { s.capacity = v; });
        Rows().Refilling().Check(
            "Flag", [](Sheet& s) { return s.flag; }, [](Sheet& s, bool v) { s.flag = v; });
        Rows()
            .When([](Sheet& s) { return s.flag; })
            .Check(
                "Extra", [](Sheet& s) { return s.extra; }, [](Sheet& s, bool v) { s.extra = v; });
        Rows()
            .Part(&Sheet::GetGear)
            .Spin(
                "Level", [](Gear& g) { return g.level; }, [](Gear& g, int v) { g.level = v; });
    }

    template <class T>
    T* Control(const char* name)
    {
        return FindLayoutControl<T>(this, name);
    }
};

class PageRowsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(LoadLayoutText(kSheetLayout, "SheetPanel"));
        frame = new wxFrame(nullptr, wxID_ANY, "Rows", wxDefaultPosition, wxSize(480, 480));
        page = new SheetPanel(frame);
        frame->Show();

        first.number = -5;
        first.words = "first words";
        first.flag = true;
        first.extra = true;
        first.date = ShortDate(40, 2001);
        first.kind = 20;
        first.colour = 3;
        first.gear = std::make_unique<Gear>();
        first.gear->level = 200;

        second.number = 7;
        second.words = "second";
        second.kind = 99; // no entry carries it
        second.colour = 1;
    }

    // Sends the control's own command event, as the toolkit does after the
    // user changed it.
    static void Command(wxControl* control, wxEventType type, int value)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
    }
    static wxString SelectedLabel(wxControlWithItems* list)
    {
        const int selection = list->GetSelection();
        return selection == wxNOT_FOUND ? wxString("(none)") : list->GetString(selection);
    }

    wxFrame* frame = nullptr;
    SheetPanel* page = nullptr;
    Sheet first;
    Sheet second;
};

TEST_F(PageRowsTest, EachRecordShowsItsOwnValues)
{
    EXPECT_EQ(page->GetRowCount(), 9u);
    page->SetRecord(&first);
    EXPECT_EQ(page->Control<EditorSpinCtrl>("Number")->GetValue(), -5);
    EXPECT_EQ(page->Control<EditorTextCtrl>("Words")->GetValue(), "first words");
    EXPECT_TRUE(page->Control<wxCheckBox>("Flag")->GetValue());
    EXPECT_TRUE(page->Control<wxCheckBox>("Extra")->IsEnabled());
    EXPECT_EQ(SelectedLabel(page->Control<wxChoice>("Kind")), "Twenty");
    EXPECT_EQ(SelectedLabel(page->Control<wxComboBox>("Colour")), "Blue");
    EXPECT_EQ(page->Control<EditorSpinCtrl>("Level")->GetValue(), 200);
    EXPECT_TRUE(page->Control<EditorSpinCtrl>("Level")->IsEnabled());

    page->SetRecord(&second);
    EXPECT_EQ(page->Control<EditorSpinCtrl>("Number")->GetValue(), 7);
    EXPECT_EQ(page->Control<EditorTextCtrl>("Words")->GetValue(), "second");
    EXPECT_FALSE(page->Control<wxCheckBox>("Flag")->GetValue());
    // Shown, but not editable while the rule fails.
    EXPECT_FALSE(page->Control<wxCheckBox>("Extra")->GetValue());
    EXPECT_FALSE(page->Control<wxCheckBox>("Extra")->IsEnabled());
    // A code that no entry carries selects nothing, not the last selection.
    EXPECT_EQ(page->Control<wxChoice>("Kind")->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(SelectedLabel(page->Control<wxComboBox>("Colour")), "Yellow");
    // The part the record lacks: cleared and disabled.
    EXPECT_EQ(page->Control<EditorSpinCtrl>("Level")->GetValue(), 0);
    EXPECT_FALSE(page->Control<EditorSpinCtrl>("Level")->IsEnabled());
    // One picture per test: later ones in the same run come out stale.
    SaveScreenshot(frame, "PageRows");

    // A list is filled once, however often the page is filled.
    page->SetRecord(&first);
    EXPECT_EQ(page->Control<wxChoice>("Kind")->GetCount(), 3u);
}

TEST_F(PageRowsTest, EditsThroughTheControlsReachTheShownRecord)
{
    page->SetRecord(&first);
    page->SetRecord(&second);

    auto* number = page->Control<EditorSpinCtrl>("Number");
    number->SetValue(-100);
    number->ReportValue();
    auto* words = page->Control<EditorTextCtrl>("Words");
    words->ChangeValue("typed");
    words->ReportValue();
    auto* kind = page->Control<wxChoice>("Kind");
    kind->SetSelection(2);
    Command(kind, wxEVT_CHOICE, 2);
    auto* colour = page->Control<wxComboBox>("Colour");
    const int red = colour->FindString("Red");
    colour->SetSelection(red);
    Command(colour, wxEVT_COMBOBOX, red);
    auto* enableDate = FindControl<wxCheckBox>(page->Control<DatePanel>("When"), "EnableDate");
    enableDate->SetValue(true);
    Command(enableDate, wxEVT_CHECKBOX, 1);
    auto* date = FindControl<EditorDateCtrl>(page->Control<DatePanel>("When"), "Date");
    date->SetValue(wxDateTime(3, wxDateTime::Mar, 2005));
    date->ReportValue();

    EXPECT_EQ(second.number, -100);
    EXPECT_EQ(second.words, "typed");
    EXPECT_EQ(second.kind, 30);
    EXPECT_EQ(second.colour, 2);
    EXPECT_EQ(second.date.GetYear(), 2005);
    // The record shown before is untouched.
    EXPECT_EQ(first.number, -5);
    EXPECT_EQ(first.words, "first words");
    EXPECT_EQ(first.kind, 20);

    // The check box fills the page again: the rule's row turns editable.
    auto* flag = page->Control<wxCheckBox>("Flag");
    flag->SetValue(true);
    Command(flag, wxEVT_CHECKBOX, 1);
    EXPECT_TRUE(second.flag);
    EXPECT_TRUE(page->Control<wxCheckBox>("Extra")->IsEnabled());
    auto* extra = page->Control<wxCheckBox>("Extra");
    extra->SetValue(true);
    Command(extra, wxEVT_CHECKBOX, 1);
    EXPECT_TRUE(second.extra);
}

// Values that no control of the page would produce: an unsigned 32-bit
// number above the largest int, a number and a date outside what their
// controls offer, a text with a lone surrogate. Each shows as stored, and
// moving the focus through every control, with the commit a save makes,
// writes nothing; an edit still does.
TEST_F(PageRowsTest, AVisitWritesNothingAndStoredValuesShowAsStored)
{
    first.capacity = 2268481301u;
    first.number = 1000;
    first.words = "lone ";
    first.words += wxUniChar(0xDC00);
    first.date = ShortDate(400, 2006);
    first.gear->level = 300;
    const wxString words = first.words;
    page->SetRecord(&first);
    frame->Raise();
    auto* capacity = page->Control<EditorSpinCtrl>("Capacity");
    EXPECT_EQ(capacity->GetTextValue(), "2268481301");
    EXPECT_EQ(page->Control<EditorSpinCtrl>("Number")->GetTextValue(), "1000");
    EXPECT_EQ(page->Control<EditorSpinCtrl>("Level")->GetTextValue(), "300");

    for (wxWindow* control :
         {static_cast<wxWindow*>(page->Control<EditorSpinCtrl>("Number")),
          static_cast<wxWindow*>(page->Control<EditorTextCtrl>("Words")),
          static_cast<wxWindow*>(FindControl<EditorDateCtrl>(page->Control<DatePanel>("When"), "Date")),
          static_cast<wxWindow*>(page->Control<EditorSpinCtrl>("Level")), static_cast<wxWindow*>(capacity)})
    {
        control->SetFocus();
        Flush();
        CommitFocusedValueControl(page);
    }
    page->Control<wxChoice>("Kind")->SetFocus();
    Flush();
    page->SetRecord(&second);
    page->SetRecord(&first);
    EXPECT_EQ(first.capacity, 2268481301u);
    EXPECT_EQ(first.number, 1000);
    EXPECT_EQ(first.words, words);
    EXPECT_EQ(first.date.GetDay(), 400);
    EXPECT_EQ(first.date.GetYear(), 2006);
    EXPECT_EQ(first.gear->level, 300);

    // Typed past the largest int, within the field's 32 bits.
    capacity->SetValue("4000000000");
    wxCommandEvent typing(wxEVT_TEXT, capacity->GetId());
    typing.SetEventObject(capacity);
    capacity->GetEventHandler()->ProcessEvent(typing);
    capacity->ReportValue();
    EXPECT_EQ(first.capacity, 4000000000u);
}

TEST_F(PageRowsTest, NoEditReachesARecordThatLacksThePartOrIsGone)
{
    page->SetRecord(&first);
    page->SetRecord(&second);
    auto* level = page->Control<EditorSpinCtrl>("Level");
    level->SetValue(9);
    level->ReportValue();
    EXPECT_EQ(first.gear->level, 200);

    // A rule that fails takes no edit either.
    auto* extra = page->Control<wxCheckBox>("Extra");
    Command(extra, wxEVT_CHECKBOX, 1);
    EXPECT_FALSE(second.extra);

    // Nothing selected, or an entry without a code: nothing is written.
    auto* kind = page->Control<wxChoice>("Kind");
    Command(kind, wxEVT_CHOICE, wxNOT_FOUND);
    Command(kind, wxEVT_CHOICE, 17);
    EXPECT_EQ(second.kind, 99);

    // A forgotten record hears nothing more.
    page->ForgetRecord();
    auto* words = page->Control<EditorTextCtrl>("Words");
    words->ChangeValue("late");
    words->ReportValue();
    EXPECT_EQ(second.words, "second");
}

TEST_F(PageRowsTest, AReportWhileThePageIsDestroyedReachesNoRow)
{
    page->SetRecord(&second);
    auto* words = page->Control<EditorTextCtrl>("Words");
    words->ChangeValue("left behind");
    // The page's rows go before its controls; the first control goes before
    // the text control, which reports then, as a late focus loss would.
    page->Control<EditorSpinCtrl>("Number")->Bind(wxEVT_DESTROY, [words](wxWindowDestroyEvent& event) {
        words->ReportValue();
        event.Skip();
    });
    delete page;
    EXPECT_EQ(second.words, "second");
}

} // namespace
