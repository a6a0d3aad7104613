/*
 * Keeps the editor's settings in a wxFileConfig file and edits them in a dialog. The single
 * EditorOptions, made on the first Get, reads each setting or its default when built, and writes
 * all four back on Save and when destroyed. OptionsDialog fills its controls from those options
 * when built and copies them back only in Validate; the file changes only when Save runs.
 */
#include "application/EditorOptions.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorApplication.h"
#include "application/EditorLayout.h"
#include "database/FileHelpers.h"

namespace {

const char* const kLoadAllLanguages = "Load All Languages";
const char* const kLoadPlayingHistories = "Load Playing Histories";
const char* const kLoadNonPlayingHistories = "Load Non Playing Histories";
const char* const kUserDataFolder = "User Data Folder";

// Settings lie in the group of the application's name.
wxString Key(const char* name)
{
    // The slash makes a config group, so each setting lives at "<application name>/Load All
    // Languages" and so on.
    return GetApplicationName() + "/" + name;
}

} // namespace

EditorOptions& EditorOptions::Get()
{
    // A function-local static, built on first use and destroyed at normal exit, when its
    // destructor saves; std::_Exit runs no destructors, so the EndAtOnce path calls Save itself.
    static EditorOptions options(GetSettingsFileName());
    return options;
}

wxString EditorOptions::GetDefaultUserDataFolder()
{
    wxFileName folder = wxFileName::DirName(GetMyDocumentsFolder());
    folder.AppendDir(GetVendorName());
    folder.AppendDir(GetProductName());
    return folder.GetFullPath();
}

wxString EditorOptions::GetSettingsFileName()
{
    wxString folder;
    // An unset or relative XDG_CONFIG_HOME is ignored, and the file then lies in ~/.config, named
    // by the registry app name with the "conf" extension.
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxIsAbsolutePath(folder))
        folder = wxFileName::GetHomeDir() + "/.config";
    return wxFileName(folder, GetRegistryAppName(), "conf").GetFullPath();
}

EditorOptions::EditorOptions(const wxString& settingsFile)
    : m_settingsFile(settingsFile),
      m_config(std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, settingsFile, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE))
{
    // A missing file or key gives the default: all languages loaded, neither kind of history, and
    // the user data folder under the documents folder.
    m_config->Read(Key(kLoadAllLanguages), &m_loadAllLanguages, true);
    m_config->Read(Key(kLoadPlayingHistories), &m_loadPlayingHistories, false);
    m_config->Read(Key(kLoadNonPlayingHistories), &m_loadNonPlayingHistories, false);
    m_config->Read(Key(kUserDataFolder), &m_userDataFolder, GetDefaultUserDataFolder());
}

EditorOptions::~EditorOptions()
{
    Save();
}

void EditorOptions::Save()
{
    // Write changes only the config in memory; nothing reaches the disk until Flush below.
    m_config->Write(Key(kLoadAllLanguages), m_loadAllLanguages);
    m_config->Write(Key(kLoadPlayingHistories), m_loadPlayingHistories);
    m_config->Write(Key(kLoadNonPlayingHistories), m_loadNonPlayingHistories);
    m_config->Write(Key(kUserDataFolder), m_userDataFolder);
    // The file is written only where its folder exists.
    wxFileName::Mkdir(wxFileName(m_settingsFile).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_config->Flush();
}

OptionsDialog::OptionsDialog(wxWindow* parent)
{
    // The result is ignored: with a missing layout the dialog is created empty, each lookup below
    // gives null, and the null checks skip those controls.
    LoadLayout(this, parent, "OptionsDialog");
    m_loadAllLanguages = FindLayoutControl<wxCheckBox>(this, "LoadAllLanguages");
    m_loadPlayingHistories = FindLayoutControl<wxCheckBox>(this, "LoadPlayingHistories");
    m_loadNonPlayingHistories = FindLayoutControl<wxCheckBox>(this, "LoadNonPlayingHistories");
    m_userDataFolder = FindLayoutControl<wxTextCtrl>(this, "UserDataFolder");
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

// Run by the dialog's OK handling before it closes; the values go only into the options in memory,
// and MainFrame::OnOptions saves them after the dialog ends. Cancel does not run it.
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
    return true;
}

void OptionsDialog::OnChangeUserDataFolder(wxCommandEvent&)
{
    if (!m_userDataFolder)
        return;
    wxDirDialog dialog(this, _("Please select the user data folder."), m_userDataFolder->GetValue(),
                       wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON);
    // A cancelled or empty choice leaves the text as it was.
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty())
        m_userDataFolder->SetValue(dialog.GetPath());
}

void OptionsDialog::OnDefaultUserDataFolder(wxCommandEvent&)
{
    // Only the text changes; the option itself follows on OK.
    if (m_userDataFolder)
        m_userDataFolder->SetValue(EditorOptions::GetDefaultUserDataFolder());
}
