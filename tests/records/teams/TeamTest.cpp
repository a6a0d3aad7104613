/*
 * Tests Team, NationalTeam and TeamTable against the byte images built by StoredTeam and
 * StoredNationalTeam. The images are read at chosen file versions, checked field by field and
 * written back; they are also corrupted at each recorded constant offset and cut at every length.
 * Other tests cover how ListPerson and RemovePerson keep the manager, physio, player and coach
 * lists, with each list limited by the width of its stored count. The rest covers records attached
 * through a Database: debts, histories, average points and stadium changes, budgets kept in a
 * special debt entry, ResolvePointers against empty tables and the forgetting of deleted persons,
 * clubs and nations. A final fixture loads and saves whole main files holding a club team and a
 * national team.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/links/AveragePoints.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/links/StadiumChange.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/teams/Team.h"
#include "records/RecordStreams.h"
#include "records/teams/TeamBytes.h"
#include "support/ByteBuilder.h"
#include "support/ConstantFixture.h"
#include "support/MainFileBytes.h"
#include "support/StandIns.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace record_tests;
using namespace team_tests;

namespace
{
template <class T>
Bytes WrittenRecord(T& record)
{
    // Serialises the record with its own Write, using the newest layout.
    return Written([&](BufferedDataOutputStream& out) { return record.Write(out); });
}

template <class T>
std::unique_ptr<T> ReadRecord(const Bytes& bytes, uint16_t version, bool expectOk = true)
{
    // Reads at the given file version and checks that the outcome matches expectOk. On success it
    // also checks that no byte was left unread, and on failure it returns null so callers can skip
    // later checks.
    Input input(bytes, version);
    auto record = std::make_unique<T>();
    const bool ok = record->Read(input.in);
    EXPECT_EQ(ok, expectOk) << "version " << version;
    if (ok)
    {
        EXPECT_EQ(input.Left(), 0u);
    }
    return ok ? std::move(record) : nullptr;
}

// Staff members for the lists; none of them is at a club.
class StandInPersons
{
public:
    // The persons are owned here and never added to any table, so a team can list them without any
    // resolving.
    explicit StandInPersons(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            m_persons.emplace_back(new ActualPerson(kPersonNonPlayer));
    }
    // at() throws on a bad index instead of returning a dangling pointer.
    Person* operator[](size_t index) { return m_persons.at(index).get(); }

private:
    std::vector<std::unique_ptr<ActualPerson>> m_persons;
};

// Copies the list out through the getter so tests can compare whole lists.
std::vector<Person*> Coaches(const Team& team)
{
    std::vector<Person*> persons;
    team.GetCoaches(persons);
    return persons;
}

std::vector<Person*> Physios(const Team& team)
{
    std::vector<Person*> persons;
    team.GetPhysios(persons);
    return persons;
}

std::vector<Person*> Players(const Team& team)
{
    std::vector<Person*> persons;
    team.GetPlayers(persons);
    return persons;
}

TEST(Team, ReadsItsFieldsAndWritesTheSameBytes)
{
    const Bytes stored = StoredTeam(false).bytes();
    auto team = ReadRecord<Team>(stored, kCurrentFileVersion);
    ASSERT_TRUE(team);
    // Values traced from AddTeamBytes: the second byte 3 is the last position, u16 9000 the
    // reputation, u8 4 the continental seeding, and the trailing i32 2 and 777 the database and
    // unique ids.
    EXPECT_EQ(team->GetLastPosition(), 3);
    EXPECT_EQ(team->GetReputation(), 9000);
    EXPECT_EQ(team->GetContinentalSeeding(), 4);
    // TeamValues leaves kind at 0, which reads as a club owner.
    EXPECT_EQ(team->GetContainerKind(), kTeamOwnerClub);
    EXPECT_EQ(team->GetOwnName(), "Rovers");
    EXPECT_EQ(team->GetSecondName(), "Second");
    EXPECT_EQ(team->GetDatabaseId(), 2);
    EXPECT_EQ(team->GetUniqueId(), 777);
    EXPECT_EQ(Players(*team).size(), 3u);
    EXPECT_EQ(Physios(*team).size(), 2u);
    EXPECT_EQ(Coaches(*team).size(), 1u);
    EXPECT_EQ(WrittenRecord(*team), stored);
}

TEST(Team, ObsoleteBlocksArePresentOnlyBefore1024)
{
    struct Case
    {
        uint16_t version;
        bool blocks;
        bool ok;
    };
    // Each case gives the version, whether the image carries the obsolete blocks, and whether the
    // read must succeed. The blocks are required before 1024 and refused from 1024 on.
    const Case cases[] = {
        {1016, true, true},
        {1023, true, true},
        {1024, false, true},
        {kCurrentFileVersion, false, true},
        {1023, false, false},
        {1024, true, false},
        {kCurrentFileVersion, true, false},
    };
    const Bytes newest = StoredTeam(false).bytes();
    for (const Case& c : cases)
    {
        auto team = ReadRecord<Team>(StoredTeam(c.blocks).bytes(), c.version, c.ok);
        if (team)
        {
            // A team read from an old layout drops the blocks when written, so it matches the
            // newest image.
            EXPECT_EQ(WrittenRecord(*team), newest) << "version " << c.version;
        }
    }
}

TEST(Team, NationalTeamReadsBehindItsConstantBlock)
{
    for (bool blocks : {false, true})
    {
        // The version must match whether the blocks are present, as in the cases above.
        const uint16_t version = blocks ? 1023 : kCurrentFileVersion;
        auto team = ReadRecord<NationalTeam>(StoredNationalTeam(blocks).bytes(), version);
        ASSERT_TRUE(team);
        EXPECT_EQ(team->GetContainerKind(), kTeamOwnerNation);
        // The national team's leading constant block is written back too, but in the newest layout
        // without the obsolete blocks.
        EXPECT_EQ(WrittenRecord(*team), StoredNationalTeam(false).bytes());
    }
}

TEST(Team, EveryCheckedConstantFailsTheReadWhenChanged)
{
    struct Case
    {
        const char* name;
        TeamBytes fixture;
        uint16_t version;
        bool national;
    };
    const Case cases[] = {
        {"team", StoredTeam(false), kCurrentFileVersion, false},
        {"team before 1024", StoredTeam(true), 1023, false},
        {"national team", StoredNationalTeam(false), kCurrentFileVersion, true},
    };
    for (const Case& c : cases)
    {
        // Each fixture records at least 18 checked offsets, so a helper that stops recording
        // constants is caught here.
        EXPECT_GE(c.fixture.constants.size(), 18u);
        for (size_t offset : c.fixture.constants)
        {
            Bytes spoilt = c.fixture.bytes();
            // Flipping the lowest bit changes the value at that offset. Every checked constant
            // must reject any other value, not only particular ones.
            spoilt[offset] ^= 0x01;
            Input input(spoilt, c.version);
            std::unique_ptr<Team> team(c.national ? new NationalTeam() : new Team());
            EXPECT_FALSE(team->Read(input.in)) << c.name << ", offset " << offset;
        }
    }
}

TEST(Team, TheDoubleMustBeOneAndTheDateEmpty)
{
    const TeamBytes fixture = StoredTeam(false);
    const Bytes stored = fixture.bytes();
    const size_t doubleAt = fixture.doubleAt;
    // Traced through AddTeamBytes: 4 bytes, c16, five i32 (26), c32 (30), two u8 (32), i32 (36),
    // u8 (37), four c16 (45), c8 (46) and i32 give 50.
    ASSERT_EQ(doubleAt, 50u);
    // IEEE 754 1.0 is 0x3FF0000000000000, so little-endian storage puts 0xF0 and 0x3F in the last
    // two bytes.
    ASSERT_EQ(stored[doubleAt + 7], 0x3F);
    ASSERT_EQ(stored[doubleAt + 6], 0xF0);

    const auto withDouble = [&](double value) {
        ByteBuilder b;
        // Rebuilds the image with only the eight double bytes replaced.
        b.raw(Prefix(stored, doubleAt)).f64(value).raw(Bytes(stored.begin() + doubleAt + 8, stored.end()));
        return b.bytes();
    };
    for (double value : {2.0, 0.0, -1.0, 1.0000001})
        ReadRecord<Team>(withDouble(value), kCurrentFileVersion, false);
    ReadRecord<Team>(withDouble(1.0), kCurrentFileVersion, true);

    // The empty date: day 0, year 1900; day 1 or year 2006 fail.
    const size_t dateAt = fixture.dateAt;
    // 0x076C is 1900, the year of the empty date, stored little-endian at bytes 2 and 3.
    ASSERT_EQ(stored[dateAt + 2], 0x6C);
    ASSERT_EQ(stored[dateAt + 3], 0x07);
    // A nonzero day, another year and year 0 must each fail.
    for (auto [day, year] : {std::pair<uint16_t, uint16_t>{1, 1900}, {0, 2006}, {0, 0}})
    {
        Bytes spoilt = stored;
        spoilt[dateAt] = static_cast<uint8_t>(day);
        spoilt[dateAt + 2] = static_cast<uint8_t>(year);
        spoilt[dateAt + 3] = static_cast<uint8_t>(year >> 8);
        ReadRecord<Team>(spoilt, kCurrentFileVersion, false);
    }
}

TEST(Team, EveryTruncationFailsCleanly)
{
    struct Case
    {
        Bytes stored;
        uint16_t version;
        bool national;
    };
    const Case cases[] = {
        {StoredTeam(false).bytes(), kCurrentFileVersion, false},
        {StoredTeam(true).bytes(), 1023, false},
        {StoredNationalTeam(false).bytes(), kCurrentFileVersion, true},
    };
    // Every proper prefix of each layout, from zero bytes up, must fail; none may crash or
    // succeed.
    for (const Case& c : cases)
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            Input input(Prefix(c.stored, size), c.version);
            std::unique_ptr<Team> team(c.national ? new NationalTeam() : new Team());
            EXPECT_FALSE(team->Read(input.in)) << "size " << size;
        }
}

TEST(Team, EmptyListsReadAsMissingAndMissingListsWriteEmpty)
{
    TeamValues v;
    v.physios.clear();
    v.players.clear();
    v.coaches.clear();
    const Bytes stored = StoredTeam(false, v).bytes();
    auto team = ReadRecord<Team>(stored, kCurrentFileVersion);
    ASSERT_TRUE(team);
    EXPECT_TRUE(Players(*team).empty());
    EXPECT_TRUE(Physios(*team).empty());
    EXPECT_TRUE(Coaches(*team).empty());
    // Empty lists come back out with count 0, so the bytes match.
    EXPECT_EQ(WrittenRecord(*team), stored);

    // A new team writes the newest layout with its defaults.
    Team fresh;
    ByteBuilder b;
    // The expected bytes of a new team: newest layout, no obsolete blocks, double 1.0 and a date
    // with year 1900, matching the constants the read checks.
    b.u8(0).u8(0).u16(0).u16(0).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1).u8(0).u8(0).i32(-1).u8(0);
    b.u16(10000).u16(0).u16(0).u16(0).u8(0).i32(-1).f64(1.0).u8(0).u8(0).u8(0);
    b.u8(0).u16(0).u8(0).u8(0).u16(0).i32(0).u16(0).u16(1900).u8(0).u8(255).u8(0).i32(-1);
    b.text("").u8(0).text("").u8(0).i32(-1).i32(-1);
    EXPECT_EQ(WrittenRecord(fresh), b.bytes());
}

TEST(Team, ListsKeepTheirCountWidths)
{
    TeamValues v;
    // 255 is the most an 8-bit count can hold; players use a 16-bit count, so 300 fits.
    v.physios.assign(255, 1);
    v.coaches.assign(255, 2);
    v.players.assign(300, 3);
    const Bytes stored = StoredTeam(false, v).bytes();
    auto team = ReadRecord<Team>(stored, kCurrentFileVersion);
    ASSERT_TRUE(team);
    EXPECT_EQ(Physios(*team).size(), 255u);
    EXPECT_EQ(Players(*team).size(), 300u);
    EXPECT_EQ(WrittenRecord(*team), stored);

    // A count larger than the bytes left fails before anything is made.
    TeamValues shortList;
    shortList.players.clear();
    const TeamBytes lyingFixture = StoredTeam(false, shortList);
    Bytes lying = lyingFixture.bytes();
    const size_t playerCountAt = lyingFixture.playerCountAt;
    ASSERT_EQ(lying[playerCountAt], 0);
    // Count 0xFFFF promises 65535 four-byte entries (262140 bytes), far more than remain, so the
    // read must fail.
    lying[playerCountAt] = 0xFF;
    lying[playerCountAt + 1] = 0xFF;
    ReadRecord<Team>(lying, kCurrentFileVersion, false);
}

TEST(Team, CreateMakesTheClassOfTheSubtype)
{
    struct Case
    {
        uint8_t subtype;
        bool made;
        int32_t type;
        bool club;
    };
    // Only subtypes 10 and 11 make a record, giving a club team and a national team; every other
    // subtype yields null.
    const Case cases[] = {
        {10, true, kKindTeam, true}, {11, true, kKindNationalTeam, false},
        {12, false, 0, false},       {0, false, 0, false},
        {9, false, 0, false},        {255, false, 0, false},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Team> team(Team::Create(c.subtype));
        ASSERT_EQ(team != nullptr, c.made) << int(c.subtype);
        if (!team)
            continue;
        EXPECT_EQ(team->GetSubtype(), c.subtype);
        EXPECT_EQ(team->GetType(), c.type);
        EXPECT_EQ(team->IsClubTeam(), c.club);
        EXPECT_EQ(team->IsNationalTeam(), !c.club);
        // Teams are never deletable, and they report no sections.
        EXPECT_EQ(team->GetDeleteMode(), kDeleteNever);
        DBSectionArray sections;
        EXPECT_FALSE(team->GetSections(sections));
    }
}

TEST(TeamTable, ReadsEachSubtypeAndRefusesOthers)
{
    const Bytes team = StoredTeam(false).bytes();
    const Bytes national = StoredNationalTeam(false).bytes();
    // A table is a u32 record count followed by a subtype byte and the record for each entry.
    // Writing must give the same bytes back.
    const Bytes table = ByteBuilder().u32(2).u8(10).raw(team).u8(11).raw(national).bytes();
    TeamTable teams;
    {
        Input input(table);
        ASSERT_TRUE(teams.Read(input.in));
    }
    ASSERT_EQ(teams.GetCount(), 2);
    EXPECT_FALSE(teams.GetAt(0)->IsNationalTeam());
    EXPECT_NE(dynamic_cast<NationalTeam*>(teams.GetAt(1)), nullptr);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return teams.Write(out); }), table);

    // Subtypes other than 10 and 11 fail the whole table read.
    for (uint8_t subtype : {uint8_t(12), uint8_t(0), uint8_t(5)})
    {
        TeamTable refusing;
        Input input(ByteBuilder().u32(1).u8(subtype).raw(team).bytes());
        EXPECT_FALSE(refusing.Read(input.in)) << int(subtype);
    }
    // A national team's layout under subtype 10 fails on its first bytes.
    TeamTable wrong;
    Input input(ByteBuilder().u32(1).u8(10).raw(national).bytes());
    EXPECT_FALSE(wrong.Read(input.in));
}

TEST(Team, NameAndPropertiesWithoutAnOwner)
{
    Team team;
    wxString name = "unchanged";
    // Without an owner GetName fails and leaves the argument untouched.
    EXPECT_FALSE(team.GetName(name));
    PropertyValue value;
    ASSERT_TRUE(team.GetProperty(PropertyTag("name"), value));
    // The "name" property falls back to "No Name" when there is no owner name.
    EXPECT_EQ(value.GetText(), "No Name");
    EXPECT_FALSE(team.GetProperty(PropertyTag("xxxx"), value));

    team.SetOwnName(wxString::FromUTF8("H\xC3\xABllo Rovers"));
    team.SetSecondName("The Lions");
    ASSERT_TRUE(team.GetName(name));
    EXPECT_EQ(name, wxString::FromUTF8("H\xC3\xABllo Rovers"));
    team.SetReputation(7000);
    ASSERT_TRUE(team.GetProperty(PropertyTag("repu"), value));
    EXPECT_EQ(value.GetInt(), 7000);
    ASSERT_TRUE(team.GetProperty(PropertyTag("divi"), value));
    // "divi" still answers with a record value, but the record is null because nothing is
    // resolved.
    EXPECT_EQ(value.GetKind(), PropertyValue::kRecord);
    EXPECT_EQ(value.GetRecord(), nullptr);

    struct Case
    {
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"rovers", true}, {"hello", true}, {"lions", true}, {"Rovers", false}, {"tigers", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(team.MatchesName(c.pattern), c.matches) << c.pattern;
}

TEST(Team, ListPersonFillsTheListsOfTheJob)
{
    struct Case
    {
        uint8_t job;
        bool manager, physio, player, coach;
    };
    // Each job lists the person in the marked lists. For example, 17 makes him manager and player,
    // 55 player and coach, and 12 physio. Jobs 0, 4, 14 and 24 list him nowhere, yet still return
    // true.
    const Case cases[] = {
        {1, false, false, true, false},   {2, false, false, false, true},   {3, false, false, true, true},
        {12, false, true, false, false},  {16, true, false, false, false},  {17, true, false, true, false},
        {20, false, false, false, true},  {21, false, false, true, true},   {40, false, false, false, true},
        {54, false, false, false, true},  {55, false, false, true, true},   {4, false, false, false, false},
        {14, false, false, false, false}, {24, false, false, false, false}, {0, false, false, false, false},
    };
    StandInPersons persons(1);
    for (const Case& c : cases)
    {
        Team team;
        EXPECT_TRUE(team.ListPerson(persons[0], c.job)) << int(c.job);
        EXPECT_EQ(team.GetManager() == persons[0], c.manager) << int(c.job);
        EXPECT_EQ(Physios(team).size(), c.physio ? 1u : 0u) << int(c.job);
        EXPECT_EQ(Players(team).size(), c.player ? 1u : 0u) << int(c.job);
        EXPECT_EQ(Coaches(team).size(), c.coach ? 1u : 0u) << int(c.job);
    }
    Team team;
    // A null person is refused and nothing is listed.
    EXPECT_FALSE(team.ListPerson(nullptr, 1));
    EXPECT_TRUE(Players(team).empty());
}

TEST(Team, ListPersonMovesAMemberToTheListsOfHisNewJob)
{
    StandInPersons persons(1);
    Team team;
    ASSERT_TRUE(team.ListPerson(persons[0], 17));
    // The new job replaces the old one entirely: the manager role and player entry from 17 go, and
    // 55 lists him as player and coach.
    ASSERT_TRUE(team.ListPerson(persons[0], 55));
    EXPECT_EQ(team.GetManager(), nullptr);
    EXPECT_EQ(Players(team), std::vector<Person*>{persons[0]});
    EXPECT_EQ(Coaches(team), std::vector<Person*>{persons[0]});
    ASSERT_TRUE(team.ListPerson(persons[0], 12));
    EXPECT_TRUE(Players(team).empty());
    EXPECT_TRUE(Coaches(team).empty());
    EXPECT_EQ(Physios(team), std::vector<Person*>{persons[0]});

    // No job lists him nowhere; the lists he left are written with count 0.
    ASSERT_TRUE(team.ListPerson(persons[0], 0));
    Team fresh;
    EXPECT_EQ(WrittenRecord(team), WrittenRecord(fresh));
}

TEST(Team, ManagerJobReplacesAnotherManagerButKeepsTheSameOne)
{
    StandInPersons persons(2);
    Team team;
    ASSERT_TRUE(team.ListPerson(persons[0], 16));
    // Listing the same manager again keeps him; it does not clear him.
    ASSERT_TRUE(team.ListPerson(persons[0], 16));
    EXPECT_EQ(team.GetManager(), persons[0]);
    // Another person with a manager job replaces the first as manager.
    ASSERT_TRUE(team.ListPerson(persons[1], 17));
    EXPECT_EQ(team.GetManager(), persons[1]);
    EXPECT_EQ(Players(team), std::vector<Person*>{persons[1]});
}

// A database whose person table holds stand-in staff members at 0, 1, ...,
// for teams whose lists name them as a file can.
struct ListingDatabase
{
    explicit ListingDatabase(size_t count)
    {
        // The persons belong to the database's person table, so file indexes 0, 1, ... resolve to
        // them.
        for (size_t i = 0; i < count; ++i)
            EXPECT_TRUE(db.personTable->AddRecord(new ActualPerson(kPersonNonPlayer)));
    }
    Person* operator[](int32_t index) const { return db.personTable->GetAt(index); }

    Database db;
};

TEST(Team, RemovePersonClearsTheManagerAndEveryOccurrence)
{
    ListingDatabase persons(3);
    // Person 0 appears as a physio, twice as a player, as the coach and as the manager, so
    // RemovePerson must clear all of these.
    Team* team = AddListingTeam(persons.db, {0, 2}, {0, 0, 1}, {0}, 0);
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(Players(*team), (std::vector<Person*>{persons[0], persons[0], persons[1]}));
    ASSERT_EQ(team->GetManager(), persons[0]);

    // Every occurrence goes, including both player entries; person 2 stays as the physio.
    team->RemovePerson(persons[0]);
    EXPECT_EQ(team->GetManager(), nullptr);
    EXPECT_EQ(Players(*team), std::vector<Person*>{persons[1]});
    EXPECT_TRUE(Coaches(*team).empty());
    EXPECT_EQ(Physios(*team), std::vector<Person*>{persons[2]});

    // A person who is not the manager leaves the manager in place.
    ASSERT_TRUE(team->ListPerson(persons[0], 16));
    team->RemovePerson(persons[1]);
    team->RemovePerson(nullptr);
    EXPECT_EQ(team->GetManager(), persons[0]);
    EXPECT_TRUE(Players(*team).empty());

    // Emptied lists are written with count 0.
    team->RemovePerson(persons[2]);
    team->RemovePerson(persons[0]);
    TeamValues emptied;
    emptied.physios = emptied.players = emptied.coaches = {};
    emptied.manager = -1;
    emptied.kind = kTeamOwnerNone;
    emptied.owner = -1;
    emptied.noCompetitions = true;
    // A team with nothing listed and no manager must write the same bytes as the image
    // AddListingTeam would build from empty lists.
    EXPECT_EQ(WrittenRecord(*team), StoredTeam(false, emptied).bytes());
}

TEST(Team, ListPersonRefusesPastAListsCountWidth)
{
    ListingDatabase persons(2);
    struct Case
    {
        uint8_t job;
        size_t limit;
        std::vector<Person*> (*list)(const Team&);
    };
    // Physios and coaches hold at most 255 entries, the width of their 8-bit counts; players hold
    // 65535, the width of their 16-bit count.
    const Case cases[] = {
        {12, 255, Physios},
        {2, 255, Coaches},
        {1, 65535, Players},
    };
    for (const Case& c : cases)
    {
        // The list names the first person at its width, as a file can.
        const std::vector<int32_t> full(c.limit, 0);
        Team* team = AddListingTeam(persons.db, c.job == 12 ? full : std::vector<int32_t>(),
                                    c.job == 1 ? full : std::vector<int32_t>(), c.job == 2 ? full : std::vector<int32_t>());
        ASSERT_NE(team, nullptr);
        // The full list refuses a new person and stays at its limit.
        EXPECT_FALSE(team->ListPerson(persons[1], c.job)) << int(c.job);
        EXPECT_EQ(c.list(*team).size(), c.limit);
        EXPECT_EQ(c.list(*team).back(), persons[0]);
        // A member takes the job in place of his own entries.
        EXPECT_TRUE(team->ListPerson(persons[0], c.job)) << int(c.job);
        EXPECT_EQ(c.list(*team), std::vector<Person*>{persons[0]});
    }

    // A combined job that does not fit one of its lists changes nothing.
    Team* team = AddListingTeam(persons.db, {}, {}, std::vector<int32_t>(255, 0));
    ASSERT_NE(team, nullptr);
    // Jobs 3 and 21 need the full coach list, so they fail as a whole and the player list stays
    // empty.
    EXPECT_FALSE(team->ListPerson(persons[1], 3));
    EXPECT_TRUE(Players(*team).empty());
    EXPECT_FALSE(team->ListPerson(persons[1], 21));
    // Job 17 needs manager and player only, so it fits.
    EXPECT_TRUE(team->ListPerson(persons[1], 17));
    EXPECT_EQ(team->GetManager(), persons[1]);
    EXPECT_EQ(Players(*team), std::vector<Person*>{persons[1]});
}

// A database with one team at position 0.
struct TeamDatabase
{
    TeamDatabase()
    {
        // The table owns the team at position 0, the index that raw id 0 names in the tests below.
        team = new Team();
        team->SetUniqueId(900);
        db.teamTable->AddRecord(team);
    }
    Database db;
    Team* team;
};

TEST(Team, DatedRecordsAttachToTheTeamTheyName)
{
    TeamDatabase data;
    Database& db = data.db;
    auto* debt = new ClubDebt();
    auto* history = new ClubHistory();
    auto* points = new AveragePoints();
    auto* change = new StadiumChange();
    auto* elsewhere = new ClubDebt();
    // Raw id 0 names table position 0; id 5 names no team, so that debt resolves to none.
    debt->team.SetRawId(0);
    history->team.SetRawId(0);
    points->team.SetRawId(0);
    change->team.SetRawId(0);
    elsewhere->team.SetRawId(5);
    history->seasonYear = 2004;
    db.clubDebtTable->AddRecord(debt);
    db.clubDebtTable->AddRecord(elsewhere);
    db.clubHistoryTable->AddRecord(history);
    db.averagePointsTable->AddRecord(points);
    db.stadiumChangeTable->AddRecord(change);
    // ResolveTable on each linked table attaches its records to the team they name.
    for (BaseDatabaseTable* table : std::initializer_list<BaseDatabaseTable*>{
             db.clubDebtTable, db.clubHistoryTable, db.averagePointsTable, db.stadiumChangeTable})
        table->ResolveTable(db, nullptr);

    Team& team = *data.team;
    ASSERT_EQ(team.GetDebtCount(), 1u);
    EXPECT_EQ(team.GetDebtAt(0), debt);
    EXPECT_EQ(team.GetDebtAt(1), nullptr);
    ASSERT_EQ(team.GetClubHistoryCount(), 1u);
    EXPECT_EQ(team.GetClubHistoryAt(0), history);
    ASSERT_EQ(team.GetAveragePointsCount(), 1u);
    EXPECT_EQ(team.GetAveragePointsAt(0), points);
    ASSERT_EQ(team.GetStadiumChangeCount(), 1u);
    EXPECT_EQ(team.GetStadiumChangeAt(0), change);
    EXPECT_EQ(elsewhere->team.Get(), nullptr);

    // Resolving again does not list a record twice.
    debt->ResolvePointers(db);
    EXPECT_EQ(team.GetDebtCount(), 1u);

    // Detaching takes each record out of its own list only.
    OwnerLinks::DetachFromTeam(&team, history);
    OwnerLinks::DetachFromTeam(&team, change);
    EXPECT_EQ(team.GetClubHistoryCount(), 0u);
    EXPECT_EQ(team.GetStadiumChangeCount(), 0u);
    EXPECT_EQ(team.GetDebtCount(), 1u);
    EXPECT_EQ(team.GetAveragePointsCount(), 1u);

    // A deleted team's debts leave the table and the team's list.
    db.clubDebtTable->ForgetTeam(&team);
    // ForgetTeam deletes this team's debt from the table; the debt naming id 5 stays, leaving
    // count 1.
    EXPECT_EQ(team.GetDebtCount(), 0u);
    EXPECT_EQ(db.clubDebtTable->GetCount(), 1);
}

TEST(Team, BackReferenceListsHoldMoreThan255Records)
{
    TeamDatabase data;
    for (int i = 0; i < 300; ++i)
    {
        auto* history = new ClubHistory();
        history->team.SetRawId(0);
        // The distinct years give 300 separate entries, more than an 8-bit count could hold.
        history->seasonYear = static_cast<uint16_t>(1700 + i);
        data.db.clubHistoryTable->AddRecord(history);
    }
    data.db.clubHistoryTable->ResolveTable(data.db, nullptr);
    EXPECT_EQ(data.team->GetClubHistoryCount(), 300u);
}

TEST(Team, HistoryDivisionIsTheFirstEntryOfTheYear)
{
    TeamDatabase data;
    Team& team = *data.team;
    EXPECT_EQ(team.GetHistoryDivision(2004), nullptr);
    // Competitions are only compared here.
    const auto add = [&](uint16_t year, Competition* competition) {
        auto* history = new ClubHistory();
        history->seasonYear = year;
        history->competition = competition;
        data.db.clubHistoryTable->AddRecord(history);
        // Records are attached directly, in this order; the lookup depends on that order.
        team.AddClubHistory(history);
    };
    add(2003, StandIn<Competition>(0));
    add(2004, StandIn<Competition>(1));
    add(2004, StandIn<Competition>(2));
    add(2005, nullptr);
    add(2005, StandIn<Competition>(3));
    EXPECT_EQ(team.GetHistoryDivision(2003), StandIn<Competition>(0));
    // 2004 has two entries; the earlier one, holding competition 1, wins.
    EXPECT_EQ(team.GetHistoryDivision(2004), StandIn<Competition>(1));
    // The first entry of the year holds no competition: none.
    EXPECT_EQ(team.GetHistoryDivision(2005), nullptr);
    // No entry for 2006 gives null.
    EXPECT_EQ(team.GetHistoryDivision(2006), nullptr);
}

TEST(Team, BudgetsLiveInTheFirstEntryOfSourceZero)
{
    TeamDatabase data;
    Database& db = data.db;
    Team& team = *data.team;
    // -1 means no budget; it is reported while the team has no budget entry.
    EXPECT_EQ(team.GetTransferBudget(), -1);
    EXPECT_EQ(team.GetWageBudget(), -1);

    // Unset with no entry: nothing is made.
    EXPECT_TRUE(team.SetTransferBudget(db, -1));
    // Clearing a budget that has no entry still succeeds and creates no record.
    EXPECT_EQ(db.clubDebtTable->GetCount(), 0);

    // A debt is not the budget entry.
    ClubDebt* debt = team.AddDebt(db);
    ASSERT_TRUE(debt);
    // A plain debt has source kBank and does not hold the budgets.
    EXPECT_EQ(debt->source, ClubDebt::kBank);
    EXPECT_EQ(debt->team.Get(), &team);
    EXPECT_EQ(team.GetTransferBudget(), -1);

    ASSERT_TRUE(team.SetTransferBudget(db, 5000000));
    ASSERT_EQ(team.GetDebtCount(), 2u);
    // The budget entry is appended to both the team list and the debt table, after the bank debt,
    // with the unset wage budget stored as kNone.
    ClubDebt* entry = team.GetDebtAt(1);
    EXPECT_EQ(entry->source, ClubDebt::kBudgetEntry);
    EXPECT_EQ(entry->transferBudget, 5000000u);
    EXPECT_EQ(entry->wageBudget, ClubDebt::kNone);
    EXPECT_EQ(db.clubDebtTable->GetCount(), 2);
    EXPECT_EQ(db.clubDebtTable->GetAt(1), entry);

    ASSERT_TRUE(team.SetWageBudget(db, 20000));
    EXPECT_EQ(team.GetWageBudget(), 20000);
    // The wage budget goes into the same entry instead of a new one.
    EXPECT_EQ(team.GetDebtCount(), 2u);

    // The entry goes when both budgets are unset again.
    ASSERT_TRUE(team.SetTransferBudget(db, -1));
    // The entry stays while the wage budget is still set.
    EXPECT_EQ(team.GetDebtCount(), 2u);
    ASSERT_TRUE(team.SetWageBudget(db, -1));
    // With both budgets unset, the entry is removed from both the team and the table; the bank
    // debt remains.
    EXPECT_EQ(team.GetDebtCount(), 1u);
    EXPECT_EQ(db.clubDebtTable->GetCount(), 1);
    EXPECT_EQ(team.GetDebtAt(0), debt);
}

TEST(Team, RemoveDebtDeletesOnlyADebtTheTeamHolds)
{
    TeamDatabase data;
    Database& db = data.db;
    Team& team = *data.team;
    auto* foreign = new ClubDebt();
    db.clubDebtTable->AddRecord(foreign);
    // A debt of no team, a null pointer and, below, a debt held by another team are all refused
    // and delete nothing.
    EXPECT_FALSE(team.RemoveDebt(db, foreign));
    EXPECT_FALSE(team.RemoveDebt(db, nullptr));
    EXPECT_EQ(db.clubDebtTable->GetCount(), 1);

    ClubDebt* own = team.AddDebt(db);
    ASSERT_TRUE(own);
    EXPECT_FALSE(Team().RemoveDebt(db, own));
    // Only the team that holds the debt removes it, and the debt then also leaves the table.
    EXPECT_TRUE(team.RemoveDebt(db, own));
    EXPECT_EQ(team.GetDebtCount(), 0u);
    EXPECT_EQ(db.clubDebtTable->GetCount(), 1);
    EXPECT_EQ(db.clubDebtTable->GetAt(0), foreign);
}

TEST(Team, ResolvesItsReferencesAgainstTheTables)
{
    TeamDatabase data;
    const Bytes stored = StoredTeam(false).bytes();
    auto team = ReadRecord<Team>(stored, kCurrentFileVersion);
    ASSERT_TRUE(team);
    team->ResolvePointers(data.db);
    // The other tables are empty: every reference resolves to none.
    EXPECT_EQ(team->GetClub(), nullptr);
    EXPECT_EQ(team->GetManager(), nullptr);
    EXPECT_EQ(team->GetOwner(), nullptr);
    // Each id of an entry that does not resolve becomes null, but the entry stays in the list.
    EXPECT_EQ(Players(*team), std::vector<Person*>(3, nullptr));
    Bytes none = StoredTeam(false,
                            [] {
                                TeamValues v;
                                v.physios.assign(2, -1);
                                v.players.assign(3, -1);
                                v.coaches.assign(1, -1);
                                v.owner = -1;
                                return v;
                            }())
                     .bytes();
    // Division, last, third, stadium, manager, cup and other division.
    for (size_t at : {6u, 10u, 14u, 18u, 22u, 32u, 46u})
        for (size_t k = 0; k < 4; ++k)
            none[at + k] = 0xFF;
    EXPECT_EQ(WrittenRecord(*team), none);
}

TEST(TeamTable, RemovesPersonsAndOwners)
{
    StandInPersons persons(2);
    TeamTable teams;
    for (int i = 0; i < 2; ++i)
    {
        auto* team = new Team();
        // Job 3 lists person 0 as player and coach; job 16 makes person 1 manager.
        EXPECT_TRUE(team->ListPerson(persons[0], 3));
        EXPECT_TRUE(team->ListPerson(persons[1], 16));
        teams.AddRecord(team);
    }
    // ForgetPerson clears person 0 from every team in the table and keeps the manager, person 1,
    // in each.
    teams.ForgetPerson(persons[0]);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(Players(*teams.GetAt(i)).empty());
        EXPECT_TRUE(Coaches(*teams.GetAt(i)).empty());
        EXPECT_EQ(teams.GetAt(i)->GetManager(), persons[1]);
    }

    // A read team keeps an unresolved owner, which no deletion names.
    Input input(StoredTeam(false).bytes());
    auto* owned = new Team();
    ASSERT_TRUE(owned->Read(input.in));
    teams.AddRecord(owned);
    // Neither null owners nor an unrelated club match the unresolved owner of a read team, so its
    // kind stays club.
    teams.ForgetContainer(static_cast<const Club*>(nullptr));
    teams.ForgetContainer(static_cast<const Nation*>(nullptr));
    teams.ForgetContainer(StandIn<Club>(0));
    EXPECT_EQ(owned->GetContainerKind(), kTeamOwnerClub);
    // ClearOwner resets the kind explicitly.
    owned->ClearOwner();
    EXPECT_EQ(owned->GetContainerKind(), kTeamOwnerNone);
}

TEST(TeamTable, DeletedClubOrNationTakesTheOwnerOfItsTeamsOnly)
{
    Club realClub;
    Club realOtherClub;
    Club* club = &realClub;
    Club* otherClub = &realOtherClub;
    Nation realNation;
    Nation* nation = &realNation;
    TeamTable teams;
    const auto add = [&](auto* owner) {
        auto* team = new Team();
        team->BindToContainer(owner);
        teams.AddRecord(team);
        return team;
    };
    Team* first = add(club);
    Team* other = add(otherClub);
    Team* second = add(club);
    Team* national = add(nation);
    ASSERT_EQ(first->GetClub(), club);
    ASSERT_EQ(national->GetNation(), nation);

    // Only the teams of the deleted club lose their owner: both its teams become ownerless, and
    // the other club's team and the national team keep theirs.
    teams.ForgetContainer(static_cast<const Club*>(club));
    EXPECT_EQ(first->GetContainerKind(), kTeamOwnerNone);
    EXPECT_EQ(first->GetOwner(), nullptr);
    EXPECT_EQ(first->GetClub(), nullptr);
    EXPECT_EQ(second->GetContainerKind(), kTeamOwnerNone);
    EXPECT_EQ(other->GetClub(), otherClub);
    EXPECT_EQ(national->GetNation(), nation);

    // A nation at the address of a club is not that club.
    teams.ForgetContainer(reinterpret_cast<const Nation*>(otherClub));
    EXPECT_EQ(other->GetClub(), otherClub);
    teams.ForgetContainer(static_cast<const Nation*>(nation));
    EXPECT_EQ(national->GetContainerKind(), kTeamOwnerNone);
    EXPECT_EQ(national->GetNation(), nullptr);
    EXPECT_EQ(other->GetClub(), otherClub);
}

// Main files holding a club team and a national team.
class TeamMainFile : public ::testing::Test
{
protected:
    static Bytes Teams(bool obsoleteBlocks)
    {
        // The team table section of a main file: count 2, a club team under subtype 10 and a
        // national team under 11.
        return ByteBuilder()
            .u32(2)
            .u8(10)
            .raw(StoredTeam(obsoleteBlocks).bytes())
            .u8(11)
            .raw(StoredNationalTeam(obsoleteBlocks).bytes())
            .bytes();
    }
    bool Load(const Bytes& bytes)
    {
        // Writes the file into the temp folder, clears the database and points both source and
        // target at that folder, so later saves land where ReadFile looks.
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, bytes));
        db.Clear();
        db.HoldSource(wxFileName::DirName(folder.GetPath()));
        db.targetFolder = db.sourceFolder;
        return db.LoadMainFile();
    }
    void ExpectTheTwoTeams()
    {
        ASSERT_EQ(db.teamTable->GetCount(), 2);
        EXPECT_EQ(db.teamTable->GetAt(0)->GetOwnName(), "Rovers");
        EXPECT_EQ(Players(*db.teamTable->GetAt(0)).size(), 3u);
        EXPECT_TRUE(db.teamTable->GetAt(1)->IsNationalTeam());
        EXPECT_EQ(db.teamTable->GetAt(1)->GetContainerKind(), kTeamOwnerNation);
    }

    TempFolder folder;
    Database db;
};

TEST_F(TeamMainFile, TeamsLoadAndSaveBackUnchanged)
{
    const Bytes file = main_file::MainFile(kCurrentFileVersion, {{main_file::kMainTeams, Teams(false)}});
    ASSERT_TRUE(Load(file));
    ExpectTheTwoTeams();
    ASSERT_TRUE(db.SaveMainFile(false));
    // Saving what was loaded must reproduce the file byte for byte.
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), file);

    // The client file has no teams.
    ASSERT_TRUE(db.SaveMainFile(true));
    main_file::Layout client;
    client.client = true;
    // The client main file is the default client layout with no team section.
    EXPECT_EQ(folder.ReadFile(DataFileNames::kClientMainFile), main_file::MainFile(client));

    // Cut anywhere in the teams, the load fails.
    const size_t teamsEnd = file.size() - 4 * (main_file::kMainTableCount - main_file::kMainTeams + 3);
    // Each size from the start of the team table up to its end cuts the file inside the teams;
    // every such load must fail.
    for (size_t size = teamsEnd - Teams(false).size(); size < teamsEnd; ++size)
        EXPECT_FALSE(Load(Prefix(file, size))) << "size " << size;
}

TEST_F(TeamMainFile, A1023FileReadsTheObsoleteBlocksAndSavesTheNewestLayout)
{
    // A 1023 file carries the obsolete blocks and keeps its version after loading.
    ASSERT_TRUE(Load(main_file::MainFile(1023, {{main_file::kMainTeams, Teams(true)}})));
    EXPECT_EQ(db.fileVersion, 1023);
    ExpectTheTwoTeams();
    ASSERT_TRUE(db.SaveMainFile(false));
    // The save writes the newest version and layout, without the blocks.
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile),
              main_file::MainFile(kCurrentFileVersion, {{main_file::kMainTeams, Teams(false)}}));

    // The blocks belong to files before 1024 only.
    EXPECT_FALSE(Load(main_file::MainFile(1024, {{main_file::kMainTeams, Teams(true)}})));
    EXPECT_FALSE(Load(main_file::MainFile(1023, {{main_file::kMainTeams, Teams(false)}})));
}
}
