/*
 * Tests the property-driven list controls: column lists read from layout attributes and from a
 * columns file, the record list that shows a search's results and sorts them on header clicks, and
 * the part list that reads its cells under a context record. The fixture's frame binds one handler
 * per event type, and each handler stores the event's type and item in reports. The fixture also
 * owns the Row objects whose pointers the shared SearchData holds. Each test builds a list,
 * attaches the search or its items, and drives it with list and key events sent straight to its
 * handler. It then compares cell texts, item states, sort settings and reports.
 */
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorEvents.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/PropertyColumns.h"
#include "database/DatabaseRecord.h"
#include "database/search/SearchData.h"
#include "gui/support/WindowTest.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

namespace
{

// Row answers kNumber itself and hands kName to DatabaseRecord::GetProperty, which the name-column
// tests expect to give the record's name.
constexpr uint32_t kName = PropertyTag("name");
constexpr uint32_t kNumber = PropertyTag("numb");

// A row with a name and a number; counts how often it was asked and notes
// the property context it was asked under.
class Row : public DatabaseRecord
{
public:
    Row(const wxString& name, int32_t number) : name(name), number(number) {}
    bool GetName(wxString& text) override
    {
        text = name;
        return true;
    }
    // Counts every call, including those passed on to the base, and notes the context record
    // current at that moment. This lets the part-list test check that the context is set around
    // each cell read.
    bool GetProperty(uint32_t tag, PropertyValue& value) override
    {
        ++asked;
        context = GetPropertyContextRecord();
        if (tag == kNumber)
        {
            value.SetInt(number);
            return true;
        }
        return DatabaseRecord::GetProperty(tag, value);
    }

    wxString name;
    int32_t number;
    // Counts GetProperty calls of any tag.
    int asked = 0;
    // Holds the context seen on the latest GetProperty call and stays nullptr until the row is
    // asked.
    DatabaseRecord* context = nullptr;
};

// Builds a column list that keeps the order given. An empty initializer gives a list with no
// columns, which a record list shows as one headerless name column.
PropertyColumnList Columns(std::initializer_list<PropertyColumn> columns)
{
    PropertyColumnList list;
    for (const PropertyColumn& column : columns)
        list.Add(column);
    return list;
}

// Writes each column as "tag width header", with the tag as eight upper-case hex digits, so whole
// lists compare as strings. The width prints signed.
std::vector<std::string> Describe(const PropertyColumnList& list)
{
    std::vector<std::string> described;
    for (size_t i = 0; i < list.GetCount(); ++i)
    {
        const PropertyColumn* column = list.GetAt(i);
        described.push_back(
            wxString::Format("%08X %d %s", column->property, column->width, column->header).ToStdString());
    }
    return described;
}

class PropertyListTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The frame parents every list built by MakeRecordList, and the lists' command events
        // reach it by propagating up from the child.
        frame = new wxFrame(nullptr, wxID_ANY, "Lists", wxDefaultPosition, wxSize(480, 360));
        // Each handler captures its own event type, so a report tells which event fired. The item
        // comes from whichever client data kind the event carries, and stays nullptr if it carries
        // neither.
        for (const wxEventTypeTag<wxCommandEvent>& type :
             {DBRecordListCtrlSelectedEvent, DBRecordListCtrlActivatedEvent, DBRecordListCtrlDeleteEvent,
              PropertiedListCtrlSelectedEvent, PropertiedListCtrlActivatedEvent, PropertiedListCtrlDeleteEvent})
            frame->Bind(type, [this, type](wxCommandEvent& event) {
                wxClientData* data = event.GetClientObject();
                Propertied* item = nullptr;
                if (auto* record = dynamic_cast<DBRecordClientData*>(data))
                    item = record->GetRecord();
                else if (auto* part = dynamic_cast<PropertiedClientData*>(data))
                    item = part->GetItem();
                reports.push_back({type, item});
            });
    }
    void TearDown() override
    {
        // Detaches the search before the base tear-down, so the list no longer points at search, a
        // fixture member, while the windows are taken down.
        if (list)
            list->SetSearchData(nullptr);
        WindowTest::TearDown();
    }

    // Sets the columns before any search is attached. It then shows and sizes the frame and
    // flushes events, so the list has laid out before widths or rows per page are read. A second
    // call replaces the pointer held in list.
    DBRecordListCtrl* MakeRecordList(const PropertyColumnList& columns)
    {
        list = new DBRecordListCtrl;
        EXPECT_TRUE(list->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Results"));
        list->SetColumns(columns);
        frame->Show();
        frame->SendSizeEvent();
        Flush();
        return list;
    }

    // Only a pointer goes into the search results; owned keeps each row alive for the rest of the
    // test.
    void Fill(std::initializer_list<std::pair<const char*, int32_t>> rows)
    {
        for (const auto& [name, number] : rows)
        {
            owned.push_back(std::make_unique<Row>(name, number));
            search.GetResults().Add(owned.back().get());
        }
    }

    // Reads one column's cell text for every row, in display order, so a sort's effect shows as a
    // vector.
    std::vector<wxString> Column(long column) const
    {
        std::vector<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }

    // A record list of the rows numbered 0 to count - 1, sorted by number
    // and shown in a name column and a number column; each is named after
    // its number times the step (modulo the count), which the step takes
    // through every name when it shares no factor with the count.
    void ShowNumberedRows(int count, int step)
    {
        // Example: with count 100 and step 19, row 10 is named R000090, since 10 × 19 = 190 and
        // 190 mod 100 = 90.
        owned.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
        {
            // The product is formed in 64 bits so that count times step may pass the int range.
            // With 200000 rows and step 7919 it reaches 1583792081. Six zero-padded digits make
            // the names sort as text in number order.
            owned.push_back(std::make_unique<Row>(wxString::Format("R%06d", int(int64_t(i) * step % count)), i));
            search.GetResults().Add(owned.back().get());
        }
        MakeRecordList(Columns({{kName, 120, "Name"}, {kNumber, 80, "Number"}}));
        // The sort is set before the search is attached, so the rows are expected to show by
        // number from the start, row i at index i.
        search.SetSortProperty(kNumber);
        list->SetSearchData(&search);
    }

    // The header click goes straight to the list's handler, not through the display, so a header
    // need not be painted. Columns of -1 or past the last are passed on as given.
    void ClickColumn(int column)
    {
        wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
        event.SetEventObject(list);
        event.SetColumn(column);
        list->GetEventHandler()->ProcessEvent(event);
    }

    // The index is not checked here, so tests can send one past the last row.
    void SendListEvent(wxEventType type, long index)
    {
        wxListEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(index);
        list->GetEventHandler()->ProcessEvent(event);
    }

    struct Report
    {
        wxEventType type;
        Propertied* item;
        // Items compare by address, so one EXPECT_EQ checks a whole sequence of reports in order.
        bool operator==(const Report& other) const { return type == other.type && item == other.item; }
    };

    wxFrame* frame = nullptr;
    DBRecordListCtrl* list = nullptr;
    SearchData search;
    std::vector<std::unique_ptr<Row>> owned;
    std::vector<Report> reports;
};

TEST_F(PropertyListTest, LayoutColumnAttributesDropAColumnWholeForABadWidth)
{
    // Each case gives the three attribute strings and the columns expected, in Describe form.
    const struct
    {
        const char* name;
        const char* headers;
        const char* properties;
        const char* widths;
        std::vector<std::string> columns;
    } cases[] = {
        {"three columns",
         "Name|Club|Age",
         "name,club,age",
         "150,100,40",
         {"6E616D65 150 Name", "636C7562 100 Club", "61676520 40 Age"}},
        {"bad width drops its header and property",
         "Name|Club|Age",
         "name,club,age",
         "150,wide,40",
         {"6E616D65 150 Name", "61676520 40 Age"}},
        {"shortest list decides",
         "Name|Club",
         "name,club,age",
         "150,100,40",
         {"6E616D65 150 Name", "636C7562 100 Club"}},
        {"blanks around tokens",
         "Name|Club",
         " name , club",
         " 150 , 100 ",
         {"6E616D65 150 Name", "636C7562 100 Club"}},
        {"empty width and overflow", "A|B|C", "aaaa,bbbb,cccc", ",99999999999,7", {"63636363 7 C"}},
        {"nothing", "", "", "", {}},
        {"empty properties are tag 0", "A|B", ",", "10,20", {"00000000 10 A", "00000000 20 B"}},
        {"no properties, no columns", "A", "", "10", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases show the parsing rules: headers split on '|', properties and widths on ','.
        // Blanks around tokens are trimmed, and the shortest list sets the column count. A width
        // that is empty or does not fit drops its whole column, header and property too. In the
        // overflow case both A and B go, leaving C at width 7. Empty property tokens give tag 0.
        EXPECT_EQ(Describe(PropertyColumnList::FromAttributes(c.headers, c.properties, c.widths)), c.columns);
    }
    // Widths are added as given, so a negative width subtracts: 100 + (-20) = 80.
    EXPECT_EQ(Columns({{kName, 100, "A"}, {kNumber, -20, "B"}}).GetTotalWidth(), 80);
}

TEST_F(PropertyListTest, ColumnsFileKeepsTheGoodListsAndTheFirstOfAType)
{
    TempFolder folder;
    ASSERT_TRUE(folder.IsOk());
    // The file mixes good lists with a second Club list, a lower-case type, a list with no type, a
    // column without a header, a bad width, a misspelt column element, an element that is not a
    // list, and a type that is no class name. Only four lists are expected to load in all.
    const std::string good = R"(<?xml version="1.0" encoding="UTF-8"?>
<editor_columns>
  <column_list type="Club">
    <column property="name" width="200" header="Club Name"/>
    <column property="repu" width="60" header="Reputation"/>
  </column_list>
  <column_list type="Club"><column property="nati" width="1" header="Second"/></column_list>
  <column_list type="club"><column property="name" width="1" header="Lower case"/></column_list>
  <column_list><column property="name" width="1" header="No type"/></column_list>
  <column_list type="Nation"><column property="name" width="1"/></column_list>
  <column_list type="Stadium"><column property="capa" width="x" header="Bad width"/></column_list>
  <column_list type="City"><colum property="name" width="1" header="Misspelt"/></column_list>
  <column_list type="Region"/>
  <other type="Weather"><column property="name" width="5" header="Not a list"/></other>
  <column_list type="Person"><column property="name" width="1" header="Not a class name"/></column_list>
  <column_list type="People"><column property="age" width="45" header="Age"/></column_list>
</editor_columns>)";
    ASSERT_TRUE(folder.WriteFile("EditorColumns.xml", std::vector<uint8_t>(good.begin(), good.end())));
    DBClassColumnListArray lists;
    LoadEditorColumns(lists, folder.GetFilePath("EditorColumns.xml"));
    ASSERT_EQ(lists.GetCount(), 4u);
    const DBClassColumnList* club = lists.FindByRecordType(4);
    ASSERT_NE(club, nullptr);
    // The later Club list adds nothing: the first keeps its two columns, which total 200 + 60 =
    // 260.
    EXPECT_EQ(Describe(*club), (std::vector<std::string>{"6E616D65 200 Club Name", "72657075 60 Reputation"}));
    EXPECT_EQ(club->GetTotalWidth(), 260);
    EXPECT_EQ(lists.FindByRecordType(6), nullptr);
    EXPECT_EQ(lists.FindByRecordType(11), nullptr);
    EXPECT_EQ(lists.FindByRecordType(9), nullptr);
    ASSERT_NE(lists.FindByRecordType(18), nullptr);
    // A list can load while holding no columns at all.
    EXPECT_EQ(lists.FindByRecordType(18)->GetCount(), 0u);
    ASSERT_NE(lists.FindByRecordType(3), nullptr);
    EXPECT_EQ(Describe(*lists.FindByRecordType(3)), std::vector<std::string>{"61676520 45 Age"});

    // Files that give nothing.
    const std::vector<std::pair<const char*, std::string>> empty = {
        {"Wrong.xml", "<columns><column_list type=\"Club\"/></columns>"},
        {"Broken.xml", "<editor_columns><column_list type=\"Club\">"},
        {"Blank.xml", ""},
    };
    // A wrong root element, unterminated XML and an empty file each leave the array empty, as does
    // a path with no file behind it.
    for (const auto& [name, text] : empty)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(folder.WriteFile(name, std::vector<uint8_t>(text.begin(), text.end())));
        DBClassColumnListArray none;
        LoadEditorColumns(none, folder.GetFilePath(name));
        EXPECT_EQ(none.GetCount(), 0u);
    }
    DBClassColumnListArray missing;
    LoadEditorColumns(missing, folder.GetFilePath("Missing.xml"));
    EXPECT_EQ(missing.GetCount(), 0u);
}

TEST_F(PropertyListTest, EditorDataColumnsCoverEveryKindByName)
{
    DBClassColumnListArray lists;
    // Reads the editor's own columns file from the source tree. Every kind must map to a nonzero
    // record type and have a list that starts with the name column and has a positive total width.
    LoadEditorColumns(lists, wxString(SourceDir()) + "/editor data/EditorColumns.xml");
    const char* const kinds[] = {"People",      "Club",        "Team",    "Nation",    "Continent",
                                 "City",        "Competition", "Stadium", "Weather",   "Injury",
                                 "MediaSource", "Language",    "Award",   "StageName", "Region"};
    EXPECT_EQ(lists.GetCount(), std::size(kinds));
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        const uint32_t code = RecordTypeFromClassName(kind);
        EXPECT_NE(code, 0u);
        const DBClassColumnList* found = lists.FindByRecordType(code);
        ASSERT_NE(found, nullptr);
        ASSERT_GT(found->GetCount(), 0u);
        EXPECT_EQ(found->GetAt(0)->property, kName);
        EXPECT_GT(found->GetTotalWidth(), 0);
    }
    // Class names match case-sensitively: lower-case people and the empty name both give 0.
    EXPECT_EQ(RecordTypeFromClassName("people"), 0u);
    EXPECT_EQ(RecordTypeFromClassName(""), 0u);
}

TEST_F(PropertyListTest, ListWithoutColumnsShowsNamesInOneHeaderlessColumn)
{
    Fill({{"Alpha", 1}, {"Beta & Co", 2}});
    MakeRecordList(PropertyColumnList());
    list->SetSearchData(&search);
    // Report, virtual and single-selection styles are expected whatever columns are set.
    const long always = wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL;
    EXPECT_EQ(list->GetWindowStyleFlag() & always, always);
    EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
    ASSERT_EQ(list->GetColumnCount(), 1);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"Alpha", "Beta & Co"}));
    frame->SetSize(wxSize(520, 300));
    ASSERT_TRUE(WaitForSize(*frame, wxSize(520, 300)));
    // The single column takes the client width after the resize, which may land a few events
    // later, so the test waits before checking.
    WaitFor([this] { return list->GetColumnWidth(0) == list->GetClientSize().x; });
    EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x);

    // Columns bring the header back; none take it away again.
    list->SetColumns(Columns({{kNumber, 60, "Number"}, {kName, 120, "Name"}}));
    EXPECT_FALSE(list->HasFlag(wxLC_NO_HEADER));
    EXPECT_EQ(list->GetColumnCount(), 2);
    // Column 0 is now the number column, in the order given and at its given width of 60.
    EXPECT_EQ(Column(0), (std::vector<wxString>{"1", "2"}));
    EXPECT_EQ(list->GetColumnWidth(0), 60);
    list->SetColumns(PropertyColumnList());
    EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
    EXPECT_EQ(list->GetColumnCount(), 1);
}

TEST_F(PropertyListTest, ColumnClicksSortAscendingThenDescendingThenAnotherColumn)
{
    Fill({{"Carol", 2}, {"Alice", 3}, {"Bob", 1}});
    MakeRecordList(Columns({{kName, 120, "Name"}, {kNumber, 60, "Number"}}));

    // No search: a click changes nothing. A search without rows takes the
    // sort as one with rows does.
    ClickColumn(1);
    // An empty search shows the sort rules without rows. A first click on a column sorts it
    // ascending, a second click on the same column descending, and a click on another column
    // ascending again.
    SearchData empty;
    list->SetSearchData(&empty);
    ClickColumn(1);
    EXPECT_EQ(empty.GetSortProperty(), kNumber);
    EXPECT_FALSE(empty.IsSortDescending());
    ClickColumn(1);
    EXPECT_TRUE(empty.IsSortDescending());
    ClickColumn(0);
    EXPECT_EQ(empty.GetSortProperty(), kName);
    EXPECT_FALSE(empty.IsSortDescending());
    EXPECT_EQ(list->GetItemCount(), 0);
    // Attaching another search hands it the list's current sort, name ascending, though no click
    // reached it while attached.
    list->SetSearchData(&search);
    EXPECT_EQ(search.GetSortProperty(), kName);
    EXPECT_FALSE(search.IsSortDescending());

    ClickColumn(1);
    // Cells follow the new sort at once, with no flush between the click and the read.
    EXPECT_EQ(Column(1), (std::vector<wxString>{"1", "2", "3"}));
    EXPECT_EQ(search.GetSortProperty(), kNumber);
    ClickColumn(1);
    EXPECT_EQ(Column(1), (std::vector<wxString>{"3", "2", "1"}));
    EXPECT_TRUE(search.IsSortDescending());
    ClickColumn(0);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"Alice", "Bob", "Carol"}));
    EXPECT_FALSE(search.IsSortDescending());
    // Past the columns, or no column: nothing.
    ClickColumn(2);
    ClickColumn(-1);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"Alice", "Bob", "Carol"}));
    EXPECT_EQ(search.GetSortProperty(), kName);
    SaveScreenshot(frame, "DBRecordListCtrlSorted");
}

TEST_F(PropertyListTest, RecordListReportsSelectionActivationAndBothDeleteKeys)
{
    Fill({{"Alpha", 1}, {"Beta", 2}});
    MakeRecordList(PropertyColumnList());
    list->SetSearchData(&search);
    // beta is the second row added, so the events below, sent for index 1, name it.
    Row* beta = owned[1].get();

    SendListEvent(wxEVT_LIST_ITEM_SELECTED, 1);
    EXPECT_EQ(list->GetSelectedRecord(), beta);
    SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, 1);
    // Of the four keys, only two are expected to report a delete, each naming beta, the selected
    // record.
    for (int key : std::initializer_list<int>{WXK_DELETE, WXK_NUMPAD_DELETE, WXK_NUMPAD_DECIMAL, 'a'})
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(list);
        // Skipped on: the list itself still sees the key.
        EXPECT_FALSE(list->GetEventHandler()->ProcessEvent(press)) << key;
    }
    EXPECT_EQ(reports, (std::vector<Report>{{DBRecordListCtrlSelectedEvent, beta},
                                            {DBRecordListCtrlActivatedEvent, beta},
                                            {DBRecordListCtrlDeleteEvent, beta},
                                            {DBRecordListCtrlDeleteEvent, beta}}));
    reports.clear();

    // Past the rows: no current record, nothing reported.
    SendListEvent(wxEVT_LIST_ITEM_SELECTED, 7);
    EXPECT_EQ(list->GetSelectedRecord(), nullptr);
    EXPECT_TRUE(reports.empty());

    // Selecting from code reports nothing.
    list->SelectRecord(owned[0].get());
    EXPECT_EQ(list->GetSelectedRecord(), owned[0].get());
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    // A record that is not among the results, or a null record, leaves the selection as it was.
    Row stranger("Stranger", 9);
    list->SelectRecord(&stranger);
    list->SelectRecord(nullptr);
    EXPECT_EQ(list->GetSelectedRecord(), owned[0].get());
    EXPECT_TRUE(reports.empty());
    // After RefreshItems the list is expected to report no selected record, though SelectRecord
    // marked row 0.
    list->RefreshItems();
    EXPECT_EQ(list->GetSelectedRecord(), nullptr);
}

TEST_F(PropertyListTest, PartListReadsCellsUnderItsContextAndNeverSorts)
{
    Row context("Context", 0);
    Row first("First", 1), second("Second", 2);
    auto* parts = new PropertiedListCtrl;
    ASSERT_TRUE(parts->Create(frame, wxID_ANY));
    parts->SetColumns(Columns({{kNumber, 60, "Number"}, {PropertyTag("none"), 60, "Missing"}}));
    parts->SetContext(&context);
    PropertiedArray items;
    // Items keep the order they are added in, so row 0 is second and reads 2.
    items.Add(&second);
    items.Add(&first);
    parts->SetItems(items);
    frame->Show();
    Flush();

    EXPECT_EQ(parts->GetItemText(0, 0), "2");
    // The list's context was current while Row::GetProperty ran, and it is cleared once the cell
    // is read.
    EXPECT_EQ(second.context, &context);
    EXPECT_EQ(GetPropertyContextRecord(), nullptr);
    // A property the row does not answer shows an empty value's text.
    EXPECT_EQ(parts->GetItemText(0, 1), PropertyValue().GetText());
    EXPECT_EQ(GetPropertyContextRecord(), nullptr);

    // A header click on a part list neither reorders its rows nor changes its sort property, which
    // stays the tag of NULL.
    wxListEvent click(wxEVT_LIST_COL_CLICK, parts->GetId());
    click.SetEventObject(parts);
    click.SetColumn(0);
    parts->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(parts->GetItemText(0, 0), "2");
    EXPECT_EQ(parts->GetSortProperty(), PropertyTag("NULL"));

    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, parts->GetId());
    selected.SetEventObject(parts);
    selected.SetIndex(1);
    // Index 1 is first, so both the selected report and the Delete report name it.
    parts->GetEventHandler()->ProcessEvent(selected);
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = WXK_DELETE;
    parts->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(reports, (std::vector<Report>{{PropertiedListCtrlSelectedEvent, &first},
                                            {PropertiedListCtrlDeleteEvent, &first}}));
    reports.clear();
    // With an index past the two rows, neither a selection nor Delete reports anything.
    selected.SetIndex(5);
    parts->GetEventHandler()->ProcessEvent(selected);
    parts->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(reports.empty());
}

// Runs events until the list has drawn what it had to: no cell was read for
// a while.
bool DrawsNoMore(const BasePropertiedListCtrl& list)
{
    size_t drawn = list.GetTextRequestCount();
    // quiet counts consecutive polls with no new text request. Any new request resets it, and ten
    // quiet polls in a row mean drawing has stopped.
    int quiet = 0;
    return WaitFor([&list, &drawn, &quiet] {
        const size_t now = list.GetTextRequestCount();
        quiet = now == drawn ? quiet + 1 : 0;
        drawn = now;
        return quiet >= 10;
    });
}

// Given the rows it holds with the row it holds chosen, a part list keeps
// its state and draws the rows' values anew; another row chosen, or none,
// is drawn as given.
TEST_F(PropertyListTest, PartListGivenItsOwnRowsDrawsTheirValuesAnew)
{
    Row first("First", 1), second("Second", 2);
    auto* parts = new PropertiedListCtrl;
    ASSERT_TRUE(parts->Create(frame, wxID_ANY));
    parts->SetColumns(Columns({{kNumber, 60, "Number"}}));
    PropertiedArray items;
    items.Add(&first);
    items.Add(&second);
    // Passing a chosen row selects and focuses it at once, before the frame is shown.
    parts->SetItems(items, &second);
    frame->Show();
    const long chosen = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    EXPECT_EQ(parts->GetCurrentItem(), &second);
    EXPECT_EQ(parts->GetItemState(1, chosen), chosen);
    // Waiting first for a draw and then for drawing to stop means any later rise in the count
    // comes from the second SetItems.
    ASSERT_TRUE(WaitFor([parts] { return parts->GetTextRequestCount() > 0; })) << "the list draws nothing";
    ASSERT_TRUE(DrawsNoMore(*parts));

    second.number = 7;
    const size_t drawn = parts->GetTextRequestCount();
    // The same rows and the same chosen row go in again, yet second's number changed from 2 to 7.
    // The list must draw it anew without losing its selection.
    parts->SetItems(items, &second);
    EXPECT_TRUE(WaitFor([parts, drawn] { return parts->GetTextRequestCount() > drawn; }))
        << "the edited value is not drawn";
    EXPECT_EQ(parts->GetItemText(1, 0), "7");
    EXPECT_EQ(parts->GetCurrentItem(), &second);
    EXPECT_EQ(parts->GetItemState(1, chosen), chosen);

    parts->SetItems(items, &first);
    EXPECT_EQ(parts->GetCurrentItem(), &first);
    EXPECT_EQ(parts->GetItemState(0, chosen), chosen);
    EXPECT_EQ(parts->GetSelectedItemCount(), 1);
    // With no chosen row every selection is cleared. None of these changes from code sends an
    // event.
    parts->SetItems(items);
    EXPECT_EQ(parts->GetCurrentItem(), nullptr);
    EXPECT_EQ(parts->GetSelectedItemCount(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PropertyListTest, LayoutListsTakeTheirColumnsFromTheirAttributes)
{
    wxXmlResource::Get()->InitAllHandlers();
    // The editor's handlers are added before the frame is loaded, so the custom list classes can
    // be built from the layout.
    AddEditorXmlHandlers(*wxXmlResource::Get());
    ASSERT_TRUE(LoadLayoutText(R"(<?xml version="1.0"?>
<resource>
  <object class="wxFrame" name="Host">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <object class="DBRecordListCtrl" name="Records">
          <Headers>Name|Club</Headers><Properties>name,club</Properties><ColumnWidths>150,bad</ColumnWidths>
        </object>
      </object>
      <object class="sizeritem"><object class="PropertiedListCtrl" name="Parts"/></object>
    </object>
  </object>
</resource>)",
                               "Host"));
    wxFrame* host = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
    ASSERT_NE(host, nullptr);
    auto* records = FindControl<DBRecordListCtrl>(host, "Records");
    auto* parts = FindControl<PropertiedListCtrl>(host, "Parts");
    ASSERT_TRUE(records && parts);
    // The width "bad" drops the Club column whole, leaving one column, and with it the header
    // stays shown.
    EXPECT_EQ(Describe(records->GetColumns()), std::vector<std::string>{"6E616D65 150 Name"});
    EXPECT_EQ(records->GetColumnCount(), 1);
    EXPECT_FALSE(records->HasFlag(wxLC_NO_HEADER));
    EXPECT_TRUE(records->HasFlag(wxLC_VIRTUAL));
    EXPECT_TRUE(parts->GetColumns().IsEmpty());
    EXPECT_TRUE(parts->HasFlag(wxLC_NO_HEADER));
}

// A sort draws the chosen row selected in its new place, scrolled into
// view.
TEST_F(PropertyListTest, SortShowsTheChosenRowInItsNewPlace)
{
    constexpr int kRows = 100;
    ShowNumberedRows(kRows, 19);
    // owned[10] has number 10, so before the click it sits at row 10.
    Row* chosen = owned[10].get();
    list->SelectRecord(chosen);
    ClickColumn(0);
    // Named R000090, it comes tenth from the end.
    const long row = kRows - 10;
    ASSERT_EQ(list->GetItemText(row, 0), chosen->name);
    EXPECT_EQ(list->GetSelectedRecord(), chosen);
    EXPECT_EQ(list->GetItemState(row, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    // The scroll may land after further events, so the top item and page size are polled.
    EXPECT_TRUE(WaitFor([this, row] {
        const long top = list->GetTopItem();
        return top <= row && row < top + list->GetCountPerPage();
    })) << "the chosen row is out of view";
    EXPECT_TRUE(reports.empty());
}

TEST_F(PropertyListTest, ManyRowsComputeOnlyTheDrawnCellsAndSortWhole)
{
    constexpr int kRows = 200000;
    ShowNumberedRows(kRows, 7919);
    list->Update();
    Flush();
    EXPECT_EQ(list->GetItemCount(), kRows);
    // visible is two columns' worth of the rows per page plus two. The bounds allow some repaints
    // yet stay far below one cell per row.
    const size_t visible = size_t(list->GetCountPerPage() + 2) * 2;
    EXPECT_GT(list->GetTextRequestCount(), 0u);
    EXPECT_LE(list->GetTextRequestCount(), visible * 4);

    ClickColumn(0);
    list->Update();
    Flush();
    // 7919 shares no factor with 200000, so every name occurs once; by name, R000000 comes first
    // and R199999 last.
    EXPECT_EQ(list->GetItemText(0, 0), "R000000");
    EXPECT_EQ(list->GetItemText(kRows - 1, 0), "R199999");
    ClickColumn(0);
    // A second click on the same column reverses the order.
    EXPECT_EQ(list->GetItemText(0, 0), "R199999");
    // Sorting computed no cell per row either.
    EXPECT_LE(list->GetTextRequestCount(), visible * 12);
}

} // namespace
