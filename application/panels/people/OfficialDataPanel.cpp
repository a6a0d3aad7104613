/*
 * Builds an official's page. Every row hangs off the Official part, which exists only for a person
 * who is an official. Abilities, reputation and ratings are spins, the flags are checks and the
 * home city is a picker. The competitions refereed or assisted are record lists, each with its own
 * add and remove accessors.
 */
#include "application/panels/people/OfficialDataPanel.h"

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/Official.h"
#include "database/records/places/City.h"

namespace
{

using O = Official;

O* OfficialOf(ActualPerson& person)
{
    // Null for anyone who is not an official, so no row on this page edits them.
    return person.IsOfficial() ? person.GetOfficial() : nullptr;
}

// One rating row: its layout name and the Official accessors of its byte.
struct Rating
{
    const char* name;
    uint8_t (O::*get)() const;
    void (O::*set)(uint8_t);
};
// Prefixes each rating name with "Official", so a rating named X binds the layout control
// "OfficialX".
#define GS_OFFICIAL_RATING_ROW(name) {"Official" #name, &O::Get##name, &O::Set##name},
const Rating kOfficialRatings[] = {GS_OFFICIAL_RATINGS(GS_OFFICIAL_RATING_ROW)};
#undef GS_OFFICIAL_RATING_ROW

} // namespace

OfficialDataPanel::OfficialDataPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "OfficialDataPanel");
    // Each builder below starts from this part, so every row is edited on the Official record.
    auto official = Rows().Part(OfficialOf);
    official.Spin("OfficialCurrentAbility", &O::GetCurrentAbility, &O::SetCurrentAbility)
        .Spin("OfficialPotentialAbility", &O::GetPotentialAbility, &O::SetPotentialAbility)
        .Spin("OfficialReputation", &O::GetReputation, &O::SetReputation);
    // Ratings are read through ShownSigned, unlike the abilities and reputation above.
    for (const Rating& rating : kOfficialRatings)
        official.Spin(rating.name, ShownSigned(rating.get), rating.set);
    // Both competition lists draw from the competition table but are stored through separate
    // accessors.
    official.Check("OfficialIsFIFAOfficial", &O::IsFIFAOfficial, &O::SetFIFAOfficial)
        .Check("OfficialIsContinentalOfficial", &O::IsContinentalOfficial, &O::SetContinentalOfficial)
        .Check("OfficialIsAssistantRefereeOnly", &O::IsAssistantRefereeOnly, &O::SetAssistantRefereeOnly)
        .Picker("OfficialCity", &Database::cityTable, &O::GetCity, &O::SetCity)
        .RecordList("RefereeCompetitions", &Database::competitionTable, &O::GetRefereeCompetitions,
                    &O::AddRefereeCompetition, &O::RemoveRefereeCompetition)
        .RecordList("AssistantCompetitions", &Database::competitionTable, &O::GetAssistantCompetitions,
                    &O::AddAssistantCompetition, &O::RemoveAssistantCompetition);
}
