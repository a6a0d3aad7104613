// Files of one save: each is written to a temporary file beside its final
// name, and only when every file is written are they all renamed over their
// final names. Files not committed are removed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>

class GSDataOutputFile;

class StagedFiles
{
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    // Removes every temporary file that was not committed.
    ~StagedFiles();

    // Writes a data file (tag and current version) to a temporary file for
    // finalPath through body; false (and nothing staged) on any failure.
    bool WriteDataFile(const wxString& finalPath, const std::function<bool(GSDataOutputFile&)>& body);

    // One file of a group written side by side.
    struct DataFileSpec
    {
        wxString finalPath;
        uint16_t version;
    };
    // Writes several data files at once (each with the tag and its version),
    // body getting them in the order given; false (and none staged) on any
    // failure.
    bool WriteDataFiles(const std::vector<DataFileSpec>& files,
                        const std::function<bool(std::vector<GSDataOutputFile*>&)>& body);
    // Renames every staged file over its final name.
    bool Commit();
    // Removes the staged files.
    void Discard();

    size_t GetCount() const { return m_files.size(); }

private:
    struct Entry
    {
        wxString temporary;
        wxString final;
    };
    wxString MakeTemporaryPath(const wxString& finalPath) const;

    std::vector<Entry> m_files;
};
