/*
 * Checks the injury record's stored layout across file versions, the bytes a fresh record writes,
 * its treatment-bit setters, its property tags and the code-to-text tables for category, cause and
 * seriousness. Block appends the fields common to both layouts. InjuryBytes puts only the category
 * byte before them. OldInjuryBytes also wraps the category with two name texts and two single
 * bytes, the layout read at versions 1041 and earlier. Both builders finish with Ids, and each
 * test feeds the bytes through record_tests::Input into Read before checking getters or
 * properties.
 */
#include "database/Database.h"
#include "database/records/people/Injury.h"
#include "records/CodeTextCases.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <functional>

using namespace team_link_tests;

namespace
{
// The block behind the category (absent from the client file).
ByteBuilder& Block(ByteBuilder& b, uint8_t flags)
{
    // Fields in the order the check lambda reads them: minimum days 21, extra days 0xFFFF,
    // inactive ratio 3, recurring 1, a four-byte value that no getter here checks, match-injury
    // percentage 40, cause 9, age rule 1, common season 3, contagious 0, seriousness 2, goalkeeper
    // percentage 10, central-defender percentage 20, then the caller's treatment flags.
    return b.u16(21)
        .u16(0xFFFF)
        .u8(3)
        .u8(1)
        .u32(0x7FC00001)
        .u8(40)
        .u8(9)
        .u8(1)
        .u8(3)
        .u8(0)
        .u8(2)
        .u8(10)
        .u8(20)
        .u8(flags);
}

Bytes InjuryBytes(uint8_t category, uint8_t flags)
{
    ByteBuilder b;
    b.u8(category);
    Block(b, flags);
    return Ids(b).bytes();
}

Bytes OldInjuryBytes(uint8_t category, uint8_t flags)
{
    ByteBuilder b;
    // Old layout: name text, a byte 7, the category, the sentence-form name, a byte 8, then the
    // shared block.
    b.text("Broken leg").u8(7).u8(category).text("a broken leg").u8(8);
    Block(b, flags);
    return Ids(b).bytes();
}

TEST(Injury, StoredLayoutAtEachVersionAndInTheClientFile)
{
    const auto check = [](const Injury& injury) {
        // A stored category byte of 255 reads back as -1.
        EXPECT_EQ(injury.GetCategory(), -1);
        EXPECT_EQ(injury.GetMinimumDays(), 21);
        EXPECT_EQ(injury.GetExtraDays(), 0xFFFF);
        EXPECT_EQ(injury.GetInactiveRatio(), 3);
        EXPECT_TRUE(injury.IsRecurring());
        EXPECT_EQ(injury.GetMatchInjuryPercentage(), 40);
        EXPECT_EQ(injury.GetCause(), 9);
        EXPECT_EQ(injury.GetAgeRule(), 1);
        EXPECT_EQ(injury.GetCommonSeason(), 3);
        EXPECT_FALSE(injury.IsContagious());
        EXPECT_EQ(injury.GetSeriousness(), 2);
        EXPECT_EQ(injury.GetGoalkeeperPercentage(), 10);
        EXPECT_EQ(injury.GetCentralDefenderPercentage(), 20);
        EXPECT_EQ(injury.GetTreatmentFlags(), 0x09);
    };
    const auto checkOld = [&](const Injury& injury) {
        check(injury);
        EXPECT_EQ(injury.GetOldName(), "Broken leg");
        EXPECT_EQ(injury.GetOldSentenceName(), "a broken leg");
    };
    // Flags 0x09 set the lowest bit and the 0x08 bit; the treatment test below traces which setter
    // owns each bit.
    const Bytes current = InjuryBytes(255, 0x09);
    // 1042 is the first version without the two name texts and 1041 the last with them. The two
    // older cases also pass current, the newest-layout bytes, next to their own input.
    RunByteCases<Injury>({
        {"newest", kCurrentFileVersion, current, {}, check},
        {"first without names", 1042, current, {}, check},
        {"last with names", 1041, OldInjuryBytes(255, 0x09), current, checkOld},
        {"oldest", 1016, OldInjuryBytes(255, 0x09), current, checkOld},
    });

    std::unique_ptr<Injury> injury(new Injury());
    record_tests::Input input(current);
    ASSERT_TRUE(injury->Read(input.in));
    // The true argument writes the client-file form, which leaves out the whole Block part.
    const Bytes client = WrittenRecord(*injury, true);
    // Nine bytes: the one category byte plus the eight bytes that Ids appends.
    EXPECT_EQ(client.size(), 9u);
    EXPECT_EQ(client, Ids(ByteBuilder().u8(255)).bytes());
}

TEST(Injury, NewInjuryKeepsTheConstructorDefaults)
{
    std::unique_ptr<Injury> injury(new Injury());
    ASSERT_TRUE(injury->InitNew());
    ByteBuilder b;
    // Constructor defaults after InitNew: category 255, then zeros, except age rule 2 and common
    // season 1.
    b.u8(255).u16(0).u16(0).u8(0).u8(0).u32(0).u8(0).u8(0).u8(2).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0);
    // The record ends with -1 and the record's own unique id, so the expected bytes follow
    // whatever id InitNew assigned.
    b.i32(-1).i32(injury->GetUniqueId());
    EXPECT_EQ(WrittenRecord(*injury), b.bytes());
}

TEST(Injury, TreatmentBitsAreSetAndClearedOneByOne)
{
    std::unique_ptr<Injury> injury(new Injury());
    record_tests::Input input(InjuryBytes(3, 0x09));
    ASSERT_TRUE(injury->Read(input.in));
    // Starting from 0x09, injection adds 0x04, giving 0x0D.
    injury->SetIsTreatedWithInjection(true);
    EXPECT_EQ(injury->GetTreatmentFlags(), 0x0D);
    // Clearing physio removes 0x01: 0x0D becomes 0x0C.
    injury->SetIsTreatedByPhysio(false);
    EXPECT_EQ(injury->GetTreatmentFlags(), 0x0C);
    injury->SetIsTreatedWithIsolation(false);
    injury->SetIsTreatedBySpecialist(true);
    // Clearing isolation drops 0x08 and setting specialist adds 0x02: 0x0C becomes 0x06.
    EXPECT_EQ(injury->GetTreatmentFlags(), 0x06);

    struct Case
    {
        uint32_t tag;
        bool on;
    };
    // Each tag's bool must match the bit state that the setters above left behind.
    const Case cases[] = {{PropertyTag("tbph"), false},
                          {PropertyTag("tbsp"), true},
                          {PropertyTag("twij"), true},
                          {PropertyTag("twis"), false}};
    for (const Case& c : cases)
    {
        PropertyValue value;
        ASSERT_TRUE(injury->GetProperty(c.tag, value));
        EXPECT_EQ(value.GetBool(), c.on);
    }
}

TEST(Injury, PropertiesAnswerTheirFields)
{
    std::unique_ptr<Injury> injury(new Injury());
    record_tests::Input input(InjuryBytes(3, 0));
    ASSERT_TRUE(injury->Read(input.in));
    struct Case
    {
        uint32_t tag;
        int32_t value;
    };
    // Each int tag answers the value that Block stored for its field, for example "exda" gives
    // 0xFFFF.
    const Case ints[] = {{PropertyTag("mida"), 21}, {PropertyTag("exda"), 0xFFFF}, {PropertyTag("inrt"), 3},
                         {PropertyTag("mtin"), 40}, {PropertyTag("gkpc"), 10},     {PropertyTag("cdpc"), 20}};
    for (const Case& c : ints)
    {
        PropertyValue value;
        ASSERT_TRUE(injury->GetProperty(c.tag, value));
        EXPECT_EQ(value.GetInt(), c.value) << c.tag;
    }
    PropertyValue value;
    ASSERT_TRUE(injury->GetProperty(PropertyTag("recu"), value));
    EXPECT_TRUE(value.GetBool());
    ASSERT_TRUE(injury->GetProperty(PropertyTag("cntg"), value));
    EXPECT_FALSE(value.GetBool());
}

TEST(Injury, CodeTexts)
{
    using namespace record_tests;
    const CodeTextFunction category = CodeTexts(GetInjuryCategoryName);
    const CodeTextFunction cause = CodeTexts(GetInjuryCauseName);
    const CodeTextFunction seriousness = CodeTexts(GetInjurySeriousnessName);
    // Category maps both -1 and 255 to "Any" and has names from 0 to 12. Cause has names from 0 to
    // 9 and seriousness from 0 to 5. Codes just outside each range give nullptr.
    RunCodeTextCases({
        {"category", category, -2, nullptr},
        {"category", category, -1, "Any"},
        {"category", category, 255, "Any"},
        {"category", category, 0, "Internal"},
        {"category", category, 7, "Hand"},
        {"category", category, 12, "Rehabilitaion"},
        {"category", category, 13, nullptr},
        {"cause", cause, 0, "Invalid"},
        {"cause", cause, 1, "Impact with Player"},
        {"cause", cause, 9, "Catching Ball"},
        {"cause", cause, 10, nullptr},
        {"cause", cause, 255, nullptr},
        {"seriousness", seriousness, 0, "Invalid"},
        {"seriousness", seriousness, 1, "Potentially Career Threatening"},
        {"seriousness", seriousness, 5, "Walking Wounded"},
        {"seriousness", seriousness, 6, nullptr},
    });
}
}
