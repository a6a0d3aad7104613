// Files of one save: each is written to a temporary file beside its final
// name, and only when every file is written are they all renamed over their
// final names. Files not committed are removed.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

class GSDataOutputFile;
class wxFileOutputStream;

class StagedFiles
{
public:
    // Failures name a file by its path relative to folder when it lies
    // inside it ("edt/kit1.edt"), else by its file name.
    explicit StagedFiles(const wxString& folder = wxString());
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
    // Stages a copy of sourcePath, a regular file or a link to one (never
    // waiting on a pipe), for finalPath: always a new file of its own, with
    // the source's permissions and its owner's read and write permission.
    // A source that is missing, not a regular file or cannot be read fails:
    // "lang_db.dat: the file to be copied could not be read".
    bool CopyFile(const wxString& sourcePath, const wxString& finalPath);
    // Makes sure that a real folder stands at path once the files are
    // committed; its parent must exist. A real folder there is used as it
    // is; a missing one is made now and removed again unless the files are
    // committed. Anything else at its name (a link, whatever it leads to, a
    // file, a pipe) is replaced at the commit, never written through, by a
    // folder staged beside it, which takes the files staged for the folder.
    bool MakeFolder(const wxString& path);
    // Renames every staged file (and folder) over its final name; whatever
    // is there goes, a link itself and never its target, and an empty
    // folder. A folder with anything in it in a file's place fails the
    // commit. When a step fails, or meets an exception, every name already
    // replaced is put back as it was.
    bool Commit();
    // Removes the staged files.
    void Discard();

    size_t GetCount() const { return m_files.size(); }
    // The first failure, naming its file or folder: "people_db.dat: the file
    // could not be written"; empty while nothing failed.
    const wxString& GetFailure() const { return m_failure; }
    // Keeps an exception met by the save as its failure unless one is kept,
    // naming the file the last step worked on (else the folder): "people_db.dat:
    // there was not enough memory". Throws nothing.
    void NoteException(const std::exception_ptr& error) noexcept;

    // File operations a test can make fail.
    enum class Step
    {
        Open,
        Write,
        Flush,
        Sync,
        Rename,
        Copy,
        // Making a folder.
        Folder,
        // Giving what stands at a final name a second name, to put it back
        // should the commit fail.
        SetAside,
    };
    // Asked before each step; answering true makes that step fail. An empty
    // hook (the default) fails nothing. A hook may throw, as an allocation
    // may: while files are staged the exception goes on to the caller (who
    // discards them), and a commit puts every name back and answers false.
    using FaultHook = std::function<bool(Step)>;
    static void SetFaultHook(FaultHook hook);

private:
    // One staged file or folder with the steps of its commit.
    struct Entry
    {
        // The staged file or folder.
        std::filesystem::path temporary;
        // Where the commit renames it: a file of a staged folder goes into
        // that folder, which then takes its own final name.
        std::filesystem::path final;
        // The name failures give.
        wxString shown;
        // A folder staged to replace what stands at its final name.
        bool folder = false;
        // Written whole; a commit takes nothing else.
        bool ready = false;
        // What stood at the final name, under a second name while the
        // commit runs: a hard link when one rename replaces it, else the
        // entry itself moved aside.
        std::filesystem::path aside;
        bool movedAside = false;
        // Renamed over its final name.
        bool renamed = false;
    };
    // A free name beside final ending in suffix (and a number when taken).
    // Staged files and second names have suffixes of their own, so that a
    // second name never takes the name of a staged file that has gone.
    static std::filesystem::path MakeTemporaryPath(const std::filesystem::path& final, const char* suffix);
    // How failures name final.
    wxString Shown(const std::filesystem::path& final) const;
    // Where a file for final is staged: inside the staged folder that
    // replaces its folder, else beside final itself.
    std::filesystem::path StagedPlace(const std::filesystem::path& final) const;
    // Creates a new temporary file for final and adds its entry, not ready
    // yet; its descriptor, or -1 after a failure naming the file.
    int CreateTemporary(const std::filesystem::path& final);
    // The same as a stream; null after a failure.
    std::unique_ptr<wxFileOutputStream> OpenTemporary(const std::filesystem::path& final);
    // Removes the temporaries of the entries from first on, and the entries.
    void DropFrom(size_t first);
    bool CommitEntries();
    // Gives what stands at the entry's final name a second name.
    bool SetAside(Entry& entry);
    // Takes back what the commit did to the entry; allocates nothing.
    static void PutBack(Entry& entry);
    // Keeps the first failure; always false.
    bool Fail(const wxString& shown, const char* what);

    std::filesystem::path m_folder;
    std::vector<Entry> m_files;
    std::vector<std::filesystem::path> m_createdFolders;
    wxString m_failure;
    // The file or folder the last step began on.
    wxString m_current;
};
