// What a loaded database holds of the folder it came from, from its load to
// the next: the folder, the data files the load did not read (kept open)
// and the sub-folders whose files a save elsewhere copies. A save reads what
// it copies through these alone, never by a path, so that nothing put at
// their names since is read as this database's.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

#include "database/HeldFolder.h"

class HeldSource
{
public:
    // Holds the folder at path, a link at its own name followed; what was
    // held goes. False, with the system's reason in the folder, when it
    // cannot be opened.
    bool Open(const wxString& path);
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

    // Holds the sub-folder name of the folder (never through a link), or the
    // reason it could not be (ELOOP for a link), when anything stands at its
    // name.
    void HoldSubFolder(const wxString& name);
    void HoldSubFolder(const wxString& name, HeldFolder folder);
    // The sub-folder of that name held, or not open with the reason it
    // could not be; null when nothing stood at its name.
    const HeldFolder* FindSubFolder(const wxString& name) const;

    // Files of a sub-folder kept open, by their paths below it.
    using KeptFiles = std::vector<std::pair<std::string, HeldFile>>;
    // The most files of the sub-folders kept open: room is left for the
    // process's own files.
    static constexpr size_t kMaxKeptFiles = 256;
    // Keeps the files of the sub-folder name: a save elsewhere copies these
    // once the folder held has been removed.
    void KeepSubFolderFiles(const wxString& name, KeptFiles files);
    // The files kept of the sub-folder; null when none were (there were
    // too many to keep open).
    const KeptFiles* FindSubFolderFiles(const wxString& name) const;

private:
    HeldFolder m_folder;
    std::vector<std::pair<wxString, HeldFile>> m_files;
    std::vector<std::pair<wxString, HeldFolder>> m_subFolders;
    std::map<wxString, KeptFiles> m_subFolderFiles;
};
