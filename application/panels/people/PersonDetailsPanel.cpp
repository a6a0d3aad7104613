/*
 * Edits a person's details through rows bound to the person's getters and setters, plus two
 * controls handled by hand: the read-only unique id and the person type list. The constructor
 * loads the layout and declares the rows, gating the player flags on HasPlayerRole and the Female
 * box on IsPhysio. UpdateControls writes the id and selects the type. A new pick in the type list
 * goes through SetPersonType, then an open event to the parent so the person is shown again; if
 * the type is refused or nobody handles the event, the page refills from the record.
 */
#include "application/panels/people/PersonDetailsPanel.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "application/EditorEvents.h"
#include "application/controls/CodeList.h"
#include "application/panels/people/PersonRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/places/City.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/JobCodes.h"

namespace
{

// Type codes with their labels, in list order; the type list's entries map back to these codes
// when it is read or selected.
const CodeLabel kPersonTypes[] = {
    {kPersonPlayer, "Player"},
    {kPersonNonPlayer, "Non Player"},
    {kPersonPlayerAndNonPlayer, "Player / Non Player"},
    {kPersonOfficial, "Official"},
};

// Whether the person holds the role of its type: the type's parts are there.
bool HoldsRoleOfType(const ActualPerson& person)
{
    // An unknown type, or a type whose role check fails, gives false, and the type list then shows
    // no selection.
    switch (person.GetPersonType())
    {
    case kPersonPlayer:
        return person.IsPlayer(false);
    case kPersonNonPlayer:
        return person.IsNonPlayer(false);
    case kPersonPlayerAndNonPlayer:
        return person.IsPlayerAndNonPlayer();
    case kPersonOfficial:
        return person.IsOfficial();
    default:
        return false;
    }
}

// The model takes the female flag only from a physio.
bool IsPhysio(const ActualPerson& person)
{
    return IsPhysioJob(person.GetClubJob());
}

} // namespace

PersonDetailsPanel::PersonDetailsPanel(wxWindow* parent)
{
    // The layout must be loaded before any control is looked up or any row is bound to a control
    // by name.
    LoadLayout(this, parent, "PersonDetailsPanel");
    // Either control may be absent from the layout, so every later use checks for null.
    m_uniqueId = FindLayoutControl<wxTextCtrl>(this, "UniqueID");
    m_personType = FindLayoutControl<wxComboBox>(this, "PersonType");

    using P = ActualPerson;
    // These rows carry no When condition, unlike the two groups below.
    Rows()
        .Text("FirstName", &P::GetFirstName, &P::SetFirstName)
        .Text("SecondName", &P::GetSecondName, &P::SetSecondName)
        .Text("CommonName", &P::GetCommonName, &P::SetCommonName)
        .Text("FullName", &P::GetFullName, &P::SetFullName)
        .Picker("Nation", &Database::nationTable, &P::GetNation, &P::SetNation)
        .Date("DateOfBirth", &P::GetDateOfBirth, &P::SetDateOfBirth)
        .Picker("CityOfBirth", &Database::cityTable, &P::GetCityOfBirth, &P::SetCityOfBirth)
        .Spin("InternationalApps", &P::GetInternationalApps, &P::SetInternationalApps)
        .Spin("InternationalGoals", &P::GetInternationalGoals, &P::SetInternationalGoals)
        .Spin("U21InternationalApps", &P::GetU21Apps, &P::SetU21Apps)
        .Spin("U21InternationalGoals", &P::GetU21Goals, &P::SetU21Goals)
        .RecordList("SecondNations", &Database::nationTable, &P::GetSecondNations, &P::AddSecondNation,
                    &P::RemoveSecondNation);
    // The two international flags take part only while HasPlayerRole holds for the person.
    Rows()
        .When(HasPlayerRole)
        .Check("DeclaredForNation", &P::GetDeclaredForNation, &P::SetDeclaredForNation)
        .Check("InternationalRetirement", &P::GetInternationalRetirement, &P::SetInternationalRetirement);
    // For any club job that IsPhysioJob rejects, the Female box is gated off.
    Rows().When(IsPhysio).Check("Female", &P::IsFemale, &P::SetFemale);

    // The entries are filled once here; the selection is set per record in FillPersonTypeChoice.
    if (m_personType)
    {
        FillCodeList(*m_personType, kPersonTypes);
        m_personType->Bind(wxEVT_COMBOBOX, &PersonDetailsPanel::OnPersonType, this);
    }
}

void PersonDetailsPanel::UpdateControls()
{
    // With no record nothing is written, so the controls keep what they showed.
    if (!m_record)
        return;
    if (m_uniqueId)
        m_uniqueId->ChangeValue(wxString::Format("%d", int(m_record->GetUniqueId())));
    FillPersonTypeChoice();
}

void PersonDetailsPanel::FillPersonTypeChoice()
{
    if (!m_personType || !m_record)
        return;
    // The list stays frozen while its selection changes and thaws when frozen goes out of scope.
    wxWindowUpdateLocker frozen(m_personType);
    // -1 matches no entry, so the choice is left empty. For example, a person stored as
    // kPersonOfficial for whom IsOfficial() is false selects nothing.
    SelectCode(*m_personType, HoldsRoleOfType(*m_record) ? m_record->GetPersonType() : -1);
}

void PersonDetailsPanel::OnPersonType(wxCommandEvent& event)
{
    // Stops if there is no record or list, the picked entry has no code, or the code is already
    // the person's type, so picking the current type again rebuilds nothing.
    int code = 0;
    if (!m_record || !m_personType || !GetCode(*m_personType, event.GetSelection(), code) ||
        code == m_record->GetPersonType())
        return;
    if (!m_record->SetPersonType(static_cast<uint8_t>(code)))
    {
        // The refused type leaves the person unchanged, and the page is refilled from that
        // unchanged record.
        Refill();
        return;
    }
    // The main frame shows the person again, which binds it to this page
    // again; this page stays alive through it.
    m_openData.SetRecord(m_record);
    // The event carries this page's id and m_openData as its client object; m_openData is a
    // member, so the pointer stays valid while ProcessEvent runs.
    wxCommandEvent open(DBRecordPanelOpenEvent, GetId());
    open.SetEventObject(this);
    open.SetClientObject(&m_openData);
    wxWindow* parent = GetParent();
    // ProcessEvent returns false when no handler takes the event. The type has changed but the
    // person is not shown again, so the page refills itself instead.
    if (!parent || !parent->GetEventHandler()->ProcessEvent(open))
        Refill();
}
