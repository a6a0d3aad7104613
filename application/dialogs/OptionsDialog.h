// The options dialog: changes the editor's options of this run.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

// Changes the options of this run; OK stores the controls in them.
class OptionsDialog : public wxDialog
{
public:
    explicit OptionsDialog(wxWindow* parent);

    bool Validate() override;

private:
    void OnChangeUserDataFolder(wxCommandEvent& event);
    void OnDefaultUserDataFolder(wxCommandEvent& event);

    wxCheckBox* m_loadAllLanguages = nullptr;
    wxCheckBox* m_loadPlayingHistories = nullptr;
    wxCheckBox* m_loadNonPlayingHistories = nullptr;
    wxTextCtrl* m_userDataFolder = nullptr;
};
