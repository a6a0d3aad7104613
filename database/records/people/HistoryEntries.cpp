/*
 * Reads and writes career-history entries through one Serialize per class: Read and Write each
 * wrap their stream in a DataArchive and call it, so both directions share one field order. A
 * playing entry stores year, loan flag, apps, goals, value and team, and from
 * kHistoryCompetitionVersion also the competition. ResolvePointers must run after loading to turn
 * the stored unique ids into records. Changing a playing entry's year or team recomputes its
 * competition from the team.
 */
#include "database/records/people/HistoryEntries.h"

#include "database/DataStream.h"
#include "database/Database.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/TeamLinks.h"
#include "database/records/teams/Team.h"

GS_DEFINE_RELEASABLE_POOL(PlayingHistoryEntry, kPlayingHistoryEntryPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(NonPlayingHistoryEntry, kNonPlayingHistoryEntryPoolBlocks)

bool PlayingHistoryEntry::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool PlayingHistoryEntry::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool PlayingHistoryEntry::Serialize(DataArchive& archive)
{
    if (!(archive(m_year) && archive(m_onLoan) && archive(m_apps) && archive(m_goals) && archive(m_value) &&
          TransferReference(archive, m_team, true)))
        return false;
    // Files older than kHistoryCompetitionVersion carry no competition, so nothing more is read or
    // written for them.
    if (archive.Since(kHistoryCompetitionVersion))
        return TransferReference(archive, m_competition, true);
    // Clearing keeps an entry read from an old file from holding a competition left over from
    // earlier state.
    m_competition.Clear();
    return true;
}

void PlayingHistoryEntry::ResolvePointers(Database& database)
{
    database.ResolveTeamByUniqueId(m_team);
    database.ResolveCompetitionByUniqueId(m_competition);
}

void PlayingHistoryEntry::SetYear(uint16_t year)
{
    m_year = year;
    DeriveCompetition();
}

void PlayingHistoryEntry::SetTeam(Team* team)
{
    m_team = team;
    DeriveCompetition();
}

// With no team the competition becomes null; otherwise it is the team's GetHistoryDivision for
// m_year, so an entry for 2006 takes that team's 2006 division.
void PlayingHistoryEntry::DeriveCompetition()
{
    Team* team = m_team.Get();
    m_competition = team ? team->GetHistoryDivision(m_year) : nullptr;
}

bool NonPlayingHistoryEntry::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool NonPlayingHistoryEntry::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool NonPlayingHistoryEntry::Serialize(DataArchive& archive)
{
    return TransferReference(archive, m_team, true) && archive(m_dateJoined) && archive(m_dateLeft) && archive(m_job) &&
           archive(m_flag);
}

void NonPlayingHistoryEntry::ResolvePointers(Database& database)
{
    database.ResolveTeamByUniqueId(m_team);
}

Club* NonPlayingHistoryEntry::GetClub() const
{
    Team* team = m_team.Get();
    return team ? team->GetClub() : nullptr;
}

void NonPlayingHistoryEntry::SetClub(Club* club)
{
    // A null club, or a club for which TeamLinks::GetFirstTeam yields null, leaves the entry with
    // no team, and GetClub then returns null.
    m_team = club ? TeamLinks::GetFirstTeam(club) : nullptr;
}
