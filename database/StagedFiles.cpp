#include "database/StagedFiles.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "database/DataStream.h"

namespace fs = std::filesystem;

namespace
{
StagedFiles::FaultHook g_faultHook;

bool Fails(StagedFiles::Step step)
{
    return g_faultHook && g_faultHook(step);
}

fs::path ToFsPath(const wxString& path)
{
    return fs::path(path.ToStdString(wxConvFile));
}

bool SyncPath(const wxString& path, int flags)
{
    const int fd = ::open(path.fn_str(), flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RemoveQuietly(const wxString& path)
{
    std::error_code error;
    fs::remove(ToFsPath(path), error);
}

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

StagedFiles::~StagedFiles()
{
    Discard();
}

bool StagedFiles::Fail(const wxString& path, const char* what)
{
    if (m_failure.empty())
        m_failure = wxFileName(path).GetFullName() + ": " + what;
    return false;
}

wxString StagedFiles::MakeTemporaryPath(const wxString& finalPath, const char* suffix)
{
    // The longest file name the system takes, in bytes, with room for a
    // number.
    constexpr size_t kMaxNameBytes = 255 - 8;
    wxFileName name(finalPath);
    wxString hidden = "." + name.GetFullName() + suffix;
    // A name near the limit gets a temporary of the suffix alone.
    if (hidden.utf8_string().size() > kMaxNameBytes)
        hidden = suffix;
    wxString base = name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + hidden;
    wxString candidate = base;
    for (int i = 1; wxFileName::Exists(candidate); ++i)
        candidate = wxString::Format("%s%d", base, i);
    return candidate;
}

bool StagedFiles::WriteDataFile(const wxString& finalPath, const std::function<bool(GSDataOutputFile&)>& body)
{
    return WriteDataFiles({{finalPath, kCurrentFileVersion}},
                          [&body](std::vector<GSDataOutputFile*>& out) { return body(*out[0]); });
}

bool StagedFiles::WriteDataFiles(const std::vector<StagedDataFile>& files,
                                 const std::function<bool(std::vector<GSDataOutputFile*>&)>& body)
{
    wxLogNull noLog;
    std::vector<wxString> temporaries;
    bool ok = true;
    {
        std::vector<std::unique_ptr<wxFileOutputStream>> streams;
        std::vector<std::unique_ptr<GSDataOutputFile>> outputs;
        std::vector<GSDataOutputFile*> view;
        for (const StagedDataFile& target : files)
        {
            // Reserve each name at once, so that two files of the group never
            // share a temporary.
            temporaries.push_back(MakeTemporaryPath(target.finalPath));
            streams.push_back(std::make_unique<CheckedFileOutputStream>(temporaries.back()));
            if (!streams.back()->IsOk() || Fails(Step::Open))
            {
                ok = Fail(target.finalPath, "the file could not be created");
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
            // Finish flushes the file to the disk.
            ok = out->Finish() && ok;
            ok = ok && !Fails(Step::Sync);
        }
        // The file whose writes failed, else the first of the group.
        for (size_t i = 0; !ok && i < streams.size(); ++i)
            if (streams[i]->GetLastError() != wxSTREAM_NO_ERROR)
                Fail(files[i].finalPath, "the file could not be written");
    }
    if (!ok)
    {
        for (const wxString& temporary : temporaries)
            RemoveQuietly(temporary);
        return Fail(files.front().finalPath, "the file could not be written");
    }
    for (size_t i = 0; i < files.size(); ++i)
        m_files.push_back({temporaries[i], files[i].finalPath});
    return true;
}

bool StagedFiles::WriteFile(const wxString& finalPath, const std::string& bytes)
{
    wxLogNull noLog;
    const wxString temporary = MakeTemporaryPath(finalPath);
    bool ok = false;
    {
        CheckedFileOutputStream out(temporary);
        if (!out.IsOk() || Fails(Step::Open))
        {
            RemoveQuietly(temporary);
            return Fail(finalPath, "the file could not be created");
        }
        ok = bytes.empty() || out.WriteAll(bytes.data(), bytes.size());
        ok = ok && !Fails(Step::Flush) && out.Close();
    }
    ok = ok && !Fails(Step::Sync) && SyncPath(temporary, O_RDONLY);
    if (!ok)
    {
        RemoveQuietly(temporary);
        return Fail(finalPath, "the file could not be written");
    }
    m_files.push_back({temporary, finalPath});
    return true;
}

bool StagedFiles::CopyFile(const wxString& sourcePath, const wxString& finalPath)
{
    const fs::path source = ToFsPath(sourcePath);
    std::error_code error;
    if (!fs::is_regular_file(source, error))
        return true;
    if (fs::exists(ToFsPath(finalPath), error) && fs::equivalent(source, ToFsPath(finalPath), error))
        return true;
    const wxString temporary = MakeTemporaryPath(finalPath);
    const fs::path target = ToFsPath(temporary);
    bool ok = !Fails(Step::Copy) && fs::copy_file(source, target, error) && !error;
    if (ok)
    {
        fs::permissions(target, fs::perms::owner_write | fs::perms::owner_read, fs::perm_options::add, error);
        ok = !error && !Fails(Step::Sync) && SyncPath(temporary, O_RDONLY);
    }
    if (!ok)
    {
        RemoveQuietly(temporary);
        return Fail(finalPath, "the file could not be copied");
    }
    m_files.push_back({temporary, finalPath});
    return true;
}

bool StagedFiles::MakeFolder(const wxString& path)
{
    // Parents first, so that each created level is known.
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path folder = ToFsPath(path); !folder.empty() && !fs::exists(folder, error); folder = folder.parent_path())
    {
        missing.push_back(folder);
        if (folder == folder.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    {
        if (!fs::create_directory(*it, error) || error)
            return Fail(path, "the folder could not be made");
        m_createdFolders.push_back(wxString(it->c_str(), wxConvFile));
    }
    return fs::is_directory(ToFsPath(path), error);
}

bool StagedFiles::Commit()
{
    // Each file about to be replaced keeps a second name until every
    // rename has succeeded, so that a failure can put it back.
    // An empty folder is moved aside instead and moved back on failure.
    std::vector<wxString> backups(m_files.size());
    std::vector<bool> movedAside(m_files.size(), false);
    bool ok = true;
    for (size_t i = 0; ok && i < m_files.size(); ++i)
    {
        const wxString& final = m_files[i].final;
        std::error_code error;
        // The entry itself: a link is replaced, never followed.
        const fs::file_status status = fs::symlink_status(ToFsPath(final), error);
        if (!fs::exists(status))
            continue;
        backups[i] = MakeTemporaryPath(final, ".replaced");
        if (fs::is_directory(status))
        {
            if (!fs::is_empty(ToFsPath(final), error) || error)
                ok = Fail(final, "a folder with files in it is in the file's place");
            else if (std::rename(final.fn_str(), backups[i].fn_str()) != 0)
                ok = Fail(final, "the file could not be replaced");
            else
                movedAside[i] = true;
        }
        else if (::link(final.fn_str(), backups[i].fn_str()) != 0)
            ok = Fail(final, "the file could not be replaced");
        if (!ok && !movedAside[i])
            backups[i].clear();
    }
    size_t renamed = 0;
    for (; ok && renamed < m_files.size(); ++renamed)
    {
        Entry& entry = m_files[renamed];
        if (Fails(Step::Rename) || std::rename(entry.temporary.fn_str(), entry.final.fn_str()) != 0)
            ok = Fail(entry.final, "the file could not be replaced");
        else
            entry.temporary.clear();
        if (!ok)
            break;
    }
    if (!ok)
    {
        for (size_t i = m_files.size(); i-- > 0;)
        {
            const bool replaced = i < renamed;
            const wxString& final = m_files[i].final;
            if (backups[i].empty())
            {
                if (replaced)
                    RemoveQuietly(final);
                continue;
            }
            // A second name of a file not replaced simply goes.
            if (!replaced && !movedAside[i])
                continue;
            // A folder does not take the place of a file by a rename.
            if (replaced && movedAside[i])
                RemoveQuietly(final);
            if (std::rename(backups[i].fn_str(), final.fn_str()) == 0)
                backups[i].clear();
        }
    }
    for (const wxString& backup : backups)
        if (!backup.empty())
            RemoveQuietly(backup);
    if (ok)
    {
        std::vector<wxString> folders;
        for (const Entry& entry : m_files)
        {
            const wxString folder = wxFileName(entry.final).GetPath();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
        for (const wxString& folder : folders)
            SyncPath(folder, O_RDONLY | O_DIRECTORY);
        m_createdFolders.clear();
    }
    Discard();
    return ok;
}

void StagedFiles::Discard()
{
    for (const Entry& entry : m_files)
        if (!entry.temporary.empty())
            RemoveQuietly(entry.temporary);
    m_files.clear();
    for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
        RemoveQuietly(*it);
    m_createdFolders.clear();
}
