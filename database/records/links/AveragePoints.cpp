#include "database/records/links/AveragePoints.h"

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
    database.ResolveCompetitionByUniqueId(competition);
    if (team)
        OwnerLinks::AttachAveragePoints(team, this);
}

bool AveragePoints::Serialize(DataArchive& archive)
{
    return TransferReference(archive, team) && TransferReference(archive, competition, true) &&
           archive(byteValues) && archive(wordValues) && DatabaseRecord::Serialize(archive);
}

void AveragePointsTable::RemoveTeamReferences(Team* team)
{
    if (!team)
        return;
    DeleteRecordsWhere([team](AveragePoints& points) { return points.team.Get() == team; },
                       [team](AveragePoints& points) { OwnerLinks::DetachFromTeam(team, &points); });
}

void AveragePointsTable::RemoveCompetitionReferences(Competition* competition)
{
    ClearReferencesTo(competition, &AveragePoints::competition);
}
