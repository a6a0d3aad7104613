/*
 * Binds a stadium's fields to its page: the per-language name, capacity and pitch spins, flags,
 * build date, pickers over the city, club and stadium tables, and coded lists for pitch type,
 * state and national team use.
 */
#include "application/panels/places/StadiumPanel.h"

#include "database/Database.h"
#include "database/RecordTables.h"

namespace
{

// Pitch type and state codes start at 1; these tables have no entry for 0.
const CodeLabel kPitchTypes[] = {{1, "Grass"}, {2, "Synthetic"}};
const CodeLabel kStates[] = {{1, "Very Good"}, {2, "Good"}, {3, "Average"}, {4, "Poor"}, {5, "Very Poor"}};
// One usage scale serves both the senior and the U21 national team lists.
const CodeLabel kUsages[] = {
    {0, "No Matches"}, {1, "All Matches"}, {2, "Major Matches"}, {3, "Medium Matches"}, {4, "Minor Matches"},
};

} // namespace

StadiumPanel::StadiumPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "StadiumPanel");
    using S = Stadium;
    // The nearby-stadium picker draws from the stadium table itself, so one stadium names another;
    // the owner is picked from the club table.
    Rows()
        .UniqueId()
        .LanguageText("Name", "EditName", "Edit Name", &StadiumLang::name)
        .Spin("StadiumCapacity", &S::GetCapacity, &S::SetCapacity)
        .Spin("StadiumSeatingCapacity", &S::GetSeatingCapacity, &S::SetSeatingCapacity)
        .Spin("StadiumExpansionCapacity", &S::GetExpansionCapacity, &S::SetExpansionCapacity)
        .Spin("StadiumUsedCapacity", &S::GetUsedCapacity, &S::SetUsedCapacity)
        .Spin("PitchLength", &S::GetPitchLength, &S::SetPitchLength)
        .Spin("PitchWidth", &S::GetPitchWidth, &S::SetPitchWidth)
        .Spin("StadiumDecay", &S::GetDecay, &S::SetDecay)
        .Check("IsStadiumExtinct", &S::IsExtinct, &S::SetIsExtinct)
        .Check("IsCovered", &S::IsCovered, &S::SetIsCovered)
        .Check("HasUndersoilHeating", &S::HasUndersoilHeating, &S::SetHasUndersoilHeating)
        .Date("StadiumBuildDate", &S::GetBuildDate, &S::SetBuildDate)
        .Picker("City", &Database::cityTable, &S::GetCity, &S::SetCity)
        .Picker("StadiumOwner", &Database::clubTable, &S::GetOwner, &S::SetOwner)
        .Picker("NearByStadium", &Database::stadiumTable, &S::GetNearByStadium, &S::SetNearByStadium)
        .Codes("PitchType", kPitchTypes, &S::GetPitchType, &S::SetPitchType)
        .Codes("StadiumState", kStates, &S::GetState, &S::SetState)
        .Codes("UsedByNationalTeam", kUsages, &S::GetUsedByNationalTeam, &S::SetUsedByNationalTeam)
        .Codes("UsedByNationalU21Team", kUsages, &S::GetUsedByNationalU21Team, &S::SetUsedByNationalU21Team);
}
