/*
 * Tests the media source record: its stored layout and the shorter client form, failure on a
 * damaged club count, and the defaults of a new record. It also covers how the area link depends
 * on the scope. MediaBytes builds stored records from MediaFields; reads go through Input and
 * writes through WrittenRecord. The scope decides which record kind SetArea accepts and which
 * table ResolvePointers searches, and changing it drops the area. MediaSourceTable's ForgetSubject
 * clears areas and club entries that point at a removed record.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/places/Region.h"
#include "database/records/texts/MediaSource.h"
#include "records/LanguageSections.h"
#include "records/links/TeamLinkCases.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

using namespace team_link_tests;
using namespace record_tests;

namespace
{
struct MediaFields
{
    // Defaults used by MediaBytes: three club ids with -1 in the middle, period 5, scope 4 and
    // area id 77.
    std::vector<int32_t> clubs = {11, -1, 12};
    uint8_t period = 5;
    uint8_t scope = 4;
    int32_t area = 77;
};

// The stored media source; the client form ends after the url with the ids.
Bytes MediaBytes(const MediaFields& f = {}, bool client = false)
{
    ByteBuilder b;
    // The head written before the clubs ends with the media type 3, which the layout test reads
    // back.
    b.text("First").u8(0x11).text(u"\xDC00").u8(0x22).u8(3);
    // A one-byte club count precedes the club ids.
    b.u8(static_cast<uint8_t>(f.clubs.size()));
    for (int32_t club : f.clubs)
        b.i32(club);
    b.text("http://example.org/news");
    // The client form leaves out period, scope and area, 1 + 1 + 4 = 6 bytes, which the layout
    // test checks.
    if (!client)
        b.u8(f.period).u8(f.scope).i32(f.area);
    return Ids(b).bytes();
}

// Calls a code-to-text lookup on a seeded string and checks that the returned flag agrees with
// whether the string changed.
wxString Text(bool (*name)(uint8_t, wxString&), uint8_t code)
{
    wxString text = "unchanged";
    const bool found = name(code, text);
    EXPECT_EQ(found, text != "unchanged") << int(code);
    return text;
}

TEST(MediaSource, LayoutAndClientForm)
{
    // The oldest-version case stores no clubs, scope 0 and area -1.
    MediaFields none;
    none.clubs = {};
    none.scope = 0;
    none.area = -1;
    RunByteCases<MediaSource>({
        {"newest",
         kCurrentFileVersion,
         MediaBytes(),
         {},
         [](const MediaSource& m) {
             EXPECT_EQ(m.GetMediaType(), 3);
             EXPECT_EQ(m.GetPeriod(), 5);
             EXPECT_EQ(m.GetScope(), 4);
             EXPECT_EQ(m.GetUrl(), "http://example.org/news");
             EXPECT_EQ(const_cast<MediaSource&>(m).GetClubs().GetCount(), 3u);
         }},
        {"oldest, no clubs", 1016, MediaBytes(none), {}, nullptr},
    });
    MediaSource source;
    Input input(MediaBytes());
    ASSERT_TRUE(source.Read(input.in));
    // Passing true asks WrittenRecord for the client form.
    const Bytes client = WrittenRecord(source, true);
    EXPECT_EQ(client, MediaBytes({}, true));
    EXPECT_EQ(client.size() + 6, MediaBytes().size());
}

TEST(MediaSource, DamagedClubCountFails)
{
    // A count of 200 clubs with three behind it.
    Bytes bytes = MediaBytes();
    // 27 bytes of head come before the club count; the assertion that the byte there is 3 confirms
    // the position.
    const size_t countAt = 4 + 10 + 2 + 1 + 4 + 2 + 2 + 1 + 1;
    ASSERT_EQ(bytes[countAt], 3);
    // 200 clubs are claimed but far fewer bytes follow, so Read must run out and fail.
    bytes[countAt] = 200;
    MediaSource source;
    Input input(bytes);
    EXPECT_FALSE(source.Read(input.in));
}

TEST(MediaSource, NewMediaSourceKeepsTheDefaults)
{
    MediaSource source;
    ASSERT_TRUE(source.InitNew());
    ByteBuilder b;
    // A new source stores empty texts and zero bytes, then period 1 and scope 6 with area -1,
    // database id -1 and its fresh unique id.
    b.text("").u8(0).text("").u8(0).u8(0).u8(0).text("").u8(1).u8(6).i32(-1).i32(-1).i32(source.GetUniqueId());
    EXPECT_EQ(WrittenRecord(source), b.bytes());
}

TEST(MediaSource, AreaResolvesAgainstTheTableOfItsScope)
{
    Database db;
    // Regions with unique ids 30 and 31 at positions 0 and 1.
    Input regions(TableOf({ByteBuilder().u8(0).i32(0).i32(30).bytes(), ByteBuilder().u8(0).i32(1).i32(31).bytes()}));
    ASSERT_TRUE(db.regionTable->Read(regions.in));
    Region* second = db.regionTable->GetAt(1);

    struct Case
    {
        const char* name;
        uint8_t scope;
        int32_t area;
        DatabaseRecord* expected;
    };
    // The area is found by unique id in the table its scope names; worldwide, out-of-range scopes
    // and a national scope against the empty nation table all give none.
    const Case cases[] = {
        {"regional, by unique id not position", kMediaScopeRegional, 31, second},
        {"regional, unknown id", kMediaScopeRegional, 1, nullptr},
        {"worldwide with a stored id", kMediaScopeWorldwide, 12, nullptr},
        {"scope 0", 0, 31, nullptr},
        {"scope 8", 8, 31, nullptr},
        {"national against the nation table", kMediaScopeNational, 31, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MediaFields fields;
        fields.scope = c.scope;
        fields.area = c.area;
        MediaSource source;
        Input input(MediaBytes(fields));
        ASSERT_TRUE(source.Read(input.in));
        source.ResolvePointers(db);
        EXPECT_EQ(source.GetArea(), c.expected);
        PropertyValue value;
        EXPECT_TRUE(source.GetProperty(PropertyTag("area"), value));
        EXPECT_EQ(value.GetRecord(), static_cast<StringClient*>(c.expected));
        // Written back by unique id, -1 for none.
        fields.area = c.expected ? 31 : -1;
        // Clubs 11 and 12 are not in the empty club table, so all three ids are written back as
        // -1.
        fields.clubs = {-1, -1, -1};
        EXPECT_EQ(WrittenRecord(source), MediaBytes(fields));
    }
}

TEST(MediaSource, SetAreaTakesOnlyTheKindItsScopeNames)
{
    // Every kind offered to SetArea; for each scope exactly one kind is accepted, or none for
    // worldwide and for scopes outside the named range.
    const int32_t kinds[] = {kKindClub,      kKindCity,        kKindRegion,  kKindNation,
                             kKindContinent, kKindCompetition, kKindStadium, kKindTeam};
    struct Case
    {
        uint8_t scope;
        int32_t accepted;
    };
    const Case cases[] = {
        {kMediaScopeClub, kKindClub},
        {kMediaScopeLocal, kKindCity},
        {kMediaScopeRegional, kKindRegion},
        {kMediaScopeNational, kKindNation},
        {kMediaScopeContinental, kKindContinent},
        {kMediaScopeCompetition, kKindCompetition},
        {kMediaScopeWorldwide, kKindNone},
        {0, kKindNone},
        {8, kKindNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.scope));
        MediaSource source;
        source.SetScope(c.scope);
        for (int32_t kind : kinds)
        {
            TestRecord stand;
            stand.kind = kind;
            TestRecord earlier;
            earlier.kind = c.accepted;
            // An accepted area is set first, so a refused SetArea can be seen to keep the earlier
            // value instead of clearing it.
            source.SetArea(c.accepted == kKindNone ? nullptr : &earlier);
            const bool accepted = source.SetArea(&stand);
            EXPECT_EQ(accepted, kind == c.accepted) << kind;
            EXPECT_EQ(source.GetArea(), accepted ? &stand : (c.accepted == kKindNone ? nullptr : &earlier));
            // Null is accepted and clears the area for every scope tried.
            EXPECT_TRUE(source.SetArea(nullptr));
            EXPECT_EQ(source.GetArea(), nullptr);
        }
    }
}

TEST(MediaSource, ChangingTheScopeDropsTheArea)
{
    MediaSource source;
    source.SetScope(kMediaScopeNational);
    TestRecord nation;
    nation.kind = kKindNation;
    ASSERT_TRUE(source.SetArea(&nation));
    // Setting the same scope again keeps the area; only a different scope drops it.
    source.SetScope(kMediaScopeNational);
    EXPECT_EQ(source.GetArea(), &nation);
    source.SetScope(kMediaScopeLocal);
    EXPECT_EQ(source.GetArea(), nullptr);
    EXPECT_EQ(source.GetScope(), kMediaScopeLocal);
}

TEST(MediaSource, TableForgetsADeletedArea)
{
    MediaSourceTable sources;
    TestRecord club;
    club.kind = kKindClub;
    TestRecord city;
    city.kind = kKindCity;
    TestRecord nation;
    nation.kind = kKindNation;
    const struct
    {
        uint8_t scope;
        TestRecord* area;
    } areas[] = {
        {kMediaScopeClub, &club}, {kMediaScopeLocal, &city}, {kMediaScopeNational, &nation}, {kMediaScopeClub, &club}};
    for (const auto& a : areas)
    {
        auto* source = new MediaSource();
        source->SetScope(a.scope);
        ASSERT_TRUE(source->SetArea(a.area));
        ASSERT_TRUE(sources.AddRecord(source));
    }
    // Every source pointing at the removed record, here positions 0 and 3, loses its area, while
    // the others keep theirs.
    sources.ForgetSubject(&club);
    EXPECT_EQ(sources.GetAt(0)->GetArea(), nullptr);
    EXPECT_EQ(sources.GetAt(1)->GetArea(), &city);
    EXPECT_EQ(sources.GetAt(3)->GetArea(), nullptr);
    sources.ForgetSubject(&nation);
    EXPECT_EQ(sources.GetAt(2)->GetArea(), nullptr);
    sources.ForgetSubject(&city);
    EXPECT_EQ(sources.GetAt(1)->GetArea(), nullptr);
    // A null subject must be handled without failing.
    sources.ForgetSubject(nullptr);
}

// A deleted club also leaves the club lists.
TEST(MediaSource, TableDropsADeletedClubFromItsLists)
{
    Club gone;
    Club kept;
    MediaSourceTable sources;
    auto* source = new MediaSource();
    ASSERT_TRUE(sources.AddRecord(source));
    // gone is added twice, and both entries go, leaving only kept.
    for (Club* club : {&gone, &kept, &gone})
        ASSERT_TRUE(source->GetClubs().Add(club));
    sources.ForgetSubject(&gone);
    ASSERT_EQ(source->GetClubs().GetCount(), 1u);
    EXPECT_EQ(source->GetClubs().GetAt(0), &kept);
}

TEST(MediaSource, CodeTexts)
{
    EXPECT_EQ(Text(GetMediaSourceTypeName, 0), "Not Set");
    EXPECT_EQ(Text(GetMediaSourceTypeName, 9), "Kit Sponsor");
    // Just past the tested ends of each range (types 0 to 9, periods 1 to 15, scopes 1 to 7), the
    // lookup returns false and leaves the text untouched.
    EXPECT_EQ(Text(GetMediaSourceTypeName, 10), "unchanged");
    EXPECT_EQ(Text(GetMediaSourcePeriodName, 0), "unchanged");
    EXPECT_EQ(Text(GetMediaSourcePeriodName, 1), "Anytime");
    EXPECT_EQ(Text(GetMediaSourcePeriodName, 15), "Saturday");
    EXPECT_EQ(Text(GetMediaSourcePeriodName, 16), "unchanged");
    EXPECT_EQ(Text(GetMediaSourceScopeName, 0), "unchanged");
    EXPECT_EQ(Text(GetMediaSourceScopeName, 4), "National");
    EXPECT_EQ(Text(GetMediaSourceScopeName, 7), "Competition");
    EXPECT_EQ(Text(GetMediaSourceScopeName, 8), "unchanged");

    MediaSource source;
    PropertyValue value;
    // The mdty property reports success for any type, giving the type's text, or an empty string
    // for an unknown type such as 10.
    for (uint8_t type : {uint8_t(5), uint8_t(10)})
    {
        source.SetType(type);
        EXPECT_TRUE(source.GetProperty(PropertyTag("mdty"), value));
        EXPECT_EQ(value.GetString(), type == 5 ? "TV" : "");
    }
}

TEST(MediaSource, LanguageSectionRoundTrip)
{
    const Bytes table = TableOf({MediaBytes()});
    // One entry follows the count: the record's unique id, short name, a byte, long name and a
    // byte.
    const Bytes section =
        ByteBuilder().u32(1).u32(kUniqueId).text("Kicker").u8(1).text("Kicker Sportmagazin").u8(2).bytes();
    MediaSourceTable sources;
    Language* german = FakeLanguage(4);
    ASSERT_TRUE(ReadTableAndSection(sources, table, section, german));
    // Writing the section back for the same language must reproduce its bytes exactly.
    EXPECT_EQ(WrittenSection(sources, german), section);
    const MediaSourceLang* entry = sources.GetAt(0)->GetLanguage(german);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetShortName(), "Kicker");
    EXPECT_EQ(entry->GetLongName(), "Kicker Sportmagazin");
}
}
