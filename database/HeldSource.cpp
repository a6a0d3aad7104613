/*
 * Keeps a loaded database's folder, its files by name and its held sub-folders with their files,
 * each in a vector of name and entry pairs in which a new entry replaces any of the same name.
 * Open and Duplicate begin with Close, which drops every file and sub-folder before the folder
 * itself is replaced. m_keptOpen counts the sub-folder files held open, so that HoldSubFolders and
 * KeepSubFolderFile stop opening more at kMaxKeptFiles. PutSubFolder subtracts the open files of a
 * sub-folder it replaces, so the count stays right.
 */
#include "database/HeldSource.h"

#include <algorithm>
#include <cerrno>

#include "database/FileHelpers.h"

namespace
{
// The entry of that name in a list of named entries; null when none is.
template <class Name, class T>
const T* FindNamed(const std::vector<std::pair<Name, T>>& entries, const Name& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&name](const auto& e) { return e.first == name; });
    return it == entries.end() ? nullptr : &it->second;
}

// Puts the entry in place of one of the same name; the one put there.
template <class Name, class T>
T& PutNamed(std::vector<std::pair<Name, T>>& entries, const Name& name, T entry)
{
    // Every earlier entry of that name is removed before the new one is appended, so at most one
    // remains and it moves to the end.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&name](const auto& e) { return e.first == name; }),
                  entries.end());
    entries.emplace_back(name, std::move(entry));
    return entries.back().second;
}
}

bool HeldSource::Open(const std::filesystem::path& path)
{
    Close();
    return m_folder.Open(path, true);
}

bool HeldSource::Duplicate(const HeldFolder& other)
{
    Close();
    return m_folder.Duplicate(other);
}

void HeldSource::Close()
{
    m_files.clear();
    m_subFolders.clear();
    m_keptOpen = 0;
    m_folder.Close();
}

void HeldSource::Keep(const wxString& name, HeldFile file)
{
    PutNamed(m_files, name, std::move(file));
}

const HeldFile* HeldSource::FindFile(const wxString& name) const
{
    return FindNamed(m_files, name);
}

void HeldSource::HoldSubFolders()
{
    for (const SavedSubFolder& kind : GetSavedSubFolders())
    {
        const FileSystemEntry entry = LookAtEntryAt(m_folder.GetDescriptor(), kind.name);
        // Nothing is held below a folder that is not open; a name with nothing there is left out,
        // so FindSubFolder gives null for it.
        if (!IsOpen() || !entry.Exists())
            continue;
        SubFolder sub;
        // A link is never followed: it is held as one, ELOOP its reason.
        if (entry.kind == FileSystemEntry::Kind::Link)
            sub.folder.Fail(m_folder.GetPath() / kind.name, ELOOP);
        else if (sub.folder.OpenInside(m_folder, kind.name))
        {
            DatabaseFiles found = ListDatabaseFiles(sub.folder, kind);
            for (const std::filesystem::path& path : found.files)
            {
                HeldFile file;
                // Past the limit the file is still listed by its path but left closed, with no
                // reason kept.
                if (HasRoomToKeepOpen() && file.OpenInside(sub.folder, path))
                    ++m_keptOpen;
                sub.files.emplace_back(path, std::move(file));
            }
            sub.unread = std::move(found.unread);
        }
        // A sub-folder that could not be held is still put, so a failed hold is told apart from an
        // absent one.
        PutSubFolder(kind.name, std::move(sub));
    }
}

void HeldSource::HoldSubFolder(const std::string& name, HeldFolder folder)
{
    PutSubFolder(name, SubFolder{std::move(folder), {}, {}});
}

void HeldSource::PutSubFolder(const std::string& name, SubFolder sub)
{
    // The files of one it replaces are no longer kept open.
    if (const SubFolder* before = FindSubFolder(name))
        for (const auto& file : before->files)
            m_keptOpen -= file.second.IsOpen() ? 1 : 0;
    PutNamed(m_subFolders, name, std::move(sub));
}

void HeldSource::KeepSubFolderFile(const std::string& name, const std::filesystem::path& path, HeldFile file)
{
    const auto it = std::find_if(m_subFolders.begin(), m_subFolders.end(),
                                 [&name](const auto& sub) { return sub.first == name; });
    // Nothing is kept for a sub-folder that was never held.
    if (it == m_subFolders.end())
        return;
    // A file beyond the limit is closed rather than refused, so it is still listed by its path.
    if (file.IsOpen() && !HasRoomToKeepOpen())
        file.Close();
    if (file.IsOpen())
        ++m_keptOpen;
    it->second.files.emplace_back(path, std::move(file));
}

const HeldSource::SubFolder* HeldSource::FindSubFolder(const std::string& name) const
{
    return FindNamed(m_subFolders, name);
}
