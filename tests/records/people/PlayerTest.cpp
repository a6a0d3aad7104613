/*
 * Tests the Player record. It covers reading every supported file version and writing the newest
 * layout, the three optional parts behind presence bytes, checked constants, and property tags.
 * Ratings forward to a PlayingData record: CreatePlayingData adds it to the database,
 * DeletePlayingData removes it, and ResolvePointers finds it by index. The rest covers own values
 * answered as signed words, the 64-bit preferred-move mask and its names, the ranking value
 * formula, and DescribePositions in its three modes.
 */
#include "database/Database.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/Player.h"
#include "database/records/people/PlayerSubRecords.h"
#include "records/people/RoleFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace people_tests;
using record_tests::Input;

namespace
{
// File versions that PlayerBytes is built for; each test over them reads that version's layout.
const uint16_t kVersions[] = {1050, 1053, 1054, 1066, kCurrentFileVersion};

TEST(Player, ReadsEveryVersionAndWritesTheNewestLayout)
{
    const Bytes newest = PlayerBytes(kCurrentFileVersion).bytes();
    for (uint16_t version : kVersions)
    {
        SCOPED_TRACE(version);
        // Every version encodes the same values, so the checks below are the same for all of them.
        const Bytes stored = PlayerBytes(version).bytes();
        std::unique_ptr<Player> player(new Player());
        Input input(stored, version);
        ASSERT_TRUE(player->Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(player->GetHomeReputation(), 100);
        EXPECT_EQ(player->GetCurrentReputation(), 200);
        EXPECT_EQ(player->GetWorldReputation(), -5);
        EXPECT_EQ(player->GetCurrentAbility(), 150);
        EXPECT_EQ(player->GetPotentialAbility(), 180);
        EXPECT_TRUE(player->IsDeclaredForNation());
        EXPECT_EQ(player->GetWeight(), 75);
        EXPECT_EQ(player->GetHeight(), 180);
        EXPECT_EQ(player->GetStoredValue(), 12345);
        EXPECT_TRUE(player->HasPreferredMove(0));
        EXPECT_TRUE(player->HasPreferredMove(47));
        ASSERT_NE(player->GetCareerStats(), nullptr);
        EXPECT_EQ(player->GetCareerStats()->counters[7], 8);
        ASSERT_NE(player->GetExtraPlayingData(), nullptr);
        ASSERT_NE(player->GetMLSData(), nullptr);
        EXPECT_EQ(player->GetMLSData()->word1, 0xBEEF);
        // Links stay ids until resolved.
        EXPECT_EQ(player->GetPlayingData(), nullptr);
        // Whatever version was read, the Player is written in the current layout.
        EXPECT_EQ(WrittenPart(*player), version >= 1066 ? newest : PlayerBytes(kCurrentFileVersion).bytes());
        // Every prefix of this version's bytes must also fail to read.
        ExpectEveryTruncationFails(stored, version, Reader<Player>());
    }
}

TEST(Player, WithoutOptionalPartsWritesThreeZeroPresenceBytes)
{
    // The false argument builds the record with all three presence bytes zero and no part bytes
    // after them.
    const Bytes stored = PlayerBytes(kCurrentFileVersion, false).bytes();
    Player player;
    Input input(stored);
    ASSERT_TRUE(player.Read(input.in));
    EXPECT_EQ(player.GetCareerStats(), nullptr);
    EXPECT_EQ(player.GetExtraPlayingData(), nullptr);
    EXPECT_EQ(player.GetMLSData(), nullptr);
    EXPECT_EQ(WrittenPart(player), stored);
}

TEST(Player, NewPlayerWritesDefaults)
{
    Player player;
    // A new Player's stored value starts at -1, not zero.
    EXPECT_EQ(player.GetStoredValue(), -1);
    Fixture f;
    f.b.fill(10).u16(0).i32(-1).u32(0).fill(2).u16(10000).u16(0).u16(10000).u8(0).u16(0).u16(0).u8(0);
    f.b.u8(0).i16(0).i16(0).u8(0).u16(0).u16(0).u32(0);
    f.b.fill(11).u32(0).u32(0).u8(0);
    for (int i = 0; i < 4; ++i)
        f.b.i16(0).u16(1900);
    // The first three of these five zero bytes are the presence bytes, which sit before the last
    // 10 bytes. Because they are zero, no part bytes are written.
    f.b.u8(0).i32(-1).u64(0).i32(-1).i16(0).u16(1900).u8(0).u8(0).u8(0).u8(0).u8(0).i16(0).u16(1900).i32(-1);
    EXPECT_EQ(WrittenPart(player), f.bytes());
}

TEST(Player, EveryCheckedConstantFailsTheReadWhenChanged)
{
    for (uint16_t version : kVersions)
    {
        SCOPED_TRACE(version);
        const Fixture f = PlayerBytes(version);
        // Each version has at least 40 constant bytes; each one is changed in turn, and every
        // changed read must fail.
        EXPECT_GE(f.constants.size(), 40u);
        ExpectEveryConstantChecked(f, version, Reader<Player>());
    }
}

TEST(Player, TheWordAfterTheAbilitiesIsIgnoredAndWrittenZero)
{
    Player player;
    // The third argument stores 0xBEEF in the word after the abilities. The read still succeeds,
    // and the expected write is the standard byte image, which holds zero in that word.
    Input input(PlayerBytes(kCurrentFileVersion, true, 0xBEEF).bytes());
    ASSERT_TRUE(player.Read(input.in));
    EXPECT_EQ(WrittenPart(player), PlayerBytes(kCurrentFileVersion).bytes());
}

TEST(Player, AnyNonZeroPresenceOrFlagByteCounts)
{
    Bytes stored = PlayerBytes(kCurrentFileVersion, false).bytes();
    // The three presence bytes stand before the last 10 bytes; the declared
    // flag after the first 34.
    const size_t careerAt = stored.size() - 13;
    const size_t flagAt = 34;
    ASSERT_EQ(stored[flagAt], 1);
    // 7 is non-zero, so it must still mean declared; writing normalises it to 1.
    stored[flagAt] = 7;
    Bytes withCareer = stored;
    // A career presence byte of 2 also counts as present, so the 16 zero bytes of a
    // PlayerCareerStats body are inserted right after it for the read to consume.
    withCareer[careerAt] = 2;
    withCareer.insert(withCareer.begin() + static_cast<std::ptrdiff_t>(careerAt) + 1, 16, 0);
    Player player;
    Input input(withCareer);
    ASSERT_TRUE(player.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_TRUE(player.IsDeclaredForNation());
    EXPECT_NE(player.GetCareerStats(), nullptr);
    const Bytes written = WrittenPart(player);
    EXPECT_EQ(written[flagAt], 1);
    // careerAt still indexes the career presence byte in the output because the part bytes follow
    // it; both bytes are written as 1.
    EXPECT_EQ(written[careerAt], 1);
}

TEST(Player, RatingsForwardToThePlayingDataRecord)
{
    Database db;
    Player player;
    PropertyValue value;
    player.SetGoalkeeper(20);
    // Without a PlayingData record the setter has no effect and the getter answers 0. The property
    // still answers, with 0.
    EXPECT_EQ(player.GetGoalkeeper(), 0);
    ASSERT_TRUE(player.GetProperty(PropertyTag("goal"), value));
    EXPECT_EQ(value.GetInt(), 0);

    ASSERT_TRUE(player.CreatePlayingData(db));
    PlayingData* data = player.GetPlayingData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(db.playingDataTable->GetCount(), 1);
    // A second CreatePlayingData keeps the existing record and adds none.
    ASSERT_TRUE(player.CreatePlayingData(db));
    EXPECT_EQ(player.GetPlayingData(), data);
    EXPECT_EQ(db.playingDataTable->GetCount(), 1);

    struct Case
    {
        const char* tag;
        void (Player::*set)(uint8_t);
        uint8_t (Player::*get)() const;
        uint8_t stored;
        int32_t answered;
    };
    // Stored bytes answer through GetProperty as signed bytes. For example, 200 becomes 200 - 256
    // = -56 and 255 becomes -1, while 127 stays 127.
    const Case cases[] = {
        {"goal", &Player::SetGoalkeeper, &Player::GetGoalkeeper, 20, 20},
        {"wbrs", &Player::SetWingBackRightSide, &Player::GetWingBackRightSide, 15, 15},
        {"cnct", &Player::SetConcentration, &Player::GetConcentration, 200, -56},
        {"dete", &Player::SetDetermination, &Player::GetDetermination, 255, -1},
        {"frro", &Player::SetFreeRole, &Player::GetFreeRole, 127, 127},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        (player.*c.set)(c.stored);
        EXPECT_EQ((player.*c.get)(), c.stored);
        ASSERT_TRUE(player.GetProperty(StringToPropertyTag(c.tag), value));
        EXPECT_EQ(value.GetInt(), c.answered);
    }
    // The value lives in the PlayingData record itself, not in the Player.
    EXPECT_EQ(data->GetGoalkeeper(), 20);
    // Unnamed bytes of the block have no tag.
    EXPECT_FALSE(player.GetProperty(PropertyTag("name"), value));

    // Deleting the record removes it from the table, and the rating getters fall back to 0.
    player.DeletePlayingData(db);
    EXPECT_EQ(player.GetPlayingData(), nullptr);
    EXPECT_EQ(db.playingDataTable->GetCount(), 0);
    EXPECT_EQ(player.GetConcentration(), 0);
}

TEST(Player, OwnValuesAnswerAsSignedWords)
{
    Player player;
    Input input(PlayerBytes(kCurrentFileVersion).bytes());
    ASSERT_TRUE(player.Read(input.in));
    // Weight -2 answers as -2, so the Player's own values are signed 16-bit words rather than
    // bytes.
    player.SetWeight(-2);
    const struct
    {
        const char* tag;
        int32_t expected;
    } cases[] = {{"phmr", 100}, {"pcrr", 200}, {"pwrr", -5}, {"pcra", 150}, {"ppta", 180}, {"heig", 180}, {"weig", -2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        PropertyValue value;
        ASSERT_TRUE(player.GetProperty(StringToPropertyTag(c.tag), value));
        EXPECT_EQ(value.GetInt(), c.expected);
    }
    PropertyValue value;
    // nhmr is not a Player tag, so no value is answered.
    EXPECT_FALSE(player.GetProperty(PropertyTag("nhmr"), value));
}

TEST(Player, ResolvesThePlayingDataByDatabaseId)
{
    Database db;
    // The eight records sit at indices 0 to 7.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(db.playingDataTable->AddRecord(new PlayingData()));
    for (int32_t id : {7, 8, -1})
    {
        SCOPED_TRACE(id);
        Fixture f = PlayerBytes(kCurrentFileVersion);
        Bytes stored = f.bytes();
        // The playing data id follows the five abilities and the ignored word.
        stored[12] = static_cast<uint8_t>(id);
        stored[13] = stored[14] = stored[15] = id < 0 ? 0xFF : 0;
        Player player;
        Input input(stored);
        ASSERT_TRUE(player.Read(input.in));
        player.ResolvePointers(db);
        // Only 7 names an existing index. 8 is one past the last record and -1 means none, so both
        // leave the link null.
        EXPECT_EQ(player.GetPlayingData(), id == 7 ? db.playingDataTable->GetAt(7) : nullptr);
        // The database holds no clubs, so the club link stays null.
        EXPECT_EQ(player.GetClub(), nullptr);
    }
}

TEST(Player, PreferredMovesUseBothHalvesOfTheMask)
{
    Player player;
    // Indices 32 to 63 check that the mask is a full 64-bit value and not a 32-bit one; each bit
    // is set and cleared on its own.
    const struct
    {
        unsigned index;
        uint64_t mask;
    } cases[] = {
        {0, 1}, {31, uint64_t(1) << 31}, {32, uint64_t(1) << 32}, {47, uint64_t(1) << 47}, {63, uint64_t(1) << 63}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(player.SetPreferredMove(c.index, true));
        EXPECT_TRUE(player.HasPreferredMove(c.index));
        EXPECT_EQ(player.GetPreferredMoves(), c.mask);
        EXPECT_TRUE(player.SetPreferredMove(c.index, false));
        EXPECT_EQ(player.GetPreferredMoves(), 0u);
    }
    // Bit 3 (mask 8) stays set while indices from 64 up are rejected, which shows a failed set
    // leaves the mask unchanged.
    player.SetPreferredMove(3, true);
    for (unsigned index : {64u, 65u, 200u})
    {
        EXPECT_FALSE(player.SetPreferredMove(index, true));
        EXPECT_FALSE(player.HasPreferredMove(index));
    }
    EXPECT_EQ(player.GetPreferredMoves(), 8u);
}

TEST(Player, PreferredMoveNames)
{
    wxString text = "kept";
    // Only indices 0 to 47 have names; a failed lookup leaves the text as it was.
    EXPECT_FALSE(GetPreferredMoveName(-1, text));
    EXPECT_FALSE(GetPreferredMoveName(48, text));
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(GetPreferredMoveName(0, text));
    EXPECT_EQ(text, "Runs With Ball Down Left");
    ASSERT_TRUE(GetPreferredMoveName(28, text));
    EXPECT_EQ(text, "Moves Ball To Right Foot Before Dribble Attempt");
    ASSERT_TRUE(GetPreferredMoveName(47, text));
    EXPECT_EQ(text, "Likes To Switch Ball To Other Flank");
}

TEST(Player, RankingValueIsTheLargestOfAbilityWorldAndHalfCurrentReputation)
{
    // The ranking value is max(ability, world, current / 2), with division rounding toward zero.
    // For -9, -5, -10, half of -9 is -4, not -5, so -4 wins; 32767 halves to 16383 and -32768 to
    // -16384.
    const struct
    {
        int16_t current, world, ability, expected;
    } cases[] = {
        {9, 4, 3, 4}, {10, 3, 7, 7},     {10, 6, 2, 6},        {10, 5, 5, 5},
        {0, 0, 0, 0}, {-9, -5, -10, -4}, {32767, 0, 0, 16383}, {-32768, -32768, -32768, -16384},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.world << " " << c.ability);
        Player player;
        player.SetCurrentReputation(c.current);
        player.SetWorldReputation(c.world);
        player.SetCurrentAbility(c.ability);
        EXPECT_EQ(player.GetRankingValue(), c.expected);
    }
}

// Ratings by name for the position tests.
struct Rating
{
    // A BasePlayingData setter, paired with the value to give it.
    void (BasePlayingData::*set)(uint8_t);
    uint8_t value;
};

TEST(Player, DescribePositions)
{
    using P = BasePlayingData;
    // In these cases a rating of 15 qualifies and 14 does not, and a stored 200 is not described
    // at all. Positions list right before left before centre, and a central midfielder rating is
    // absorbed by a defensive midfielder one. Roles sharing the same sides merge with a slash, as
    // in Defender/Midfielder (Right).
    const struct
    {
        const char* name;
        std::vector<Rating> ratings;
        const char* full;
        const char* shortText;
        const char* letters;
    } cases[] = {
        {"nothing", {{&P::SetGoalkeeper, 14}, {&P::SetAttackerCentral, 200}}, "", "", ""},
        {"goalkeeper stops", {{&P::SetGoalkeeper, 17}, {&P::SetAttackerCentral, 20}}, "Goalkeeper", "GK", "A"},
        {"defender left centre",
         {{&P::SetDefenderLeftSide, 16}, {&P::SetDefenderCentral, 16}},
         "Defender (Left, Centre)",
         "D LC",
         "C B"},
        {"defender and wing back",
         {{&P::SetDefenderLeftSide, 15}, {&P::SetWingBackLeftSide, 15}},
         "Defender/Wing Back (Left)",
         "D/WB L",
         "CD B"},
        {"attacking midfielder and forward",
         {{&P::SetAttackingMidfielderCentral, 18}, {&P::SetAttackerCentral, 16}},
         "Attacking Midfielder/Forward (Centre)",
         "AM/F C",
         "GH C"},
        {"striker", {{&P::SetAttackerCentral, 15}}, "Striker", "ST", "I"},
        {"central midfield absorbed",
         {{&P::SetMidfielderCentral, 15}, {&P::SetDefensiveMidfielderCentral, 15}},
         "Defensive Midfielder",
         "DM",
         "E"},
        {"right before left before centre",
         {{&P::SetMidfielderLeftSide, 15}, {&P::SetMidfielderCentral, 15}, {&P::SetMidfielderRightSide, 15}},
         "Midfielder (Right, Left, Centre)",
         "M RLC",
         "F A"},
        {"defender and midfielder merge",
         {{&P::SetDefenderRightSide, 15}, {&P::SetMidfielderRightSide, 15}},
         "Defender/Midfielder (Right)",
         "D/M R",
         "CF A"},
        {"sweeper, wing backs to midfield",
         {{&P::SetSweeper, 20}, {&P::SetWingBackLeftSide, 15}, {&P::SetMidfielderLeftSide, 15}},
         "Sweeper, Wing Back/Midfielder (Left)",
         "SW, WB/M L",
         "BDF B"},
        {"free role forward",
         {{&P::SetFreeRole, 15}, {&P::SetAttackerCentral, 15}, {&P::SetMidfielderCentral, 15}},
         "Midfielder (Centre), Forward (Centre)",
         "M C, F C",
         "F CH C"},
        {"wide attacking midfielder",
         {{&P::SetAttackingMidfielderLeftSide, 15}, {&P::SetMidfielderRightSide, 15}},
         "Attacking Midfielder (Right, Left)",
         "AM RL",
         "G A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BasePlayingData ratings;
        for (const Rating& r : c.ratings)
            (ratings.*r.set)(r.value);
        const struct
        {
            int mode;
            const char* expected;
        } modes[] = {{kPositionsFull, c.full}, {kPositionsShort, c.shortText}, {kPositionsSortLetters, c.letters}};
        for (const auto& m : modes)
        {
            wxString text;
            DescribePositions(ratings, m.mode, text);
            EXPECT_EQ(text, m.expected) << "mode " << m.mode;
        }
    }
    // Appends to what the text holds.
    BasePlayingData striker;
    striker.SetAttackerCentral(15);
    // DescribePositions appends to the text, joining to non-empty text with a comma and a space.
    wxString text = "X";
    DescribePositions(striker, kPositionsFull, text);
    EXPECT_EQ(text, "X, Striker");
}
}
