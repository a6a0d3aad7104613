/*
 * Checks how persons are stored, linked and kept consistent. This covers byte-exact reads and
 * writes of both person kinds across file versions, resolving stored ids into records, defaults of
 * new persons, and the subtype factory and table read. It also covers raising name-use counts and
 * clearing links when a team, a manager post or a city goes away. Fixtures from PersonFixtures
 * build the stored bytes, and Input wraps them in a stream for Read. Persons handed to a table
 * with AddRecord are left for that table's database to hold, and the test code does not delete
 * them again.
 */
#include "database/Database.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PersonName.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/teams/Team.h"
#include "records/people/PersonFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace people_tests;
using record_tests::Input;

namespace
{
// Reads one person and also requires the whole input to be used, so a reader that stops early
// fails even when its fields happen to look right.
std::unique_ptr<ActualPerson> ReadPerson(uint8_t type, const Bytes& stored, uint16_t version = kCurrentFileVersion)
{
    std::unique_ptr<ActualPerson> person(new ActualPerson(type));
    Input input(stored, version);
    if (!person->Read(input.in))
    {
        ADD_FAILURE() << "read failed";
        return nullptr;
    }
    EXPECT_EQ(input.Left(), 0u);
    return person;
}

// Builds a fresh person on each call, so one read's state never carries into the next when the
// helpers call it many times.
std::function<bool(BufferedDataInputStream&)> PersonReader(uint8_t type)
{
    return [type](BufferedDataInputStream& in) {
        std::unique_ptr<ActualPerson> person(new ActualPerson(type));
        return person->Read(in);
    };
}

TEST(ActualPerson, EachPersonTypeReadsAndWritesItsRecord)
{
    for (uint8_t type = 1; type <= 4; ++type)
    {
        SCOPED_TRACE(int(type));
        const Fixture f = ActualPersonBytes(kCurrentFileVersion, type);
        std::unique_ptr<ActualPerson> person = ReadPerson(type, f.bytes());
        ASSERT_TRUE(person);
        EXPECT_EQ(person->GetSubtype(), type);
        EXPECT_EQ(person->GetPlayer() != nullptr, type == 2 || type == 3);
        EXPECT_EQ(person->GetNonPlayer() != nullptr, type == 1 || type == 3);
        EXPECT_EQ(person->GetOfficial() != nullptr, type == 4);
        EXPECT_EQ(person->GetFullName(), "Jan Janssen");
        EXPECT_EQ(person->GetDateOfBirth().GetYear(), 1980);
        // Every type reads the same common fields from its fixture. Only type 3 exposes the club
        // job as its club staff job too; the others give 0.
        EXPECT_EQ(person->GetClubJob(), 16);
        EXPECT_EQ(person->GetNationJob(), 2);
        EXPECT_EQ(person->GetClubDateJoined().GetDay(), 181);
        EXPECT_EQ(person->GetNationDateJoined().GetYear(), 2005);
        EXPECT_EQ(person->GetFlags(), 0x4001);
        EXPECT_EQ(person->GetDatabaseId(), 3);
        EXPECT_EQ(person->GetUniqueId(), 4321);
        ASSERT_NE(person->GetContracts(), nullptr);
        EXPECT_EQ(person->GetContracts()->GetCount(), 2u);
        ASSERT_NE(person->GetPreferences(), nullptr);
        EXPECT_EQ(person->GetRelationshipCount(), 1);
        ASSERT_NE(person->GetJobPreferences(), nullptr);
        EXPECT_EQ(person->GetJobPreferences()->GetScout(), 5);
        EXPECT_EQ(person->GetClubStaffJob(), type == 3 ? 16 : 0);
        // Writing back must give the exact stored bytes, not just equal field values.
        EXPECT_EQ(WrittenPart(*person), f.bytes());
        ExpectEveryTruncationFails(f.bytes(), kCurrentFileVersion, PersonReader(type));
        ExpectEveryConstantChecked(f, kCurrentFileVersion, PersonReader(type));
    }
}

TEST(ActualPerson, ReadsBothSidesOfEachGateAndWritesTheNewestLayout)
{
    const Bytes newest = ActualPersonBytes(kCurrentFileVersion, 3).bytes();
    // Pairs on each side of the version gates 1021/1022, 1032/1033 and 1069/1070, plus 1020, so
    // each branch of the reader is taken at least once.
    for (uint16_t version : {1020, 1021, 1022, 1032, 1033, 1069, 1070})
    {
        SCOPED_TRACE(version);
        const Fixture f = ActualPersonBytes(version, 3);
        std::unique_ptr<ActualPerson> person = ReadPerson(3, f.bytes(), version);
        ASSERT_TRUE(person);
        EXPECT_EQ(person->GetUniqueId(), 4321);
        EXPECT_EQ(person->GetNationStaffJob(), 2);
        // Whatever layout was read, the writer produces the current one.
        EXPECT_EQ(WrittenPart(*person), newest);
        ExpectEveryTruncationFails(f.bytes(), version, PersonReader(3));
        ExpectEveryConstantChecked(f, version, PersonReader(3));
    }
}

TEST(ActualPerson, MissingPartsWriteEmptyAndAbsent)
{
    PersonValues v;
    // A person without contracts, preferences or job preferences reads them as null pointers, not
    // as empty objects.
    v.contracts.clear();
    v.preferences = false;
    v.jobPreferences = false;
    const Bytes stored = ActualPersonBytes(kCurrentFileVersion, 1, v).bytes();
    std::unique_ptr<ActualPerson> person = ReadPerson(1, stored);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->GetContracts(), nullptr);
    EXPECT_EQ(person->GetPreferences(), nullptr);
    EXPECT_EQ(person->GetJobPreferences(), nullptr);
    EXPECT_EQ(person->GetRelationshipCount(), 0);
    // Asking for a relationship past the end gives null.
    EXPECT_EQ(person->GetRelationship(0), nullptr);
    EXPECT_EQ(WrittenPart(*person), stored);
}

TEST(ActualPerson, ResolvesItsReferencesAndDanglingIdsGiveNull)
{
    Database db;
    // Ten records per table, so ids below 10 resolve and the 60000 ids set below do not.
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(db.teamTable->AddRecord(new Team()));
        ASSERT_TRUE(db.personDataTable->AddRecord(new PersonData()));
        ASSERT_TRUE(db.nonPlayingDataTable->AddRecord(new NonPlayingData()));
    }
    PersonValues v;
    v.nation = 60000;
    v.nationalTeam = 60000;
    std::unique_ptr<ActualPerson> person = ReadPerson(1, ActualPersonBytes(kCurrentFileVersion, 1, v).bytes());
    ASSERT_TRUE(person);
    // The table owns the person from here on, so the unique pointer is released to avoid a second
    // delete.
    ASSERT_TRUE(db.personTable->AddRecord(person.get()));
    ActualPerson* held = person.release();
    held->ResolvePointers(db);
    // Ids with no record behind them resolve to null rather than failing the resolve.
    EXPECT_EQ(held->GetNation(), nullptr);
    EXPECT_EQ(held->GetNationalTeam(), nullptr);
    // The fixture's stored ids pick club team 8, person data 9 and non-playing data 3.
    EXPECT_EQ(held->GetClubTeam(), db.teamTable->GetAt(8));
    EXPECT_EQ(held->GetPersonData(), db.personDataTable->GetAt(9));
    EXPECT_EQ(held->GetNonPlayer()->GetNonPlayingData(), db.nonPlayingDataTable->GetAt(3));
    // Contracts resolve their person by database id (3: none here).
    EXPECT_EQ(held->GetContracts()->GetAt(size_t(0))->GetPerson(), nullptr);
    EXPECT_EQ(held->GetRankingValue(), 40);
}

TEST(ActualPerson, NewPersonsOfEachType)
{
    struct Case
    {
        uint8_t type;
        uint8_t clubJob;
        bool personData;
    };
    // Types 1 and 3 start with club job 2, type 2 with job 1, and type 4 with job 0 and no person
    // data.
    const Case cases[] = {{1, 2, true}, {2, 1, true}, {3, 2, true}, {4, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        Database& db = *GetDatabase();
        db.Clear();
        ActualPerson person(c.type);
        ASSERT_TRUE(person.InitNewIn(db));
        EXPECT_GE(person.GetUniqueId(), 0);
        // A new person has no database id yet (-1) but does get a unique id of 0 or more.
        EXPECT_EQ(person.GetDatabaseId(), -1);
        EXPECT_EQ(person.GetClubJob(), c.clubJob);
        EXPECT_EQ(person.GetPersonData() != nullptr, c.personData);
        EXPECT_EQ(db.personDataTable->GetCount(), c.personData ? 1 : 0);
        EXPECT_EQ(db.playingDataTable->GetCount(), person.GetPlayer() ? 1 : 0);
        EXPECT_EQ(db.nonPlayingDataTable->GetCount(), person.GetNonPlayer() ? 1 : 0);
        if (person.GetPlayer())
        {
            EXPECT_NE(person.GetPlayer()->GetPlayingData(), nullptr);
        }
        // Only type 4 has an official part.
        EXPECT_NE(person.GetOfficial() != nullptr, c.type != 4);
        EXPECT_EQ(person.GetContracts(), nullptr);
        EXPECT_EQ(person.GetDeleteMode(), kDeleteAlways);
        EXPECT_EQ(person.GetDefaultSectionId(), 17);
        EXPECT_EQ(person.GetImageIndex(), 19);
        EXPECT_TRUE(person.HasRelationships());
        EXPECT_EQ(person.GetActualPerson(), &person);
        EXPECT_EQ(person.GetType(), kKindPerson);
    }
    DeleteDatabase();
}

TEST(RetiredPerson, ReadsAndWritesBackByteForByte)
{
    const Fixture f = RetiredPersonBytes();
    RetiredPerson person;
    Input input(f.bytes());
    ASSERT_TRUE(person.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(person.GetFirstText(), "Old");
    EXPECT_EQ(person.GetSecondText(), "Timer");
    EXPECT_EQ(person.GetByte(), 0xA5);
    EXPECT_EQ(person.GetFlags(), 0x8000);
    EXPECT_EQ(person.GetUniqueId(), 77);
    EXPECT_EQ(WrittenPart(person), f.bytes());
    ExpectEveryTruncationFails(f.bytes(), kCurrentFileVersion, Reader<RetiredPerson>());
    ExpectEveryConstantChecked(f, kCurrentFileVersion, Reader<RetiredPerson>());

    // Subtype 5 is the retired kind: it is not searchable, has no name or relationships and is
    // never deleted.
    EXPECT_EQ(person.GetSubtype(), 5);
    EXPECT_EQ(person.GetType(), kKindPerson);
    EXPECT_FALSE(person.IsSearchable());
    EXPECT_FALSE(person.HasRelationships());
    EXPECT_EQ(person.GetActualPerson(), nullptr);
    wxString name;
    EXPECT_FALSE(person.GetName(name));
    EXPECT_EQ(person.GetDeleteMode(), kDeleteNever);
    // InitNew resets the stored byte read above to 0.
    ASSERT_TRUE(person.InitNew());
    EXPECT_EQ(person.GetByte(), 0);
}

TEST(PersonFactory, SubtypeTable)
{
    const struct
    {
        int subtype;
        int expected; // 0 none, 1-4 an ActualPerson of that type, 5 retired
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 0}, {-1, 0}, {-128, 0}, {127, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.subtype);
        // Only subtypes 1 to 5 build a person, and every other value, negative ones included,
        // gives null.
        std::unique_ptr<Person> person(CreatePersonForSubtype(static_cast<int8_t>(c.subtype)));
        if (c.expected == 0)
        {
            EXPECT_EQ(person, nullptr);
            continue;
        }
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->GetSubtype(), c.expected);
        EXPECT_EQ(person->GetActualPerson() != nullptr, c.expected != 5);
    }
    // The table reads the stored byte: 255 and 0x80 are refused.
    for (uint8_t subtype : {uint8_t(0), uint8_t(6), uint8_t(0x80), uint8_t(255)})
    {
        SCOPED_TRACE(int(subtype));
        PersonTable table;
        // A table of count 1, then the subtype byte, then one retired person's bytes.
        Input input(ByteBuilder().u32(1).u8(subtype).raw(RetiredPersonBytes().bytes()).bytes());
        EXPECT_FALSE(table.Read(input.in));
    }
    PersonTable table;
    Input input(ByteBuilder().u32(1).u8(5).raw(RetiredPersonBytes().bytes()).bytes());
    ASSERT_TRUE(table.Read(input.in));
    EXPECT_NE(dynamic_cast<RetiredPerson*>(table.GetAt(0)), nullptr);
}
}

namespace
{
TEST(PersonNameCounts, StoredCountsTooLowAreRaisedToTheirUsers)
{
    // Name counts are raised to the number of persons using each entry, but never lowered.
    Database db;
    // First names 0 (stored 0), 1 (stored 1), 2 (stored 9, unused); second
    // name 0 (stored 1); no common names.
    for (uint16_t stored : {0, 1, 9})
    {
        auto* entry = new PersonName();
        entry->SetCount(stored);
        ASSERT_TRUE(db.firstNameTable->AddRecord(entry));
    }
    auto* second = new PersonName();
    second->SetCount(1);
    ASSERT_TRUE(db.secondNameTable->AddRecord(second));
    const struct
    {
        int32_t first, second;
    } persons[] = {{0, 0}, {0, 0}, {1, 5}, {0, -1}};
    for (const auto& p : persons)
    {
        PersonValues v;
        v.firstName = p.first;
        v.secondName = p.second;
        v.commonName = -1;
        Input input(ActualPersonBytes(kCurrentFileVersion, kPersonNonPlayer, v).bytes());
        auto* person = new ActualPerson(kPersonNonPlayer);
        ASSERT_TRUE(person->Read(input.in));
        ASSERT_TRUE(db.personTable->AddRecord(person));
    }
    // A retired person uses no names.
    ASSERT_TRUE(db.personTable->AddRecord(new RetiredPerson()));
    // Ids must be resolved into entries before RaiseNameCounts can count users.
    db.personTable->ResolveTable(db, nullptr);
    db.RaiseNameCounts();
    EXPECT_EQ(db.firstNameTable->GetAt(0)->GetCount(), 3);
    EXPECT_EQ(db.firstNameTable->GetAt(1)->GetCount(), 1);
    EXPECT_EQ(db.firstNameTable->GetAt(2)->GetCount(), 9);
    EXPECT_EQ(db.secondNameTable->GetAt(0)->GetCount(), 2);
}
}

namespace
{
// Two teams and a player at team 0 (club) and team 1 (national team) with a
// club and a nation contract, each team listing the player.
struct TeamFixture
{
    TeamFixture()
    {
        for (int i = 0; i < 2; ++i)
        {
            teams[i] = new Team();
            EXPECT_TRUE(db.teamTable->AddRecord(teams[i]));
        }
        person = AddPlayer(0, 1);
    }
    // Lists the player at its club with 1 and its national team with 2. Passing -1 for both makes
    // a player linked to no team and listed nowhere.
    ActualPerson* AddPlayer(int32_t clubTeam, int32_t nationalTeam)
    {
        PersonValues v;
        v.clubTeam = clubTeam;
        v.nationalTeam = nationalTeam;
        v.clubJob = 1;
        Input input(ActualPersonBytes(kCurrentFileVersion, kPersonPlayer, v).bytes());
        auto* player = new ActualPerson(kPersonPlayer);
        EXPECT_TRUE(player->Read(input.in));
        EXPECT_TRUE(db.personTable->AddRecord(player));
        player->ResolvePointers(db);
        if (Team* team = player->GetClubTeam())
        {
            EXPECT_TRUE(team->ListPerson(player, 1));
        }
        if (Team* team = player->GetNationalTeam())
        {
            EXPECT_TRUE(team->ListPerson(player, 2));
        }
        return player;
    }
    static std::vector<Person*> Players(const Team& team)
    {
        std::vector<Person*> persons;
        team.GetPlayers(persons);
        return persons;
    }

    Database db;
    Team* teams[2] = {};
    ActualPerson* person = nullptr;
};

TEST(ActualPerson, ADeletedTeamIsLeftWithItsContractAndHistory)
{
    TeamFixture f;
    ActualPerson* person = f.person;
    auto* entry = new PlayingHistoryEntry();
    entry->SetTeam(f.teams[0]);
    ASSERT_TRUE(person->AddPlayingHistoryEntry(entry));
    ASSERT_TRUE(person->AddPlayingHistoryEntry(new PlayingHistoryEntry()));
    ASSERT_EQ(person->GetContracts()->GetCount(), 2u);

    // Forgetting a null team changes nothing. Forgetting team 0 drops the club link, its join
    // date, its listing, its contract and the team of the history entry that named it. The
    // national side is untouched.
    f.db.personTable->ForgetTeam(f.db, nullptr);
    f.db.personTable->ForgetTeam(f.db, f.teams[0]);
    EXPECT_EQ(person->GetClubTeam(), nullptr);
    EXPECT_TRUE(person->GetClubDateJoined().IsEmpty());
    EXPECT_TRUE(TeamFixture::Players(*f.teams[0]).empty());
    ASSERT_EQ(person->GetContracts()->GetCount(), 1u);
    EXPECT_EQ(person->GetContracts()->GetAt(size_t(0))->GetKind(), kContractNation);
    ASSERT_EQ(person->GetPlayingHistoryCount(), 1);
    EXPECT_EQ(person->GetPlayingHistoryEntry(0)->GetTeam(), nullptr);
    EXPECT_EQ(person->GetNationalTeam(), f.teams[1]);

    // Forgetting the last team leaves no contracts at all, so the contract list becomes null
    // instead of staying empty.
    f.db.personTable->ForgetTeam(f.db, f.teams[1]);
    EXPECT_EQ(person->GetNationalTeam(), nullptr);
    EXPECT_TRUE(person->GetNationDateJoined().IsEmpty());
    EXPECT_EQ(person->GetContracts(), nullptr);
    EXPECT_TRUE(TeamFixture::Players(*f.teams[1]).empty());
}

TEST(ActualPerson, AReplacedManagerLeavesHisTeam)
{
    TeamFixture f;
    ActualPerson* first = f.person;
    ActualPerson* second = f.AddPlayer(-1, -1);
    ASSERT_TRUE(f.teams[0]->ListPerson(first, 16));
    EXPECT_EQ(f.teams[0]->GetManager(), first);
    // A second manager listed at the same team replaces the first, who loses the club link and his
    // listing there but keeps his national team.
    ASSERT_TRUE(f.teams[0]->ListPerson(second, 16));
    EXPECT_EQ(f.teams[0]->GetManager(), second);
    EXPECT_EQ(first->GetClubTeam(), nullptr);
    EXPECT_TRUE(TeamFixture::Players(*f.teams[0]).empty());
    EXPECT_EQ(first->GetNationalTeam(), f.teams[1]);

    // A manager whose team is another (a file can say so) keeps it: only
    // the post goes.
    ActualPerson* third = f.AddPlayer(-1, -1);
    auto* national = new NationalTeam();
    ASSERT_TRUE(f.db.teamTable->AddRecord(national));
    // Here first is not on this national team, so being replaced as its manager takes only the
    // post. He stays national team member and coach of team 1.
    ASSERT_TRUE(national->ListPerson(first, 16));
    ASSERT_TRUE(national->ListPerson(third, 16));
    EXPECT_EQ(national->GetManager(), third);
    EXPECT_EQ(first->GetNationalTeam(), f.teams[1]);
    std::vector<Person*> coaches;
    f.teams[1]->GetCoaches(coaches);
    EXPECT_EQ(coaches, std::vector<Person*>{first});

    // A national team's manager being replaced leaves his national team.
    ASSERT_TRUE(f.teams[1]->ListPerson(first, 16));
    ASSERT_TRUE(f.teams[1]->ListPerson(third, 16));
    EXPECT_EQ(f.teams[1]->GetManager(), third);
    EXPECT_EQ(first->GetNationalTeam(), nullptr);
    coaches.clear();
    f.teams[1]->GetCoaches(coaches);
    EXPECT_TRUE(coaches.empty());
}

TEST(ActualPerson, CitySweepClearsBirthplaceAndTheOfficialsCity)
{
    City* city = StandIn<City>(0);
    City* other = StandIn<City>(1);
    PersonTable table;
    auto* official = new ActualPerson(kPersonOfficial);
    Input input(ActualPersonBytes(kCurrentFileVersion, kPersonOfficial).bytes());
    ASSERT_TRUE(official->Read(input.in));
    official->GetOfficial()->SetCity(city);
    official->SetCityOfBirth(city);
    EXPECT_EQ(official->GetFlags(), 0x0001);
    // All flag bits are set so the sweep's change to the flags can be seen.
    official->SetFlags(0xFFFF);
    ASSERT_TRUE(table.AddRecord(official));
    // A retired person in the table shows the sweep passes over persons without these links.
    ASSERT_TRUE(table.AddRecord(new RetiredPerson()));

    // Sweeping a city nobody uses must change no link and no flag.
    table.ForgetCity(other);
    EXPECT_EQ(official->GetCityOfBirth(), city);
    EXPECT_EQ(official->GetOfficial()->GetCity(), city);
    EXPECT_EQ(official->GetFlags(), 0xFFFF);
    table.ForgetCity(city);
    EXPECT_EQ(official->GetCityOfBirth(), nullptr);
    EXPECT_EQ(official->GetOfficial()->GetCity(), nullptr);
    // Clearing the city also clears the 0x4000 flag bit (0xFFFF becomes 0xBFFF), and leaves all
    // other bits set.
    EXPECT_EQ(official->GetFlags(), 0xBFFF);
}
}
