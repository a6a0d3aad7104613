/*
 * Tests the continent record's stored layout, which must hold a zero byte before the ids, at both
 * file versions, and what it writes after InitNew.
 */
#include "database/Database.h"
#include "database/records/places/Continent.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

using namespace team_link_tests;

namespace
{
Bytes ContinentBytes(uint8_t constant)
{
    ByteBuilder b;
    b.u8(1).u8(0x80).u8(0xFF).u32(0xFF800001).u8(constant);
    return Ids(b).bytes();
}

TEST(Continent, StoredLayoutWithItsZeroByte)
{
    RunByteCases<Continent>({
        {"newest", kCurrentFileVersion, ContinentBytes(0), {}, nullptr},
        {"oldest", 1016, ContinentBytes(0), {}, nullptr},
    });
    // Both 1 and 0xFF in the constant byte make Read fail.
    for (uint8_t wrong : {1, 0xFF})
    {
        std::unique_ptr<Continent> continent(new Continent());
        record_tests::Input input(ContinentBytes(wrong));
        EXPECT_FALSE(continent->Read(input.in)) << int(wrong);
    }
    std::unique_ptr<Continent> continent(new Continent());
    record_tests::Input input(ContinentBytes(0));
    ASSERT_TRUE(continent->Read(input.in));
    EXPECT_EQ(WrittenRecord(*continent, true), ContinentBytes(0));
    // After InitNew every field is written as zero and the database id as -1, while the unique id
    // is whatever InitNew left in the record.
    ASSERT_TRUE(continent->InitNew());
    ByteBuilder fresh;
    fresh.u8(0).u8(0).u8(0).u32(0).u8(0).i32(-1).i32(continent->GetUniqueId());
    EXPECT_EQ(WrittenRecord(*continent), fresh.bytes());
}
}
