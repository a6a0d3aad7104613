/*
 * Makes a unique folder with mkdtemp under the system temporary folder, or under /tmp when that
 * cannot be found. The path stays empty when creation fails, which IsOk reports and the destructor
 * skips. Named files are reached by joining their UTF-8 names to that path. The destructor first
 * gives the owner full rights on every entry, then removes the whole tree.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <system_error>

TempFolder::TempFolder()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    // mkdtemp replaces the trailing XXXXXX in place, so the string must be writable.
    std::string pattern = (base / "gs_test_XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TempFolder::~TempFolder()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    // Make read-only entries removable first; a link is not followed out
    // of the folder.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        std::error_code ignored;
        // This runs before increment enters a folder, so a folder without read or search rights
        // can still be listed and emptied.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                     ignored);
    }
    std::filesystem::remove_all(m_path, ec);
}

wxString TempFolder::GetPath() const
{
    return wxString::FromUTF8(m_path.string());
}

wxString TempFolder::GetFilePath(const wxString& name) const
{
    return wxString::FromUTF8((m_path / name.utf8_string()).string());
}

bool TempFolder::WriteFile(const wxString& name, const std::vector<uint8_t>& bytes) const
{
    std::ofstream out(m_path / name.utf8_string(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

std::vector<uint8_t> TempFolder::ReadFile(const wxString& name) const
{
    std::ifstream in(m_path / name.utf8_string(), std::ios::binary);
    // A missing file and an empty one both give an empty vector.
    if (!in)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::EntryNames() const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(m_path, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    // Sorted because directory listing order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}
