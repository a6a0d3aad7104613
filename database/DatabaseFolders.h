// The system calls on database folders: which files of a sub-folder belong
// to a database, where a held folder lies among the installed databases,
// walked up from its handle, and the removal of a database folder, every
// step relative to held handles.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

#include "database/HeldFolder.h"

// A sub-folder whose files a save copies, and the names of its files (any
// case).
struct SavedSubFolder
{
    const char* name;
    std::vector<const char*> patterns;
};
// "edt" with "*.edt" and "*.ddt", "lnc" with "*.lnc".
const std::vector<SavedSubFolder>& GetSavedSubFolders();

// The files of a database in one of its sub-folders.
struct DatabaseFiles
{
    // A folder walked, by its path below the sub-folder (empty for the
    // sub-folder itself), and its identity.
    struct Folder
    {
        std::filesystem::path path;
        FolderIdentity identity;
    };
    // A folder that could not be read, and the system's error number
    // (kNestedTooDeeply for one deeper than the walk goes); or a folder or
    // file on which another file system is mounted (kOtherFileSystem).
    struct Unread
    {
        std::filesystem::path path;
        int error;
        bool folder = true;
    };
    // By their paths below the sub-folder, in path order.
    std::vector<std::filesystem::path> files;
    // Each before the folders inside it.
    std::vector<Folder> folders;
    std::vector<Unread> unread;
};
// How many folders below a sub-folder its files are looked for.
constexpr size_t kMaxDatabaseFileDepth = 16;
// The one rule of which files of a held sub-folder belong to the database:
// the regular files, and links to them, whose names (the bytes the system
// gives, text or not) match one of sub's patterns, in the folder and the
// folders inside it down to kMaxDatabaseFileDepth levels, each opened below
// its own, never through a link and never into another mounted file
// system. The load keeps these, a save elsewhere copies them and Delete
// removes them. A folder that cannot be read, and a mount point, is noted
// and the walk goes on.
DatabaseFiles ListDatabaseFiles(const HeldFolder& folder, const SavedSubFolder& sub);
// Whether a name matches a pattern of a sub-folder ('*' any bytes, '?' one
// byte, letters of any case), byte by byte.
bool MatchesFilePattern(const std::string& name, const std::string& pattern);
// Whether the entry name of the open folder fd (empty: the folder itself)
// lies on another mounted file system than the folder on.
bool IsOnAnotherMount(int on, int folder, const std::string& name = std::string());

// The files of a database that stand in a folder a save writes into and
// that the save does not write, so that the folder holds one database once
// they go: the data files of those names, and the files of its sub-folders
// (ListDatabaseFiles, each sub-folder a real folder on the folder's own
// file system), by paths relative to the folder; the folders those lie in,
// deepest first, with their identities; and, when a folder among them is
// the database being edited, why none of them may go.
struct UnwrittenFiles
{
    std::vector<std::filesystem::path> files;
    std::vector<DatabaseFiles::Folder> folders;
    wxString refused;
};
UnwrittenFiles FindUnwrittenFiles(const HeldFolder& folder, const std::vector<std::filesystem::path>& dataFiles,
                                  const std::function<bool(const std::filesystem::path&)>& written,
                                  const FolderIdentity& edited);

// Where a link at a name leads, looked at without following it first.
enum class LinkTarget
{
    // Not a link (or nothing there).
    NotALink,
    Folder,
    // A file, or anything else but a folder.
    Other,
    Nothing,
    // Itself, or round a loop of links.
    Loop,
};
// The entry name of the held folder.
LinkTarget LookAtLink(const HeldFolder& folder, const std::filesystem::path& name);
// The last entry of the path, the folders above it reached as the system
// reaches them.
LinkTarget LookAtLink(const std::filesystem::path& path);

// Makes the folder and the missing folders above it. False with why
// naming the folder in the way and the system's reason: the folder a new
// one could not be made in ("/home/me/: Not a directory"), or what stands
// in the new one's place without being a folder (a link to nothing).
bool MakeFolders(const std::filesystem::path& folder, wxString& why);
// Makes the folder name inside the held folder, unless something is there
// already; false with why naming the held folder and the system's reason.
bool MakeFolderInside(const HeldFolder& parent, const std::filesystem::path& name, wxString& why);

// How many levels above the held folder lies the first folder that isTop
// accepts: 0 for the folder itself, 1 for the one holding it, and so on;
// -1 for none. The walk goes up by "..", each step relative to the folder
// before, to the root, where it cannot go on (a folder above that may not
// be searched), or to the deepest path the system takes. At the top of a
// mount that shows a folder inside its filesystem (a bind mount), the walk
// also goes on from that folder as the mount table names it, reached
// through another mount of its filesystem, so that a folder is found
// inside whatever it is mounted from, at any depth.
int LevelsUpTo(const HeldFolder& folder, const std::function<bool(const FolderIdentity&)>& isTop);
// Why a folder is refused that is an installed database's, or with inside
// one inside an installed database: the folder and the reason.
wxString InstalledFolderReason(const wxString& folder, bool inside = false);
// Why a folder that is a link stays: it is never followed.
wxString LinkedFolderReason(const wxString& folder);
// Why Delete refuses the folder of the database being edited, or with
// inside one inside it.
wxString EditedFolderReason(const wxString& folder, bool inside = false);

// What became of a folder asked to go: removed; left, since it still holds
// something; no longer there (gone, or another folder or a link at its
// name); or the system refused (error).
struct RemovedFolder
{
    enum class Outcome
    {
        Removed,
        NotEmpty,
        NotThere,
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    int error = 0;
};
// Removes the entry name of parent while it is still the folder of that
// identity, never a link, and only when it is empty.
RemovedFolder RemoveFolderIfSame(const HeldFolder& parent, const std::filesystem::path& name,
                                 const FolderIdentity& identity);

// What removing a database folder came to.
struct DatabaseFolderRemoval
{
    enum class Outcome
    {
        // The files and the folder went.
        Removed,
        // The files went, the folder stayed (why says why).
        FolderLeft,
        // Nothing went: a folder inside was refused (why names it).
        Refused,
        // A file could not be removed; those before it went.
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    // The folder or file, by the path it was opened by, and the reason:
    // "/home/me/db/Mine/server_db.dat: Permission denied". Where the folder
    // stayed, a line for what it still holds, then a line for each folder
    // that could not be read or removed, with the system's reason.
    wxString why;
    // FolderLeft: what the folder still holds, by paths relative to it
    // ("notes.txt", "edt/mine.txt", a folder as "old/").
    std::vector<wxString> left;
};

// Removes a database from its held folder, every step relative to the
// handles, so that nothing goes through a link or from a folder put in the
// place of one: with subFolderFiles the files of its sub-folders
// (ListDatabaseFiles, each from the folder listed, never through a link),
// then the files of those names in the folder, in their order, then the
// emptied folders of the sub-folders, deepest first, and the folder itself
// from its held parent. A file of those names that is a link goes itself,
// never what it leads to; whatever else stands there stays, and with it the
// folders that hold it. A folder of a sub-folder that refuse refuses, or
// that is the folder edited (the database being edited), stops the removal
// before anything goes.
DatabaseFolderRemoval RemoveDatabaseFolder(const HeldFolder& parent, const HeldFolder& folder,
                                           const std::vector<std::filesystem::path>& files, bool subFolderFiles,
                                           const FolderRefusal& refuse, const FolderIdentity& edited = {});
