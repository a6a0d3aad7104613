#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/PersonName.h"
#include "database/records/teams/Team.h"
#include "support/StandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
ShortDate Day(int16_t day, uint16_t year)
{
    return ShortDate(day, year);
}

const ShortDate kJuly2006 = Day(181, 2006);

// A cleared shared database with persons made in it; the database owns
// what the tests add to its tables.
struct World
{
    World() { db.Clear(); }
    ~World() { DeleteDatabase(); }

    ActualPerson* Person(uint8_t type)
    {
        auto* person = new ActualPerson(type);
        EXPECT_TRUE(person->InitNew());
        EXPECT_TRUE(db.personTable->AddRecord(person));
        return person;
    }
    // A team owned by no one; with a club, one of that club.
    Team* ClubTeam(Club* club = nullptr)
    {
        auto* team = new Team();
        if (club)
            team->BindToContainer(club);
        EXPECT_TRUE(db.teamTable->AddRecord(team));
        return team;
    }
    // A nation with its national team.
    Nation* NationWithTeam()
    {
        auto* nation = new Nation();
        EXPECT_TRUE(nation->InitNew());
        EXPECT_TRUE(db.nationTable->AddRecord(nation));
        auto* team = new NationalTeam();
        team->BindToContainer(nation);
        EXPECT_TRUE(db.teamTable->AddRecord(team));
        EXPECT_TRUE(nation->AddTeam(team));
        return nation;
    }

    Database& db = *GetDatabase();
};

// Clubs stand in by address while the club class is not stored.
bool ClubsStandIn()
{
    if (kPendingClass<ClubTable, Club>)
        return true;
    ADD_FAILURE() << "Club is stored now: test this with real clubs";
    return false;
}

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
        auto* team = static_cast<Team*>(record);
        if (team->IsNationalTeam() == national && Occurrences(*team, person) > 0)
            ++teams;
    }
    return teams;
}

TEST(ActualPersonTeams, AMovedPersonIsListedByExactlyOneTeamOfEachKind)
{
    if (!ClubsStandIn())
        return;
    for (uint8_t type : {kPersonNonPlayer, kPersonPlayer, kPersonPlayerAndNonPlayer})
    {
        SCOPED_TRACE(int(type));
        World w;
        Team* clubTeams[] = {w.ClubTeam(StandIn<Club>(0)), w.ClubTeam(StandIn<Club>(1)), w.ClubTeam()};
        Nation* nations[] = {w.NationWithTeam(), w.NationWithTeam()};
        ActualPerson* person = w.Person(type);
        const auto check = [&](int clubs, int national) {
            EXPECT_EQ(TeamsListing(w.db, person, false), clubs);
            EXPECT_EQ(TeamsListing(w.db, person, true), national);
            if (Team* team = person->GetClubContracted())
                EXPECT_GT(Occurrences(*team, person), 0);
            if (Team* team = person->GetNationalTeam())
                EXPECT_GT(Occurrences(*team, person), 0);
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
            EXPECT_EQ(person->GetNationJob(), kJobCoach);
            check(1, 1);
        }
        // A job change registers the person again, once.
        const uint8_t job = type == kPersonPlayer ? kJobPlayer : type == kPersonNonPlayer ? 20 : 21;
        EXPECT_TRUE(person->SetClubJob(job));
        check(1, 1);
        ASSERT_TRUE(person->SetClubContracted(nullptr));
        check(0, 1);
        ASSERT_TRUE(person->SetNationContracted(nullptr));
        check(0, 0);
        EXPECT_EQ(person->GetContracts(), nullptr);
    }
}

TEST(ActualPersonTeams, JoiningMovingAndLeavingCarryTheClubContract)
{
    if (!ClubsStandIn())
        return;
    World w;
    Club* clubs[] = {StandIn<Club>(0), StandIn<Club>(1)};
    Team* first = w.ClubTeam(clubs[0]);
    Team* second = w.ClubTeam(clubs[1]);
    ActualPerson* person = w.Person(kPersonPlayer);

    ASSERT_TRUE(person->SetClubContracted(first));
    ASSERT_NE(person->GetClubContract(), nullptr);
    EXPECT_EQ(person->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(person->GetClubContract()->GetClub(), clubs[0]);
    EXPECT_TRUE(person->GetClubDateJoined().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractStarted().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractExpires().IsEmpty());
    EXPECT_EQ(person->GetClub(), clubs[0]);

    // Moving keeps the contract for the new club and dates it anew; an
    // expiry on or before the start date moves two years on.
    person->GetClubContract()->SetDateExpires(Day(181, 2006));
    person->SetClubDateJoined(Day(10, 2004));
    ASSERT_TRUE(person->SetClubContracted(second));
    EXPECT_EQ(person->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(person->GetClubContract()->GetClub(), clubs[1]);
    EXPECT_TRUE(person->GetClubDateJoined().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractStarted().Equals(kJuly2006));
    EXPECT_TRUE(person->GetClubContractExpires().Equals(Day(181, 2008)));

    // Leaving ends the contract, the loan and the confidence.
    ASSERT_TRUE(person->SetBoardConfidence(5));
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

    EXPECT_TRUE(person->SetNationContracted(teamless));
    EXPECT_EQ(person->GetNationalTeam(), nullptr);
    ASSERT_TRUE(person->SetNationContracted(nation));
    EXPECT_EQ(person->GetNationJob(), kJobManager);
    EXPECT_EQ(nation->GetFirstTeam()->GetManager(), person);
    ASSERT_NE(person->GetNationContract(), nullptr);
    EXPECT_EQ(person->GetNationContract()->GetNation(), nation);
    EXPECT_TRUE(person->GetNationDateJoined().Equals(kJuly2006));
    EXPECT_TRUE(person->GetNationContractStarted().Equals(kJuly2006));

    ASSERT_TRUE(person->SetNationContracted(other));
    EXPECT_EQ(nation->GetFirstTeam()->GetManager(), nullptr);
    EXPECT_EQ(other->GetFirstTeam()->GetManager(), person);
    EXPECT_EQ(person->GetNationContract()->GetNation(), other);
    EXPECT_EQ(person->GetContracts()->GetCount(), 1u);

    // Another manager named there releases this one.
    ActualPerson* successor = w.Person(kPersonNonPlayer);
    ASSERT_TRUE(successor->SetNationJob(kJobManager));
    ASSERT_TRUE(successor->SetNationContracted(other));
    EXPECT_EQ(person->GetNationalTeam(), nullptr);
    EXPECT_EQ(person->GetContracts(), nullptr);
    EXPECT_TRUE(person->GetNationDateJoined().IsEmpty());
    EXPECT_EQ(other->GetFirstTeam()->GetManager(), successor);

    // A youth coach cannot work for a nation: joining makes him a coach.
    ActualPerson* coach = w.Person(kPersonNonPlayer);
    EXPECT_FALSE(coach->SetNationJob(48));
    ASSERT_TRUE(coach->SetClubJob(48));
    EXPECT_FALSE(coach->SetClubJob(36));
    EXPECT_EQ(coach->GetClubJob(), 48);
}

struct DateCase
{
    const char* name;
    ShortDate joined, started, expires;
    int setter;  // 0 joined, 1 started, 2 expires
    ShortDate value;
    ShortDate wantJoined, wantStarted, wantExpires;
};

TEST(ActualPersonDates, EachSetterKeepsJoinedStartedExpiresInOrder)
{
    const ShortDate none;
    const DateCase cases[] = {
        {"expiry before the start moves start and joined", Day(181, 2006), Day(181, 2007), Day(0, 2009), 2,
         Day(0, 2007), Day(0, 2005), Day(0, 2005), Day(0, 2007)},
        {"expiry before the start, joined earlier stays", Day(10, 2004), Day(181, 2007), Day(0, 2009), 2,
         Day(0, 2007), Day(10, 2004), Day(0, 2005), Day(0, 2007)},
        {"joined after the start moves the start", Day(0, 2006), Day(10, 2006), Day(0, 2010), 0, Day(100, 2007),
         Day(100, 2007), Day(100, 2007), Day(0, 2010)},
        {"joined on the expiry moves the expiry", Day(0, 2006), Day(10, 2006), Day(0, 2008), 0, Day(0, 2008),
         Day(0, 2008), Day(0, 2008), Day(0, 2010)},
        {"start before joined moves joined", Day(50, 2006), Day(60, 2006), Day(0, 2008), 1, Day(40, 2006),
         Day(40, 2006), Day(40, 2006), Day(0, 2008)},
        {"start on the expiry moves the expiry", Day(50, 2006), Day(60, 2006), Day(0, 2008), 1, Day(0, 2008),
         Day(50, 2006), Day(0, 2008), Day(0, 2010)},
        {"empty dates are not compared", none, Day(60, 2006), none, 0, Day(0, 2020), Day(0, 2020), Day(0, 2020),
         none},
        {"an empty expiry moves nothing", Day(50, 2006), Day(60, 2006), Day(0, 2008), 2, none, Day(50, 2006),
         Day(60, 2006), none},
    };
    struct Side
    {
        bool nation;
        void (ActualPerson::*set[3])(const ShortDate&);
        ShortDate (ActualPerson::*started)() const;
        ShortDate (ActualPerson::*expires)() const;
    };
    const Side sides[] = {
        {false,
         {&ActualPerson::SetClubDateJoined, &ActualPerson::SetClubContractStarted,
          &ActualPerson::SetClubContractExpires},
         &ActualPerson::GetClubContractStarted, &ActualPerson::GetClubContractExpires},
        {true,
         {&ActualPerson::SetNationDateJoined, &ActualPerson::SetNationContractStarted,
          &ActualPerson::SetNationContractExpires},
         &ActualPerson::GetNationContractStarted, &ActualPerson::GetNationContractExpires},
    };
    for (const Side& side : sides)
        for (const DateCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (side.nation ? " (nation)" : " (club)"));
            if (!side.nation && !ClubsStandIn())
                return;
            World w;
            ActualPerson* person = w.Person(kPersonNonPlayer);
            if (side.nation)
                ASSERT_TRUE(person->SetNationContracted(w.NationWithTeam()));
            else
                ASSERT_TRUE(person->SetClubContracted(w.ClubTeam(StandIn<Club>(0))));
            Contract* contract = side.nation ? person->GetNationContract() : person->GetClubContract();
            ASSERT_NE(contract, nullptr);
            contract->SetDateStarted(c.started);
            contract->SetDateExpires(c.expires);
            // The date joined set on its own, the contract dates as they are.
            (person->*side.set[0])(c.joined);
            contract->SetDateStarted(c.started);
            contract->SetDateExpires(c.expires);
            (person->*side.set[c.setter])(c.value);
            const ShortDate joined = side.nation ? person->GetNationDateJoined() : person->GetClubDateJoined();
            EXPECT_TRUE(joined.Equals(c.wantJoined)) << joined.GetDay() << "/" << joined.GetYear();
            EXPECT_TRUE((person->*side.started)().Equals(c.wantStarted));
            EXPECT_TRUE((person->*side.expires)().Equals(c.wantExpires));
        }
}

TEST(ActualPersonDates, ContractDatesNeedTheContract)
{
    World w;
    ActualPerson* person = w.Person(kPersonPlayer);
    person->SetClubContractStarted(Day(5, 2006));
    person->SetNationContractExpires(Day(5, 2006));
    EXPECT_TRUE(person->GetClubContractStarted().IsEmpty());
    EXPECT_TRUE(person->GetNationContractExpires().IsEmpty());
    EXPECT_EQ(person->GetContracts(), nullptr);
    person->SetClubDateJoined(Day(5, 2006));
    EXPECT_TRUE(person->GetClubDateJoined().Equals(Day(5, 2006)));
}
}
