#include <vector>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/controls/DatePanel.h"
#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SpinCtrlPanel.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// What one editor event carried.
struct Report
{
    int id = wxID_NONE;
    int value = 0;
    wxString text;
    wxClientData* object = nullptr;
};

// Records the events of one type that reach a window.
class Recorder
{
public:
    Recorder(wxWindow* window, const wxEventTypeTag<wxCommandEvent>& type)
    {
        window->Bind(type, [this](wxCommandEvent& event) {
            reports.push_back({event.GetId(), event.GetInt(), event.GetString(), event.GetClientObject()});
        });
    }
    std::vector<Report> reports;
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

class ValueControlsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(LoadLayoutText(kValuePage, "Host"));
        host = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
        ASSERT_NE(host, nullptr);
        page = FindControl<wxPanel>(host, "Page");
        ASSERT_NE(page, nullptr);
        host->Show();
        Flush();
    }

    // Moves the focus into the control and on to the other, on the screen.
    void FocusAndLeave(wxWindow* control, wxWindow* other)
    {
        host->Raise();
        control->SetFocus();
        Flush();
        other->SetFocus();
        Flush();
    }

    static void LoseFocus(wxWindow* root, const wxString& name)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS);
        SendToControl(root, name, event);
    }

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
    EXPECT_EQ(date->GetId(), XRCID("Joined"));
    EXPECT_NE(FindControl<wxCheckBox>(date, "EnableDate"), nullptr);
    EXPECT_NE(FindControl<EditorDateCtrl>(date, "Date"), nullptr);
    SpinCtrlPanel* spin = FindControl<SpinCtrlPanel>(host, "Matches");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetId(), XRCID("Matches"));
    EXPECT_NE(FindControl<EditorSpinCtrl>(spin, "Spin"), nullptr);
    for (const char* name : {"EditorSpinCtrl", "EditorTextCtrl", "EditorDateCtrl", "ClickableLabel", "DatePanel",
                             "SpinCtrlPanel", "DatePanelXmlHandler", "SpinCtrlPanelXmlHandler"})
        EXPECT_NE(wxClassInfo::FindClass(name), nullptr) << name;
}

TEST_F(ValueControlsTest, SpinControlReportsOnSpinAndFocusLossButNotWhenSet)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    ASSERT_NE(spin, nullptr);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);

    spin->SetValue(12);
    Flush();
    EXPECT_TRUE(recorder.reports.empty());

    wxSpinEvent spun(wxEVT_SPINCTRL);
    spun.SetPosition(13);
    SendToControl(host, "Number", spun);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 13);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Number"));

    LoseFocus(host, "Number");
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[1].value, 12);
}

TEST_F(ValueControlsTest, TypedSpinTextIsReportedOnceAsTheValueWhenLeft)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    ASSERT_NE(spin, nullptr);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);
    spin->SetValue("42");
    Flush();
    LoseFocus(host, "Number");
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 42);
    EXPECT_EQ(spin->GetValue(), 42);
}

TEST_F(ValueControlsTest, TextControlReportsItsTextWhenLeftEvenUnchanged)
{
    Recorder recorder(page, EditorTextCtrlChangedEvent);
    auto* text = FindControl<EditorTextCtrl>(host, "Name");
    ASSERT_NE(text, nullptr);
    text->ChangeValue("Set by the page");
    Flush();
    EXPECT_TRUE(recorder.reports.empty());
    LoseFocus(host, "Name");
    LoseFocus(host, "Name");
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].text, "Set by the page");
    EXPECT_EQ(recorder.reports[1].text, "Set by the page");
    EXPECT_EQ(recorder.reports[1].id, XRCID("Name"));
}

TEST_F(ValueControlsTest, ClickableLabelReportsALeftClickAndPassesItOn)
{
    Recorder recorder(page, ClickableLabelClickedEvent);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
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
    FocusAndLeave(text, other);
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(ValueControlsTest, LeavingATypedSpinControlReportsOnce)
{
    auto* spin = FindControl<EditorSpinCtrl>(host, "Number");
    auto* other = FindControl<wxWindow>(host, "Other");
    ASSERT_TRUE(spin && other);
    Recorder recorder(page, EditorSpinCtrlChangedEvent);
    spin->SetValue("77");
    FocusAndLeave(spin, other);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 77);
}

TEST_F(ValueControlsTest, LeavingTheDatePickerReportsOnce)
{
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

    EXPECT_FALSE(CommitFocusedValueControl(FindControl<wxWindow>(host, "Joined")));
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_TRUE(CommitFocusedValueControl(page));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].text, "Typed");
    EXPECT_EQ(wxWindow::FindFocus(), text);

    FindControl<wxWindow>(host, "Other")->SetFocus();
    Flush();
    recorder.reports.clear();
    EXPECT_FALSE(CommitFocusedValueControl());
    EXPECT_TRUE(recorder.reports.empty());
}

// The date panel's reports carry its own client object with the date.
class DatePanelTest : public ValueControlsTest
{
protected:
    void SetUp() override
    {
        ValueControlsTest::SetUp();
        panel = FindControl<DatePanel>(host, "Joined");
        ASSERT_NE(panel, nullptr);
        box = FindControl<wxCheckBox>(panel, "EnableDate");
        date = FindControl<EditorDateCtrl>(panel, "Date");
        ASSERT_TRUE(box && date);
    }

    void Click(bool tick)
    {
        box->SetValue(tick);
        wxCommandEvent click(wxEVT_CHECKBOX);
        click.SetInt(tick);
        SendToControl(panel, "EnableDate", click);
    }

    static ShortDate Reported(const Report& report)
    {
        auto* data = dynamic_cast<DateClientData*>(report.object);
        EXPECT_NE(data, nullptr);
        return data ? data->GetDate() : ShortDate(-1, 0);
    }

    DatePanel* panel = nullptr;
    wxCheckBox* box = nullptr;
    EditorDateCtrl* date = nullptr;
};

TEST_F(DatePanelTest, SetDateShowsTheDateWithoutReporting)
{
    Recorder recorder(page, DatePanelChangedEvent);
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
    EXPECT_EQ(date->GetValue(), wxDateTime(11, wxDateTime::Jan, 1899));
    panel->SetDate(ShortDate(40, 1880));
    EXPECT_EQ(date->GetValue(), wxDateTime(10, wxDateTime::Feb, 1880));
    Flush();
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(DatePanelTest, ClearingTheBoxReportsTheEmptyDateOnceAndTickingNothing)
{
    panel->SetDate(ShortDate(40, 2007));
    Recorder recorder(page, DatePanelChangedEvent);
    Click(false);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Joined"));
    EXPECT_TRUE(Reported(recorder.reports[0]).IsEmpty());
    EXPECT_FALSE(date->IsEnabled());
    EXPECT_EQ(date->GetValue(), wxDateTime(1, wxDateTime::Jan, 1900));

    Click(true);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(date->IsEnabled());
}

TEST_F(DatePanelTest, LeavingTheDateReportsItsDate)
{
    panel->SetDate(ShortDate(40, 2007));
    Recorder recorder(page, DatePanelChangedEvent);
    date->SetValue(wxDateTime(3, wxDateTime::Feb, 2008));
    wxChildFocusEvent enter(date);
    date->GetEventHandler()->ProcessEvent(enter);
    wxFocusEvent leave(wxEVT_KILL_FOCUS);
    EXPECT_FALSE(SendToControl(panel, "Date", leave)); // skipped on
    ASSERT_EQ(recorder.reports.size(), 1u);
    const ShortDate reported = Reported(recorder.reports[0]);
    EXPECT_EQ(reported.GetDay(), 33);
    EXPECT_EQ(reported.GetYear(), 2008);
}

class SpinCtrlPanelTest : public ValueControlsTest
{
protected:
    void Click(SpinCtrlPanel* panel, bool tick)
    {
        FindControl<wxCheckBox>(panel, "Enable")->SetValue(tick);
        wxCommandEvent click(wxEVT_CHECKBOX);
        click.SetInt(tick);
        SendToControl(panel, "Enable", click);
    }
};

TEST_F(SpinCtrlPanelTest, LayoutAttributesAndTheirDefaults)
{
    auto* plain = FindControl<EditorSpinCtrl>(FindControl<wxWindow>(host, "Plain"), "Spin");
    auto* matches = FindControl<EditorSpinCtrl>(FindControl<wxWindow>(host, "Matches"), "Spin");
    ASSERT_TRUE(plain && matches);
    EXPECT_EQ(plain->GetMin(), 0);
    EXPECT_EQ(plain->GetMax(), 100);
    EXPECT_EQ(matches->GetMin(), -1);
    EXPECT_EQ(matches->GetMax(), 127);

    // The default invalid value is -1.
    auto* panel = FindControl<SpinCtrlPanel>(host, "Plain");
    panel->SetMin(-5);
    panel->SetValue(-1);
    EXPECT_FALSE(FindControl<wxCheckBox>(panel, "Enable")->IsChecked());
    panel->SetValue(0);
    EXPECT_TRUE(FindControl<wxCheckBox>(panel, "Enable")->IsChecked());
    panel->SetMax(7);
    EXPECT_EQ(plain->GetMin(), -5);
    EXPECT_EQ(plain->GetMax(), 7);
}

TEST_F(SpinCtrlPanelTest, SetValueShowsTheValueWithoutReporting)
{
    auto* panel = FindControl<SpinCtrlPanel>(host, "Matches");
    ASSERT_NE(panel, nullptr);
    auto* box = FindControl<wxCheckBox>(panel, "Enable");
    auto* spin = FindControl<EditorSpinCtrl>(panel, "Spin");
    Recorder recorder(page, SpinCtrlPanelChangedEvent);
    panel->SetValue(12);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(spin->IsEnabled());
    EXPECT_EQ(spin->GetValue(), 12);
    panel->SetValue(-1);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_EQ(spin->GetValue(), -1);
    Flush();
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(SpinCtrlPanelTest, ClearingReportsTheInvalidValueAndTheSpinReportsThrough)
{
    auto* panel = FindControl<SpinCtrlPanel>(host, "Matches");
    ASSERT_NE(panel, nullptr);
    panel->SetInvalidValue(99);
    panel->SetValue(12);
    Recorder recorder(page, SpinCtrlPanelChangedEvent);
    Click(panel, false);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].value, 99);
    EXPECT_EQ(recorder.reports[0].id, XRCID("Matches"));
    EXPECT_EQ(FindControl<EditorSpinCtrl>(panel, "Spin")->GetValue(), 99);
    EXPECT_FALSE(FindControl<EditorSpinCtrl>(panel, "Spin")->IsEnabled());

    Click(panel, true);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(FindControl<EditorSpinCtrl>(panel, "Spin")->IsEnabled());

    wxSpinEvent spun(wxEVT_SPINCTRL);
    spun.SetPosition(5);
    SendToControl(panel, "Spin", spun);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[1].value, 5);
    EXPECT_EQ(recorder.reports[1].id, XRCID("Matches"));
}

TEST_F(ValueControlsTest, Screenshot)
{
    FindControl<DatePanel>(host, "Joined")->SetDate(ShortDate(181, 2006));
    FindControl<SpinCtrlPanel>(host, "Matches")->SetValue(-1);
    FindControl<SpinCtrlPanel>(host, "Plain")->SetValue(40);
    host->Fit();
    EXPECT_FALSE(SaveScreenshot(host, "ValueControls").empty());
}

} // namespace
