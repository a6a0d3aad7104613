// The catalogue of databases (installed, the user's own and the shared ones)
// and the information file that names and describes each database.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

// One database of the catalogue: its folder and what its information file
// says about it.
class DatabaseInfo
{
public:
    bool IsInstalled() const { return m_installed; }
    void SetInstalled(bool installed) { m_installed = installed; }
    bool IsCreated() const { return m_created; }
    void SetCreated(bool created) { m_created = created; }
    // The database folder, with a trailing separator.
    const wxString& GetPath() const { return m_path; }
    void SetPath(const wxString& path) { m_path = path; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetAuthor() const { return m_author; }
    void SetAuthor(const wxString& author) { m_author = author; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetVersion() const { return m_version; }
    void SetVersion(const wxString& version) { m_version = version; }

private:
    bool m_installed = false;
    bool m_created = false;
    wxString m_path;
    wxString m_name;
    wxString m_author;
    wxString m_description;
    wxString m_version;
};

// A database folder as it was before a save began writing into it: which of
// the folder and its parents were missing, and what its information file
// held. Restore takes back what was written since: the information file is
// put back, or removed when there was none, and the folders that were
// missing go again with the database files in them; a folder that holds
// anything else stays. A state of no folder restores nothing.
class DatabaseFolderState
{
public:
    DatabaseFolderState() = default;
    // The folder's path with a trailing separator.
    explicit DatabaseFolderState(const wxString& path);
    void Restore() const;

private:
    wxString m_path;
    // How many of the folder and its parents, from the folder up, were missing.
    int m_missingFolders = 0;
    bool m_hadInfoFile = false;
    // What the information file held; none when it could not be read.
    std::optional<std::string> m_infoFile;
};

// What the catalogue makes of a folder name for a new user database.
enum class DatabaseNameCheck
{
    Good,
    Empty,
    // Hidden: the scans would never list it.
    LeadingDot,
    // Its information file name would pass the system's limit.
    TooLong,
    // Not one folder name inside "db".
    NotOneFolder,
};
DatabaseNameCheck CheckDatabaseName(const wxString& name);

// The catalogue, in the order the folders were found. Owns its entries.
class DatabaseInfoList
{
public:
    void Rescan();
    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
    DatabaseInfo* GetAt(uint32_t index) const;
    // The first entry whose path is exactly the text.
    DatabaseInfo* FindByPath(const wxString& path) const;
    // The first entry whose folder is the same folder as path.
    DatabaseInfo* FindByFolder(const wxString& path) const;

    // The entry of the user database folder of that name: an existing entry
    // of that folder; a new one with its created flag clear and nothing
    // written for a folder that holds database files or an information
    // file the catalogue could not read; or a new one (created flag set)
    // with its folder made and its information file written. Null on
    // failure, with nothing of its own left on disk, or for a name that
    // CheckDatabaseName does not find good. before, when given, gets the
    // folder as it was before.
    DatabaseInfo* CreateDatabase(const wxString& name, DatabaseFolderState* before = nullptr);
    // Removes the database's files, information file and folder, then the
    // entry.
    void Delete(DatabaseInfo* info);
    void Clear() { m_entries.clear(); }

    bool ScanInstalledUnder(const wxString& base);
    void ScanInstalledUpward(const wxString& start);
    void ScanFolder(const wxString& folder, bool installed);
    void AddFolder(const wxString& path, bool installed);

private:
    std::vector<std::unique_ptr<DatabaseInfo>> m_entries;
};

DatabaseInfoList& GetDatabaseInfoList();

// The information file: the folder's path + the folder's name + ".xml".
wxString GetDatabaseInfoFilePath(const DatabaseInfo* info);
bool SaveDatabaseInfo(const DatabaseInfo* info);
bool LoadDatabaseInfo(DatabaseInfo* info);
