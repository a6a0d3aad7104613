/*
 * Edits a person's playing history as an ordered list section: one row per season, with add,
 * delete and move up and down buttons bound to the person's history methods.
 */
#include "application/panels/people/PlayingHistoryPanel.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/teams/Team.h"
#include "database/search/Filter.h"
#include "database/search/FilterRules.h"

PlayingHistoryPanel::PlayingHistoryPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "PlayingHistoryPanel");
    using P = ActualPerson;
    using E = PlayingHistoryEntry;
    // Club teams only, never national teams.
    auto clubTeams = std::make_shared<const Filter>(Filter::FilterWithRule(new TeamTypeRule(Team::kSubtype, true)));
    // Unlike the injuries and bans, this section has no condition, so any person can have a
    // playing history. The team picker is narrowed by clubTeams. Apps and goals accept 0 to 255,
    // and the transfer fee accepts -1 to 2000000000, as passed here.
    Section(m_seasons, {"PlayingHistoryScroll", "PlayingHistorySelected%i", "PlayingHistoryAdd", "PlayingHistoryDelete",
                        "PlayingHistoryUp", "PlayingHistoryDown"})
        .Entries(&P::GetPlayingHistoryCount, &P::GetPlayingHistoryEntry, AppendNew(&P::AddPlayingHistoryEntry),
                 &P::RemovePlayingHistoryEntry, &P::MovePlayingHistoryEntryUp, &P::MovePlayingHistoryEntryDown)
        .Year("PlayingHistoryYear", _("Year"), 1850, 2010, 80, &E::GetYear, &E::SetYear)
        .Picker("PlayingHistoryTeam", _("Club"), &Database::teamTable, 240, &E::GetTeam, &E::SetTeam, clubTeams)
        .Check("PlayingHistoryOnLoan", _("On Loan"), &E::IsOnLoan, &E::SetOnLoan)
        .OptionalSpin("PlayingHistoryApps", _("Apps"), 0, 255, 255, 90, &E::GetApps, &E::SetApps)
        .OptionalSpin("PlayingHistoryGoals", _("Goals"), 0, 255, 255, 90, &E::GetGoals, &E::SetGoals)
        .OptionalSpin("PlayingHistoryCash", _("Transfer Fee"), -1, 2000000000, -1, 130, &E::GetValue, &E::SetValue);
}
