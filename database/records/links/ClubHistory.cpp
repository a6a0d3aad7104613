/*
 * Holds one season of a team in a competition: the year, five bytes and three words. After
 * loading, the entry joins its team's list. Deleting the team deletes the entry, while deleting
 * the competition only blanks the reference.
 */
#include "database/records/links/ClubHistory.h"

#include "database/Database.h"
#include "database/records/competitions/Competition.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(ClubHistory, kClubHistoryPoolBlocks)
GS_DEFINE_POOL(ClubHistoryArray, kClubHistoryArrayPoolBlocks)

bool ClubHistory::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    competition.Clear();
    team.Clear();
    seasonYear = 0;
    for (uint8_t& value : bytes)
        value = 0;
    for (uint16_t& value : words)
        value = 0;
    return true;
}

void ClubHistory::ResolvePointers(Database& database)
{
    // The competition is resolved directly here, not by unique id as AveragePoints does.
    database.ResolveCompetition(competition);
    database.ResolveTeam(team);
    if (team)
        OwnerLinks::AttachClubHistory(team, this);
}

bool ClubHistory::Serialize(DataArchive& archive)
{
    // Competition goes first, then team, both as plain references (false flag), then the year.
    if (!TransferReferences(archive, false, competition, team) || !archive(seasonYear))
        return false;
    // The five bytes go first, then the three words, each stopping at the first failure.
    for (uint8_t& value : bytes)
        if (!archive(value))
            return false;
    for (uint16_t& value : words)
        if (!archive(value))
            return false;
    return DatabaseRecord::Serialize(archive);
}

void ClubHistoryTable::ForgetTeam(Team* team)
{
    if (!team)
        return;
    // Each matching entry leaves the team's list before it is deleted.
    DeleteRecordsWhere([team](ClubHistory& history) { return history.team.Get() == team; },
                       [team](ClubHistory& history) { OwnerLinks::DetachFromTeam(team, &history); });
}

void ClubHistoryTable::ForgetCompetition(Competition* competition)
{
    // The entries stay, with no competition.
    ClearReferencesTo(competition, &ClubHistory::competition);
}
