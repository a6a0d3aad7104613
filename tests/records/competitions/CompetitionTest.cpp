/*
 * Checks the Competition record: reading its stored layout across file versions, where files
 * before 1025 carry an extra byte, and refusing bytes whose fixed values differ. It also covers
 * writing the shorter client layout, the values a new competition starts with, its properties and
 * resolving its continent. Each competition's list of history entries is checked as entries are
 * resolved, added, removed or forgotten through the Database tables. CompetitionBytes builds one
 * stored record and lets each test vary the version-dependent byte, the references and the fixed
 * values.
 */
#include "database/Database.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/places/Continent.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

using namespace team_link_tests;

namespace
{
// pad < 0 leaves out the byte of files before 1025; client leaves out the
// two constants and the squad numbers flag.
Bytes CompetitionBytes(int pad, int32_t continent, int32_t nation, bool client = false, uint16_t zero16 = 0,
                       int32_t minusOne = -1)
{
    ByteBuilder b;
    b.u8(7).u8(0xF0);
    if (pad >= 0)
        b.u8(static_cast<uint8_t>(pad));
    // This is the only byte 3 in the record, so it is the design GetColours reports; it and the
    // three words before it survive InitNew below.
    b.u16(0x1234).u16(0x0F0F).u16(0xFFFF).u8(3);
    // zero16 and minusOne default to values Read accepts; each refused case below changes exactly
    // one of them.
    b.u16(8500).u16(zero16).u8(0).u8(2).i32(continent).i32(nation).i32(minusOne);
    if (!client)
        b.i32(-1).i32(-1).u8(1);
    b.u32(0xDEADBEEF).u16(0xBEEF);
    return Ids(b).bytes();
}

TEST(Competition, StoredLayoutAtEachVersionAndInTheClientFile)
{
    const auto check = [](const Competition& competition) {
        EXPECT_EQ(competition.GetReputation(), 8500);
        EXPECT_EQ(competition.GetCompetitionLevel(), 2);
        EXPECT_TRUE(competition.GetUsesSquadNumbers());
        EXPECT_EQ(const_cast<Competition&>(competition).GetColours().GetDesign(), 3);
    };
    const Bytes current = CompetitionBytes(-1, 1, 2);
    // Versions 1025 and newer read the record without the pad byte; 1024 and 1016 read it with the
    // pad byte and pass the current layout as a fourth entry.
    RunByteCases<Competition>({
        {"newest", kCurrentFileVersion, current, {}, check},
        {"first without the pad byte", 1025, current, {}, check},
        {"last with the pad byte", 1024, CompetitionBytes(0, 1, 2), current, check},
        {"oldest", 1016, CompetitionBytes(0, 1, 2), current, check},
    });

    struct Refused
    {
        const char* name;
        uint16_t version;
        Bytes stored;
    };
    // Each image differs from an accepted one in a single value: the pad byte 1 at version 1024,
    // the zero word 1, or the word after nation 0 instead of -1.
    const Refused refused[] = {
        {"pad byte not zero", 1024, CompetitionBytes(1, 1, 2)},
        {"zero word not zero", kCurrentFileVersion, CompetitionBytes(-1, 1, 2, false, 1)},
        {"constant not -1", kCurrentFileVersion, CompetitionBytes(-1, 1, 2, false, 0, 0)},
    };
    for (const Refused& r : refused)
    {
        std::unique_ptr<Competition> competition(new Competition());
        record_tests::Input input(r.stored, r.version);
        EXPECT_FALSE(competition->Read(input.in)) << r.name;
    }

    std::unique_ptr<Competition> competition(new Competition());
    record_tests::Input input(current);
    ASSERT_TRUE(competition->Read(input.in));
    // Written with the second argument true, the two -1 words and the squad numbers flag are left
    // out, matching CompetitionBytes with client set.
    EXPECT_EQ(WrittenRecord(*competition, true), CompetitionBytes(-1, 1, 2, true));
}

TEST(Competition, NewCompetitionAndItsProperties)
{
    std::unique_ptr<Competition> competition(new Competition());
    record_tests::Input input(CompetitionBytes(-1, 1, 2));
    ASSERT_TRUE(competition->Read(input.in));
    // InitNew runs after a full read, so the expected bytes show what it resets: the leading 7 and
    // 0xF0, reputation 8500, level 2, the references, flag 1 and 0xDEADBEEF all become 0 or -1,
    // while the colour words and design 3 stay.
    ASSERT_TRUE(competition->InitNew());
    ByteBuilder b;
    b.u8(0).u8(0).u16(0x1234).u16(0x0F0F).u16(0xFFFF).u8(3).u16(0).u16(0).u8(0).u8(0).i32(-1).i32(-1).i32(-1);
    b.i32(-1).i32(-1).u8(0).u32(0).u16(0).i32(-1).i32(competition->GetUniqueId());
    EXPECT_EQ(WrittenRecord(*competition), b.bytes());

    Database db;
    competition->SetReputation(900);
    PropertyValue value;
    // repu reflects SetReputation at once, so the change to 900 shows without a write.
    ASSERT_TRUE(competition->GetProperty(PropertyTag("repu"), value));
    EXPECT_EQ(value.GetInt(), 900);
    for (uint32_t tag : {PropertyTag("cont"), PropertyTag("nati")})
    {
        ASSERT_TRUE(competition->GetProperty(tag, value));
        EXPECT_EQ(value.GetRecord(), nullptr);
    }
}

TEST(Competition, ResolvesItsContinentAndListsTheHistoriesThatNameIt)
{
    Database db;
    Competition* competitions[2];
    for (Competition*& competition : competitions)
    {
        competition = new Competition();
        ASSERT_TRUE(db.competitionTable->AddRecord(competition));
    }
    Continent* continent = new Continent();
    ASSERT_TRUE(db.continentTable->AddRecord(continent));
    // Continent index 0 names the one continent added; nation index 7 names none and stays null.
    record_tests::Input input(CompetitionBytes(-1, 0, 7));
    ASSERT_TRUE(competitions[0]->Read(input.in));
    competitions[0]->ResolvePointers(db);
    EXPECT_EQ(competitions[0]->GetContinent(), continent);
    EXPECT_EQ(competitions[0]->GetNation(), nullptr);
    PropertyValue value;
    ASSERT_TRUE(competitions[0]->GetProperty(PropertyTag("cont"), value));
    EXPECT_EQ(value.GetRecord(), static_cast<StringClient*>(continent));

    // Competition indices 0, 1, 0, 5, -1: entries 0 and 2 belong to competitions[0], entry 1 to
    // competitions[1], and 5 and -1 to none, so the counts are 2 and 1.
    for (int32_t competition : {0, 1, 0, 5, -1})
    {
        CompetitionHistory* history = new CompetitionHistory();
        record_tests::Input historyInput(CompetitionHistoryBytes(competition, -1, -1, -1, -1, -1, -1));
        ASSERT_TRUE(history->Read(historyInput.in));
        ASSERT_TRUE(db.competitionHistoryTable->AddRecord(history));
    }
    db.competitionHistoryTable->ResolveTable(db, nullptr);
    ASSERT_EQ(competitions[0]->GetHistoryCount(), 2u);
    EXPECT_EQ(competitions[0]->GetHistoryAt(0), db.competitionHistoryTable->GetAt(0));
    EXPECT_EQ(competitions[0]->GetHistoryAt(1), db.competitionHistoryTable->GetAt(2));
    // An index past the count gives null rather than failing.
    EXPECT_EQ(competitions[0]->GetHistoryAt(2), nullptr);
    ASSERT_EQ(competitions[1]->GetHistoryCount(), 1u);

    // Deleting a competition deletes its entries, which leave its list;
    // the others stay.
    db.competitionHistoryTable->ForgetCompetition(competitions[0]);
    EXPECT_EQ(competitions[0]->GetHistoryCount(), 0u);
    EXPECT_EQ(competitions[1]->GetHistoryCount(), 1u);
    // Two of the five entries are deleted, leaving 3.
    EXPECT_EQ(db.competitionHistoryTable->GetCount(), 3);
}

TEST(Competition, AddAndRemoveHistory)
{
    Database db;
    Competition* competition = new Competition();
    Competition* other = new Competition();
    ASSERT_TRUE(db.competitionTable->AddRecord(competition));
    ASSERT_TRUE(db.competitionTable->AddRecord(other));

    // AddHistory adds an entry to the history table and links it to this competition, so three
    // calls give three table entries and a count of 2 here.
    CompetitionHistory* first = competition->AddHistory(db);
    ASSERT_NE(first, nullptr);
    CompetitionHistory* second = competition->AddHistory(db);
    CompetitionHistory* foreign = other->AddHistory(db);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(first->competition.Get(), competition);
    // A new entry has a non-negative unique id as soon as AddHistory returns it.
    EXPECT_GE(first->GetUniqueId(), 0);
    EXPECT_EQ(competition->GetHistoryCount(), 2u);
    EXPECT_EQ(db.competitionHistoryTable->GetCount(), 3);

    // An entry of another competition, or none, is left alone.
    EXPECT_FALSE(competition->RemoveHistory(db, foreign));
    EXPECT_FALSE(competition->RemoveHistory(db, nullptr));
    EXPECT_EQ(db.competitionHistoryTable->GetCount(), 3);
    EXPECT_EQ(other->GetHistoryAt(0), foreign);

    EXPECT_TRUE(competition->RemoveHistory(db, first));
    EXPECT_EQ(competition->GetHistoryCount(), 1u);
    EXPECT_EQ(competition->GetHistoryAt(0), second);
    EXPECT_EQ(db.competitionHistoryTable->GetCount(), 2);
    // Removing the entry at table index 0 moves second down to index 0, so table positions change
    // after a removal.
    EXPECT_EQ(db.competitionHistoryTable->IndexOf(second), 0);
}
}
