// The catalogue of databases (installed, the user's own and the shared ones)
// and the information file that names and describes each database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "database/Database.h"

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
// the folder and its parents were missing. Restore removes the folders that
// were missing again, with the database files in them; a folder that holds
// anything else stays. The save itself takes back the files it wrote, the
// information file among them. A state of no folder restores nothing.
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
    // The folder of that name is a link (to whatever): a save would write
    // elsewhere.
    LinkedFolder,
    // The folder of that name is an installed database's folder, reached
    // through a link above it.
    InstalledFolder,
    // A folder with files in it has the information file's place.
    InfoFileIsFolder,
    // The folder could not be made.
    NotMade,
};
DatabaseNameCheck CheckDatabaseName(const wxString& name);

// What the editor says when it refuses a name for that reason; no message
// for Good and Empty.
struct DatabaseNameRefusal
{
    const char* message;
    const char* caption;
};
const DatabaseNameRefusal& GetDatabaseNameRefusal(DatabaseNameCheck check);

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
    // Whether path is, by identity, the folder of an installed database of
    // the catalogue, by whatever path it is reached.
    bool IsInstalledFolder(const wxString& path) const;

    // The entry of the user database folder of that name: an existing entry
    // of that folder; a new one with its created flag clear and nothing
    // written for a folder where a save of saved would replace anything
    // (Database::GetReplacedEntries; without saved, any data file, "edt" or
    // "lnc" that is not a real folder) or anything in the information
    // file's place; or a new one (created flag set) with its folder made.
    // The information file is left to the save. Null on failure, with
    // nothing of its own left on disk, for a name that CheckDatabaseName
    // does not find good, for a folder that is a link (looked at before
    // anything else), for an installed database's folder and for a folder
    // with files in it in the information file's place; check, when given,
    // gets the reason. before, when given, gets the folder as it was before.
    DatabaseInfo* CreateDatabase(const wxString& name, DatabaseFolderState* before = nullptr,
                                 const Database* saved = nullptr, DatabaseNameCheck* check = nullptr);
    // Removes the database's files, information file and folder, then the
    // entry. False, with nothing deleted and the entry kept, for no entry
    // and for a database whose folder is a link, which is never followed.
    bool Delete(DatabaseInfo* info);
    // Whether the database's folder is a link, which Delete never follows.
    static bool IsLinkedFolder(const DatabaseInfo* info);
    void Clear() { m_entries.clear(); }

    bool ScanInstalledUnder(const wxString& base);
    void ScanInstalledUpward(const wxString& start);
    void ScanFolder(const wxString& folder, bool installed);
    // Lists the database of the folder when its information file reads;
    // anything else, an exception while reading it included, leaves it out.
    void AddFolder(const wxString& path, bool installed);

    // Asked with each folder the scan reads, before its information file;
    // a test's hook may throw, as an allocation may. Empty by default.
    using ScanHook = std::function<void(const wxString& path)>;
    static void SetScanHook(ScanHook hook);

private:
    std::vector<std::unique_ptr<DatabaseInfo>> m_entries;
};

DatabaseInfoList& GetDatabaseInfoList();

// The information file: the folder's path + the folder's name + ".xml".
wxString GetDatabaseInfoFilePath(const DatabaseInfo* info);
// The information file as a save writes it: its name in the folder and its
// text.
bool MakeDatabaseInfoFile(const DatabaseInfo* info, Database::ExtraFile& file);
// Writes the information file by a rename, never through a link.
bool SaveDatabaseInfo(const DatabaseInfo* info);
// Reads only a regular file (or a link to one) of at most 64 KB; a larger
// one counts as broken and is not read.
bool LoadDatabaseInfo(DatabaseInfo* info);
