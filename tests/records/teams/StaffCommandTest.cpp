// The staff commands of a club's and a national side's lists, on a table
// of persons of every kind, each with a job that fits, one that does not,
// or none. Each row reads back the person, every team's and club's lists,
// the club's clauses about him and every other record, and finds the whole
// change or none of it.
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Contract.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"
#include "records/RecordStreams.h"
#include "records/people/PersonFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using record_tests::Bytes;

// Where a row's person stands on the side of the command (the club or the
// national team): nowhere, at the other club (nation), at the page's own,
// at the page's club's reserves.
enum class StaffPlace
{
    Nowhere,
    Other,
    Own,
    Reserves,
};

// The page's club, with its reserves, and national side, and another of
// each. The page's club has a manager, who must stay.
struct StaffWorld
{
    StaffWorld()
    {
        db.Clear();
        for (Club*& club : clubs)
        {
            club = new Club();
            EXPECT_TRUE(club->InitNewIn(db));
            EXPECT_TRUE(db.clubTable->AddRecord(club));
        }
        auto* reserves = new Team();
        reserves->BindToContainer(clubs[0]);
        EXPECT_TRUE(clubs[0]->AddTeam(reserves));
        EXPECT_TRUE(db.teamTable->AddRecord(reserves));
        for (Nation*& nation : nations)
            nation = people_tests::AddNationWithTeam(db);
        manager = new ActualPerson(kPersonNonPlayer);
        EXPECT_TRUE(manager->InitNewIn(db));
        EXPECT_TRUE(db.personTable->AddRecord(manager));
        EXPECT_TRUE(clubs[0]->SetManager(manager));
    }
    ~StaffWorld() { DeleteDatabase(); }

    Team* ClubTeam(int n) const { return clubs[n]->GetFirstTeam(); }
    Team* Reserves() const { return clubs[0]->GetTeam(1); }
    Team* NationalSide(int n) const { return nations[n]->GetFirstTeam(); }

    Database& db = *GetDatabase();
    Club* clubs[2] = {};
    Nation* nations[2] = {};
    ActualPerson* manager = nullptr;
};

// A person as a file holds him: any job, also one his kind cannot hold.
ActualPerson* StoredPerson(StaffWorld& w, uint8_t type, uint8_t clubJob, uint8_t nationJob)
{
    return people_tests::AddStoredPerson(w.db, type, clubJob, nationJob);
}

// The job a person of the kind holds on the side the row does not touch.
uint8_t OtherSideJob(uint8_t type, bool nation)
{
    if (type == kPersonOfficial)
        return kJobNone;
    if (nation)
        return kJobCoach;
    return type == kPersonPlayer ? kJobPlayer : type == kPersonNonPlayer ? kJobCoach : kJobPlayerCoach;
}

// Places the person on a side, with dates and terms of his own there.
void PlaceOn(StaffWorld& w, ActualPerson& person, bool nation, StaffPlace place)
{
    if (place == StaffPlace::Nowhere)
        return;
    const int n = place == StaffPlace::Other ? 1 : 0;
    if (nation)
    {
        ASSERT_TRUE(person.SetNationContracted(w.nations[n]));
        person.SetNationDateJoined(ShortDate(100, 2004));
        person.SetNationContractExpires(ShortDate(100, 2009));
    }
    else
    {
        ASSERT_TRUE(person.SetClubContracted(place == StaffPlace::Reserves ? w.Reserves() : w.ClubTeam(n)));
        person.SetClubDateJoined(ShortDate(100, 2004));
        person.SetClubContractStarted(ShortDate(100, 2004));
        person.SetClubContractExpires(ShortDate(100, 2009));
        person.SetClubWage(383096028);
        person.SetMinimumFee(750000);
        person.SetYearlyWageIncrease(10);
        person.SetSquadNumber(3);
    }
}

// The person's club contract is one that names no club, as a file can hold
// it: its wage, bonuses, two clauses, squad number and dates are its own.
void GiveContractNamingNoClub(StaffWorld& w, ActualPerson& person)
{
    ContractList* contracts = person.GetContracts();
    ASSERT_NE(contracts, nullptr);
    if (Contract* held = person.GetClubContract())
        contracts->Delete(held);
    const people_tests::Fixture stored = people_tests::ContractBytes(
        kCurrentFileVersion, kContractClub, {{kClauseMinimumFee, 125000}, {kClauseYearlyWageIncrease, 5}});
    record_tests::Input input(stored.bytes());
    auto contract = std::make_unique<Contract>();
    ASSERT_TRUE(contract->Read(input.in));
    contract->ResolvePointers(w.db);
    ASSERT_EQ(contract->GetKind(), kContractClub);
    ASSERT_EQ(contract->GetClub(), nullptr);
    ASSERT_TRUE(contracts->Add(contract.get()));
    contract.release();
}

// Every list entry of the teams and clubs, named by record and list.
using StaffEntries = std::multiset<std::pair<std::string, const Person*>>;

StaffEntries ListedStaff(const StaffWorld& w)
{
    StaffEntries entries;
    const auto add = [&entries](const std::string& list, const std::vector<Person*>& persons) {
        for (const Person* person : persons)
            entries.insert({list, person});
    };
    const auto addTeam = [&](const std::string& name, const Team& team) {
        std::vector<Person*> coaches, physios, players;
        team.GetCoaches(coaches);
        team.GetPhysios(physios);
        team.GetPlayers(players);
        add(name + " coaches", coaches);
        add(name + " physios", physios);
        add(name + " players", players);
        if (team.GetManager())
            add(name + " manager", {team.GetManager()});
    };
    for (int n = 0; n < 2; ++n)
    {
        const std::string club = n == 0 ? "A" : "B";
        addTeam(club, *w.ClubTeam(n));
        if (n == 0)
            addTeam("A reserves", *w.Reserves());
        std::vector<Person*> board, scouts;
        w.clubs[n]->GetBoardMembers(board);
        w.clubs[n]->GetScouts(scouts);
        add(club + " board", board);
        add(club + " scouts", scouts);
        if (w.clubs[n]->GetChairman())
            add(club + " chairman", {w.clubs[n]->GetChairman()});
        addTeam(n == 0 ? "N" : "M", *w.NationalSide(n));
    }
    return entries;
}

// The entries without the person's on a side (club lists start with A or
// B, national ones with N or M), or in one list.
StaffEntries Without(const StaffEntries& entries, const Person* person, const std::string& where)
{
    StaffEntries left;
    for (const auto& entry : entries)
    {
        const bool match = where.size() == 1 ? entry.first.compare(0, 1, where) == 0 ||
                                                   entry.first.compare(0, 1, where == "A" ? "B" : "M") == 0
                                             : entry.first == where;
        if (entry.second != person || !match)
            left.insert(entry);
    }
    return left;
}

// Everything a record stores.
Bytes StoredForm(DatabaseRecord& record)
{
    return record_tests::WrittenObject(record);
}

std::map<const DatabaseRecord*, Bytes> StoredRecords(const StaffWorld& w)
{
    std::map<const DatabaseRecord*, Bytes> stored;
    for (BaseDatabaseTable* table :
         std::initializer_list<BaseDatabaseTable*>{w.db.personTable, w.db.teamTable, w.db.clubTable, w.db.nationTable})
        for (DatabaseRecord* record : table->Records())
            stored[record] = StoredForm(*record);
    return stored;
}

// Every record stores what it stored before; names the kind of each that
// does not.
void ExpectSameRecords(const StaffWorld& w, const std::map<const DatabaseRecord*, Bytes>& before)
{
    const std::map<const DatabaseRecord*, Bytes> after = StoredRecords(w);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [record, bytes] : before)
        EXPECT_TRUE(after.at(record) == bytes) << "a record of kind " << record->GetType() << " changed";
}

// The contracts of the side's kind.
std::vector<Contract*> SideContracts(const ActualPerson& person, bool nation)
{
    std::vector<Contract*> found;
    for (size_t i = 0; person.GetContracts() && i < person.GetContracts()->GetCount(); ++i)
        if (Contract* contract = person.GetContracts()->GetAt(i);
            contract && contract->GetKind() == (nation ? kContractNation : kContractClub))
            found.push_back(contract);
    return found;
}

// What a contract holds but its club or nation and its dates: type,
// bonuses, flags, wage, squad number and each clause.
std::vector<int64_t> TermsOf(const Contract* contract)
{
    if (!contract)
        return {};
    std::vector<int64_t> terms{contract->GetContractType(), contract->GetAppearanceBonus(), contract->GetGoalBonus(),
                               contract->GetFlags(),        contract->GetWage(),            contract->GetSquadNumber()};
    for (size_t i = 0; contract->GetClauses() && i < contract->GetClauses()->GetCount(); ++i)
    {
        terms.push_back(contract->GetClauses()->GetAt(i)->GetType());
        terms.push_back(contract->GetClauses()->GetAt(i)->GetValue());
    }
    return terms;
}

// A side of a person: team, job, staff job, date joined and the contract
// as stored.
using StaffSide = std::tuple<const Team*, int, int, int, int, Bytes>;

StaffSide SideOf(ActualPerson& person, bool nation)
{
    Contract* contract = nation ? person.GetNationContract() : person.GetClubContract();
    const ShortDate& joined = nation ? person.GetNationDateJoined() : person.GetClubDateJoined();
    return {nation ? person.GetNationalTeam() : person.GetClubTeam(),
            nation ? person.GetNationJob() : person.GetClubJob(),
            nation ? person.GetNationStaffJob() : person.GetClubStaffJob(),
            joined.GetDay(),
            joined.GetYear(),
            contract ? record_tests::WrittenObject(*contract) : Bytes()};
}

// A staff command of the club's page or of the national side's lists, or
// a team or job picked on the person's contract page; the team of the
// page's club (first or reserves) he ends in.
struct StaffCommand
{
    const char* name;
    bool nation;
    void (*run)(StaffWorld&, Person*);
    bool reserves = false;
};

const StaffCommand kAddPlayer{"AddPlayer", false, [](StaffWorld& w, Person* p) { w.clubs[0]->AddPlayer(p); }};
const StaffCommand kAddCoach{"AddCoach", false, [](StaffWorld& w, Person* p) { w.clubs[0]->AddCoach(p); }};
const StaffCommand kAddPhysio{"AddPhysio", false, [](StaffWorld& w, Person* p) { w.clubs[0]->AddPhysio(p); }};
const StaffCommand kAddScout{"AddScout", false, [](StaffWorld& w, Person* p) { w.clubs[0]->AddScout(p); }};
const StaffCommand kAddBoardMember{"AddBoardMember", false,
                                   [](StaffWorld& w, Person* p) { w.clubs[0]->AddBoardMember(p); }};
const StaffCommand kSetChairman{"SetChairman", false, [](StaffWorld& w, Person* p) { w.clubs[0]->SetChairman(p); }};
const StaffCommand kRemovePlayer{"RemovePlayer", false, [](StaffWorld& w, Person* p) { w.clubs[0]->RemovePlayer(p); }};
const StaffCommand kRemoveCoach{"RemoveCoach", false, [](StaffWorld& w, Person* p) { w.clubs[0]->RemoveCoach(p); }};
const StaffCommand kRemovePhysio{"RemovePhysio", false, [](StaffWorld& w, Person* p) { w.clubs[0]->RemovePhysio(p); }};
const StaffCommand kRemoveScout{"RemoveScout", false, [](StaffWorld& w, Person* p) { w.clubs[0]->RemoveScout(p); }};
const StaffCommand kRemoveBoardMember{"RemoveBoardMember", false,
                                      [](StaffWorld& w, Person* p) { w.clubs[0]->RemoveBoardMember(p); }};
const StaffCommand kNationAddPlayer{"NationAddPlayer", true, [](StaffWorld& w, Person* p) {
                                        w.NationalSide(0)->AddPlayer(p ? p->GetActualPerson() : nullptr);
                                    }};
const StaffCommand kNationAddCoach{"NationAddCoach", true, [](StaffWorld& w, Person* p) {
                                       w.NationalSide(0)->AddCoach(p ? p->GetActualPerson() : nullptr);
                                   }};
const StaffCommand kNationAddPhysio{"NationAddPhysio", true, [](StaffWorld& w, Person* p) {
                                        w.NationalSide(0)->AddPhysio(p ? p->GetActualPerson() : nullptr);
                                    }};
const StaffCommand kNationRemoveCoach{"NationRemoveCoach", true,
                                      [](StaffWorld& w, Person* p) { w.NationalSide(0)->RemoveCoach(p); }};
const StaffCommand kNationRemovePlayer{"NationRemovePlayer", true,
                                       [](StaffWorld& w, Person* p) { w.NationalSide(0)->RemovePlayer(p); }};
const StaffCommand kPickReserves{
    "PickReserves", false, [](StaffWorld& w, Person* p) { p->GetActualPerson()->SetClubContracted(w.Reserves()); },
    true};
const StaffCommand kTakeChairmansJob{"TakeChairmansJob", false,
                                [](StaffWorld&, Person* p) { p->GetActualPerson()->SetClubJob(kJobChairman); }};
const StaffCommand kPickFirstTeam{"PickFirstTeam", false,
                                  [](StaffWorld& w, Person* p) { p->GetActualPerson()->SetClubContracted(w.ClubTeam(0)); }};

// What a command does to the row's person.
enum class StaffOutcome
{
    // Nothing changes anywhere.
    None,
    // He takes the job on the command's side and joins the page's team or
    // club, listed exactly in the lists named.
    Joins,
    // He leaves the page's team, off all its lists.
    Leaves,
    // Only the named list drops him.
    Drops,
};

constexpr uint8_t kRetired = 0;

struct StaffCase
{
    const char* name;
    uint8_t type; // kRetired for a retired person
    uint8_t job; // on the command's side
    StaffPlace place;
    const StaffCommand& command;
    StaffOutcome outcome;
    uint8_t jobAfter = 0;
    std::vector<std::string> lists = {};
    // A list of the page's club or side that names him, as a file can,
    // while his team is another.
    const char* listedBy = nullptr;
    // The page's club holds a buy-back clause about him.
    bool clause = false;
    // The list of this job at the club he stands at is full.
    uint8_t fullThere = kJobNone;
    // His club contract names no club.
    bool contractNamingNoClub = false;
};

using P = StaffPlace;
using O = StaffOutcome;

const StaffCase kStaffCases[] = {
    // Players.
    {"PlayerOfAnotherClub", kPersonPlayer, 1, P::Other, kAddPlayer, O::Joins, 1, {"A players"}},
    {"PlayerWithoutClub", kPersonPlayer, 0, P::Nowhere, kAddPlayer, O::Joins, 1, {"A players"}},
    {"PlayerHeldAsPlayerCoach", kPersonPlayer, 3, P::Other, kAddPlayer, O::Joins, 1, {"A players"}},
    {"PlayerCoachKeepsHisJob",
     kPersonPlayerAndNonPlayer,
     3,
     P::Other,
     kAddPlayer,
     O::Joins,
     3,
     {"A players", "A coaches"}},
    {"PlayerFitnessCoachKeepsHisJob",
     kPersonPlayerAndNonPlayer,
     27,
     P::Other,
     kAddPlayer,
     O::Joins,
     27,
     {"A players", "A coaches"}},
    {"BothHeldAsPlayerNeedsNoChange", kPersonPlayerAndNonPlayer, 1, P::Other, kAddPlayer, O::Joins, 1, {"A players"}},
    {"PlayerManagerIsNotMadeManager", kPersonPlayerAndNonPlayer, 17, P::Other, kAddPlayer, O::None},
    {"BothWithAnUnnamedJob", kPersonPlayerAndNonPlayer, 148, P::Other, kAddPlayer, O::None},
    {"BothAsManager", kPersonPlayerAndNonPlayer, 16, P::Other, kAddPlayer, O::None},
    {"BothAsScout", kPersonPlayerAndNonPlayer, 14, P::Other, kAddPlayer, O::None},
    {"BothAsDirector", kPersonPlayerAndNonPlayer, 6, P::Other, kAddPlayer, O::None},
    {"BothWithoutJob", kPersonPlayerAndNonPlayer, 0, P::Nowhere, kAddPlayer, O::None},
    {"NonPlayerUnderPlayers", kPersonNonPlayer, 2, P::Other, kAddPlayer, O::None},
    {"OfficialUnderPlayers", kPersonOfficial, 0, P::Nowhere, kAddPlayer, O::None},
    {"RetiredUnderPlayers", kRetired, 0, P::Nowhere, kAddPlayer, O::None},
    {"PlayerListedAlready", kPersonPlayer, 1, P::Own, kAddPlayer, O::None},
    // Coaches.
    {"CoachOfAnotherClub", kPersonNonPlayer, 2, P::Other, kAddCoach, O::Joins, 2, {"A coaches"}},
    {"AssistantKeepsHisJob", kPersonNonPlayer, 20, P::Other, kAddCoach, O::Joins, 20, {"A coaches"}},
    {"ReserveManagerKeepsHisJob", kPersonNonPlayer, 36, P::Other, kAddCoach, O::Joins, 36, {"A coaches"}},
    {"ScoutBecomesCoach", kPersonNonPlayer, 14, P::Other, kAddCoach, O::Joins, 2, {"A coaches"}},
    {"ManagerBecomesCoach", kPersonNonPlayer, 16, P::Other, kAddCoach, O::Joins, 2, {"A coaches"}},
    {"NonPlayerHeldAsPlayerCoach", kPersonNonPlayer, 3, P::Other, kAddCoach, O::Joins, 2, {"A coaches"}},
    {"StaffWithoutClub", kPersonNonPlayer, 0, P::Nowhere, kAddCoach, O::Joins, 2, {"A coaches"}},
    {"PlayerCoachUnderCoaches",
     kPersonPlayerAndNonPlayer,
     3,
     P::Other,
     kAddCoach,
     O::Joins,
     3,
     {"A players", "A coaches"}},
    {"PlayerManagerUnderCoaches", kPersonPlayerAndNonPlayer, 17, P::Other, kAddCoach, O::None},
    {"BothWithAnUnnamedJobUnderCoaches", kPersonPlayerAndNonPlayer, 148, P::Other, kAddCoach, O::None},
    {"BothAsManagerUnderCoaches", kPersonPlayerAndNonPlayer, 16, P::Other, kAddCoach, O::None},
    {"BothAsScoutUnderCoaches", kPersonPlayerAndNonPlayer, 14, P::Other, kAddCoach, O::None},
    {"BothAsDirectorUnderCoaches", kPersonPlayerAndNonPlayer, 6, P::Other, kAddCoach, O::None},
    {"PlayerUnderCoaches", kPersonPlayer, 1, P::Other, kAddCoach, O::None},
    {"OfficialUnderCoaches", kPersonOfficial, 0, P::Nowhere, kAddCoach, O::None},
    {"RetiredUnderCoaches", kRetired, 0, P::Nowhere, kAddCoach, O::None},
    // Physios.
    {"CoachBecomesPhysio", kPersonNonPlayer, 2, P::Other, kAddPhysio, O::Joins, 12, {"A physios"}},
    {"PhysioOfAnotherClub", kPersonNonPlayer, 12, P::Other, kAddPhysio, O::Joins, 12, {"A physios"}},
    {"OwnCoachBecomesPhysio", kPersonNonPlayer, 2, P::Own, kAddPhysio, O::Joins, 12, {"A physios"}},
    {"PlayerCoachUnderPhysios", kPersonPlayerAndNonPlayer, 3, P::Other, kAddPhysio, O::None},
    {"BothWithAnUnnamedJobUnderPhysios", kPersonPlayerAndNonPlayer, 148, P::Other, kAddPhysio, O::None},
    {"PlayerUnderPhysios", kPersonPlayer, 1, P::Other, kAddPhysio, O::None},
    {"OfficialUnderPhysios", kPersonOfficial, 0, P::Nowhere, kAddPhysio, O::None},
    // The club's own lists.
    {"CoachBecomesScout", kPersonNonPlayer, 2, P::Other, kAddScout, O::Joins, 14, {"A scouts"}},
    {"BothAsScoutNeedsNoChange", kPersonPlayerAndNonPlayer, 14, P::Other, kAddScout, O::Joins, 14, {"A scouts"}},
    {"PlayerCoachUnderScouts", kPersonPlayerAndNonPlayer, 3, P::Other, kAddScout, O::None},
    {"PlayerUnderScouts", kPersonPlayer, 1, P::Other, kAddScout, O::None},
    {"CoachBecomesDirector", kPersonNonPlayer, 2, P::Other, kAddBoardMember, O::Joins, 6, {"A board"}},
    {"ManagingDirectorKeepsHisJob", kPersonNonPlayer, 8, P::Other, kAddBoardMember, O::Joins, 8, {"A board"}},
    {"StaffWithoutClubBecomesDirector", kPersonNonPlayer, 0, P::Nowhere, kAddBoardMember, O::Joins, 6, {"A board"}},
    {"OwnChairmanJoinsTheBoard", kPersonNonPlayer, 4, P::Own, kAddBoardMember, O::Joins, 6, {"A board"}},
    {"PlayerCoachUnderBoard", kPersonPlayerAndNonPlayer, 3, P::Other, kAddBoardMember, O::None},
    {"ChairmanFromAnotherClub", kPersonNonPlayer, 2, P::Other, kSetChairman, O::Joins, 4, {"A chairman"}},
    {"BoardMemberMadeChairman", kPersonNonPlayer, 6, P::Own, kSetChairman, O::Joins, 4, {"A chairman"}},
    {"BoardMemberTakesTheChairmansJob", kPersonNonPlayer, 6, P::Own, kTakeChairmansJob, O::Joins, 4, {"A chairman"}},
    // Entries of him here that a file can hold while his team is another
    // go when he joins.
    {"ChairmanHereJoinsTheBoard",
     kPersonNonPlayer,
     2,
     P::Other,
     kAddBoardMember,
     O::Joins,
     6,
     {"A board"},
     "A chairman"},
    {"ChairmanOfBothJoinsTheBoard",
     kPersonNonPlayer,
     4,
     P::Other,
     kAddBoardMember,
     O::Joins,
     6,
     {"A board"},
     "A chairman"},
    {"PhysioHereBecomesCoach", kPersonNonPlayer, 2, P::Other, kAddCoach, O::Joins, 2, {"A coaches"}, "A physios"},
    // A job change inside the team keeps the club's clauses about him; a
    // leaving does not.
    {"OwnPlayerHeldAsPlayerCoachKeepsHisClause",
     kPersonPlayer,
     3,
     P::Own,
     kAddPlayer,
     O::Joins,
     1,
     {"A players"},
     nullptr,
     true},
    {"OwnPlayerHeldAsCoachKeepsHisClause",
     kPersonPlayer,
     2,
     P::Own,
     kAddPlayer,
     O::Joins,
     1,
     {"A players"},
     nullptr,
     true},
    {"PlayerLeavesWithoutHisClause", kPersonPlayer, 1, P::Own, kRemovePlayer, O::Leaves, 0, {}, nullptr, true},
    // A move between the club's teams is no leaving: his date joined, his
    // contract and the club's clauses about him stay.
    {"FirstTeamPlayerPicksTheReserves",
     kPersonPlayer,
     1,
     P::Own,
     kPickReserves,
     O::Joins,
     1,
     {"A reserves players"},
     nullptr,
     true},
    {"ReservesPlayerPicksTheFirstTeam",
     kPersonPlayer,
     1,
     P::Reserves,
     kPickFirstTeam,
     O::Joins,
     1,
     {"A players"},
     nullptr,
     true},
    {"ReservesScoutUnderCoaches",
     kPersonNonPlayer,
     14,
     P::Reserves,
     kAddCoach,
     O::Joins,
     2,
     {"A coaches"},
     nullptr,
     true},
    // A job that carries a contract takes the one he holds, one that names
    // no club made the club's, before a new one.
    {"OwnScoutWithAContractNamingNoClubUnderCoaches",
     kPersonNonPlayer,
     14,
     P::Own,
     kAddCoach,
     O::Joins,
     2,
     {"A coaches"},
     nullptr,
     false,
     kJobNone,
     true},
    {"CoachOfAnotherClubWithAContractNamingNoClub",
     kPersonNonPlayer,
     2,
     P::Other,
     kAddCoach,
     O::Joins,
     2,
     {"A coaches"},
     nullptr,
     false,
     kJobNone,
     true},
    // A full list at the club he leaves does not stop him.
    {"ScoutsFullWhereHeLeaves",
     kPersonNonPlayer,
     2,
     P::Other,
     kAddScout,
     O::Joins,
     14,
     {"A scouts"},
     nullptr,
     false,
     kJobScout},
    {"BoardFullWhereHeLeaves",
     kPersonNonPlayer,
     2,
     P::Other,
     kAddBoardMember,
     O::Joins,
     6,
     {"A board"},
     nullptr,
     false,
     kJobDirector},
    {"CoachesFullWhereHeLeaves",
     kPersonNonPlayer,
     14,
     P::Other,
     kAddCoach,
     O::Joins,
     2,
     {"A coaches"},
     nullptr,
     false,
     kJobCoach},
    // Removes.
    {"PlayerLeaves", kPersonPlayer, 1, P::Own, kRemovePlayer, O::Leaves},
    {"PlayerCoachLeavesThroughCoaches", kPersonPlayerAndNonPlayer, 3, P::Own, kRemoveCoach, O::Leaves},
    {"PlayerCoachLeavesThroughPlayers", kPersonPlayerAndNonPlayer, 3, P::Own, kRemovePlayer, O::Leaves},
    {"CoachIsNoPhysio", kPersonNonPlayer, 2, P::Own, kRemovePhysio, O::None},
    {"PlayerOfAnotherClubIsNotListed", kPersonPlayer, 1, P::Other, kRemovePlayer, O::None},
    {"PlayerOfAnotherClubListedHere",
     kPersonPlayer,
     1,
     P::Other,
     kRemovePlayer,
     O::Drops,
     0,
     {"A players"},
     "A players"},
    {"RetiredListedHere", kRetired, 0, P::Nowhere, kRemovePlayer, O::Drops, 0, {"A players"}, "A players"},
    {"ScoutLeaves", kPersonNonPlayer, 14, P::Own, kRemoveScout, O::Leaves},
    {"ScoutOfAnotherClubListedHere",
     kPersonNonPlayer,
     14,
     P::Other,
     kRemoveScout,
     O::Drops,
     0,
     {"A scouts"},
     "A scouts"},
    {"DirectorLeaves", kPersonNonPlayer, 6, P::Own, kRemoveBoardMember, O::Leaves},
    // The national side.
    {"NationalCoachOfAnotherNation", kPersonNonPlayer, 2, P::Other, kNationAddCoach, O::Joins, 2, {"N coaches"}},
    {"StaffWithoutNationalSide", kPersonNonPlayer, 0, P::Nowhere, kNationAddCoach, O::Joins, 2, {"N coaches"}},
    {"NationalAssistantKeepsHisJob", kPersonNonPlayer, 20, P::Other, kNationAddCoach, O::Joins, 20, {"N coaches"}},
    {"YouthCoachBecomesNationalCoach", kPersonNonPlayer, 48, P::Nowhere, kNationAddCoach, O::Joins, 2, {"N coaches"}},
    {"BothBecomesNationalCoach", kPersonPlayerAndNonPlayer, 2, P::Other, kNationAddCoach, O::Joins, 2, {"N coaches"}},
    {"BothHeldAsPlayerCoachBecomesNationalCoach",
     kPersonPlayerAndNonPlayer,
     3,
     P::Nowhere,
     kNationAddCoach,
     O::Joins,
     2,
     {"N coaches"}},
    {"NationalPhysio", kPersonNonPlayer, 2, P::Other, kNationAddPhysio, O::Joins, 12, {"N physios"}},
    {"PlayerIsNoNationalCoach", kPersonPlayer, 0, P::Nowhere, kNationAddCoach, O::None},
    {"NoNationalPlayers", kPersonPlayer, 0, P::Nowhere, kNationAddPlayer, O::None},
    {"NoNationalPlayerCoaches", kPersonPlayerAndNonPlayer, 2, P::Other, kNationAddPlayer, O::None},
    {"OfficialIsNoNationalCoach", kPersonOfficial, 0, P::Nowhere, kNationAddCoach, O::None},
    {"RetiredIsNoNationalCoach", kRetired, 0, P::Nowhere, kNationAddCoach, O::None},
    {"NationalCoachLeaves", kPersonNonPlayer, 2, P::Own, kNationRemoveCoach, O::Leaves},
    {"NationalCoachIsNoPlayer", kPersonNonPlayer, 2, P::Own, kNationRemovePlayer, O::None},
    {"CoachOfAnotherNationListedHere",
     kPersonNonPlayer,
     2,
     P::Other,
     kNationRemoveCoach,
     O::Drops,
     0,
     {"N coaches"},
     "N coaches"},
};

// Makes the row's person where the row puts him: on the command's side as
// the row says, on the other side at the other club or nation.
Person* RowPerson(StaffWorld& w, const StaffCase& c)
{
    if (c.type == kRetired)
    {
        auto* retired = new RetiredPerson();
        EXPECT_TRUE(w.db.personTable->AddRecord(retired));
        return retired;
    }
    const bool nation = c.command.nation;
    const uint8_t other = OtherSideJob(c.type, !nation);
    ActualPerson* person = StoredPerson(w, c.type, nation ? other : c.job, nation ? c.job : other);
    if (c.type != kPersonOfficial)
        PlaceOn(w, *person, !nation, StaffPlace::Other);
    PlaceOn(w, *person, nation, c.place);
    if (c.contractNamingNoClub)
        GiveContractNamingNoClub(w, *person);
    return person;
}

// A list of the page's club or side names the person, as a file can.
void ListAsAFileCan(StaffWorld& w, Person* person, const std::string& list)
{
    if (list == "A players")
        ASSERT_TRUE(w.ClubTeam(0)->ListPerson(person, kJobPlayer));
    else if (list == "A physios")
        ASSERT_TRUE(w.ClubTeam(0)->ListPerson(person, kJobPhysio));
    else if (list == "A chairman")
        ASSERT_TRUE(w.ClubTeam(0)->ListPerson(person, kJobChairman));
    else if (list == "A scouts")
        ASSERT_TRUE(w.ClubTeam(0)->ListPerson(person, kJobScout));
    else if (list == "N coaches")
        ASSERT_TRUE(w.NationalSide(0)->ListPerson(person, kJobCoach));
    else
        FAIL() << "no way to list " << list;
}

// The club's buy-back clause about the person, and the other club's list
// of a job filled to its width by others.
void AddClause(StaffWorld& w, Person* person)
{
    auto* clause = new PlayerBuyBackInfo();
    clause->person = person;
    clause->club = w.clubs[1];
    clause->cash = 250000;
    ASSERT_TRUE(w.clubs[0]->AddTransferInfo(clause));
}

size_t ClausesAbout(const StaffWorld& w, const Person* person)
{
    size_t count = 0;
    for (uint16_t n = 0; n < w.clubs[0]->GetPlayerBuyBackInfoCount(); ++n)
        count += w.clubs[0]->GetPlayerBuyBackInfo(n)->GetPerson() == person ? 1 : 0;
    return count;
}

void FillList(StaffWorld& w, Team& team, uint8_t job)
{
    for (int i = 0; i < 255; ++i)
    {
        auto* listed = new ActualPerson(kPersonNonPlayer);
        ASSERT_TRUE(w.db.personTable->AddRecord(listed));
        ASSERT_TRUE(team.ListPerson(listed, job));
    }
}

// No contract of the side's kind.
void ExpectNoContract(ActualPerson& person, bool nation)
{
    for (size_t i = 0; person.GetContracts() && i < person.GetContracts()->GetCount(); ++i)
        EXPECT_NE(person.GetContracts()->GetAt(i)->GetKind(), nation ? kContractNation : kContractClub);
}

// The person's side before the command, as the rows compare it.
struct SideBefore
{
    StaffSide side;
    // The terms and the start of the contract he held.
    std::vector<int64_t> terms;
    ShortDate started;
};

SideBefore SideBeforeOf(ActualPerson* person, bool nation)
{
    if (!person)
        return {};
    const std::vector<Contract*> held = SideContracts(*person, nation);
    const Contract* contract = held.empty() ? nullptr : held.front();
    return {SideOf(*person, nation), TermsOf(contract), contract ? contract->GetDateStarted() : ShortDate()};
}

void ExpectJoined(StaffWorld& w, const StaffCase& c, ActualPerson& person, const SideBefore& before)
{
    const bool nation = c.command.nation;
    const StaffSide side = SideOf(person, nation);
    EXPECT_EQ(std::get<0>(side), nation ? w.NationalSide(0) : c.command.reserves ? w.Reserves() : w.ClubTeam(0));
    EXPECT_EQ(std::get<1>(side), c.jobAfter);
    // A person of one role keeps no staff job of his own in a file.
    if (c.jobAfter != c.job)
    {
        EXPECT_EQ(std::get<2>(side), c.jobAfter & 0xFE);
    }
    // Joining dates from 1 July 2006; a move inside the team or the club
    // keeps the dates.
    const bool inside = c.place == StaffPlace::Own || c.place == StaffPlace::Reserves;
    const ShortDate joined = inside ? ShortDate(100, 2004) : ShortDate(181, 2006);
    EXPECT_EQ(std::get<3>(side), joined.GetDay());
    EXPECT_EQ(std::get<4>(side), joined.GetYear());
    // Chairmen and directors work without a contract.
    if (!IsNotChairmanOrDirectorJob(c.jobAfter))
    {
        ExpectNoContract(person, nation);
        return;
    }
    // Exactly one contract with the club or nation: the one he held, with
    // its terms, when he held one.
    EXPECT_EQ(SideContracts(person, nation).size(), 1u);
    Contract* contract = nation ? person.GetNationContract() : person.GetClubContract();
    ASSERT_NE(contract, nullptr);
    if (nation)
        EXPECT_EQ(contract->GetNation(), w.nations[0]);
    else
        EXPECT_EQ(contract->GetClub(), w.clubs[0]);
    if (!before.terms.empty())
    {
        EXPECT_EQ(TermsOf(contract), before.terms);
    }
    const ShortDate started = inside ? before.started : joined;
    EXPECT_EQ(contract->GetDateStarted().GetDay(), started.GetDay());
    EXPECT_EQ(contract->GetDateStarted().GetYear(), started.GetYear());
}

void ExpectLeft(const StaffCase& c, ActualPerson& person)
{
    const bool nation = c.command.nation;
    const StaffSide side = SideOf(person, nation);
    EXPECT_EQ(std::get<0>(side), nullptr);
    EXPECT_EQ(std::get<1>(side), c.job) << "leaving keeps the job";
    EXPECT_TRUE((nation ? person.GetNationDateJoined() : person.GetClubDateJoined()).IsEmpty());
    ExpectNoContract(person, nation);
}

TEST(StaffCommands, ChangeAPersonWholeOrNotAtAll)
{
    for (const StaffCase& c : kStaffCases)
    {
        SCOPED_TRACE(c.name);
        StaffWorld w;
        Person* person = RowPerson(w, c);
        ASSERT_NE(person, nullptr);
        if (c.listedBy)
            ListAsAFileCan(w, person, c.listedBy);
        if (c.clause)
            AddClause(w, person);
        if (c.fullThere != kJobNone)
            FillList(w, *w.ClubTeam(1), c.fullThere);
        for (BaseDatabaseTable* table : std::initializer_list<BaseDatabaseTable*>{w.db.personTable, w.db.teamTable,
                                                                                  w.db.clubTable, w.db.nationTable})
            table->RenumberRecords(nullptr);
        ActualPerson* actual = person->GetActualPerson();
        const bool nation = c.command.nation;
        const StaffSide otherSide = actual ? SideOf(*actual, !nation) : StaffSide();
        const SideBefore sideBefore = SideBeforeOf(actual, nation);
        const std::map<const DatabaseRecord*, Bytes> before = StoredRecords(w);
        const StaffEntries listed = ListedStaff(w);
        const size_t clauses = ClausesAbout(w, person);

        c.command.run(w, person);

        // Only a leaving takes the club's clauses about him.
        EXPECT_EQ(ClausesAbout(w, person), c.outcome == StaffOutcome::Leaves ? 0u : clauses);

        const std::map<const DatabaseRecord*, Bytes> after = StoredRecords(w);
        ASSERT_EQ(after.size(), before.size());
        const StaffEntries now = ListedStaff(w);
        const std::string side = nation ? "N" : "A";
        switch (c.outcome)
        {
        case StaffOutcome::None:
            EXPECT_EQ(now, listed);
            ExpectSameRecords(w, before);
            continue;
        case StaffOutcome::Joins:
        {
            ASSERT_NE(actual, nullptr);
            ExpectJoined(w, c, *actual, sideBefore);
            StaffEntries expected = Without(listed, person, side);
            for (const std::string& list : c.lists)
                expected.insert({list, person});
            EXPECT_EQ(now, expected);
            break;
        }
        case StaffOutcome::Leaves:
            ASSERT_NE(actual, nullptr);
            ExpectLeft(c, *actual);
            EXPECT_EQ(now, Without(listed, person, side));
            break;
        case StaffOutcome::Drops:
            EXPECT_TRUE(after.at(person) == before.at(person)) << "the person changed";
            EXPECT_EQ(now, Without(listed, person, c.lists.at(0)));
            break;
        }
        // The other side of the person and every other person stay.
        if (actual)
        {
            EXPECT_TRUE(SideOf(*actual, !nation) == otherSide) << "the other side changed";
        }
        for (DatabaseRecord* record : w.db.personTable->Records())
        {
            if (record != person)
            {
                EXPECT_TRUE(after.at(record) == before.at(record)) << "another person changed";
            }
        }
        EXPECT_EQ(w.manager->GetClubTeam(), w.ClubTeam(0));
    }
}

} // namespace

namespace
{
TEST(StaffCommands, AClubListAtItsWidthRefusesWholeJoinsAndJobs)
{
    for (const uint8_t job : {kJobScout, kJobDirector})
    {
        SCOPED_TRACE(int(job));
        StaffWorld w;
        // The club's list of the job holds 255 persons.
        for (int i = 0; i < 255; ++i)
        {
            auto* listed = new ActualPerson(kPersonNonPlayer);
            ASSERT_TRUE(w.db.personTable->AddRecord(listed));
            ASSERT_TRUE(w.ClubTeam(0)->ListPerson(listed, job));
        }
        ActualPerson* visitor = StoredPerson(w, kPersonNonPlayer, kJobCoach, kJobNone);
        PlaceOn(w, *visitor, false, StaffPlace::Other);
        ActualPerson* holder = StoredPerson(w, kPersonNonPlayer, job, kJobNone);
        PlaceOn(w, *holder, false, StaffPlace::Other);
        ActualPerson* coaches[2] = {StoredPerson(w, kPersonNonPlayer, kJobCoach, kJobNone),
                                    StoredPerson(w, kPersonNonPlayer, kJobCoach, kJobNone)};
        for (ActualPerson* coach : coaches)
            PlaceOn(w, *coach, false, StaffPlace::Own);
        for (BaseDatabaseTable* table : std::initializer_list<BaseDatabaseTable*>{w.db.personTable, w.db.teamTable,
                                                                                  w.db.clubTable, w.db.nationTable})
            table->RenumberRecords(nullptr);
        const std::map<const DatabaseRecord*, Bytes> before = StoredRecords(w);

        // An add, a join with the job and a member taking the job each
        // refuse, and leave every record as it was: the coach keeps his
        // place in his list.
        EXPECT_FALSE(job == kJobScout ? w.clubs[0]->AddScout(visitor) : w.clubs[0]->AddBoardMember(visitor));
        EXPECT_FALSE(holder->SetClubContracted(w.ClubTeam(0)));
        EXPECT_FALSE(coaches[0]->SetClubJob(job));
        ExpectSameRecords(w, before);

        // One of the list leaving makes room.
        std::vector<Person*> listed;
        job == kJobScout ? w.clubs[0]->GetScouts(listed) : w.clubs[0]->GetBoardMembers(listed);
        ASSERT_EQ(listed.size(), 255u);
        EXPECT_TRUE(job == kJobScout ? w.clubs[0]->RemoveScout(listed[0]) : w.clubs[0]->RemoveBoardMember(listed[0]));
        EXPECT_TRUE(coaches[0]->SetClubJob(job));
        listed.clear();
        job == kJobScout ? w.clubs[0]->GetScouts(listed) : w.clubs[0]->GetBoardMembers(listed);
        EXPECT_EQ(listed.back(), coaches[0]);
    }
}
} // namespace

namespace
{
// Every route to a chairman's or manager's job of the page's club ends in
// one state: the club page's picker, and the person's contract page (the
// job, then the first team when he is at the reserves). From a reserve
// team manager with board and fan confidence, as a file holds him on the
// first team, or the manager of the reserves: no step on the way deletes
// the confidence that the post keeps.
struct JobRoute
{
    const char* name;
    uint8_t job;
    StaffPlace place;
    uint8_t post;
};

const JobRoute kJobRoutes[] = {
    {"ReserveTeamManagerToChairman", kJobReserveTeamManager, StaffPlace::Own, kJobChairman},
    {"ReserveTeamManagerToManager", kJobReserveTeamManager, StaffPlace::Own, kJobManager},
    {"ReservesManagerToChairman", kJobManager, StaffPlace::Reserves, kJobChairman},
    {"ReservesManagerToManager", kJobManager, StaffPlace::Reserves, kJobManager},
};

// Every record a route may change, table by table, and each list entry by
// the entry's person's place in the person table.
struct RouteEnd
{
    std::vector<Bytes> records;
    std::multiset<std::pair<std::string, int32_t>> listed;
    uint16_t board = 0, fan = 0;
};

RouteEnd RunRoute(const JobRoute& c, bool picker)
{
    // Both worlds draw the same unique ids.
    const int64_t counter = ResetUniqueIdCounterForTests(1);
    RouteEnd end;
    {
        StaffWorld w;
        ActualPerson* person = StoredPerson(w, kPersonNonPlayer, c.job, kJobNone);
        PlaceOn(w, *person, false, c.place);
        EXPECT_TRUE(person->SetBoardConfidence(60) && person->SetFanConfidence(40));
        for (BaseDatabaseTable* table : std::initializer_list<BaseDatabaseTable*>{w.db.personTable, w.db.teamTable,
                                                                                  w.db.clubTable, w.db.nationTable})
            table->RenumberRecords(nullptr);
        if (picker)
            EXPECT_TRUE(c.post == kJobChairman ? w.clubs[0]->SetChairman(person) : w.clubs[0]->SetManager(person));
        else
            EXPECT_TRUE(person->SetClubJob(c.post) && person->SetClubContracted(w.ClubTeam(0)));
        EXPECT_EQ(person->GetClubTeam(), w.ClubTeam(0));
        EXPECT_EQ(person->GetClubJob(), c.post);
        for (BaseDatabaseTable* table : std::initializer_list<BaseDatabaseTable*>{
                 w.db.personTable, w.db.teamTable, w.db.clubTable, w.db.nationTable, w.db.confidenceTable})
            for (DatabaseRecord* record : table->Records())
                end.records.push_back(StoredForm(*record));
        for (const auto& [list, listed] : ListedStaff(w))
            end.listed.insert({list, listed->GetDatabaseId()});
        end.board = person->GetBoardConfidence();
        end.fan = person->GetFanConfidence();
    }
    ResetUniqueIdCounterForTests(counter);
    return end;
}

TEST(StaffCommands, EveryRouteToAPostEndsInOneStateAndKeepsTheConfidence)
{
    for (const JobRoute& c : kJobRoutes)
    {
        SCOPED_TRACE(c.name);
        const RouteEnd picked = RunRoute(c, true);
        const RouteEnd contractPage = RunRoute(c, false);
        EXPECT_EQ(picked.board, 60);
        EXPECT_EQ(picked.fan, 40);
        EXPECT_EQ(contractPage.board, 60);
        EXPECT_EQ(contractPage.fan, 40);
        EXPECT_EQ(picked.listed, contractPage.listed);
        EXPECT_EQ(picked.records.size(), contractPage.records.size());
        for (size_t i = 0; i < std::min(picked.records.size(), contractPage.records.size()); ++i)
            EXPECT_TRUE(picked.records[i] == contractPage.records[i]) << "record " << i << " differs";
    }
}
} // namespace
