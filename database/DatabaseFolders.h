// The catalogue's system calls on database folders: where a held folder
// lies among the installed databases, walked up from its handle, and the
// removal of a database folder, every step relative to held handles.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

#include "database/HeldFolder.h"

// A sub-folder a save fills with copies, and the names of the files it puts
// there (any case).
struct SavedSubFolder
{
    const char* name;
    std::vector<const char*> patterns;
};
// "edt" with "*.edt" and "*.ddt", "lnc" with "*.lnc".
const std::vector<SavedSubFolder>& GetSavedSubFolders();
// The files of the held sub-folder that a save copies, by their paths below
// it, pattern by pattern, down to the depth a save looks. False, with
// failure naming the folder (by the path it was held by) and the system's
// reason, when a folder in it cannot be read or it has been removed.
bool ListSavedFiles(const HeldFolder& folder, const SavedSubFolder& sub, std::vector<std::string>& files,
                    wxString& failure);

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
LinkTarget LookAtLink(const HeldFolder& folder, const wxString& name);
// The last entry of the path, the folders above it reached as the system
// reaches them.
LinkTarget LookAtLink(const wxString& path);

// Makes the folder and the missing folders above it. False with why
// naming the folder in the way and the system's reason: the folder a new
// one could not be made in ("/home/me/: Not a directory"), or what stands
// in the new one's place without being a folder (a link to nothing).
bool MakeFolders(const wxString& folder, wxString& why);
// Makes the folder name inside the held folder, unless something is there
// already; false with why naming the held folder and the system's reason.
bool MakeFolderInside(const HeldFolder& parent, const wxString& name, wxString& why);

// How many levels above the held folder lies the first folder that isTop
// accepts: 0 for the folder itself, 1 for the one holding it, and so on;
// -1 for none. The walk goes up by "..", each step relative to the folder
// before, and ends at the root, where the walk cannot go on (a folder above
// that may not be searched), or at the deepest path the system takes.
int LevelsUpTo(const HeldFolder& folder, const std::function<bool(const FolderIdentity&)>& isTop);
// Why a folder is refused that is an installed database's, or with inside
// one inside an installed database: the folder and the reason.
wxString InstalledFolderReason(const wxString& folder, bool inside = false);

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
RemovedFolder RemoveFolderIfSame(const HeldFolder& parent, const std::string& name, const FolderIdentity& identity);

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
    // "/home/me/db/Mine/server_db.dat: Permission denied".
    wxString why;
    // FolderLeft: what the folder still holds, by paths relative to it
    // ("notes.txt", "edt/mine.txt", a folder as "old/").
    std::vector<wxString> left;
};

// Removes a database from its held folder, every step relative to the
// handles, so that nothing goes through a link or from a folder put in the
// place of one: the files of the sub-folders' patterns (never through a
// link at a sub-folder's name), then the files of those names in the
// folder, in their order, then the emptied sub-folders and the folder
// itself from its held parent. A file of those names that is a link goes
// itself, never what it leads to; whatever else stands there stays, and
// with it the folders that hold it. A sub-folder that refuse refuses stops
// the removal before anything goes.
DatabaseFolderRemoval RemoveDatabaseFolder(const HeldFolder& parent, const HeldFolder& folder,
                                           const std::vector<wxString>& files,
                                           const std::vector<SavedSubFolder>& subFolders, const FolderRefusal& refuse);
