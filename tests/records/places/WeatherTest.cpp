/*
 * Checks the weather record: a name, three single bytes and four seasons, each a start day and
 * seventeen percentage bytes split into wind, precipitation and temperature sets. The layout is
 * the same in every version and in the client form, so one stored form serves every case. Further
 * tests cover the 91-byte new record, totals computed from the values as set, and the name used
 * for searching.
 */
#include "database/Database.h"
#include "database/records/places/Weather.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <memory>

using namespace team_link_tests;
using record_tests::Input;

namespace
{
// A stored weather whose season s has start day 100 * s + 1 and percentage
// bytes counting up from 10 * s.
Bytes WeatherBytes(const char* name, uint8_t wind, uint8_t precipitation, uint8_t temperature)
{
    ByteBuilder b;
    b.text(name).u8(wind).u8(precipitation).u8(temperature);
    for (int s = 0; s < 4; ++s)
    {
        // Season s starts on 100 * s + 1, so season 2 starts on 201.
        b.u16(static_cast<uint16_t>(100 * s + 1));
        // Within a season the bytes are five wind, five precipitation and seven temperature
        // values, running from 10 * s to 10 * s + 16.
        for (int i = 0; i < 17; ++i)
            b.u8(static_cast<uint8_t>(10 * s + i));
    }
    return Ids(b).bytes();
}

TEST(Weather, LayoutIsTheSameInEveryVersionAndForm)
{
    const auto check = [](const Weather& read) {
        // The season getters are non-const, so the read record is used through a non-const
        // reference.
        Weather& weather = const_cast<Weather&>(read);
        EXPECT_EQ(weather.GetWeatherName(), "Maritime");
        EXPECT_EQ(weather.GetWind(), 1);
        EXPECT_EQ(weather.GetPrecipitation(), 0xFE);
        EXPECT_EQ(weather.GetTemperature(), 3);
        WeatherSeason* autumn = weather.GetSeason(2);
        ASSERT_NE(autumn, nullptr);
        EXPECT_EQ(autumn->GetStartDay(), 201);
        EXPECT_EQ(autumn->GetWind().GetCalm(), 20);
        // Gale is the fifth wind byte: 20 + 4.
        EXPECT_EQ(autumn->GetWind().GetGale(), 24);
        EXPECT_EQ(autumn->GetPrecipitation().GetDry(), 25);
        EXPECT_EQ(autumn->GetPrecipitation().GetDownPour(), 29);
        EXPECT_EQ(autumn->GetTemperature().GetFreezing(), 30);
        // Very hot is the last of the seventeen: 20 + 16 = 36 here, and 30 + 16 = 46 in season 3.
        EXPECT_EQ(autumn->GetTemperature().GetVeryHot(), 36);
        EXPECT_EQ(weather.GetSeason(3)->GetTemperature().GetVeryHot(), 46);
        // Only seasons 0 to 3 exist; indexes outside give null.
        EXPECT_EQ(weather.GetSeason(4), nullptr);
        EXPECT_EQ(weather.GetSeason(-1), nullptr);
    };
    const Bytes stored = WeatherBytes("Maritime", 1, 0xFE, 3);
    RunByteCases<Weather>({
        {"newest", kCurrentFileVersion, stored, {}, check},
        {"oldest", 1016, stored, {}, check},
        {"surrogate name", kCurrentFileVersion, WeatherBytes("\xF0\x9F\x8C\xA7", 0, 0, 0), {}, nullptr},
    });
    Weather weather;
    Input input(stored);
    ASSERT_TRUE(weather.Read(input.in));
    // The client form is identical to the stored one.
    EXPECT_EQ(WrittenRecord(weather, true), stored);
}

TEST(Weather, NewWeatherIs91Bytes)
{
    Weather weather;
    ASSERT_TRUE(weather.InitNew());
    ByteBuilder expected;
    expected.text("").u8(0).u8(0).u8(0).fill(76, 0).i32(-1).i32(weather.GetUniqueId());
    // 4 + 3 + 4 × 19 + 8 = 91 bytes.
    EXPECT_EQ(expected.size(), 91u);
    EXPECT_EQ(WrittenRecord(weather), expected.bytes());
}

TEST(Weather, SetsAreStoredAsSetAndTotalled)
{
    Weather weather;
    Temperature& temperature = weather.GetSeason(0)->GetTemperature();
    const uint8_t quarters[] = {10, 20, 30, 40, 0, 0, 0};
    // Ratings are numbered from 1, so i + 1 sets the seven temperature values in order.
    for (int i = 0; i < 7; ++i)
        temperature.SetRatingAt(i + 1, quarters[i]);
    EXPECT_EQ(temperature.GetTotal(), 100);

    temperature.SetFreezing(90);
    temperature.SetCold(90);
    temperature.SetMild(0);
    temperature.SetFine(0);
    // The total is the plain sum of the values as set, 90 + 90 = 180, neither capped at 100 nor
    // rescaled.
    EXPECT_EQ(temperature.GetTotal(), 180);
    Wind& wind = weather.GetSeason(1)->GetWind();
    wind.SetGale(255);
    wind.SetCalm(255);
    // 255 + 255 = 510 shows that the total is wider than a byte.
    EXPECT_EQ(wind.GetTotal(), 510);
    weather.GetSeason(3)->SetStartDay(0xFFFF);

    const Bytes written = WrittenRecord(weather);
    ASSERT_EQ(written.size(), 91u);
    // Name (4), three bytes, then season 0: start day, wind, precipitation,
    // temperature.
    EXPECT_EQ(written[7 + 2 + 10], 90);
    // Offset 10 within the season's sets is the first temperature byte, 11 the second.
    EXPECT_EQ(written[7 + 2 + 11], 90);
    // Season 1 starts 19 bytes later; its wind calm is at offset 2 and gale at 6.
    EXPECT_EQ(written[7 + 19 + 2], 255);
    EXPECT_EQ(written[7 + 19 + 6], 255);
    // Season 3 starts at 7 + 3 × 19 = 64, and its start day is written as 0xFF, 0xFF.
    EXPECT_EQ(written[7 + 57], 0xFF);
    EXPECT_EQ(written[7 + 58], 0xFF);
}

TEST(Weather, NamedByItsOwnText)
{
    Weather weather;
    wxString name = "unchanged";
    EXPECT_TRUE(weather.GetName(name));
    EXPECT_TRUE(name.empty());
    weather.SetName(wxString::FromUTF8("Méditerranée"));
    // The search matches a lower-cased prefix of the accented name.
    EXPECT_TRUE(weather.MatchesName("mediter"));
    EXPECT_FALSE(weather.MatchesName("alpine"));
}
}
