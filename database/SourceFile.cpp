/*
 * Opens one database data file inside a held folder, checks its header against an accepted version
 * range, and stores a reason when that fails. GetDescriptor and DescribeFailure read the stream,
 * reader and reason that Open leaves behind.
 */
#include "database/SourceFile.h"

#include <cerrno>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "database/FileHelpers.h"
#include "database/HeldFolder.h"

SourceDataFile::SourceDataFile() = default;
SourceDataFile::~SourceDataFile() = default;

bool SourceDataFile::Open(const HeldFolder& folder, const wxString& name, uint16_t minVersion, uint16_t maxVersion)
{
    // Clearing first means a failed reopen keeps no stream, reader or reason from an earlier file.
    m_data.reset();
    m_file.reset();
    m_name = name;
    m_openFailure.clear();
    const auto fail = [this](const wxString& reason) {
        m_openFailure = reason;
        return false;
    };
    if (!folder.IsOpen())
        return fail("the folder is not usable");
    int error = 0;
    const int fd = OpenRegularFileAt(folder.GetDescriptor(), ToFsPath(name).string(), &error);
    if (fd < 0)
        return fail(error == ENOENT ? "the file is missing" : "the file cannot be read: " + SystemErrorText(error));
    // Silences wx log output for the rest of Open, so failures surface only through the stored
    // reason.
    wxLogNull noLog;
    // The stream owns the descriptor.
    m_file = std::make_unique<wxFileInputStream>(fd);
    if (!m_file->IsOk())
        return fail("the file cannot be read");
    m_data = std::make_unique<GSDataInputFile>(*m_file);
    if (m_data->Accepts(minVersion, maxVersion))
        return true;
    // The checks go from a header cut short, to a wrong tag, to an old version; only a version
    // above maxVersion is left.
    const unsigned version = m_data->GetVersion();
    if (!m_data->IsHeaderOk() && m_data->HasRunShort())
        return fail("the file ends before the end of its header");
    if (!m_data->IsHeaderOk() || m_data->GetFileTag() != kDataFileTag)
        return fail("the file is not a database file");
    if (version < minVersion)
        return fail(wxString::Format("version %u is older than the oldest this editor reads", version));
    return fail(wxString::Format("version %u is newer than the newest this editor reads", version));
}

int SourceDataFile::GetDescriptor() const
{
    return m_file && m_file->GetFile() ? m_file->GetFile()->fd() : -1;
}

wxString SourceDataFile::DescribeFailure() const
{
    return DescribeFailure(m_data && m_data->HasRunShort());
}

wxString SourceDataFile::DescribeFailure(bool ranShort) const
{
    // A reason stored by Open always wins; otherwise ranShort picks between a truncated file and
    // an unreadable record.
    wxString reason = m_openFailure;
    if (reason.empty())
        reason = ranShort ? "the file ends before its last record" : "the file holds a record this editor cannot read";
    return m_name + ": " + reason;
}
