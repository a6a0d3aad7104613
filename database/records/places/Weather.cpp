/*
 * Streams weather seasons and weather records, and answers a weather record's name and section
 * queries. Each Read or Write wraps the stream in a DataArchive and calls Serialize, so one field
 * order serves both directions.
 */
#include "database/records/places/Weather.h"

#include <wx/intl.h>

#include "database/LanguageTexts.h"

GS_DEFINE_POOL(Wind, kWindPoolBlocks)
GS_DEFINE_POOL(Precipitation, kPrecipitationPoolBlocks)
GS_DEFINE_POOL(Temperature, kTemperaturePoolBlocks)
GS_DEFINE_POOL(WeatherSeason, kWeatherSeasonPoolBlocks)
GS_DEFINE_POOL(Weather, kWeatherPoolBlocks)

bool WeatherSeason::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool WeatherSeason::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool WeatherSeason::Serialize(DataArchive& archive)
{
    // Start day, then the wind, precipitation and temperature sets; the && chain stops at the
    // first transfer that returns false.
    return archive(m_startDay) && archive(m_wind) && archive(m_precipitation) && archive(m_temperature);
}

bool Weather::GetName(wxString& name)
{
    name = m_name;
    return true;
}

bool Weather::MatchesName(const wxString& text)
{
    return TextMatches(m_name, text);
}

bool Weather::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionWeatherDetails});
}

bool Weather::Serialize(DataArchive& archive)
{
    if (!(archive(m_name) && archive(m_wind) && archive(m_precipitation) && archive(m_temperature)))
        return false;
    // Seasons go in index order 0 to 3, after the overall bytes; any failed season ends the
    // transfer before the base record fields.
    for (WeatherSeason& season : m_seasons)
        if (!archive(season))
            return false;
    return DatabaseRecord::Serialize(archive);
}
