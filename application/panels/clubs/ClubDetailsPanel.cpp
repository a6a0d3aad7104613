/*
 * Lays out a club's identity fields and its two all-time record holders. Names go through
 * LanguageText rows over ClubLang members, and reputation applies only while the club has a first
 * team. One loop over kRecordHolders builds the same three row groups for each holder: a person
 * picker, name boxes that apply only while no person is set, and a count. UpdateControls writes
 * only the unique id, which no row covers.
 */
#include "application/panels/clubs/ClubDetailsPanel.h"

#include <wx/textctrl.h>

#include "application/panels/clubs/ClubRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"

namespace
{

// Each status code is paired with the label its choice shows.
const CodeLabel kProfessionalStatuses[] = {
    {kClubStatusNotSet, "Not Set"},
    {kClubAmateur, "Amateur"},
    {kClubSemiProfessional, "Semi Professional"},
    {kClubProfessional, "Professional"},
};

// The controls and accessors of one all-time record: its holder, the
// holder's names for one who is not in the database, and the count.
struct RecordHolder
{
    // The four fields hold layout control names; the member pointers that follow let one loop body
    // serve both holders.
    const char* person;
    const char* firstName;
    const char* secondName;
    const char* count;
    Person* (Club::*getPerson)() const;
    void (Club::*setPerson)(Person*);
    const wxString& (Club::*getFirstName)() const;
    void (Club::*setFirstName)(const wxString&);
    const wxString& (Club::*getSecondName)() const;
    void (Club::*setSecondName)(const wxString&);
    uint16_t (Club::*getCount)() const;
    void (Club::*setCount)(uint16_t);
};

// There are two holders, appearances and goals, and each names its four controls and the matching
// Club accessors.
const RecordHolder kRecordHolders[] = {
    {"MostAppsPerson", "MostAppsFirstName", "MostAppsSecondName", "MostApps", &Club::GetMostAppsPerson,
     &Club::SetMostAppsPerson, &Club::GetMostAppsFirstName, &Club::SetMostAppsFirstName, &Club::GetMostAppsSecondName,
     &Club::SetMostAppsSecondName, &Club::GetMostApps, &Club::SetMostApps},
    {"MostGoalsPerson", "MostGoalsFirstName", "MostGoalsSecondName", "MostGoals", &Club::GetMostGoalsPerson,
     &Club::SetMostGoalsPerson, &Club::GetMostGoalsFirstName, &Club::SetMostGoalsFirstName,
     &Club::GetMostGoalsSecondName, &Club::SetMostGoalsSecondName, &Club::GetMostGoals, &Club::SetMostGoals},
};

} // namespace

ClubDetailsPanel::ClubDetailsPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubDetailsPanel");
    m_uniqueId = FindLayoutControl<wxTextCtrl>(this, "UniqueID");

    Rows()
        .LanguageText("Name", "EditName", "Edit Name", &ClubLang::name)
        .LanguageText("ShortName", "EditShortName", "Edit Short Name", &ClubLang::shortName)
        .LanguageText("SixLetterName", "EditSixLetterName", "Edit Six Letter Name", &ClubLang::sixLetterName)
        .LanguageText("Nickname", "EditNickname", "Edit Nickname", &ClubLang::nickname)
        .LanguageText("Nickname2", "EditNickname2", "Edit Second Nickname", &ClubLang::nickname2)
        .Picker("Nation", &Database::nationTable, &Club::GetNation, &Club::SetNation)
        .OptionalSpin("YearFounded", &Club::GetYearFounded, &Club::SetYearFounded)
        .Codes("ProfessionalStatus", kProfessionalStatuses, &Club::GetProfessionalStatus, &Club::SetProfessionalStatus)
        .Spin("Morale", ShownSigned(&Club::GetMorale), &Club::SetMorale);
    Rows().When(HasFirstTeam).Spin("Reputation", &Club::GetReputation, &Club::SetReputation);

    for (const RecordHolder& holder : kRecordHolders)
    {
        // A holder who is cleared leaves his names behind, as one who is
        // deleted does; while there is a holder, his names are shown.
        Rows().Refilling().Picker(holder.person, &Database::personTable, holder.getPerson,
                                  [holder](Club& club, Person* person) {
                                      // The names are read before setPerson in case it changes
                                      // them. Clearing the picker then writes back the names the
                                      // club had just before, so the text rows that appear show
                                      // them.
                                      const wxString first = (club.*holder.getFirstName)();
                                      const wxString second = (club.*holder.getSecondName)();
                                      (club.*holder.setPerson)(person);
                                      // When a person is set, the names are left as setPerson made
                                      // them.
                                      if (!person)
                                      {
                                          (club.*holder.setFirstName)(first);
                                          (club.*holder.setSecondName)(second);
                                      }
                                  });
        // holder is captured by value, so each row keeps its own copy of the entry after the loop
        // moves on.
        Rows()
            .When([holder](Club& club) { return (club.*holder.getPerson)() == nullptr; })
            .Text(holder.firstName, holder.getFirstName, holder.setFirstName)
            .Text(holder.secondName, holder.getSecondName, holder.setSecondName);
        // The count row applies whether or not a holder person is set.
        Rows().Spin(holder.count, holder.getCount, holder.setCount);
    }
}

void ClubDetailsPanel::UpdateControls()
{
    // The id is cast to int for the %d format.
    if (m_record && m_uniqueId)
        m_uniqueId->ChangeValue(wxString::Format("%d", int(m_record->GetUniqueId())));
}
