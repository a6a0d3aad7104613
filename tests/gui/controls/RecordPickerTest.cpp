/*
 * Drives one record picker and two record lists, loaded from an inline XRC layout into a shown
 * frame, and checks their labels, buttons, stored search and reports. The fixture swaps the global
 * search dialog opener for a lambda that plays back the SearchDialogPlay settings and counts its
 * calls, so no real dialog opens. Every command event of the four panel event types that reaches
 * the frame is appended to reports with the record from its client data, and tests compare that
 * exact sequence. SetUp builds the sample database before loading the frame; TearDown restores the
 * previous opener and empties the database.
 */
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

#include "application/EditorEvents.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/RecordListPanel.h"
#include "application/controls/RecordSearchDialog.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

// One picker named Nation, a list named Seconds with two configured columns, and a list named
// Under that sets only ButtonsUnder; the last test shows that list gets one headerless column of
// names.
const char* kHost = R"(<?xml version="1.0"?>
<resource version="2.5.3.0">
  <object class="wxFrame" name="Host">
    <size>560,420</size>
    <object class="wxPanel" name="Page">
      <object class="wxBoxSizer">
        <orient>wxVERTICAL</orient>
        <object class="sizeritem">
          <flag>wxEXPAND|wxALL</flag><border>6</border>
          <object class="DBRecordPanel" name="Nation"/>
        </object>
        <object class="sizeritem">
          <option>1</option><flag>wxEXPAND|wxALL</flag><border>6</border>
          <object class="RecordListPanel" name="Seconds">
            <Headers>Nation|Unique Id</Headers>
            <Properties>name,unid</Properties>
            <ColumnWidths>180,60</ColumnWidths>
          </object>
        </object>
        <object class="sizeritem">
          <option>1</option><flag>wxEXPAND|wxALL</flag><border>6</border>
          <object class="RecordListPanel" name="Under">
            <ButtonsUnder>1</ButtonsUnder>
          </object>
        </object>
      </object>
    </object>
  </object>
</resource>)";

// The search dialog as a test plays it: what it does to the search it was
// given and whether it ends with OK.
struct SearchDialogPlay
{
    // Counts every call of the opener, including those that end with Cancel.
    int shown = 0;
    // Written into the search as its selected record; nullptr leaves nothing selected.
    DatabaseRecord* choose = nullptr;
    // Applied only when non-empty, so an empty string leaves the name text the panel passed in.
    wxString nameText;
    // Returned by the opener; false plays Cancel.
    bool ok = true;
};

// Each test gets a freshly built sample database, the Host frame and the playing opener; the four
// events the panels send are collected in reports for exact comparison.
class RecordPickerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        // Resources are loaded relative to the source directory set on the line above.
        ASSERT_TRUE(App().LoadResources());
        SampleOptions options;
        options.persons = 20;
        ASSERT_TRUE(BuildSampleDatabase(*GetDatabase(), options));
        // The tests index nations 0 to 2, so fewer than three would make NationAt return records
        // the tests do not expect.
        ASSERT_GE(GetDatabase()->GetNationCount(), 3);
        // The old opener is kept so TearDown can put it back for later tests.
        previousOpener = SetRecordSearchDialogOpener([this](wxWindow* parent, SearchData& search) {
            ++play.shown;
            EXPECT_NE(parent, nullptr);
            search.SetSelectedRecord(play.choose);
            if (!play.nameText.empty())
                search.SetNameText(play.nameText);
            return play.ok;
        });
        ASSERT_TRUE(LoadLayoutText(kHost, "Host"));
        host = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
        ASSERT_NE(host, nullptr);
        // The lambda captures type so each report records which of the four events arrived.
        for (const wxEventTypeTag<wxCommandEvent>& type : {DBRecordPanelChangedEvent, DBRecordPanelOpenEvent,
                                                           RecordListPanelAddedEvent, RecordListPanelRemovedEvent})
            host->Bind(type, [this, type](wxCommandEvent& event) {
                // An event without DBRecordClientData, such as Open with nothing chosen, is
                // reported with a null record.
                auto* data = dynamic_cast<DBRecordClientData*>(event.GetClientObject());
                reports.push_back({type, data ? data->GetRecord() : nullptr});
            });
        host->Show();
        Flush();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // Restoring the opener here keeps a test that replaced or cleared it from affecting the
        // next one.
        SetRecordSearchDialogOpener(previousOpener);
        // Cleared so the next SetUp builds the sample into an empty database.
        GetDatabase()->Clear();
    }

    // No bounds check; SetUp's count assertion is what keeps indexes 0 to 2 valid.
    static Nation* NationAt(int index) { return GetDatabase()->GetNation(index); }
    // Reads the name through GetName's out-parameter; record must not be null.
    static wxString NameOf(DatabaseRecord* record)
    {
        wxString name;
        record->GetName(name);
        return name;
    }

    // SetValue on a wxCheckBox sends no event, so the box is set first and then a wxEVT_CHECKBOX
    // carrying the new value is sent, as a user click would be.
    void Tick(const char* name, bool value)
    {
        auto* box = FindControl<wxCheckBox>(host, name);
        ASSERT_NE(box, nullptr);
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX);
        event.SetInt(value);
        SendToControl(host, name, event);
    }
    void Press(wxWindow* root, const char* name) { SendToControl(root, name, wxEVT_BUTTON); }

    // Equality compares both fields, so EXPECT_EQ on a vector of reports checks order, event type
    // and record together.
    struct Report
    {
        wxEventType type;
        DatabaseRecord* record;
        bool operator==(const Report& other) const { return type == other.type && record == other.record; }
    };

    RecordSearchDialogOpener previousOpener;
    SearchDialogPlay play;
    std::vector<Report> reports;
    wxFrame* host = nullptr;
};

// Walks the picker from empty, through a choice made with the Select button, to clearing it with
// the tick box and setting it from code.
TEST_F(RecordPickerTest, PickerShowsNoSelectionChoosesAndClears)
{
    auto* picker = FindControl<DBRecordPanel>(host, "Nation");
    ASSERT_NE(picker, nullptr);
    auto* label = FindControl<ClickableLabel>(picker, "RecordNameLabel");
    auto* enabled = FindControl<wxCheckBox>(picker, "Enabled");
    auto* select = FindControl<wxButton>(picker, "SelectRecordButton");
    ASSERT_TRUE(label && enabled && select);
    // The Select button shows a bitmap rather than only text.
    EXPECT_TRUE(select->GetBitmap().IsOk());

    // Empty, and without a table nothing can be chosen.
    EXPECT_EQ(label->GetLabelText(), "No Selection");
    EXPECT_FALSE(label->GetFont().GetUnderlined());
    EXPECT_FALSE(enabled->IsChecked());
    EXPECT_FALSE(select->IsEnabled());
    // Clicking the name with nothing chosen still reports Open, with a null record.
    SendToControl(picker, "RecordNameLabel", ClickableLabelClickedEvent);
    EXPECT_EQ(reports, (std::vector<Report>{{DBRecordPanelOpenEvent, nullptr}}));
    reports.clear();

    // A table is what enables Select.
    picker->SetTable(GetDatabase()->nationTable);
    EXPECT_TRUE(select->IsEnabled());

    // Chosen through the button.
    play.choose = NationAt(1);
    // The opener selects NationAt(1) and returns true, so the picker takes it: label underlined,
    // box ticked, one Changed report.
    Press(picker, "SelectRecordButton");
    EXPECT_EQ(play.shown, 1);
    EXPECT_EQ(picker->GetRecord(), NationAt(1));
    EXPECT_EQ(label->GetLabelText(), NameOf(NationAt(1)));
    EXPECT_TRUE(label->GetFont().GetUnderlined());
    EXPECT_TRUE(enabled->IsChecked());
    // Open now carries the chosen record.
    SendToControl(picker, "RecordNameLabel", ClickableLabelClickedEvent);
    EXPECT_EQ(reports,
              (std::vector<Report>{{DBRecordPanelChangedEvent, NationAt(1)}, {DBRecordPanelOpenEvent, NationAt(1)}}));
    reports.clear();
    SaveScreenshot(host, "RecordPickerChosen");

    // Cleared through the box; ticking it by hand chooses nothing.
    Tick("Enabled", false);
    EXPECT_EQ(picker->GetRecord(), nullptr);
    EXPECT_EQ(label->GetLabelText(), "No Selection");
    EXPECT_FALSE(label->GetFont().GetUnderlined());
    // Ticking again has no record to restore, so the box falls back to unticked and nothing more
    // is reported.
    Tick("Enabled", true);
    EXPECT_FALSE(enabled->IsChecked());
    EXPECT_EQ(reports, (std::vector<Report>{{DBRecordPanelChangedEvent, nullptr}}));
    reports.clear();

    // Shown by the page: nothing reported.
    picker->SetRecord(NationAt(2));
    EXPECT_EQ(label->GetLabelText(), NameOf(NationAt(2)));
    EXPECT_TRUE(enabled->IsChecked());
    picker->SetRecord(nullptr);
    EXPECT_EQ(label->GetLabelText(), "No Selection");
    EXPECT_TRUE(reports.empty());
}

// The picker keeps the search from the last OK across the same table and a cancelled dialog, and
// resets it when the table changes.
TEST_F(RecordPickerTest, PickerKeepsItsSearchThroughCancelAndTheSameTable)
{
    auto* picker = FindControl<DBRecordPanel>(host, "Nation");
    ASSERT_NE(picker, nullptr);
    picker->SetTable(GetDatabase()->nationTable);
    picker->SetRecord(NationAt(0));

    // OK with a narrowed user filter; the same table again keeps it.
    play.choose = NationAt(2);
    play.nameText = "ab";
    Press(picker, "SelectRecordButton");
    EXPECT_EQ(picker->GetRecord(), NationAt(2));
    SearchData kept = picker->GetSearchData();
    EXPECT_EQ(kept.GetNameText(), "ab");
    // Setting the same table again does not replace the stored search.
    picker->SetTable(GetDatabase()->nationTable);
    kept = picker->GetSearchData();
    EXPECT_EQ(kept.GetNameText(), "ab");

    // Cancel after the dialog changed everything: nothing changes.
    const size_t fixedRules = picker->GetSearchData().GetFixedFilter().GetRuleCount();
    play.choose = NationAt(1);
    play.nameText = "zz";
    // The dialog selects another record and rewrites the name text, then cancels; none of that
    // reaches the picker's record or stored search.
    play.ok = false;
    Press(picker, "SelectRecordButton");
    EXPECT_EQ(picker->GetRecord(), NationAt(2));
    kept = picker->GetSearchData();
    EXPECT_EQ(kept.GetNameText(), "ab");
    EXPECT_EQ(kept.GetTable(), GetDatabase()->nationTable);
    EXPECT_EQ(kept.GetFixedFilter().GetRuleCount(), fixedRules);
    // Only the Changed from the earlier OK was reported; Cancel reports nothing.
    EXPECT_EQ(reports.size(), 1u);

    // Another table brings its own default filter; no table, no Select.
    picker->SetTable(GetDatabase()->clubTable);
    kept = picker->GetSearchData();
    EXPECT_EQ(kept.GetNameText(), "");
    picker->SetTable(nullptr);
    EXPECT_FALSE(FindControl<wxButton>(picker, "SelectRecordButton")->IsEnabled());
    // With no table the press opens nothing, so the count stays at the two earlier openings.
    Press(picker, "SelectRecordButton");
    EXPECT_EQ(play.shown, 2);

    // Without a search dialog Select opens nothing.
    picker->SetTable(GetDatabase()->nationTable);
    // With no opener set, Select shows nothing and the record stays NationAt(2).
    SetRecordSearchDialogOpener(nullptr);
    Press(picker, "SelectRecordButton");
    EXPECT_EQ(play.shown, 2);
    EXPECT_EQ(picker->GetRecord(), NationAt(2));
}

// Adds through the search, removes the selected row, fills rows from code and resets on table
// changes.
TEST_F(RecordPickerTest, RecordListAddsOnceAndRemovesTheSelectedRow)
{
    auto* panel = FindControl<RecordListPanel>(host, "Seconds");
    ASSERT_NE(panel, nullptr);
    DBRecordListCtrl* list = panel->GetList();
    ASSERT_NE(list, nullptr);
    // The list control is reachable by the name "panel", and no window is named "Records".
    EXPECT_EQ(FindControl<DBRecordListCtrl>(panel, "panel"), list);
    EXPECT_EQ(wxWindow::FindWindowByName("Records", panel), nullptr);
    EXPECT_NE(list->GetContainingSizer(), nullptr);
    // The two columns come from the Headers entry in kHost.
    EXPECT_EQ(list->GetColumnCount(), 2);
    auto* add = FindControl<wxButton>(panel, "AddButton");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsEnabled());

    panel->SetTable(GetDatabase()->nationTable);
    EXPECT_TRUE(add->IsEnabled());
    play.choose = NationAt(0);
    // The same record chosen twice is added once, though the opener runs each time, giving three
    // shows for two rows.
    Press(panel, "AddButton");
    Press(panel, "AddButton");
    play.choose = NationAt(1);
    Press(panel, "AddButton");
    EXPECT_EQ(play.shown, 3);
    EXPECT_EQ(panel->GetRecords().GetCount(), 2u);
    EXPECT_EQ(list->GetItemCount(), 2);
    // One Added report per row actually added; the repeated choice reports nothing.
    EXPECT_EQ(reports, (std::vector<Report>{{RecordListPanelAddedEvent, NationAt(0)},
                                            {RecordListPanelAddedEvent, NationAt(1)}}));
    reports.clear();
    // Cancel adds nothing.
    play.choose = NationAt(2);
    play.ok = false;
    // Cancel adds no row and reports nothing.
    Press(panel, "AddButton");
    EXPECT_EQ(panel->GetRecords().GetCount(), 2u);

    // Remove with no row selected does nothing; with one it removes it.
    Press(panel, "RemoveButton");
    EXPECT_EQ(panel->GetRecords().GetCount(), 2u);
    list->SelectRecord(NationAt(1));
    EXPECT_EQ(list->GetSelectedRecord(), NationAt(1));
    Press(panel, "RemoveButton");
    EXPECT_EQ(panel->GetRecords().GetCount(), 1u);
    EXPECT_EQ(panel->GetRecords().GetAt(size_t(0)), NationAt(0));
    EXPECT_EQ(list->GetItemCount(), 1);
    // After removal no row stays selected.
    EXPECT_EQ(list->GetSelectedRecord(), nullptr);
    EXPECT_EQ(reports, (std::vector<Report>{{RecordListPanelRemovedEvent, NationAt(1)}}));
    reports.clear();

    // Filled by the page: duplicates once, no reports.
    DBRecordArray records;
    records.Add(NationAt(2));
    records.Add(NationAt(0));
    records.Add(NationAt(2));
    panel->AddRecords(records);
    EXPECT_EQ(panel->GetRecords().GetCount(), 2u);
    EXPECT_EQ(list->GetItemText(1, 0), NameOf(NationAt(2)));
    EXPECT_TRUE(reports.empty());
    SaveScreenshot(host, "RecordListPanel");

    // The same table keeps the rows; another empties them.
    panel->SetTable(GetDatabase()->nationTable);
    EXPECT_EQ(panel->GetRecords().GetCount(), 2u);
    panel->SetTable(GetDatabase()->clubTable);
    EXPECT_EQ(panel->GetRecords().GetCount(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0);
    panel->SetTable(nullptr);
    EXPECT_FALSE(add->IsEnabled());
}

// The list with ButtonsUnder lays its buttons below the list and can be destroyed while its page
// lives on.
TEST_F(RecordPickerTest, RecordListWithButtonsUnderGoesWithItsPage)
{
    auto* panel = FindControl<RecordListPanel>(host, "Under");
    ASSERT_NE(panel, nullptr);
    DBRecordListCtrl* list = panel->GetList();
    ASSERT_NE(list, nullptr);
    auto* add = FindControl<wxButton>(panel, "AddButton");
    ASSERT_NE(add, nullptr);
    // The buttons stand under the list.
    EXPECT_GE(add->GetPosition().y, list->GetPosition().y + list->GetSize().y);
    DBRecordArray records;
    records.Add(NationAt(0));
    panel->AddRecords(records);
    // No header: one column of names.
    EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
    EXPECT_EQ(list->GetItemText(0, 0), NameOf(NationAt(0)));
    // The panel is destroyed before the frame, and Flush runs the pending destruction.
    panel->Destroy();
    Flush();
}

} // namespace
