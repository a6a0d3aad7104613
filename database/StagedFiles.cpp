#include "database/StagedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "database/DataStream.h"
#include "database/FileHelpers.h"

namespace fs = std::filesystem;

namespace
{
// How many names a search for a free one tries.
constexpr int kNameTries = 100;
// The end of the names of temporary files and folders, before a number.
constexpr std::string_view kTemporarySuffix = ".gs2007-saving";

// Opens the held folder anew, for a lock of its own, and takes it shared:
// staged files of the folder are at work. -1 when it cannot be opened.
int LockFolder(const HeldFolder& folder)
{
    const int fd = folder.IsOpen() ? ::openat(folder.GetDescriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd >= 0)
        ::flock(fd, LOCK_SH | LOCK_NB);
    return fd;
}

StagedFiles::FaultHook g_faultHook;
int g_faultError = 0;

// Whether the step fails; error gets the system's error number it answers.
bool Fails(StagedFiles::Step step, int& error)
{
    if (!g_faultHook || !g_faultHook(step))
        return false;
    switch (step)
    {
    case StagedFiles::Step::Write:
    case StagedFiles::Step::Flush:
    case StagedFiles::Step::Sync:
    case StagedFiles::Step::Copy:
        error = g_faultError != 0 ? g_faultError : EIO;
        break;
    default:
        error = g_faultError != 0 ? g_faultError : EACCES;
        break;
    }
    return true;
}

bool Fails(StagedFiles::Step step)
{
    int error = 0;
    return Fails(step, error);
}

// Syncs the entry name of the folder fd, never following a link; 0, or the
// system's error number.
int SyncAt(int fd, const std::string& name)
{
    int error = 0;
    if (Fails(StagedFiles::Step::Sync, error))
        return error;
    const int file = ::openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return errno;
    error = ::fsync(file) == 0 ? 0 : errno;
    ::close(file);
    return error;
}

// Removes the entry itself, whatever it is: a link, a file, a pipe, an
// empty folder.
void RemoveEntryAt(int fd, const std::string& name)
{
    if (::unlinkat(fd, name.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM))
        ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
}

// Whether the two names of the folder fd are one file (and no link).
bool SameEntryAt(int fd, const std::string& a, const std::string& b)
{
    return IdentityAt(fd, a) == IdentityAt(fd, b);
}

// Removes every entry of the folder fd (files, links, empty folders).
void EmptyFolderAt(int fd)
{
    std::vector<FolderEntry> entries;
    ListFolder(fd, entries);
    for (const FolderEntry& entry : entries)
        RemoveEntryAt(fd, entry.name);
}

// Renames from to a name nothing takes; where the system cannot tell, a
// plain rename to the name just found free.
int MoveToFreeName(int fd, const std::string& from, const std::string& to)
{
    if (::renameat2(fd, from.c_str(), fd, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return ::renameat(fd, from.c_str(), fd, to.c_str()) == 0 ? 0 : errno;
}

// Writes every byte; 0, or the system's error number.
int WriteAllBytes(int fd, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        // A disk that takes nothing more says why at the next write.
        if (done == 0)
            return ENOSPC;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return 0;
}

// Closes a descriptor when it goes.
// A file stream that keeps the system's reason of a failed write, and
// whose writes a test can make fail.
class CheckedFileOutputStream : public wxFileOutputStream
{
public:
    using wxFileOutputStream::wxFileOutputStream;

    // The system's error number of the first failed write or close; 0
    // while none failed.
    int GetSystemError() const { return m_error; }

    bool Close() override
    {
        const bool closed = wxFileOutputStream::Close();
        if (!closed && m_error == 0)
            m_error = m_file->GetLastError();
        return closed;
    }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        int error = 0;
        if (!Fails(StagedFiles::Step::Write, error))
            error = WriteAllBytes(m_file->fd(), static_cast<const char*>(buffer), size);
        if (error != 0)
        {
            if (m_error == 0)
                m_error = error;
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        // A failed write stays failed.
        m_lasterror = m_error != 0 ? wxSTREAM_WRITE_ERROR : wxSTREAM_NO_ERROR;
        return size;
    }

private:
    int m_error = 0;
};

// The system's reason of a stream's failed write or close.
int SystemErrorOf(const wxFileOutputStream& stream)
{
    return static_cast<const CheckedFileOutputStream&>(stream).GetSystemError();
}
}

void StagedFiles::SetFaultHook(FaultHook hook)
{
    g_faultHook = std::move(hook);
}

void StagedFiles::SetFaultError(int error)
{
    g_faultError = error;
}

StagedFiles::StagedFiles(const wxString& folder)
{
    if (folder.empty())
        return;
    m_folder = KeyOf(ToFsPath(folder));
    m_shownFolder = WithSeparator(folder);
    HeldFolder held(m_folder, true);
    if (held.IsOpen())
    {
        m_lock.Reset(LockFolder(held));
        m_folders.push_back({m_folder, std::move(held)});
        m_folderHeld = true;
    }
}

StagedFiles::StagedFiles(const HeldFolder& folder, FolderRefusal refuse, const std::vector<std::string>& subFolders)
    : m_insideOnly(true), m_refuse(std::move(refuse))
{
    m_folder = KeyOf(folder.GetPath());
    m_shownFolder = folder.GetShownPath();
    HeldFolder held;
    if (m_folder.empty() || !held.Duplicate(folder))
        return;
    m_lock.Reset(LockFolder(held));
    // Alone at work on the folder, the leftovers of a run cut off before
    // its end go, from the folder and the sub-folders a save writes into;
    // then the lock is shared again, before anything is staged.
    if (m_lock.Get() >= 0 && ::flock(m_lock.Get(), LOCK_EX | LOCK_NB) == 0)
    {
        ClearLeftovers(held.GetDescriptor());
        for (const std::string& name : subFolders)
        {
            const Descriptor inner(
                ::openat(held.GetDescriptor(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (inner.Get() >= 0 && !(m_refuse && m_refuse(IdentityAt(inner.Get(), std::string()))))
                ClearLeftovers(inner.Get());
        }
    }
    if (m_lock.Get() >= 0)
        ::flock(m_lock.Get(), LOCK_SH | LOCK_NB);
    m_folders.push_back({m_folder, std::move(held)});
    m_folderHeld = true;
}

bool StagedFiles::IsTemporaryName(const std::string& name)
{
    std::string_view rest(name);
    while (!rest.empty() && rest.back() >= '0' && rest.back() <= '9')
        rest.remove_suffix(1);
    return !name.empty() && name.front() == '.' && rest.size() >= kTemporarySuffix.size() &&
           rest.substr(rest.size() - kTemporarySuffix.size()) == kTemporarySuffix;
}

void StagedFiles::ClearLeftovers(int fd)
{
    using Kind = FileSystemEntry::Kind;
    std::vector<FolderEntry> entries;
    ListFolder(fd, entries);
    for (const FolderEntry& entry : entries)
    {
        if (!IsTemporaryName(entry.name))
            continue;
        const FileSystemEntry there = LookAt(fd, entry.name);
        if (there.owner != ::geteuid())
            continue;
        if (there.kind == Kind::File)
            ::unlinkat(fd, entry.name.c_str(), 0);
        if (there.kind != Kind::Folder)
            continue;
        // A folder staged to take another's place holds the files staged
        // for it, under their final names or temporary ones.
        const Descriptor inner(::openat(fd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        std::vector<FolderEntry> files;
        if (inner.Get() < 0 || IdentityAt(inner.Get(), std::string()) != there.identity ||
            !ListFolder(inner.Get(), files))
            continue;
        for (const FolderEntry& file : files)
        {
            const FileSystemEntry staged = LookAt(inner.Get(), file.name);
            if (staged.kind == Kind::File && staged.owner == ::geteuid())
                ::unlinkat(inner.Get(), file.name.c_str(), 0);
        }
        ::unlinkat(fd, entry.name.c_str(), AT_REMOVEDIR);
    }
}

fs::path StagedFiles::KeyOf(const fs::path& path)
{
    fs::path key = path.lexically_normal();
    if (!key.has_filename() && key.has_parent_path())
        key = key.parent_path();
    return key;
}

StagedFiles::~StagedFiles()
{
    Discard();
}

bool StagedFiles::Fail(const wxString& shown, const wxString& what, int error)
{
    if (m_failure.empty())
        m_failure = shown + ": " + what + (error != 0 ? ": " + SystemErrorText(error) : wxString());
    return false;
}

void StagedFiles::NoteException(const std::exception_ptr& error) noexcept
{
    const char* what = "the save met an unexpected error";
    try
    {
        if (error)
            std::rethrow_exception(error);
    }
    catch (const std::bad_alloc&)
    {
        what = "there was not enough memory";
    }
    catch (...)
    {
    }
    // Short of memory even here, the save still fails, only unnamed.
    try
    {
        if (!m_current.empty())
            Fail(m_current, what);
        else if (!m_folder.empty())
            Fail(m_shownFolder, what);
        else if (m_failure.empty())
            m_failure = what;
    }
    catch (...)
    {
    }
}

wxString StagedFiles::Shown(const fs::path& final, bool folder) const
{
    wxString shown = FromFsPath(final);
    if (!m_folder.empty())
    {
        // Inside the folder, by the folder's path as given.
        const fs::path relative = final.lexically_normal().lexically_relative(m_folder);
        if (relative == ".")
            shown = m_shownFolder;
        else if (!relative.empty() && *relative.begin() != "..")
            shown = m_shownFolder + FromFsPath(relative.generic_string());
    }
    return folder ? WithSeparator(shown) : shown;
}

bool StagedFiles::TakeFreeName(int fd, const std::string& final, const char* suffix, const wxString& shown,
                               const char* what, const std::function<int(const std::string&)>& take,
                               std::string& name)
{
    // The longest file name the system takes, in bytes, with room for a
    // number.
    constexpr size_t kMaxNameBytes = 255 - 8;
    std::string base = "." + final + suffix;
    // A name near the limit gets a temporary of the suffix alone.
    if (base.size() > kMaxNameBytes)
        base = suffix;
    for (int i = 0; i < kNameTries; ++i)
    {
        const std::string candidate = i == 0 ? base : base + std::to_string(i);
        struct stat status;
        int error = 0;
        if (!Fails(Step::Name, error))
            error = ::fstatat(fd, candidate.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? EEXIST : errno;
        if (error == EEXIST)
            continue;
        // Only "no such file" is free; anything else is no answer.
        if (error != ENOENT)
            return Fail(shown, "no temporary name could be chosen", error);
        // Nothing is allocated once the name is taken.
        name = candidate;
        error = take(name);
        if (error == 0)
            return true;
        if (error != EEXIST)
            return Fail(shown, what, error);
    }
    return Fail(shown, "no temporary name could be chosen: every name tried is taken");
}

const HeldFolder* StagedFiles::FolderFor(const fs::path& key)
{
    for (const OpenFolder& open : m_folders)
        if (open.key == key)
            return &open.held;
    const fs::path relative = m_folderHeld ? key.lexically_relative(m_folder) : fs::path();
    const bool inside = !relative.empty() && *relative.begin() != ".." && relative != ".";
    const wxString shown = Shown(key, true);
    // Nothing of a save into a held folder is reached by a path.
    if (!inside && m_insideOnly)
    {
        Fail(shown, "the folder is not inside the folder saved into");
        return nullptr;
    }
    const HeldFolder* parent = inside ? FolderFor(key.parent_path()) : nullptr;
    if (inside && !parent)
        return nullptr;
    HeldFolder held;
    int error = 0;
    if (!Fails(Step::OpenFolder, error))
    {
        // Below the held folder every folder is opened below its own,
        // never following a link.
        if (inside)
            held.OpenInside(*parent, key.filename());
        else
            held.Open(key.empty() ? fs::path(".") : key, true);
        error = held.GetError();
    }
    if (!held.IsOpen())
    {
        Fail(shown, "the folder could not be opened", error);
        return nullptr;
    }
    if (m_refuse && m_refuse(held.GetIdentity()))
    {
        Fail(shown, "the folder is an installed database's");
        return nullptr;
    }
    m_folders.push_back({key, std::move(held)});
    return &m_folders.back().held;
}

int StagedFiles::CreateTemporary(const fs::path& final)
{
    Entry entry;
    entry.key = KeyOf(final);
    entry.shown = Shown(entry.key);
    m_current = entry.shown;
    const HeldFolder* folder = FolderFor(entry.key.parent_path());
    if (!folder)
        return -1;
    entry.folderFd = folder->GetDescriptor();
    entry.final = entry.key.filename().string();
    m_files.reserve(m_files.size() + 1);
    // A new file of its own: a name taken since it was chosen is never
    // written through.
    int fd = -1;
    const auto create = [&](const std::string& name) {
        int error = 0;
        if (Fails(Step::Open, error))
            return error;
        fd = ::openat(entry.folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return fd < 0 ? errno : 0;
    };
    if (!TakeFreeName(entry.folderFd, entry.final, kTemporarySuffix.data(), entry.shown, "the file could not be created", create,
                      entry.temporary))
        return -1;
    m_files.push_back(std::move(entry));
    return fd;
}

std::unique_ptr<wxFileOutputStream> StagedFiles::OpenTemporary(const fs::path& final)
{
    const int fd = CreateTemporary(final);
    // The stream owns the descriptor.
    return fd < 0 ? nullptr : std::make_unique<CheckedFileOutputStream>(fd);
}

void StagedFiles::DropFrom(size_t first)
{
    for (size_t i = first; i < m_files.size(); ++i)
        ::unlinkat(m_files[i].folderFd, m_files[i].temporary.c_str(), 0);
    m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(std::min(first, m_files.size())), m_files.end());
}

bool StagedFiles::WriteDataFile(const wxString& finalPath, const std::function<bool(GSDataOutputFile&)>& body)
{
    return WriteDataFiles({{finalPath, kCurrentFileVersion}},
                          [&body](std::vector<GSDataOutputFile*>& out) { return body(*out[0]); });
}

bool StagedFiles::WriteDataFiles(const std::vector<StagedDataFile>& files,
                                 const std::function<bool(std::vector<GSDataOutputFile*>&)>& body)
{
    if (files.empty())
        return true;
    wxLogNull noLog;
    const size_t first = m_files.size();
    bool ok = true;
    {
        std::vector<std::unique_ptr<wxFileOutputStream>> streams;
        std::vector<std::unique_ptr<GSDataOutputFile>> outputs;
        std::vector<GSDataOutputFile*> view;
        for (const StagedDataFile& target : files)
        {
            // Each temporary is made at once, so that two files of the group
            // never share one.
            streams.push_back(OpenTemporary(ToFsPath(target.finalPath)));
            if (!streams.back())
            {
                ok = false;
                break;
            }
            outputs.push_back(std::make_unique<GSDataOutputFile>(*streams.back(), kDataFileTag, target.version));
            view.push_back(outputs.back().get());
            ok = ok && outputs.back()->IsHeaderOk();
        }
        ok = ok && body(view);
        for (size_t i = 0; i < outputs.size(); ++i)
        {
            int error = 0;
            if (ok && Fails(Step::Flush, error))
                ok = Fail(Shown(ToFsPath(files[i].finalPath)), "the file could not be written", error);
            // Finish flushes and closes the file.
            ok = outputs[i]->Finish() && ok;
        }
        // The file whose writes failed, with the system's reason.
        for (size_t i = 0; !ok && i < streams.size(); ++i)
            if (streams[i] && streams[i]->GetLastError() != wxSTREAM_NO_ERROR)
                Fail(Shown(ToFsPath(files[i].finalPath)), "the file could not be written", SystemErrorOf(*streams[i]));
    }
    for (size_t i = first; ok && i < m_files.size(); ++i)
        if (const int error = SyncAt(m_files[i].folderFd, m_files[i].temporary))
            ok = Fail(m_files[i].shown, "the file could not be written", error);
    if (!ok)
    {
        DropFrom(first);
        // A body that refused its records gave no reason of the system's.
        return Fail(Shown(ToFsPath(files.front().finalPath)), "the file could not be written");
    }
    for (size_t i = first; i < m_files.size(); ++i)
        m_files[i].ready = true;
    return true;
}

bool StagedFiles::WriteFile(const wxString& finalPath, const std::string& bytes)
{
    wxLogNull noLog;
    const fs::path final = ToFsPath(finalPath);
    const size_t first = m_files.size();
    bool ok = false;
    int error = 0;
    {
        const std::unique_ptr<wxFileOutputStream> out = OpenTemporary(final);
        if (!out)
            return false;
        ok = bytes.empty() || out->WriteAll(bytes.data(), bytes.size());
        ok = ok && !Fails(Step::Flush, error) && out->Close();
        if (!ok && error == 0)
            error = SystemErrorOf(*out);
    }
    if (ok)
        error = SyncAt(m_files.back().folderFd, m_files.back().temporary);
    if (!ok || error != 0)
    {
        DropFrom(first);
        return Fail(Shown(final), "the file could not be written", error);
    }
    m_files.back().ready = true;
    return true;
}

bool StagedFiles::CopyFile(const HeldFile& source, const wxString& finalPath, HeldFile* copy)
{
    const fs::path final = ToFsPath(finalPath);
    m_current = Shown(final);
    struct stat status;
    if (!source.IsOpen())
        return Fail(source.GetShownPath(), "the file to be copied could not be read",
                    source.GetError() != 0 ? source.GetError() : EBADF);
    if (::fstat(source.GetDescriptor(), &status) != 0)
        return Fail(source.GetShownPath(), "the file to be copied could not be read", errno);
    const size_t first = m_files.size();
    Descriptor target{CreateTemporary(final)};
    if (target.Get() < 0)
        return false;
    int readError = 0;
    int writeError = 0;
    Fails(Step::Copy, writeError);
    std::vector<char> buffer(1 << 16);
    // From the file's start, wherever a read before left it.
    off_t offset = 0;
    while (readError == 0 && writeError == 0)
    {
        const ssize_t got = ::pread(source.GetDescriptor(), buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            readError = got < 0 ? errno : 0;
            break;
        }
        offset += got;
        writeError = WriteAllBytes(target.Get(), buffer.data(), static_cast<size_t>(got));
    }
    const mode_t mode = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;
    if (readError == 0 && writeError == 0 && ::fchmod(target.Get(), mode) != 0)
        writeError = errno;
    if (readError == 0 && writeError == 0 && !Fails(Step::Sync, writeError) && ::fsync(target.Get()) != 0)
        writeError = errno;
    // The copy as it will stand at its name, opened for reading only.
    if (readError == 0 && writeError == 0 && copy)
    {
        const Entry& entry = m_files.back();
        const int fd = ::openat(entry.folderFd, entry.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        writeError = fd < 0 ? errno : 0;
        copy->Take(fd, ToFsPath(entry.shown));
        // The name still leads to the file written.
        if (fd >= 0 && IdentityAt(fd, "") != IdentityAt(target.Get(), ""))
            writeError = EEXIST;
    }
    if (!target.Close() && readError == 0 && writeError == 0)
        writeError = errno;
    if (readError != 0 || writeError != 0)
    {
        if (copy)
            copy->Close();
        DropFrom(first);
        return readError != 0 ? Fail(source.GetShownPath(), "the file to be copied could not be read", readError)
                              : Fail(Shown(final), "the file could not be copied", writeError);
    }
    m_files.back().ready = true;
    return true;
}

bool StagedFiles::RemoveFile(const wxString& finalPath)
{
    if (IsStaged(finalPath))
        return true;
    Entry entry;
    entry.key = KeyOf(ToFsPath(finalPath));
    entry.shown = Shown(entry.key);
    m_current = entry.shown;
    const HeldFolder* folder = FolderFor(entry.key.parent_path());
    if (!folder)
        return false;
    entry.folderFd = folder->GetDescriptor();
    entry.final = entry.key.filename().string();
    entry.remove = true;
    entry.ready = true;
    m_files.push_back(std::move(entry));
    return true;
}

bool StagedFiles::RemoveEmptyFolder(const wxString& path, const FolderIdentity& identity)
{
    const fs::path key = KeyOf(ToFsPath(path));
    m_current = Shown(key, true);
    if (!FolderFor(key.parent_path()))
        return false;
    m_removedFolders.push_back({key, identity});
    return true;
}

bool StagedFiles::IsStaged(const wxString& finalPath) const
{
    const fs::path key = KeyOf(ToFsPath(finalPath));
    return std::any_of(m_files.begin(), m_files.end(),
                       [&key](const Entry& entry) { return !entry.remove && !entry.folder && entry.key == key; });
}

const HeldFolder* StagedFiles::FindFolder(const wxString& path) const
{
    const fs::path key = KeyOf(ToFsPath(path));
    for (const OpenFolder& open : m_folders)
        if (open.key == key)
            return &open.held;
    return nullptr;
}

bool StagedFiles::MakeFolder(const wxString& path)
{
    const fs::path key = KeyOf(ToFsPath(path));
    // A folder held already (a real one, or one staged) is used as it is.
    for (const OpenFolder& open : m_folders)
        if (open.key == key)
            return true;
    const wxString shown = Shown(key, true);
    m_current = shown;
    const HeldFolder* parent = FolderFor(key.parent_path());
    if (!parent)
        return false;
    const int parentFd = parent->GetDescriptor();
    const std::string name = key.filename().string();
    const FileSystemEntry there = LookAtEntryAt(parentFd, name);
    // A real folder is held from now on, and asked of the refusal.
    if (there.IsRealFolder())
        return FolderFor(key) != nullptr;
    if (!there.Exists())
    {
        m_createdFolders.reserve(m_createdFolders.size() + 1);
        int error = 0;
        if (!Fails(Step::Folder, error) && ::mkdirat(parentFd, name.c_str(), 0777) != 0)
            error = errno;
        if (error != 0)
            return Fail(shown, "the folder could not be made", error);
        m_createdFolders.push_back({parentFd, name});
        return FolderFor(key) != nullptr;
    }
    // Whatever stands there is replaced at the commit, never written
    // through: the folder's files are staged in a folder beside it.
    Entry entry;
    entry.key = key;
    entry.shown = shown;
    entry.folder = true;
    entry.folderFd = parentFd;
    entry.final = name;
    const auto make = [parentFd](const std::string& candidate) {
        int error = 0;
        if (Fails(Step::Folder, error))
            return error;
        return ::mkdirat(parentFd, candidate.c_str(), 0777) == 0 ? 0 : errno;
    };
    m_files.reserve(m_files.size() + 1);
    if (!TakeFreeName(parentFd, name, kTemporarySuffix.data(), shown, "the folder could not be made", make,
                      entry.temporary))
        return false;
    HeldFolder staged;
    if (!staged.OpenInside(*parent, entry.temporary))
    {
        ::unlinkat(parentFd, entry.temporary.c_str(), AT_REMOVEDIR);
        return Fail(shown, "the folder could not be made", staged.GetError());
    }
    // Once listed, the staged folder goes with the others should anything
    // fail.
    entry.ready = true;
    m_files.push_back(std::move(entry));
    m_folders.push_back({key, std::move(staged)});
    return true;
}

bool StagedFiles::SetAside(Entry& entry)
{
    m_current = entry.shown;
    const int fd = entry.folderFd;
    const FileSystemEntry there = LookAtEntryAt(fd, entry.final);
    // Only what is no folder goes where nothing takes its place.
    if (!there.Exists() || (entry.remove && there.IsRealFolder()))
        return true;
    const char* const failure = entry.folder ? "the folder could not be replaced" : "the file could not be replaced";
    if (there.IsRealFolder() && !there.empty)
        return Fail(entry.shown, entry.folder ? "a folder with files in it is in the folder's place"
                                              : "a folder with files in it is in the file's place");
    int error = 0;
    if (Fails(Step::SetAside, error))
        return Fail(entry.shown, failure, error);
    // A file takes the place of a file, a link or a pipe in one rename, so a
    // second name is enough; an empty folder in a file's place, and what a
    // folder replaces, is moved aside first. Where the system keeps no
    // second names, the entry is moved aside as well.
    Aside aside = entry.folder || entry.remove || there.IsRealFolder() ? Aside::MovedAside : Aside::SecondName;
    const auto take = [&](const std::string& name) {
        if (aside == Aside::SecondName)
        {
            if (::linkat(fd, entry.final.c_str(), fd, name.c_str(), 0) == 0)
                return 0;
            if (errno == EEXIST)
                return EEXIST;
            aside = Aside::MovedAside;
        }
        return MoveToFreeName(fd, entry.final, name);
    };
    if (!TakeFreeName(fd, entry.final, ".replaced", entry.shown, failure, take, entry.asideName))
        return false;
    entry.aside = aside;
    return true;
}

bool StagedFiles::PutBack(Entry& entry)
{
    const int fd = entry.folderFd;
    const char* const final = entry.final.c_str();
    const char* const aside = entry.asideName.c_str();
    if (entry.renamed)
    {
        // The second name of a file replaced in one rename takes the name
        // back at once; else the new entry goes back to its staged name.
        if (entry.aside == Aside::SecondName && !Fails(Step::PutBack) && ::renameat(fd, aside, fd, final) == 0)
            entry.aside = Aside::Nothing;
        else if (::renameat(fd, final, fd, entry.temporary.c_str()) != 0)
            return entry.aside == Aside::Nothing;
        entry.renamed = false;
    }
    switch (entry.aside)
    {
    case Aside::Nothing:
        return true;
    case Aside::SecondName:
        // The original still has its name (unless it took it back above
        // and failed): the second name goes only while both are one file.
        if (!entry.renamed && SameEntryAt(fd, final, aside) && ::unlinkat(fd, aside, 0) == 0)
            entry.aside = Aside::Nothing;
        break;
    case Aside::MovedAside:
        if (!Fails(Step::PutBack) && ::renameat(fd, aside, fd, final) == 0)
            entry.aside = Aside::Nothing;
        break;
    }
    return entry.aside == Aside::Nothing;
}

bool StagedFiles::CommitEntries()
{
    for (const Entry& entry : m_files)
        if (!entry.ready)
            return Fail(entry.shown, "the file could not be written");
    // A later file of the same name takes the place of an earlier one.
    for (size_t i = 0; i < m_files.size();)
    {
        const auto later = std::find_if(m_files.begin() + static_cast<std::ptrdiff_t>(i) + 1, m_files.end(),
                                        [this, i](const Entry& entry) { return entry.key == m_files[i].key; });
        if (later == m_files.end())
        {
            ++i;
            continue;
        }
        if (!m_files[i].remove)
            ::unlinkat(m_files[i].folderFd, m_files[i].temporary.c_str(), 0);
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The files of a staged folder reach their names inside it before the
    // folder takes its own.
    std::stable_partition(m_files.begin(), m_files.end(), [](const Entry& entry) { return !entry.folder; });
    for (Entry& entry : m_files)
        if (!SetAside(entry))
            return false;
    for (Entry& entry : m_files)
    {
        if (entry.remove)
            continue;
        m_current = entry.shown;
        int error = 0;
        if (!Fails(Step::Rename, error) &&
            ::renameat(entry.folderFd, entry.temporary.c_str(), entry.folderFd, entry.final.c_str()) != 0)
            error = errno;
        if (error != 0)
            return Fail(entry.shown,
                        entry.folder ? "the folder could not be replaced" : "the file could not be replaced", error);
        entry.renamed = true;
    }
    return true;
}

bool StagedFiles::Commit()
{
    bool ok = false;
    std::exception_ptr error;
    try
    {
        ok = CommitEntries();
    }
    catch (...)
    {
        error = std::current_exception();
    }
    if (!ok)
    {
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it)
            PutBack(*it);
        if (error)
            NoteException(error);
        // An original that could not take its name back keeps its second
        // name, and the failure says where.
        try
        {
            for (const Entry& entry : m_files)
                if (entry.aside != Aside::Nothing)
                    m_failure += "\n" + entry.shown +
                                 (entry.folder ? ": the folder could not be put back; the original is kept as "
                                               : ": the file could not be put back; the original is kept as ") +
                                 Shown(entry.key.parent_path() / entry.asideName);
        }
        catch (...)
        {
        }
        Discard();
        return false;
    }
    // Every name is in place: the second names go, and the folders made
    // stay.
    for (const Entry& entry : m_files)
        if (entry.aside != Aside::Nothing)
            RemoveEntryAt(entry.folderFd, entry.asideName);
    // The folders emptied, while still the ones asked for.
    for (const RemovedFolder& removed : m_removedFolders)
        for (const OpenFolder& open : m_folders)
        {
            const std::string name = removed.key.filename().string();
            if (open.key == removed.key.parent_path() &&
                IdentityAt(open.held.GetDescriptor(), name) == removed.identity)
                ::unlinkat(open.held.GetDescriptor(), name.c_str(), AT_REMOVEDIR);
        }
    m_removedFolders.clear();
    for (const OpenFolder& open : m_folders)
        ::fsync(open.held.GetDescriptor());
    m_files.clear();
    m_createdFolders.clear();
    DropFolders();
    return true;
}

void StagedFiles::Discard()
{
    // Files first, then the staged folders that held some of them, then the
    // folders made.
    for (const Entry& entry : m_files)
        if (!entry.folder && !entry.remove && !entry.renamed)
            ::unlinkat(entry.folderFd, entry.temporary.c_str(), 0);
    for (const Entry& entry : m_files)
    {
        if (!entry.folder || entry.renamed ||
            ::unlinkat(entry.folderFd, entry.temporary.c_str(), AT_REMOVEDIR) == 0 || errno != ENOTEMPTY)
            continue;
        // A staged folder is ours alone: whatever is left in it goes.
        for (const OpenFolder& open : m_folders)
            if (open.key == entry.key)
                EmptyFolderAt(open.held.GetDescriptor());
        ::unlinkat(entry.folderFd, entry.temporary.c_str(), AT_REMOVEDIR);
    }
    m_files.clear();
    m_removedFolders.clear();
    DropFolders();
}

void StagedFiles::DropFolders()
{
    for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
        ::unlinkat(it->parentFd, it->name.c_str(), AT_REMOVEDIR);
    m_createdFolders.clear();
    m_folders.erase(m_folders.begin() + (m_folderHeld ? 1 : 0), m_folders.end());
}
