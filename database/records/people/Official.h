// The referee role of a person: abilities, refereeing ratings, flags, a home
// city and the competitions refereed. Stored inside its person's record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class City;
class Competition;
class DataArchive;
class Database;

// Files before this version carry 4 bytes after the flags.
constexpr uint16_t kOfficialWithoutPadVersion = 1020;
// First file version that stores the official's date.
constexpr uint16_t kOfficialDateVersion = 1067;

// Competitions by unique id with a u8 count.
class CompetitionUniqueArray : public DatabaseRecordArray<Competition, CountWidth::U8, true>
{
    GS_POOLED(CompetitionUniqueArray)
};
GS_DECLARE_POOL(CompetitionUniqueArray, kCompetitionUniqueArrayPoolBlocks)

class Official : public Streamable
{
    GS_POOLED(Official)

public:
    Official();
    ~Official() override;
    Official(const Official&) = delete;
    Official& operator=(const Official&) = delete;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // The city by database id, the competitions by unique id (an id that
    // matches nothing stays as a null entry, written back as -1).
    void ResolvePointers(Database& database);

    City* GetCity() const { return m_city.Get(); }
    void SetCity(City* city) { m_city = city; }
    // Clears the city when it is that one.
    void ForgetCity(const City* city);

    int16_t GetCurrentAbility() const { return m_currentAbility; }
    void SetCurrentAbility(int16_t value) { m_currentAbility = value; }
    int16_t GetPotentialAbility() const { return m_potentialAbility; }
    void SetPotentialAbility(int16_t value) { m_potentialAbility = value; }
    int16_t GetReputation() const { return m_reputation; }
    void SetReputation(int16_t value) { m_reputation = value; }

#define GS_OFFICIAL_RATINGS(X) \
    X(AllowingFlow) \
    X(Discipline) \
    X(ImportantMatches) \
    X(Pressure) \
    X(Refereeing) \
    X(RunningLine) \
    X(TimeKeeping)
#define GS_OFFICIAL_RATING_ACCESSORS(name) \
    uint8_t Get##name() const \
    { \
        return m_##name; \
    } \
    void Set##name(uint8_t value) \
    { \
        m_##name = value; \
    }
    GS_OFFICIAL_RATINGS(GS_OFFICIAL_RATING_ACCESSORS)
#undef GS_OFFICIAL_RATING_ACCESSORS

    bool IsFIFAOfficial() const
    {
        return m_fifaOfficial;
    }
    void SetFIFAOfficial(bool on)
    {
        m_fifaOfficial = on;
    }
    bool IsContinentalOfficial() const
    {
        return m_continentalOfficial;
    }
    void SetContinentalOfficial(bool on)
    {
        m_continentalOfficial = on;
    }
    bool IsAssistantRefereeOnly() const
    {
        return m_assistantRefereeOnly;
    }
    void SetAssistantRefereeOnly(bool on)
    {
        m_assistantRefereeOnly = on;
    }

    const ShortDate& GetDate() const
    {
        return m_date;
    }

    // Appends the competitions of the list in order, skipping entries that
    // resolved to nothing.
    void GetRefereeCompetitions(std::vector<Competition*>& competitions) const;
    void GetAssistantCompetitions(std::vector<Competition*>& competitions) const;
    // Appends a competition not yet listed (the list is made on first use);
    // false, nothing changed, for null, a listed one or a full list.
    bool AddRefereeCompetition(Competition* competition);
    bool AddAssistantCompetition(Competition* competition);
    // Removes the first occurrence; false when not listed.
    bool RemoveRefereeCompetition(const Competition* competition);
    bool RemoveAssistantCompetition(const Competition* competition);

private:
    RecordRef<City> m_city;
    int16_t m_currentAbility = 0;
    int16_t m_potentialAbility = 0;
    int16_t m_reputation = 0;
#define GS_OFFICIAL_RATING_FIELD(name) uint8_t m_##name = 0;
    GS_OFFICIAL_RATINGS(GS_OFFICIAL_RATING_FIELD)
#undef GS_OFFICIAL_RATING_FIELD
    bool m_fifaOfficial = false;
    bool m_continentalOfficial = false;
    bool m_assistantRefereeOnly = false;
    std::unique_ptr<CompetitionUniqueArray> m_refereeCompetitions;
    std::unique_ptr<CompetitionUniqueArray> m_assistantCompetitions;
    ShortDate m_date;
};
GS_DECLARE_POOL(Official, kOfficialPoolBlocks)
