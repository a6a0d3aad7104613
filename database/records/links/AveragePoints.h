// Average points of a team in a competition: two lists of figures.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Competition;
class Team;

class AveragePoints : public DatabaseRecord
{
public:
    GS_POOLED(AveragePoints)

    AveragePoints() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Team> team;
    // Stored as a unique id.
    RecordRef<Competition> competition;
    Int8Array bytes;
    Int16Array words;
};
GS_DECLARE_POOL(AveragePoints, kAveragePointsPoolBlocks)

class AveragePointsTable : public LinkTable<AveragePoints>
{
public:
    explicit AveragePointsTable(int32_t kind = 0) : LinkTable<AveragePoints>(kind) {}

    // Deletes the entries of a deleted team.
    void ForgetTeam(Team* team);
    // Clears the competition of entries naming a deleted competition.
    void ForgetCompetition(Competition* competition);
};

// A team's average points, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class AveragePointsArray : public DatabaseRecordArray<AveragePoints, CountWidth::U32>
{
    GS_POOLED(AveragePointsArray)
};
GS_DECLARE_POOL(AveragePointsArray, kAveragePointsArrayPoolBlocks)
