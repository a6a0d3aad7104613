// A unique folder under the system temporary folder, removed with everything
// in it when the object goes away.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <wx/string.h>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    const std::filesystem::path& GetFsPath() const { return m_path; }
    wxString GetPath() const;
    // Full path of a file (or sub-folder) of this folder.
    wxString GetFilePath(const wxString& name) const;

    bool WriteFile(const wxString& name, const std::vector<uint8_t>& bytes) const;
    // The file's bytes; empty when it cannot be read.
    std::vector<uint8_t> ReadFile(const wxString& name) const;
    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> EntryNames() const;

private:
    std::filesystem::path m_path;
};
