// An entry of a team's history in a competition.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Competition;
class Team;

class ClubHistory : public DatabaseRecord
{
public:
    GS_POOLED(ClubHistory)

    ClubHistory() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Competition> competition;
    RecordRef<Team> team;
    // Year of the season the entry describes.
    uint16_t seasonYear = 0;
    uint8_t bytes[5] = {};
    uint16_t words[3] = {};
};
GS_DECLARE_POOL(ClubHistory, kClubHistoryPoolBlocks)

class ClubHistoryTable : public LinkTable<ClubHistory>
{
public:
    explicit ClubHistoryTable(int32_t kind = 0) : LinkTable<ClubHistory>(kind) {}

    // Deletes the entries of a deleted team.
    void ForgetTeam(Team* team);
    // Clears the competition of entries naming a deleted competition.
    void ForgetCompetition(Competition* competition);
};

// A team's history entries, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class ClubHistoryArray : public DatabaseRecordArray<ClubHistory, CountWidth::U32>
{
    GS_POOLED(ClubHistoryArray)
};
GS_DECLARE_POOL(ClubHistoryArray, kClubHistoryArrayPoolBlocks)
