// A data file of a database folder opened for reading.
#pragma once

#include <cstdint>
#include <memory>
#include <wx/filename.h>
#include <wx/string.h>

#include "database/DataStream.h"

class wxFileInputStream;

class SourceDataFile
{
public:
    SourceDataFile();
    ~SourceDataFile();

    // Opens the file of that name in the folder; false when the name is not
    // usable, the file is missing or unreadable, or its header is not a data
    // header with a version in [minVersion, maxVersion].
    bool Open(const wxFileName& folder, const wxString& name, uint16_t minVersion, uint16_t maxVersion);
    // The open file, positioned after its header.
    GSDataInputFile& Input() { return *m_data; }
    // What is wrong with the file after a failed open or read: its name and
    // a short reason ("people_db.dat: the file is missing").
    wxString DescribeFailure() const;

private:
    wxString m_name;
    // Set by a failed open; a failed read is described from the stream.
    wxString m_openFailure;
    std::unique_ptr<wxFileInputStream> m_file;
    std::unique_ptr<GSDataInputFile> m_data;
};
