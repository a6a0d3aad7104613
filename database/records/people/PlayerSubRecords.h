// The optional parts of a player that the editor only carries: career
// counters, days spent in foreign nations and the MLS data.
#pragma once

#include <cstdint>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class Club;
class DataArchive;
class Database;
class Nation;

// First file version whose extra playing data stores its list of nations.
constexpr uint16_t kForeignNationDaysVersion = 1066;

// Eight career counters.
class PlayerCareerStats : public Streamable
{
    GS_POOLED(PlayerCareerStats)

public:
    static constexpr int kCounterCount = 8;

    PlayerCareerStats() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    uint16_t counters[kCounterCount] = {};
};
GS_DECLARE_POOL(PlayerCareerStats, kPlayerCareerStatsPoolBlocks)

// Days a player spent in one foreign nation.
class DaysInForeignNation : public Streamable
{
    GS_POOLED(DaysInForeignNation)

public:
    DaysInForeignNation() = default;

    // Nation unique id, days.
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // The nation from its unique id (null when none matches).
    void ResolvePointers(Database& database);

    // Stored as a unique id.
    RecordRef<Nation> nation;
    uint32_t days = 0;
};
GS_DECLARE_POOL(DaysInForeignNation, kDaysInForeignNationPoolBlocks)

class DaysInForeignNationArray : public DatabaseObjectArray<DaysInForeignNation, CountWidth::U8>
{
    GS_POOLED(DaysInForeignNationArray)
};
GS_DECLARE_POOL(DaysInForeignNationArray, kDaysInForeignNationArrayPoolBlocks)

class ExtraPlayingData : public Streamable
{
    GS_POOLED(ExtraPlayingData)

public:
    ExtraPlayingData() = default;

    // Three zero bytes, then (from version 1066) the list of nations.
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    void ResolvePointers(Database& database);

    DaysInForeignNationArray& GetDaysInForeignNations() { return m_days; }
    const DaysInForeignNationArray& GetDaysInForeignNations() const { return m_days; }

private:
    DaysInForeignNationArray m_days;
};
GS_DECLARE_POOL(ExtraPlayingData, kExtraPlayingDataPoolBlocks)

// The MLS data of a player: two clubs, a date and five values; 19 bytes.
class MLSPlayerData : public Streamable
{
    GS_POOLED(MLSPlayerData)

public:
    MLSPlayerData() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // Both clubs from their unique ids (null when none matches).
    void ResolvePointers(Database& database);
    // Each club reference naming the club becomes null.
    void ForgetClub(const Club* club);

    uint8_t byte1 = 0;
    // Stored as a unique id.
    RecordRef<Club> club1;
    ShortDate date;
    uint8_t byte2 = 255;
    // Stored as a unique id.
    RecordRef<Club> club2;
    uint16_t word1 = 0;
    int16_t word2 = 0;
    uint8_t byte3 = 0;
};
GS_DECLARE_POOL(MLSPlayerData, kMLSPlayerDataPoolBlocks)
