/*
 * Holds one year of a competition's history: five team slots and a stadium. After loading, the
 * entry resolves them and joins its competition's list through OwnerLinks, which fills
 * Competition::m_histories. Deleting the competition deletes its years. Deleting a team or a
 * stadium only blanks the matching slots.
 */
#include "database/records/links/CompetitionHistory.h"

#include "database/Database.h"
#include "database/records/competitions/Competition.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(CompetitionHistory, kCompetitionHistoryPoolBlocks)
GS_DEFINE_POOL(CompetitionHistoryArray, kCompetitionHistoryArrayPoolBlocks)

bool CompetitionHistory::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    competition.Clear();
    year = 0;
    team1.Clear();
    team2.Clear();
    team3.Clear();
    team4.Clear();
    team5.Clear();
    stadium.Clear();
    return true;
}

void CompetitionHistory::ResolvePointers(Database& database)
{
    database.ResolveCompetition(competition);
    // All five slots are resolved, including the two teams no page shows.
    for (RecordRef<Team>* team : {&team1, &team2, &team3, &team4, &team5})
        database.ResolveTeam(*team);
    database.ResolveStadium(stadium);
    // An entry whose competition does not resolve is listed nowhere.
    if (competition)
        OwnerLinks::AttachCompetitionHistory(competition, this);
}

bool CompetitionHistory::Serialize(DataArchive& archive)
{
    // The layout is competition, year, team1 to team5, stadium, then the base record.
    return TransferReference(archive, competition) && archive(year) &&
           TransferReferences(archive, false, team1, team2, team3, team4, team5, stadium) &&
           DatabaseRecord::Serialize(archive);
}

void CompetitionHistoryTable::ForgetTeam(Team* team)
{
    // A team that sits in several slots is cleared from each of them.
    ClearReferencesTo(team, &CompetitionHistory::team1, &CompetitionHistory::team2, &CompetitionHistory::team3,
                      &CompetitionHistory::team4, &CompetitionHistory::team5);
}

void CompetitionHistoryTable::ForgetStadium(Stadium* stadium)
{
    ClearReferencesTo(stadium, &CompetitionHistory::stadium);
}

void CompetitionHistoryTable::ForgetCompetition(Competition* competition)
{
    if (!competition)
        return;
    // Each year is taken off Competition's list through DetachFromCompetition before it is
    // deleted, so the competition holds no freed entry.
    DeleteRecordsWhere(
        [competition](CompetitionHistory& history) { return history.competition.Get() == competition; },
        [competition](CompetitionHistory& history) { OwnerLinks::DetachFromCompetition(competition, &history); });
}
