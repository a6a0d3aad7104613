/*
 * Turns the editor's pages into a record with four fixed sections and the name last set.
 */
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
    return AddSections(sections, {kSectionAbout, kSectionDisclaimer, kSectionLegalNotices, kSectionHelp});
}

EditorRecord* GetEditorRecord(const wxString& name)
{
    // A function-local static, so every caller shares one object, and a later call renames it for
    // all earlier holders.
    static EditorRecord record;
    record.SetName(name);
    return &record;
}
