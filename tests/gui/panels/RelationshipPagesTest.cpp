/*
 * Tests the relationship pages of person and club records. Each page holds several
 * RelationshipPanel lists, one per relationship type, and the tests check that the lists follow
 * the page's record, that rows added or edited on the page reach the record, and that edits
 * survive a save and reload. The first fixture writes a 40-person sample database to a temporary
 * folder and takes pages from the record panel cache into a plain frame. The second fixture starts
 * the whole editor on a copied catalogue, so records can be deleted through its menu. In both,
 * ChosenRecord answers every record search, and the helpers compare a list's rows with the
 * container's relationships of that list's type.
 */
#include <filesystem>
#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "catalogue/EditorOptions.h"
#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/RecordSearchDialog.h"
#include "application/controls/RelationshipPanel.h"
#include "application/panels/RecordPanelCache.h"
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/ActualPerson.h"
#include "database/search/SearchData.h"
#include "database/search/SearchRecord.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace
{

// What a list shows: the targets of its rows, in order.
std::vector<DatabaseRecord*> Shown(RelationshipPanel* list)
{
    std::vector<DatabaseRecord*> targets;
    DatabaseRecord* container = list->GetContainer();
    // A list with no container shows no rows, so the result is empty.
    if (!container)
        return targets;
    // Rows are looked up by relationship index. An index for which FindRowBox finds no box adds
    // nothing. A box without relationship client data adds a null, so the comparison with Targets
    // still fails.
    for (int i = 0; i < container->GetRelationshipCount(); ++i)
        if (wxCheckBox* box = list->FindRowBox(i))
        {
            // The row's checkbox carries its Relationship as client data; the dynamic_cast gives
            // null for any other kind of client object.
            auto* data = dynamic_cast<TemplateClientData<Relationship*>*>(box->GetClientObject());
            targets.push_back(data && data->GetData() ? data->GetData()->GetTarget() : nullptr);
        }
    return targets;
}

// The targets of the container's relationships of the type, in order.
std::vector<DatabaseRecord*> Targets(DatabaseRecord& container, int type)
{
    std::vector<DatabaseRecord*> targets;
    // Order is kept, because tests compare this vector with Shown element by element.
    for (int i = 0; i < container.GetRelationshipCount(); ++i)
        if (Relationship* relationship = container.GetRelationship(static_cast<uint8_t>(i));
            relationship->GetType() == type)
            targets.push_back(relationship->GetTarget());
    return targets;
}

// True when a relationship of any type points at the record. Tests use it to choose a club the
// person is not yet related to, and to check that a deleted person is gone from others'
// relationships.
bool HasTarget(DatabaseRecord& container, const DatabaseRecord* record)
{
    for (int i = 0; i < container.GetRelationshipCount(); ++i)
        if (container.GetRelationship(static_cast<uint8_t>(i))->GetTarget() == record)
            return true;
    return false;
}

// The window of the last row of the list with the XRC name.
template <class T>
T* LastRowWindow(RelationshipPanel* list, const char* name)
{
    // Every row's controls share the same XRC ids under the list's "RelationshipsScroll" window.
    // The loop keeps overwriting found, so it ends with the last matching child, which is the
    // newest row because wx keeps children in the order they were added.
    auto* rows = FindControl<wxScrolledWindow>(list, "RelationshipsScroll");
    T* found = nullptr;
    if (rows)
        for (wxWindow* window : rows->GetChildren())
            if (window->GetId() == XRCID(name))
                found = dynamic_cast<T*>(window);
    // The failure names the control but still returns null, so callers also assert on the result.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The sample's persons with relationships come last.
std::vector<ActualPerson*> PersonsWithRelationships()
{
    // A person goes in once, at the first relationship that is not a second nation; the break
    // stops checking the rest. With the 40-person sample the tests expect exactly two such
    // persons.
    std::vector<ActualPerson*> persons;
    // Second nations are kept as relationships too; they have a page of their own.
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (auto* person = dynamic_cast<ActualPerson*>(record))
            for (uint8_t i = 0; i < person->GetRelationshipCount(); ++i)
                if (person->GetRelationship(i)->GetType() != Relationship::kSecondNation)
                {
                    persons.push_back(person);
                    break;
                }
    return persons;
}

// Answers every record search with the record the test chose.
class ChosenRecord
{
public:
    // Swaps in an opener that shows no dialog. It writes the chosen record into the search and
    // returns true, as if the user had confirmed. The previous opener is kept and put back by the
    // destructor, so the swap lasts exactly as long as this object.
    ChosenRecord()
    {
        m_old = SetRecordSearchDialogOpener([this](wxWindow*, SearchData& search) {
            search.SetSelectedRecord(record);
            return true;
        });
    }
    ~ChosenRecord() { SetRecordSearchDialogOpener(m_old); }

    // Read again at each search, so a test can set it just before pressing a picker's button; it
    // starts as null.
    DatabaseRecord* record = nullptr;

private:
    RecordSearchDialogOpener m_old;
};

class RelationshipPagesTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The working directory is the source tree before LoadResources runs, and the sample is
        // written into the temporary folder afterwards.
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(folder.IsOk());
        SampleOptions options;
        // Forty persons gives the sample the two persons with relationships that the tests rely
        // on.
        options.persons = 40;
        ASSERT_TRUE(WriteSampleDatabase(Folder(), options));
        ASSERT_TRUE(GetDatabase()->Load(Folder(), nullptr));
        frame = new wxFrame(nullptr, wxID_ANY, "Relationships", wxDefaultPosition, wxSize(900, 600));
        frame->Show();
    }
    void TearDown() override
    {
        // Teardown order: cached pages first, then the windows, and only then the records those
        // pages displayed.
        GetRecordPanelCache().Clear();
        WindowTest::TearDown();
        GetDatabase()->Clear();
    }

    DatabaseRecordPanel* Page(int kind, int section)
    {
        // The page is fetched for its kind and section with the test frame as parent; the size
        // event lays it out inside the frame.
        DatabaseRecordPanel* page = GetRecordPanelCache().GetRecordPanel(kind, section, frame);
        EXPECT_NE(page, nullptr);
        if (page)
            frame->SendSizeEvent();
        return page;
    }

    wxFileName Folder() const { return wxFileName::DirName(folder.GetPath()); }

    TempFolder folder;
    wxFrame* frame = nullptr;
    // As a fixture member, the search answer is in place for every test and is removed when the
    // fixture is destroyed.
    ChosenRecord chosen;
};

TEST_F(RelationshipPagesTest, PersonPageShowsEachPersonsListsAndKeepsAnAddedClubThroughASave)
{
    DatabaseRecordPanel* page = Page(kKindPerson, kSectionPersonRelationships);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionId(), kSectionPersonRelationships);
    const std::vector<ActualPerson*> persons = PersonsWithRelationships();
    ASSERT_EQ(persons.size(), 2u);
    // Pairs each list's XRC name with the relationship type its panel must report and show.
    const struct
    {
        const char* name;
        int type;
    } lists[] = {{"FavouritePeople", 1}, {"DislikedPeople", 2}, {"FavouriteClubs", 3}, {"DislikedClubs", 4}};

    // Each person in turn: every list shows that person's own relationships.
    for (ActualPerson* person : {persons[0], persons[1], persons[0]})
    {
        // persons[0] comes again after persons[1], so switching back must rebuild the rows, not
        // only fill a fresh page.
        page->SetRecord(person);
        EXPECT_EQ(page->GetRecord(), person);
        for (const auto& list : lists)
        {
            SCOPED_TRACE(list.name);
            auto* panel = FindControl<RelationshipPanel>(page, list.name);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetRelationshipType(), list.type);
            EXPECT_EQ(panel->GetContainer(), static_cast<DatabaseRecord*>(person));
            EXPECT_EQ(Shown(panel), Targets(*person, list.type));
        }
    }
    ActualPerson* person = persons[0];
    // The later add needs the first person to have favourite clubs, and the two persons' favourite
    // clubs must differ, or the loop above could pass with lists that ignore the record.
    EXPECT_FALSE(Targets(*person, 3).empty());
    EXPECT_NE(Targets(*persons[1], 3), Targets(*person, 3));

    // A favourite club added through the page, at level 40.
    Club* club = nullptr;
    // Picks the last club the person has no relationship with at all, so the new row's target
    // cannot be mistaken for an existing one.
    for (DatabaseRecord* record : GetDatabase()->clubTable->Records())
        if (!HasTarget(*person, record))
            club = static_cast<Club*>(record);
    ASSERT_NE(club, nullptr);
    auto* favourites = FindControl<RelationshipPanel>(page, "FavouriteClubs");
    ASSERT_NE(favourites, nullptr);
    const int count = person->GetRelationshipCount();
    // Pressing Add appends one relationship to the person at once, at index count, before any
    // target is chosen; its row is the list's last.
    SendToControl(favourites, "AddRelationship", wxEVT_BUTTON);
    ASSERT_EQ(person->GetRelationshipCount(), count + 1);
    chosen.record = club;
    // The new row's record picker; its select button opens a search, which ChosenRecord answers
    // with the club.
    auto* picker = LastRowWindow<DBRecordPanel>(favourites, "Record");
    ASSERT_NE(picker, nullptr);
    SendToControl(picker, "SelectRecordButton", wxEVT_BUTTON);
    auto* level = LastRowWindow<EditorSpinCtrl>(favourites, "Level");
    ASSERT_NE(level, nullptr);
    // The spin value is set and then reported as an edit, and the relationship at index count is
    // read back for both target and level.
    level->SetValue(40);
    level->ReportValue();
    Relationship* added = person->GetRelationship(static_cast<uint8_t>(count));
    EXPECT_EQ(added->GetTarget(), club);
    EXPECT_EQ(added->GetLevel(), 40);
    SaveScreenshot(frame, "PersonRelationshipPanel");

    // The ids are kept because the records are looked up again by unique id after the database is
    // cleared and reloaded.
    const auto personId = person->GetUniqueId();
    const auto clubId = club->GetUniqueId();
    ASSERT_TRUE(GetDatabase()->Save(Folder(), nullptr));
    // Forgetting the person detaches the cached page's lists from it before Clear frees the
    // records; the list's container becomes null.
    GetRecordPanelCache().ForgetRecord(person);
    EXPECT_EQ(favourites->GetContainer(), nullptr);
    GetDatabase()->Clear();
    ASSERT_TRUE(GetDatabase()->Load(Folder(), nullptr));
    ActualPerson* loaded = nullptr;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (record && record->GetUniqueId() == personId)
            loaded = dynamic_cast<ActualPerson*>(record);
    ASSERT_NE(loaded, nullptr);
    bool found = false;
    for (int i = 0; i < loaded->GetRelationshipCount(); ++i)
    {
        Relationship* relationship = loaded->GetRelationship(static_cast<uint8_t>(i));
        // Type 3 is the FavouriteClubs type from the table above.
        if (relationship->GetType() == 3 && relationship->GetTarget() &&
            relationship->GetTarget()->GetUniqueId() == clubId)
        {
            found = true;
            EXPECT_EQ(relationship->GetLevel(), 40);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(RelationshipPagesTest, APersonWithoutRelationshipsShowsEmptyListsThatCanAdd)
{
    DatabaseRecordPanel* page = Page(kKindPerson, kSectionPersonRelationships);
    ASSERT_NE(page, nullptr);
    ActualPerson* plain = nullptr;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (auto* person = dynamic_cast<ActualPerson*>(record); person && person->GetRelationshipCount() == 0)
            plain = person;
    ASSERT_NE(plain, nullptr);
    // A person with relationships is shown first, so the empty lists must come from clearing old
    // rows rather than from a page never filled.
    page->SetRecord(PersonsWithRelationships().front());
    page->SetRecord(plain);
    for (const char* name : {"FavouritePeople", "DislikedPeople", "FavouriteClubs", "DislikedClubs"})
    {
        auto* panel = FindControl<RelationshipPanel>(page, name);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(Shown(panel).empty()) << name;
        // Add stays enabled on an empty list, since adding is the only way to start one.
        EXPECT_TRUE(FindControl<wxButton>(panel, "AddRelationship")->IsEnabled()) << name;
    }
    // A retired person is no page's record.
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (!dynamic_cast<ActualPerson*>(record))
        {
            page->SetRecord(record);
            // The page keeps plain as its record after being handed a record that is not an
            // ActualPerson.
            EXPECT_EQ(page->GetRecord(), plain);
            break;
        }
}

TEST_F(RelationshipPagesTest, ClubPageShowsEachClubsListsAndWritesALevel)
{
    DatabaseRecordPanel* page = Page(kKindClub, kSectionClubRelationships);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionId(), kSectionClubRelationships);
    Club* first = GetDatabase()->GetClub(0);
    Club* second = GetDatabase()->GetClub(1);
    ASSERT_TRUE(first && second);
    const struct
    {
        const char* name;
        int type;
    } lists[] = {{"RivalClubs", 5}, {"FavouritePeople", 1}, {"DislikedPeople", 2}};
    for (Club* club : {first, second})
    {
        page->SetRecord(club);
        for (const auto& list : lists)
        {
            SCOPED_TRACE(list.name);
            auto* panel = FindControl<RelationshipPanel>(page, list.name);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetRelationshipType(), list.type);
            EXPECT_EQ(Shown(panel), Targets(*club, list.type));
        }
    }
    // The sample gives the second club exactly one rival, the first club, so the list's last Level
    // row belongs to that relationship.
    EXPECT_EQ(Targets(*second, 5), std::vector<DatabaseRecord*>{first});
    // The page is still on the second club, which has no favourite people.
    EXPECT_EQ(Shown(FindControl<RelationshipPanel>(page, "FavouritePeople")), std::vector<DatabaseRecord*>{});

    auto* rivals = FindControl<RelationshipPanel>(page, "RivalClubs");
    auto* level = LastRowWindow<EditorSpinCtrl>(rivals, "Level");
    ASSERT_NE(level, nullptr);
    level->SetValue(12);
    level->ReportValue();
    // The single rival relationship sits at index 0, and the reported 12 reaches it there.
    EXPECT_EQ(second->GetRelationship(0)->GetLevel(), 12);
    SaveScreenshot(frame, "ClubRelationshipPanel");
}

// The pages in the editor's frame, where records are deleted.
class RelationshipPagesFrameTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        EditorOptions& options = EditorOptions::Get();
        // The current setting is saved for TearDown to restore; the editor's database loads every
        // language during this test.
        m_oldAllLanguages = options.GetLoadAllLanguages();
        options.SetLoadAllLanguages(true);
        // The editor data is copied into the work folder, from which the editor is started below.
        fs::copy(fs::path((wxString(SourceDir()) + "/editor data").utf8_string()),
                 fs::path((m_folders.Work() + "editor data").utf8_string()), fs::copy_options::recursive);
        const wxString sample = m_folders.Work() + "data/db/Sample/";
        ASSERT_TRUE(CatalogueFolders::MakeFolder(sample));
        SampleOptions options40;
        options40.persons = 40;
        // The sample goes into data/db/Sample and is then registered as a database named "Sample",
        // which the chooser answer below picks.
        ASSERT_TRUE(WriteSampleDatabase(wxFileName::DirName(sample), options40));
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(sample, "Sample"));
        ChangeDirectory(m_folders.Work());
        ASSERT_TRUE(App().StartEditor());
        // The editor's main frame is taken as the first top-level window once StartEditor returns.
        frame = dynamic_cast<MainFrame*>(wxTopLevelWindows.GetFirst()->GetData());
        ASSERT_NE(frame, nullptr);
        Flush();
        // Queues the answer for the database chooser that the Load Database command shows.
        Dialogs().Add(ChooseDatabase("Sample"));
        Command("LoadDatabaseMenuItem");
        ASSERT_TRUE(GetDatabase()->loaded);
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        // The search record is detached from the database before the database is cleared.
        GetSearchRecord()->SetDatabase(nullptr);
        GetDatabase()->Clear();
        EditorOptions::Get().SetLoadAllLanguages(m_oldAllLanguages);
    }

    void Command(const char* menuItem)
    {
        // Builds the event the menu would send, with the frame as its source; Flush then runs
        // whatever it queued.
        wxCommandEvent event(wxEVT_MENU, XRCID(menuItem));
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Flush();
    }

    void DeleteShown()
    {
        // Queues Yes for the delete confirmation before the menu command asks for it.
        Dialogs().Add(wxID_YES);
        Command("DeleteItemMenuItem");
    }

    DatabaseRecordPanel* PersonPage()
    {
        // FindRecordPanel only looks in the cache and does not create a page.
        return GetRecordPanelCache().FindRecordPanel(kKindPerson, kSectionPersonRelationships);
    }

    CatalogueFolders m_folders;
    MainFrame* frame = nullptr;

private:
    bool m_oldAllLanguages = true;
};

// Under AddressSanitizer: the deleted person's rows go with it, an edit
// typed into one of them reaches nothing freed, and the next person shows.
TEST_F(RelationshipPagesFrameTest, DeletingTheShownPersonThenShowingAnother)
{
    const std::vector<ActualPerson*> persons = PersonsWithRelationships();
    ASSERT_EQ(persons.size(), 2u);
    ActualPerson* victim = persons[1];
    ActualPerson* next = persons[0];
    frame->ShowRecord(victim, kSectionPersonRelationships);
    Flush();
    DatabaseRecordPanel* page = PersonPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRecord(), victim);
    auto* clubs = FindControl<RelationshipPanel>(page, "FavouriteClubs");
    ASSERT_NE(clubs, nullptr);
    // The Level control of the list's last row, which belongs to one of the person's favourite
    // clubs.
    auto* level = LastRowWindow<EditorSpinCtrl>(clubs, "Level");
    ASSERT_NE(level, nullptr);
    frame->Raise();
    // With the frame raised and the spin control focused, "77" is typed but not reported, so the
    // edit is still pending when the person is deleted.
    level->SetFocus();
    Flush();
    level->SetValue("77");

    // The person count is taken so the delete can be checked to remove exactly one record.
    const int32_t persons0 = GetDatabase()->personTable->GetCount();
    DeleteShown();
    EXPECT_EQ(GetDatabase()->personTable->GetCount(), persons0 - 1);
    // Both the page and its list let go of the deleted person.
    EXPECT_EQ(page->GetRecord(), nullptr);
    EXPECT_EQ(clubs->GetContainer(), nullptr);

    frame->ShowRecord(next, kSectionPersonRelationships);
    Flush();
    // The same cached page object is reused for the next person.
    EXPECT_EQ(PersonPage(), page);
    EXPECT_EQ(page->GetRecord(), next);
    EXPECT_EQ(Shown(clubs), Targets(*next, 3));
    // The deleted person is no one's target any more.
    EXPECT_FALSE(HasTarget(*next, victim));
}

// Under AddressSanitizer: a club deleted while a cached person page still
// holds rows of relationships to it.
TEST_F(RelationshipPagesFrameTest, DeletingATargetLeavesTheCachedRowsHarmless)
{
    ActualPerson* person = PersonsWithRelationships().front();
    ASSERT_FALSE(Targets(*person, 3).empty());
    // The first favourite club of the person, which the test deletes.
    auto* target = dynamic_cast<Club*>(Targets(*person, 3).front());
    ASSERT_NE(target, nullptr);
    // Showing the person first caches a person page whose rows point at the club.
    frame->ShowRecord(person, kSectionPersonRelationships);
    Flush();
    // The club page is shown next, so the delete command removes the club.
    frame->ShowRecord(target, kSectionClubRelationships);
    Flush();
    DeleteShown();
    // Deleting the club also removes the person's favourite-club relationship to it.
    EXPECT_TRUE(Targets(*person, 3).empty());

    frame->ShowRecord(person, kSectionPersonRelationships);
    Flush();
    DatabaseRecordPanel* page = PersonPage();
    ASSERT_NE(page, nullptr);
    // Shown again, the cached page rebuilds its rows and the favourite clubs list is empty.
    EXPECT_TRUE(Shown(FindControl<RelationshipPanel>(page, "FavouriteClubs")).empty());
    SaveScreenshot(frame, "PersonRelationshipPanelInFrame");
}

} // namespace
