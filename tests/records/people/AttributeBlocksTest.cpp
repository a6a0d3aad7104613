/*
 * Checks the two fixed-size rating blocks, BasePlayingData with 79 ratings after one flag byte and
 * BaseNonPlayingData with 40 ratings and no flag, through one typed suite driven by PlayingBlock
 * and StaffBlock. Each trait gives the block type, its weightings array, the rating count, whether
 * a flag byte leads, and a table of tagged ratings. Ratings builds recognisable bytes and
 * StoredBlock wraps them in the stored layout. The tests cover reading and writing back,
 * truncation, tag lookup, the named accessors and the weightings arrays. A last plain test covers
 * how the playing block stores its flag.
 */
#include "database/records/people/BaseNonPlayingData.h"
#include "database/records/people/BasePlayingData.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace record_tests;

namespace
{
// A named rating: its position, tag and accessors.
template <class Block>
struct Named
{
    // One-based index into the block's ratings, the value compared with FindRatingPosition and
    // passed to GetRatingAt.
    int position;
    // Four-character name turned into a property tag with StringToPropertyTag.
    const char* tag;
    // Named getter and setter, used to prove that each reaches the same byte as
    // GetRatingAt(position).
    std::function<uint8_t(const Block&)> get;
    std::function<void(Block&, uint8_t)> set;
};

// Trait for BasePlayingData: 79 ratings stored after one flag byte, so a stored block is 80 bytes.
struct PlayingBlock
{
    using Block = BasePlayingData;
    using Array = PositionWeightings;
    static constexpr int kCount = 79;
    static constexpr bool kHasFlag = true;
    // The first and last bytes, both sides of the unnamed runs and a few
    // between.
    static std::vector<Named<Block>> Rows()
    {
        // Positions 1 and 79 are the ends of the block, so a wrong offset or count shows up at the
        // edges.
        return {
            {1, "goal", &Block::GetGoalkeeper, &Block::SetGoalkeeper},
            {2, "swep", &Block::GetSweeper, &Block::SetSweeper},
            {9, "frro", &Block::GetFreeRole, &Block::SetFreeRole},
            {13, "dfls", &Block::GetDefenderLeftSide, &Block::SetDefenderLeftSide},
            {25, "wbrs", &Block::GetWingBackRightSide, &Block::SetWingBackRightSide},
            {40, "comm", &Block::GetCommunication, &Block::SetCommunication},
            {41, "kick", &Block::GetKicking, &Block::SetKicking},
            {59, "ttpb", &Block::GetTendencyToPunchBall, &Block::SetTendencyToPunchBall},
            {77, "dete", &Block::GetDetermination, &Block::SetDetermination},
            {79, "cnct", &Block::GetConcentration, &Block::SetConcentration},
        };
    }
    // Tags of the other block only.
    static std::vector<uint32_t> ForeignTags() { return {StringToPropertyTag("atta"), StringToPropertyTag("cota")}; }
};

// Trait for BaseNonPlayingData: 40 ratings and no flag byte, so a stored block is exactly 40
// bytes.
struct StaffBlock
{
    using Block = BaseNonPlayingData;
    using Array = JobWeightings;
    static constexpr int kCount = 40;
    static constexpr bool kHasFlag = false;
    static std::vector<Named<Block>> Rows()
    {
        return {
            {1, "atta", &Block::GetAttacking, &Block::SetAttacking},
            {6, "uofr", &Block::GetFreeRoles, &Block::SetFreeRoles},
            {14, "dete", &Block::GetDetermination, &Block::SetDetermination},
            {26, "widt", &Block::GetWidth, &Block::SetWidth},
            {28, "cogk", &Block::GetCoachingGoalkeepers, &Block::SetCoachingGoalkeepers},
            {38, "comn", &Block::GetCoachingMental, &Block::SetCoachingMental},
            {40, "cota", &Block::GetCoachingTactical, &Block::SetCoachingTactical},
        };
    }
    // Tags of ratings that exist only on the playing block, which the staff block must not answer.
    static std::vector<uint32_t> ForeignTags() { return {StringToPropertyTag("goal"), StringToPropertyTag("cnct")}; }
};

// Distinct ratings: 255 first, 0 second, none of the others 0.
Bytes Ratings(int count, int shift = 0)
{
    // Position 1 holds 255 and position 2 holds 0, so the extremes are covered. Other positions
    // hold position*3+17+shift, truncated to a byte. For example, position 3 gives 26 and position
    // 79 with no shift gives 254.
    Bytes ratings;
    for (int position = 1; position <= count; ++position)
        ratings.push_back(position == 1 ? 255 : position == 2 ? 0 : static_cast<uint8_t>(position * 3 + 17 + shift));
    return ratings;
}

template <class T>
Bytes StoredBlock(uint8_t flag, const Bytes& ratings)
{
    // The flag byte comes first and is written only when the trait has one. Staff blocks ignore
    // the flag argument.
    ByteBuilder b;
    if (T::kHasFlag)
        b.u8(flag);
    return b.raw(ratings).bytes();
}

template <class T>
class AttributeBlock : public ::testing::Test
{
};

using BlockKinds = ::testing::Types<PlayingBlock, StaffBlock>;
// Every TYPED_TEST below runs once with PlayingBlock and once with StaffBlock.
TYPED_TEST_SUITE(AttributeBlock, BlockKinds);

TYPED_TEST(AttributeBlock, ReadsEveryByteAndWritesItBack)
{
    using Block = typename TypeParam::Block;
    const Bytes ratings = Ratings(TypeParam::kCount);
    const Bytes stored = StoredBlock<TypeParam>(1, ratings);

    Input input(stored);
    auto block = std::make_unique<Block>();
    ASSERT_TRUE(block->Read(input.in));
    // Read must consume the whole stored block, flag included, and nothing more.
    EXPECT_EQ(input.Left(), 0u);
    for (int position = 1; position <= TypeParam::kCount; ++position)
        EXPECT_EQ(block->GetRatingAt(position), ratings[position - 1]) << "position " << position;
    // Positions are one-based, so 0 and kCount+1 fall outside the block and read as 0.
    EXPECT_EQ(block->GetRatingAt(0), 0);
    EXPECT_EQ(block->GetRatingAt(TypeParam::kCount + 1), 0);

    // Writing must reproduce the stored bytes exactly, including a flag of 1.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return block->Write(out); }), stored);
}

TYPED_TEST(AttributeBlock, EveryTruncationFails)
{
    using Block = typename TypeParam::Block;
    const Bytes stored = StoredBlock<TypeParam>(1, Ratings(TypeParam::kCount));
    // Every prefix from empty up to one byte short must make Read fail.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input input(Prefix(stored, size));
        auto block = std::make_unique<Block>();
        EXPECT_FALSE(block->Read(input.in)) << "size " << size;
    }
}

TYPED_TEST(AttributeBlock, EachTagAnswersItsByte)
{
    using Block = typename TypeParam::Block;
    const Bytes ratings = Ratings(TypeParam::kCount);
    Input input(StoredBlock<TypeParam>(0, ratings));
    Block block;
    ASSERT_TRUE(block.Read(input.in));

    for (const auto& row : TypeParam::Rows())
    {
        SCOPED_TRACE(row.tag);
        int found = 0;
        // FindRatingPosition is static and maps a tag to its one-based position without needing a
        // block.
        EXPECT_TRUE(Block::FindRatingPosition(StringToPropertyTag(row.tag), found));
        EXPECT_EQ(found, row.position);
        PropertyValue value;
        ASSERT_TRUE(block.GetRatingProperty(StringToPropertyTag(row.tag), value));
        EXPECT_EQ(value.GetKind(), PropertyValue::kInteger);
        // The property value is the raw byte at that position, returned as an integer.
        EXPECT_EQ(value.GetInt(), ratings[row.position - 1]);
    }

    // The unknown tags are zero, all-ones, a tag from neither block, an upper-case variant, which
    // shows matching is case-sensitive, and a two-character tag.
    std::vector<uint32_t> unknown = {0, 0xFFFFFFFFu, StringToPropertyTag("name"), StringToPropertyTag("GOAL"),
                                     StringToPropertyTag("go")};
    for (uint32_t tag : TypeParam::ForeignTags())
        unknown.push_back(tag);
    for (uint32_t tag : unknown)
    {
        PropertyValue value;
        // -7 is outside every valid position, so an unchanged value proves a failed lookup leaves
        // its output alone.
        int found = -7;
        EXPECT_FALSE(block.GetRatingProperty(tag, value)) << std::hex << tag;
        // A failed lookup must leave the PropertyValue at kNone rather than half-filled.
        EXPECT_EQ(value.GetKind(), PropertyValue::kNone);
        EXPECT_FALSE(Block::FindRatingPosition(tag, found));
        EXPECT_EQ(found, -7);
    }
}

TYPED_TEST(AttributeBlock, AccessorsReachTheirPositions)
{
    using Block = typename TypeParam::Block;
    for (const auto& row : TypeParam::Rows())
        for (uint8_t value : {uint8_t(0), uint8_t(255), uint8_t(100)})
        {
            SCOPED_TRACE(row.tag);
            Block block;
            // Every rating starts at 1, so a setter that writes the wrong position changes a
            // neighbour.
            for (int p = 1; p <= TypeParam::kCount; ++p)
                block.SetRatingAt(p, 1);
            row.set(block, value);
            EXPECT_EQ(row.get(block), value);
            EXPECT_EQ(block.GetRatingAt(row.position), value);
            // The neighbour checked is position 1, or position 2 when the row itself is position
            // 1. It must still hold 1.
            EXPECT_EQ(block.GetRatingAt(row.position == 1 ? 2 : 1), 1);
        }
}

TYPED_TEST(AttributeBlock, SerializeRatingsCarriesTheRatingsAlone)
{
    using Block = typename TypeParam::Block;
    const Bytes ratings = Ratings(TypeParam::kCount, 5);

    // The trailing 0xEE byte is a guard. Exactly one byte left afterwards shows SerializeRatings
    // reads kCount bytes and no flag byte, even for the playing block.
    Input input(ByteBuilder().raw(ratings).u8(0xEE).bytes());
    auto block = std::make_unique<Block>();
    DataArchive reading(input.in);
    ASSERT_TRUE(block->SerializeRatings(reading));
    EXPECT_EQ(input.Left(), 1u);

    // Writing through a DataArchive gives the bare ratings with no flag byte, unlike Write.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) {
                  DataArchive writing(out);
                  return block->SerializeRatings(writing);
              }),
              ratings);

    // Each shorter prefix of the ratings must make the archive read fail.
    for (size_t size = 0; size < ratings.size(); ++size)
    {
        Input shortInput(Prefix(ratings, size));
        DataArchive shortReading(shortInput.in);
        EXPECT_FALSE(block->SerializeRatings(shortReading)) << "size " << size;
    }
}

TYPED_TEST(AttributeBlock, NewAndInitNewAreAllZero)
{
    using Block = typename TypeParam::Block;
    // Expected zero image: a flag of 0 (when the block has one) followed by kCount zero bytes.
    const Bytes zero = StoredBlock<TypeParam>(0, Bytes(TypeParam::kCount, 0));
    auto fresh = std::make_unique<Block>();
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return fresh->Write(out); }), zero);

    Input input(StoredBlock<TypeParam>(9, Ratings(TypeParam::kCount)));
    auto block = std::make_unique<Block>();
    ASSERT_TRUE(block->Read(input.in));
    // After a read with flag 9 and non-zero ratings, InitNew must clear the flag and every rating,
    // matching a newly built block.
    EXPECT_TRUE(block->InitNew());
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return block->Write(out); }), zero);
}

TYPED_TEST(AttributeBlock, WeightingsSkipAbsentElementsAndWriteThePresentOnes)
{
    using Array = typename TypeParam::Array;
    const Bytes first = StoredBlock<TypeParam>(1, Ratings(TypeParam::kCount, 1));
    const Bytes second = StoredBlock<TypeParam>(0, Ratings(TypeParam::kCount, 2));

    // Array layout: a count byte, then for each element a presence byte, followed by the block
    // only when that byte is 1. Here the count is 3, but the middle element is absent and brings
    // no bytes.
    Input input(ByteBuilder().u8(3).u8(1).raw(first).u8(0).u8(1).raw(second).bytes());
    Array array;
    ASSERT_TRUE(array.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    // The absent element is dropped, so only two blocks remain, in order.
    ASSERT_EQ(array.GetCount(), 2u);
    const size_t flagBytes = TypeParam::kHasFlag ? 1 : 0;
    // Rating 3 lies two bytes into the ratings, after the flag byte when there is one: index 3 for
    // the playing block and index 2 for the staff block.
    EXPECT_EQ(array.GetAt(0)->GetRatingAt(3), first[flagBytes + 2]);
    EXPECT_EQ(array.GetAt(1)->GetRatingAt(3), second[flagBytes + 2]);

    // The count written back is the number of elements held, 2, and every element is written with
    // presence byte 1.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return array.Write(out); }),
              ByteBuilder().u8(2).u8(1).raw(first).u8(1).raw(second).bytes());
}

TYPED_TEST(AttributeBlock, WeightingsElementIsTheBareBlockAfterItsPresenceByte)
{
    using Array = typename TypeParam::Array;
    using Block = typename TypeParam::Block;
    const Bytes stored = StoredBlock<TypeParam>(0, Ratings(TypeParam::kCount));
    auto block = new Block();
    Input input(stored);
    ASSERT_TRUE(block->Read(input.in));
    Array array;
    ASSERT_TRUE(array.Add(block));

    const Bytes written = Written([&](BufferedDataOutputStream& out) { return array.Write(out); });
    // The size is one count byte, one presence byte and the stored block: 2+80 for the playing
    // block and 2+40 for the staff block.
    EXPECT_EQ(written.size(), 2u + (TypeParam::kHasFlag ? 80u : 40u));
    EXPECT_EQ(written, ByteBuilder().u8(1).u8(1).raw(stored).bytes());
}

TYPED_TEST(AttributeBlock, WeightingsFailOnAShortElementOrCount)
{
    using Array = typename TypeParam::Array;
    const Bytes block = StoredBlock<TypeParam>(1, Ratings(TypeParam::kCount));
    // One byte short of a full block.
    const Bytes shortBlock = Prefix(block, block.size() - 1);
    // The damaged inputs are: a second element cut short, a present element with no block bytes, a
    // count of 5 with only one element, and a count of 200 with only two absent entries.
    const std::vector<Bytes> damaged = {
        ByteBuilder().u8(2).u8(1).raw(block).u8(1).raw(shortBlock).bytes(),
        ByteBuilder().u8(1).u8(1).bytes(),
        ByteBuilder().u8(5).u8(1).raw(block).bytes(),
        ByteBuilder().u8(200).u8(0).u8(0).bytes(),
    };
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        Input input(damaged[i]);
        Array array;
        EXPECT_FALSE(array.Read(input.in)) << "case " << i;
    }
}

// Only the playing block has a flag. It is read as a boolean and written back as 0 or 1.
TEST(BasePlayingData, AnyNonZeroFlagReadsTrueAndWritesOne)
{
    struct Case
    {
        uint8_t stored;
        bool flag;
        uint8_t written;
    };
    // Each row gives the stored flag byte, the expected GetFlag result and the byte expected on
    // write. For example, 7 reads as true and is written as 1.
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {7, true, 1}, {255, true, 1}};
    const Bytes ratings = Ratings(79);
    for (const Case& c : cases)
    {
        Input input(ByteBuilder().u8(c.stored).raw(ratings).bytes());
        BasePlayingData block;
        ASSERT_TRUE(block.Read(input.in));
        EXPECT_EQ(block.GetFlag(), c.flag) << int(c.stored);
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return block.Write(out); }),
                  ByteBuilder().u8(c.written).raw(ratings).bytes());
    }
}
}
