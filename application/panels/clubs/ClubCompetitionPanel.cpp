/*
 * Binds where a club plays this season and last season: division, last division and position,
 * other division, continental cup and seeding. Every row runs only while HasFirstTeam holds for
 * the club. The competition pickers all draw from the database's competition table.
 */
#include "application/panels/clubs/ClubCompetitionPanel.h"

#include "application/panels/clubs/ClubRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"

ClubCompetitionPanel::ClubCompetitionPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubCompetitionPanel");
    const auto competitions = &Database::competitionTable;
    Rows()
        .When(HasFirstTeam)
        .Picker("Division", competitions, &Club::GetDivision, &Club::SetDivision)
        .Picker("LastDivision", competitions, &Club::GetLastDivision, &Club::SetLastDivision)
        .Spin("LastPosition", &Club::GetLastPosition, &Club::SetLastPosition)
        .Picker("OtherDivision", competitions, &Club::GetOtherDivision, &Club::SetOtherDivision)
        .Picker("ContinentalCup", competitions, &Club::GetContinentalCup, &Club::SetContinentalCup)
        .Spin("ContinentalSeeding", ShownSigned(&Club::GetContinentalSeeding), &Club::SetContinentalSeeding);
}
