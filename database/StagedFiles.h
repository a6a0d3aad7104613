// Files of one save: each is written to a temporary file beside its final
// name, and only when every file is written are they all renamed over their
// final names. Files not committed are removed. Every step goes relative to
// a folder opened once: a folder on the way is never reached again by its
// path, so one swapped meanwhile is never written through.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

#include "database/HeldFolder.h"

class GSDataOutputFile;
class wxFileOutputStream;

class StagedFiles
{
public:
    // Failures name a file by its path, a file inside folder by the folder's
    // path as given ("/home/me/db/Mine/edt/kit1.edt"), a folder with a
    // trailing separator, and add the system's reason where it gave one:
    // "/home/me/db/Mine/people_db.dat: the file could not be written: No
    // space left on device". The folder is opened as the system reaches it;
    // a file outside it is reached by its folder's path.
    explicit StagedFiles(const wxString& folder = wxString());
    // The same inside a held folder: a final path is taken relative to its
    // path (one outside it fails), and every step goes relative to the
    // folder held. Each sub-folder is opened below it, never following a
    // link, and refuse (when given) is asked of it: a refused one fails,
    // naming the folder. While no other staged files of the folder are at
    // work (in this editor or another), the folder and its subFolders (real
    // folders, not refused) are cleared of the temporary files and folders
    // that staged files cut off before their end left there
    // (IsTemporaryName), and only of those.
    explicit StagedFiles(const HeldFolder& folder, FolderRefusal refuse = {},
                         const std::vector<std::string>& subFolders = {});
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
    // Stages a copy of the held file, read from its start, for finalPath:
    // always a new file of its own, with the source's permissions and its
    // owner's read and write permission. A source that is not open or
    // cannot be read fails, naming it: "/home/me/db/Mine/lang_db.dat: the
    // file to be copied could not be read: Input/output error". With copy
    // given, it holds the staged copy (read only), which once committed is
    // the file at finalPath.
    bool CopyFile(const HeldFile& source, const wxString& finalPath, HeldFile* copy = nullptr);
    // Makes sure that a real folder stands at path once the files are
    // committed; its parent must exist. A real folder there is used as it
    // is (and held from now on); a missing one is made now and removed again
    // unless the files are committed. Anything else at its name (a link,
    // whatever it leads to, a file, a pipe) is replaced at the commit, never
    // written through, by a folder staged beside it, which takes the files
    // staged for the folder.
    bool MakeFolder(const wxString& path);
    // The folder held for path (made, used as it is, or staged to take its
    // place), once MakeFolder or a file staged in it opened it; null else.
    // Committed, it is the folder at path.
    const HeldFolder* FindFolder(const wxString& path) const;
    // Removes what stands at finalPath (anything but a folder) at the
    // commit, once every staged file has its name; a failed commit puts it
    // back. Nothing there, or a folder there by then, stays as it is.
    bool RemoveFile(const wxString& finalPath);
    // Removes the folder at path once the commit is done, while it is
    // still the folder of that identity and holds nothing.
    bool RemoveEmptyFolder(const wxString& path, const FolderIdentity& identity);
    // Whether a file is staged for finalPath.
    bool IsStaged(const wxString& finalPath) const;
    // Whether a name is one that staged files give their temporary files
    // and folders: "." + the final name + ".gs2007-saving", perhaps with a
    // number.
    static bool IsTemporaryName(const std::string& name);

    // Renames every staged file (and folder) over its final name; whatever
    // is there goes, a link itself and never its target, and an empty
    // folder. A folder with anything in it in a file's place fails the
    // commit. When a step fails, or meets an exception, every name already
    // replaced is put back as it was; an original that cannot take its name
    // back keeps its second name, and the failure says where it is.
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
        // Looking whether a name for a temporary or a second name is free:
        // a fault answers "permission denied".
        Name,
        // Giving what was set aside its name back.
        PutBack,
        // Opening a folder the files go into: a fault answers "permission
        // denied", as a folder the user may not read does.
        OpenFolder,
    };
    // Asked before each step; answering true makes that step fail. An empty
    // hook (the default) fails nothing. A hook may throw, as an allocation
    // may: while files are staged the exception goes on to the caller (who
    // discards them), and a commit puts every name back and answers false.
    using FaultHook = std::function<bool(Step)>;
    static void SetFaultHook(FaultHook hook);
    // The system's error number a failed step answers (ENOSPC, EROFS, ...);
    // 0, the default, lets each step answer its own ("Permission denied"
    // for opening and making, "Input/output error" for writing).
    static void SetFaultError(int error);

private:
    // What the commit did with what stood at an entry's final name.
    enum class Aside
    {
        // Nothing stood there, or nothing was done yet.
        Nothing,
        // A file replaced in one rename, with a second name.
        SecondName,
        // Moved aside to another name.
        MovedAside,
    };
    // One staged file or folder with the steps of its commit.
    struct Entry
    {
        // The folder holding the staged entry and its final name (one of
        // m_folders, or a staged folder's own).
        int folderFd = -1;
        // The staged file or folder's name there.
        std::string temporary;
        // The final name there: a file of a staged folder goes into that
        // folder, which then takes its own final name.
        std::string final;
        // The final path as given, normalised: what tells entries apart.
        std::filesystem::path key;
        // The name failures give.
        wxString shown;
        // A folder staged to replace what stands at its final name.
        bool folder = false;
        // No file: what stands at the final name goes at the commit.
        bool remove = false;
        // Written whole; a commit takes nothing else.
        bool ready = false;
        Aside aside = Aside::Nothing;
        // The name of what stood at the final name while the commit runs.
        std::string asideName;
        // Renamed over its final name.
        bool renamed = false;
    };
    // A folder opened once for the staged files, by its normalised path.
    struct OpenFolder
    {
        std::filesystem::path key;
        HeldFolder held;
    };
    // A folder made by MakeFolder: removed again unless committed.
    struct MadeFolder
    {
        int parentFd;
        std::string name;
    };
    // Takes a free name beside final (in the folder fd) ending in suffix
    // (and a number when taken): take answers 0, or the system's error
    // number (EEXIST: taken); any other answer fails with what. A bounded
    // number of names is tried, and looking at a name that answers anything
    // but "no such file" fails, naming the file and the system's reason.
    // Staged files and second names have suffixes of their own, so that a
    // second name never takes the name of a staged file that has gone.
    bool TakeFreeName(int fd, const std::string& final, const char* suffix, const wxString& shown, const char* what,
                      const std::function<int(const std::string&)>& take, std::string& name);
    // How failures name final: by its path, a folder with a trailing
    // separator.
    wxString Shown(const std::filesystem::path& final, bool folder = false) const;
    // The path as a key: normalised, without a trailing separator.
    static std::filesystem::path KeyOf(const std::filesystem::path& path);
    // The folder that the entries of the folder key go into: a staged
    // folder replacing it, or the folder opened once (below the held folder,
    // never following a link, and asked of the refusal). Null after a
    // failure naming it.
    const HeldFolder* FolderFor(const std::filesystem::path& key);
    // Creates a new temporary file for final (opened for writing) and adds
    // its entry, not ready yet; its descriptor, or -1 after a failure naming
    // the file.
    int CreateTemporary(const std::filesystem::path& final);
    // The same as a stream; null after a failure.
    std::unique_ptr<wxFileOutputStream> OpenTemporary(const std::filesystem::path& final);
    // Removes the temporaries of the entries from first on, and the entries.
    void DropFrom(size_t first);
    bool CommitEntries();
    // Gives what stands at the entry's final name a second name.
    bool SetAside(Entry& entry);
    // Takes back what the commit did to the entry; allocates nothing. A
    // put-back never removes the only name of a file: what stood at the
    // final name and cannot take it back keeps its second name (false).
    static bool PutBack(Entry& entry);
    // Keeps the first failure, with the system's reason for error when it
    // is not 0; always false.
    bool Fail(const wxString& shown, const wxString& what, int error = 0);
    // Removes the folders made (while empty) and lets go of every folder
    // opened but the held one.
    void DropFolders();
    // Removes from the folder fd the temporary files and folders of staged
    // files cut off before their end: regular files and folders of ours
    // (IsTemporaryName, owned by this user), a folder with the files in
    // it.
    static void ClearLeftovers(int fd);

    std::filesystem::path m_folder;
    // The folder's path as failures give it, with a trailing separator.
    wxString m_shownFolder;
    // Whether m_folders starts with the folder itself.
    bool m_folderHeld = false;
    // Whether every file must lie inside it (a held folder).
    bool m_insideOnly = false;
    FolderRefusal m_refuse;
    // The held folder first (when there is one), then every folder opened
    // below it or elsewhere.
    std::vector<OpenFolder> m_folders;
    std::vector<Entry> m_files;
    std::vector<MadeFolder> m_createdFolders;
    // Folders removed once the commit is done, in the order asked.
    struct RemovedFolder
    {
        std::filesystem::path key;
        FolderIdentity identity;
    };
    std::vector<RemovedFolder> m_removedFolders;
    // The held folder's lock while these staged files are at work; open
    // when taken, and then the folders opened are cleared of leftovers.
    Descriptor m_lock;
    wxString m_failure;
    // The file or folder the last step began on.
    wxString m_current;
};
