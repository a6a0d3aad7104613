// The editor's settings: which parts of a database a load reads, and the
// folder of the user's own databases. Kept in a settings file in the user's
// configuration folder.
#pragma once

#include <memory>

#include <wx/string.h>

class wxFileConfig;

class EditorOptions
{
public:
    // The options of this run, read on first use and saved at exit.
    static EditorOptions& Get();
    // The documents folder + vendor + product, with a trailing separator.
    static wxString GetDefaultUserDataFolder();
    // The settings file of the options of this run: "BrackenmoorLtd.conf"
    // in $XDG_CONFIG_HOME, or in ~/.config.
    static wxString GetSettingsFileName();

    // Options read from the settings file; missing values take defaults.
    explicit EditorOptions(const wxString& settingsFile);
    // Saves.
    ~EditorOptions();
    EditorOptions(const EditorOptions&) = delete;
    EditorOptions& operator=(const EditorOptions&) = delete;

    bool GetLoadAllLanguages() const { return m_loadAllLanguages; }
    void SetLoadAllLanguages(bool load) { m_loadAllLanguages = load; }
    bool GetLoadPlayingHistories() const { return m_loadPlayingHistories; }
    void SetLoadPlayingHistories(bool load) { m_loadPlayingHistories = load; }
    bool GetLoadNonPlayingHistories() const { return m_loadNonPlayingHistories; }
    void SetLoadNonPlayingHistories(bool load) { m_loadNonPlayingHistories = load; }
    const wxString& GetUserDataFolder() const { return m_userDataFolder; }
    void SetUserDataFolder(const wxString& folder) { m_userDataFolder = folder; }

    // Writes the four settings and flushes the file. Failures are not
    // reported.
    void Save();

private:
    bool m_loadAllLanguages = true;
    bool m_loadPlayingHistories = false;
    bool m_loadNonPlayingHistories = false;
    wxString m_userDataFolder;
    wxString m_settingsFile;
    std::unique_ptr<wxFileConfig> m_config;
};
