/*
 * Tests the city record. One stored layout is read the same way at the oldest and newest file
 * versions and written back unchanged. The test then checks how the nation, weather and language
 * ids resolve and what the property lookups by four-letter tag return. Finally it checks that the
 * city table forgets a deleted weather only in the cities that point at it, and that unresolved
 * references are written as -1.
 */
#include "database/Database.h"
#include "database/records/places/City.h"
#include "database/records/places/Weather.h"
#include "database/records/texts/Language.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

using namespace team_link_tests;

namespace
{
Bytes CityBytes(int32_t nation, int32_t weather, int16_t altitude, int32_t language)
{
    ByteBuilder b;
    b.u8(0x81).u32(0x7FC00001).f32(-2.5f).u8(17).i32(nation).i32(weather).text(u"K\u00F6ln\xDC00");
    b.u8(0xFE).i16(altitude).u8(4).i32(language);
    // Ids appends the database id and unique id, eight bytes in all, after the language id.
    return Ids(b).bytes();
}

int32_t IntProperty(City& city, uint32_t tag)
{
    PropertyValue value;
    // An unknown tag fails the test, but the helper still returns the value's int.
    EXPECT_TRUE(city.GetProperty(tag, value));
    return value.GetInt();
}

TEST(City, StoredLayoutIsTheSameInEveryVersionAndTheClientFile)
{
    const auto check = [](const City& city) {
        EXPECT_EQ(city.GetAttraction(), 17);
        EXPECT_EQ(city.GetAltitude(), -5);
        EXPECT_EQ(city.GetInhabitantsRange(), 4);
    };
    const Bytes bytes = CityBytes(3, 7, -5, 2);
    // The altitude -5 is stored as FB FF.
    const size_t altitudeAt = bytes.size() - 8 - 4 - 1 - 2;
    // Counting back from the end, 8 bytes of ids, 4 of language, 1 of range and 2 of altitude
    // reach the altitude's first byte, which is stored low byte first.
    EXPECT_EQ(bytes[altitudeAt], 0xFB);
    EXPECT_EQ(bytes[altitudeAt + 1], 0xFF);
    RunByteCases<City>({
        {"newest", kCurrentFileVersion, bytes, {}, check},
        {"oldest", 1016, bytes, {}, check},
    });
    std::unique_ptr<City> city(new City());
    record_tests::Input input(bytes);
    ASSERT_TRUE(city->Read(input.in));
    EXPECT_EQ(WrittenRecord(*city, true), bytes);
}

TEST(City, ReferencesResolvePropertiesAnswerAndADeletedWeatherIsForgotten)
{
    Database db;
    Language* languages[3];
    for (Language*& language : languages)
    {
        language = new Language();
        ASSERT_TRUE(db.languageTable->AddRecord(language));
    }
    City* city = new City();
    // Only languages are in the database, so nation id 3 and weather id 0 resolve to nothing,
    // while language id 2 resolves to the third language added.
    record_tests::Input input(CityBytes(3, 0, 120, 2));
    ASSERT_TRUE(city->Read(input.in));
    ASSERT_TRUE(db.cityTable->AddRecord(city));
    city->ResolvePointers(db);
    EXPECT_EQ(city->GetNation(), nullptr);
    EXPECT_EQ(city->GetLanguageRecord(), languages[2]);
    EXPECT_EQ(IntProperty(*city, PropertyTag("alti")), 120);
    EXPECT_EQ(IntProperty(*city, PropertyTag("attr")), 17);
    PropertyValue value;
    ASSERT_TRUE(city->GetProperty(PropertyTag("lang"), value));
    EXPECT_EQ(value.GetRecord(), static_cast<StringClient*>(languages[2]));
    for (uint32_t tag : {PropertyTag("nati"), PropertyTag("weat")})
    {
        ASSERT_TRUE(city->GetProperty(tag, value));
        EXPECT_EQ(value.GetRecord(), nullptr);
    }

    std::unique_ptr<Weather> goneWeather(new Weather());
    std::unique_ptr<Weather> keptWeather(new Weather());
    Weather* gone = goneWeather.get();
    Weather* kept = keptWeather.get();
    City* other = new City();
    ASSERT_TRUE(db.cityTable->AddRecord(other));
    city->SetWeather(gone);
    other->SetWeather(kept);
    // A null weather matches no city, so nothing is forgotten.
    db.cityTable->ForgetWeather(nullptr);
    EXPECT_EQ(city->GetWeather(), gone);
    // Only the city that points at gone loses its weather; the other city keeps its own.
    db.cityTable->ForgetWeather(gone);
    EXPECT_EQ(city->GetWeather(), nullptr);
    EXPECT_EQ(other->GetWeather(), kept);
    // Setting the language's database id makes the language field come out as 2, while the null
    // nation and weather are written as -1.
    languages[2]->SetDatabaseId(2);
    EXPECT_EQ(WrittenRecord(*city), CityBytes(-1, -1, 120, 2));
}
}
