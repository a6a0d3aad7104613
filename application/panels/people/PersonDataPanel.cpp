/*
 * Builds the person data page. Personality values need the person data block, and determination
 * needs a playing or staff part. The job preference rows have no When rule. A language section
 * lists the person's language links, each with a language picker and a proficiency spin. Every
 * value is read through ShownSigned.
 */
#include "application/panels/people/PersonDataPanel.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/texts/Language.h"

namespace
{

using P = ActualPerson;

bool HasPersonData(const P& person)
{
    // Gates only the personality rows built from kPersonData.
    return person.GetPersonData() != nullptr;
}
// Determination is a value of the playing or the staff part.
bool HasRole(const P& person)
{
    // Either part is enough to enable the determination row.
    return person.GetPlayer() || person.GetNonPlayer();
}

struct PersonValue
{
    const char* name;
    uint8_t (P::*get)() const;
    void (P::*set)(uint8_t);
};
// Each layout name equals the accessor's suffix, so each row's control and accessors share one
// name.
const PersonValue kPersonData[] = {
    {"Adaptability", &P::GetAdaptability, &P::SetAdaptability},
    {"Ambition", &P::GetAmbition, &P::SetAmbition},
    {"Controversy", &P::GetControversy, &P::SetControversy},
    {"Loyality", &P::GetLoyality, &P::SetLoyality},
    {"Pressure", &P::GetPressure, &P::SetPressure},
    {"Professionalism", &P::GetProfessionalism, &P::SetProfessionalism},
    {"Sportsmanship", &P::GetSportsmanship, &P::SetSportsmanship},
    {"Temperament", &P::GetTemperament, &P::SetTemperament},
};

// Job preference setters return bool, unlike the void setters of PersonValue.
struct JobPreference
{
    const char* name;
    uint8_t (P::*get)() const;
    bool (P::*set)(uint8_t);
};
// Prefixes each name with "JobPreference", so a preference named X binds the control
// "JobPreferenceX".
#define GS_JOB_PREFERENCE_ROW(name) {"JobPreference" #name, &P::GetJobPreference##name, &P::SetJobPreference##name},
const JobPreference kJobPreferences[] = {GS_PERSON_JOB_PREFERENCES(GS_JOB_PREFERENCE_ROW)};
#undef GS_JOB_PREFERENCE_ROW

} // namespace

PersonDataPanel::PersonDataPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "PersonDataPanel");
    // All personality rows share this builder and its HasPersonData rule.
    auto data = Rows().When(HasPersonData);
    for (const PersonValue& value : kPersonData)
        data.Spin(value.name, ShownSigned(value.get), value.set);
    Rows().When(HasRole).Spin("Determination", ShownSigned(&P::GetDetermination), &P::SetDetermination);
    // Each preference row starts a fresh Rows() builder with no When, so these rows are never
    // gated.
    for (const JobPreference& preference : kJobPreferences)
        Rows().Spin(preference.name, ShownSigned(preference.get), preference.set);

    using L = PersonLanguageLink;
    // The language section has add and delete controls but no move controls. Its columns are a
    // 160-wide language picker and a 110-wide proficiency spin ranging from -1 to 10.
    Section(m_languages, {"LanguagesScrolledWindow", "LanguageSelected%i", "AddLanguage", "DeleteLanguage"})
        .Entries(
            &P::GetLanguageLinkCount, &P::GetLanguageLink, [](P& p) { return p.AddLanguageLink(); },
            &P::RemoveLanguageLink)
        .Picker("LanguageLinkLanguage", _("Language"), &Database::languageTable, 160, &L::GetLanguage, &L::SetLanguage)
        .Spin("LanguageProficiency", _("Proficiency"), -1, 10, 110, ShownSigned(&L::GetProficiency),
              &L::SetProficiency);
}
