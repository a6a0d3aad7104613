// Files of one save: each is written to a temporary file beside its final
// name, and only when every file is written are they all renamed over their
// final names. Files not committed are removed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
    struct StagedDataFile
    {
        wxString finalPath;
        uint16_t version;
    };
    // Writes several data files at once (each with the tag and its version),
    // body getting them in the order given; false (and none staged) on any
    // failure.
    bool WriteDataFiles(const std::vector<StagedDataFile>& files,
                        const std::function<bool(std::vector<GSDataOutputFile*>&)>& body);
    // Writes bytes to a temporary file for finalPath; false (and nothing
    // staged) on any failure.
    bool WriteFile(const wxString& finalPath, const std::string& bytes);
    // Stages a copy of sourcePath for finalPath, the copy's owner write
    // permission given back. True with nothing staged when the source does
    // not exist or is the final file itself.
    bool CopyFile(const wxString& sourcePath, const wxString& finalPath);
    // Creates the folder (and missing parents) when it is not there; folders
    // created here are removed again unless the files are committed.
    bool MakeFolder(const wxString& path);
    // Renames every staged file over its final name; whatever is there goes,
    // a link itself and never its target, and an empty folder. A folder
    // with anything in it fails the commit. When a rename fails the names
    // already replaced are put back as they were.
    bool Commit();
    // Removes the staged files.
    void Discard();

    size_t GetCount() const { return m_files.size(); }
    // The first failure, naming its file or folder: "people_db.dat: the file
    // could not be written"; empty while nothing failed.
    const wxString& GetFailure() const { return m_failure; }

    // File operations a test can make fail.
    enum class Step
    {
        Open,
        Write,
        Flush,
        Sync,
        Rename,
        Copy,
    };
    // Asked before each step; answering true makes that step fail. An empty
    // hook (the default) fails nothing.
    using FaultHook = std::function<bool(Step)>;
    static void SetFaultHook(FaultHook hook);

private:
    struct Entry
    {
        wxString temporary;
        wxString final;
    };
    // A free name beside finalPath ending in suffix (and a number when
    // taken). Staged files and backups have suffixes of their own, so a
    // backup never takes the name of a staged file that has gone missing.
    static wxString MakeTemporaryPath(const wxString& finalPath, const char* suffix = ".saving");
    // Keeps the first failure; always false.
    bool Fail(const wxString& path, const char* what);

    std::vector<Entry> m_files;
    std::vector<wxString> m_createdFolders;
    wxString m_failure;
};
