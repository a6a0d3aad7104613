/*
 * Resolves, reports and streams a city's fields, and clears cities' weather when a weather is
 * deleted. Serialize reads the nation, weather and language as raw ids; ResolvePointers must
 * follow to turn them into records. GetProperty answers the city's own tags and hands every other
 * tag to the base record.
 */
#include "database/records/places/City.h"
#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/Weather.h"
#include "database/records/texts/Language.h"
#include "database/search/KindFilters.h"

#include <wx/intl.h>

GS_DEFINE_POOL(City, kCityPoolBlocks)
GS_DEFINE_POOL(CityLang, kCityLangPoolBlocks)
GS_DEFINE_POOL(CityLanguageArray, kCityLanguageArrayPoolBlocks)

void City::ResolvePointers(Database& database)
{
    // Each reference is resolved through the database helper for its kind.
    database.ResolveNation(m_nation);
    database.ResolveWeather(m_weather);
    database.ResolveLanguage(m_language);
}

bool City::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionCityDetails});
}

bool City::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("attr"):
        value.SetInt(m_attraction);
        return true;
    case PropertyTag("alti"):
        value.SetInt(m_altitude);
        return true;
    case PropertyTag("nati"):
        value.SetRecord(AsStringClient(m_nation.Get()));
        return true;
    case PropertyTag("weat"):
        value.SetRecord(AsStringClient(m_weather.Get()));
        return true;
    case PropertyTag("lang"):
        value.SetRecord(AsStringClient(m_language.Get()));
        return true;
    default:
        // Any tag not listed here falls through to the base record's properties.
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool City::Serialize(DataArchive& archive)
{
    // The stored order, with both floats as raw 32-bit words and the base record's part last.
    return archive(m_byte1) && archive(m_float1) && archive(m_float2) && archive(m_attraction) &&
           TransferReference(archive, m_nation) && TransferReference(archive, m_weather) && archive(m_text) &&
           archive(m_byte2) && archive(m_altitude) && archive(m_inhabitantsRange) &&
           TransferReference(archive, m_language) && DatabaseRecord::Serialize(archive);
}

void CityTable::ForgetWeather(const Weather* weather)
{
    // A null weather clears nothing.
    if (!weather)
        return;
    // Only resolved references are compared, so a city whose weather is still a raw id keeps it.
    for (DatabaseRecord* record : Records())
        if (auto* city = static_cast<City*>(record); city && city->m_weather.IsResolved() && city->m_weather == weather)
            city->m_weather.Clear();
}

Filter CityTable::CreateFilter() const
{
    return CityFilter();
}
