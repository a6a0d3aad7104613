// The catalogue of databases (installed, the user's own and the shared ones)
// and the information file that names and describes each database.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "database/Database.h"
#include "database/HeldFolder.h"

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
    // The folder the scan found, by device and inode.
    const FolderIdentity& GetIdentity() const { return m_identity; }
    void SetIdentity(const FolderIdentity& identity) { m_identity = identity; }

private:
    bool m_installed = false;
    bool m_created = false;
    wxString m_path;
    wxString m_name;
    wxString m_author;
    wxString m_description;
    wxString m_version;
    FolderIdentity m_identity;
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
    // The folder made since, so that Restore removes only that folder.
    void SetMadeFolder(const FolderIdentity& identity) { m_made = identity; }
    void Restore() const;

private:
    wxString m_path;
    FolderIdentity m_made;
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
    // The folder of that name is a link: a save would write elsewhere. To a
    // folder; to a file (or anything else but a folder); to nothing; to
    // itself (or round a loop of links).
    LinkedFolder,
    LinkedToFile,
    LinkedToNothing,
    LinkedToItself,
    // The folder of that name is an installed database's folder, reached
    // through a link above it.
    InstalledFolder,
    // The user data folder is inside an installed database.
    UserFolderInstalled,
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
    // Where a folder lies among the installed databases: none of them; an
    // installed database's own folder; or inside one, at any depth.
    enum class InstalledPlace
    {
        None,
        Top,
        Inside,
    };
    // Where the held folder lies: by its identity among the folders the
    // scan noted (an installed database's folder and those inside it, by
    // whatever route reached: a link above, a bind mount, the user data
    // folder inside the data folder), and by walking up from its handle to
    // an installed database's folder, which finds a folder made since the
    // scan or deeper than it looked.
    InstalledPlace GetInstalledPlace(const HeldFolder& folder) const;
    // Whether it is anywhere but None.
    bool IsInstalledFolder(const HeldFolder& folder) const;
    // The same for what stands at path, links followed; a path where no
    // folder can be opened is looked at by its identity alone.
    bool IsInstalledFolder(const wxString& path) const;
    // Whether the scan noted the folder as an installed database's or one
    // inside it; an unknown identity is none of them.
    bool IsInstalledFolder(const FolderIdentity& folder) const;
    // The last as the refusal a save or a delete asks of every sub-folder
    // it writes into or removes.
    FolderRefusal GetInstalledRefusal() const;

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
    // gets the reason, and reason a line naming the folder and the
    // system's reason where there is one ("/home/me/db/: Not a
    // directory"). before, when given, gets the folder as it was before.
    // held, when given, gets the folder opened once, never through a link
    // at its own name, its identity checked on that handle: what a save
    // writes into, whatever stands at the path later.
    DatabaseInfo* CreateDatabase(const wxString& name, DatabaseFolderState* before = nullptr,
                                 const Database* saved = nullptr, DatabaseNameCheck* check = nullptr,
                                 wxString* reason = nullptr, HeldFolder* held = nullptr);
    // What a Delete came to.
    struct Deletion
    {
        enum class Outcome
        {
            // The database and its folder are gone.
            Deleted,
            // The database is gone; its folder stayed, as why says.
            FolderLeft,
            // Nothing, or not all of the database, went: why says why.
            NotDeleted,
        };
        Outcome outcome = Outcome::NotDeleted;
        // The folder or file and the reason ("/home/me/db/Mine/: the folder
        // still holds notes.txt"; "/home/me/db/Mine/server_db.dat:
        // Permission denied").
        wxString why;
        explicit operator bool() const { return outcome != Outcome::NotDeleted; }
    };
    // Removes the database: the files a save puts into its "edt" and "lnc",
    // its data files, its information file, then the emptied sub-folders
    // and the folder, all relative to the folder opened once without
    // following a link and checked to be the folder listed and none in or
    // inside an installed database; the entry goes with its information
    // file. Whatever else the folder holds stays, and with it the folder
    // (FolderLeft). Nothing is deleted, and the entry stays, for no entry,
    // an installed database or one inside one, a folder that is a link,
    // which is never followed, or one that is no longer the folder listed.
    // A file that cannot be removed stops the deletion there.
    Deletion Delete(DatabaseInfo* info);
    // Whether the database's folder is a link, which Delete never follows.
    static bool IsLinkedFolder(const DatabaseInfo* info);
    // Why Delete refuses it: the folder and the reason.
    static wxString LinkedFolderReason(const DatabaseInfo* info);
    void Clear();

    bool ScanInstalledUnder(const wxString& base);
    void ScanInstalledUpward(const wxString& start);
    void ScanFolder(const wxString& folder, bool installed);
    // Lists the database of the folder when its information file reads;
    // anything else, an exception while reading it included, leaves it out.
    // A folder reached before as an installed database's is listed once,
    // as installed: a user's folder that is an installed one (by identity)
    // is left out, and one inside an installed database counts as
    // installed.
    void AddFolder(const wxString& path, bool installed);

    // Asked with each folder the scan reads, before its information file;
    // a test's hook may throw, as an allocation may. Empty by default.
    using ScanHook = std::function<void(const wxString& path)>;
    static void SetScanHook(ScanHook hook);
    // Asked by Delete with the folder's path once the folder is checked,
    // before anything is removed. Empty by default.
    using DeleteHook = std::function<void(const wxString& path)>;
    static void SetDeleteHook(DeleteHook hook);

private:
    // Notes the identities of the installed database's folder, always, and
    // of the folders inside it, walked without following a link, to a
    // depth and a number bounded for each database.
    void NoteInstalledFolders(const wxString& path);

    std::vector<std::unique_ptr<DatabaseInfo>> m_entries;
    // By device and inode.
    std::set<std::pair<dev_t, ino_t>> m_installedFolders;
    std::vector<FolderIdentity> m_installedTops;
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
