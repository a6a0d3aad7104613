/*
 * Shows a competition's past seasons as a table with a year column and three team pickers.
 * SeasonsOf supplies the rows. AddSeason and RemoveSeason go through the competition and the
 * current database. A new season's year is chosen so that the year cell, limited to kFirstYear
 * through kLastYear, can show it.
 */
#include "application/panels/competitions/CompetitionHistoryPanel.h"

#include <algorithm>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/teams/Team.h"

namespace
{

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2006;
// The width passed to the year column.
constexpr int kYearWidth = 60;

void SeasonsOf(Competition& competition, std::vector<CompetitionHistory*>& seasons)
{
    // Null entries are passed through unchanged.
    for (size_t i = 0; i < competition.GetHistoryCount(); ++i)
        seasons.push_back(competition.GetHistoryAt(i));
}

// A new season holds a year its row can show: the one after the latest
// season listed, at most the last year the grid takes.
bool AddSeason(Competition& competition)
{
    Database* database = GetDatabase();
    // Without a database no season can be created, so the table is told the add failed.
    if (!database)
        return false;
    // With no seasons, latest + 1 gives kLastYear. With seasons of 1990 and 1995, latest becomes
    // 1995 and the new season gets 1996.
    int latest = kLastYear - 1;
    if (competition.GetHistoryCount() > 0)
    {
        latest = kFirstYear - 1;
        for (size_t i = 0; i < competition.GetHistoryCount(); ++i)
            if (const CompetitionHistory* season = competition.GetHistoryAt(i))
                latest = std::max(latest, int(season->year));
    }
    CompetitionHistory* season = competition.AddHistory(*database);
    // A refused creation reports false and sets no year.
    if (!season)
        return false;
    // If the latest year is already kLastYear or above it, the clamp holds the new year at
    // kLastYear, so two seasons can share that year.
    season->year = static_cast<uint16_t>(std::clamp(latest + 1, kFirstYear, kLastYear));
    return true;
}

void RemoveSeason(Competition& competition, CompetitionHistory* season)
{
    // Without a database the season stays listed.
    if (Database* database = GetDatabase())
        competition.RemoveHistory(*database, season);
}

} // namespace

CompetitionHistoryPanel::CompetitionHistoryPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "CompetitionHistoryPanel");
    using H = CompetitionHistory;
    // The year column is limited to kFirstYear through kLastYear; the pickers choose from the team
    // table.
    Table<H>("History")
        .Parts(SeasonsOf, AddSeason, RemoveSeason)
        .Year("HistoryYear", &H::year, kFirstYear, kLastYear, kYearWidth)
        .Picker("HistoryFirstTeam", &Database::teamTable, &H::team1)
        .Picker("HistorySecondTeam", &Database::teamTable, &H::team2)
        .Picker("HistoryThirdTeam", &Database::teamTable, &H::team3);
}
