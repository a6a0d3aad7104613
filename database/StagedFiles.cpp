#include "database/StagedFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "database/DataStream.h"

namespace
{
bool SyncFolder(const wxString& folder)
{
    const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RemoveQuietly(const wxString& path)
{
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(path.ToStdString(wxConvFile)), error);
}
}

StagedFiles::~StagedFiles()
{
    Discard();
}

wxString StagedFiles::MakeTemporaryPath(const wxString& finalPath) const
{
    wxFileName name(finalPath);
    wxString base = name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + "." + name.GetFullName() + ".saving";
    wxString candidate = base;
    for (int i = 1; wxFileName::Exists(candidate); ++i)
        candidate = wxString::Format("%s%d", base, i);
    return candidate;
}

bool StagedFiles::WriteDataFile(const wxString& finalPath, const std::function<bool(GSDataOutputFile&)>& body)
{
    wxLogNull noLog;
    const wxString temporary = MakeTemporaryPath(finalPath);
    bool ok = false;
    {
        wxFileOutputStream file(temporary);
        if (!file.IsOk())
            return false;
        GSDataOutputFile out(file, kDataFileTag, kCurrentFileVersion);
        ok = out.IsHeaderOk() && body(out);
        ok = out.Finish() && ok;
    }
    if (!ok)
    {
        RemoveQuietly(temporary);
        return false;
    }
    m_files.push_back({temporary, finalPath});
    return true;
}

bool StagedFiles::Commit()
{
    std::vector<wxString> folders;
    bool ok = true;
    for (Entry& entry : m_files)
    {
        if (ok && std::rename(entry.temporary.fn_str(), entry.final.fn_str()) == 0)
        {
            folders.push_back(wxFileName(entry.final).GetPath());
            entry.temporary.clear();
        }
        else
            ok = false;
    }
    for (const wxString& folder : folders)
        SyncFolder(folder);
    Discard();
    return ok;
}

void StagedFiles::Discard()
{
    for (const Entry& entry : m_files)
        if (!entry.temporary.empty())
            RemoveQuietly(entry.temporary);
    m_files.clear();
}
