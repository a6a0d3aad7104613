// One year of a competition's history: the placed teams and the stadium.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Competition;
class Stadium;
class Team;

class CompetitionHistory : public DatabaseRecord
{
public:
    GS_POOLED(CompetitionHistory)

    CompetitionHistory() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Competition> competition;
    uint16_t year = 0;
    // First, second and third placed, then two teams no page shows.
    RecordRef<Team> team1;
    RecordRef<Team> team2;
    RecordRef<Team> team3;
    RecordRef<Team> team4;
    RecordRef<Team> team5;
    RecordRef<Stadium> stadium;
};
GS_DECLARE_POOL(CompetitionHistory, kCompetitionHistoryPoolBlocks)

class CompetitionHistoryTable : public LinkTable<CompetitionHistory>
{
public:
    explicit CompetitionHistoryTable(int32_t kind = 0) : LinkTable<CompetitionHistory>(kind) {}

    // Clears each of the five teams that is a deleted team.
    void ForgetTeam(Team* team);
    // Clears the stadium where it is a deleted stadium.
    void ForgetStadium(Stadium* stadium);
    // Deletes the years of a deleted competition.
    void ForgetCompetition(Competition* competition);
};

// A competition's history, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class CompetitionHistoryArray : public DatabaseRecordArray<CompetitionHistory, CountWidth::U32>
{
    GS_POOLED(CompetitionHistoryArray)
};
GS_DECLARE_POOL(CompetitionHistoryArray, kCompetitionHistoryArrayPoolBlocks)
