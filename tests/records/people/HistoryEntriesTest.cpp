/*
 * Tests the person history entries and transfer clauses: PlayingHistoryEntry with a competition id
 * stored from version 1021, the fixed 14-byte NonPlayingHistoryEntry, and the three TransferInfo
 * clause layouts. Each read test compares the written bytes with a byte image and expects every
 * shorter prefix to fail. Other tests resolve stored team ids against a Database team table,
 * derive an entry's competition from its team's club history for the entry's year, and check how
 * clauses forget a person or club. WrittenEntry and PlayingStart supply the write helper and the
 * version-independent start of a playing entry.
 */
#include "database/Database.h"
#include "database/records/people/HistoryEntries.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/PoolChecks.h"
#include "support/StandIns.h"

#include <gtest/gtest.h>

using namespace record_tests;

namespace
{
template <class T>
Bytes WrittenEntry(T& entry)
{
    return Written([&](BufferedDataOutputStream& out) { return entry.Write(out); });
}

Bytes PlayingStart(uint8_t onLoan)
{
    // Layout: year (u16), on-loan byte, apps, goals, value (i32) and team unique id (i32). That is
    // 13 bytes, before any competition id.
    return ByteBuilder().u16(1998).u8(onLoan).u8(34).u8(12).i32(250000).i32(4711).bytes();
}

TEST(PlayingHistoryEntry, NewEntryStoresItsDefaults)
{
    PlayingHistoryEntry entry;
    EXPECT_EQ(entry.GetYear(), 2005);
    EXPECT_FALSE(entry.IsOnLoan());
    EXPECT_EQ(entry.GetApps(), 255);
    EXPECT_EQ(entry.GetGoals(), 255);
    EXPECT_EQ(entry.GetValue(), -1);
    EXPECT_EQ(entry.GetTeam(), nullptr);
    EXPECT_EQ(entry.GetCompetition(), nullptr);
    const Bytes written = WrittenEntry(entry);
    // A new entry writes year 2005, not on loan, 255 apps and goals, then -1 for the value, the
    // team id and the competition id: 2+1+1+1+4+4+4 = 17 bytes.
    EXPECT_EQ(written, ByteBuilder().u16(2005).u8(0).u8(255).u8(255).i32(-1).i32(-1).i32(-1).bytes());
    EXPECT_EQ(written.size(), 17u);
}

TEST(PlayingHistoryEntry, CompetitionIsStoredFrom1021)
{
    struct Case
    {
        uint16_t version;
        Bytes stored;
        Bytes written;
    };
    const Bytes withCompetition = ByteBuilder().raw(PlayingStart(1)).i32(99).bytes();
    const Bytes withoutCompetition = ByteBuilder().raw(PlayingStart(1)).i32(-1).bytes();
    // From version 1021 the four-byte competition id is read and kept. Older files lack it, so -1
    // is written in its place.
    const Case cases[] = {
        {kCurrentFileVersion, withCompetition, withCompetition},
        {1021, withCompetition, withCompetition},
        {1020, PlayingStart(1), withoutCompetition},
        {1016, PlayingStart(7), withoutCompetition},
    };
    for (const Case& c : cases)
    {
        Input input(c.stored, c.version);
        PlayingHistoryEntry entry;
        ASSERT_TRUE(entry.Read(input.in)) << c.version;
        EXPECT_EQ(input.Left(), 0u) << c.version;
        EXPECT_EQ(entry.GetYear(), 1998);
        EXPECT_TRUE(entry.IsOnLoan());
        EXPECT_EQ(entry.GetApps(), 34);
        EXPECT_EQ(entry.GetGoals(), 12);
        EXPECT_EQ(entry.GetValue(), 250000);
        EXPECT_EQ(WrittenEntry(entry), c.written) << c.version;

        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            Input shortInput(Prefix(c.stored, size), c.version);
            PlayingHistoryEntry partial;
            EXPECT_FALSE(partial.Read(shortInput.in)) << c.version << ", size " << size;
        }
    }
    // A 1020 entry leaves the next four bytes unread.
    Input input(withCompetition, 1020);
    PlayingHistoryEntry entry;
    ASSERT_TRUE(entry.Read(input.in));
    EXPECT_EQ(input.Left(), 4u);
}

TEST(NonPlayingHistoryEntry, StoresFourteenBytes)
{
    NonPlayingHistoryEntry fresh;
    // The layout is a team id (i32), joined and left dates as a day and year pair each, a job byte
    // and a flag byte. A new entry stores -1, day 0 of 1900 for both dates, and zeros.
    EXPECT_EQ(WrittenEntry(fresh), ByteBuilder().i32(-1).u16(0).u16(1900).u16(0).u16(1900).u8(0).u8(0).bytes());

    const Bytes stored = ByteBuilder().i32(321).i16(10).u16(2001).i16(-1).u16(2004).u8(16).u8(9).bytes();
    ASSERT_EQ(stored.size(), 14u);
    // The layout is the same at every version tested.
    for (uint16_t version : {uint16_t(1016), uint16_t(1020), kCurrentFileVersion})
    {
        Input input(stored, version);
        NonPlayingHistoryEntry entry;
        ASSERT_TRUE(entry.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(entry.GetDateJoined().GetDay(), 10);
        EXPECT_EQ(entry.GetDateJoined().GetYear(), 2001);
        // The day is stored signed, so a stored -1 reads back as -1.
        EXPECT_EQ(entry.GetDateLeft().GetDay(), -1);
        EXPECT_EQ(entry.GetJob(), 16);
        EXPECT_TRUE(entry.GetFlag());
        Bytes expected = stored;
        // The stored flag byte 9 reads as true and is written back as 1.
        expected.back() = 1;
        EXPECT_EQ(WrittenEntry(entry), expected);
    }
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input input(Prefix(stored, size));
        NonPlayingHistoryEntry entry;
        EXPECT_FALSE(entry.Read(input.in)) << "size " << size;
    }
}

TEST(HistoryEntries, TeamsResolveByUniqueId)
{
    Database db;
    {
        // Reading an empty table starts its unique-id map.
        Input input(ByteBuilder().u32(0).bytes());
        // A zero count gives an empty table, but AddRecord afterwards relies on the unique-id map
        // that this read sets up.
        ASSERT_TRUE(db.teamTable->Read(input.in));
    }
    auto* team = new Team();
    team->SetUniqueId(4711);
    ASSERT_TRUE(db.teamTable->AddRecord(team));

    Input playingInput(ByteBuilder().raw(PlayingStart(0)).i32(12).bytes());
    PlayingHistoryEntry playing;
    ASSERT_TRUE(playing.Read(playingInput.in));
    // Team id 4711 matches the added team. Competition id 12 matches nothing in the empty
    // database, so it resolves to null and is written as -1.
    playing.ResolvePointers(db);
    EXPECT_EQ(playing.GetTeam(), team);
    EXPECT_EQ(playing.GetCompetition(), nullptr);
    EXPECT_EQ(WrittenEntry(playing), ByteBuilder().raw(PlayingStart(0)).i32(-1).bytes());

    Input otherInput(ByteBuilder().i32(4712).u16(0).u16(1900).u16(0).u16(1900).u8(0).u8(0).bytes());
    NonPlayingHistoryEntry nonPlaying;
    ASSERT_TRUE(nonPlaying.Read(otherInput.in));
    // Id 4712 matches no team, so the team stays null.
    nonPlaying.ResolvePointers(db);
    EXPECT_EQ(nonPlaying.GetTeam(), nullptr);
    nonPlaying.SetTeam(team);
    // Setting a team does not make GetClub return anything, and SetClub(nullptr) clears the team
    // as well.
    EXPECT_EQ(nonPlaying.GetClub(), nullptr);
    nonPlaying.SetClub(nullptr);
    EXPECT_EQ(nonPlaying.GetTeam(), nullptr);
}

TEST(PlayingHistoryEntry, TeamAndYearChangesDeriveTheCompetition)
{
    // The teams' history entries name stand-in competitions, only compared.
    ClubHistory earlier, later, otherTeams;
    earlier.seasonYear = 2003;
    earlier.competition = StandIn<Competition>(0);
    later.seasonYear = 2004;
    later.competition = StandIn<Competition>(1);
    otherTeams.seasonYear = 2003;
    otherTeams.competition = StandIn<Competition>(2);
    Team team, other;
    team.AddClubHistory(&earlier);
    team.AddClubHistory(&later);
    other.AddClubHistory(&otherTeams);

    PlayingHistoryEntry entry;
    entry.SetYear(2003);
    EXPECT_EQ(entry.GetCompetition(), nullptr);
    // Setting the team looks up that team's club history entry for the entry's year, here 2003,
    // and takes its competition.
    entry.SetTeam(&team);
    EXPECT_EQ(entry.GetTeam(), &team);
    EXPECT_EQ(entry.GetCompetition(), StandIn<Competition>(0));
    // Changing the year repeats the lookup on the same team, giving 2004's competition.
    entry.SetYear(2004);
    EXPECT_EQ(entry.GetYear(), 2004);
    EXPECT_EQ(entry.GetCompetition(), StandIn<Competition>(1));
    // Without a club history entry of that year there is no competition.
    entry.SetYear(2005);
    EXPECT_EQ(entry.GetCompetition(), nullptr);
    entry.SetYear(2003);
    // Changing the team repeats the lookup for the current year in the new team's history.
    entry.SetTeam(&other);
    EXPECT_EQ(entry.GetCompetition(), StandIn<Competition>(2));
    entry.SetTeam(nullptr);
    EXPECT_EQ(entry.GetCompetition(), nullptr);
}

TEST(EntryPools, EachClassHasOneNamedPool)
{
    // Each class is checked against its own pool getter and pool block count.
    ExpectPooledByRow("PlayerBuyBackInfo", &GetPlayerBuyBackInfoPool, kPlayerBuyBackInfoPoolBlocks);
    ExpectPooledByRow("NextSalePercentageInfo", &GetNextSalePercentageInfoPool, kNextSalePercentageInfoPoolBlocks);
    ExpectPooledByRow("AppearanceMoneyInfo", &GetAppearanceMoneyInfoPool, kAppearanceMoneyInfoPoolBlocks);
    ExpectPooledByRow("PlayingHistoryEntry", &GetPlayingHistoryEntryPool, kPlayingHistoryEntryPoolBlocks);
    ExpectPooledByRow("NonPlayingHistoryEntry", &GetNonPlayingHistoryEntryPool, kNonPlayingHistoryEntryPoolBlocks);
}

TEST(TransferInfo, AClauseAsksToGoWhenItsPersonOrClubIsDeleted)
{
    // Persons and clubs are only compared here.
    Person* person = StandIn<Person>(0);
    Person* otherPerson = StandIn<Person>(1);
    Club* club = StandIn<Club>(2);
    Club* otherClub = StandIn<Club>(3);
    std::vector<std::unique_ptr<PersonClubClause>> clauses;
    clauses.emplace_back(new NextSalePercentageInfo());
    clauses.emplace_back(new AppearanceMoneyInfo());
    clauses.emplace_back(new PlayerBuyBackInfo());
    for (const auto& clause : clauses)
    {
        SCOPED_TRACE(int(clause->GetType()));
        clause->person = person;
        clause->club = club;
        // The checks go through the TransferInfo base, so the forget rules hold for any clause
        // reached that way.
        TransferInfo& info = *clause;
        EXPECT_EQ(info.GetPerson(), person);
        // ForgetPerson and ForgetClub return true only for the person or club the clause names. A
        // different one or null gives false.
        EXPECT_TRUE(info.ForgetPerson(person));
        EXPECT_FALSE(info.ForgetPerson(otherPerson));
        EXPECT_FALSE(info.ForgetPerson(nullptr));
        EXPECT_TRUE(info.ForgetClub(club));
        EXPECT_FALSE(info.ForgetClub(otherClub));
        EXPECT_FALSE(info.ForgetClub(nullptr));

        // Unresolved stored ids name nobody.
        clause->person.SetRawId(0);
        clause->club.SetRawId(0);
        EXPECT_FALSE(info.ForgetPerson(person));
        EXPECT_FALSE(info.ForgetClub(club));
    }
}

TEST(TransferInfo, ClauseLayouts)
{
    struct Case
    {
        TransferInfo* (*make)();
        uint8_t type;
        Bytes stored;
    };
    // Each clause type gives its type byte and stored layout. Type 5 takes 10 bytes and ends in a
    // check byte of 79, type 6 takes 15 bytes and type 7 takes 12 bytes.
    const Case cases[] = {
        {[]() -> TransferInfo* { return new NextSalePercentageInfo(); }, 5,
         ByteBuilder().i32(40).i32(3).u8(25).u8(79).bytes()},
        {[]() -> TransferInfo* { return new AppearanceMoneyInfo(); }, 6,
         ByteBuilder().i32(40).i32(3).u32(100000).u8(50).u8(12).u8(3).bytes()},
        {[]() -> TransferInfo* { return new PlayerBuyBackInfo(); }, 7,
         ByteBuilder().i32(40).u32(750000).i32(3).bytes()},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TransferInfo> fresh(c.make());
        EXPECT_EQ(fresh->GetType(), c.type);
        EXPECT_EQ(fresh->GetPerson(), nullptr);
        EXPECT_FALSE(fresh->ForgetPerson(nullptr));
        EXPECT_FALSE(fresh->ForgetClub(nullptr));
        // A new clause names no person or club, so nothing is forgotten.
        EXPECT_FALSE(fresh->ForgetPerson(StandIn<Person>(0)));
        EXPECT_FALSE(fresh->ForgetClub(StandIn<Club>(0)));

        std::unique_ptr<TransferInfo> info(c.make());
        Input input(c.stored);
        ASSERT_TRUE(info->Read(input.in)) << int(c.type);
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(WrittenEntry(*info), c.stored);
        // Every prefix shorter than the layout must make Read fail.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            std::unique_ptr<TransferInfo> partial(c.make());
            Input shortInput(Prefix(c.stored, size));
            EXPECT_FALSE(partial->Read(shortInput.in)) << int(c.type) << ", size " << size;
        }
    }
    // The next-sale check value must be 79; new clauses store none and 0.
    NextSalePercentageInfo info;
    // The same bytes as the valid type 5 layout, except that the check byte is 78.
    Input input(ByteBuilder().i32(40).i32(3).u8(25).u8(78).bytes());
    EXPECT_FALSE(info.Read(input.in));
    NextSalePercentageInfo fresh;
    // A new next-sale clause writes -1 for both ids, 0 for the percentage and the check byte 79.
    EXPECT_EQ(WrittenEntry(fresh), ByteBuilder().i32(-1).i32(-1).u8(0).u8(79).bytes());
}
}
