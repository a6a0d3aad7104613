/*
 * Shows the editor's shared options in the layout's controls and writes them back. The constructor
 * copies each option from EditorOptions into its control. Validate, which the dialog runs on OK,
 * copies every control back, so the options change only on OK. Any control may be missing from the
 * layout; a missing one is skipped both ways, and its option stays as it was. The two folder
 * buttons only change the text in the folder field, and nothing from them is stored until OK.
 */
#include "application/dialogs/OptionsDialog.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorLayout.h"
#include "catalogue/EditorOptions.h"

OptionsDialog::OptionsDialog(wxWindow* parent)
{
    LoadLayout(this, parent, "OptionsDialog");
    m_loadAllLanguages = FindLayoutControl<wxCheckBox>(this, "LoadAllLanguages");
    m_loadPlayingHistories = FindLayoutControl<wxCheckBox>(this, "LoadPlayingHistories");
    m_loadNonPlayingHistories = FindLayoutControl<wxCheckBox>(this, "LoadNonPlayingHistories");
    m_userDataFolder = FindLayoutControl<wxTextCtrl>(this, "UserDataFolder");
    // The handlers are bound by the buttons' layout names; a button absent from the layout never
    // fires.
    Bind(wxEVT_BUTTON, &OptionsDialog::OnChangeUserDataFolder, this, XRCID("ChangeUserDataFolder"));
    Bind(wxEVT_BUTTON, &OptionsDialog::OnDefaultUserDataFolder, this, XRCID("DefaultUserDataFolder"));

    const EditorOptions& options = EditorOptions::Get();
    if (m_loadAllLanguages)
        m_loadAllLanguages->SetValue(options.GetLoadAllLanguages());
    if (m_loadPlayingHistories)
        m_loadPlayingHistories->SetValue(options.GetLoadPlayingHistories());
    if (m_loadNonPlayingHistories)
        m_loadNonPlayingHistories->SetValue(options.GetLoadNonPlayingHistories());
    if (m_userDataFolder)
        m_userDataFolder->SetValue(options.GetUserDataFolder());
}

bool OptionsDialog::Validate()
{
    EditorOptions& options = EditorOptions::Get();
    if (m_loadAllLanguages)
        options.SetLoadAllLanguages(m_loadAllLanguages->IsChecked());
    if (m_loadPlayingHistories)
        options.SetLoadPlayingHistories(m_loadPlayingHistories->IsChecked());
    if (m_loadNonPlayingHistories)
        options.SetLoadNonPlayingHistories(m_loadNonPlayingHistories->IsChecked());
    if (m_userDataFolder)
        options.SetUserDataFolder(m_userDataFolder->GetValue());
    // Nothing is checked here: the folder path is stored exactly as typed, and OK always closes.
    return true;
}

void OptionsDialog::OnChangeUserDataFolder(wxCommandEvent&)
{
    if (!m_userDataFolder)
        return;
    // The picker opens at the folder currently in the field.
    wxDirDialog dialog(this, _("Please select the user data folder."), m_userDataFolder->GetValue(),
                       wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON);
    // Cancel, or an empty path, leaves the field as it was.
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        m_userDataFolder->SetValue(dialog.GetPath());
}

void OptionsDialog::OnDefaultUserDataFolder(wxCommandEvent&)
{
    if (m_userDataFolder)
        m_userDataFolder->SetValue(EditorOptions::GetDefaultUserDataFolder());
}
