/*
 * Binds a city's fields to the city page: per-language texts, plain spins, pickers over the
 * nation, language and weather tables, and a population band list.
 */
#include "application/panels/places/CityPanel.h"

#include "database/Database.h"
#include "database/RecordTables.h"

namespace
{

// Population bands, by number of inhabitants.
const CodeLabel kInhabitantsRanges[] = {
    {0, "Not Set"},
    {1, "0 - 1000"},
    {2, "1001 - 2500"},
    {3, "2501 - 5000"},
    {4, "5001 - 10000"},
    {5, "10001 - 25000"},
    {6, "25001 - 50000"},
    {7, "50001 - 100000"},
    {8, "100001 - 250000"},
    {9, "250001 - 500000"},
    {10, "500001 - 1000000"},
    {11, "1000001 - 2500000"},
    {12, "2500001 - 5000000"},
    {13, "5000001 - 10000000"},
    {14, "10000001 - 20000000"},
    {15, "20000001+"},
};

} // namespace

CityPanel::CityPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "CityPanel");
    // Codes maps the stored band to the entries of kInhabitantsRanges: band 0 shows Not Set and
    // band 15 shows 20000001+. The unique id row comes first.
    Rows()
        .UniqueId()
        .LanguageText("Name", "EditName", "Edit Name", &CityLang::GetName, &CityLang::SetName)
        .LanguageText("CitizenDescription", "EditCitizenDescription", "Edit Citizen Description",
                      &CityLang::GetCitizenDescription, &CityLang::SetCitizenDescription)
        .Spin("Attraction", &City::GetAttraction, &City::SetAttraction)
        .Spin("Altitude", &City::GetAltitude, &City::SetAltitude)
        .Picker("Nation", &Database::nationTable, &City::GetNation, &City::SetNation)
        .Picker("Language", &Database::languageTable, &City::GetLanguageRecord, &City::SetLanguage)
        .Picker("Weather", &Database::weatherTable, &City::GetWeather, &City::SetWeather)
        .Codes("InhabitantsRange", kInhabitantsRanges, &City::GetInhabitantsRange, &City::SetInhabitantsRange);
}
