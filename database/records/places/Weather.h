// A named climate pattern: three overall values and four seasons of
// percentages. Its name is a single stored text, not a per-language one.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/people/RatingBlock.h"

// A set of percentage bytes, by position from 1; each stored as set, with
// nothing forcing the set to add up to 100.
template <int N>
class PercentageBytes : public Streamable, public RatingBytes<N>
{
public:
    // Read and Write both call SerializeRatings through an archive over the stream, so bytes come
    // back in the order they were written.
    bool Read(BufferedDataInputStream& in) override
    {
        DataArchive archive(in);
        return this->SerializeRatings(archive);
    }
    bool Write(BufferedDataOutputStream& out) override
    {
        DataArchive archive(out);
        return this->SerializeRatings(archive);
    }
    // The plain sum of the bytes.
    int GetTotal() const
    {
        // Summed into an int so the total cannot wrap: five bytes of 200 give 1000, which a
        // uint8_t could not hold.
        int total = 0;
        for (uint8_t value : this->m_ratings)
            total += value;
        return total;
    }
};

// Five wind shares, Calm at position 1 to Gale at 5, one byte each.
class Wind : public PercentageBytes<5>
{
    GS_POOLED(Wind)

public:
    GS_RATING_ACCESSORS(1, Calm, "")
    GS_RATING_ACCESSORS(2, Breezy, "")
    GS_RATING_ACCESSORS(3, Gusty, "")
    GS_RATING_ACCESSORS(4, Strong, "")
    GS_RATING_ACCESSORS(5, Gale, "")
};
GS_DECLARE_POOL(Wind, kWindPoolBlocks)

class Precipitation : public PercentageBytes<5>
{
    GS_POOLED(Precipitation)

public:
    // Five shares, Dry at position 1 to DownPour at 5.
    GS_RATING_ACCESSORS(1, Dry, "")
    GS_RATING_ACCESSORS(2, Wet, "")
    GS_RATING_ACCESSORS(3, Drizzle, "")
    GS_RATING_ACCESSORS(4, Shower, "")
    GS_RATING_ACCESSORS(5, DownPour, "")
};
GS_DECLARE_POOL(Precipitation, kPrecipitationPoolBlocks)

class Temperature : public PercentageBytes<7>
{
    // Seven shares, Freezing at position 1 to VeryHot at 7, the longest of the three sets.
    GS_POOLED(Temperature)

public:
    GS_RATING_ACCESSORS(1, Freezing, "")
    GS_RATING_ACCESSORS(2, Cold, "")
    GS_RATING_ACCESSORS(3, Mild, "")
    GS_RATING_ACCESSORS(4, Fine, "")
    GS_RATING_ACCESSORS(5, Warm, "")
    GS_RATING_ACCESSORS(6, Hot, "")
    GS_RATING_ACCESSORS(7, VeryHot, "")
};
GS_DECLARE_POOL(Temperature, kTemperaturePoolBlocks)

// One season: its start day and its three sets (19 bytes).
class WeatherSeason : public Streamable
{
    GS_POOLED(WeatherSeason)

public:
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    uint16_t GetStartDay() const { return m_startDay; }
    void SetStartDay(uint16_t day) { m_startDay = day; }
    // These return references, so callers edit the season's sets in place.
    Wind& GetWind() { return m_wind; }
    Precipitation& GetPrecipitation() { return m_precipitation; }
    Temperature& GetTemperature() { return m_temperature; }

private:
    // Transferred before the three sets; 2 + 5 + 5 + 7 bytes make the 19.
    uint16_t m_startDay = 0;
    Wind m_wind;
    Precipitation m_precipitation;
    Temperature m_temperature;
};
GS_DECLARE_POOL(WeatherSeason, kWeatherSeasonPoolBlocks)

class Weather : public DatabaseRecord
{
public:
    GS_POOLED(Weather)

    static constexpr int kSeasonCount = 4;

    Weather() = default;

    // The stored name, also when empty.
    bool GetName(wxString& name) override;
    int32_t GetType() const override { return kKindWeather; }
    bool MatchesName(const wxString& text) override;
    int32_t GetDeleteMode() const override { return kDeleteAlways; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionWeatherDetails; }
    int32_t GetImageIndex() const override { return 59; }
    // The same in both forms of the main file.
    bool Serialize(DataArchive& archive) override;

    // The raw stored text; GetName copies the same value through the record interface.
    const wxString& GetWeatherName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    // Single overall bytes, separate from the per-season sets; the setters store any value
    // unchecked.
    uint8_t GetWind() const { return m_wind; }
    void SetWind(uint8_t value) { m_wind = value; }
    uint8_t GetPrecipitation() const { return m_precipitation; }
    void SetPrecipitation(uint8_t value) { m_precipitation = value; }
    uint8_t GetTemperature() const { return m_temperature; }
    void SetTemperature(uint8_t value) { m_temperature = value; }
    // Seasons 0 to 3; null outside.
    WeatherSeason* GetSeason(int index) { return index >= 0 && index < kSeasonCount ? &m_seasons[index] : nullptr; }

private:
    wxString m_name;
    uint8_t m_wind = 0;
    uint8_t m_precipitation = 0;
    uint8_t m_temperature = 0;
    // Always four seasons, transferred in index order after the overall bytes; GetSeason hands out
    // pointers into this array.
    WeatherSeason m_seasons[kSeasonCount];
};
GS_DECLARE_POOL(Weather, kWeatherPoolBlocks)

class WeatherTable : public DatabaseTable<Weather>
{
public:
    // Defaults to kKindWeather, the same kind Weather::GetType reports.
    explicit WeatherTable(int32_t kind = kKindWeather) : DatabaseTable<Weather>(kind) {}
};
