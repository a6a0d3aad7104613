/*
 * Tests a panel that lists a container record's relationships of one type as rows in a scrolled
 * grid, each row holding a tick box, a record picker and a level spin control. The inline layout
 * gives each panel its type, and the fixture builds a 40-person sample, takes its first club and a
 * person found from the end of the person table, and replaces the search opener with one that
 * selects chosen and returns true. Rows are reached through FindRowBox by their index in the
 * container, then by walking the grid's children that follow that box. TearDown restores the
 * opener before the base teardown and then empties the database.
 */
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorEvents.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/RecordSearchDialog.h"
#include "application/controls/RelationshipPanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/ActualPerson.h"
#include "database/search/SearchData.h"
#include "gui/support/LayoutHostTest.h"
#include "sample/SampleDatabase.h"

namespace
{

// Three lists, as a page holds them, whose rows have the same names.
const char* kPage = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxFrame" name="Host">
    <size>700,560</size>
    <object class="wxPanel" name="Page">
      <object class="wxBoxSizer">
        <orient>wxVERTICAL</orient>
        <object class="sizeritem">
          <option>1</option>
          <flag>wxEXPAND|wxALL</flag>
          <border>4</border>
          <object class="RelationshipPanel" name="FavouriteClubs">
            <RelationshipType>3</RelationshipType>
          </object>
        </object>
        <object class="sizeritem">
          <option>1</option>
          <flag>wxEXPAND|wxALL</flag>
          <border>4</border>
          <object class="RelationshipPanel" name="Nations">
            <RelationshipType>6</RelationshipType>
          </object>
        </object>
        <object class="sizeritem">
          <option>1</option>
          <flag>wxEXPAND|wxALL</flag>
          <border>4</border>
          <object class="RelationshipPanel" name="Untyped">
            <RelationshipType>23</RelationshipType>
          </object>
        </object>
        <object class="sizeritem">
          <object class="RelationshipPanel" name="Plain"/>
        </object>
      </object>
    </object>
  </object>
</resource>)";

// The types of the container's relationships, in order.
std::vector<int> Types(DatabaseRecord& container)
{
    // Indexes are passed as uint8_t, as GetRelationship takes them.
    std::vector<int> types;
    for (int i = 0; i < container.GetRelationshipCount(); ++i)
        types.push_back(container.GetRelationship(static_cast<uint8_t>(i))->GetType());
    return types;
}

// Fixture fields are shared with the helpers: chosen feeds the opener, and searches counts how
// often it ran.
class RelationshipPanelTest : public LayoutHostTest
{
protected:
    void SetUp() override
    {
        LayoutHostTest::SetUp();
        SampleOptions options;
        options.persons = 40;
        ASSERT_TRUE(BuildSampleDatabase(*GetDatabase(), options));
        club = GetDatabase()->GetClub(0);
        // The sample's persons with relationships come last.
        for (int32_t i = GetDatabase()->personTable->GetCount() - 1; i >= 0 && !person; --i)
            person = GetDatabase()->GetPerson(i)->GetActualPerson();
        ASSERT_TRUE(club && person);
        // The sample's first club: club, nation, club, rival club and person
        // ties.
        ASSERT_EQ(Types(*club), (std::vector<int>{3, 6, 3, 5, 1}));

        // LoadHost loads the inline layout and returns the frame, or null on failure.
        host = LoadHost(kPage);
        ASSERT_NE(host, nullptr);
        clubs = FindControl<RelationshipPanel>(host, "FavouriteClubs");
        nations = FindControl<RelationshipPanel>(host, "Nations");
        ASSERT_TRUE(clubs && nations);
        // Ignores the parent, always returns true and selects whatever chosen holds at the moment
        // of the press.
        m_oldOpener = SetRecordSearchDialogOpener([this](wxWindow*, SearchData& search) {
            ++searches;
            search.SetSelectedRecord(chosen);
            return true;
        });
        host->Show();
        Flush();
    }

    void TearDown() override
    {
        SetRecordSearchDialogOpener(m_oldOpener);
        LayoutHostTest::TearDown();
        GetDatabase()->Clear();
    }

    // The grid window that parents both the header windows and every row's windows.
    static wxScrolledWindow* Rows(RelationshipPanel* panel)
    {
        return FindControl<wxScrolledWindow>(panel, "RelationshipsScroll");
    }

    // The named window of the row of the container's index.
    template <class T>
    static T* RowWindow(RelationshipPanel* panel, int index, const char* name)
    {
        // A missing row is reported as a test failure and yields nullptr, so callers can assert on
        // the result.
        wxCheckBox* box = panel->FindRowBox(index);
        if (!box)
        {
            ADD_FAILURE() << "no row " << index;
            return nullptr;
        }
        // The row's windows follow its tick box in the grid.
        const wxWindowList& windows = Rows(panel)->GetChildren();
        // Returns the first window after the row's tick box whose id matches name, cast to T; a
        // window of another type gives nullptr.
        for (auto at = windows.Find(box); at; at = at->GetNext())
            if (at->GetData()->GetId() == XRCID(name))
                return dynamic_cast<T*>(at->GetData());
        ADD_FAILURE() << "no " << name << " in row " << index;
        return nullptr;
    }

    static void Press(RelationshipPanel* panel, const char* button)
    {
        SendToControl(panel, button, wxEVT_BUTTON);
        // Flushing lets the panel finish rebuilding its rows before the test looks at them.
        Flush();
    }

    // Chooses the record in the row's picker through its Select button.
    void Choose(RelationshipPanel* panel, int index, DatabaseRecord* record)
    {
        // Set before the press, because the opener reads chosen when the picker's Select runs it.
        chosen = record;
        auto* picker = RowWindow<DBRecordPanel>(panel, index, "Record");
        ASSERT_NE(picker, nullptr);
        SendToControl(picker, "SelectRecordButton", wxEVT_BUTTON);
    }

    static void SetLevel(RelationshipPanel* panel, int index, int level)
    {
        auto* spin = RowWindow<EditorSpinCtrl>(panel, index, "Level");
        ASSERT_NE(spin, nullptr);
        spin->SetValue(level);
        // SetValue alone does not write to the relationship; ReportValue sends the value on as an
        // edit would.
        spin->ReportValue();
    }

    wxFrame* host = nullptr;
    RelationshipPanel* clubs = nullptr;
    RelationshipPanel* nations = nullptr;
    Club* club = nullptr;
    ActualPerson* person = nullptr;
    DatabaseRecord* chosen = nullptr;
    int searches = 0;

private:
    RecordSearchDialogOpener m_oldOpener;
};

// Checks the type read from the layout and the fixed mapping from a type to its target table and
// column title.
TEST_F(RelationshipPanelTest, LayoutGivesTheTypeAndTheTypeGivesTableAndTitle)
{
    EXPECT_EQ(clubs->GetRelationshipType(), 3);
    // A panel whose layout gives no RelationshipType gets type 1.
    EXPECT_EQ(FindControl<RelationshipPanel>(host, "Plain")->GetRelationshipType(), 1);
    EXPECT_NE(wxClassInfo::FindClass("RelationshipPanelXmlHandler"), nullptr);
    Database& db = *GetDatabase();
    const struct
    {
        int type;
        BaseDatabaseTable* table;
        const char* title;
    } cases[] = {{1, db.personTable, "Person"},
                 {2, db.personTable, "Person"},
                 {3, db.clubTable, "Club"},
                 {4, db.clubTable, "Club"},
                 {5, db.clubTable, "Club"},
                 {6, db.nationTable, "Nation"},
                 {70, db.nationTable, "Nation"},
                 {0, nullptr, ""},
                 {9, nullptr, ""},
                 {23, nullptr, ""}};
    // Types 1 and 2 map to persons, 3 to 5 to clubs, 6 and 70 to nations, and 0, 9 and 23 to no
    // table with an empty title.
    for (const auto& c : cases)
    {
        EXPECT_EQ(RelationshipPanel::GetTargetTable(static_cast<uint8_t>(c.type)), c.table) << c.type;
        EXPECT_EQ(RelationshipPanel::GetColumnTitle(static_cast<uint8_t>(c.type)), c.title) << c.type;
    }
    // No container, no rows and no Add.
    EXPECT_TRUE(Rows(clubs)->GetChildren().empty());
    EXPECT_FALSE(FindControl<wxButton>(clubs, "AddRelationship")->IsEnabled());
}

// The club's relationships have types {3, 6, 3, 5, 1}, so the type-3 panel shows indexes 0 and 2,
// and the type-6 panel shows index 1.
TEST_F(RelationshipPanelTest, ShowsTheRowsOfItsTypeNamedByTheirIndexInTheContainer)
{
    clubs->SetContainer(club);
    nations->SetContainer(club);
    EXPECT_NE(clubs->FindRowBox(0), nullptr);
    EXPECT_EQ(clubs->FindRowBox(1), nullptr);
    EXPECT_NE(clubs->FindRowBox(2), nullptr);
    EXPECT_EQ(clubs->FindRowBox(3), nullptr);
    // Row ids carry the container index, here RelationshipSelected0.
    EXPECT_EQ(clubs->FindRowBox(0)->GetId(), XRCID("RelationshipSelected0"));
    // The other list's row of the same name is its own.
    ASSERT_NE(nations->FindRowBox(1), nullptr);
    EXPECT_EQ(nations->FindRowBox(0), nullptr);
    // Each panel has its own grid, so equal names do not collide.
    EXPECT_NE(nations->FindRowBox(1)->GetParent(), clubs->FindRowBox(0)->GetParent());

    auto* picker = RowWindow<DBRecordPanel>(clubs, 2, "Record");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetRecord(), GetDatabase()->GetClub(2));
    EXPECT_EQ(picker->GetTable(), GetDatabase()->clubTable);
    auto* level = RowWindow<EditorSpinCtrl>(clubs, 2, "Level");
    ASSERT_NE(level, nullptr);
    // Row 2's level is 30, within a range of 0 to 100.
    EXPECT_EQ(level->GetValue(), 30);
    EXPECT_EQ(level->GetMin(), 0);
    EXPECT_EQ(level->GetMax(), 100);
    EXPECT_GE(level->GetMinSize().x, 75);
    // The header names the type's targets.
    auto* title = dynamic_cast<wxStaticText*>(Rows(clubs)->GetChildren()[2]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLabel(), "Club");
    EXPECT_TRUE(FindControl<wxButton>(clubs, "AddRelationship")->IsEnabled());

    // Every window of a row holds its own client object of the relationship.
    std::vector<wxClientData*> objects;
    for (wxWindow* window : Rows(clubs)->GetChildren())
        if (wxClientData* data = window->GetClientObject())
        {
            auto* typed = dynamic_cast<TemplateClientData<Relationship*>*>(data);
            ASSERT_NE(typed, nullptr);
            EXPECT_EQ(typed->GetData()->GetType(), 3);
            EXPECT_EQ(std::count(objects.begin(), objects.end(), data), 0);
            objects.push_back(data);
        }
    EXPECT_EQ(objects.size(), 6u);
}

// Removing deletes only the ticked rows' relationships from the container.
TEST_F(RelationshipPanelTest, RemoveTakesExactlyTheTickedRows)
{
    clubs->SetContainer(club);
    // Nothing ticked, so nothing is removed.
    Press(clubs, "RemoveRelationship");
    EXPECT_EQ(Types(*club), (std::vector<int>{3, 6, 3, 5, 1}));

    clubs->FindRowBox(0)->SetValue(true);
    clubs->FindRowBox(2)->SetValue(true);
    Press(clubs, "RemoveRelationship");
    // Dropping indexes 0 and 2 from {3, 6, 3, 5, 1} leaves {6, 5, 1}; the nation relationship
    // moves to index 0 and no longer has a row here.
    EXPECT_EQ(Types(*club), (std::vector<int>{6, 5, 1}));
    EXPECT_EQ(club->GetRelationship(0)->GetTarget(), GetDatabase()->GetNation(1));
    EXPECT_EQ(clubs->FindRowBox(0), nullptr);
    EXPECT_EQ(clubs->FindRowBox(2), nullptr);
}

// Picking a club that another relationship of the container already targets leaves the target
// unchanged and puts the picker back on the old club.
TEST_F(RelationshipPanelTest, ATargetHeldByAnotherRelationshipIsRefusedAndThePickerRestored)
{
    clubs->SetContainer(club);
    Relationship* first = club->GetRelationship(0);
    // Held by the third, of the same type, and by the fourth, of another.
    for (int other : {2, 3})
    {
        Choose(clubs, 0, GetDatabase()->GetClub(other));
        // Relationship 0 keeps club 1 as its target, and its picker shows club 1 again.
        EXPECT_EQ(first->GetTarget(), GetDatabase()->GetClub(1));
        EXPECT_EQ(RowWindow<DBRecordPanel>(clubs, 0, "Record")->GetRecord(), GetDatabase()->GetClub(1));
    }
    // The search ran both times; the refusal came after the choice.
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(Types(*club), (std::vector<int>{3, 6, 3, 5, 1}));

    // A club no relationship holds is taken; clearing always is.
    Choose(clubs, 0, club);
    EXPECT_EQ(first->GetTarget(), club);
    auto* picker = RowWindow<DBRecordPanel>(clubs, 0, "Record");
    auto* enabled = FindControl<wxCheckBox>(picker, "Enabled");
    // Unticking the picker's box clears the target but keeps the relationship, so the count stays
    // 5.
    enabled->SetValue(false);
    SendToControl(picker, "Enabled", wxEVT_CHECKBOX);
    EXPECT_EQ(first->GetTarget(), nullptr);
    EXPECT_EQ(club->GetRelationshipCount(), 5);
}

// The level written through the row's spin control is stored in the person's first type-3
// relationship.
TEST_F(RelationshipPanelTest, LevelGoesIntoTheRelationship)
{
    clubs->SetContainer(person);
    const int count = person->GetRelationshipCount();
    int index = -1;
    for (int i = 0; i < count && index < 0; ++i)
        if (person->GetRelationship(static_cast<uint8_t>(i))->GetType() == 3)
            index = i;
    ASSERT_GE(index, 0);
    SetLevel(clubs, index, 40);
    EXPECT_EQ(person->GetRelationship(static_cast<uint8_t>(index))->GetLevel(), 40);
}

// Add appends a club-targeted relationship with level 0 and no target, shows it as an empty row,
// and a later choice fills its target.
TEST_F(RelationshipPanelTest, AddAppendsARelationshipOfTheTypeWithNoTarget)
{
    clubs->SetContainer(person);
    const int count = person->GetRelationshipCount();
    Press(clubs, "AddRelationship");
    ASSERT_EQ(person->GetRelationshipCount(), count + 1);
    Relationship* added = person->GetRelationship(static_cast<uint8_t>(count));
    EXPECT_EQ(added->GetType(), 3);
    EXPECT_EQ(added->GetTargetKind(), kTargetClub);
    EXPECT_EQ(added->GetLevel(), 0);
    EXPECT_EQ(added->GetTarget(), nullptr);
    auto* picker = RowWindow<DBRecordPanel>(clubs, count, "Record");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetRecord(), nullptr);
    EXPECT_EQ(FindControl<wxStaticText>(picker, "RecordNameLabel")->GetLabel(), "No Selection");
    EXPECT_EQ(RowWindow<EditorSpinCtrl>(clubs, count, "Level")->GetValue(), 0);

    // The new row is at the old count, and choosing the club sets the added relationship's target.
    Choose(clubs, count, club);
    EXPECT_EQ(added->GetTarget(), club);
}

// Under AddressSanitizer: a refused relationship is freed, not leaked.
TEST_F(RelationshipPanelTest, TheTwoHundredFiftySixthIsRefusedAndAddIsDisabledWhileFull)
{
    nations->SetContainer(nullptr);
    // The filler relationships are type 6, so they give no rows in the type-3 panel; filling stops
    // one short of kMaxRelationships.
    while (club->GetRelationshipCount() < RelationshipPanel::kMaxRelationships - 1)
    {
        auto* relationship = new Relationship();
        relationship->SetType(6);
        ASSERT_TRUE(club->AddRelationship(relationship));
    }
    clubs->SetContainer(club);
    auto* add = FindControl<wxButton>(clubs, "AddRelationship");
    EXPECT_TRUE(add->IsEnabled());
    Press(clubs, "AddRelationship");
    // The one Add reaches 255 relationships, row 254 appears, and Add becomes disabled.
    EXPECT_EQ(club->GetRelationshipCount(), 255);
    EXPECT_NE(clubs->FindRowBox(254), nullptr);
    EXPECT_FALSE(add->IsEnabled());

    const size_t windows = Rows(clubs)->GetChildren().size();
    Press(clubs, "AddRelationship"); // as a click that came anyway
    // The forced press adds no relationship and no row windows.
    EXPECT_EQ(club->GetRelationshipCount(), 255);
    EXPECT_EQ(Rows(clubs)->GetChildren().size(), windows);
    EXPECT_FALSE(add->IsEnabled());

    clubs->FindRowBox(254)->SetValue(true);
    Press(clubs, "RemoveRelationship");
    // Removing row 254 brings the count back under the limit, and Add is enabled again.
    EXPECT_EQ(club->GetRelationshipCount(), 254);
    EXPECT_TRUE(add->IsEnabled());
}

// A type with no target table gives rows whose picker has no table and cannot search.
TEST_F(RelationshipPanelTest, RowsOfATypeWithoutATableCannotSearch)
{
    auto* untyped = FindControl<RelationshipPanel>(host, "Untyped");
    ASSERT_NE(untyped, nullptr);
    untyped->SetContainer(person);
    Press(untyped, "AddRelationship");
    const int index = person->GetRelationshipCount() - 1;
    auto* picker = RowWindow<DBRecordPanel>(untyped, index, "Record");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetTable(), nullptr);
    // Without a table Select stays disabled, the header title is empty and the added
    // relationship's target kind is kTargetNone.
    EXPECT_FALSE(FindControl<wxButton>(picker, "SelectRecordButton")->IsEnabled());
    auto* title = dynamic_cast<wxStaticText*>(Rows(untyped)->GetChildren()[2]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLabel(), "");
    EXPECT_EQ(person->GetRelationship(static_cast<uint8_t>(index))->GetTargetKind(), kTargetNone);
}

// Under AddressSanitizer: rows rebuilt over and over free what they own once,
// and a row whose relationship left the container writes nowhere.
TEST_F(RelationshipPanelTest, RebuildsAndStaleRowsTouchNothingFreed)
{
    // Each round rebuilds both panels on the club and then the clubs panel on the person.
    for (int round = 0; round < 3; ++round)
    {
        clubs->SetContainer(club);
        nations->SetContainer(club);
        clubs->SetContainer(person);
        Flush();
    }
    clubs->SetContainer(club);
    auto* level = RowWindow<EditorSpinCtrl>(clubs, 2, "Level");
    auto* picker = RowWindow<DBRecordPanel>(clubs, 2, "Record");
    ASSERT_TRUE(level && picker);
    // The relationship goes behind the list's back, as a deleted target's do.
    club->RemoveRelationshipAt(2);
    level->SetValue(99);
    level->ReportValue();
    Choose(clubs, 2, club);
    // Neither the level edit nor the choice on the stale row changed the remaining types {3, 6, 5,
    // 1}.
    EXPECT_EQ(Types(*club), (std::vector<int>{3, 6, 5, 1}));

    // Dropping the container drops the rows.
    clubs->SetContainer(nullptr);
    EXPECT_TRUE(Rows(clubs)->GetChildren().empty());
    EXPECT_FALSE(FindControl<wxButton>(clubs, "AddRelationship")->IsEnabled());
}

TEST_F(RelationshipPanelTest, Screenshot)
{
    clubs->SetContainer(club);
    nations->SetContainer(club);
    FindControl<RelationshipPanel>(host, "Untyped")->SetContainer(person);
    // Layout places the rows added after the frame was shown before the screenshot is taken.
    host->Layout();
    SaveScreenshot(host, "RelationshipPanel");
}

} // namespace
