/*
 * Lays out a club's stadium page. Plain fields bind through the Rows chain to the club's getters
 * and setters. The home stadium binds only while the club has a first team. The alternative
 * stadiums table gets its rows, additions and removals from the helpers in the anonymous
 * namespace, and each row edits one AlternativeStadium's competition and stadium.
 */
#include "application/panels/clubs/ClubStadiumPanel.h"

#include "application/panels/clubs/ClubRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/competitions/Competition.h"
#include "database/records/places/Stadium.h"

namespace
{

// The list is as wide as its stored count.
void AlternativeStadiumsOf(Club& club, std::vector<AlternativeStadium*>& stadiums)
{
    // The index shares the count's uint16_t type, so it reaches every stored entry without a
    // narrowing comparison.
    for (uint16_t i = 0; i < club.GetAlternativeStadiumCount(); ++i)
        stadiums.push_back(club.GetAlternativeStadium(i));
}

bool HasRoomForAlternativeStadium(Club& club)
{
    // Adding is offered only below UINT16_MAX, so the uint16_t count cannot wrap to zero on the
    // next add.
    return club.GetAlternativeStadiumCount() < UINT16_MAX;
}

bool AddAlternativeStadium(Club& club)
{
    const uint16_t count = club.GetAlternativeStadiumCount();
    club.AddAlternativeStadium();
    // Success is judged by the count rising, so an add the club refuses reports false rather than
    // adding a table row for nothing.
    return club.GetAlternativeStadiumCount() > count;
}

void RemoveAlternativeStadium(Club& club, AlternativeStadium* stadium)
{
    club.RemoveAlternativeStadium(stadium);
}

} // namespace

ClubStadiumPanel::ClubStadiumPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubStadiumPanel");
    // The home stadium row is gated by HasFirstTeam; the remaining rows below bind with no
    // condition.
    Rows().When(HasFirstTeam).Picker("Stadium", &Database::stadiumTable, &Club::GetStadium, &Club::SetStadium);
    Rows()
        .Picker("ReserveStadium", &Database::stadiumTable, &Club::GetReserveStadium, &Club::SetReserveStadium)
        .Spin("Attendance", &Club::GetAttendance, &Club::SetAttendance)
        .Spin("MinimumAttendance", &Club::GetMinimumAttendance, &Club::SetMinimumAttendance)
        .Spin("MaximumAttendance", &Club::GetMaximumAttendance, &Club::SetMaximumAttendance)
        .Spin("Training", ShownSigned(&Club::GetTraining), &Club::SetTraining)
        .Spin("YouthSetup", ShownSigned(&Club::GetYouthSetup), &Club::SetYouthSetup)
        .Check("YouthAcademy", &Club::GetYouthAcademy, &Club::SetYouthAcademy)
        .Spin("HardcoreFansPercentage", ShownSigned(&Club::GetHardcoreFansPercentage),
              &Club::SetHardcoreFansPercentage);

    using A = AlternativeStadium;
    // The table takes the club's list, add, remove and room check from the helpers above, then one
    // picker column per AlternativeStadium field.
    Table<A>("AlternativeStadiums")
        .Parts(AlternativeStadiumsOf, AddAlternativeStadium, RemoveAlternativeStadium, HasRoomForAlternativeStadium)
        .Picker("ASCompetition", &Database::competitionTable, &A::GetCompetition, &A::SetCompetition)
        .Picker("ASStadium", &Database::stadiumTable, &A::GetStadium, &A::SetStadium);
}
