/*
 * Tests of the bookmark list box on a bare frame. Records go in through AddRecord, which the tests
 * expect to keep one line per record in the order of first adding, to refresh a line's name and to
 * select the record's line. RemoveRecords, RemoveCurrentRecord and RemoveRecord take lines away. A
 * user's selection is played as a list box event sent to the list's own handler, and a frame
 * handler collects each record the list then reports into selected, so a test sees which records
 * opened and in what order.
 */
#include <vector>

#include <wx/frame.h>

#include "application/controls/DBRecordListBox.h"
#include "application/EditorEvents.h"
#include "database/records/texts/EditorRecord.h"
#include "gui/support/WindowTest.h"

namespace
{

// A record whose name a test can change between additions, and whose bookmark removability is set
// on construction; removable false plays the search record.
class NamedRecord : public DatabaseRecord
{
public:
    explicit NamedRecord(const wxString& name, bool removable = true) : name(name), removable(removable) {}
    // Always succeeds with the current name, so adding the same record again after a rename can
    // show the new name.
    bool GetName(wxString& text) override
    {
        text = name;
        return true;
    }
    bool IsBookmarkRemovable() const override { return removable; }

    wxString name;
    bool removable;
};

class DBRecordListBoxTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Bookmarks");
        list = new DBRecordListBox;
        ASSERT_TRUE(list->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Bookmarks"));
        // Records the record of each selection event that reaches the frame, or null when the
        // event carries no DBRecordClientData.
        frame->Bind(DBRecordListCtrlSelectedEvent, [this](wxCommandEvent& event) {
            auto* data = dynamic_cast<DBRecordClientData*>(event.GetClientObject());
            selected.push_back(data ? data->GetRecord() : nullptr);
        });
    }

    // The text of each line, top to bottom, so that whole lists are compared at once.
    std::vector<wxString> Lines() const
    {
        std::vector<wxString> lines;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->GetString(i));
        return lines;
    }

    // The record opens once the list's own handling of the selection is
    // over: with settle false, before that.
    void UserSelects(int line, bool settle = true)
    {
        // The unsigned cast turns a negative line into a huge one, so only an existing line is
        // selected; a line past the end still sends the event.
        if (unsigned(line) < list->GetCount())
            list->SetSelection(line);
        // The event goes through the list's own handler, as a click would, with the line in its
        // int.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(line);
        list->GetEventHandler()->ProcessEvent(event);
        if (settle)
            FlushEvents();
    }

    wxFrame* frame = nullptr;
    DBRecordListBox* list = nullptr;
    std::vector<DatabaseRecord*> selected;
    // a and b are removable; search is not.
    NamedRecord a{"Alpha"}, b{"Beta"}, search{"Search", false};
};

TEST_F(DBRecordListBoxTest, KeepsRecordsInOrderOfFirstShowingAndRefreshesNames)
{
    list->AddRecord(&a);
    list->AddRecord(&b);
    list->AddRecord(&a);
    EXPECT_EQ(Lines(), (std::vector<wxString>{"Alpha", "Beta"}));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(list->GetCurrentRecord(), &a);

    b.name = "Beta Renamed";
    list->AddRecord(&b);
    EXPECT_EQ(Lines(), (std::vector<wxString>{"Alpha", "Beta Renamed"}));
    EXPECT_EQ(list->GetSelection(), 1);
    // A null record adds no line.
    list->AddRecord(nullptr);
    EXPECT_EQ(list->GetCount(), 2u);

    UserSelects(0);
    EXPECT_EQ(selected, std::vector<DatabaseRecord*>{&a});
    EXPECT_EQ(list->GetCurrentRecord(), &a);
    UserSelects(5);
    EXPECT_EQ(selected.size(), 1u);

    list->ClearSelection();
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(list->GetCurrentRecord(), nullptr);
}

TEST_F(DBRecordListBoxTest, RemovesRecordsButKeepsTheSearchRecord)
{
    list->AddRecord(&search);
    list->AddRecord(&a);
    list->AddRecord(&b);
    // RemoveRecords(false) keeps the unremovable record and leaves no selection.
    list->RemoveRecords(false);
    EXPECT_EQ(Lines(), std::vector<wxString>{"Search"});
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(list->GetCurrentRecord(), nullptr);

    // With no selection, and with the search record selected: nothing.
    list->RemoveCurrentRecord();
    // Adding search selects its line, so the next removal finds the search record current.
    list->AddRecord(&search);
    list->RemoveCurrentRecord();
    EXPECT_EQ(Lines(), std::vector<wxString>{"Search"});

    list->AddRecord(&a);
    list->RemoveCurrentRecord();
    EXPECT_EQ(Lines(), std::vector<wxString>{"Search"});
    EXPECT_EQ(list->GetCurrentRecord(), nullptr);

    list->AddRecord(&b);
    // RemoveRecords(true) takes the unremovable record as well.
    list->RemoveRecords(true);
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_TRUE(list->GetRecords().empty());
}

TEST_F(DBRecordListBoxTest, DropsADeletedRecord)
{
    // Removed before it is deleted, so the list holds no pointer to a deleted record.
    auto* doomed = new NamedRecord("Doomed");
    list->AddRecord(&a);
    list->AddRecord(doomed);
    list->RemoveRecord(doomed);
    delete doomed;
    EXPECT_EQ(Lines(), std::vector<wxString>{"Alpha"});
    EXPECT_EQ(list->GetRecords(), std::vector<DatabaseRecord*>{&a});
    // The removed record was the current one, so no line is left selected.
    EXPECT_EQ(list->GetCurrentRecord(), nullptr);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    // Even an unremovable one goes.
    list->AddRecord(&search);
    // RemoveRecord takes a record whose bookmark is not removable, unlike RemoveRecords(false).
    list->RemoveRecord(&search);
    EXPECT_EQ(Lines(), std::vector<wxString>{"Alpha"});
}

// A deleted record goes from whichever line it stands on, the first one
// included, and every line left still opens its own record.
TEST_F(DBRecordListBoxTest, DropsADeletedRecordFromAnyLine)
{
    NamedRecord c{"Gamma"};
    struct Case
    {
        const char* name;
        int line;
        std::vector<wxString> left;
    };
    const Case cases[] = {
        {"first line", 0, {"Beta", "Gamma"}},
        {"middle line", 1, {"Alpha", "Gamma"}},
        {"last line", 2, {"Alpha", "Beta"}},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        // Each case starts from an empty list, since the case before leaves two records in it.
        list->RemoveRecords(true);
        for (NamedRecord* record : {&a, &b, &c})
            list->AddRecord(record);
        // The doomed line is the current one.
        UserSelects(t.line);
        DatabaseRecord* doomed = list->GetRecords()[t.line];
        ASSERT_EQ(list->GetCurrentRecord(), doomed);
        list->RemoveRecord(doomed);
        EXPECT_EQ(Lines(), t.left);
        // Selected, then removed before it opened: it does not open.
        selected.clear();
        list->AddRecord(doomed);
        // With settle false the opening is still pending when the record is removed; the flush
        // after the removal must open nothing.
        UserSelects(2, false);
        list->RemoveRecord(doomed);
        FlushEvents();
        EXPECT_TRUE(selected.empty());
        EXPECT_EQ(list->GetRecords().size(), 2u);
        EXPECT_EQ(list->GetCurrentRecord(), nullptr);
        selected.clear();
        // Each of the two lines left must open its own record, checked by name against left.
        for (int line = 0; line < 2; ++line)
            UserSelects(line);
        ASSERT_EQ(selected.size(), 2u);
        for (int line = 0; line < 2; ++line)
        {
            wxString name;
            selected[line]->GetName(name);
            EXPECT_EQ(name, t.left[line]);
        }
    }
}

} // namespace
