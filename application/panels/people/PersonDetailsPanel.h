// The person's details: names, nationality and second nations, type, sex,
// birth and international caps.
#pragma once

#include "application/EditorClientData.h"
#include "application/panels/DatabaseRecordPanel.h"

class wxComboBox;
class wxTextCtrl;

class PersonDetailsPanel : public PersonPanel
{
public:
    explicit PersonDetailsPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionPersonDetails; }

    void UpdateControls() override;

    // Selects the person's type in the type list; nothing for a type that
    // no entry has or whose role part the person lacks.
    void FillPersonTypeChoice();

private:
    // A new type rebuilds the person's role parts, and the person is shown
    // again (through the page's parent) with the sections of the new type.
    void OnPersonType(wxCommandEvent& event);

    wxTextCtrl* m_uniqueId = nullptr;
    wxComboBox* m_personType = nullptr;
    // Carries the person in the open event the type change sends.
    DBRecordClientData m_openData;
};
