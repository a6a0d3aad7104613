#include "application/panels/texts/LanguagePanel.h"

LanguagePanel::LanguagePanel(wxWindow* parent)
{
    LoadLayout(this, parent, "LanguagePanel");
    Rows()
        .Text("Name", &Language::GetLanguageName, &Language::SetName)
        .Spin("LanguageInfluence", &Language::GetInfluence, &Language::SetInfluence)
        .Spin("LanguageDifficulty", &Language::GetDifficulty, &Language::SetDifficulty);
}
