// A list box whose lines are records, named by their 'name' property: the
// main frame's "Bookmarks" list of the records shown since the load.
#pragma once

#include <vector>

#include <wx/listbox.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"

class DatabaseRecord;

// Reports DBRecordListCtrlSelectedEvent with the chosen line's record in a
// DBRecordClientData. Holds plain pointers: a record leaves the list before
// it is destroyed.
class DBRecordListBox : public wxListBox
{
public:
    DBRecordListBox();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "DBRecordListBox");

    // Appends the record, or refreshes its line; selects it either way.
    void AddRecord(DatabaseRecord* record);
    // All lines, or (all false) every line whose record is removable.
    void RemoveRecords(bool all);
    void RemoveCurrentRecord();
    // Removes the record's line whatever it is.
    void RemoveRecord(DatabaseRecord* record);
    void ClearSelection();

    DatabaseRecord* GetCurrentRecord() const { return m_current; }
    const std::vector<DatabaseRecord*>& GetRecords() const { return m_records; }

private:
    void OnSelected(wxCommandEvent& event);
    // Selects the line (none for -1), with the arrows' cursor on it.
    void SelectLine(int index);
    int IndexOf(const DatabaseRecord* record) const;
    void RemoveLine(int index);

    DatabaseRecord* m_current = nullptr;
    std::vector<DatabaseRecord*> m_records;
    DBRecordClientData m_reported;

    wxDECLARE_DYNAMIC_CLASS(DBRecordListBox);
};

class DBRecordListBoxXmlHandler : public EditorXmlHandlerFor<DBRecordListBox>
{
public:
    DBRecordListBoxXmlHandler() : EditorXmlHandlerFor("DBRecordListBox", Kind::List) {}
    wxDECLARE_DYNAMIC_CLASS(DBRecordListBoxXmlHandler);
};
