/*
 * Tests the stadium record: where its flags and build date sit in each stored version, its
 * eighteen-byte client form, the defaults of a new stadium, resolving owner, city and
 * nearby-stadium references against a database, its integer and record properties, its language
 * section, and how a stadium table drops references to deleted clubs, cities and stadiums. Stored
 * bytes come from StadiumBytes, with StadiumFields choosing the values that move between versions
 * or matter to a test; read records are written back and compared byte for byte. The reference
 * test resolves first and renumbers next, since the written ids depend on both steps.
 */
#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/City.h"
#include "database/records/places/Stadium.h"
#include "records/LanguageSections.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <memory>

using namespace team_link_tests;
using namespace record_tests;

namespace
{
struct StadiumFields
{
    // Covered and undersoil heating both set; clearing covered later leaves exactly the undersoil
    // heating flag.
    uint8_t flags = 0x03;
    // Raw ids as stored; they become records only by resolving against a database.
    int32_t owner = 7;
    int32_t city = 8;
    int32_t nearBy = 9;
    int16_t buildDay = 200;
    uint16_t buildYear = 1923;
};

// The stored stadium at a version: before 1061 the flags stand behind the
// expansion capacity, before 1035 there is no build date.
Bytes StadiumBytes(uint16_t version, const StadiumFields& f = {})
{
    ByteBuilder b;
    // Capacity, seating capacity and expansion capacity, all unsigned; the seating value sets the
    // top bit to show it is not read as negative.
    b.u32(90000).u32(0x80000001).u32(5000);
    if (version < 1061)
        b.u8(f.flags);
    // Owner, decay, used capacity, pitch length and width, then three single bytes.
    b.i32(f.owner).u8(4).u32(85000).u16(105).u16(68).u8(2).u8(3).u8(1);
    if (version >= 1035)
        b.i16(f.buildDay).u16(f.buildYear);
    // The second of these reads back as the national U21 team byte 0xFF.
    b.u8(1).u8(0xFF);
    if (version >= 1061)
        b.u8(f.flags);
    // 0xAB is the last byte, which the client form keeps along with the two references.
    b.u8(0xAB).i32(f.city).i32(f.nearBy);
    return Ids(b).bytes();
}

int64_t IntProperty(Stadium& stadium, const char* tag)
{
    PropertyValue value;
    // A property that cannot be read fails the expectation with its tag named.
    EXPECT_TRUE(stadium.GetProperty(StringToPropertyTag(tag), value)) << tag;
    return value.GetWideInt();
}

// Distinct club pointers for the table walks; only compared.
template <class T>
T* Token(int which)
{
    alignas(16) static char tokens[2][16];
    // which & 1 maps any index onto one of two fixed buffers, so equal indexes always give the
    // same pointer.
    return reinterpret_cast<T*>(tokens[which & 1]);
}

TEST(Stadium, LayoutOnBothSidesOfEachGate)
{
    StadiumFields noDate;
    // Files before 1035 save this empty date: day 0, year 1900.
    noDate.buildDay = 0;
    noDate.buildYear = 1900;
    const Bytes newest = StadiumBytes(kCurrentFileVersion);
    const auto check = [](const Stadium& stadium) {
        EXPECT_EQ(stadium.GetCapacity(), 90000u);
        EXPECT_EQ(stadium.GetSeatingCapacity(), 0x80000001u);
        EXPECT_EQ(stadium.GetFlags(), 0x03);
        EXPECT_EQ(stadium.GetDecay(), 4);
        EXPECT_EQ(stadium.GetPitchWidth(), 68);
        EXPECT_TRUE(stadium.IsExtinct());
        EXPECT_EQ(stadium.GetUsedByNationalU21Team(), 0xFF);
    };
    // Each older case must save as the newest layout, or as the undated newest layout when the
    // file had no date.
    RunByteCases<Stadium>({
        {"1071", kCurrentFileVersion, newest, {}, check},
        {"1061 flags behind the national-team bytes", 1061, newest, {}, check},
        {"1060 flags in fourth place", 1060, StadiumBytes(1060), newest, check},
        {"1035 has a build date", 1035, StadiumBytes(1035), newest,
         [](const Stadium& s) { ExpectDate(s.GetBuildDate(), 200, 1923); }},
        {"1034 has none", 1034, StadiumBytes(1034), StadiumBytes(kCurrentFileVersion, noDate),
         [](const Stadium& s) { EXPECT_TRUE(s.GetBuildDate().IsEmpty()); }},
        {"1016", 1016, StadiumBytes(1016), StadiumBytes(kCurrentFileVersion, noDate), check},
    });
}

TEST(Stadium, ClientFormIsFlagsLastByteReferencesAndIds)
{
    Stadium stadium;
    Input input(StadiumBytes(kCurrentFileVersion));
    ASSERT_TRUE(stadium.Read(input.in));
    const Bytes client = WrittenRecord(stadium, true);
    // Flags and last byte, city and nearby ids, then database and unique id: 2 + 8 + 8 = 18.
    EXPECT_EQ(client.size(), 2u + 8u + 8u);
    EXPECT_EQ(client, ByteBuilder().u8(0x03).u8(0xAB).i32(8).i32(9).i32(kDatabaseId).i32(kUniqueId).bytes());
}

TEST(Stadium, NewStadiumKeepsTheDefaults)
{
    Stadium stadium;
    ASSERT_TRUE(stadium.InitNew());
    ByteBuilder b;
    // Zero capacities, no owner, decay 5, zero used capacity and pitch, the three bytes 1, 1, 0,
    // the empty build date, then 0, 0.
    b.u32(0).u32(0).u32(0).i32(-1).u8(5).u32(0).u16(0).u16(0).u8(1).u8(1).u8(0).i16(0).u16(1900).u8(0).u8(0);
    // Flags and last byte zero, no city, nearby stadium or database id; only the unique id is
    // assigned by InitNew.
    b.u8(0).u8(0).i32(-1).i32(-1).i32(-1).i32(stadium.GetUniqueId());
    EXPECT_EQ(WrittenRecord(stadium), b.bytes());
}

TEST(Stadium, ReferencesResolveByDatabaseId)
{
    Database db;
    StadiumTable& stadiums = *db.stadiumTable;
    StadiumFields self;
    // nearBy 1 points at the second stadium in the table, 5 at none.
    self.nearBy = 1;
    StadiumFields dangling;
    dangling.nearBy = 5;
    Input input(TableOf({StadiumBytes(kCurrentFileVersion, self), StadiumBytes(kCurrentFileVersion, dangling)}));
    ASSERT_TRUE(stadiums.Read(input.in));
    // Each stored id is looked up in the matching table of db; ids without a match become null.
    stadiums.ResolveTable(db, nullptr);
    Stadium* first = stadiums.GetAt(0);
    Stadium* second = stadiums.GetAt(1);
    EXPECT_EQ(first->GetNearByStadium(), second);
    EXPECT_EQ(second->GetNearByStadium(), nullptr);
    // The club and city tables are empty: both references end as none.
    EXPECT_EQ(first->GetOwner(), nullptr);
    EXPECT_EQ(first->GetCity(), nullptr);

    PropertyValue value;
    EXPECT_TRUE(first->GetProperty(PropertyTag("nbst"), value));
    EXPECT_EQ(value.GetRecord(), static_cast<StringClient*>(second));
    // Renumbering gives each stadium its table position as database id, so the written references
    // use positions.
    stadiums.RenumberRecords(nullptr);
    StadiumFields written;
    // Owner and city found no match on resolve and now write as -1.
    written.owner = written.city = -1;
    written.nearBy = 1;
    // Renumbered: the first stadium is now at 0.
    Bytes expected = StadiumBytes(kCurrentFileVersion, written);
    // size - 8 is the first byte of the first stadium's own database id, which renumbering made 0.
    expected[expected.size() - 8] = 0;
    EXPECT_EQ(WrittenRecord(*first), expected);
}

TEST(Stadium, Properties)
{
    Stadium stadium;
    Input input(StadiumBytes(kCurrentFileVersion));
    ASSERT_TRUE(stadium.Read(input.in));
    struct Case
    {
        const char* tag;
        int64_t value;
    };
    // The capacities are unsigned.
    const Case cases[] = {{"capa", 90000}, {"seac", int64_t(INT32_MAX) + 2}, {"expc", 5000}, {"usec", 85000},
                          {"dcay", 4},     {"piln", 105},           {"piwi", 68},   {"unid", kUniqueId}};
    for (const Case& c : cases)
        EXPECT_EQ(IntProperty(stadium, c.tag), c.value) << c.tag;

    PropertyValue value;
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("iscv"), value));
    EXPECT_TRUE(value.GetBool());
    // The flag setters change single bits of the same flags byte that the getters read.
    stadium.SetIsCovered(false);
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("iscv"), value));
    EXPECT_FALSE(value.GetBool());
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("hush"), value));
    EXPECT_TRUE(value.GetBool());
    EXPECT_EQ(stadium.GetFlags(), Stadium::kUndersoilHeating);
    stadium.SetHasUndersoilHeating(false);
    stadium.SetIsCovered(true);
    // Clearing heating and setting covered leaves only the covered bit.
    EXPECT_EQ(stadium.GetFlags(), Stadium::kCovered);

    // Without a city the nation is the integer 0, not a missing record.
    Database db;
    // Resolving against an empty database leaves owner and city null.
    stadium.ResolvePointers(db);
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("nati"), value));
    EXPECT_EQ(value.GetKind(), PropertyValue::kInteger);
    EXPECT_EQ(value.GetInt(), 0);
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("ownr"), value));
    EXPECT_EQ(value.GetRecord(), nullptr);
    // With a city it is the city's nation, a record value even when none.
    City city;
    stadium.SetCity(&city);
    PropertyValue nation;
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("nati"), nation));
    EXPECT_EQ(nation.GetKind(), PropertyValue::kRecord);
    EXPECT_EQ(nation.GetRecord(), AsStringClient(city.GetNation()));
    EXPECT_TRUE(stadium.GetProperty(PropertyTag("city"), value));
    EXPECT_EQ(value.GetRecord(), static_cast<StringClient*>(&city));
    // Unknown tags return false.
    EXPECT_FALSE(stadium.GetProperty(PropertyTag("xxxx"), value));
}

TEST(Stadium, LanguageSectionRoundTrip)
{
    const Bytes table = TableOf({StadiumBytes(kCurrentFileVersion)});
    // One entry: count, unique id, name text and a trailing byte; it must round-trip exactly.
    const Bytes section = ByteBuilder().u32(1).u32(kUniqueId).text("Estádio da Luz").u8(6).bytes();
    StadiumTable stadiums;
    Language* portuguese = FakeLanguage(2);
    ASSERT_TRUE(ReadTableAndSection(stadiums, table, section, portuguese));
    EXPECT_EQ(WrittenSection(stadiums, portuguese), section);
    // The name comes back as the UTF-8 decoded text.
    EXPECT_EQ(stadiums.GetAt(0)->GetLanguage(portuguese)->name, wxString::FromUTF8("Estádio da Luz"));
}

TEST(Stadium, TableForgetsDeletedClubsCitiesAndStadiums)
{
    StadiumTable stadiums;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stadiums.AddRecord(new Stadium()));
    Stadium* a = stadiums.GetAt(0);
    Stadium* b = stadiums.GetAt(1);
    Stadium* c = stadiums.GetAt(2);
    Club* gone = Token<Club>(0);
    Club* kept = Token<Club>(1);
    City goneCityRecord;
    City keptCityRecord;
    City* goneCity = &goneCityRecord;
    City* keptCity = &keptCityRecord;
    a->SetOwner(gone);
    b->SetOwner(kept);
    c->SetOwner(gone);
    a->SetCity(keptCity);
    b->SetCity(goneCity);
    a->SetNearByStadium(b);
    c->SetNearByStadium(a);

    // Only owners equal to the given club are cleared; b keeps its owner.
    stadiums.ForgetClub(gone);
    EXPECT_EQ(a->GetOwner(), nullptr);
    EXPECT_EQ(b->GetOwner(), kept);
    EXPECT_EQ(c->GetOwner(), nullptr);
    stadiums.ForgetCity(goneCity);
    EXPECT_EQ(a->GetCity(), keptCity);
    EXPECT_EQ(b->GetCity(), nullptr);
    // Only nearby links to b are cleared; c still points at a.
    stadiums.ForgetStadium(b);
    EXPECT_EQ(a->GetNearByStadium(), nullptr);
    EXPECT_EQ(c->GetNearByStadium(), a);
    // Passing null leaves every owner that is set untouched.
    stadiums.ForgetClub(nullptr);
    EXPECT_EQ(b->GetOwner(), kept);
}
}
