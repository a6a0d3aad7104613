/*
 * Loads the layout and binds three per-language text rows to StageNameLang's name fields, each
 * with its edit button's name and title.
 */
#include "application/panels/texts/StageNamePanel.h"

StageNamePanel::StageNamePanel(wxWindow* parent)
{
    LoadLayout(this, parent, "StageNamePanel");
    Rows()
        .LanguageText("Name", "EditName", "Edit Name", &StageNameLang::name)
        .LanguageText("ShortName", "EditShortName", "Edit Short Name", &StageNameLang::shortName)
        .LanguageText("PluralName", "EditPluralName", "Edit Plural Name", &StageNameLang::pluralName);
}
