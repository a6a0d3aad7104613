/*
 * Lays out a nation's detail page. Names, region, reputation and membership bind through the Rows
 * chain. The stadium binds only while the nation has a first team. The unique id is shown in a
 * text control that UpdateControls fills from the record.
 */
#include "application/panels/nations/NationDetailsPanel.h"

#include <wx/textctrl.h>

#include "application/panels/nations/NationPanels.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "database/records/places/Region.h"
#include "database/records/places/Stadium.h"

namespace
{

bool HasTeam(const Nation& nation)
{
    // Gates the Stadium row.
    return nation.GetFirstTeam() != nullptr;
}

} // namespace

NationDetailsPanel::NationDetailsPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "NationDetailsPanel");
    // The id control is looked up directly and may be null; UpdateControls checks it before use.
    m_uniqueId = FindLayoutControl<wxTextCtrl>(this, "UniqueID");

    using N = Nation;
    using L = NationLang;
    // The names bind through NationLang getter and setter pairs; the rest bind to Nation.
    Rows()
        .LanguageText("Name", "EditName", "Edit Name", &L::GetName, &L::SetName)
        .LanguageText("ShortName", "EditShortName", "Edit Short Name", &L::GetShortName, &L::SetShortName)
        .LanguageText("ThreeLetterName", "EditThreeLetterName", "Edit Three Letter Name", &L::GetThreeLetterName,
                      &L::SetThreeLetterName)
        .LanguageText("NationalityName", "EditNationalityName", "Edit Nationality Name", &L::GetNationalityName,
                      &L::SetNationalityName)
        .Picker("CapitalCity", &Database::cityTable, &N::GetCapitalCity, &N::SetCapitalCity)
        .Picker("Continent", &Database::continentTable, &N::GetContinent, &N::SetContinent)
        .Picker("Region", &Database::regionTable, &N::GetRegion, &N::SetRegion)
        .Spin("Reputation", &N::GetReputation, &N::SetReputation)
        .Spin("LeagueStandard", ShownSigned(&Nation::GetLeagueStandard), &Nation::SetLeagueStandard)
        .Check("FifaFullMember", &N::GetFifaFullMember, &N::SetFifaFullMember);
    // Without a team there is no stadium to set.
    Rows().When(HasTeam).Picker("Stadium", &Database::stadiumTable, &N::GetStadium, &N::SetStadium);
}

void NationDetailsPanel::UpdateControls()
{
    // ChangeValue sets the text without sending a text-change event, and the id is formatted as a
    // decimal int.
    if (m_record && m_uniqueId)
        m_uniqueId->ChangeValue(wxString::Format("%d", int(m_record->GetUniqueId())));
}
