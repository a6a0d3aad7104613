// A city of a nation, with its names per language.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/LanguageTexts.h"
#include "database/records/texts/TwoTextLang.h"

// Only declared here; City.cpp includes their headers for the code that uses them.
class Nation;
class Weather;

// A city's name and citizen description in one language.
class CityLang : public TwoTextLang
{
public:
    GS_POOLED(CityLang)

    explicit CityLang(Language* language) : TwoTextLang(language) {}
    static CityLang* Create(Language* language) { return new CityLang(language); }

    // The citizen description is the second of the two texts that TwoTextLang keeps.
    const wxString& GetCitizenDescription() const { return m_text2; }
    void SetCitizenDescription(const wxString& text) { m_text2 = text; }
};
GS_DECLARE_POOL(CityLang, kCityLangPoolBlocks)
GS_LANGUAGE_ARRAY(CityLanguageArray, CityLang)

class City : public DatabaseRecord, public LanguageTexts<CityLanguageArray>
{
public:
    GS_POOLED(City)

    City() = default;

    // The name comes from the current language's entry.
    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindCity; }
    // Only the names of the current language entry are matched, not the citizen descriptions.
    bool MatchesName(const wxString& text) override { return CurrentTextsMatch(text, &CityLang::GetName); }
    int32_t GetDeleteMode() const override { return kDeleteWithAllLanguages; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionCityDetails; }
    int32_t GetImageIndex() const override { return 45; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    uint8_t GetAttraction() const { return m_attraction; }
    void SetAttraction(uint8_t attraction) { m_attraction = attraction; }
    int16_t GetAltitude() const { return m_altitude; }
    void SetAltitude(int16_t altitude) { m_altitude = altitude; }
    uint8_t GetInhabitantsRange() const { return m_inhabitantsRange; }
    void SetInhabitantsRange(uint8_t range) { m_inhabitantsRange = range; }
    Nation* GetNation() const { return m_nation; }
    void SetNation(Nation* nation) { m_nation = nation; }
    Weather* GetWeather() const { return m_weather; }
    void SetWeather(Weather* weather) { m_weather = weather; }
    Language* GetLanguageRecord() const { return m_language; }
    void SetLanguage(Language* language) { m_language = language; }

private:
    // Friend so that ForgetWeather can read and clear m_weather directly.
    friend class CityTable;

    // Fields without accessors are kept only so that Serialize writes back what it read; the
    // members follow the stored order.
    uint8_t m_byte1 = 0;
    uint32_t m_float1 = 0; // f32 bits
    uint32_t m_float2 = 0; // f32 bits
    uint8_t m_attraction = 0;
    RecordRef<Nation> m_nation;
    RecordRef<Weather> m_weather;
    // A text streamed between the weather and m_byte2.
    wxString m_text;
    uint8_t m_byte2 = 0;
    int16_t m_altitude = 0;
    uint8_t m_inhabitantsRange = 0;
    RecordRef<Language> m_language;
};
GS_DECLARE_POOL(City, kCityPoolBlocks)

class CityTable : public DatabaseTable<City>
{
public:
    // The kind defaults to kKindCity.
    explicit CityTable(int32_t kind = kKindCity) : DatabaseTable<City>(kind) {}

    Filter CreateFilter() const override;

    // Every city of a deleted weather loses it.
    void ForgetWeather(const Weather* weather);
};
