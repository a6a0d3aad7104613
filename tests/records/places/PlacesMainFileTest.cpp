/*
 * Builds whole main files from hand-made tables of media sources, regions, stadiums, weather and
 * player types, loads them into the fixture's database and compares what is saved against expected
 * bytes. PlaceTables gives the stored tables for one file version, or the client form, and every
 * helper ends its record with the same two ids, so a single misplaced byte fails the comparison.
 * Each test loads first and saves next, because Saved returns the bytes of the last Save in the
 * given form.
 */
#include "database/Database.h"
#include "database/records/people/PlayerType.h"
#include "database/records/places/Region.h"
#include "database/records/places/Stadium.h"
#include "database/records/places/Weather.h"
#include "database/records/texts/MediaSource.h"
#include "records/MainFileBytes.h"

#include <gtest/gtest.h>

#include <map>

using namespace record_tests;

namespace
{
class PlacesMainFileTest : public MainFileTestBase
{};

Bytes StoredIds(int32_t databaseId, int32_t uniqueId)
{
    // Database id, then unique id, each a 32-bit integer; every record helper here ends with these
    // eight bytes.
    return ByteBuilder().i32(databaseId).i32(uniqueId).bytes();
}

Bytes RegionBytes(uint16_t version, int32_t databaseId, int32_t uniqueId, uint8_t reserved = 0)
{
    ByteBuilder b;
    // Only stored files from version 1069 on carry the reserved byte; PlaceTables passes version 0
    // for the client form, so a client region is the eight id bytes alone.
    if (version >= 1069)
        b.u8(reserved);
    return b.raw(StoredIds(databaseId, uniqueId)).bytes();
}

Bytes WeatherBytes(const char* name)
{
    ByteBuilder b;
    // The name text, then three single bytes; the 76 bytes after them count 0 to 75, so any byte
    // that is dropped or moved shows in the saved file.
    b.text(name).u8(1).u8(2).u8(3);
    for (int i = 0; i < 76; ++i)
        b.u8(static_cast<uint8_t>(i));
    return b.raw(StoredIds(3, 77)).bytes();
}

// A stadium at a version: before 1061 the flags (0x02) stand behind the
// capacities, before 1035 there is no build date (undated: the empty one
// is written); client keeps the flags,
// the last byte, city, nearby stadium and ids.
Bytes StadiumBytes(uint16_t version, bool client, bool dated)
{
    ByteBuilder b;
    if (!client)
    {
        b.u32(1).u32(2).u32(3);
        if (version < 1061)
            b.u8(2);
        b.i32(-1).u8(5).u32(4).u16(100).u16(60).u8(1).u8(1).u8(0);
        // With dated false the day 0, year 1900 pair is written, which is what a file without a
        // build date saves as.
        if (version >= 1035)
            b.i16(dated ? 90 : 0).u16(dated ? 1999 : 1900);
        b.u8(0).u8(1);
    }
    // From 1061 on, and in the client form, the flags byte follows the national-team bytes instead
    // of the capacities.
    if (client || version >= 1061)
        b.u8(2);
    return b.u8(9).i32(-1).i32(0).raw(StoredIds(0, 300)).bytes();
}

// A media source with no clubs, national scope and a dangling area; the
// client form ends after the url.
Bytes MediaSourceBytes(bool client)
{
    ByteBuilder b;
    b.text("").u8(0).text("").u8(0).u8(2).u8(1).i32(-1).text("www");
    if (!client)
        b.u8(1).u8(4).i32(-1);
    return b.raw(StoredIds(0, 400)).bytes();
}

// The tables of these records in the stored form of a version; client
// gives the client form.
std::map<int, Bytes> PlaceTables(uint16_t version, bool client = false)
{
    const uint16_t regionVersion = client ? 0 : version;
    return {
        {kMainMediaSources, TableOf({MediaSourceBytes(client)})},
        {kMainRegions, TableOf({RegionBytes(regionVersion, 0, 14), RegionBytes(regionVersion, 1, 99)})},
        {kMainStadiums, TableOf({StadiumBytes(version, client, true)})},
        {kMainWeather, TableOf({WeatherBytes("Alpine"), WeatherBytes("")})},
        {kMainPlayerTypes, TableOf({ByteBuilder().u8(4).raw(StoredIds(0, 500)).bytes()})},
    };
}

// The current version must load and save back unchanged in the stored form, while the client save
// must equal client tables built for the same records.
TEST_F(PlacesMainFileTest, LoadsAndSavesBackInBothForms)
{
    const Bytes file = MainFile(kCurrentFileVersion, PlaceTables(kCurrentFileVersion));
    ASSERT_TRUE(Load(file));
    // The region with unique id 14 gets its name from the id, not from any stored text.
    ASSERT_EQ(db.regionTable->GetCount(), 2);
    wxString name;
    EXPECT_TRUE(db.regionTable->GetAt(0)->GetName(name));
    EXPECT_EQ(name, "UK and Ireland");
    EXPECT_EQ(db.playerTypeTable->GetAt(0)->GetValue(), 4);
    EXPECT_EQ(db.weatherTable->GetAt(0)->GetWeatherName(), "Alpine");
    // The stored flags byte 0x02 reads as undersoil heating.
    EXPECT_TRUE(db.stadiumTable->GetAt(0)->HasUndersoilHeating());
    EXPECT_EQ(db.mediaSourceTable->GetAt(0)->GetUrl(), "www");

    ASSERT_TRUE(Save(false));
    EXPECT_EQ(Saved(false), file);
    ASSERT_TRUE(Save(true));
    EXPECT_EQ(Saved(true), MainFile(kCurrentFileVersion, PlaceTables(kCurrentFileVersion, true), true));
}

TEST_F(PlacesMainFileTest, OlderFilesSaveAsTheNewestLayout)
{
    // Each pair of versions brackets one layout gate: 1034/1035 the build date, 1060/1061 the
    // flags position, 1068/1069 the region's reserved byte.
    for (uint16_t version : {1016, 1034, 1035, 1060, 1061, 1068, 1069})
    {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Load(MainFile(version, PlaceTables(version))));
        ASSERT_TRUE(Save(false));
        std::map<int, Bytes> saved = PlaceTables(kCurrentFileVersion);
        // Only the stadium differs from the current tables: a file older than 1035 had no date and
        // so saves the undated pair.
        saved[kMainStadiums] = TableOf({StadiumBytes(kCurrentFileVersion, false, version >= 1035)});
        EXPECT_EQ(Saved(false), MainFile(kCurrentFileVersion, saved));
    }
}

TEST_F(PlacesMainFileTest, DamagedFilesFail)
{
    std::map<int, Bytes> badRegion = PlaceTables(1069);
    // A nonzero reserved byte makes the whole load fail and leaves no regions behind.
    badRegion[kMainRegions] = TableOf({RegionBytes(1069, 0, 14, 1)});
    EXPECT_FALSE(Load(MainFile(1069, badRegion)));
    EXPECT_EQ(db.regionTable->GetCount(), 0);

    const Bytes file = MainFile(kCurrentFileVersion, PlaceTables(kCurrentFileVersion));
    // Every proper prefix of a good file must fail, from the empty file up to one byte short.
    for (size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(Load(Prefix(file, size))) << "cut at " << size;
}
}
