// A data file of a database folder opened for reading.
#pragma once

#include <cstdint>
#include <memory>
#include <wx/filename.h>
#include <wx/string.h>

#include "database/DataStream.h"

class HeldFolder;
class wxFileInputStream;

class SourceDataFile
{
public:
    SourceDataFile();
    ~SourceDataFile();

    // Opens the file of that name in the held folder, a regular file or a
    // link to one; false when the folder is not open, the file is missing,
    // is no regular file or cannot be read, or its header is not a data
    // header with a version in [minVersion, maxVersion].
    bool Open(const HeldFolder& folder, const wxString& name, uint16_t minVersion, uint16_t maxVersion);
    // The open file, positioned after its header.
    GSDataInputFile& Input() { return *m_data; }
    // The open file's descriptor; -1 when none is open.
    int GetDescriptor() const;
    // What is wrong with the file after a failed open or read: its name and
    // a short reason ("people_db.dat: the file is missing").
    wxString DescribeFailure() const;
    // The same for a failed read that ran short of the file's bytes, or not,
    // whatever the stream notes now.
    wxString DescribeFailure(bool ranShort) const;

private:
    wxString m_name;
    // Set by a failed open; a failed read is described from the stream.
    wxString m_openFailure;
    std::unique_ptr<wxFileInputStream> m_file;
    std::unique_ptr<GSDataInputFile> m_data;
};
