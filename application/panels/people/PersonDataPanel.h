// A person's personality: the mental attributes, the languages the person
// speaks (with a proficiency each) and the job preferences.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "application/panels/ListSection.h"
#include "database/records/people/PersonLanguageLink.h"

class PersonDataPanel : public ListSectionPage<PersonPanel>
{
public:
    explicit PersonDataPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionPersonData; }

    const ListSection<ActualPerson, PersonLanguageLink>& GetLanguages() const { return m_languages; }

private:
    ListSection<ActualPerson, PersonLanguageLink> m_languages;
};
