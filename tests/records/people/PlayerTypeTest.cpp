/*
 * Tests the player type record: its stored form of one value byte followed by the database id and
 * unique id, what InitNew resets, and the round trip of its per-language section. RunByteCases
 * checks the record bytes at the newest and oldest file versions, and they are then written back
 * in both forms. The language test reads a table and a section together, then expects every
 * shorter section to fail.
 */
#include "database/Database.h"
#include "database/records/people/PlayerType.h"
#include "records/LanguageSections.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

using namespace team_link_tests;
using namespace record_tests;

namespace
{
Bytes PlayerTypeBytes(uint8_t value)
{
    // One value byte and two 32-bit ids make 1 + 4 + 4 = 9 bytes, the length checked for the plain
    // written form.
    return ByteBuilder().u8(value).i32(kDatabaseId).i32(kUniqueId).bytes();
}

TEST(PlayerType, ValueAndIdsInBothForms)
{
    RunByteCases<PlayerType>({
        {"newest", kCurrentFileVersion, PlayerTypeBytes(0xA5), {}, nullptr},
        {"oldest", 1016, PlayerTypeBytes(7), {}, [](const PlayerType& type) { EXPECT_EQ(type.GetValue(), 7); }},
    });
    PlayerType type;
    Input input(PlayerTypeBytes(3));
    ASSERT_TRUE(type.Read(input.in));
    // Written with the true flag, the record reproduces its input exactly; for the plain form only
    // the 9-byte length is checked.
    EXPECT_EQ(WrittenRecord(type, true), PlayerTypeBytes(3));
    EXPECT_EQ(WrittenRecord(type).size(), 9u);
}

TEST(PlayerType, NewTypeHasValueZeroAndNoName)
{
    PlayerType type;
    Input input(PlayerTypeBytes(9));
    ASSERT_TRUE(type.Read(input.in));
    // InitNew runs on a record that has just read value 9, so the checks below prove a reset
    // rather than the constructor's defaults.
    ASSERT_TRUE(type.InitNew());
    EXPECT_EQ(type.GetValue(), 0);
    EXPECT_EQ(type.GetDatabaseId(), -1);
    wxString name;
    EXPECT_FALSE(type.GetName(name));
    EXPECT_FALSE(type.MatchesName(""));
    EXPECT_EQ(type.GetType(), kKindNone);
    EXPECT_EQ(type.GetDeleteMode(), kDeleteNever);
    EXPECT_EQ(type.GetDefaultSectionId(), -1);
}

TEST(PlayerType, LanguageSectionRoundTrip)
{
    const Bytes table = TableOf({ByteBuilder().u8(1).i32(0).i32(40).bytes()});
    // The 40 in the section equals the unique id 40 of the single table entry, and the two texts
    // follow the count byte 2.
    const Bytes section = ByteBuilder().u32(1).u32(40).u8(0xFE).u8(2).text("Target man").text("").bytes();
    PlayerTypeTable types;
    Language* english = FakeLanguage(0);
    ASSERT_TRUE(ReadTableAndSection(types, table, section, english));
    PlayerTypeLang* entry = types.GetAt(0)->GetLanguage(english);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value, 0xFE);
    EXPECT_EQ(entry->texts.GetAt(0), "Target man");
    EXPECT_EQ(WrittenSection(types, english), section);
    // Every shorter prefix, down to the empty one, must fail, so no field of the section may be
    // left out.
    for (size_t size = 0; size < section.size(); ++size)
    {
        PlayerTypeTable cut;
        EXPECT_FALSE(ReadTableAndSection(cut, table, Prefix(section, size), english)) << "cut at " << size;
    }
}
}
