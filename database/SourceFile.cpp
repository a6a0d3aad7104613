#include "database/SourceFile.h"

#include <wx/log.h>
#include <wx/wfstream.h>

SourceDataFile::SourceDataFile() = default;
SourceDataFile::~SourceDataFile() = default;

bool SourceDataFile::Open(const wxFileName& folder, const wxString& name, uint16_t minVersion, uint16_t maxVersion)
{
    m_data.reset();
    m_file.reset();
    if (!folder.IsOk() || folder.GetPath().empty())
        return false;
    const wxFileName path(folder.GetPath(), name);
    if (!path.IsOk() || !path.FileExists())
        return false;
    wxLogNull noLog;
    m_file = std::make_unique<wxFileInputStream>(path.GetFullPath());
    if (!m_file->IsOk())
        return false;
    m_data = std::make_unique<GSDataInputFile>(*m_file);
    return m_data->Accepts(minVersion, maxVersion);
}
