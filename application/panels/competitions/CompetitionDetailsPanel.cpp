/*
 * Lays out a competition's detail page as one chain of rows. The names bind to CompetitionLang
 * fields, one row per language text. The rest bind to Competition getters and setters. The level
 * shows through Level, which reads its byte as signed.
 */
#include "application/panels/competitions/CompetitionDetailsPanel.h"

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/Continent.h"

namespace
{

// The level is shown signed.
int Level(const Competition& competition)
{
    // For example, a stored 200 becomes -56 and 5 stays 5.
    return static_cast<int8_t>(competition.GetCompetitionLevel());
}

} // namespace

CompetitionDetailsPanel::CompetitionDetailsPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "CompetitionDetailsPanel");
    using C = Competition;
    using L = CompetitionLang;
    // These language rows bind straight to CompetitionLang data members, where other pages pass
    // getter and setter pairs.
    Rows()
        .UniqueId()
        .LanguageText("Name", "EditName", "Edit Name", &L::name)
        .LanguageText("ShortName", "EditShortName", "Edit Short Name", &L::shortName)
        .LanguageText("ThreeLetterName", "EditThreeLetterName", "Edit Three Letter Name", &L::threeLetterName)
        .Picker("Continent", &Database::continentTable, &C::GetContinent, &C::SetContinent)
        .Picker("Nation", &Database::nationTable, &C::GetNation, &C::SetNation)
        .Spin("Reputation", &C::GetReputation, &C::SetReputation)
        .Spin("CompetitionLevel", Level, &C::SetCompetitionLevel)
        .Check("UsesSquadNumbers", &C::GetUsesSquadNumbers, &C::SetUsesSquadNumbers);
}
