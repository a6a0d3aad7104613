// The records that hold a person's personality values and rating blocks
// apart from the person: PersonData, PlayingData and NonPlayingData.
#pragma once

#include <cstdint>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/people/BaseNonPlayingData.h"
#include "database/records/people/BasePlayingData.h"

// First file version whose playing data has no zero byte after the ratings.
constexpr uint16_t kPlayingDataUnpaddedVersion = 1055;

// The personality values in stored order.
#define GS_PERSON_DATA_VALUES(X) \
    X(Adaptability) \
    X(Ambition) \
    X(Loyality) \
    X(Pressure) \
    X(Professionalism) \
    X(Sportsmanship) \
    X(Temperament) \
    X(Controversy)

class PersonData : public DatabaseRecord
{
public:
    GS_POOLED(PersonData)

    // Every value 0.
    PersonData() = default;

    bool InitNew() override;
    bool Serialize(DataArchive& archive) override;

#define GS_PERSON_DATA_ACCESSORS(name) \
    uint8_t Get##name() const \
    { \
        return m_##name; \
    } \
    void Set##name(uint8_t value) \
    { \
        m_##name = value; \
    }
    GS_PERSON_DATA_VALUES(GS_PERSON_DATA_ACCESSORS)
#undef GS_PERSON_DATA_ACCESSORS

private:
#define GS_PERSON_DATA_FIELD(name) uint8_t m_##name = 0;
    GS_PERSON_DATA_VALUES(GS_PERSON_DATA_FIELD)
#undef GS_PERSON_DATA_FIELD
};
GS_DECLARE_POOL(PersonData, kPersonDataPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(PersonData) <= 24, "PersonData grew");

// The 79 player ratings of one player as a record of their own.
class PlayingData : public DatabaseRecord, public BasePlayingData
{
public:
    GS_POOLED(PlayingData)

    PlayingData() = default;

    // Takes a new unique id and zeroes the block.
    bool InitNew() override;
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    // The ratings without the block's flag, then the ids.
    bool Read(BufferedDataInputStream& in) override { return DatabaseRecord::Read(in); }
    bool Write(BufferedDataOutputStream& out) override { return DatabaseRecord::Write(out); }
    bool Serialize(DataArchive& archive) override;
};
GS_DECLARE_POOL(PlayingData, kPlayingDataPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(PlayingData) <= 96, "PlayingData grew");

// The 40 staff ratings of one staff member as a record of their own.
class NonPlayingData : public DatabaseRecord, public BaseNonPlayingData
{
public:
    GS_POOLED(NonPlayingData)

    NonPlayingData() = default;

    // Takes a new unique id and zeroes the block.
    bool InitNew() override;
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Read(BufferedDataInputStream& in) override { return DatabaseRecord::Read(in); }
    bool Write(BufferedDataOutputStream& out) override { return DatabaseRecord::Write(out); }
    bool Serialize(DataArchive& archive) override;
};
GS_DECLARE_POOL(NonPlayingData, kNonPlayingDataPoolBlocks)

class PersonDataTable : public DatabaseTable<PersonData>
{
public:
    explicit PersonDataTable(int32_t kind = 0) : DatabaseTable<PersonData>(kind) {}

protected:
    // Found by database id only.
    bool IndexesUniqueIds() const override { return false; }
};

class PlayingDataTable : public DatabaseTable<PlayingData>
{
public:
    explicit PlayingDataTable(int32_t kind = 0) : DatabaseTable<PlayingData>(kind) {}

protected:
    // Found by database id only.
    bool IndexesUniqueIds() const override { return false; }
};

class NonPlayingDataTable : public DatabaseTable<NonPlayingData>
{
public:
    explicit NonPlayingDataTable(int32_t kind = 0) : DatabaseTable<NonPlayingData>(kind) {}

protected:
    // Found by database id only.
    bool IndexesUniqueIds() const override { return false; }
};
