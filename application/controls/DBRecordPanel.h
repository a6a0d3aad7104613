// The record picker: the chosen record's name as a clickable label, a
// button that chooses another record in the search dialog and a check box
// that clears the choice. It never writes a record; its page does, on its
// events.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"
#include "database/search/SearchData.h"

class BaseDatabaseTable;
class ClickableLabel;
class DatabaseRecord;
class Filter;

// Reports DBRecordPanelChangedEvent when the user chose or cleared the
// record and DBRecordPanelOpenEvent when the name was clicked, both with the
// record (null for none) in a DBRecordClientData. A choice made while the
// page around stopped showing its record is dropped, as a Cancel.
class DBRecordPanel : public wxPanel
{
public:
    DBRecordPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // The table the search dialog searches; a new table brings its default
    // user filter, the same table keeps the user's. No table, no Select.
    void SetTable(BaseDatabaseTable* table);
    BaseDatabaseTable* GetTable() const { return m_search.GetTable(); }
    // Applied besides the user filter, never shown in the dialog.
    void SetFixedFilter(const Filter& filter);
    // Shows the record (null for none). Reports nothing.
    void SetRecord(DatabaseRecord* record);
    DatabaseRecord* GetRecord() const { return m_search.GetSelectedRecord(); }
    const SearchData& GetSearchData() const { return m_search; }

private:
    void OnSelect(wxCommandEvent& event);
    void OnEnabled(wxCommandEvent& event);
    void OnNameClicked(wxCommandEvent& event);
    void Report(wxEventType type);

    wxCheckBox* m_enabled = nullptr;
    wxButton* m_select = nullptr;
    ClickableLabel* m_name = nullptr;
    DBRecordClientData m_reported;
    SearchData m_search;

    wxDECLARE_DYNAMIC_CLASS(DBRecordPanel);
};

class DBRecordPanelXmlHandler : public EditorXmlHandlerFor<DBRecordPanel>
{
public:
    DBRecordPanelXmlHandler() : EditorXmlHandlerFor("DBRecordPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(DBRecordPanelXmlHandler);
};
