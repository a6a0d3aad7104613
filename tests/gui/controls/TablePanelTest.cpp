#include <algorithm>
#include <chrono>
#include <vector>

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorEvents.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/DatePanel.h"
#include "application/controls/SpinCtrlPanel.h"
#include "application/controls/TablePanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "gui/support/LayoutHostTest.h"

namespace
{

// What a row shows.
struct Part
{
    int amount = 0;
};

// One table event as a page hears it.
struct TableReport
{
    wxEventType type = wxEVT_NULL;
    int id = wxID_NONE;
    wxObject* source = nullptr;
    Part* part = nullptr;
};

// A page with two tables whose rows have the same names.
const char* kTablePage = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxFrame" name="Host">
    <size>640,480</size>
    <object class="wxPanel" name="Page">
      <object class="wxBoxSizer">
        <orient>wxVERTICAL</orient>
        <object class="sizeritem">
          <option>1</option>
          <flag>wxEXPAND|wxALL</flag>
          <border>4</border>
          <object class="TablePanel" name="Debts">
            <ColumnCount>3</ColumnCount>
            <GrowableColumns>1, 7,x</GrowableColumns>
            <Headers>Amount|Club|Kind</Headers>
          </object>
        </object>
        <object class="sizeritem">
          <option>1</option>
          <flag>wxEXPAND|wxALL</flag>
          <border>4</border>
          <object class="TablePanel" name="Clauses">
            <ColumnCount>3</ColumnCount>
            <Headers>Amount|Club</Headers>
          </object>
        </object>
        <object class="sizeritem">
          <object class="TablePanel" name="Bare"/>
        </object>
      </object>
    </object>
  </object>
</resource>)";

class TablePanelTest : public LayoutHostTest
{
protected:
    void SetUp() override
    {
        LayoutHostTest::SetUp();
        host = LoadHost(kTablePage);
        ASSERT_NE(host, nullptr);
        page = FindControl<wxPanel>(host, "Page");
        debts = FindControl<TablePanel>(host, "Debts");
        clauses = FindControl<TablePanel>(host, "Clauses");
        ASSERT_TRUE(page && debts && clauses);
        for (wxEventType type : {TablePanelAddEvent, TablePanelDeleteRowEvent, TablePanelDeletedEvent})
            page->Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent& event) {
                reports.push_back({event.GetEventType(), event.GetId(), event.GetEventObject(),
                                   TablePanel::GetRowPart<Part*>(event)});
            });
        host->Show();
        Flush();
    }

    // A row of each part: a spin cell, an expanding spin cell and a choice
    // of the kinds.
    static void Fill(TablePanel* table, std::vector<Part>& parts, const std::vector<wxString>& kinds = {"Loan"})
    {
        table->Clear();
        for (Part& part : parts)
        {
            table->AddRow(&part);
            EXPECT_NE(table->AddSpinCell(0, 1000, part.amount, XRCID("Amount"), 80), nullptr);
            EXPECT_NE(table->AddRecordCell(GetDatabase()->clubTable, nullptr, XRCID("Club"), 150, true), nullptr);
            wxComboBox* kind = table->AddChoiceCell(XRCID("Kind"), 100);
            EXPECT_NE(kind, nullptr);
            if (kind)
                kind->Append(kinds);
        }
        table->UpdateLayout();
    }

    static void Press(TablePanel* table, const char* button) { SendToControl(table, button, wxEVT_BUTTON); }

    static wxScrolledWindow* Grid(TablePanel* table) { return FindControl<wxScrolledWindow>(table, "ScrolledWindow"); }

    wxFrame* host = nullptr;
    wxPanel* page = nullptr;
    TablePanel* debts = nullptr;
    TablePanel* clauses = nullptr;
    std::vector<TableReport> reports;
};

TEST_F(TablePanelTest, LayoutGivesTheColumnsTheGrowableColumnsAndTheHeaders)
{
    EXPECT_EQ(debts->GetColumnCount(), 3);
    EXPECT_EQ(debts->GetGridColumnCount(), 7);
    // Tokens that are no number are skipped.
    EXPECT_EQ(debts->GetGrowableColumns(), (std::vector<int>{1, 7}));
    EXPECT_EQ(debts->GetHeaders().size(), 3u);
    auto* bare = FindControl<TablePanel>(host, "Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetColumnCount(), 0);
    EXPECT_TRUE(bare->GetGrowableColumns().empty());
    EXPECT_NE(wxClassInfo::FindClass("TablePanelXmlHandler"), nullptr);

    debts->Clear();
    clauses->Clear();
    auto* grid = dynamic_cast<wxFlexGridSizer*>(Grid(debts)->GetSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 7);
    EXPECT_EQ(grid->GetVGap(), 0);
    EXPECT_EQ(grid->GetHGap(), 0);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid->IsColGrowable(column), column == 4) << column;
    // The header row: an empty corner, then a separator and a title for
    // each column. Separators are spacers of the grid, no windows.
    ASSERT_EQ(grid->GetItemCount(), 7u);
    for (size_t item = 1; item < 7; item += 2)
        EXPECT_TRUE(grid->GetItem(item)->IsSpacer()) << item;
    ASSERT_EQ(Grid(debts)->GetChildren().size(), 4u);
    auto* title = dynamic_cast<wxStaticText*>(Grid(debts)->GetChildren()[3]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLabel(), "Kind");

    // Two headers for three columns: no header row, rows still 7 wide.
    EXPECT_TRUE(Grid(clauses)->GetChildren().empty());
    std::vector<Part> parts(1);
    Fill(clauses, parts);
    EXPECT_EQ(dynamic_cast<wxFlexGridSizer*>(Grid(clauses)->GetSizer())->GetCols(), 7);
    // A separator row, then the tick box and a separator and a cell for each
    // column: the tick box and the cells are the row's windows.
    EXPECT_EQ(Grid(clauses)->GetSizer()->GetItemCount(), 14u);
    EXPECT_EQ(Grid(clauses)->GetChildren().size(), 4u);
}

TEST_F(TablePanelTest, CellsBeforeClearOrBeforeARowMakeNothing)
{
    debts->AddRow(static_cast<Part*>(nullptr));
    EXPECT_EQ(debts->GetRowCount(), 0);
    EXPECT_EQ(debts->AddSpinCell(0, 10, 1, XRCID("Amount"), 50), nullptr);
    EXPECT_EQ(debts->AddChoiceCell(XRCID("Kind"), 50), nullptr);
    EXPECT_EQ(debts->AddRecordCell(nullptr, nullptr, XRCID("Club"), 50), nullptr);
    EXPECT_TRUE(Grid(debts)->GetChildren().empty());

    debts->Clear();
    const size_t headerWindows = Grid(debts)->GetChildren().size();
    EXPECT_EQ(debts->AddSpinCell(0, 10, 1, XRCID("Amount"), 50), nullptr);
    EXPECT_EQ(debts->AddChoiceCell(XRCID("Kind"), 50), nullptr);
    EXPECT_EQ(Grid(debts)->GetChildren().size(), headerWindows);
}

TEST_F(TablePanelTest, EveryWindowOfARowHoldsItsOwnClientObjectOfThePart)
{
    std::vector<Part> parts{{5}, {6}};
    Fill(debts, parts);
    ASSERT_EQ(debts->GetRowCount(), 2);
    wxCheckBox* box = debts->FindRowBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetId(), XRCID("Selected1"));
    std::vector<wxClientData*> objects;
    for (wxWindow* window : Grid(debts)->GetChildren())
    {
        if (wxClientData* data = window->GetClientObject())
        {
            auto* typed = dynamic_cast<TemplateClientData<Part*>*>(data);
            ASSERT_NE(typed, nullptr) << window->GetClassInfo()->GetClassName();
            EXPECT_TRUE(typed->GetData() == &parts[0] || typed->GetData() == &parts[1]);
            for (wxClientData* other : objects)
                EXPECT_NE(other, data);
            objects.push_back(data);
        }
    }
    // Tick box and three cells per row; the pickers' own windows hold none.
    EXPECT_EQ(objects.size(), 8u);

    // A cell's event leads to its part; the spin shows the part's value with
    // its range.
    auto* spin = dynamic_cast<EditorSpinCtrl*>(Grid(debts)->FindWindow(XRCID("Amount")));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetValue(), 5);
    EXPECT_EQ(spin->GetMax(), 1000);
    // A spin cell is at least as wide as its buttons need; other cells
    // take the width given.
    EXPECT_GE(spin->GetMinSize().x, 80);
    EXPECT_EQ(spin->GetMaxSize().x, spin->GetMinSize().x);
    auto* kind = dynamic_cast<wxComboBox*>(Grid(debts)->FindWindow(XRCID("Kind")));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetMinSize().x, 100);
    EXPECT_EQ(kind->GetMaxSize().x, 100);
    EXPECT_TRUE(kind->HasFlag(wxCB_READONLY | wxCB_SORT));
    auto* club = dynamic_cast<DBRecordPanel*>(Grid(debts)->FindWindow(XRCID("Club")));
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->GetTable(), GetDatabase()->clubTable);
    EXPECT_EQ(club->GetRecord(), nullptr);
    EXPECT_EQ(club->GetName(), "panel");

    // A picker without a table cannot search.
    debts->AddRow(&parts[1]);
    DBRecordPanel* untabled = debts->AddRecordCell(nullptr, nullptr, XRCID("Club"), 150);
    ASSERT_NE(untabled, nullptr);
    EXPECT_FALSE(FindControl<wxWindow>(untabled, "SelectRecordButton")->IsEnabled());
    Part* heard = nullptr;
    page->Bind(
        EditorSpinCtrlChangedEvent, [&heard](wxCommandEvent& event) { heard = TablePanel::GetRowPart<Part*>(event); },
        XRCID("Amount"));
    SendEditorEvent(spin, EditorSpinCtrlChangedEvent, 9);
    EXPECT_EQ(heard, &parts[0]);
}

// Cells whose events carry a client object of their own (a date, a record)
// still give the row's part; every cell holds its own client object.
TEST_F(TablePanelTest, OptionalNumberDateAndTickCellsReportTheirRowsPart)
{
    std::vector<Part> parts{{1}, {2}};
    RowGrid& grid = debts->Grid();
    grid.Clear();
    std::vector<wxWindow*> cells;
    for (Part& part : parts)
    {
        wxCheckBox* box = grid.AddRow(&part, &part == &parts[1]);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsChecked(), &part == &parts[1]);
        cells.push_back(grid.AddOptionalSpinCell(-1, 127, -1, part.amount, XRCID("Amount"), 90));
        cells.push_back(grid.AddDateCell(ShortDate(10, 2006), XRCID("Club"), 95));
        cells.push_back(grid.AddCheckCell(true, XRCID("Kind")));
    }
    grid.UpdateLayout();
    for (wxWindow* cell : cells)
        ASSERT_NE(cell, nullptr);
    EXPECT_NE(cells[0]->GetClientObject(), cells[3]->GetClientObject());
    EXPECT_EQ(RowGrid::GetWindowPart<Part*>(cells[4]), &parts[1]);
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(cells[5])->GetName(), "check");

    Part* heard = nullptr;
    page->Bind(
        DatePanelChangedEvent, [&heard](wxCommandEvent& event) { heard = TablePanel::GetRowPart<Part*>(event); },
        XRCID("Club"));
    DateClientData date(ShortDate(20, 2006));
    SendEditorEvent(cells[4], DatePanelChangedEvent, &date);
    EXPECT_EQ(heard, &parts[1]);
    EXPECT_EQ(grid.FindRowBox(1), dynamic_cast<wxCheckBox*>(Grid(debts)->FindWindow(TablePanel::RowBoxName(1))));
}

// Gives the window the focus and waits until it has it for real: the
// display server gives the focus in its own time (later on a busy machine),
// and the window hears of it only after its scrolled parent has scrolled to
// it. Events run while waiting, at most ten seconds; false if it never came.
bool FocusTableCell(wxWindow* window)
{
    bool arrived = false;
    const auto heard = [&arrived](wxFocusEvent& event) {
        arrived = true;
        event.Skip();
    };
    window->Bind(wxEVT_SET_FOCUS, heard);
    window->SetFocus();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    FlushEvents();
    while (!arrived && std::chrono::steady_clock::now() < end)
    {
        wxMilliSleep(10);
        FlushEvents();
    }
    window->Unbind(wxEVT_SET_FOCUS, heard);
    return arrived;
}

// A tick box lies in the grid itself: a scroll moves it, which the toolkit
// would warn about (a failure here) if a part of it were hidden.
TEST_F(TablePanelTest, ScrollingToTheFocusedTickBoxOfAManyRowGrid)
{
    std::vector<Part> parts(60);
    RowGrid& grid = debts->Grid();
    grid.Clear();
    wxCheckBox* lastCell = nullptr;
    for (Part& part : parts)
    {
        ASSERT_NE(grid.AddRow(&part), nullptr);
        lastCell = grid.AddCheckCell(false, XRCID("Kind"));
    }
    grid.UpdateLayout();
    Flush();
    wxScrolledWindow* window = Grid(debts);
    ASSERT_NE(lastCell, nullptr);
    EXPECT_EQ(window->GetViewStart().y, 0);
    ASSERT_TRUE(FocusTableCell(lastCell)) << "the focus did not arrive";
    const int scrolled = window->GetViewStart().y;
    EXPECT_GT(scrolled, 0);
    ASSERT_TRUE(FocusTableCell(grid.FindRowBox(0))) << "the focus did not arrive";
    EXPECT_LT(window->GetViewStart().y, scrolled);
}

// A choice column is as wide as its longest entry needs on screen, whether
// the rows were made there or while the table was hidden (on a tab not
// shown), where the toolkit gives a list less than it takes on screen.
TEST_F(TablePanelTest, AChoiceColumnShowsItsLongestEntryWholeOnScreen)
{
    const struct
    {
        const char* name;
        bool madeHidden;
    } cases[] = {{"made on screen", false}, {"made hidden", true}};
    for (const auto& made : cases)
    {
        SCOPED_TRACE(made.name);
        debts->Show(!made.madeHidden);
        page->Layout();
        Flush();
        std::vector<Part> parts(2);
        Fill(debts, parts, {"Loan", "A long kind of debt, longer than its column"});
        Flush();
        debts->Show();
        page->Layout();
        std::vector<wxComboBox*> lists;
        for (wxWindow* cell : Grid(debts)->GetChildren())
            if (auto* list = dynamic_cast<wxComboBox*>(cell))
                lists.push_back(list);
        ASSERT_EQ(lists.size(), 2u);
        // The toolkit asks a list's full width once it has placed it.
        const auto placed = [&lists] {
            return std::all_of(lists.begin(), lists.end(), [](wxComboBox* list) {
                return list->IsShownOnScreen() && gtk_widget_get_allocated_width(list->GetHandle()) > 1;
            });
        };
        ASSERT_TRUE(WaitFor(placed)) << "the lists are never placed";
        const auto whole = [&lists] {
            return std::all_of(lists.begin(), lists.end(),
                               [](wxComboBox* list) { return list->GetSize().x >= NaturalWidth(list); });
        };
        EXPECT_TRUE(WaitFor(whole)) << "a list of " << lists[0]->GetSize().x << " px needs " << NaturalWidth(lists[0]);
    }
}

// Under AddressSanitizer: each window frees only its own client object.
TEST_F(TablePanelTest, RebuildingTheRowsFreesEachRowOnce)
{
    std::vector<Part> parts{{1}, {2}, {3}};
    for (int round = 0; round < 3; ++round)
    {
        Fill(debts, parts);
        Fill(clauses, parts);
        Flush();
        EXPECT_EQ(debts->GetRowCount(), 3);
    }
    // Header row, then a separator row and a cell row per part; the windows
    // are the header's labels and each row's tick box and cells.
    EXPECT_EQ(Grid(debts)->GetSizer()->GetItemCount(), 7u + 3 * 14u);
    EXPECT_EQ(Grid(debts)->GetChildren().size(), 4u + 3 * 4u);
    debts->Clear();
    EXPECT_EQ(debts->GetRowCount(), 0);
    EXPECT_EQ(debts->FindRowBox(0), nullptr);
}

TEST_F(TablePanelTest, DeleteReportsTheTickedRowsOfItsOwnTableInOrderThenOnce)
{
    std::vector<Part> debtParts{{1}, {2}, {3}};
    std::vector<Part> clauseParts{{10}, {20}, {30}};
    Fill(debts, debtParts);
    Fill(clauses, clauseParts);
    debts->FindRowBox(1)->SetValue(true);
    clauses->FindRowBox(0)->SetValue(true);
    clauses->FindRowBox(2)->SetValue(true);

    Press(clauses, "Delete");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].type, TablePanelDeleteRowEvent);
    EXPECT_EQ(reports[0].part, &clauseParts[0]);
    EXPECT_EQ(reports[1].type, TablePanelDeleteRowEvent);
    EXPECT_EQ(reports[1].part, &clauseParts[2]);
    EXPECT_EQ(reports[2].type, TablePanelDeletedEvent);
    EXPECT_EQ(reports[2].part, nullptr);
    for (const TableReport& report : reports)
    {
        EXPECT_EQ(report.id, XRCID("Clauses"));
        EXPECT_EQ(report.source, clauses);
    }
    // The table removes no row itself.
    EXPECT_EQ(clauses->GetRowCount(), 3);

    reports.clear();
    debts->FindRowBox(1)->SetValue(false);
    Press(debts, "Delete");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, TablePanelDeletedEvent);
    EXPECT_EQ(reports[0].id, XRCID("Debts"));

    reports.clear();
    Press(debts, "Add");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, TablePanelAddEvent);
    EXPECT_EQ(reports[0].source, debts);
}

// A page that deletes and rebuilds as the events come, the way pages use
// the table.
TEST_F(TablePanelTest, APageDeletesOnTheRowEventsAndRebuildsOnTheLast)
{
    std::vector<Part> parts{{1}, {2}, {3}, {4}};
    std::vector<Part*> deleted;
    clauses->Bind(TablePanelDeleteRowEvent, [&deleted](wxCommandEvent& event) {
        deleted.push_back(TablePanel::GetRowPart<Part*>(event));
        event.Skip();
    });
    clauses->Bind(TablePanelDeletedEvent, [&](wxCommandEvent& event) {
        std::vector<Part> kept;
        for (Part& part : parts)
            if (std::find(deleted.begin(), deleted.end(), &part) == deleted.end())
                kept.push_back(part);
        parts = kept;
        Fill(clauses, parts);
        event.Skip();
    });
    Fill(clauses, parts);
    Fill(debts, parts);
    clauses->FindRowBox(1)->SetValue(true);
    clauses->FindRowBox(3)->SetValue(true);
    Press(clauses, "Delete");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].amount, 1);
    EXPECT_EQ(parts[1].amount, 3);
    EXPECT_EQ(clauses->GetRowCount(), 2);
    EXPECT_FALSE(clauses->FindRowBox(1)->IsChecked());
    SaveScreenshot(host, "TablePanel");
}

} // namespace
