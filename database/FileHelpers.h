// Documents folders, what stands at a path, reading a regular file, and
// the text helpers used by name search and sorting.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>
#include <wx/string.h>

#include "database/HeldFolder.h"

// Folder ids understood by GetSpecialFolderPath.
constexpr int kFolderPersonal = 5;
constexpr int kFolderCommonDocuments = 46;

// The folder's path, or the empty text for an unknown id.
wxString GetSpecialFolderPath(int id);
// The user's documents folder.
wxString GetMyDocumentsFolder();
// The documents folder shared by all users: the first folder of
// XDG_DATA_DIRS, "/usr/local/share" when it names none.
wxString GetCommonDocumentsFolder();

// The one conversion between a name and a file system path: paths travel
// as UTF-8 whatever the C locale is. A name is the bytes the system gives,
// text or not: each byte that is no part of UTF-8 text (and each byte of
// the characters U+F780 to U+F7FF) becomes the character U+F700 + the
// byte, and back, so that every name is shown, and reaches the same entry
// again, whatever its bytes.
std::filesystem::path ToFsPath(const wxString& path);
wxString FromFsPath(const std::filesystem::path& path);

// What stands at a path, looked at without following a link. Whatever in a
// save asks about a path (the question before replacing, the read-only
// check, the staged files, the catalogue) asks this, so that all see alike.
struct FileSystemEntry
{
    enum class Kind
    {
        Missing,
        // A regular file.
        File,
        // A folder that is not a link.
        Folder,
        // A link, whatever it leads to (a folder, a file, nothing, itself).
        Link,
        // A pipe, a device, a socket, or an entry that cannot be looked at.
        Other,
    };
    Kind kind = Kind::Missing;
    // A regular file whose owner has no write permission.
    bool readOnly = false;
    // A folder with nothing in it (LookAtEntryAt only).
    bool empty = false;
    // What was looked at, when it could be, and its owner.
    FolderIdentity identity;
    uid_t owner = 0;
    // The system's error number when nothing could be looked at (Missing
    // or Other); 0 otherwise.
    int error = 0;

    bool Exists() const { return kind != Kind::Missing; }
    bool IsRealFolder() const { return kind == Kind::Folder; }
};
FileSystemEntry LookAtEntry(const std::filesystem::path& path);
FileSystemEntry LookAtEntry(const wxString& path);
// The one look that tells a folder, a link and a file apart: the entry name
// of the open folder (a descriptor, or AT_FDCWD for a path; an empty name
// is the folder itself), looked at once, a link at name followed only with
// followLink. Whether a folder is empty is not looked at.
FileSystemEntry LookAt(int folder, const std::string& name, bool followLink = false);
// The same for the entry name of the open folder, with whether a folder is
// empty; an empty name is Missing.
FileSystemEntry LookAtEntryAt(int folder, const std::string& name);
// What writing name (relative to folder, perhaps through sub-folders) would
// replace, reaching it through real folders only, each opened below the one
// before: the first entry on the way that is not a real folder (a link is
// replaced, never followed), else name's own entry; a real folder on the way
// that cannot be opened counts as Other. replaced, when given, gets that
// entry's path relative to folder ("edt" for "edt/kit1.edt" when "edt" is a
// link). The folder is an open folder's descriptor.
FileSystemEntry LookAtEntryInside(int folder, const wxString& name, wxString* replaced = nullptr);

// Opens path for reading when it names a regular file or a link to one,
// without waiting should a pipe stand there; -1 for anything else (a
// folder, a pipe, a device, a dangling link) and a file that cannot be
// opened. The caller closes it.
int OpenRegularFile(const wxString& path);

// Reads the whole file into bytes when OpenRegularFile opens it and it
// holds at most limit bytes; a larger file is not read past the limit.
// Anything else gives false and no bytes.
bool ReadRegularFile(const wxString& path, std::string& bytes, size_t limit);

// Replaces each of : / \ " * ? < > | by an underscore.
void ReplaceInvalidFileNameChars(wxString& text);

// Folds accented Latin letters to plain ones (AE, ae and ss for the
// ligatures and sharp s); the case never changes, other characters are kept.
void RemoveAccents(const wxString& source, wxString& target);

// Whether pattern occurs in text, case-sensitive; unless exact the text (not
// the pattern) is folded with RemoveAccents first. An empty pattern occurs.
bool ContainsText(const wxString& text, const wxString& pattern, bool exact);
// Whether pattern occurs in the text lowered (LowerCase) and then folded:
// ContainsText(LowerCase(text), pattern, false) without the copies.
bool ContainsLowerCaseText(const wxString& text, const wxString& pattern);

// Each byte up to the NUL becomes the character of the same value (0-255).
bool AssignFromAscii(wxString& target, const char* bytes);

// Locale-independent lower case: A-Z and the upper-case letters of Latin-1
// and Latin Extended-A; every other character is kept.
wxString LowerCase(const wxString& text);

// Case-insensitive comparison over UTF-16 units (each lowered as above):
// -1, 0 or 1, a prefix sorting first.
int CompareNoCase(const wxString& a, const wxString& b);

// The UTF-16 units of the accent-folded text, each lowered: comparing two
// keys as unit sequences answers as CompareNoCase of the folded texts.
void FoldedSortKey(const wxString& text, std::u16string& key);
