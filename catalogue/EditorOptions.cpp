/*
 * Keeps the editor's options in one process-wide object, read from a settings file on first use
 * and written back by Save or by the destructor at exit. Each option lives under a key in the
 * application-name group, and the constructor takes a default for every value the file lacks.
 */
#include "catalogue/EditorOptions.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "catalogue/EditorIdentity.h"
#include "database/FileHelpers.h"

namespace
{

const char* const kLoadAllLanguages = "Load All Languages";
const char* const kLoadPlayingHistories = "Load Playing Histories";
const char* const kLoadNonPlayingHistories = "Load Non Playing Histories";
const char* const kUserDataFolder = "User Data Folder";

// Settings lie in the group of the application's name.
wxString Key(const char* name)
{
    return GetApplicationName() + "/" + name;
}

} // namespace

EditorOptions& EditorOptions::Get()
{
    // A function-local static is built on the first call only, and its destructor runs at program
    // exit, which saves the options.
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
    // An unset or relative XDG_CONFIG_HOME is ignored, as the XDG base-directory rule asks, and
    // ~/.config is used instead.
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxIsAbsolutePath(folder))
        folder = wxFileName::GetHomeDir() + "/.config";
    return wxFileName(folder, GetRegistryAppName(), "conf").GetFullPath();
}

EditorOptions::EditorOptions(const wxString& settingsFile)
    : m_settingsFile(settingsFile), m_config(std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, settingsFile,
                                                                            wxEmptyString, wxCONFIG_USE_LOCAL_FILE))
{
    m_config->Read(Key(kLoadAllLanguages), &m_loadAllLanguages, true);
    m_config->Read(Key(kLoadPlayingHistories), &m_loadPlayingHistories, false);
    m_config->Read(Key(kLoadNonPlayingHistories), &m_loadNonPlayingHistories, false);
    // The default folder is always computed, but a folder stored in the file wins over it.
    m_config->Read(Key(kUserDataFolder), &m_userDataFolder, GetDefaultUserDataFolder());
}

EditorOptions::~EditorOptions()
{
    Save();
}

void EditorOptions::Save()
{
    m_config->Write(Key(kLoadAllLanguages), m_loadAllLanguages);
    m_config->Write(Key(kLoadPlayingHistories), m_loadPlayingHistories);
    m_config->Write(Key(kLoadNonPlayingHistories), m_loadNonPlayingHistories);
    m_config->Write(Key(kUserDataFolder), m_userDataFolder);
    // The file is written only where its folder exists.
    wxFileName::Mkdir(wxFileName(m_settingsFile).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_config->Flush();
}
