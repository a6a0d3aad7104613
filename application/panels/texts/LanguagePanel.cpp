/*
 * Loads the language layout and binds four rows, each pairing a control name with the Language
 * getter and setter it reads and writes; the nation row picks from the database's nation table.
 */
#include "application/panels/texts/LanguagePanel.h"

#include "database/Database.h"
#include "database/RecordTables.h"

LanguagePanel::LanguagePanel(wxWindow* parent)
{
    LoadLayout(this, parent, "LanguagePanel");
    Rows()
        .Text("Name", &Language::GetLanguageName, &Language::SetName)
        .Spin("LanguageInfluence", &Language::GetInfluence, &Language::SetInfluence)
        .Spin("LanguageDifficulty", &Language::GetDifficulty, &Language::SetDifficulty)
        .Picker("Nation", &Database::nationTable, &Language::GetNation, &Language::SetNation);
}
