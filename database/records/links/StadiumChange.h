// A change of a team's stadium over a period.
#pragma once

#include <cstdint>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Stadium;
class Team;

// First version that stores the flag of a stadium change.
constexpr uint16_t kStadiumChangeFlagVersion = 1034;

class StadiumChange : public DatabaseRecord
{
public:
    GS_POOLED(StadiumChange)

    StadiumChange() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    // The client file holds only the two ids.
    bool Serialize(DataArchive& archive) override;

    RecordRef<Team> team;
    RecordRef<Stadium> stadium1;
    RecordRef<Stadium> stadium2;
    ShortDate startDate;
    ShortDate endDate;
    uint32_t int1 = 0;
    uint8_t byte1 = 1;
    RecordRef<Stadium> stadium3;
    bool flag1 = false;
};
GS_DECLARE_POOL(StadiumChange, kStadiumChangePoolBlocks)

class StadiumChangeTable : public LinkTable<StadiumChange>
{
public:
    explicit StadiumChangeTable(int32_t kind = 0) : LinkTable<StadiumChange>(kind) {}

    // Deletes the changes of a deleted team.
    void ForgetTeam(Team* team);
    // Clears stadiums 1, 2 and 3 that name a deleted stadium.
    void ForgetStadium(Stadium* stadium);
};

// A team's stadium changes, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class StadiumChangeArray : public DatabaseRecordArray<StadiumChange, CountWidth::U32>
{
    GS_POOLED(StadiumChangeArray)
};
GS_DECLARE_POOL(StadiumChangeArray, kStadiumChangeArrayPoolBlocks)
