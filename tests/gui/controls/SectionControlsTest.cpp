/*
 * Tests a tree that lists a record with its sections, and a panel that shows one page at a time.
 * The fixture builds both controls from an XRC layout and binds the tree's section-selected event
 * on the frame, so each report reaching the frame is appended to posted. A test calls SetRecord or
 * SelectItem, then Flush to run queued events, and compares posted with the expected section ids.
 * Setting a record and moving the selection from code only post a report when the user-facing
 * selection event runs, which the tests check by keeping posted empty.
 */
#include <vector>

#include <wx/frame.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/EditorXmlHandlers.h"
#include "application/controls/SectionControls.h"
#include "database/RecordArrays.h"
#include "database/records/texts/EditorRecord.h"
#include "gui/support/WindowTest.h"

namespace
{

// A named record with two sections, or none.
class SectionedRecord : public DatabaseRecord
{
public:
    // When withSections is false, GetSections adds nothing and still returns true, giving a record
    // with a bare root.
    SectionedRecord(const wxString& name, bool withSections) : m_name(name), m_withSections(withSections) {}
    bool GetName(wxString& name) override
    {
        name = m_name;
        return true;
    }
    bool GetSections(DBSectionArray& sections) override
    {
        // Adds sections with ids 26 and 27 and images 3 and 4. The && stops after a failed first
        // Add, so the second is then never added and false is returned.
        return !m_withSections || (sections.Add(new DatabaseRecordSection("First", 26, 3)) &&
                                   sections.Add(new DatabaseRecordSection("Second", 27, 4)));
    }
    // Equals the first section's id, so SetRecord with -1 selects the first child and GetSectionId
    // reads 26.
    int32_t GetDefaultSectionId() const override { return 26; }
    // The root item shows this image, checked as 7 below.
    int32_t GetImageIndex() const override { return 7; }

private:
    wxString m_name;
    bool m_withSections;
};

// The tree and the panel sit side by side, and the panel takes the spare width with proportion 1.
const char* kSectionsLayout = R"(<?xml version="1.0"?>
<resource>
  <object class="wxFrame" name="Host">
    <object class="wxBoxSizer">
      <orient>wxHORIZONTAL</orient>
      <object class="sizeritem"><object class="SectionsTreeCtrl" name="Sections"/></object>
      <object class="sizeritem"><option>1</option><flag>wxEXPAND</flag>
        <object class="SectionPanel" name="Pages"/></object>
    </object>
  </object>
</resource>)";

class SectionControlsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The editor handlers must be added before the layout is loaded, or the custom
        // SectionsTreeCtrl and SectionPanel classes cannot be created from XRC.
        AddEditorXmlHandlers(*wxXmlResource::Get());
        wxXmlResource::Get()->InitAllHandlers();
        ASSERT_TRUE(LoadLayoutText(kSectionsLayout, "Host"));
        frame = wxXmlResource::Get()->LoadFrame(nullptr, "Host");
        ASSERT_NE(frame, nullptr);
        tree = FindControl<SectionsTreeCtrl>(frame, "Sections");
        panel = FindControl<SectionPanel>(frame, "Pages");
        ASSERT_TRUE(tree && panel);
        // The handler is bound on the frame, so it hears the event only as it travels up from the
        // tree. A report whose client object is no SectionClientData is stored as -99, and each
        // report's source and id must be the tree's.
        frame->Bind(SectionsTreeCtrlSelectedEvent, [this](wxCommandEvent& event) {
            auto* data = dynamic_cast<SectionClientData*>(event.GetClientObject());
            posted.push_back(data ? data->GetSectionId() : -99);
            EXPECT_EQ(event.GetEventObject(), tree);
            EXPECT_EQ(event.GetId(), tree->GetId());
        });
    }

    // Walks the root's children with one cookie and returns an invalid item when index passes the
    // last child.
    wxTreeItemId Child(int index)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
        for (int i = 0; i < index && item.IsOk(); ++i)
            item = tree->GetNextChild(tree->GetRootItem(), cookie);
        return item;
    }

    wxFrame* frame = nullptr;
    SectionsTreeCtrl* tree = nullptr;
    SectionPanel* panel = nullptr;
    std::vector<int> posted;
};

TEST_F(SectionControlsTest, TreeShowsTheRecordAndItsSectionsWithoutReporting)
{
    SectionedRecord record("Harbour Town", true);
    EXPECT_TRUE(tree->HasFlag(wxTR_HAS_BUTTONS));
    // -1 asks for the default section, 26, so the first child is selected.
    tree->SetRecord(&record, -1);
    EXPECT_EQ(tree->GetSectionId(), 26);
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), "Harbour Town");
    EXPECT_EQ(tree->GetItemImage(root), 7);
    ASSERT_EQ(tree->GetChildrenCount(root, false), 2u);
    EXPECT_EQ(tree->GetItemText(Child(1)), "Second");
    EXPECT_EQ(tree->GetItemImage(Child(1)), 4);
    EXPECT_EQ(tree->GetSelection(), Child(0));
    EXPECT_TRUE(tree->IsExpanded(root));

    tree->SetRecord(&record, 27);
    EXPECT_EQ(tree->GetSelection(), Child(1));
    // A section that no item has: nothing selected.
    tree->SetRecord(&record, 99);
    EXPECT_FALSE(tree->IsSelected(tree->GetRootItem()));
    EXPECT_FALSE(tree->IsSelected(Child(0)));
    EXPECT_FALSE(tree->IsSelected(Child(1)));
    EXPECT_TRUE(posted.empty());

    // A null record leaves the tree with no items at all.
    tree->SetRecord(nullptr, -1);
    EXPECT_EQ(tree->GetCount(), 0u);
    EXPECT_TRUE(posted.empty());
}

TEST_F(SectionControlsTest, RecordWithoutSectionsSelectsTheRoot)
{
    SectionedRecord record("Lone", false);
    tree->SetRecord(&record, -1);
    EXPECT_EQ(tree->GetCount(), 1u);
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    EXPECT_TRUE(posted.empty());
}

TEST_F(SectionControlsTest, TreePostsTheChosenSection)
{
    // Later lines expect the fourth child to carry section 16 and the record's default to be 13.
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    tree->SetRecord(record, -1);
    EXPECT_EQ(tree->GetSelection(), Child(0));
    // The selection and GetSectionId change at once, but the report is only queued.
    tree->SelectItem(Child(3));
    EXPECT_EQ(tree->GetSectionId(), 16);
    // The report follows the tree's own event.
    EXPECT_TRUE(posted.empty());
    Flush();
    EXPECT_EQ(posted, std::vector<int>{16});
    // The root gives the record's default section.
    tree->SelectItem(tree->GetRootItem());
    Flush();
    EXPECT_EQ(posted, (std::vector<int>{16, 13}));
    EXPECT_EQ(tree->GetSectionId(), 13);
}

// The same record again keeps its items and moves the selection only; new
// sections or another record refill the tree.
TEST_F(SectionControlsTest, TheSameRecordOnlyMovesTheSelection)
{
    SectionedRecord record("Harbour Town", true);
    tree->SetRecord(&record, 26);
    const wxTreeItemId second = Child(1);
    // The same record pointer again keeps the existing items, so the second child keeps its id.
    tree->SetRecord(&record, 27);
    EXPECT_EQ(Child(1), second);
    EXPECT_EQ(tree->GetSelection(), second);
    EXPECT_EQ(tree->GetSectionId(), 27);
    tree->SetRecord(&record, 99);
    EXPECT_EQ(Child(1), second);
    EXPECT_FALSE(tree->IsSelected(second));

    // A different object with the same name and sections still refills the tree, and the items'
    // data then point to it.
    SectionedRecord other("Harbour Town", true);
    tree->SetRecord(&other, 27);
    ASSERT_TRUE(Child(1).IsOk());
    EXPECT_EQ(dynamic_cast<SectionClientData*>(tree->GetItemData(Child(1)))->GetRecord(), &other);
    SectionedRecord lone("Lone", false);
    tree->SetRecord(&lone, -1);
    EXPECT_EQ(tree->GetCount(), 1u);
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    // Nothing in this test came from a user-level selection, so flushing finds no report.
    Flush();
    EXPECT_TRUE(posted.empty());
}

// A report still pending when the tree shows another record is dropped.
TEST_F(SectionControlsTest, AReportForARecordNoLongerShownIsDropped)
{
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    tree->SetRecord(record, -1);
    // The report is queued here and dropped when Flush runs, because another record is shown by
    // then.
    tree->SelectItem(Child(2));
    SectionedRecord other("Other", true);
    tree->SetRecord(&other, -1);
    Flush();
    EXPECT_TRUE(posted.empty());
}

TEST_F(SectionControlsTest, PanelShowsOnePageAndKeepsTheOthersAsHiddenChildren)
{
    // The pages start as children of the panel; SetPage moves each one into a scrolled holder of
    // its own.
    auto* first = new wxPanel(panel);
    auto* second = new wxPanel(panel);
    EXPECT_EQ(panel->GetRecord(), nullptr);
    panel->SetPage(first);
    EXPECT_EQ(panel->GetPage(), first);
    EXPECT_TRUE(first->IsShown());
    wxScrolledWindow* firstHolder = panel->GetView();
    ASSERT_NE(firstHolder, nullptr);
    EXPECT_EQ(first->GetParent(), firstHolder);
    // Setting the shown page again reuses its holder and adds no second sizer item.
    panel->SetPage(first);
    EXPECT_EQ(panel->GetView(), firstHolder);
    EXPECT_EQ(panel->GetSizer()->GetItemCount(), 1u);

    // Each page lies alone in a holder of its own; only the shown page's
    // holder is shown.
    panel->SetPage(second);
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(firstHolder->IsShown());
    EXPECT_EQ(first->GetParent(), firstHolder);
    ASSERT_NE(panel->GetView(), nullptr);
    EXPECT_NE(panel->GetView(), firstHolder);
    EXPECT_EQ(second->GetParent(), panel->GetView());
    EXPECT_EQ(panel->GetSizer()->GetItemCount(), 1u);
    EXPECT_EQ(panel->GetSizer()->GetItem(size_t(0))->GetWindow(), panel->GetView());
    EXPECT_EQ(panel->GetView()->GetChildren().GetCount(), 1u);
    // Not a record page: no record.
    EXPECT_EQ(panel->GetRecord(), nullptr);

    panel->SetPage(first);
    EXPECT_EQ(panel->GetView(), firstHolder);
    EXPECT_TRUE(first->IsShown() && firstHolder->IsShown());
    EXPECT_FALSE(second->IsShown());

    // Clearing the page empties the sizer but keeps both holders as children of the panel.
    panel->SetPage(nullptr);
    EXPECT_EQ(panel->GetPage(), nullptr);
    EXPECT_EQ(panel->GetView(), nullptr);
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(panel->GetSizer()->GetItemCount(), 0u);
    // The two holders.
    EXPECT_EQ(panel->GetChildren().GetCount(), 2u);
    // DestroyPages removes every child. FocusPage then runs with no page left, and the test only
    // needs it to return.
    panel->DestroyPages();
    EXPECT_EQ(panel->GetChildren().GetCount(), 0u);
    panel->FocusPage();
}

} // namespace
