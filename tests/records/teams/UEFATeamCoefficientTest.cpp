/*
 * Tests the UEFA team coefficient block's layout: two bytes, a float kept as raw bits, a u32 year,
 * then a u8 count of yearly u32 values, all read and rewritten byte for byte.
 */
#include "database/records/teams/UEFATeamCoefficient.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

using namespace record_tests;

namespace
{
Bytes WrittenCoefficient(UEFATeamCoefficient& coefficient)
{
    return Written([&](BufferedDataOutputStream& out) { return coefficient.Write(out); });
}

TEST(UEFATeamCoefficient, StoresBytesFloatYearThenList)
{
    // A NaN with a payload keeps its bits.
    const Bytes stored = ByteBuilder().u8(7).u8(9).u32(0x7FC01234).u32(2006).u8(3).u32(11).u32(22).u32(33).bytes();
    Input input(stored);
    UEFATeamCoefficient coefficient;
    ASSERT_TRUE(coefficient.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(coefficient.byte1, 7);
    EXPECT_EQ(coefficient.byte2, 9);
    // float1 is compared as an integer, so the NaN payload bits come through the read unchanged.
    EXPECT_EQ(coefficient.float1, 0x7FC01234u);
    EXPECT_EQ(coefficient.year.value, 2006u);
    ASSERT_EQ(coefficient.GetYears().GetCount(), 3u);
    EXPECT_EQ(coefficient.GetYears().GetAt(size_t(2))->value, 33u);
    EXPECT_EQ(WrittenCoefficient(coefficient), stored);

    // Every shorter prefix, the empty one included, must fail.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input shortInput(Prefix(stored, size));
        UEFATeamCoefficient partial;
        EXPECT_FALSE(partial.Read(shortInput.in)) << "size " << size;
    }
}

TEST(UEFATeamCoefficient, NewBlockIsElevenZeroBytes)
{
    UEFATeamCoefficient coefficient;
    // 1 + 1 + 4 + 4 + 1 bytes: both bytes, the float, the year and a zero count.
    EXPECT_EQ(WrittenCoefficient(coefficient), Bytes(11, 0));

    // The float written as given.
    coefficient.float1 = 0x3F800000;
    coefficient.GetYears().Add(new UEFATeamYearCoefficient());
    // 0x3F800000 writes the same as f32(1.0f), and one default year adds count 1 and a zero value.
    EXPECT_EQ(WrittenCoefficient(coefficient), ByteBuilder().u8(0).u8(0).f32(1.0f).u32(0).u8(1).u32(0).bytes());
}
}
