// The columns of the search lists (EditorColumns.xml): each is wide enough
// for its header, and a number column for any 32-bit number signed or
// unsigned, measured in the font of the list that shows them.
#include <algorithm>

#include <wx/frame.h>
#include <wx/listctrl.h>

#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/PropertyColumns.h"
#include "database/Database.h"
#include "gui/support/PageGallery.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

// The list draws a cell's text from 2 pixels into its column and clips it
// 8 pixels before the column's end; a header's text starts 6 pixels in, and
// as much room is kept after it.
constexpr int kColumnCellPadding = 8;
constexpr int kColumnHeaderPadding = 2 * 6;

// The longest texts of a signed and an unsigned 32-bit number.
const char* const kColumnNumbers[] = {"-2147483648", "4294967295"};

int ColumnTextWidth(wxWindow& list, const wxString& text)
{
    return list.GetTextExtent(text).x;
}

// The width a column needs for its header and, in a number column, for
// every 32-bit number.
int NeededColumnWidth(wxWindow& list, const wxString& header, bool numbers)
{
    int needed = ColumnTextWidth(list, header) + kColumnHeaderPadding;
    if (numbers)
        for (const char* number : kColumnNumbers)
            needed = std::max(needed, ColumnTextWidth(list, number) + kColumnCellPadding);
    return needed;
}

class ColumnWidthsTest : public SampleWindowTest
{
protected:
    void SetUp() override
    {
        SampleWindowTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Columns", wxDefaultPosition, wxSize(900, 400));
        frame->Show();
    }

    wxFrame* frame = nullptr;
};

// The padding against the list's own measure: a column that the list sizes
// to show its header and a number whole is no narrower than this test asks.
TEST_F(ColumnWidthsTest, PaddingIsNoMoreThanTheListKeepsItself)
{
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(600, 200), wxLC_REPORT);
    list->InsertColumn(0, "Reputation");
    list->InsertColumn(1, "Id");
    list->InsertItem(0, "x");
    list->SetItem(0, 1, "-2147483648");
    list->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    list->SetColumnWidth(1, wxLIST_AUTOSIZE);
    FlushEvents();
    EXPECT_LE(ColumnTextWidth(*list, "Reputation") + kColumnHeaderPadding, list->GetColumnWidth(0));
    EXPECT_LE(ColumnTextWidth(*list, "-2147483648") + kColumnCellPadding, list->GetColumnWidth(1));
}

TEST_F(ColumnWidthsTest, EveryColumnHoldsItsHeaderAndEveryNumber)
{
    const DBClassColumnListArray& lists = GetDBClassColumnLists();
    ASSERT_GT(lists.GetCount(), 0u);
    auto* list = new DBRecordListCtrl;
    ASSERT_TRUE(list->Create(frame, wxID_ANY));
    frame->Layout();
    FlushEvents();
    for (size_t l = 0; l < lists.GetCount(); ++l)
    {
        const DBClassColumnList& columns = *lists.GetAt(l);
        SCOPED_TRACE(testing::Message() << "list of kind " << columns.GetRecordType());
        list->SetColumns(columns);
        // Number columns are those whose property is a number on a record
        // of the kind.
        const std::vector<DatabaseRecord*> records = RecordsOfKind(*GetDatabase(), int(columns.GetRecordType()));
        if (records.empty() || !records.front())
        {
            ADD_FAILURE() << "the sample has no record of this kind";
            continue;
        }
        for (size_t c = 0; c < columns.GetCount(); ++c)
        {
            const PropertyColumn& column = *columns.GetAt(c);
            SCOPED_TRACE(column.header.utf8_string());
            PropertyValue value;
            records.front()->GetProperty(column.property, value);
            const bool numbers = value.GetKind() == PropertyValue::kInteger;
            EXPECT_GE(list->GetColumnWidth(int(c)), NeededColumnWidth(*list, column.header, numbers))
                << (numbers ? "a number column" : "a column");
        }
    }
}

} // namespace
