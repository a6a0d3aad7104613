// The editor's own pages as a record, so that the sections tree and the
// page machinery can show them; never stored and in no table.
#pragma once

#include <wx/string.h>

#include "database/DatabaseRecord.h"

class EditorRecord : public DatabaseRecord
{
public:
    EditorRecord() = default;

    bool GetName(wxString& name) override;
    int32_t GetType() const override { return kKindEditorRecord; }
    // Never found by a name search.
    bool MatchesName(const wxString&) override { return false; }
    int32_t GetDeleteMode() const override { return kDeleteNever; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionAbout; }
    int32_t GetImageIndex() const override { return 14; }
    // Showing it never adds it to the recent list.
    bool IsBookmarkable() const override { return false; }

    void SetName(const wxString& name) { m_name = name; }

private:
    wxString m_name;
};

// The one instance, built on the first call and named by the text on every
// call; the caller never deletes it.
EditorRecord* GetEditorRecord(const wxString& name);
