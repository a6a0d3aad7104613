/*
 * Sets up, resolves and stores a team's stadium changes, and reacts when teams and stadiums are
 * deleted. Resolving attaches a change to its team when the team is found. Deleting the team
 * deletes its changes after detaching each one. Deleting a stadium only clears the stadium
 * references that name it.
 */
#include "database/records/links/StadiumChange.h"

#include "database/Database.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(StadiumChange, kStadiumChangePoolBlocks)
GS_DEFINE_POOL(StadiumChangeArray, kStadiumChangeArrayPoolBlocks)

bool StadiumChange::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    team.Clear();
    stadium1.Clear();
    stadium2.Clear();
    int1 = 0;
    byte1 = 1;
    stadium3.Clear();
    flag1 = false;
    return true;
}

void StadiumChange::ResolvePointers(Database& database)
{
    database.ResolveTeam(team);
    database.ResolveStadium(stadium1);
    database.ResolveStadium(stadium2);
    database.ResolveStadium(stadium3);
    if (team)
        OwnerLinks::AttachStadiumChange(team, this);
}

bool StadiumChange::Serialize(DataArchive& archive)
{
    // The client archive carries only the base record's part, so this early return skips every
    // field below.
    if (archive.IsClient())
        return DatabaseRecord::Serialize(archive);
    if (!(TransferReferences(archive, false, team, stadium1, stadium2) && archive(startDate) && archive(endDate) &&
          archive(int1) && archive(byte1) && TransferReference(archive, stadium3)))
        return false;
    // An archive before kStadiumChangeFlagVersion neither reads nor writes the flag. Instead flag1
    // is reset to false, so a value from an earlier use of the record cannot linger.
    if (archive.Since(kStadiumChangeFlagVersion))
    {
        if (!archive(flag1))
            return false;
    }
    else
        flag1 = false;
    return DatabaseRecord::Serialize(archive);
}

void StadiumChangeTable::ForgetTeam(Team* team)
{
    if (!team)
        return;
    // The detach step passes the forgotten team itself, which the predicate has just matched as
    // the record's team.
    DeleteRecordsWhere([team](StadiumChange& change) { return change.team.Get() == team; },
                       [team](StadiumChange& change) { OwnerLinks::DetachFromTeam(team, &change); });
}

void StadiumChangeTable::ForgetStadium(Stadium* stadium)
{
    ClearReferencesTo(stadium, &StadiumChange::stadium1, &StadiumChange::stadium2, &StadiumChange::stadium3);
}
