// What a loaded database holds of the folder it came from, from its load to
// the next: the folder, the data files the load did not read (kept open)
// and the sub-folders whose files a save elsewhere copies, with those
// files. A save reads what it copies through these alone, never by a path,
// so that nothing put at their names since is read as this database's.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

#include "database/DatabaseFolders.h"
#include "database/HeldFolder.h"

class HeldSource
{
public:
    // Holds the folder at path, a link at its own name followed; what was
    // held goes. False, with the system's reason in the folder, when it
    // cannot be opened.
    bool Open(const std::filesystem::path& path);
    // Holds the folder other holds, and nothing in it yet.
    bool Duplicate(const HeldFolder& other);
    void Close();

    bool IsOpen() const { return m_folder.IsOpen(); }
    const HeldFolder& GetFolder() const { return m_folder; }

    // Keeps a file of the folder (open, or with the reason it could not be),
    // in place of one of the same name.
    void Keep(const wxString& name, HeldFile file);
    // The file of that name kept; null when none was (nothing stood there).
    const HeldFile* FindFile(const wxString& name) const;

    // A sub-folder held, and the database's files in it.
    struct SubFolder
    {
        // Not open, with the reason, when it could not be held (ELOOP for a
        // link, which is never followed).
        HeldFolder folder;
        // By their paths below it; the first files of all sub-folders are
        // kept open, the others are not.
        std::vector<std::pair<std::filesystem::path, HeldFile>> files;
        // The folders in it that could not be read.
        std::vector<DatabaseFiles::Unread> unread;
    };
    // The most files of the sub-folders kept open: room is left for the
    // process's own files.
    static constexpr size_t kMaxKeptFiles = 256;
    // Holds each sub-folder (GetSavedSubFolders) that stands in the folder,
    // never through a link, with the database's files in it
    // (ListDatabaseFiles), the first of them kept open.
    void HoldSubFolders();
    // Holds folder as the sub-folder name, with no files yet.
    void HoldSubFolder(const std::string& name, HeldFolder folder);
    // Whether another file of the sub-folders can be kept open.
    bool HasRoomToKeepOpen() const { return m_keptOpen < kMaxKeptFiles; }
    // Adds a file of the sub-folder name by its path below it, kept open
    // when it is open and there is room.
    void KeepSubFolderFile(const std::string& name, const std::filesystem::path& path, HeldFile file);
    // The sub-folder of that name held; null when nothing stood at its name.
    const SubFolder* FindSubFolder(const std::string& name) const;

private:
    // Holds sub in place of one of the same name.
    void PutSubFolder(const std::string& name, SubFolder sub);

    HeldFolder m_folder;
    std::vector<std::pair<wxString, HeldFile>> m_files;
    std::vector<std::pair<std::string, SubFolder>> m_subFolders;
    // How many files of the sub-folders are kept open.
    size_t m_keptOpen = 0;
};
