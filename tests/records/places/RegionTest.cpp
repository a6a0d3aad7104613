/*
 * Exercises the region record: its stored layout on both sides of the version 1069 reserved byte,
 * its eight-byte client form, names looked up from the unique id, the fixed answers it gives as a
 * list entry, and its per-language section. Records are read from built bytes through Input, where
 * the version given to Input selects the layout, and are written back through WrittenRecord or
 * WrittenSection for byte comparison. The last test switches the database's current language and
 * then restores it for the tests that follow.
 */
#include "database/Database.h"
#include "database/records/places/Region.h"
#include "records/LanguageSections.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <memory>

using namespace team_link_tests;
using namespace record_tests;

namespace
{
// The stored region: the reserved byte (from 1069 on), then the two ids.
Bytes RegionBytes(int reservedByte, int32_t databaseId, int32_t uniqueId)
{
    ByteBuilder b;
    // A negative reservedByte leaves the byte out, which gives the layout before 1069 and the
    // client form.
    if (reservedByte >= 0)
        b.u8(static_cast<uint8_t>(reservedByte));
    return b.i32(databaseId).i32(uniqueId).bytes();
}

wxString NameOf(Region& region)
{
    // Seeded so the test sees that GetName overwrites the text even when the name is empty.
    wxString name = "unchanged";
    EXPECT_TRUE(region.GetName(name));
    return name;
}

TEST(Region, LayoutOnBothSidesOfTheReservedByte)
{
    const Bytes newest = RegionBytes(0, kDatabaseId, kUniqueId);
    // Cases from before 1069 read without the byte and save with a zero byte, the newest layout.
    RunByteCases<Region>({
        {"1071", kCurrentFileVersion, newest, {}, nullptr},
        {"1069", 1069, newest, {}, nullptr},
        {"1068 has no byte", 1068, RegionBytes(-1, kDatabaseId, kUniqueId), newest, nullptr},
        {"1016", 1016, RegionBytes(-1, kDatabaseId, kUniqueId), newest, nullptr},
    });
}

TEST(Region, ReservedByteMustBeZero)
{
    // Low, high-bit and all-bits values each make Read fail; only zero is accepted.
    for (uint8_t value : {1, 0x80, 0xFF})
    {
        SCOPED_TRACE(value);
        Region region;
        Input input(RegionBytes(value, kDatabaseId, kUniqueId), 1069);
        EXPECT_FALSE(region.Read(input.in));
    }
}

TEST(Region, ClientFormIsTheTwoIds)
{
    Region region;
    Input input(RegionBytes(0, 7, 14));
    ASSERT_TRUE(region.Read(input.in));
    EXPECT_EQ(WrittenRecord(region, true), ByteBuilder().i32(7).i32(14).bytes());
    // The stored form is one byte longer than the client form: the reserved byte plus the two ids.
    EXPECT_EQ(WrittenRecord(region).size(), 9u);
}

TEST(Region, NamedByUniqueIdNotByPosition)
{
    struct Case
    {
        int32_t databaseId;
        int32_t uniqueId;
        const char* name;
    };
    // Unique ids 14, 1 and 22 are named whatever the database id is; 0, 23 and -1 still read but
    // name as empty.
    const Case cases[] = {
        {0, 14, "UK and Ireland"},
        {13, 14, "UK and Ireland"},
        {5, 1, "Africa"},
        {0, 22, "Southern Africa"},
        {3, 0, ""},
        {3, 23, ""},
        {3, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uniqueId);
        Region region;
        Input input(RegionBytes(0, c.databaseId, c.uniqueId));
        ASSERT_TRUE(region.Read(input.in));
        EXPECT_EQ(NameOf(region), c.name);
        // The database id is kept as stored even though it plays no part in the name.
        EXPECT_EQ(region.GetDatabaseId(), c.databaseId);
    }
}

TEST(Region, SlotAnswers)
{
    Region region;
    // A region that has not been read yet answers with an empty name.
    EXPECT_EQ(NameOf(region), "");
    EXPECT_EQ(region.GetType(), kKindRegion);
    EXPECT_EQ(region.GetDeleteMode(), kDeleteNever);
    EXPECT_EQ(region.GetDefaultSectionId(), -1);
    EXPECT_EQ(region.GetImageIndex(), -1);
    DBSectionArray sections;
    region.GetSections(sections);
    EXPECT_EQ(sections.GetCount(), 0u);

    Input input(RegionBytes(0, 0, 14));
    ASSERT_TRUE(region.Read(input.in));
    // The search text arrives lower-cased and accent-folded.
    EXPECT_TRUE(region.MatchesName("ireland"));
    // An empty search matches any region, and the capitalised form fails because the search text
    // is compared exactly as given.
    EXPECT_TRUE(region.MatchesName(""));
    EXPECT_FALSE(region.MatchesName("Ireland"));
    EXPECT_FALSE(region.MatchesName("asia"));
}

TEST(Region, LanguageSectionRoundTrip)
{
    // Table order is unique id 3, then unique id 9.
    const Bytes table = TableOf({RegionBytes(0, 0, 3), RegionBytes(0, 1, 9)});
    // Entries out of table order, one for a unique id no region has.
    const Bytes section = ByteBuilder()
                              .u32(3)
                              .u32(9)
                              .text("Nordamerika")
                              .u8(2)
                              .text("USA")
                              .text("Kanada")
                              .u32(77)
                              .text("Nowhere")
                              .u8(0)
                              .u32(3)
                              .text(u"Karibik\xD800")
                              .u8(0)
                              .bytes();
    RegionTable regions;
    Language* german = FakeLanguage(1);
    // Reading the section attaches each entry to the region with the same unique id; the entry for
    // 77 matches none and is dropped.
    ASSERT_TRUE(ReadTableAndSection(regions, table, section, german));
    RegionLang* caribbean = regions.GetAt(0)->GetLanguage(german);
    ASSERT_NE(caribbean, nullptr);
    // The id 3 entry was stored with zero extra texts.
    EXPECT_EQ(caribbean->texts.GetCount(), 0u);
    RegionLang* america = regions.GetAt(1)->GetLanguage(german);
    ASSERT_NE(america, nullptr);
    EXPECT_EQ(america->name, "Nordamerika");
    EXPECT_EQ(america->texts.GetAt(1), "Kanada");
    // Each region holds one entry per language read; GetLanguageAt past the count gives null.
    EXPECT_EQ(regions.GetAt(1)->GetLanguageCount(), 1u);
    EXPECT_EQ(regions.GetAt(1)->GetLanguageAt(0), america);
    EXPECT_EQ(regions.GetAt(1)->GetLanguageAt(1), nullptr);

    // Written in table order; the stray entry is gone, a language without
    // entries gets empty ones.
    EXPECT_EQ(WrittenSection(regions, german), ByteBuilder()
                                                   .u32(2)
                                                   .u32(3)
                                                   .text(u"Karibik\xD800")
                                                   .u8(0)
                                                   .u32(9)
                                                   .text("Nordamerika")
                                                   .u8(2)
                                                   .text("USA")
                                                   .text("Kanada")
                                                   .bytes());
    // A language with no entries still writes one entry per region, each with an empty name and
    // zero texts.
    EXPECT_EQ(WrittenSection(regions, FakeLanguage(2)),
              ByteBuilder().u32(2).u32(3).text("").u8(0).u32(9).text("").u8(0).bytes());

    // Every truncation of the section fails.
    for (size_t size = 0; size < section.size(); ++size)
    {
        RegionTable cut;
        // Each prefix of the section, read after the full table, must fail.
        EXPECT_FALSE(ReadTableAndSection(cut, table, Prefix(section, size), german)) << "cut at " << size;
    }
}

TEST(Region, CurrentLanguageEntryFollowsTheDatabase)
{
    // The shared database whose current language GetCurrentLanguage consults on each call.
    Database* db = GetDatabase();
    const RecordRef<Language> before = db->currentLanguage;
    Region region;
    RegionLang* english = region.AddLanguage(FakeLanguage(0));
    RegionLang* french = region.AddLanguage(FakeLanguage(3));
    db->currentLanguage = FakeLanguage(3);
    EXPECT_EQ(region.GetCurrentLanguage(), french);
    db->currentLanguage = FakeLanguage(0);
    EXPECT_EQ(region.GetCurrentLanguage(), english);
    db->currentLanguage = FakeLanguage(5);
    // With no entry for the current language the answer is null, not some other entry.
    EXPECT_EQ(region.GetCurrentLanguage(), nullptr);
    // Restored so the shared database is left as it was found.
    db->currentLanguage = before;
}
}
