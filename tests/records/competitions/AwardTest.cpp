/*
 * Checks the Award record against hand-built byte images. It covers reading at the oldest and
 * newest file versions, refusing any of its thirteen fixed constants when one is altered, writing
 * back the same bytes and the layout of a new award. It also covers the rules SetAwardType and
 * SetDateRule apply to other fields, the code-to-text tables, and resolving references and history
 * lists through a Database. AwardBytes builds one stored record field by field and Constants
 * appends the fixed tail, so each test can vary the references or spoil exactly one constant.
 */
#include "database/Database.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/AwardHistory.h"
#include "records/CodeTextCases.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace team_link_tests;

namespace
{
// The constants behind the stored fields: u8 0, i32 2, eight i32 -1, then
// u8 3, 2, 17; index picks one to spoil (-1 none).
ByteBuilder& Constants(ByteBuilder& b, int spoil)
{
    int i = 0;
    // Counts every value it hands out, so only the one whose index equals spoil comes out one
    // higher; with spoil 2 the first of the eight 0xFFFFFFFF words wraps to 0, and with spoil -1
    // no index matches.
    const auto next = [&](uint32_t v) { return i++ == spoil ? v + 1 : v; };
    b.u8(static_cast<uint8_t>(next(0))).u32(next(2));
    for (int k = 0; k < 8; ++k)
        b.u32(next(0xFFFFFFFF));
    b.u8(static_cast<uint8_t>(next(3))).u8(static_cast<uint8_t>(next(2))).u8(static_cast<uint8_t>(next(17)));
    return b;
}
// Matches the values Constants passes through next: 1 + 1 + 8 + 3 = 13, so the spoil loop below
// alters each one in turn.
constexpr int kConstantCount = 13;

Bytes AwardBytes(int32_t continent, int32_t nation, int32_t competition, int spoil = -1)
{
    ByteBuilder b;
    // Voting is the third byte, 8 here; the two leading bytes and the u16 1, 2, 3 and u8 4 that
    // follow are not read back by these tests.
    b.u8(0x11).u8(0x22).u8(8);
    b.u16(1).u16(2).u16(3).u8(4);
    // Award type 0xFF is read back as -1, and date rule 6 is the rule that keeps the date 45,
    // 2007.
    b.u16(9000).u16(0xFFFF).u8(0xFF).u8(6).i16(45).u16(2007);
    b.i32(continent).i32(nation);
    // Formation 25 and maximum age 23 are the starting values that TypeAndDateRuleRules expects
    // SetAwardType to keep or clear.
    b.u8(5).u8(25).u8(23).u8(19).u8(20).i32(competition).u8(8);
    Constants(b, spoil);
    return Ids(b).bytes();
}

TEST(Award, StoredLayoutWithItsConstants)
{
    const auto check = [](const Award& award) {
        EXPECT_EQ(award.GetVoting(), 8);
        EXPECT_EQ(award.GetReputation(), 9000);
        EXPECT_EQ(award.GetNationalReputation(), 0xFFFF);
        EXPECT_EQ(award.GetAwardType(), -1);
        EXPECT_EQ(award.GetDateRule(), 6);
        ExpectDate(award.GetAwardDate(), 45, 2007);
        EXPECT_EQ(award.GetRunBy(), 5);
        EXPECT_EQ(award.GetFormation(), 25);
        EXPECT_EQ(award.GetMaximumAge(), 23);
        EXPECT_EQ(award.GetWinnerHomeReputation(), 19);
        EXPECT_EQ(award.GetWinnerWorldReputation(), 20);
        EXPECT_EQ(award.GetBased(), 8);
    };
    const Bytes bytes = AwardBytes(1, 2, 3);
    // The same bytes are accepted at version 1016 and at the current version, so the layout is the
    // same at both ends of that range.
    RunByteCases<Award>({
        {"newest", kCurrentFileVersion, bytes, {}, check},
        {"oldest", 1016, bytes, {}, check},
    });
    // Altering any single constant must make Read fail; the streamed text names which index was
    // spoiled.
    for (int spoil = 0; spoil < kConstantCount; ++spoil)
    {
        std::unique_ptr<Award> award(new Award());
        record_tests::Input input(AwardBytes(1, 2, 3, spoil));
        EXPECT_FALSE(award->Read(input.in)) << "constant " << spoil;
    }
    std::unique_ptr<Award> award(new Award());
    record_tests::Input input(bytes);
    ASSERT_TRUE(award->Read(input.in));
    // Written with the second argument true, the record reproduces the stored bytes, constants
    // included.
    EXPECT_EQ(WrittenRecord(*award, true), bytes);
}

TEST(Award, NewAwardIsOfTypeIgnore)
{
    std::unique_ptr<Award> award(new Award());
    ASSERT_TRUE(award->InitNew());
    EXPECT_EQ(award->GetAwardType(), -1);
    ByteBuilder b;
    // A new award writes zero voting, reputation and national reputation, type byte 255 (read back
    // as -1), date rule 0 and the date as 0 and 1900.
    b.u8(0).u8(0).u8(0).u16(0x7FFF).u16(0).u16(0x7FFF).u8(1).u16(0).u16(0).u8(255).u8(0).i16(0).u16(1900);
    b.i32(-1).i32(-1).u8(0).u8(0).u8(0).u8(0).u8(0).i32(-1).u8(0);
    // The constants are written unspoiled, followed by -1 and the award's unique id.
    Constants(b, -1).i32(-1).i32(award->GetUniqueId());
    EXPECT_EQ(WrittenRecord(*award), b.bytes());
}

TEST(Award, TypeAndDateRuleRules)
{
    struct TypeCase
    {
        int8_t type;
        uint8_t maximumAge;
        uint8_t formation;
    };
    // Starting from maximum age 23 and formation 25.
    const TypeCase types[] = {
        {1, 23, 25}, // "Team": both kept
        {2, 0, 0}, // "Fair Play Team": both cleared
        {3, 23, 0}, // "Manager": age kept
        {-1, 0, 0}, // "Ignore"
        {0, 0, 0}, // "Not Set"
        {15, 0, 0}, // "Goal"
        {31, 0, 0}, // "Quickest Goal"
        {34, 0, 0}, // "Most Improved Team"
        {37, 23, 0}, // "Defensive Player"
        {38, 0, 0}, // past the table
        {-2, 0, 0}, // below the table
        {-128, 0, 0},
    };
    // Each case reads a fresh award with every reference at -1, so only the type change acts on
    // maximum age and formation.
    for (const TypeCase& c : types)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::unique_ptr<Award> award(new Award());
        record_tests::Input input(AwardBytes(-1, -1, -1));
        ASSERT_TRUE(award->Read(input.in));
        // The type is stored as given even outside the named range (38, -2, -128); maximum age
        // survives only for types AwardTypeAllowsMaximumAge accepts, and among these cases
        // formation survives only for type 1.
        award->SetAwardType(c.type);
        EXPECT_EQ(award->GetAwardType(), c.type);
        EXPECT_EQ(award->GetMaximumAge(), c.maximumAge);
        EXPECT_EQ(award->GetFormation(), c.formation);
    }

    // Only rule 6, On Specified Date, keeps a date set beforehand; every other rule, out-of-range
    // 255 included, empties it, while GetDateRule still returns the rule as set.
    for (uint8_t rule : {0, 1, 5, 6, 7, 8, 9, 255})
    {
        SCOPED_TRACE(static_cast<int>(rule));
        Award award;
        award.SetAwardDate(ShortDate(100, 2006));
        award.SetDateRule(rule);
        EXPECT_EQ(award.GetDateRule(), rule);
        EXPECT_EQ(award.GetAwardDate().IsEmpty(), rule != 6);
    }
}

TEST(Award, MaximumAgeByType)
{
    // Out-of-range types at both ends, -128 and 127, are refused like the named types without an
    // age limit.
    const int8_t without[] = {-128, -2, -1, 0, 2, 15, 17, 18, 19, 31, 32, 34, 38, 127};
    const int8_t with[] = {1, 3, 4, 14, 16, 20, 30, 33, 35, 36, 37};
    for (int8_t type : without)
        EXPECT_FALSE(AwardTypeAllowsMaximumAge(type)) << int(type);
    for (int8_t type : with)
        EXPECT_TRUE(AwardTypeAllowsMaximumAge(type)) << int(type);
}

TEST(Award, CodeTexts)
{
    using namespace record_tests;
    const CodeTextFunction voting = CodeTexts(GetAwardVotingName);
    const CodeTextFunction type = CodeTexts(GetAwardTypeName);
    const CodeTextFunction rule = CodeTexts(GetAwardDateRuleName);
    const CodeTextFunction based = CodeTexts(GetAwardBasedName);
    // A null text marks a code with no name; -1 and 255 both give Ignore, so the type byte 255
    // counts as -1, and the named ranges end at 8 for voting, date rule and based and at 37 for
    // type.
    RunCodeTextCases({
        {"voting", voting, 0, "Invalid"},
        {"voting", voting, 2, "Competition Club Manager"},
        {"voting", voting, 8, "Any Manager"},
        {"voting", voting, 9, nullptr},
        {"type", type, -2, nullptr},
        {"type", type, -1, "Ignore"},
        {"type", type, 255, "Ignore"},
        {"type", type, 0, "Not Set"},
        {"type", type, 1, "Team"},
        {"type", type, 32, "100th League Goal"},
        {"type", type, 37, "Defensive Player"},
        {"type", type, 38, nullptr},
        {"date rule", rule, 0, "Invalid"},
        {"date rule", rule, 6, "On Specified Date"},
        {"date rule", rule, 8, "Of The Opening Or Closing Season"},
        {"date rule", rule, 9, nullptr},
        {"based", based, 0, "Not Set"},
        {"based", based, 7, "Domestic Based African"},
        {"based", based, 8, "Based Continent Anyone"},
        {"based", based, 9, nullptr},
    });
}

TEST(Award, ReferencesPropertiesAndHistories)
{
    Database db;
    Award* awards[2];
    for (Award*& award : awards)
    {
        award = new Award();
        ASSERT_TRUE(db.awardTable->AddRecord(award));
    }
    Competition* competition = new Competition();
    ASSERT_TRUE(db.competitionTable->AddRecord(competition));
    // Competition index 0 names the one competition added, while continent index 3 names no added
    // continent and resolves to null.
    record_tests::Input input(AwardBytes(3, -1, 0));
    ASSERT_TRUE(awards[0]->Read(input.in));
    awards[0]->ResolvePointers(db);
    EXPECT_EQ(awards[0]->GetCompetition(), competition);
    EXPECT_EQ(awards[0]->GetContinent(), nullptr);

    struct IntCase
    {
        uint32_t tag;
        int32_t value;
    };
    const IntCase ints[] = {{PropertyTag("repu"), 9000},
                            {PropertyTag("ntrp"), 0xFFFF},
                            {PropertyTag("wnhr"), 19},
                            {PropertyTag("wnwr"), 20}};
    PropertyValue value;
    for (const IntCase& c : ints)
    {
        ASSERT_TRUE(awards[0]->GetProperty(c.tag, value));
        EXPECT_EQ(value.GetInt(), c.value);
    }
    ASSERT_TRUE(awards[0]->GetProperty(PropertyTag("divi"), value));
    EXPECT_EQ(value.GetRecord(), static_cast<StringClient*>(competition));
    for (uint32_t tag : {PropertyTag("cont"), PropertyTag("nati")})
    {
        ASSERT_TRUE(awards[0]->GetProperty(tag, value));
        EXPECT_EQ(value.GetRecord(), nullptr);
    }

    // Award indices 1, 0, 1, 9: table entries 0 and 2 belong to awards[1], entry 1 to awards[0]
    // and 9 to no award, so ResolveTable gives counts of 2 and 1 in table order.
    for (int32_t award : {1, 0, 1, 9})
    {
        AwardHistory* history = new AwardHistory();
        record_tests::Input historyInput(AwardHistoryBytes(award, -1, -1, -1));
        ASSERT_TRUE(history->Read(historyInput.in));
        ASSERT_TRUE(db.awardHistoryTable->AddRecord(history));
    }
    db.awardHistoryTable->ResolveTable(db, nullptr);
    ASSERT_EQ(awards[1]->GetHistoryCount(), 2u);
    EXPECT_EQ(awards[1]->GetHistoryAt(0), db.awardHistoryTable->GetAt(0));
    EXPECT_EQ(awards[1]->GetHistoryAt(1), db.awardHistoryTable->GetAt(2));
    ASSERT_EQ(awards[0]->GetHistoryCount(), 1u);

    // Forgetting awards[1] deletes its two entries, leaving 4 - 2 = 2 in the table and the entry
    // of awards[0] untouched.
    db.awardHistoryTable->ForgetAward(awards[1]);
    EXPECT_EQ(awards[1]->GetHistoryCount(), 0u);
    EXPECT_EQ(awards[0]->GetHistoryCount(), 1u);
    EXPECT_EQ(db.awardHistoryTable->GetCount(), 2);
}
}
