// A ground with its capacities, pitch, owner club, city and names per
// language.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/Dates.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"

// Only declared here; Stadium.cpp includes their headers for the code that uses them.
class City;
class Club;

// Files before this version hold the flags byte behind the expansion
// capacity.
constexpr uint16_t kStadiumFlagsMovedVersion = 1061;
// First version that stores the build date.
constexpr uint16_t kStadiumBuildDateVersion = 1035;

// A stadium's name in one language: string, u8.
class StadiumLang : public LangDBRecord
{
public:
    GS_POOLED(StadiumLang)

    explicit StadiumLang(Language* language) : LangDBRecord(language) {}
    static StadiumLang* Create(Language* language) { return new StadiumLang(language); }

    // The name, then its byte.
    bool Serialize(DataArchive& archive) override { return archive(name) && archive(nameByte); }

    const wxString& GetName() const { return name; }

    wxString name;
    uint8_t nameByte = 0;
};
GS_DECLARE_POOL(StadiumLang, kStadiumLangPoolBlocks)
GS_LANGUAGE_ARRAY(StadiumLanguageArray, StadiumLang)

class Stadium : public DatabaseRecord, public LanguageTexts<StadiumLanguageArray>
{
public:
    GS_POOLED(Stadium)

    // Bits of the flags byte.
    static constexpr uint8_t kCovered = 0x01;
    // IsCovered and HasUndersoilHeating test these bits; SetFlag leaves any other bit as it is.
    static constexpr uint8_t kUndersoilHeating = 0x02;

    Stadium() = default;

    // The current language's name; false without an entry.
    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindStadium; }
    // Only the current language's name is matched.
    bool MatchesName(const wxString& text) override { return CurrentTextsMatch(text, &StadiumLang::name); }
    int32_t GetDeleteMode() const override { return kDeleteWithAllLanguages; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionStadiumDetails; }
    int32_t GetImageIndex() const override { return 57; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    // The client form keeps only the flags, the last byte, the city, the
    // nearby stadium and the ids.
    bool Serialize(DataArchive& archive) override;

    uint32_t GetCapacity() const { return m_capacity; }
    void SetCapacity(uint32_t value) { m_capacity = value; }
    uint32_t GetSeatingCapacity() const { return m_seatingCapacity; }
    void SetSeatingCapacity(uint32_t value) { m_seatingCapacity = value; }
    uint32_t GetExpansionCapacity() const { return m_expansionCapacity; }
    void SetExpansionCapacity(uint32_t value) { m_expansionCapacity = value; }
    // SetFlags replaces the whole byte, bits other than the two named ones included.
    uint8_t GetFlags() const { return m_flags; }
    void SetFlags(uint8_t flags) { m_flags = flags; }
    bool IsCovered() const { return (m_flags & kCovered) != 0; }
    // Changes only the kCovered bit.
    void SetIsCovered(bool on) { SetFlag(kCovered, on); }
    bool HasUndersoilHeating() const { return (m_flags & kUndersoilHeating) != 0; }
    void SetHasUndersoilHeating(bool on) { SetFlag(kUndersoilHeating, on); }
    Club* GetOwner() const { return m_owner; }
    void SetOwner(Club* club) { m_owner = club; }
    uint8_t GetDecay() const { return m_decay; }
    void SetDecay(uint8_t value) { m_decay = value; }
    uint32_t GetUsedCapacity() const { return m_usedCapacity; }
    void SetUsedCapacity(uint32_t value) { m_usedCapacity = value; }
    // Unsigned here, but GetProperty reports the pitch sizes as signed integers.
    uint16_t GetPitchLength() const { return m_pitchLength; }
    void SetPitchLength(uint16_t value) { m_pitchLength = value; }
    uint16_t GetPitchWidth() const { return m_pitchWidth; }
    void SetPitchWidth(uint16_t value) { m_pitchWidth = value; }
    uint8_t GetPitchType() const { return m_pitchType; }
    void SetPitchType(uint8_t value) { m_pitchType = value; }
    uint8_t GetState() const { return m_state; }
    void SetState(uint8_t value) { m_state = value; }
    bool IsExtinct() const { return m_extinct; }
    void SetIsExtinct(bool extinct) { m_extinct = extinct; }
    uint8_t GetUsedByNationalTeam() const { return m_usedByNationalTeam; }
    void SetUsedByNationalTeam(uint8_t value) { m_usedByNationalTeam = value; }
    uint8_t GetUsedByNationalU21Team() const { return m_usedByNationalU21Team; }
    void SetUsedByNationalU21Team(uint8_t value) { m_usedByNationalU21Team = value; }
    City* GetCity() const { return m_city; }
    void SetCity(City* city) { m_city = city; }
    Stadium* GetNearByStadium() const { return m_nearByStadium; }
    void SetNearByStadium(Stadium* stadium) { m_nearByStadium = stadium; }
    const ShortDate& GetBuildDate() const { return m_buildDate; }
    // Goes through ShortDate::Set rather than assignment.
    void SetBuildDate(const ShortDate& date) { m_buildDate.Set(date); }

private:
    // Friend so that StadiumTable can pass pointers to the private references to
    // ClearReferencesTo.
    friend class StadiumTable;

    // For example, with flags 0x03, turning kCovered off gives 0x02; with 0x00, turning it on
    // gives 0x01.
    void SetFlag(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    // Mostly in full-form stored order; where the flags are stored depends on the version, and the
    // build date is streamed after m_extinct.
    uint32_t m_capacity = 0;
    uint32_t m_seatingCapacity = 0;
    uint32_t m_expansionCapacity = 0;
    uint8_t m_flags = 0;
    RecordRef<Club> m_owner;
    // New stadiums start with a decay of 5, a pitch type of 1 and a state of 1; the other fields
    // start at zero.
    uint8_t m_decay = 5;
    uint32_t m_usedCapacity = 0;
    uint16_t m_pitchLength = 0;
    uint16_t m_pitchWidth = 0;
    uint8_t m_pitchType = 1;
    uint8_t m_state = 1;
    bool m_extinct = false;
    uint8_t m_usedByNationalTeam = 0;
    uint8_t m_usedByNationalU21Team = 0;
    // No accessor reads it; it is streamed in both forms, ahead of the city.
    uint8_t m_lastByte = 0;
    RecordRef<City> m_city;
    RecordRef<Stadium> m_nearByStadium;
    ShortDate m_buildDate;
};
GS_DECLARE_POOL(Stadium, kStadiumPoolBlocks)

class StadiumTable : public DatabaseTable<Stadium>
{
public:
    // The kind defaults to kKindStadium.
    explicit StadiumTable(int32_t kind = kKindStadium) : DatabaseTable<Stadium>(kind) {}

    // Returns a StadiumFilter.
    Filter CreateFilter() const override;

    // Every stadium forgets a deleted owner club, city or nearby stadium.
    void ForgetClub(const Club* club) { ClearReferencesTo(club, &Stadium::m_owner); }
    // Clears m_city in every stadium that refers to the deleted city.
    void ForgetCity(const City* city) { ClearReferencesTo(city, &Stadium::m_city); }
    // The deleted record is itself a stadium, so other stadiums naming it as nearby lose that
    // reference.
    void ForgetStadium(const Stadium* stadium) { ClearReferencesTo(stadium, &Stadium::m_nearByStadium); }
};
