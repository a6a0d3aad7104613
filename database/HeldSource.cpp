#include "database/HeldSource.h"

#include <algorithm>
#include <cerrno>

#include "database/FileHelpers.h"

namespace
{
// The entry of that name in a list of named entries; null when none is.
template <class T>
const T* FindNamed(const std::vector<std::pair<wxString, T>>& entries, const wxString& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&name](const auto& e) { return e.first == name; });
    return it == entries.end() ? nullptr : &it->second;
}

// Puts the entry in place of one of the same name.
template <class T>
void PutNamed(std::vector<std::pair<wxString, T>>& entries, const wxString& name, T entry)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&name](const auto& e) { return e.first == name; }),
                  entries.end());
    entries.emplace_back(name, std::move(entry));
}
}

bool HeldSource::Open(const wxString& path)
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
    m_subFolderFiles.clear();
    m_subFolders.clear();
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

void HeldSource::HoldSubFolder(const wxString& name)
{
    const FileSystemEntry entry = LookAtEntryAt(m_folder.GetDescriptor(), ToFsPath(name).string());
    if (!IsOpen() || !entry.Exists())
        return;
    HeldFolder folder;
    // A link is never followed: it is held as one, ELOOP its reason.
    if (entry.kind == FileSystemEntry::Kind::Link)
    {
        errno = ELOOP;
        folder.Take(-1, m_folder.GetPath() + name);
    }
    else
        folder.OpenInside(m_folder, name);
    HoldSubFolder(name, std::move(folder));
}

void HeldSource::HoldSubFolder(const wxString& name, HeldFolder folder)
{
    PutNamed(m_subFolders, name, std::move(folder));
}

const HeldFolder* HeldSource::FindSubFolder(const wxString& name) const
{
    return FindNamed(m_subFolders, name);
}

void HeldSource::KeepSubFolderFiles(const wxString& name, KeptFiles files)
{
    m_subFolderFiles[name] = std::move(files);
}

const HeldSource::KeptFiles* HeldSource::FindSubFolderFiles(const wxString& name) const
{
    const auto it = m_subFolderFiles.find(name);
    return it == m_subFolderFiles.end() ? nullptr : &it->second;
}
