#include "database/StagedFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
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
    return WriteDataFiles({{finalPath, kCurrentFileVersion}},
                          [&body](std::vector<GSDataOutputFile*>& out) { return body(*out[0]); });
}

bool StagedFiles::WriteDataFiles(const std::vector<DataFileSpec>& files,
                                 const std::function<bool(std::vector<GSDataOutputFile*>&)>& body)
{
    wxLogNull noLog;
    std::vector<wxString> temporaries;
    bool ok = true;
    {
        std::vector<std::unique_ptr<wxFileOutputStream>> streams;
        std::vector<std::unique_ptr<GSDataOutputFile>> outputs;
        std::vector<GSDataOutputFile*> view;
        for (const DataFileSpec& spec : files)
        {
            // Reserve each name at once, so that two files of the group never
            // share a temporary.
            temporaries.push_back(MakeTemporaryPath(spec.finalPath));
            streams.push_back(std::make_unique<wxFileOutputStream>(temporaries.back()));
            if (!streams.back()->IsOk())
            {
                ok = false;
                break;
            }
            outputs.push_back(std::make_unique<GSDataOutputFile>(*streams.back(), kDataFileTag, spec.version));
            view.push_back(outputs.back().get());
            ok = ok && outputs.back()->IsHeaderOk();
        }
        ok = ok && body(view);
        for (auto& out : outputs)
            ok = out->Finish() && ok;
    }
    if (!ok)
    {
        for (const wxString& temporary : temporaries)
            RemoveQuietly(temporary);
        return false;
    }
    for (size_t i = 0; i < files.size(); ++i)
        m_files.push_back({temporaries[i], files[i].finalPath});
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
