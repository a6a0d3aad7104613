/*
 * Tests how a club hands staff posts to persons through its first team: chairman, manager, board
 * members, scouts, coaches, physios and players. Each test builds clubs and persons in the shared
 * database through ClubWorld, which clears it on entry and deletes it on exit, so no test sees
 * another's records. The checks look both at the club's lists and at each person's contracted team
 * and job code. Some posts refuse players only or retired persons, and every setter needs a first
 * team. A move between the club's own teams keeps the person's transfer clauses, while leaving the
 * club drops them.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/Person.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Clubs and persons made in the cleared shared database, which owns them.
struct ClubWorld
{
    // Clearing here and deleting on exit give each test an empty shared database.
    ClubWorld() { db.Clear(); }
    ~ClubWorld() { DeleteDatabase(); }

    // A new club (with its first team) or, without a team, a bare one.
    Club* NewClub(bool withTeam)
    {
        auto* club = new Club();
        // InitNewIn also makes the club's first team in db; InitNew leaves the club with no team,
        // which the setter-refusal test needs.
        EXPECT_TRUE(withTeam ? club->InitNewIn(db) : club->InitNew());
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failure is recorded and the test goes on.
        EXPECT_TRUE(db.clubTable->AddRecord(club));
        return club;
    }
    ActualPerson* Person(uint8_t type)
    {
        auto* person = new ActualPerson(type);
        EXPECT_TRUE(person->InitNewIn(db));
        EXPECT_TRUE(db.personTable->AddRecord(person));
        return person;
    }

    // Members are initialised before the constructor body runs, so db is bound before Clear is
    // called on it.
    Database& db = *GetDatabase();
};

bool Lists(const std::vector<Person*>& persons, const Person* person)
{
    return std::find(persons.begin(), persons.end(), person) != persons.end();
}

// GetBoardMembers fills a caller's vector; this wraps it so checks can be written inline.
std::vector<Person*> BoardMembers(const Club& club)
{
    std::vector<Person*> persons;
    club.GetBoardMembers(persons);
    return persons;
}

TEST(ClubStaff, WithoutAFirstTeamTheSettersDoNothing)
{
    ClubWorld w;
    Club* club = w.NewClub(false);
    ActualPerson* staff = w.Person(kPersonNonPlayer);
    EXPECT_FALSE(club->SetChairman(staff));
    // Even clearing with nullptr returns false when there is no first team.
    EXPECT_FALSE(club->SetChairman(nullptr));
    EXPECT_FALSE(club->SetManager(staff));
    EXPECT_FALSE(club->SetManager(nullptr));
    EXPECT_FALSE(club->AddBoardMember(staff));
    EXPECT_FALSE(club->AddScout(staff));
    EXPECT_FALSE(club->AddCoach(staff));
    EXPECT_EQ(club->GetChairman(), nullptr);
    EXPECT_EQ(club->GetBoardMemberCount(), 0u);
    EXPECT_EQ(staff->GetClubContracted(), nullptr);
}

TEST(ClubStaff, ChairmanAndManagerJoinTheFirstTeamAndLeaveForNone)
{
    ClubWorld w;
    Club* club = w.NewClub(true);
    Team* team = club->GetFirstTeam();
    ASSERT_NE(team, nullptr);
    ActualPerson* first = w.Person(kPersonNonPlayer);
    ActualPerson* second = w.Person(kPersonNonPlayer);
    ActualPerson* player = w.Person(kPersonPlayer);
    auto* retired = new RetiredPerson();
    ASSERT_TRUE(w.db.personTable->AddRecord(retired));

    ASSERT_TRUE(club->SetChairman(first));
    EXPECT_EQ(club->GetChairman(), first);
    // The contracted team is the club's first team, not the club itself.
    EXPECT_EQ(first->GetClubContracted(), team);
    EXPECT_EQ(first->GetClubJob(), 4);
    // A new chairman: the old one leaves the club team.
    ASSERT_TRUE(club->SetChairman(second));
    EXPECT_EQ(club->GetChairman(), second);
    // Replacing the chairman also ends the old holder's contract with the first team.
    EXPECT_EQ(first->GetClubContracted(), nullptr);
    // Players only and retired persons are refused and change nothing.
    EXPECT_FALSE(club->SetChairman(player));
    EXPECT_FALSE(club->SetChairman(retired));
    EXPECT_EQ(club->GetChairman(), second);
    EXPECT_EQ(player->GetClubContracted(), nullptr);
    // Clearing the post succeeds and frees the holder's contract.
    ASSERT_TRUE(club->SetChairman(nullptr));
    EXPECT_EQ(club->GetChairman(), nullptr);
    EXPECT_EQ(second->GetClubContracted(), nullptr);

    ASSERT_TRUE(club->SetManager(first));
    EXPECT_EQ(club->GetManager(), first);
    // The manager is reported both by the club and by its first team.
    EXPECT_EQ(team->GetManager(), first);
    EXPECT_EQ(first->GetClubJob(), 16);
    EXPECT_FALSE(club->SetManager(retired));
    ASSERT_TRUE(club->SetManager(nullptr));
    EXPECT_EQ(club->GetManager(), nullptr);
    EXPECT_EQ(first->GetClubContracted(), nullptr);
}

TEST(ClubStaff, BoardMembersScoutsAndTeamStaffComeAndGo)
{
    ClubWorld w;
    Club* club = w.NewClub(true);
    ActualPerson* director = w.Person(kPersonNonPlayer);
    ActualPerson* managingDirector = w.Person(kPersonNonPlayer);
    ActualPerson* scout = w.Person(kPersonNonPlayer);
    ActualPerson* coach = w.Person(kPersonNonPlayer);
    ActualPerson* player = w.Person(kPersonPlayer);

    ASSERT_TRUE(club->AddBoardMember(director));
    EXPECT_EQ(director->GetClubJob(), 6);
    // A director's job is kept.
    managingDirector->SetClubJob(8);
    // A person whose job was already 8 keeps it, while the director above, with no job set, was
    // given 6.
    ASSERT_TRUE(club->AddBoardMember(managingDirector));
    EXPECT_EQ(managingDirector->GetClubJob(), 8);
    EXPECT_TRUE(Lists(BoardMembers(*club), director));
    EXPECT_TRUE(Lists(BoardMembers(*club), managingDirector));
    // A player only is refused a board seat, and the count stays at 2.
    EXPECT_FALSE(club->AddBoardMember(player));
    EXPECT_EQ(club->GetBoardMemberCount(), 2u);

    ASSERT_TRUE(club->AddScout(scout));
    EXPECT_EQ(scout->GetClubJob(), 14);
    EXPECT_EQ(club->GetScoutCount(), 1u);
    EXPECT_TRUE(club->RemoveScout(scout));
    EXPECT_EQ(club->GetScoutCount(), 0u);
    EXPECT_EQ(scout->GetClubContracted(), nullptr);
    // Removing a scout who is no longer listed returns false.
    EXPECT_FALSE(club->RemoveScout(scout));
    EXPECT_TRUE(club->RemoveBoardMember(director));
    EXPECT_FALSE(Lists(BoardMembers(*club), director));
    EXPECT_EQ(club->GetBoardMemberCount(), 1u);

    ASSERT_TRUE(club->AddCoach(coach));
    // Unlike a board seat, the player post accepts a player only.
    ASSERT_TRUE(club->AddPlayer(player));
    std::vector<Person*> coaches, players;
    club->GetCoaches(coaches);
    club->GetPlayers(players);
    EXPECT_TRUE(Lists(coaches, coach));
    EXPECT_TRUE(Lists(players, player));
    // These removals return nothing to check; the lists and the player's cleared contract show the
    // effect.
    club->RemoveCoach(coach);
    club->RemovePlayer(player);
    coaches.clear();
    players.clear();
    club->GetCoaches(coaches);
    club->GetPlayers(players);
    EXPECT_FALSE(Lists(coaches, coach));
    EXPECT_FALSE(Lists(players, player));
    EXPECT_EQ(player->GetClubContracted(), nullptr);
}
}

namespace
{
// A chairman or manager whose club team is another club's (a file can say
// so) keeps it when the post is cleared or given to someone else: only the
// post goes.
TEST(ClubStaff, APostHeldByAPersonOfAnotherClubIsOnlyCleared)
{
    ClubWorld w;
    Club* club = w.NewClub(true);
    Club* other = w.NewClub(true);
    Team* team = club->GetFirstTeam();
    Team* otherTeam = other->GetFirstTeam();
    ActualPerson* chairman = w.Person(kPersonNonPlayer);
    ActualPerson* manager = w.Person(kPersonNonPlayer);
    ActualPerson* successor = w.Person(kPersonNonPlayer);
    // Contracted to the other club's team but listed in this club's posts, so this club reports
    // them as chairman and manager.
    ASSERT_TRUE(chairman->SetClubContracted(otherTeam));
    ASSERT_TRUE(manager->SetClubContracted(otherTeam));
    // ListPerson fills the post without touching the person's contracted team.
    ASSERT_TRUE(team->ListPerson(chairman, kJobChairman));
    ASSERT_TRUE(team->ListPerson(manager, kJobManager));
    ASSERT_EQ(club->GetChairman(), chairman);
    ASSERT_EQ(club->GetManager(), manager);

    ASSERT_TRUE(club->SetChairman(nullptr));
    ASSERT_TRUE(club->SetManager(nullptr));
    EXPECT_EQ(club->GetChairman(), nullptr);
    EXPECT_EQ(club->GetManager(), nullptr);
    // Clearing the posts left both contracts with the other club.
    EXPECT_EQ(chairman->GetClubContracted(), otherTeam);
    EXPECT_EQ(manager->GetClubContracted(), otherTeam);

    // Replaced by a new chairman and manager, they keep their club too.
    ASSERT_TRUE(team->ListPerson(chairman, kJobChairman));
    ASSERT_TRUE(team->ListPerson(manager, kJobManager));
    ASSERT_TRUE(club->SetChairman(successor));
    EXPECT_EQ(club->GetChairman(), successor);
    EXPECT_EQ(chairman->GetClubContracted(), otherTeam);
    ActualPerson* newManager = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(club->SetManager(newManager));
    EXPECT_EQ(club->GetManager(), newManager);
    EXPECT_EQ(manager->GetClubContracted(), otherTeam);
}
} // namespace

namespace
{
// A move from one team of the club to another, and a job change on the
// way, are no leaving: the club's clause about him stays; leaving the club
// takes it. A joining person stands in one team of the club.
TEST(ClubStaff, AMoveBetweenTheClubsTeamsKeepsItsClauses)
{
    ClubWorld w;
    Club* club = w.NewClub(true);
    auto* reserves = new Team();
    // Bound to the club, added to it and to the team table: the reserves become the club's second
    // team.
    reserves->BindToContainer(club);
    ASSERT_TRUE(club->AddTeam(reserves));
    ASSERT_TRUE(w.db.teamTable->AddRecord(reserves));
    ActualPerson* scout = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(scout->SetClubJob(kJobScout));
    ASSERT_TRUE(scout->SetClubContracted(reserves));
    auto* clause = new PlayerBuyBackInfo();
    clause->person = scout;
    ASSERT_TRUE(club->AddTransferInfo(clause));

    // AddCoach moves him from the reserves to the first team and changes his job from scout to
    // coach, so he leaves the scouts. The buy-back clause stays, since he never left the club.
    ASSERT_TRUE(club->AddCoach(scout));
    EXPECT_EQ(scout->GetClubContracted(), club->GetFirstTeam());
    EXPECT_EQ(scout->GetClubJob(), kJobCoach);
    std::vector<Person*> coaches;
    club->GetCoaches(coaches);
    EXPECT_EQ(coaches, std::vector<Person*>{scout});
    EXPECT_EQ(club->GetScoutCount(), 0u);
    ASSERT_EQ(club->GetPlayerBuyBackInfoCount(), 1u);
    EXPECT_EQ(club->GetPlayerBuyBackInfo(0)->GetPerson(), scout);

    // Leaving the club ends the contract and takes the clause with it.
    club->RemoveCoach(scout);
    EXPECT_EQ(scout->GetClubContracted(), nullptr);
    EXPECT_EQ(club->GetPlayerBuyBackInfoCount(), 0u);

    // A person of another club whom the reserves list, as a file can, is
    // listed by the first team alone once he joins it.
    Club* other = w.NewClub(true);
    ActualPerson* physio = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(physio->SetClubJob(kJobPhysio));
    ASSERT_TRUE(physio->SetClubContracted(other->GetFirstTeam()));
    ASSERT_TRUE(reserves->ListPerson(physio, kJobPhysio));
    // The physio is contracted elsewhere and listed by the reserves. After AddPhysio both the club
    // and its first team list him exactly once.
    ASSERT_TRUE(club->AddPhysio(physio));
    std::vector<Person*> physios;
    club->GetPhysios(physios);
    EXPECT_EQ(physios, std::vector<Person*>{physio});
    physios.clear();
    club->GetFirstTeam()->GetPhysios(physios);
    EXPECT_EQ(physios, std::vector<Person*>{physio});
}
} // namespace
