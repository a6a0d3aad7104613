// A club's affiliations: the links it shares with other clubs, listed from
// its own side, and an edit area for the link chosen in the list.
#pragma once

#include "application/EditorClientData.h"
#include "application/panels/DatabaseRecordPanel.h"

class ClubLink;
class PropertiedListCtrl;
class wxButton;

class ClubAffiliationsPanel : public ClubPanel
{
public:
    explicit ClubAffiliationsPanel(wxWindow* parent);
    // The list lets go of its rows without touching its window.
    ~ClubAffiliationsPanel() override;
    int GetSectionId() const override { return kSectionClubAffiliations; }

    // A new club shows no link chosen.
    void SetRecord(DatabaseRecord* record) override;
    void UpdateControls() override;
    void ForgetRecord() override;

    ClubLink* GetSelectedLink() const { return m_link; }

private:
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSelected(wxCommandEvent& event);
    void OnActivated(wxCommandEvent& event);
    // The club's links in the list, with the chosen one selected.
    void RefreshList();

    PropertiedListCtrl* m_list = nullptr;
    wxButton* m_delete = nullptr;
    wxWindow* m_editArea = nullptr;
    // The link the edit area shows; null when none is chosen.
    ClubLink* m_link = nullptr;
    // Carries the club the open event sends.
    DBRecordClientData m_openData;
};
