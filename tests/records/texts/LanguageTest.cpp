/*
 * Tests the Language record's stored form and its fixed answers. LanguageBytes lays out the stored
 * bytes, Read takes them in through Input, and WrittenLanguage captures what Write emits so a
 * round trip can be compared byte for byte. Cases cover the sign handling of the one-byte
 * influence and difficulty fields, every truncated prefix failing, and a nation id that finds no
 * record resolving to none. They also cover InitNew resetting all but the name, and the section
 * and search answers.
 */
#include "database/Database.h"
#include "database/records/texts/Language.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace record_tests;

namespace
{
// A stored language: name, byte, offset, influence, difficulty, three
// shorts, nation id, then database id 4 and unique id 1234.
Bytes LanguageBytes(const char* name, uint8_t byte1, uint32_t offset, uint8_t influence, uint8_t difficulty,
                    int16_t short1, int16_t short2, int16_t short3, int32_t nation)
{
    return ByteBuilder()
        .text(name)
        .u8(byte1)
        .u32(offset)
        .u8(influence)
        .u8(difficulty)
        .i16(short1)
        .i16(short2)
        .i16(short3)
        .i32(nation)
        .i32(4)
        .i32(1234)
        .bytes();
}

// Captures the bytes Write produces into a buffer, so they can be compared with the stored input.
Bytes WrittenLanguage(Language& language)
{
    return Written([&](BufferedDataOutputStream& out) { return language.Write(out); });
}

// Fails the current test if the tag is unknown, then returns the value as an int; used for the
// one-byte fields to observe their sign.
int32_t IntProperty(Language& language, uint32_t tag)
{
    PropertyValue value;
    EXPECT_TRUE(language.GetProperty(tag, value));
    return value.GetInt();
}

TEST(Language, ReadsEveryFieldAndWritesItBack)
{
    struct Case
    {
        const char* name;
        Bytes stored;
        int32_t influence;
        int32_t difficulty;
        uint32_t offset;
    };
    // 0xFE and 0x80 read back as -2 and -128 while 0x7F stays 127, so influence and difficulty are
    // signed bytes; the three shorts probe -1 and both ends of int16.
    const Case cases[] = {
        {"signed bytes", LanguageBytes("Français", 0x9C, 0x01020304, 0xFE, 0x80, -1, 0x7FFF, -32768, 7), -2, -128,
         0x01020304},
        {"empty name, no nation", LanguageBytes("", 0, 0, 0x7F, 1, 0, 0, 0, -1), 127, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Language> language(new Language());
        // Read as file version 1016; the whole layout must be consumed, so Left() ends at zero.
        Input input(c.stored, 1016);
        ASSERT_TRUE(language->Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(language->GetDatabaseId(), 4);
        EXPECT_EQ(language->GetUniqueId(), 1234);
        EXPECT_EQ(language->GetLanguageFileOffset(), c.offset);
        EXPECT_EQ(IntProperty(*language, PropertyTag("infl")), c.influence);
        EXPECT_EQ(IntProperty(*language, PropertyTag("diff")), c.difficulty);
        EXPECT_EQ(WrittenLanguage(*language), c.stored);

        // Every prefix shorter than the full record, the empty one included, must make Read fail
        // rather than yield a partial language.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            std::unique_ptr<Language> cut(new Language());
            Input shortInput(Prefix(c.stored, size));
            EXPECT_FALSE(cut->Read(shortInput.in)) << "cut at " << size;
        }
    }
}

TEST(Language, DanglingNationResolvesToNoneAndIsWrittenAsMinusOne)
{
    // -1 means no nation, and 0, 5 and INT32_MAX find nothing in an empty Database; each resolves
    // to a null nation, and Write then stores -1 in place of the id read.
    for (int32_t nation : {-1, 0, 5, INT32_MAX})
    {
        SCOPED_TRACE(nation);
        std::unique_ptr<Language> language(new Language());
        Input input(LanguageBytes("Deutsch", 1, 2, 3, 4, 5, 6, 7, nation));
        ASSERT_TRUE(language->Read(input.in));
        Database db;
        language->ResolvePointers(db);
        EXPECT_EQ(language->GetNation(), nullptr);
        PropertyValue value;
        EXPECT_TRUE(language->GetProperty(PropertyTag("nati"), value));
        EXPECT_EQ(value.GetRecord(), nullptr);
        EXPECT_EQ(WrittenLanguage(*language), LanguageBytes("Deutsch", 1, 2, 3, 4, 5, 6, 7, -1));
    }
}

TEST(Language, NewLanguageKeepsItsNameAndZeroesTheRest)
{
    std::unique_ptr<Language> language(new Language());
    Input input(LanguageBytes("English", 0xFF, 99, 0xFF, 0xFF, -1, -1, -1, 3));
    ASSERT_TRUE(language->Read(input.in));
    // InitNew keeps the name read earlier but zeroes every other field, sets the database id to -1
    // and hands out a fresh non-negative unique id, which the expected bytes take from
    // GetUniqueId.
    ASSERT_TRUE(language->InitNew());
    EXPECT_EQ(language->GetDatabaseId(), -1);
    const int32_t uniqueId = language->GetUniqueId();
    EXPECT_GE(uniqueId, 0);
    EXPECT_EQ(WrittenLanguage(*language), ByteBuilder()
                                              .text("English")
                                              .u8(0)
                                              .u32(0)
                                              .u8(0)
                                              .u8(0)
                                              .i16(0)
                                              .i16(0)
                                              .i16(0)
                                              .i32(-1)
                                              .i32(-1)
                                              .i32(uniqueId)
                                              .bytes());
}

TEST(Language, SlotAnswers)
{
    Language language;
    // A default Language has an empty name, yet GetName still succeeds and overwrites the seed.
    wxString name = "unchanged";
    EXPECT_TRUE(language.GetName(name));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(language.GetType(), kKindLanguage);
    EXPECT_EQ(language.GetDeleteMode(), 0);
    EXPECT_EQ(language.GetDefaultSectionId(), 41);
    EXPECT_EQ(language.GetImageIndex(), 49);
    DBSectionArray sections;
    EXPECT_TRUE(language.GetSections(sections));
    ASSERT_EQ(sections.GetCount(), 1u);
    EXPECT_EQ(sections.GetAt(0)->GetTitle(), "Details");
    EXPECT_EQ(sections.GetAt(0)->GetSectionId(), 41);
    EXPECT_EQ(sections.GetAt(0)->GetPictureIndex(), 50);

    // The search text arrives lower-cased and accent-folded.
    language.SetName(wxString::FromUTF8("Français"));
    struct Case
    {
        const char* text;
        bool matches;
    };
    // Matching is by substring, so the empty text and an inner piece such as cais match; a
    // capitalised query fails because only lower-cased, accent-folded text is expected.
    const Case cases[] = {{"", true},     {"fran", true},  {"francais", true},
                          {"cais", true}, {"Fran", false}, {"german", false}};
    for (const Case& c : cases)
        EXPECT_EQ(language.MatchesName(c.text), c.matches) << c.text;
}
}
