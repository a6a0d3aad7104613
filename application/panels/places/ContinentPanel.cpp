/*
 * Shows a continent's unique id and five per-language names, each bound straight to a
 * ContinentLang data member rather than to a getter and setter.
 */
#include "application/panels/places/ContinentPanel.h"

ContinentPanel::ContinentPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ContinentPanel");
    using L = ContinentLang;
    Rows()
        .UniqueId()
        .LanguageText("Name", "EditName", "Edit Name", &L::name)
        .LanguageText("ThreeLetterName", "EditThreeLetterName", "Edit Three Letter Name", &L::threeLetterName)
        .LanguageText("ContinentalityName", "EditContinentalityName", "Edit Continentality Name",
                      &L::continentalityName)
        .LanguageText("FederationName", "EditFederationName", "Edit Federation Name", &L::federationName)
        .LanguageText("ShortFederationName", "EditShortFederationName", "Edit Short Federation Name",
                      &L::shortFederationName);
}
