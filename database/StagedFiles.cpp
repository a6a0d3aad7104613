#include "database/StagedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "database/DataStream.h"
#include "database/FileHelpers.h"

namespace fs = std::filesystem;

namespace
{
StagedFiles::FaultHook g_faultHook;

bool Fails(StagedFiles::Step step)
{
    return g_faultHook && g_faultHook(step);
}

bool SyncPath(const fs::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Removes the entry itself, whatever it is: a link, a file, a pipe, an
// empty folder.
void RemoveEntry(const fs::path& path)
{
    if (::unlink(path.c_str()) != 0 && (errno == EISDIR || errno == EPERM))
        ::rmdir(path.c_str());
}

bool WriteAllBytes(int fd, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Closes a descriptor when it goes.
struct Descriptor
{
    int fd = -1;
    ~Descriptor() { Close(); }
    bool Close()
    {
        const bool ok = fd < 0 || ::close(fd) == 0;
        fd = -1;
        return ok;
    }
};

// A file stream whose writes a test can make fail.
class CheckedFileOutputStream : public wxFileOutputStream
{
public:
    using wxFileOutputStream::wxFileOutputStream;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (Fails(StagedFiles::Step::Write))
        {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        return wxFileOutputStream::OnSysWrite(buffer, size);
    }
};
}

void StagedFiles::SetFaultHook(FaultHook hook)
{
    g_faultHook = std::move(hook);
}

StagedFiles::StagedFiles(const wxString& folder)
{
    if (folder.empty())
        return;
    m_folder = ToFsPath(folder).lexically_normal();
    if (!m_folder.has_filename())
        m_folder = m_folder.parent_path();
}

StagedFiles::~StagedFiles()
{
    Discard();
}

bool StagedFiles::Fail(const wxString& shown, const char* what)
{
    if (m_failure.empty())
        m_failure = shown + ": " + what;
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
            Fail(FromFsPath(m_folder.filename()), what);
        else if (m_failure.empty())
            m_failure = what;
    }
    catch (...)
    {
    }
}

wxString StagedFiles::Shown(const fs::path& final) const
{
    if (!m_folder.empty())
    {
        const fs::path relative = final.lexically_normal().lexically_relative(m_folder);
        if (!relative.empty() && *relative.begin() != "..")
            return FromFsPath(relative.generic_string());
    }
    return FromFsPath(final.filename());
}

fs::path StagedFiles::MakeTemporaryPath(const fs::path& final, const char* suffix)
{
    // The longest file name the system takes, in bytes, with room for a
    // number.
    constexpr size_t kMaxNameBytes = 255 - 8;
    std::string hidden = "." + final.filename().string() + suffix;
    // A name near the limit gets a temporary of the suffix alone.
    if (hidden.size() > kMaxNameBytes)
        hidden = suffix;
    const fs::path base = final.parent_path() / hidden;
    fs::path candidate = base;
    for (int i = 1; LookAtEntry(candidate).Exists(); ++i)
        candidate = base.string() + std::to_string(i);
    return candidate;
}

fs::path StagedFiles::StagedPlace(const fs::path& final) const
{
    for (const Entry& entry : m_files)
        if (entry.folder && entry.final == final.parent_path())
            return entry.temporary / final.filename();
    return final;
}

int StagedFiles::CreateTemporary(const fs::path& final)
{
    Entry entry;
    entry.final = StagedPlace(final);
    entry.shown = Shown(final);
    m_current = entry.shown;
    entry.temporary = MakeTemporaryPath(entry.final, ".saving");
    m_files.push_back(std::move(entry));
    // A new file of its own: a name taken since is never written through.
    const int fd = Fails(Step::Open) ? -1
                                     : ::open(m_files.back().temporary.c_str(),
                                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        const wxString shown = m_files.back().shown;
        m_files.pop_back();
        Fail(shown, "the file could not be created");
    }
    return fd;
}

std::unique_ptr<wxFileOutputStream> StagedFiles::OpenTemporary(const fs::path& final)
{
    Descriptor file{CreateTemporary(final)};
    if (file.fd < 0)
        return nullptr;
    auto stream = std::make_unique<CheckedFileOutputStream>(file.fd);
    // The stream owns the descriptor now.
    file.fd = -1;
    return stream;
}

void StagedFiles::DropFrom(size_t first)
{
    for (size_t i = first; i < m_files.size(); ++i)
        ::unlink(m_files[i].temporary.c_str());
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
        for (auto& out : outputs)
        {
            ok = ok && !Fails(Step::Flush);
            // Finish flushes and closes the file.
            ok = out->Finish() && ok;
        }
        // The file whose writes failed, else the first of the group.
        for (size_t i = 0; !ok && i < streams.size(); ++i)
            if (streams[i] && streams[i]->GetLastError() != wxSTREAM_NO_ERROR)
                Fail(Shown(ToFsPath(files[i].finalPath)), "the file could not be written");
    }
    for (size_t i = first; ok && i < m_files.size(); ++i)
        ok = !Fails(Step::Sync) && SyncPath(m_files[i].temporary, O_RDONLY);
    if (!ok)
    {
        DropFrom(first);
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
    {
        const std::unique_ptr<wxFileOutputStream> out = OpenTemporary(final);
        if (!out)
            return false;
        ok = bytes.empty() || out->WriteAll(bytes.data(), bytes.size());
        ok = ok && !Fails(Step::Flush) && out->Close();
    }
    ok = ok && !Fails(Step::Sync) && SyncPath(m_files.back().temporary, O_RDONLY);
    if (!ok)
    {
        DropFrom(first);
        return Fail(Shown(final), "the file could not be written");
    }
    m_files.back().ready = true;
    return true;
}

bool StagedFiles::CopyFile(const wxString& sourcePath, const wxString& finalPath)
{
    const fs::path final = ToFsPath(finalPath);
    m_current = Shown(final);
    Descriptor source{OpenRegularFile(sourcePath)};
    struct stat status;
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0)
        return Fail(Shown(final), "the file to be copied could not be read");
    const size_t first = m_files.size();
    Descriptor target{CreateTemporary(final)};
    if (target.fd < 0)
        return false;
    bool read = true;
    bool ok = !Fails(Step::Copy);
    std::vector<char> buffer(1 << 16);
    while (ok)
    {
        const ssize_t got = ::read(source.fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = read = got == 0;
            break;
        }
        ok = WriteAllBytes(target.fd, buffer.data(), static_cast<size_t>(got));
    }
    const mode_t mode = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;
    ok = ok && ::fchmod(target.fd, mode) == 0;
    ok = ok && !Fails(Step::Sync) && ::fsync(target.fd) == 0;
    ok = target.Close() && ok;
    if (!ok)
    {
        DropFrom(first);
        return Fail(Shown(final), read ? "the file could not be copied" : "the file to be copied could not be read");
    }
    m_files.back().ready = true;
    return true;
}

bool StagedFiles::MakeFolder(const wxString& path)
{
    fs::path folder = ToFsPath(path);
    if (!folder.has_filename())
        folder = folder.parent_path();
    for (const Entry& entry : m_files)
        if (entry.folder && entry.final == folder)
            return true;
    const FileSystemEntry there = LookAtEntry(folder);
    if (there.IsRealFolder())
        return true;
    const wxString shown = Shown(folder);
    m_current = shown;
    if (!there.Exists())
    {
        m_createdFolders.push_back(folder);
        if (Fails(Step::Folder) || ::mkdir(folder.c_str(), 0777) != 0)
        {
            m_createdFolders.pop_back();
            return Fail(shown, "the folder could not be made");
        }
        return true;
    }
    // Whatever stands there is replaced at the commit, never written
    // through: the folder's files are staged in a folder beside it.
    Entry entry;
    entry.final = folder;
    entry.shown = shown;
    entry.folder = true;
    entry.temporary = MakeTemporaryPath(folder, ".saving");
    m_files.push_back(std::move(entry));
    if (Fails(Step::Folder) || ::mkdir(m_files.back().temporary.c_str(), 0777) != 0)
    {
        m_files.pop_back();
        return Fail(shown, "the folder could not be made");
    }
    m_files.back().ready = true;
    return true;
}

bool StagedFiles::SetAside(Entry& entry)
{
    m_current = entry.shown;
    const FileSystemEntry there = LookAtEntry(entry.final);
    if (!there.Exists())
        return true;
    if (there.IsRealFolder() && !there.empty)
        return Fail(entry.shown, entry.folder ? "a folder with files in it is in the folder's place"
                                              : "a folder with files in it is in the file's place");
    fs::path aside = MakeTemporaryPath(entry.final, ".replaced");
    // A file takes the place of a file, a link or a pipe in one rename, so a
    // second name is enough; an empty folder in a file's place, and what a
    // folder replaces, is moved aside first. Where the system keeps no
    // second names, the entry is moved aside as well.
    bool moved = entry.folder || there.IsRealFolder();
    bool ok = !Fails(Step::SetAside);
    if (ok && !moved && ::linkat(AT_FDCWD, entry.final.c_str(), AT_FDCWD, aside.c_str(), 0) != 0)
        moved = true;
    ok = ok && (!moved || ::rename(entry.final.c_str(), aside.c_str()) == 0);
    if (!ok)
        return Fail(entry.shown, entry.folder ? "the folder could not be replaced" : "the file could not be replaced");
    entry.aside = std::move(aside);
    entry.movedAside = moved;
    return true;
}

void StagedFiles::PutBack(Entry& entry)
{
    if (entry.renamed)
    {
        // The second name of a file replaced in one rename takes the name
        // back at once; else the new entry goes back to its staged name.
        if (!entry.aside.empty() && !entry.movedAside)
        {
            if (::rename(entry.aside.c_str(), entry.final.c_str()) == 0)
                entry.aside.clear();
        }
        else
            ::rename(entry.final.c_str(), entry.temporary.c_str());
        entry.renamed = false;
    }
    if (entry.aside.empty())
        return;
    if (entry.movedAside)
        ::rename(entry.aside.c_str(), entry.final.c_str());
    else
        ::unlink(entry.aside.c_str());
    entry.aside.clear();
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
                                        [this, i](const Entry& entry) { return entry.final == m_files[i].final; });
        if (later == m_files.end())
        {
            ++i;
            continue;
        }
        ::unlink(m_files[i].temporary.c_str());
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
        m_current = entry.shown;
        if (Fails(Step::Rename) || ::rename(entry.temporary.c_str(), entry.final.c_str()) != 0)
            return Fail(entry.shown,
                        entry.folder ? "the folder could not be replaced" : "the file could not be replaced");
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
        Discard();
        if (error)
            NoteException(error);
        return false;
    }
    // Every name is in place: the second names go, and the folders made
    // stay.
    for (const Entry& entry : m_files)
        if (!entry.aside.empty())
            RemoveEntry(entry.aside);
    try
    {
        std::vector<fs::path> folders;
        for (const Entry& entry : m_files)
            for (const fs::path& folder : {entry.final.parent_path(), entry.folder ? entry.final : fs::path()})
                if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
                    folders.push_back(folder);
        for (const fs::path& folder : folders)
            SyncPath(folder, O_RDONLY | O_DIRECTORY);
    }
    catch (...)
    {
        // The files are in place; only the folders' sync was missed.
    }
    m_files.clear();
    m_createdFolders.clear();
    return true;
}

void StagedFiles::Discard()
{
    // Files first, then the staged folders that held some of them, then the
    // folders made.
    for (const Entry& entry : m_files)
        if (!entry.folder && !entry.renamed)
            ::unlink(entry.temporary.c_str());
    for (const Entry& entry : m_files)
    {
        if (!entry.folder || entry.renamed || ::rmdir(entry.temporary.c_str()) == 0 || errno != ENOTEMPTY)
            continue;
        // A staged folder is ours alone; remove_all follows no link.
        try
        {
            std::error_code error;
            fs::remove_all(entry.temporary, error);
        }
        catch (...)
        {
        }
    }
    m_files.clear();
    for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
        ::rmdir(it->c_str());
    m_createdFolders.clear();
}
