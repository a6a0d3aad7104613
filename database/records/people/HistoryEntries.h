// The entries of a person's playing and non-playing career history, stored
// in the history files.
#pragma once

#include <cstdint>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class Club;
class Competition;
class DataArchive;
class Database;
class Team;

// First version whose playing entries store the competition.
constexpr uint16_t kHistoryCompetitionVersion = 1021;

// One season at one team as a player.
class PlayingHistoryEntry
{
    GS_POOLED(PlayingHistoryEntry)

public:
    PlayingHistoryEntry() = default;

    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);
    // Team and competition from their stored unique ids.
    void ResolvePointers(Database& database);

    uint16_t GetYear() const { return m_year; }
    // Also takes the team's division of that year as the competition.
    void SetYear(uint16_t year);
    Team* GetTeam() const { return m_team.Get(); }
    // Also takes the team's division of the entry's year as the competition.
    void SetTeam(Team* team);
    Competition* GetCompetition() const { return m_competition.Get(); }

    bool IsOnLoan() const { return m_onLoan; }
    void SetOnLoan(bool onLoan) { m_onLoan = onLoan; }
    // 255 when unset.
    uint8_t GetApps() const { return m_apps; }
    void SetApps(uint8_t apps) { m_apps = apps; }
    uint8_t GetGoals() const { return m_goals; }
    void SetGoals(uint8_t goals) { m_goals = goals; }
    // -1 when unset.
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

private:
    void DeriveCompetition();

    uint16_t m_year = 2005;
    bool m_onLoan = false;
    uint8_t m_apps = 255;
    uint8_t m_goals = 255;
    int32_t m_value = -1;
    // Both stored as unique ids.
    RecordRef<Team> m_team;
    RecordRef<Competition> m_competition;
};

GS_DECLARE_POOL(PlayingHistoryEntry, kPlayingHistoryEntryPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(PlayingHistoryEntry) <= 32, "PlayingHistoryEntry grew");

// One staff job at one team between two dates.
class NonPlayingHistoryEntry
{
    GS_POOLED(NonPlayingHistoryEntry)

public:
    NonPlayingHistoryEntry() = default;

    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);
    // The team from its stored unique id.
    void ResolvePointers(Database& database);

    Team* GetTeam() const { return m_team.Get(); }
    void SetTeam(Team* team) { m_team = team; }
    // The club of the team; null without a team or when the team is not a
    // club's.
    Club* GetClub() const;
    // The club's first team (none for a null club or one without teams).
    void SetClub(Club* club);

    const ShortDate& GetDateJoined() const { return m_dateJoined; }
    void SetDateJoined(const ShortDate& date) { m_dateJoined.Set(date); }
    const ShortDate& GetDateLeft() const { return m_dateLeft; }
    void SetDateLeft(const ShortDate& date) { m_dateLeft.Set(date); }
    uint8_t GetJob() const { return m_job; }
    void SetJob(uint8_t job) { m_job = job; }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }

private:
    // Stored as a unique id.
    RecordRef<Team> m_team;
    ShortDate m_dateJoined;
    ShortDate m_dateLeft;
    uint8_t m_job = 0;
    bool m_flag = false;
};

GS_DECLARE_POOL(NonPlayingHistoryEntry, kNonPlayingHistoryEntryPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(NonPlayingHistoryEntry) <= 24, "NonPlayingHistoryEntry grew");
