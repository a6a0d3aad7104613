/*
 * Tests the search dialog, both as opened by a record picker and as used on its own. The fixture
 * adds a shown 800 by 600 frame, and the helpers drive the dialog by sending events to its named
 * controls: Enter in the search box, and a selection in the result list. Each Dialogs().Add queues
 * a handler that runs inside the next modal dialog, so every test queues its steps before the call
 * that opens the dialog. The tests check that the dialog is sized to the table's columns plus 50
 * by 400, or 725 wide without a table. They also check that search data handed over before the
 * first layout waits for that layout.
 */
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/PropertyColumns.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

class SearchDialogTest : public SampleWindowTest
{
protected:
    void SetUp() override
    {
        SampleWindowTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Search", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
    }

    // The picker test checks this for null and cancels the dialog rather than use a missing panel.
    static SearchPanel* PanelOf(wxDialog& dialog) { return FindControl<SearchPanel>(&dialog, "SearchPanel"); }

    // Enter in the dialog's search box; true when the panel took it.
    static bool Enter(wxDialog& dialog, const wxString& text)
    {
        // ChangeValue sends no text-changed event, so only the Enter event below can start a
        // search.
        FindControl<wxTextCtrl>(&dialog, "SearchBox")->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER);
        enter.SetString(text);
        return SendToControl(&dialog, "SearchBox", enter);
    }

    static void SelectRow(wxDialog& dialog, long row)
    {
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED);
        // The row is set directly, just as the list reports a clicked row.
        selected.m_itemIndex = row;
        SendToControl(&dialog, "DBRecordListCtrl", selected);
    }

    // This is 0 when no column list is registered for the table's kind. The dialog width is
    // expected to be this total plus 50, so columns totalling 600 give 650 by 400.
    static int ColumnsWidth(BaseDatabaseTable* table)
    {
        const DBClassColumnList* columns = GetDBClassColumnLists().FindByRecordType(uint32_t(table->GetKind()));
        return columns ? columns->GetTotalWidth() : 0;
    }

    wxFrame* frame = nullptr;
};

TEST_F(SearchDialogTest, PickerChoosesThroughTheDialogSizedByItsColumns)
{
    BaseDatabaseTable* nations = GetDatabase()->nationTable;
    // At least three nations are needed so that row 2, which the handler selects, exists.
    ASSERT_GE(nations->GetCount(), 3);
    ASSERT_GT(ColumnsWidth(nations), 0) << "the nations need a column list";
    auto* picker = new DBRecordPanel;
    ASSERT_TRUE(picker->Create(frame));
    picker->SetTable(nations);
    picker->SetRecord(nations->GetRecord(0));

    DatabaseRecord* chosen = nullptr;
    Dialogs().Add([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetSize(), wxSize(ColumnsWidth(nations) + 50, 400));
        SearchPanel* panel = PanelOf(dialog);
        if (!panel)
            return int(wxID_CANCEL);
        // The caller's choice comes in selected; nothing was searched yet.
        EXPECT_EQ(panel->GetSearchData().GetSelectedRecord(), nations->GetRecord(0));
        EXPECT_TRUE(panel->GetSearchData().GetResults().IsEmpty());
        // An empty search box applies no name rule, so every nation is listed, as the next check
        // counts.
        EXPECT_TRUE(Enter(dialog, "")) << "Enter must stay with the search box";
        EXPECT_EQ(panel->GetSearchData().GetResults().GetCount(), size_t(nations->GetCount()));
        SelectRow(dialog, 2);
        // This is read after the selection, because it is the record that OK must hand back to the
        // picker.
        chosen = panel->GetSearchData().GetResults().GetAt(2);
        return PressButton(dialog, wxID_OK);
    });
    int changes = 0;
    // Change events are counted to show that OK fires exactly one and Cancel fires none.
    frame->Bind(DBRecordPanelChangedEvent, [&](wxCommandEvent&) { ++changes; });
    ASSERT_TRUE(SendToControl(picker, "SelectRecordButton", wxEVT_BUTTON));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(picker->GetRecord(), chosen);
    EXPECT_EQ(changes, 1);

    // Cancel leaves the choice.
    Dialogs().Add([](wxDialog& dialog) {
        SelectRow(dialog, 0);
        return PressButton(dialog, wxID_CANCEL);
    });
    ASSERT_TRUE(SendToControl(picker, "SelectRecordButton", wxEVT_BUTTON));
    EXPECT_EQ(picker->GetRecord(), chosen);
    EXPECT_EQ(changes, 1);
}

TEST_F(SearchDialogTest, WithoutTableTheDialogKeepsItsWidthAndSearchesNothing)
{
    SearchData data;
    // A city is added to the results by hand, so any search that ran would show up as a changed
    // count.
    data.AddResult(GetDatabase()->cityTable->GetRecord(0));
    SearchDialog dialog(frame);
    dialog.SetSearchData(data);
    Dialogs().Add([](wxDialog& shown) {
        EXPECT_EQ(shown.GetSize(), wxSize(725, 400));
        // Enter is still taken by the panel, but with no table it leaves the single result in
        // place.
        EXPECT_TRUE(Enter(shown, "a"));
        return PressButton(shown, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetSize(), wxSize(725, 400));
    EXPECT_EQ(dialog.GetSearchData().GetResults().GetCount(), 1u) << "the results stay";
}

TEST_F(SearchDialogTest, HandedOverOnceThenEachNewSearchShowsAtOnce)
{
    BaseDatabaseTable* clubs = GetDatabase()->clubTable;
    SearchData data;
    data.SetTable(clubs);
    data.SetFilter(clubs->CreateFilter());
    data.SetNameText("x");
    SearchDialog dialog(frame);
    dialog.SetSearchData(data);
    // Search data handed over before the first layout is held back, so the dialog shows no table
    // yet.
    EXPECT_TRUE(dialog.GetSearchData().GetTable() == nullptr) << "waiting for the first layout";
    dialog.Layout();
    EXPECT_EQ(dialog.GetSearchData().GetTable(), clubs);
    EXPECT_EQ(FindControl<wxTextCtrl>(&dialog, "SearchBox")->GetValue(), "x");
    // The expected width is the clubs' column total plus 50, or 725 when clubs have no column
    // list.
    EXPECT_EQ(dialog.GetSize().GetWidth(), ColumnsWidth(clubs) > 0 ? ColumnsWidth(clubs) + 50 : 725);

    SearchData people;
    people.SetTable(GetDatabase()->personTable);
    // Once the dialog has been laid out, new search data applies at once and the box takes its
    // empty name text.
    dialog.SetSearchData(people);
    EXPECT_EQ(dialog.GetSearchData().GetTable(), GetDatabase()->personTable);
    EXPECT_EQ(FindControl<wxTextCtrl>(&dialog, "SearchBox")->GetValue(), "");
}

} // namespace
