/*
 * Drives the club staff page against the sample database and checks what its pickers and record
 * lists show and write. The fixture's helpers read a named list's records and a picker's record.
 * They also run a copy of a control's search to see which people it would offer, and find clubless
 * non-players to add. Each test sets a club on the page, acts through the controls as a user
 * would, and then checks the club and person records behind them. The edit test saves and reloads,
 * then matches records by unique id rather than by pointer.
 */
#include <algorithm>

#include "application/EditorEvents.h"
#include "application/controls/RecordListPanel.h"
#include "application/panels/clubs/ClubStaffPanel.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/people/JobCodes.h"
#include "database/records/teams/Team.h"
#include "database/search/SearchData.h"
#include "gui/panels/clubs/ClubPageTest.h"
#include "gui/support/ListedRecords.h"

namespace
{

// Names of the record lists that hold non-players; the offers test checks each of them along with
// the Chairman and Manager pickers.
const char* const kStaffLists[] = {"BoardMembers", "Coaches", "Scouts", "Physios"};

class ClubStaffPanelTest : public ClubSectionTest<kSectionClubStaff>
{
protected:
    // Returns the named list's records in list order, or an empty vector when the page has no such
    // control, so a missing list reads the same as an empty one.
    std::vector<DatabaseRecord*> Listed(const char* name)
    {
        auto* list = FindControl<RecordListPanel>(page, name);
        return list ? ListedRecords(*list) : std::vector<DatabaseRecord*>();
    }
    static bool Lists(const std::vector<DatabaseRecord*>& listed, const DatabaseRecord* record)
    {
        return std::find(listed.begin(), listed.end(), record) != listed.end();
    }
    DatabaseRecord* Picked(const char* name) { return Picker(name)->GetRecord(); }

    // What the search of a control offers, every person of the sample
    // searched.
    static std::vector<ActualPerson*> Offered(const SearchData& search)
    {
        // Runs a copy, because the caller only holds the control's search as const.
        SearchData copy = search;
        copy.RunSearch(nullptr);
        std::vector<ActualPerson*> offered;
        for (size_t i = 0; i < copy.GetResults().GetCount(); ++i)
            offered.push_back(dynamic_cast<ActualPerson*>(copy.GetResults().GetAt(i)));
        return offered;
    }
    // A non-player of the sample without a club.
    static ActualPerson* FreeStaff(size_t n = 0)
    {
        // Walks non-players by index until PersonOfType returns null. The postfix n-- counts
        // clubless matches down: with n = 1, the first clubless non-player only lowers n to 0, and
        // the second one is returned.
        for (size_t i = 0;; ++i)
        {
            ActualPerson* person = PersonOfType(kPersonNonPlayer, i);
            if (!person)
                return nullptr;
            if (!person->GetClub() && n-- == 0)
                return person;
        }
    }
};

// The test expects the second club to have non-player 0 as chairman and player 1 among its
// players, and the third club to have non-player 1 as manager. Showing the second club before the
// third checks that none of its values stay shown.
TEST_F(ClubStaffPanelTest, TwoClubsInTurnShowTheirOwnStaff)
{
    Club* second = ClubAt(1);
    Club* third = ClubAt(2);
    ASSERT_TRUE(second && third);
    ActualPerson* chairman = PersonOfType(kPersonNonPlayer, 0);
    ActualPerson* manager = PersonOfType(kPersonNonPlayer, 1);
    ActualPerson* player = PersonOfType(kPersonPlayer, 1);
    ASSERT_TRUE(chairman && manager && player);

    page->SetRecord(second);
    EXPECT_EQ(Picked("Chairman"), chairman);
    EXPECT_EQ(Picked("Manager"), second->GetManager());
    EXPECT_TRUE(Lists(Listed("Players"), player));
    page->SetRecord(third);
    EXPECT_EQ(Picked("Chairman"), third->GetChairman());
    EXPECT_NE(Picked("Chairman"), chairman);
    EXPECT_EQ(Picked("Manager"), manager);
    EXPECT_FALSE(Lists(Listed("Players"), player));
    std::vector<Person*> players;
    third->GetPlayers(players);
    // The list must hold exactly the players the club reports, not merely leave out the second
    // club's player.
    EXPECT_EQ(Listed("Players").size(), players.size());
    Screenshot("ClubStaffPanel");
}

TEST_F(ClubStaffPanelTest, ACoachOfAClubWithoutATeamIsNotKept)
{
    Club* club = ClubWithoutTeam();
    ActualPerson* coach = FreeStaff();
    ASSERT_TRUE(club && coach);
    // Showing a staffed club first means the empty chairman and disabled manager below come from
    // the teamless club, not from a blank page.
    page->SetRecord(ClubAt(1));
    page->SetRecord(club);
    EXPECT_EQ(Picked("Chairman"), nullptr);
    EXPECT_FALSE(FindControl<wxWindow>(page, "Manager")->IsEnabled());
    // Without a team the club cannot take the coach: the list stays empty and the person keeps no
    // club. The chairman pick below is refused the same way.
    AddRecord(page, "Coaches", coach);
    EXPECT_TRUE(Listed("Coaches").empty());
    EXPECT_EQ(coach->GetClub(), nullptr);
    PickRecord(page, "Chairman", coach);
    EXPECT_EQ(Picked("Chairman"), nullptr);
    EXPECT_EQ(club->GetChairman(), nullptr);
}

TEST_F(ClubStaffPanelTest, ARetiredPersonAFileListsIsNotTakenAndLeavesThroughRemove)
{
    Club* club = ClubAt(0);
    Person* retired = nullptr;
    // A person record with no actual person is the retired one; the first such record in the table
    // is used.
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (!retired && !static_cast<Person*>(record)->GetActualPerson())
            retired = static_cast<Person*>(record);
    ASSERT_TRUE(club && retired);
    page->SetRecord(club);
    const std::vector<DatabaseRecord*> players = Listed("Players");
    // An add of him is refused, and the list shows what the club holds.
    AddRecord(page, "Players", retired);
    EXPECT_EQ(Listed("Players"), players);

    // A file can list him: Remove takes him off the list.
    ASSERT_TRUE(club->GetFirstTeam()->ListPerson(retired, kJobPlayer));
    page->SetRecord(club);
    auto* list = FindControl<RecordListPanel>(page, "Players");
    ASSERT_TRUE(Lists(Listed("Players"), retired));
    list->GetList()->SelectRecord(retired);
    // Remove must work for a person whom Add refuses, and must take him off the club as well as
    // off the list.
    SendToControl(list, "RemoveButton", wxEVT_BUTTON);
    EXPECT_EQ(Listed("Players"), players);
    std::vector<Person*> held;
    club->GetPlayers(held);
    EXPECT_EQ(std::count(held.begin(), held.end(), retired), 0);
}

TEST_F(ClubStaffPanelTest, OnlyThePlayersListOffersPlayers)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    // The players list must offer only players, and its offer count is the measure the staff
    // searches are compared with.
    const std::vector<ActualPerson*> players = Offered(FindControl<RecordListPanel>(page, "Players")->GetSearchData());
    ASSERT_FALSE(players.empty());
    for (ActualPerson* person : players)
        EXPECT_TRUE(person && person->IsPlayer(true));
    std::vector<const SearchData*> staff;
    for (const char* name : kStaffLists)
        staff.push_back(&FindControl<RecordListPanel>(page, name)->GetSearchData());
    for (const char* name : {"Chairman", "Manager"})
        staff.push_back(&FindControl<DBRecordPanel>(page, name)->GetSearchData());
    for (const SearchData* search : staff)
    {
        const std::vector<ActualPerson*> offered = Offered(*search);
        ASSERT_FALSE(offered.empty());
        for (ActualPerson* person : offered)
            EXPECT_TRUE(person && person->IsNonPlayer(true));
        // Each staff search must offer only non-players, and fewer of them than the players search
        // offers.
        EXPECT_LT(offered.size(), players.size());
    }
}

TEST_F(ClubStaffPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Club* club = ClubAt(0);
    ActualPerson* scout = FreeStaff(0);
    ActualPerson* chairman = FreeStaff(1);
    ActualPerson* player = PersonOfType(kPersonPlayer, 0);
    ASSERT_TRUE(club && scout && chairman && player);
    ASSERT_EQ(player->GetClub(), club);
    // Ids are kept because, after SaveAndReloadClub, the club and people are checked by id instead
    // of by the pointers edited here.
    const int32_t id = club->GetUniqueId();
    const int32_t scoutId = scout->GetUniqueId();
    const int32_t chairmanId = chairman->GetUniqueId();
    const int32_t playerId = player->GetUniqueId();
    page->SetRecord(club);
    AddRecord(page, "Scouts", scout);
    PickRecord(page, "Chairman", chairman);
    EXPECT_TRUE(Lists(Listed("Scouts"), scout));
    EXPECT_EQ(Picked("Chairman"), chairman);
    // A player leaves through the list's Remove.
    auto* players = FindControl<RecordListPanel>(page, "Players");
    ASSERT_TRUE(Lists(Listed("Players"), player));
    players->GetList()->SelectRecord(player);
    SendToControl(players, "RemoveButton", wxEVT_BUTTON);
    EXPECT_FALSE(Lists(Listed("Players"), player));
    // Removing from the list also clears the player's club.
    EXPECT_EQ(player->GetClub(), nullptr);

    club = SaveAndReloadClub(id);
    ASSERT_NE(club, nullptr);
    std::vector<Person*> scouts;
    club->GetScouts(scouts);
    // The test expects the added scout to be the club's only scout after the save.
    ASSERT_EQ(scouts.size(), 1u);
    EXPECT_EQ(scouts[0]->GetUniqueId(), scoutId);
    ASSERT_NE(club->GetChairman(), nullptr);
    EXPECT_EQ(club->GetChairman()->GetUniqueId(), chairmanId);
    std::vector<Person*> remaining;
    club->GetPlayers(remaining);
    for (Person* person : remaining)
        EXPECT_NE(person->GetUniqueId(), playerId);
    // Showing the reloaded club checks that the page reads the saved data too.
    page->SetRecord(club);
    EXPECT_EQ(Listed("Scouts").size(), 1u);
}

} // namespace

// The sample's fourth club names as chairman the second club's, as a file
// may: OK in the picker's search without a new choice (nothing chosen, or
// the chairman shown) writes nothing into either club or the person.
TEST_F(ClubStaffPanelTest, OkWithoutANewChoiceWritesNothingWhereThePostAndThePersonDisagree)
{
    Club* club = ClubAt(3);
    Club* own = ClubAt(1);
    ASSERT_TRUE(club && own);
    auto* chairman = dynamic_cast<ActualPerson*>(club->GetChairman());
    ASSERT_NE(chairman, nullptr);
    ASSERT_EQ(chairman->GetClub(), own);
    ASSERT_EQ(own->GetChairman(), chairman);
    // The contract team, job and join date are captured so that each row can check the person's
    // club fields are untouched.
    const Team* team = chairman->GetClubContracted();
    const uint8_t job = chairman->GetClubJob();
    const ShortDate joined = chairman->GetClubDateJoined();
    // The two ways to close the picker without a new choice: picking the chairman already shown,
    // and pressing the select button with nothing chosen.
    const struct
    {
        const char* what;
        DatabaseRecord* chosen;
    } rows[] = {{"the chairman shown chosen", chairman}, {"nothing chosen", nullptr}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The page is set again for each row so that the second row starts from a fresh display.
        page->SetRecord(club);
        ASSERT_EQ(Picked("Chairman"), chairman);
        int changes = 0;
        // Counts the page's change events. Skip lets each event go on, so the page's own handlers
        // still run.
        const auto count = [&changes](wxCommandEvent& event) {
            ++changes;
            event.Skip();
        };
        page->Bind(DBRecordPanelChangedEvent, count);
        if (row.chosen)
            PickRecord(page, "Chairman", row.chosen);
        else
            SendToControl(Picker("Chairman"), "SelectRecordButton", wxEVT_BUTTON);
        // Unbound before the next row so that counts from one row do not carry into the other.
        page->Unbind(DBRecordPanelChangedEvent, count);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(Picked("Chairman"), chairman);
        EXPECT_EQ(club->GetChairman(), chairman);
        EXPECT_EQ(own->GetChairman(), chairman);
        EXPECT_EQ(chairman->GetClubContracted(), team);
        EXPECT_EQ(chairman->GetClubJob(), job);
        EXPECT_EQ(chairman->GetClubDateJoined().GetDay(), joined.GetDay());
        EXPECT_EQ(chairman->GetClubDateJoined().GetYear(), joined.GetYear());
    }
}
