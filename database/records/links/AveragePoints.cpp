/*
 * Links a team's average-points figures to a competition. After loading, each entry resolves its
 * team and competition and joins the team's list. When a team is deleted, its entries are detached
 * from it and deleted; when a competition is deleted, entries only lose their competition.
 */
#include "database/records/links/AveragePoints.h"

#include "database/Database.h"
#include "database/records/competitions/Competition.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(AveragePoints, kAveragePointsPoolBlocks)
GS_DEFINE_POOL(AveragePointsArray, kAveragePointsArrayPoolBlocks)

bool AveragePoints::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    team.Clear();
    competition.Clear();
    return true;
}

void AveragePoints::ResolvePointers(Database& database)
{
    database.ResolveTeam(team);
    // The competition is looked up by unique id, to match the true flag passed in Serialize.
    database.ResolveCompetitionByUniqueId(competition);
    if (team)
        OwnerLinks::AttachAveragePoints(team, this);
}

bool AveragePoints::Serialize(DataArchive& archive)
{
    // The true flag writes the competition as its unique id; the team goes as a plain reference.
    return TransferReference(archive, team) && TransferReference(archive, competition, true) && archive(bytes) &&
           archive(words) && DatabaseRecord::Serialize(archive);
}

void AveragePointsTable::ForgetTeam(Team* team)
{
    if (!team)
        return;
    // The first lambda picks the team's entries, and the second unlists each one from the team
    // before it is deleted.
    DeleteRecordsWhere([team](AveragePoints& points) { return points.team.Get() == team; },
                       [team](AveragePoints& points) { OwnerLinks::DetachFromTeam(team, &points); });
}

void AveragePointsTable::ForgetCompetition(Competition* competition)
{
    ClearReferencesTo(competition, &AveragePoints::competition);
}
