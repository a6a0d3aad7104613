// Players Add… on a club's staff page, pressed and answered with real keys
// in the editor on the sample: a player and non-player whose job the add
// would have to change, and cannot, leaves the list and himself as they
// were, also in what a save writes; one whose job lists him as a player is
// added and shown in every list his job puts him in.
#include <algorithm>
#include <ostream>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/RecordListPanel.h"
#include "application/controls/SectionControls.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Contract.h"
#include "database/records/people/JobCodes.h"
#include "database/records/teams/Team.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/ListedRecords.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"
#include "gui/support/SavedRecord.h"
#include "records/RecordStreams.h"
#include "records/people/PersonFixtures.h"

namespace
{

// What a save keeps of a person's club: the club, the job, the date joined
// and the contract, and of his national team the nation and the job.
struct StaffOnDisk
{
    int32_t club = -1;
    int job = -1;
    int joinedDay = 0;
    int joinedYear = 0;
    int startedDay = 0;
    int startedYear = 0;
    int expiresYear = 0;
    uint32_t wage = 0;
    int32_t nation = -1;
    int nationJob = -1;

    bool operator==(const StaffOnDisk& other) const
    {
        return club == other.club && job == other.job && joinedDay == other.joinedDay &&
               joinedYear == other.joinedYear && startedDay == other.startedDay && startedYear == other.startedYear &&
               expiresYear == other.expiresYear && wage == other.wage && nation == other.nation &&
               nationJob == other.nationJob;
    }
};

void PrintTo(const StaffOnDisk& s, std::ostream* out)
{
    *out << "club " << s.club << " job " << s.job << " joined " << s.joinedDay << "/" << s.joinedYear << " started "
         << s.startedDay << "/" << s.startedYear << " expires " << s.expiresYear << " wage " << s.wage << " nation "
         << s.nation << " job " << s.nationJob;
}

StaffOnDisk StaffOf(const ActualPerson& person)
{
    StaffOnDisk s;
    s.club = person.GetClub() ? person.GetClub()->GetUniqueId() : -1;
    s.job = person.GetClubJob();
    s.joinedDay = person.GetClubDateJoined().GetDay();
    s.joinedYear = person.GetClubDateJoined().GetYear();
    if (const Contract* contract = person.GetClubContract())
    {
        s.startedDay = contract->GetDateStarted().GetDay();
        s.startedYear = contract->GetDateStarted().GetYear();
        s.expiresYear = contract->GetDateExpires().GetYear();
        s.wage = contract->GetWage();
    }
    s.nation = person.GetNationContracted() ? person.GetNationContracted()->GetUniqueId() : -1;
    s.nationJob = person.GetNationJob();
    return s;
}

std::vector<int32_t> UniqueIds(const std::vector<Person*>& persons)
{
    std::vector<int32_t> ids;
    for (const Person* person : persons)
        ids.push_back(person ? person->GetUniqueId() : -1);
    return ids;
}

class ClubStaffAddTest : public SampleOnScreenFixture
{
protected:
    // The sample's first club, whose players the tests add to, and the
    // persons of a type in table order.
    static Club* FirstClub() { return GetDatabase()->clubTable->GetAt(0); }
    static ActualPerson* PersonOfType(uint8_t type, size_t n)
    {
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        {
            auto* person = dynamic_cast<ActualPerson*>(record);
            if (person && person->GetPersonType() == type && n-- == 0)
                return person;
        }
        ADD_FAILURE() << "the sample has no such person of type " << int(type);
        return nullptr;
    }

    // A player and non-player as the databases users share hold him, in
    // the team: a club job that is no player's, which the editor's own
    // operations never give his kind, so the sample has none.
    static ActualPerson* SharedBoth(uint8_t job, Team& team)
    {
        int32_t uniqueId = -1;
        EXPECT_TRUE(TakeNextUniqueId(uniqueId));
        ActualPerson* person =
            people_tests::AddStoredPerson(*GetDatabase(), kPersonPlayerAndNonPlayer, job, kJobNone, uniqueId);
        if (!person)
            return nullptr;
        EXPECT_TRUE(person->SetClubContracted(&team));
        person->SetClubDateJoined(ShortDate(100, 2004));
        return person;
    }

    // The club's staff page shown in the frame, and its list of the name.
    RecordListPanel* StaffList(Club& club, const char* name)
    {
        Open(&club);
        if (!ClickSection(*frame, kSectionClubStaff))
            return nullptr;
        auto* list = FindControl<RecordListPanel>(Pages()->GetPage(), name);
        return list && WaitFor([list] { return list->IsShownOnScreen(); }) ? list : nullptr;
    }

    // Add… pressed by Space; in the search dialog Enter finds every person
    // the list offers, Tab leads into the results, Home and Down choose the
    // person's row, and Tab to OK and Enter take it.
    void AddByHand(RecordListPanel& list, Person& person)
    {
        auto* add = FindControl<wxButton>(&list, "AddButton");
        ASSERT_NE(add, nullptr);
        bool done = false;
        Dialogs().Add(WorkForReal(
            [&person](wxDialog& dialog) {
                auto* box = FindControl<wxTextCtrl>(&dialog, "SearchBox");
                auto* filter = FindControl<wxButton>(&dialog, "Filter");
                auto* results = FindControl<DBRecordListCtrl>(&dialog, "DBRecordListCtrl");
                auto* ok = FindControl<wxButton>(&dialog, "wxID_OK");
                auto* cancel = FindControl<wxButton>(&dialog, "wxID_CANCEL");
                auto* panel = FindControl<SearchPanel>(&dialog, "SearchPanel");
                const bool ready = box && filter && results && ok && cancel && panel && TakesKeys(dialog, *box);
                ASSERT_TRUE(ready) << "the focus is on " << FocusName();
                PressKey(WXK_RETURN);
                ASSERT_TRUE(WaitFor([results] { return results->GetItemCount() > 0; })) << "nothing found";
                long row = -1;
                for (long i = 0; i < results->GetItemCount() && row < 0; ++i)
                    if (dynamic_cast<DatabaseRecord*>(results->GetItemAt(i)) == &person)
                        row = i;
                ASSERT_GE(row, 0) << "the search does not offer the person";
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(filter));
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(results));
                PressKey(WXK_HOME);
                for (long i = 0; i < row; ++i)
                    PressKey(WXK_DOWN);
                EXPECT_TRUE(WaitFor([panel, &person] { return panel->GetSearchData().GetSelectedRecord() == &person; }))
                    << "the person's row is not chosen";
                // The toolkit puts Cancel before OK.
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(cancel));
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(ok));
                PressKey(WXK_RETURN);
            },
            done));
        EXPECT_TRUE(PressByHand(*add, true));
        EXPECT_TRUE(WaitFor([&done] { return done; })) << "no search dialog";
    }

    static std::vector<Person*> PlayersOf(const Club& club)
    {
        std::vector<Person*> players;
        club.GetPlayers(players);
        return players;
    }
};

TEST_F(ClubStaffAddTest, APlayerWhoseJobCannotChangeIsNotAddedAndStaysAsHeWas)
{
    Club* club = FirstClub();
    // A player and manager of another club, and one who is that club's
    // scout and one whose job has no name, as users' databases hold them.
    ActualPerson* manager = PersonOfType(kPersonPlayerAndNonPlayer, 1);
    ASSERT_TRUE(club && manager);
    Club* other = manager->GetClub();
    ASSERT_TRUE(other && other != club && manager->GetClubJob() == kJobPlayerManager);
    ASSERT_EQ(other->GetManager(), manager);
    ActualPerson* scout = SharedBoth(kJobScout, *other->GetFirstTeam());
    ActualPerson* unnamed = SharedBoth(148, *other->GetFirstTeam());
    ASSERT_TRUE(scout && unnamed);
    Person* clubManager = club->GetManager();
    std::vector<Person*> scouts;
    other->GetScouts(scouts);
    const std::vector<int32_t> otherScouts = UniqueIds(scouts);
    ASSERT_EQ(std::count(otherScouts.begin(), otherScouts.end(), scout->GetUniqueId()), 1);

    RecordListPanel* players = StaffList(*club, "Players");
    ASSERT_NE(players, nullptr);
    const std::vector<DatabaseRecord*> shown = ListedRecords(*players);
    const std::vector<int32_t> listed = UniqueIds(PlayersOf(*club));
    std::vector<StaffOnDisk> before;
    for (ActualPerson* person : {manager, scout, unnamed})
    {
        before.push_back(StaffOf(*person));
        AddByHand(*players, *person);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(ListedRecords(*players), shown) << "the list changed";
        EXPECT_TRUE(StaffOf(*person) == before.back()) << "the person changed";
    }
    EXPECT_EQ(club->GetManager(), clubManager);
    EXPECT_EQ(other->GetManager(), manager);

    Database saved;
    ASSERT_TRUE(SaveAsNewAndRead("Refused", saved));
    const ActualPerson* persons[] = {manager, scout, unnamed};
    for (size_t i = 0; i < 3; ++i)
    {
        const ActualPerson* person = SavedRecordWithId<ActualPerson>(*saved.personTable, persons[i]->GetUniqueId());
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(StaffOf(*person), before[i]);
    }
    Club* savedClub = SavedRecordWithId<Club>(*saved.clubTable, club->GetUniqueId());
    Club* savedOther = SavedRecordWithId<Club>(*saved.clubTable, other->GetUniqueId());
    ASSERT_TRUE(savedClub && savedOther);
    EXPECT_EQ(UniqueIds(PlayersOf(*savedClub)), listed);
    ASSERT_NE(savedOther->GetManager(), nullptr);
    EXPECT_EQ(savedOther->GetManager()->GetUniqueId(), manager->GetUniqueId());
    scouts.clear();
    savedOther->GetScouts(scouts);
    EXPECT_EQ(UniqueIds(scouts), otherScouts);
}

TEST_F(ClubStaffAddTest, APlayerWhoseJobListsHimAsOneIsAddedAndShown)
{
    Club* club = FirstClub();
    // The player and coach of another club keeps his job, and is shown as
    // a player and as a coach.
    ActualPerson* both = PersonOfType(kPersonPlayerAndNonPlayer, 0);
    ASSERT_TRUE(club && both);
    Club* other = both->GetClub();
    ASSERT_TRUE(other && other != club && both->GetClubJob() == kJobPlayerCoach);

    RecordListPanel* players = StaffList(*club, "Players");
    ASSERT_NE(players, nullptr);
    auto* coaches = FindControl<RecordListPanel>(Pages()->GetPage(), "Coaches");
    ASSERT_NE(coaches, nullptr);
    std::vector<DatabaseRecord*> expected = ListedRecords(*players);
    expected.push_back(both);
    AddByHand(*players, *both);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(WaitFor([&] { return ListedRecords(*players) == expected; })) << "the player is not shown";
    const std::vector<DatabaseRecord*> coached = ListedRecords(*coaches);
    EXPECT_EQ(std::count(coached.begin(), coached.end(), both), 1) << "the coach is not shown";
    EXPECT_EQ(both->GetClub(), club);
    EXPECT_EQ(both->GetClubJob(), kJobPlayerCoach);
    EXPECT_FALSE(SaveScreenshot(frame, "ClubStaffAdded").empty());

    Database saved;
    ASSERT_TRUE(SaveAsNewAndRead("Added", saved));
    const ActualPerson* person = SavedRecordWithId<ActualPerson>(*saved.personTable, both->GetUniqueId());
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(StaffOf(*person), StaffOf(*both));
    EXPECT_EQ(person->GetClub() ? person->GetClub()->GetUniqueId() : -1, club->GetUniqueId());
    Club* savedOther = SavedRecordWithId<Club>(*saved.clubTable, other->GetUniqueId());
    ASSERT_NE(savedOther, nullptr);
    for (int32_t id : UniqueIds(PlayersOf(*savedOther)))
        EXPECT_NE(id, both->GetUniqueId());
}

} // namespace
