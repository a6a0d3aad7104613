#include "database/records/texts/EditorRecord.h"

#include <wx/intl.h>

#include "database/RecordArrays.h"

bool EditorRecord::GetName(wxString& name)
{
    name = m_name;
    return true;
}

bool EditorRecord::GetSections(DBSectionArray& sections)
{
    return sections.Add(new DatabaseRecordSection(wxGetTranslation("About"), 13, 15)) &&
           sections.Add(new DatabaseRecordSection(wxGetTranslation("Disclaimer"), 14, 16)) &&
           sections.Add(new DatabaseRecordSection(wxGetTranslation("Legal Notices"), 15, 17)) &&
           sections.Add(new DatabaseRecordSection(wxGetTranslation("Help"), 16, 18));
}

EditorRecord* GetEditorRecord(const wxString& name)
{
    static EditorRecord record;
    record.SetName(name);
    return &record;
}
