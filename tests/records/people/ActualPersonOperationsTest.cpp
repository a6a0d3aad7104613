/*
 * Tests the rules ActualPerson keeps when its teams, jobs, contract dates and linked records
 * change, inside the shared database that each World clears. World makes persons, clubs and teams
 * in that database; the tests then move persons between club and national teams, change their jobs
 * and kinds, set contract dates, and add and remove bans, loans, transfers, confidence,
 * relationships and history entries. Checks look at both ends of a link, the person's accessors
 * and the team lists or database tables, so a record a setter makes or deletes is seen in its
 * table. The date tests run every case on the club side and on the national side through a table
 * of member-function pointers.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/links/Ban.h"
#include "database/records/links/Confidence.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/links/Loan.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/PersonName.h"
#include "database/records/teams/Team.h"
#include "records/people/PersonFixtures.h"
#include "records/teams/TeamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The day is counted from 0, so Day(181, 2006) is 1 July in a year without 29 February.
ShortDate Day(int16_t day, uint16_t year)
{
    return ShortDate(day, year);
}

// 1 July 2006, the date the tests see stamped on a join.
const ShortDate kJuly2006 = Day(181, 2006);

// A cleared shared database with persons made in it; the database owns
// what the tests add to its tables.
struct World
{
    // Clearing first removes whatever an earlier test left in the shared database.
    World() { db.Clear(); }
    // The shared database is deleted again when the World goes out of scope.
    ~World() { DeleteDatabase(); }

    ActualPerson* Person(uint8_t type)
    {
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void; a
        // failed step lets the test go on and fail later.
        auto* person = new ActualPerson(type);
        EXPECT_TRUE(person->InitNewIn(db));
        EXPECT_TRUE(db.personTable->AddRecord(person));
        return person;
    }
    // The n-th club of the database (made on first use, without teams).
    Club* ClubAt(size_t n)
    {
        // Clubs are made lazily up to index n, so ClubAt(3) on an empty list also makes clubs 0 to
        // 2; each joins the club table as it is made.
        while (clubs.size() <= n)
        {
            clubs.push_back(new Club());
            EXPECT_TRUE(db.clubTable->AddRecord(clubs.back()));
        }
        return clubs[n];
    }
    // A team owned by no one; with a club, one of that club.
    Team* ClubTeam(Club* club = nullptr)
    {
        auto* team = new Team();
        // Binding makes the team one of the club's teams; without a club the team has no owner,
        // which the tests use for joins without a contract.
        if (club)
            team->BindToContainer(club);
        EXPECT_TRUE(db.teamTable->AddRecord(team));
        return team;
    }
    // A nation with its national team.
    Nation* NationWithTeam() { return people_tests::AddNationWithTeam(db); }

    // Bound before the constructor body runs, so the Clear there acts on the shared database.
    Database& db = *GetDatabase();
    std::vector<Club*> clubs;
};

// Counts how often the team lists the person in its coach, physio and player lists, plus one when
// the person is its manager; each comparison adds 0 or 1.
int Occurrences(const Team& team, const Person* person)
{
    std::vector<Person*> persons;
    team.GetCoaches(persons);
    team.GetPhysios(persons);
    team.GetPlayers(persons);
    int count = 0;
    for (Person* listed : persons)
        count += listed == person;
    return count + (team.GetManager() == person);
}

// How many teams of the kind list the person.
int TeamsListing(const Database& db, const Person* person, bool national)
{
    int teams = 0;
    for (DatabaseRecord* record : db.teamTable->Records())
    {
        // The cast assumes every record of the team table is a Team.
        auto* team = static_cast<Team*>(record);
        if (team->IsNationalTeam() == national && Occurrences(*team, person) > 0)
            ++teams;
    }
    return teams;
}

TEST(ActualPersonTeams, AMovedPersonIsListedByExactlyOneTeamOfEachKind)
{
    // Each person kind runs in its own World, so no team or nation carries over between kinds.
    for (uint8_t type : {kPersonNonPlayer, kPersonPlayer, kPersonPlayerAndNonPlayer})
    {
        SCOPED_TRACE(int(type));
        World w;
        // The third team has no club, and the last move returns to the first team, so a move back
        // must not leave a second listing.
        Team* clubTeams[] = {w.ClubTeam(w.ClubAt(0)), w.ClubTeam(w.ClubAt(1)), w.ClubTeam()};
        Nation* nations[] = {w.NationWithTeam(), w.NationWithTeam()};
        ActualPerson* person = w.Person(type);
        // Counts the club and national teams that list the person and checks that each team the
        // person is contracted to is among them.
        const auto check = [&](int clubs, int national) {
            EXPECT_EQ(TeamsListing(w.db, person, false), clubs);
            EXPECT_EQ(TeamsListing(w.db, person, true), national);
            if (Team* team = person->GetClubContracted())
            {
                EXPECT_GT(Occurrences(*team, person), 0);
            }
            if (Team* team = person->GetNationalTeam())
            {
                EXPECT_GT(Occurrences(*team, person), 0);
            }
        };
        for (Team* team : {clubTeams[0], clubTeams[1], clubTeams[2], clubTeams[0]})
        {
            ASSERT_TRUE(person->SetClubContracted(team));
            EXPECT_EQ(person->GetClubContracted(), team);
            check(1, 0);
        }
        for (Nation* nation : {nations[0], nations[1]})
        {
            ASSERT_TRUE(person->SetNationContracted(nation));
            EXPECT_EQ(person->GetNationContracted(), nation);
            // A national join leaves the person with the coach job.
            EXPECT_EQ(person->GetNationJob(), kJobCoach);
            check(1, 1);
        }
        // A job change registers the person again, once.
        const uint8_t job = type == kPersonPlayer ? kJobPlayer : type == kPersonNonPlayer ? 20 : 21;
        // check(1, 1) after the change shows the person is still listed once on each side, not
        // twice.
        EXPECT_TRUE(person->SetClubJob(job));
        check(1, 1);
        ASSERT_TRUE(person->SetClubContracted(nullptr));
        check(0, 1);
        ASSERT_TRUE(person->SetNationContracted(nullptr));
        check(0, 0);
        // With both contracts gone, the contract list itself is removed.
        EXPECT_EQ(person->GetContracts(), nullptr);
    }
}

TEST(ActualPersonTeams, JoiningMovingAndLeavingCarryTheClubContract)
{
    World w;
    Club* clubs[] = {w.ClubAt(0), w.ClubAt(1)};
    Team* first = w.ClubTeam(clubs[0]);
    Team* second = w.ClubTeam(clubs[1]);
    ActualPerson* person = w.Person(kPersonPlayer);

    // Joining a club team makes one contract for the team's club and stamps 1 July 2006 on the
    // date joined and the start, with no expiry.
    ASSERT_TRUE(person->SetClubContracted(first));
    ASSERT_NE(person->GetClubContract(), nullptr);
    EXPECT_EQ(person->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(person->GetClubContract()->GetClub(), clubs[0]);
    EXPECT_TRUE(person->GetClubDateJoined().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractStarted().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractExpires().IsEmpty());
    EXPECT_EQ(person->GetClub(), clubs[0]);

    // Moving keeps the contract for the new club and dates it anew; an
    // expiry on or before the start date moves two years on, to 1 July 2008.
    person->GetClubContract()->SetDateExpires(Day(181, 2006));
    // The earlier date joined set here is replaced by the move below.
    person->SetClubDateJoined(Day(10, 2004));
    ASSERT_TRUE(person->SetClubContracted(second));
    EXPECT_EQ(person->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(person->GetClubContract()->GetClub(), clubs[1]);
    EXPECT_TRUE(person->GetClubDateJoined().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractStarted().Equals(kJuly2006));
    // The expiry, equal to the old start, moves two years past the new start: 1 July 2008 is day
    // 182 because 2008 has 29 February.
    EXPECT_TRUE(person->GetClubContractExpires().Equals(Day(182, 2008)));

    // Leaving ends the contract, the loan and the confidence.
    ASSERT_TRUE(person->SetBoardConfidence(5));
    // With the confidence set above and this loan attached, leaving can be seen to delete both
    // records from their tables.
    auto* loan = new Loan();
    ASSERT_TRUE(loan->InitNew());
    ASSERT_TRUE(w.db.loanTable->AddRecord(loan));
    person->AttachLoan(loan);
    ASSERT_TRUE(person->SetClubContracted(nullptr));
    EXPECT_EQ(person->GetContracts(), nullptr);
    EXPECT_EQ(person->GetLoan(), nullptr);
    EXPECT_EQ(person->GetConfidence(), nullptr);
    EXPECT_EQ(w.db.loanTable->GetCount(), 0);
    EXPECT_EQ(w.db.confidenceTable->GetCount(), 0);
    EXPECT_TRUE(person->GetClubDateJoined().IsEmpty());

    // A team without an owner takes the person without a contract.
    Team* ownerless = w.ClubTeam();
    ASSERT_TRUE(person->SetClubContracted(ownerless));
    EXPECT_EQ(person->GetContracts(), nullptr);
    // Even without a contract the date joined is stamped.
    EXPECT_TRUE(person->GetClubDateJoined().Equals(kJuly2006));
}

TEST(ActualPersonTeams, NationalTeamJobAndContract)
{
    World w;
    Nation* nation = w.NationWithTeam();
    Nation* other = w.NationWithTeam();
    auto* teamless = new Nation();
    ASSERT_TRUE(w.db.nationTable->AddRecord(teamless));
    ActualPerson* person = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(person->SetNationJob(kJobManager));

    // A nation without a national team accepts the person, who then belongs to no team.
    EXPECT_TRUE(person->SetNationContracted(teamless));
    EXPECT_EQ(person->GetNationalTeam(), nullptr);
    ASSERT_TRUE(person->SetNationContracted(nation));
    // The manager job set beforehand survives the join, and the person fills the national team's
    // manager slot.
    EXPECT_EQ(person->GetNationJob(), kJobManager);
    EXPECT_EQ(nation->GetFirstTeam()->GetManager(), person);
    ASSERT_NE(person->GetNationContract(), nullptr);
    EXPECT_EQ(person->GetNationContract()->GetNation(), nation);
    EXPECT_TRUE(person->GetNationDateJoined().Equals(kJuly2006));
    EXPECT_TRUE(person->GetNationContractStarted().Equals(kJuly2006));

    // Moving to another nation frees the first nation's manager slot and keeps a single nation
    // contract.
    ASSERT_TRUE(person->SetNationContracted(other));
    EXPECT_EQ(nation->GetFirstTeam()->GetManager(), nullptr);
    EXPECT_EQ(other->GetFirstTeam()->GetManager(), person);
    EXPECT_EQ(person->GetNationContract()->GetNation(), other);
    EXPECT_EQ(person->GetContracts()->GetCount(), 1u);

    // Another manager named there releases this one.
    ActualPerson* successor = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(successor->SetNationJob(kJobManager));
    // The successor takes the slot; the person displaced loses the national team, the contract and
    // the date joined.
    ASSERT_TRUE(successor->SetNationContracted(other));
    EXPECT_EQ(person->GetNationalTeam(), nullptr);
    EXPECT_EQ(person->GetContracts(), nullptr);
    EXPECT_TRUE(person->GetNationDateJoined().IsEmpty());
    EXPECT_EQ(other->GetFirstTeam()->GetManager(), successor);

    // A youth coach cannot work for a nation: joining makes him a coach.
    ActualPerson* coach = w.Person(kPersonNonPlayer);
    EXPECT_FALSE(coach->SetNationJob(48));
    ASSERT_TRUE(coach->SetClubJob(48));
    // A refused job change leaves the club job at 48.
    EXPECT_FALSE(coach->SetClubJob(36));
    EXPECT_EQ(coach->GetClubJob(), 48);
}

// One date test: the three starting dates, the setter to call, the value passed, and the three
// dates expected afterwards.
struct DateCase
{
    const char* name;
    ShortDate joined, started, expires;
    int setter; // 0 joined, 1 started, 2 expires
    ShortDate value;
    ShortDate wantJoined, wantStarted, wantExpires;
};

// Shows a date as its stored day and year, so a mismatch prints readably.
std::string DayOfYear(const ShortDate& date)
{
    return "day " + std::to_string(date.GetDay()) + " of " + std::to_string(date.GetYear());
}

// A side's three date setters and its contract dates.
struct DateSide
{
    bool nation;
    // Indexed 0 joined, 1 started, 2 expires, the same order as DateCase::setter and DatesOf.
    void (ActualPerson::*set[3])(const ShortDate&);
    ShortDate (ActualPerson::*started)() const;
    ShortDate (ActualPerson::*expires)() const;
};
// Club side first, then the national side; OnEachSide runs every case against both.
const DateSide kDateSides[] = {
    {false,
     {&ActualPerson::SetClubDateJoined, &ActualPerson::SetClubContractStarted, &ActualPerson::SetClubContractExpires},
     &ActualPerson::GetClubContractStarted,
     &ActualPerson::GetClubContractExpires},
    {true,
     {&ActualPerson::SetNationDateJoined, &ActualPerson::SetNationContractStarted,
      &ActualPerson::SetNationContractExpires},
     &ActualPerson::GetNationContractStarted,
     &ActualPerson::GetNationContractExpires},
};

// A person of the world with a contract on the side and the dates set as
// they stand, whatever their order.
ActualPerson* PersonWithDates(World& w, const DateSide& side, const ShortDate& joined, const ShortDate& started,
                              const ShortDate& expires)
{
    ActualPerson* person = w.Person(kPersonNonPlayer);
    // The contract comes from joining a fresh club team or nation; a failed join returns null for
    // the caller's ASSERT.
    if (!(side.nation ? person->SetNationContracted(w.NationWithTeam())
                      : person->SetClubContracted(w.ClubTeam(w.ClubAt(0)))))
        return nullptr;
    Contract* contract = side.nation ? person->GetNationContract() : person->GetClubContract();
    if (!contract)
        return nullptr;
    // The date joined set on its own, the contract dates as they are.
    (person->*side.set[0])(joined);
    // The contract's own setters store the start and expiry without the person's ordering rules,
    // after the date joined, so out-of-order records can be built and anything the joined setter
    // moved is overwritten.
    contract->SetDateStarted(started);
    contract->SetDateExpires(expires);
    return person;
}

// The side's dates, joined, started and expires, as text.
std::vector<std::string> DatesOf(ActualPerson& person, const DateSide& side)
{
    const ShortDate joined = side.nation ? person.GetNationDateJoined() : person.GetClubDateJoined();
    return {DayOfYear(joined), DayOfYear((person.*side.started)()), DayOfYear((person.*side.expires)())};
}

// Each case on the club and on the national side: a person with the case's
// dates, then the check.
template <class Case, size_t N, class Check>
void OnEachSide(const Case (&cases)[N], Check check)
{
    for (const DateSide& side : kDateSides)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (side.nation ? " (nation)" : " (club)"));
            // A fresh World for each case and side, so nothing from another case is left in the
            // database.
            World w;
            ActualPerson* person = PersonWithDates(w, side, c.joined, c.started, c.expires);
            ASSERT_NE(person, nullptr);
            check(side, c, *person);
        }
}

// The dates set, then the one setter called.
template <size_t N>
void RunDateCases(const DateCase (&cases)[N])
{
    // Calls only the setter the case names, then compares all three dates, so a date that moved
    // when it should have stayed fails too.
    OnEachSide(cases, [](const DateSide& side, const DateCase& c, ActualPerson& person) {
        (person.*side.set[c.setter])(c.value);
        EXPECT_EQ(DatesOf(person, side), (std::vector<std::string>{DayOfYear(c.wantJoined), DayOfYear(c.wantStarted),
                                                                   DayOfYear(c.wantExpires)}));
    });
}

TEST(ActualPersonDates, EachSetterKeepsJoinedStartedExpiresInOrder)
{
    // An empty date; the case using it shows empty dates take part in no comparison.
    const ShortDate none;
    // In the first case the expiry is set to 1 January 2007, before the start on 1 July 2007, so
    // the start moves to two years before the expiry, 1 January 2005, and the date joined, now
    // after the new start, moves with it; in the second the date joined in 2004 is already earlier
    // and stays.
    const DateCase cases[] = {
        {"expiry before the start moves start and joined", Day(181, 2006), Day(181, 2007), Day(0, 2009), 2,
         Day(0, 2007), Day(0, 2005), Day(0, 2005), Day(0, 2007)},
        {"expiry before the start, joined earlier stays", Day(10, 2004), Day(181, 2007), Day(0, 2009), 2, Day(0, 2007),
         Day(10, 2004), Day(0, 2005), Day(0, 2007)},
        {"joined after the start moves the start", Day(0, 2006), Day(10, 2006), Day(0, 2010), 0, Day(100, 2007),
         Day(100, 2007), Day(100, 2007), Day(0, 2010)},
        {"joined on the expiry moves the expiry", Day(0, 2006), Day(10, 2006), Day(0, 2008), 0, Day(0, 2008),
         Day(0, 2008), Day(0, 2008), Day(0, 2010)},
        {"start before joined moves joined", Day(50, 2006), Day(60, 2006), Day(0, 2008), 1, Day(40, 2006),
         Day(40, 2006), Day(40, 2006), Day(0, 2008)},
        {"start on the expiry moves the expiry", Day(50, 2006), Day(60, 2006), Day(0, 2008), 1, Day(0, 2008),
         Day(50, 2006), Day(0, 2008), Day(0, 2010)},
        {"empty dates are not compared", none, Day(60, 2006), none, 0, Day(0, 2020), Day(0, 2020), Day(0, 2020), none},
        {"expiry on or before joined moves joined", Day(181, 2006), none, Day(0, 2009), 2, Day(0, 2006), Day(0, 2004),
         none, Day(0, 2006)},
        {"an empty expiry moves nothing", Day(50, 2006), Day(60, 2006), Day(0, 2008), 2, none, Day(50, 2006),
         Day(60, 2006), none},
        // Moved by years, a date keeps its month and day.
        {"joined on 31 December 2012 moves the expiry to 31 December 2014", Day(0, 2006), Day(10, 2006), Day(0, 2008),
         0, Day(365, 2012), Day(365, 2012), Day(365, 2012), Day(364, 2014)},
        {"expiry on 29 February 2004 moves joined and start to 28 February 2002", Day(10, 2006), Day(20, 2006),
         Day(0, 2010), 2, Day(59, 2004), Day(58, 2002), Day(58, 2002), Day(59, 2004)},
        // The date set stays; a moved date stops at the first or the last
        // date the file keeps: 2 January 1900 and 31 December 65535.
        {"joined on 31 December 65535 stays, start and expiry stop there", Day(0, 2006), Day(10, 2006), Day(0, 2008), 0,
         Day(364, 65535), Day(364, 65535), Day(364, 65535), Day(364, 65535)},
        {"joined on 31 December 65534 moves the expiry to the last day", Day(0, 2006), Day(10, 2006), Day(0, 2008), 0,
         Day(364, 65534), Day(364, 65534), Day(364, 65534), Day(364, 65535)},
        {"start on 31 December 65535 stays, the expiry stops there", Day(0, 2006), Day(10, 2006), Day(0, 2008), 1,
         Day(364, 65535), Day(0, 2006), Day(364, 65535), Day(364, 65535)},
        {"expiry on 2 January 1900 moves joined and start to it", Day(0, 2006), Day(10, 2006), Day(0, 2008), 2,
         Day(1, 1900), Day(1, 1900), Day(1, 1900), Day(1, 1900)},
        {"expiry on 1 January 1901 moves joined and start to 2 January 1900", Day(0, 2006), Day(10, 2006), Day(0, 2008),
         2, Day(0, 1901), Day(1, 1900), Day(1, 1900), Day(0, 1901)},
        {"expiry on 1 January 1902 moves joined and start to 2 January 1900, not the empty date", Day(0, 2006),
         Day(10, 2006), Day(0, 2008), 2, Day(0, 1902), Day(1, 1900), Day(1, 1900), Day(0, 1902)},
        // Out of order dates that the date set does not reach stay as
        // they are.
        {"joined before an expiry that is before the start moves nothing", Day(100, 1964), Day(311, 2000),
         Day(263, 1966), 0, Day(0, 1965), Day(0, 1965), Day(311, 2000), Day(263, 1966)},
    };
    // Day 365 of 2012 is 31 December because 2012 has 29 February; 2014 has none, so 31 December
    // is day 364 there. Day 59 of 2004 is 29 February, which 2002 lacks, so the move lands on 28
    // February, day 58. Two years back from 1 January 1901 or 1902 would pass 2 January 1900, so
    // joined and start stop there.
    RunDateCases(cases);
}

// A moved date lands in order with all the others: past the last date the
// file keeps it stops on that day, and on a record out of order the expiry
// moves two years from the later of the date joined and the start, and a
// date joined moved back is not after the start.
TEST(ActualPersonDates, AMovedDateLandsInOrderAtBothEndsOfTheRange)
{
    // 30 June 2004, 15 August 2005, 30 June 2009.
    const ShortDate joined = Day(181, 2004), started = Day(226, 2005), expires = Day(180, 2009);
    // The last date the file keeps: 31 December 65535.
    const ShortDate last = Day(364, 65535);
    // In "joined after the expiry" the later of joined (1990) and start (day 311 of 2000, 7
    // November, since 2000 has 29 February) decides: two years on, 7 November 2002 is day 310.
    // With a start in 65534, two years on would pass 65535, so the expiry stops on the last day.
    const DateCase cases[] = {
        {"joined on 30 December 65535 moves the expiry to 31 December 65535", joined, started, expires, 0,
         Day(363, 65535), Day(363, 65535), Day(363, 65535), last},
        {"joined on 1 January 65535 moves the expiry to 31 December 65535", joined, started, expires, 0, Day(0, 65535),
         Day(0, 65535), Day(0, 65535), last},
        {"joined on 1 January 65534 moves the expiry to 31 December 65535", joined, started, expires, 0, Day(0, 65534),
         Day(0, 65534), Day(0, 65534), last},
        {"start on 30 December 65535 moves the expiry to 31 December 65535", joined, started, expires, 1,
         Day(363, 65535), joined, Day(363, 65535), last},
        {"start on 30 June 65534 moves the expiry to 31 December 65535", joined, started, expires, 1, Day(180, 65534),
         joined, Day(180, 65534), last},
        // Out of order: the start after the expiry, or the date joined
        // after the start.
        {"joined after the expiry moves it two years from a later start", Day(100, 1964), Day(311, 2000),
         Day(263, 1966), 0, Day(0, 1990), Day(0, 1990), Day(311, 2000), Day(310, 2002)},
        {"joined in 1905 moves the expiry two years from a start in 1960", Day(0, 1950), Day(0, 1960), Day(0, 1901), 0,
         Day(0, 1905), Day(0, 1905), Day(0, 1960), Day(0, 1962)},
        {"joined in 65200 moves the expiry two years from a start in 65534, to 31 December 65535", Day(0, 65000),
         Day(300, 65534), Day(0, 65100), 0, Day(0, 65200), Day(0, 65200), Day(300, 65534), last},
        {"expiry before a date joined after the start moves joined to the start", Day(0, 2010), Day(0, 2000),
         Day(0, 2012), 2, Day(0, 2008), Day(0, 2000), Day(0, 2000), Day(0, 2008)},
        {"expiry in 1902 moves joined to a start on 2 January 1900", Day(100, 1950), Day(1, 1900), Day(0, 1960), 2,
         Day(100, 1902), Day(1, 1900), Day(1, 1900), Day(100, 1902)},
    };
    // In "expiry before a date joined after the start", joined (2010) is after the new expiry
    // (2008); two years back would be 2006, after the start in 2000, so it stops on the start.
    RunDateCases(cases);
}

// On a record out of order (the start after the expiry, or the date joined
// after the start) a setter moves only the dates the date set passes: the
// others stay as they stand, out of order or not.
TEST(ActualPersonDates, ADateTheRuleNeedNotMoveStaysOnARecordOutOfOrder)
{
    const ShortDate none;
    // The start after the expiry.
    const ShortDate early = Day(0, 2000), lateStart = Day(0, 2010), earlyExpiry = Day(0, 2008);
    // The date joined after the start.
    const ShortDate lateJoined = Day(0, 2010), earlyStart = Day(0, 2000), expires = Day(0, 2012);
    // In the first case joined is set to 2004, before both the start (2010) and the expiry (2008),
    // so neither moves and the start stays after the expiry.
    const DateCase cases[] = {
        {"joined before an expiry that is before the start moves neither", early, lateStart, earlyExpiry, 0,
         Day(0, 2004), Day(0, 2004), lateStart, earlyExpiry},
        {"joined moved before the start it was after moves neither", lateJoined, earlyStart, expires, 0, Day(0, 1999),
         Day(0, 1999), earlyStart, expires},
        {"a start between joined and an expiry before the old start moves neither", early, lateStart, earlyExpiry, 1,
         Day(0, 2005), early, Day(0, 2005), earlyExpiry},
        {"a start after a date joined that was after the old one moves neither", lateJoined, earlyStart, expires, 1,
         Day(0, 2011), lateJoined, Day(0, 2011), expires},
        {"a later expiry leaves a date joined after the start", lateJoined, earlyStart, expires, 2, Day(0, 2015),
         lateJoined, earlyStart, Day(0, 2015)},
        {"an earlier expiry after a date joined after the start leaves it", lateJoined, earlyStart, expires, 2,
         Day(0, 2011), lateJoined, earlyStart, Day(0, 2011)},
        {"an empty expiry leaves a date joined after the start", lateJoined, earlyStart, expires, 2, none, lateJoined,
         earlyStart, none},
    };
    RunDateCases(cases);
}

// The date a tick stores in place of 1 July 2006 when that would move
// another: the nearest the rules keep, which set moves none; none when
// every date would move one.
TEST(ActualPersonDates, AKeptDateMovesNoOther)
{
    const ShortDate none;
    // Where joined and start are both 1 July 2006 the kept expiry is the next day, 2 July, day
    // 182; before an expiry on 1 January 2005 the kept start is 31 December 2004, day 365 since
    // 2004 has 29 February.
    const struct
    {
        const char* name;
        ShortDate joined, started, expires;
        ContractDate date; // empty, to be set
        ShortDate kept;
    } cases[] = {
        {"1 July 2006 where it moves nothing", Day(0, 2004), none, Day(0, 2008), ContractDate::Started, kJuly2006},
        {"1 July 2006 without other dates", none, none, none, ContractDate::Joined, kJuly2006},
        {"the expiry after a date joined and start on 1 July 2006", kJuly2006, kJuly2006, none, ContractDate::Expires,
         Day(182, 2006)},
        {"the start on a later date joined", Day(100, 2008), none, Day(100, 2011), ContractDate::Started,
         Day(100, 2008)},
        {"the start the day before an expiry on 1 January 2005, after a leap day", Day(0, 2003), none, Day(0, 2005),
         ContractDate::Started, Day(365, 2004)},
        {"the date joined on an earlier start", none, Day(200, 2004), Day(180, 2009), ContractDate::Joined,
         Day(200, 2004)},
        {"the date joined the day before an expiry on 1 January 2006", none, none, Day(0, 2006), ContractDate::Joined,
         Day(364, 2005)},
        {"the expiry after a day stored past its year's end", Day(400, 2006), Day(400, 2006), none,
         ContractDate::Expires, Day(0, 2007)},
        {"no expiry after 31 December 65535", Day(364, 65535), none, none, ContractDate::Expires, none},
        {"no date joined before an expiry on 2 January 1900", none, none, Day(1, 1900), ContractDate::Joined, none},
        {"no start between a date joined after the expiry", Day(0, 2010), none, Day(0, 2008), ContractDate::Started,
         none},
    };
    // KeptContractDate gives the date to store in place of 1 July 2006, or an empty date when none
    // fits; storing it through the side's setter must change only that date.
    OnEachSide(cases, [](const DateSide& side, const auto& c, ActualPerson& person) {
        const ShortDate kept = person.KeptContractDate(side.nation, c.date, kJuly2006);
        EXPECT_EQ(DayOfYear(kept), DayOfYear(c.kept));
        if (kept.IsEmpty())
            return;
        std::vector<std::string> expected = DatesOf(person, side);
        // The cast uses ContractDate's value as an index into DatesOf's result and into
        // DateSide::set, so Joined, Started and Expires must be 0, 1 and 2.
        expected[static_cast<size_t>(c.date)] = DayOfYear(kept);
        (person.*side.set[static_cast<size_t>(c.date)])(kept);
        EXPECT_EQ(DatesOf(person, side), expected);
    });
}

TEST(ActualPersonDates, ContractDatesNeedTheContract)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    // Without a contract the contract dates are dropped and no contract is made to hold them.
    person->SetClubContractStarted(Day(5, 2006));
    person->SetNationContractExpires(Day(5, 2006));
    EXPECT_TRUE(person->GetClubContractStarted().IsEmpty());
    EXPECT_TRUE(person->GetNationContractExpires().IsEmpty());
    EXPECT_EQ(person->GetContracts(), nullptr);
    // The date joined is kept on the person even without a contract.
    person->SetClubDateJoined(Day(5, 2006));
    EXPECT_TRUE(person->GetClubDateJoined().Equals(Day(5, 2006)));
}
}

namespace
{
TEST(ActualPersonJobs, JobsFollowTheKindAndCarryContracts)
{
    World w;
    ActualPerson* staff = w.Person(kPersonNonPlayer);
    ActualPerson* player = w.Person(kPersonPlayer);
    ActualPerson* both = w.Person(kPersonPlayerAndNonPlayer);
    ActualPerson* official = w.Person(kPersonOfficial);
    struct Case
    {
        ActualPerson* person;
        bool nation;
        uint8_t job;
        bool taken;
    };
    // Each case tries one job on one side for one person kind; the job's acceptance depends on the
    // kind and the side.
    const Case cases[] = {
        {staff, false, 14, true}, {staff, false, 1, false},    {staff, false, 17, false},  {staff, false, 36, false},
        {staff, true, 36, true},  {staff, true, 48, false},    {player, false, 2, false},  {player, false, 1, true},
        {both, false, 17, true},  {both, false, 16, false},    {both, false, 37, false},   {both, true, 16, true},
        {both, true, 17, false},  {official, false, 2, false}, {official, false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.person->GetPersonType()) << (c.nation ? " nation " : " club ")
                                        << int(c.job));
        // The job before the call, which a refused call must leave in place.
        const uint8_t before = c.nation ? c.person->GetNationJob() : c.person->GetClubJob();
        EXPECT_EQ(c.nation ? c.person->SetNationJob(c.job) : c.person->SetClubJob(c.job), c.taken);
        EXPECT_EQ(c.nation ? c.person->GetNationJob() : c.person->GetClubJob(), c.taken ? c.job : before);
    }
    EXPECT_EQ(both->GetClubStaffJob(), 16);
    EXPECT_EQ(both->GetNationStaffJob(), 16);

    // Chairmen and directors work without a contract: a change to such a
    // job ends it, a change back makes one without dates.
    ASSERT_TRUE(staff->SetClubJob(4));
    ASSERT_TRUE(staff->SetClubJob(14));
    // Joining club 2's team with job 14 makes one contract.
    ASSERT_TRUE(staff->SetClubContracted(w.ClubTeam(w.ClubAt(2))));
    ASSERT_EQ(staff->GetContracts()->GetCount(), 1u);
    // Switching to 6 removes the contract, and switching on to 4 makes none.
    ASSERT_TRUE(staff->SetClubJob(6));
    EXPECT_EQ(staff->GetContracts(), nullptr);
    ASSERT_TRUE(staff->SetClubJob(4));
    EXPECT_EQ(staff->GetContracts(), nullptr);
    // Back on 14 the contract is made again for club 2, the club of the contracted team, without
    // dates.
    ASSERT_TRUE(staff->SetClubJob(14));
    ASSERT_NE(staff->GetClubContract(), nullptr);
    EXPECT_EQ(staff->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(staff->GetClubContract()->GetClub(), w.ClubAt(2));
    EXPECT_TRUE(staff->GetClubContractStarted().IsEmpty());
    EXPECT_TRUE(staff->GetClubContractExpires().IsEmpty());
    ASSERT_TRUE(staff->SetClubJob(6));
    EXPECT_EQ(staff->GetContracts(), nullptr);
    // A change between two jobs that carry one makes the contract a file
    // can lack.
    ASSERT_TRUE(staff->SetClubJob(14));
    // The contract is removed directly while the job still carries one.
    staff->GetContracts()->RemoveClubContract(w.ClubAt(2));
    ASSERT_EQ(staff->GetClubContract(), nullptr);
    // Moving from 14 to 2, two jobs that carry a contract, makes it anew for club 2.
    ASSERT_TRUE(staff->SetClubJob(2));
    ASSERT_NE(staff->GetClubContract(), nullptr);
    EXPECT_EQ(staff->GetClubContract()->GetClub(), w.ClubAt(2));
}

TEST(ActualPersonJobs, FemaleOnlyForPhysios)
{
    World w;
    ActualPerson* person = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(person->SetClubJob(kJobManager));
    // The flag is ignored for a manager.
    person->SetFemale(true);
    EXPECT_FALSE(person->IsFemale());
    ASSERT_TRUE(person->SetClubJob(kJobPhysio));
    person->SetFemale(true);
    EXPECT_TRUE(person->IsFemale());
    EXPECT_TRUE(person->SetClubJob(kJobPhysio));
    EXPECT_TRUE(person->IsFemale());
    // Turning the physio into a person of both kinds clears the flag and sets the club job to 3.
    ASSERT_TRUE(person->SetPersonType(kPersonPlayerAndNonPlayer));
    EXPECT_FALSE(person->IsFemale());
    EXPECT_EQ(person->GetClubJob(), 3);

    ActualPerson* physio = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(physio->SetClubJob(kJobPhysio));
    physio->SetFemale(true);
    // Leaving the physio job clears the flag.
    ASSERT_TRUE(physio->SetClubJob(kJobCoach));
    EXPECT_FALSE(physio->IsFemale());
    physio->SetFemale(false);
    EXPECT_FALSE(physio->IsFemale());
}

TEST(ActualPersonJobs, APlayerTurnedStaffLosesWhatOnlyPlayersHave)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    ASSERT_NE(person->AddBan(), nullptr);
    ASSERT_NE(person->AddBan(), nullptr);
    ASSERT_TRUE(person->SetRetirementDate(Day(0, 2010)));
    auto* loan = new Loan();
    ASSERT_TRUE(loan->InitNew());
    ASSERT_TRUE(w.db.loanTable->AddRecord(loan));
    person->AttachLoan(loan);
    // Becoming staff deletes the bans, the retirement and the loan from their tables, and the club
    // job becomes coach.
    ASSERT_TRUE(person->SetPersonType(kPersonNonPlayer));
    EXPECT_EQ(person->GetClubJob(), kJobCoach);
    EXPECT_EQ(person->GetBanCount(), 0);
    EXPECT_EQ(w.db.banTable->GetCount(), 0);
    EXPECT_EQ(person->GetRetirement(), nullptr);
    EXPECT_EQ(w.db.retirementTable->GetCount(), 0);
    EXPECT_EQ(person->GetLoan(), nullptr);
    EXPECT_EQ(w.db.loanTable->GetCount(), 0);
    EXPECT_FALSE(person->IsFemale());
}

TEST(ActualPersonLinks, ConfidenceLivesWhileAValueIsSet)
{
    World w;
    ActualPerson* person = w.Person(kPersonNonPlayer);
    // A zero on a person without confidence makes no record.
    ASSERT_TRUE(person->SetBoardConfidence(0));
    EXPECT_EQ(person->GetConfidence(), nullptr);
    ASSERT_TRUE(person->SetFanConfidence(5));
    ASSERT_NE(person->GetConfidence(), nullptr);
    EXPECT_EQ(person->GetConfidence()->person.Get(), person);
    EXPECT_EQ(w.db.confidenceTable->GetCount(), 1);
    ASSERT_TRUE(person->SetBoardConfidence(7));
    ASSERT_TRUE(person->SetBoardConfidence(0));
    // The board value back at 0 keeps the record while the fan value is 5.
    EXPECT_EQ(w.db.confidenceTable->GetCount(), 1);
    EXPECT_EQ(person->GetBoardConfidence(), 0);
    EXPECT_EQ(person->GetFanConfidence(), 5);
    ASSERT_TRUE(person->SetFanConfidence(0));
    // Only when both values are 0 is the record deleted.
    EXPECT_EQ(person->GetConfidence(), nullptr);
    EXPECT_EQ(w.db.confidenceTable->GetCount(), 0);
    EXPECT_EQ(person->GetFanConfidence(), 0);
}

TEST(ActualPersonLinks, RetirementFutureTransferAndLoanRules)
{
    World w;
    ActualPerson* player = w.Person(kPersonPlayer);
    ActualPerson* staff = w.Person(kPersonNonPlayer);
    ActualPerson* both = w.Person(kPersonPlayerAndNonPlayer);
    ActualPerson* official = w.Person(kPersonOfficial);

    // Staff cannot retire; an empty date on a player without a retirement succeeds and makes no
    // record.
    EXPECT_FALSE(staff->SetRetirementDate(Day(0, 2010)));
    EXPECT_TRUE(player->SetRetirementDate(ShortDate()));
    EXPECT_EQ(w.db.retirementTable->GetCount(), 0);
    ASSERT_TRUE(player->SetRetirementDate(Day(0, 2010)));
    // A second date reuses the one record.
    ASSERT_TRUE(player->SetRetirementDate(Day(5, 2010)));
    EXPECT_EQ(w.db.retirementTable->GetCount(), 1);
    EXPECT_TRUE(player->GetRetirementDate().Equals(Day(5, 2010)));
    ASSERT_TRUE(player->SetRetirementDate(ShortDate()));
    EXPECT_EQ(player->GetRetirement(), nullptr);
    EXPECT_EQ(w.db.retirementTable->GetCount(), 0);

    // A club without a team takes no loan or transfer.
    EXPECT_FALSE(player->SetLoanClub(w.ClubAt(3)));
    EXPECT_FALSE(both->SetLoanClub(w.ClubAt(3)));
    EXPECT_FALSE(official->SetFutureTransferClub(w.ClubAt(3)));
    // A null club succeeds and makes no loan record.
    EXPECT_TRUE(player->SetLoanClub(nullptr));
    EXPECT_EQ(w.db.loanTable->GetCount(), 0);

    // A future transfer's new job fits the kind.
    auto* transfer = new FutureTransfer();
    ASSERT_TRUE(transfer->InitNew());
    ASSERT_TRUE(w.db.futureTransferTable->AddRecord(transfer));
    both->AttachFutureTransfer(transfer);
    // staff has no future transfer, so a new job is refused.
    EXPECT_FALSE(staff->SetFutureTransferNewJob(2));
    // For a person of both kinds these four jobs are taken and 37 and 5 refused, leaving the last
    // one taken, 0.
    for (uint8_t job : {uint8_t(17), uint8_t(1), uint8_t(2), uint8_t(0)})
        EXPECT_TRUE(both->SetFutureTransferNewJob(job)) << int(job);
    EXPECT_FALSE(both->SetFutureTransferNewJob(37));
    EXPECT_FALSE(both->SetFutureTransferNewJob(5));
    EXPECT_EQ(both->GetFutureTransferNewJob(), 0);
    // A null club deletes the transfer record.
    EXPECT_TRUE(both->SetFutureTransferClub(nullptr));
    EXPECT_EQ(both->GetFutureTransfer(), nullptr);
    EXPECT_EQ(w.db.futureTransferTable->GetCount(), 0);
}

TEST(ActualPersonLinks, CoownershipAndTheClubSweep)
{
    World w;
    Club* own = w.ClubAt(0);
    Club* partner = w.ClubAt(1);
    Club* third = w.ClubAt(2);
    ActualPerson* player = w.Person(kPersonPlayer);
    ActualPerson* both = w.Person(kPersonPlayerAndNonPlayer);
    ASSERT_TRUE(player->SetClubContracted(w.ClubTeam(own)));

    // both, without a club contract, is refused, and a player cannot be co-owned by the club
    // holding his contract.
    EXPECT_FALSE(both->SetCoownedBy(partner));
    EXPECT_FALSE(player->SetCoownedBy(own));
    ASSERT_TRUE(player->SetCoownedBy(partner));
    EXPECT_EQ(player->GetCoownedBy(), partner);
    // Co-ownership adds a second contract and marks the club contract as co-owned; the
    // co-ownership contract's flags read 1.
    ASSERT_EQ(player->GetContracts()->GetCount(), 2u);
    EXPECT_TRUE(player->GetClubContract()->IsCoowned());
    EXPECT_EQ(player->GetCoownershipContract()->GetFlags(), 1);
    player->SetCoownWage(900);
    EXPECT_EQ(player->GetCoownWage(), 900u);
    // Changing the co-owner keeps the two contracts and the co-own wage.
    ASSERT_TRUE(player->SetCoownedBy(third));
    EXPECT_EQ(player->GetContracts()->GetCount(), 2u);
    EXPECT_EQ(player->GetCoownedBy(), third);
    EXPECT_EQ(player->GetCoownWage(), 900u);

    // The sweep of a deleted club takes the co-ownership with it.
    w.db.personTable->ForgetClub(partner);
    // partner no longer co-owns, so forgetting it leaves the co-ownership with third.
    EXPECT_EQ(player->GetCoownedBy(), third);
    // Forgetting the current co-owner removes the co-ownership contract and the mark.
    w.db.personTable->ForgetClub(third);
    EXPECT_EQ(player->GetCoownedBy(), nullptr);
    ASSERT_EQ(player->GetContracts()->GetCount(), 1u);
    EXPECT_FALSE(player->GetClubContract()->IsCoowned());

    // Moving to the co-owning club ends the co-ownership.
    ASSERT_TRUE(player->SetCoownedBy(partner));
    // Joining the co-owning club's team ends the co-ownership.
    ASSERT_TRUE(player->SetClubContracted(w.ClubTeam(partner)));
    EXPECT_EQ(player->GetCoownedBy(), nullptr);
    ASSERT_EQ(player->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(player->GetClubContract()->GetClub(), partner);
    EXPECT_FALSE(player->GetClubContract()->IsCoowned());

    ASSERT_TRUE(player->SetCoownedBy(own));
    ASSERT_TRUE(player->SetCoownedBy(nullptr));
    EXPECT_EQ(player->GetContracts()->GetCount(), 1u);
    EXPECT_FALSE(player->GetClubContract()->IsCoowned());

    // Nothing names the deleted own club either.
    w.db.personTable->ForgetClub(partner);
    // The club contract was with partner, so forgetting partner removes the last contract and the
    // list with it.
    EXPECT_EQ(player->GetContracts(), nullptr);
}

TEST(ActualPersonLists, EveryAddIsRefusedPastItsWidth)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    Nation* nations[2] = {w.NationWithTeam(), w.NationWithTeam()};
    // 255 of each list, then a 256th refused on every one.
    for (int i = 0; i < 255; ++i)
    {
        ASSERT_NE(person->AddBan(), nullptr);
        ASSERT_NE(person->AddStartingInjury(), nullptr);
        ASSERT_NE(person->AddLanguageLink(), nullptr);
        ASSERT_TRUE(person->AddPlayingHistoryEntry(new PlayingHistoryEntry()));
        ASSERT_TRUE(person->AddNonPlayingHistoryEntry(new NonPlayingHistoryEntry()));
    }
    EXPECT_EQ(person->AddBan(), nullptr);
    EXPECT_EQ(person->AddStartingInjury(), nullptr);
    EXPECT_EQ(person->AddLanguageLink(), nullptr);
    // Stack objects: a refused add must neither keep nor delete the entry it is given.
    PlayingHistoryEntry extra;
    EXPECT_FALSE(person->AddPlayingHistoryEntry(&extra));
    NonPlayingHistoryEntry extraStaff;
    EXPECT_FALSE(person->AddNonPlayingHistoryEntry(&extraStaff));
    EXPECT_EQ(person->GetBanCount(), 255);
    EXPECT_EQ(w.db.banTable->GetCount(), 255);
    EXPECT_EQ(w.db.startingInjuryTable->GetCount(), 255);
    EXPECT_EQ(w.db.personLanguageTable->GetCount(), 255u);
    EXPECT_EQ(person->GetPlayingHistoryCount(), 255);

    // Relationships: 255 of them, then neither a second nation nor the
    // retirement finds room.
    for (int i = 0; i < 254; ++i)
    {
        auto* relationship = new Relationship();
        relationship->SetStadium(nullptr);
        ASSERT_TRUE(person->AddRelationship(relationship));
    }
    // The 254 relationships plus this second nation make 255, so the next one is refused.
    ASSERT_TRUE(person->AddSecondNation(nations[0]));
    EXPECT_FALSE(person->AddSecondNation(nations[1]));
    EXPECT_FALSE(person->SetInternationalRetirement(true));
    EXPECT_FALSE(person->GetInternationalRetirement());
    EXPECT_EQ(person->GetRelationshipCount(), 255);

    // A team's full list refuses the person, who stays where he was. A file
    // can list one person at the list's width.
    w.db.personTable->RenumberRecords(nullptr);
    Team* full = team_tests::AddListingTeam(w.db, {}, std::vector<int32_t>(65535, person->GetDatabaseId()), {});
    ASSERT_NE(full, nullptr);
    ActualPerson* other = w.Person(kPersonPlayer);
    // A refused join leaves no team and no date joined, and the team's own AddPlayer refuses too.
    EXPECT_FALSE(other->SetClubContracted(full));
    EXPECT_EQ(other->GetClubContracted(), nullptr);
    EXPECT_TRUE(other->GetClubDateJoined().IsEmpty());
    EXPECT_FALSE(full->AddPlayer(other));
}

TEST(ActualPersonLists, RemovingDeletesAndMovesSwap)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    Ban* ban = person->AddBan();
    Ban* kept = person->AddBan();
    ASSERT_NE(ban, nullptr);
    EXPECT_EQ(ban->person.Get(), person);
    // Removing deletes the ban's record; the kept ban moves up to index 0 and index 1 is empty.
    person->RemoveBan(ban);
    EXPECT_EQ(person->GetBanCount(), 1);
    EXPECT_EQ(person->GetBan(0), kept);
    EXPECT_EQ(person->GetBan(1), nullptr);
    EXPECT_EQ(w.db.banTable->GetCount(), 1);
    StartingInjury* injury = person->AddStartingInjury();
    person->RemoveStartingInjury(injury);
    EXPECT_EQ(w.db.startingInjuryTable->GetCount(), 0);
    PersonLanguageLink* link = person->AddLanguageLink();
    EXPECT_EQ(link->GetPerson(), person);
    person->RemoveLanguageLink(link);
    EXPECT_EQ(person->GetLanguageLinkCount(), 0);
    EXPECT_EQ(w.db.personLanguageTable->GetCount(), 0u);

    PlayingHistoryEntry* entries[3];
    for (auto*& entry : entries)
        ASSERT_TRUE(person->AddPlayingHistoryEntry(entry = new PlayingHistoryEntry()));
    // Starting from 0, 1, 2: moving the first up and the last down does nothing at the ends; 0
    // down gives 1, 0, 2; 2 up then gives 1, 2, 0; removing 2 leaves 1, 0.
    person->MovePlayingHistoryEntryUp(entries[0]);
    person->MovePlayingHistoryEntryDown(entries[2]);
    person->MovePlayingHistoryEntryDown(entries[0]);
    EXPECT_EQ(person->GetPlayingHistoryEntry(0), entries[1]);
    EXPECT_EQ(person->GetPlayingHistoryEntry(1), entries[0]);
    person->MovePlayingHistoryEntryUp(entries[2]);
    EXPECT_EQ(person->GetPlayingHistoryEntry(1), entries[2]);
    person->RemovePlayingHistoryEntry(entries[2]);
    EXPECT_EQ(person->GetPlayingHistoryCount(), 2);
    EXPECT_EQ(person->GetPlayingHistoryEntry(1), entries[0]);

    NonPlayingHistoryEntry* staff[2];
    for (auto*& entry : staff)
        ASSERT_TRUE(person->AddNonPlayingHistoryEntry(entry = new NonPlayingHistoryEntry()));
    // Moving 1 up gives 1, 0; removing 1 leaves 0.
    person->MoveNonPlayingHistoryEntryUp(staff[1]);
    EXPECT_EQ(person->GetNonPlayingHistoryEntry(0), staff[1]);
    person->RemoveNonPlayingHistoryEntry(staff[1]);
    EXPECT_EQ(person->GetNonPlayingHistoryEntry(0), staff[0]);
    EXPECT_EQ(person->GetNonPlayingHistoryCount(), 1);
}

TEST(ActualPersonNations, SecondNationsRetirementAndTheOwnNation)
{
    World w;
    Nation* nations[3] = {w.NationWithTeam(), w.NationWithTeam(), w.NationWithTeam()};
    ActualPerson* person = w.Person(kPersonPlayer);
    // Second nations and the international retirement are relationships: two nations, nations[0]
    // counting once though added twice, plus one retirement make three.
    ASSERT_TRUE(person->AddSecondNation(nations[0]));
    ASSERT_TRUE(person->AddSecondNation(nations[1]));
    ASSERT_TRUE(person->AddSecondNation(nations[0]));
    ASSERT_TRUE(person->SetInternationalRetirement(true));
    ASSERT_TRUE(person->SetInternationalRetirement(true));
    EXPECT_TRUE(person->GetInternationalRetirement());
    EXPECT_EQ(person->GetRelationshipCount(), 3);
    std::vector<Nation*> second;
    person->GetSecondNations(second);
    EXPECT_EQ(second, (std::vector<Nation*>{nations[0], nations[1]}));
    person->RemoveSecondNation(nations[0]);
    // Removing a nation the person does not hold does nothing.
    person->RemoveSecondNation(nations[2]);
    second.clear();
    person->GetSecondNations(second);
    EXPECT_EQ(second, std::vector<Nation*>{nations[1]});
    ASSERT_TRUE(person->SetInternationalRetirement(false));
    EXPECT_FALSE(person->GetInternationalRetirement());
    person->RemoveSecondNation(nations[1]);
    // With no relationship left, the preferences part is gone.
    EXPECT_EQ(person->GetPreferences(), nullptr);

    // The own nation counts its persons and holds their names.
    ASSERT_TRUE(person->SetFirstName("Jan"));
    ASSERT_TRUE(person->SetCommonName("Jantje"));
    // The own nation counts the person and becomes the nation of the name entries; no second name
    // was set, so there is no entry for it.
    ASSERT_TRUE(person->SetNation(nations[2]));
    EXPECT_EQ(nations[2]->GetPersonCount(), 1u);
    EXPECT_EQ(person->GetFirstNameEntry()->GetNation(), nations[2]);
    EXPECT_EQ(person->GetCommonNameEntry()->GetNation(), nations[2]);
    EXPECT_EQ(person->GetSecondNameEntry(), nullptr);
    // Moving to another nation moves the count and the name entries without copying them: each
    // name table still holds one entry.
    ASSERT_TRUE(person->SetNation(nations[1]));
    EXPECT_EQ(nations[2]->GetPersonCount(), 0u);
    EXPECT_EQ(nations[1]->GetPersonCount(), 1u);
    EXPECT_EQ(person->GetFirstName(), "Jan");
    EXPECT_EQ(person->GetFirstNameEntry()->GetNation(), nations[1]);
    EXPECT_EQ(w.db.firstNameTable->GetCount(), 1);
    EXPECT_EQ(w.db.commonNameTable->GetCount(), 1);
}

TEST(ActualPersonAccessors, EachFamilyAnswersItsDefaultWithoutThePart)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    // Without a loan, transfer, contract or job preferences each getter answers its default, and
    // setters that need the part change nothing.
    EXPECT_TRUE(person->GetLoanStartDate().IsEmpty());
    EXPECT_FALSE(person->GetLoanCanBeRecalled());
    EXPECT_EQ(person->GetLoanSquadNumber(), 255);
    EXPECT_EQ(person->GetLoanFutureCash(), 0xFFFFFFFFu);
    EXPECT_EQ(person->GetLoanWagesPercentage(), 0);
    EXPECT_EQ(person->GetFutureTransferFee(), 0xFFFFFFFFu);
    EXPECT_EQ(person->GetFutureTransferNewJob(), 0);
    EXPECT_FALSE(person->GetClubFullTime());
    EXPECT_EQ(person->GetSquadNumber(), 255);
    EXPECT_EQ(person->GetMinimumFee(), 0);
    EXPECT_EQ(person->GetNationWage(), 0u);
    EXPECT_EQ(person->GetCoownedBy(), nullptr);
    EXPECT_EQ(person->GetJobPreferenceScout(), 0);
    EXPECT_TRUE(person->GetRetirementDate().IsEmpty());
    person->SetLoanSquadNumber(9);
    person->SetClubWage(100);
    // SetMinimumFee is refused without a contract; the squad number and wage set above were
    // dropped.
    EXPECT_FALSE(person->SetMinimumFee(5));
    EXPECT_EQ(person->GetLoanSquadNumber(), 255);
    EXPECT_EQ(person->GetClubWage(), 0u);
    EXPECT_EQ(person->GetContracts(), nullptr);

    // With the parts the values go through.
    auto* loan = new Loan();
    ASSERT_TRUE(loan->InitNew());
    ASSERT_TRUE(w.db.loanTable->AddRecord(loan));
    person->AttachLoan(loan);
    // A new loan answers 50 percent of wages and an end on 1 July 2007.
    EXPECT_EQ(person->GetLoanWagesPercentage(), 50);
    EXPECT_TRUE(person->GetLoanEndDate().Equals(Day(181, 2007)));
    person->SetLoanCanBeRecalled(true);
    person->SetLoanSquadNumber(9);
    EXPECT_TRUE(person->GetLoanCanBeRecalled());
    // The recall setting is the kRecallable bit of the loan's flags.
    EXPECT_EQ(loan->flags, Loan::kRecallable);
    EXPECT_EQ(loan->squadNumber, 9);
    person->SetLoanCanBeRecalled(false);
    EXPECT_EQ(loan->flags, 0);

    person->SetAmbition(17);
    EXPECT_EQ(person->GetAmbition(), 17);
    EXPECT_EQ(person->GetPersonData()->GetAmbition(), 17);
    ActualPerson* official = w.Person(kPersonOfficial);
    // An official's ambition stays 0 after a set.
    official->SetAmbition(17);
    EXPECT_EQ(official->GetAmbition(), 0);

    // A zero makes no job-preferences record; the record lives while any preference is non-zero.
    ASSERT_TRUE(person->SetJobPreferenceScout(0));
    EXPECT_EQ(person->GetJobPreferences(), nullptr);
    ASSERT_TRUE(person->SetJobPreferenceScout(3));
    ASSERT_TRUE(person->SetJobPreferenceFitnessCoach(4));
    EXPECT_EQ(person->GetJobPreferences()->GetFitnessCoach(), 4);
    ASSERT_TRUE(person->SetJobPreferenceScout(0));
    ASSERT_NE(person->GetJobPreferences(), nullptr);
    ASSERT_TRUE(person->SetJobPreferenceFitnessCoach(0));
    EXPECT_EQ(person->GetJobPreferences(), nullptr);

    person->SetDeclaredForNation(true);
    EXPECT_TRUE(person->GetDeclaredForNation());
    // An official cannot be declared for a nation.
    official->SetDeclaredForNation(true);
    EXPECT_FALSE(official->GetDeclaredForNation());
}

TEST(ActualPersonAccessors, ClubContractValuesAndClauses)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    ASSERT_TRUE(person->SetClubContracted(w.ClubTeam(w.ClubAt(0))));
    person->SetClubWage(1000);
    person->SetGoalBonus(20);
    person->SetSquadNumber(7);
    person->SetClubFullTime(true);
    ASSERT_TRUE(person->SetMinimumFee(50000));
    ASSERT_TRUE(person->SetYearlyWageIncrease(3));
    const Contract* contract = person->GetClubContract();
    EXPECT_EQ(contract->GetWage(), 1000u);
    EXPECT_EQ(contract->GetGoalBonus(), 20u);
    EXPECT_EQ(person->GetSquadNumber(), 7);
    EXPECT_TRUE(person->GetClubFullTime());
    EXPECT_EQ(person->GetMinimumFee(), 50000);
    EXPECT_EQ(person->GetYearlyWageIncrease(), 3);
    // The relegation release fee answers -1 when never set.
    EXPECT_EQ(person->GetRelegationReleaseFee(), -1);
}

TEST(TeamStaff, CommandsGiveTheJobAndJoinTheTeam)
{
    World w;
    Team* team = w.ClubTeam();
    ActualPerson* player = w.Person(kPersonPlayer);
    ActualPerson* scout = w.Person(kPersonNonPlayer);
    ActualPerson* assistant = w.Person(kPersonNonPlayer);
    ActualPerson* both = w.Person(kPersonPlayerAndNonPlayer);
    ASSERT_TRUE(scout->SetClubJob(14));
    ASSERT_TRUE(assistant->SetClubJob(20));
    ASSERT_TRUE(both->SetClubJob(3));

    // Each list checks the kind: a player is no coach, a scout no player, and null is refused.
    EXPECT_FALSE(team->AddCoach(player));
    EXPECT_FALSE(team->AddPlayer(scout));
    EXPECT_FALSE(team->AddCoach(nullptr));
    ASSERT_TRUE(team->AddCoach(scout));
    // Joining as coach turns job 14 into the coach job, but jobs 20 and 3 are kept.
    EXPECT_EQ(scout->GetClubJob(), kJobCoach);
    ASSERT_TRUE(team->AddCoach(assistant));
    EXPECT_EQ(assistant->GetClubJob(), 20);
    ASSERT_TRUE(team->AddPlayer(player));
    ASSERT_TRUE(team->AddPlayer(both));
    EXPECT_EQ(both->GetClubJob(), 3);
    std::vector<Person*> coaches, players;
    team->GetCoaches(coaches);
    team->GetPlayers(players);
    // A person of both kinds sits in the coach and the player list at once.
    EXPECT_EQ(coaches, (std::vector<Person*>{scout, assistant, both}));
    EXPECT_EQ(players, (std::vector<Person*>{player, both}));

    // A remove lets only a listed person go, out of every list.
    team->RemovePhysio(scout);
    // scout is a coach, not a physio, so RemovePhysio leaves him contracted.
    EXPECT_EQ(scout->GetClubContracted(), team);
    // Removing both from the players takes him out of every list and ends his club contract.
    team->RemovePlayer(both);
    EXPECT_EQ(both->GetClubContracted(), nullptr);
    EXPECT_EQ(Occurrences(*team, both), 0);
    // Adding the coach as physio moves him: he is listed once, with the physio job.
    ASSERT_TRUE(team->AddPhysio(scout));
    EXPECT_EQ(scout->GetClubJob(), kJobPhysio);
    EXPECT_EQ(Occurrences(*team, scout), 1);
    team->RemovePhysio(scout);
    team->RemoveCoach(assistant);
    team->RemovePlayer(player);
    EXPECT_EQ(Occurrences(*team, scout) + Occurrences(*team, assistant) + Occurrences(*team, player), 0);
    EXPECT_EQ(player->GetClubContracted(), nullptr);
}
}

namespace
{
TEST(ActualPersonTeams, ADeletedTeamTakesTheLoanAndTransferToIt)
{
    World w;
    Team* deleted = w.ClubTeam();
    Team* kept = w.ClubTeam();
    ActualPerson* person = w.Person(kPersonPlayer);
    ActualPerson* other = w.Person(kPersonPlayer);
    // Attaches a loan and a future transfer naming the given teams to the person and their tables.
    const auto attach = [&](ActualPerson* p, Team* loanTeam, Team* transferTeam) {
        auto* loan = new Loan();
        ASSERT_TRUE(loan->InitNew());
        loan->person = p;
        loan->loanTeam = loanTeam;
        ASSERT_TRUE(w.db.loanTable->AddRecord(loan));
        p->AttachLoan(loan);
        auto* transfer = new FutureTransfer();
        ASSERT_TRUE(transfer->InitNew());
        transfer->person = p;
        transfer->newTeam = transferTeam;
        ASSERT_TRUE(w.db.futureTransferTable->AddRecord(transfer));
        p->AttachFutureTransfer(transfer);
    };
    attach(person, deleted, deleted);
    attach(other, kept, kept);
    // The person's contracted team is the kept one, so forgetting the deleted team leaves the
    // contract.
    ASSERT_TRUE(person->SetClubContracted(kept));
    // ForgetTeam deletes the loan and transfer that name the deleted team and leaves the other
    // person's.
    w.db.personTable->ForgetTeam(w.db, deleted);
    EXPECT_EQ(person->GetLoan(), nullptr);
    EXPECT_EQ(person->GetFutureTransfer(), nullptr);
    EXPECT_EQ(person->GetClubContracted(), kept);
    EXPECT_NE(other->GetLoan(), nullptr);
    EXPECT_NE(other->GetFutureTransfer(), nullptr);
    EXPECT_EQ(w.db.loanTable->GetCount(), 1);
    EXPECT_EQ(w.db.futureTransferTable->GetCount(), 1);
}
}

namespace
{
// A new club with its first team.
Club* NewClub(World& w)
{
    // InitNewIn is what gives the club a first team, unlike ClubAt's clubs, which loans and
    // transfers refuse.
    auto* club = new Club();
    EXPECT_TRUE(club->InitNewIn(w.db));
    EXPECT_TRUE(w.db.clubTable->AddRecord(club));
    return club;
}

TEST(ActualPersonLinks, LoanAndTransferNameTheFirstTeamOfTheirClub)
{
    World w;
    Club* own = NewClub(w);
    Club* other = NewClub(w);
    Club* third = NewClub(w);
    ActualPerson* player = w.Person(kPersonPlayer);
    ActualPerson* staff = w.Person(kPersonNonPlayer);
    ActualPerson* official = w.Person(kPersonOfficial);
    ASSERT_TRUE(player->SetClubContracted(own->GetFirstTeam()));

    // A player cannot be loaned to his own club and staff cannot be loaned at all; neither makes a
    // record.
    EXPECT_FALSE(player->SetLoanClub(own));
    EXPECT_FALSE(staff->SetLoanClub(other));
    EXPECT_EQ(w.db.loanTable->GetCount(), 0);
    ASSERT_TRUE(player->SetLoanClub(other));
    ASSERT_NE(player->GetLoan(), nullptr);
    // The loan names the club's first team, and its person is the player.
    EXPECT_EQ(player->GetLoan()->loanTeam.Get(), other->GetFirstTeam());
    EXPECT_EQ(player->GetLoan()->person.Get(), player);
    EXPECT_EQ(player->GetLoanClub(), other);
    player->SetLoanWagesPercentage(70);
    // Changing the loan club keeps the record and its wage percentage.
    ASSERT_TRUE(player->SetLoanClub(third));
    EXPECT_EQ(player->GetLoanClub(), third);
    EXPECT_EQ(player->GetLoanWagesPercentage(), 70);
    EXPECT_EQ(w.db.loanTable->GetCount(), 1);
    ASSERT_TRUE(player->SetLoanClub(nullptr));
    EXPECT_EQ(player->GetLoan(), nullptr);
    EXPECT_EQ(w.db.loanTable->GetCount(), 0);

    // An official takes no transfer and a player none to his own club; staff can move.
    EXPECT_FALSE(official->SetFutureTransferClub(other));
    EXPECT_FALSE(player->SetFutureTransferClub(own));
    ASSERT_TRUE(staff->SetFutureTransferClub(other));
    EXPECT_EQ(staff->GetFutureTransferClub(), other);
    EXPECT_EQ(staff->GetFutureTransferFee(), 0xFFFFFFFFu);
    ASSERT_TRUE(staff->SetFutureTransferNewJob(14));
    // Staff can take job 14 but not job 1, which staff was refused as a club job too.
    EXPECT_FALSE(staff->SetFutureTransferNewJob(1));
    EXPECT_EQ(staff->GetFutureTransferNewJob(), 14);
    ASSERT_TRUE(staff->SetFutureTransferClub(nullptr));
    EXPECT_EQ(w.db.futureTransferTable->GetCount(), 0);

    // Leaving the club ends the loan.
    ASSERT_TRUE(player->SetLoanClub(other));
    ASSERT_TRUE(player->SetClubContracted(nullptr));
    EXPECT_EQ(player->GetLoan(), nullptr);
    EXPECT_EQ(w.db.loanTable->GetCount(), 0);
}
}
