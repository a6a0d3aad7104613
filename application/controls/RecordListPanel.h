// A set of records in a list, with an Add button that chooses one more in
// the search dialog and a Remove button for the selected row. It never
// writes a record; its page keeps the real set, on its events.
#pragma once

#include <wx/button.h>
#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/controls/PropertiedListCtrl.h"
#include "database/search/SearchData.h"

class BaseDatabaseTable;
class DBRecordArray;
class Filter;

// Reports RecordListPanelAddedEvent and RecordListPanelRemovedEvent with
// the record concerned in a DBRecordClientData. A record chosen while the
// page around stopped showing its record is dropped, as a Cancel.
class RecordListPanel : public wxPanel
{
public:
    RecordListPanel() = default;
    ~RecordListPanel() override;

    // Buttons beside the list, or under it.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name, bool buttonsUnder);
    // With the placement set before (by the layout's "ButtonsUnder").
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr)
    {
        return Create(parent, id, pos, size, style, name, m_buttonsUnder);
    }
    void SetButtonsUnder(bool under) { m_buttonsUnder = under; }

    // A new table brings its default user filter and empties the list; the
    // same table changes nothing. No table, no Add.
    void SetTable(BaseDatabaseTable* table);
    BaseDatabaseTable* GetTable() const { return m_search.GetTable(); }
    void SetFixedFilter(const Filter& filter);
    void SetColumns(const PropertyColumnList& columns);

    void ClearRecords();
    // Appends every record not listed yet. Reports nothing.
    void AddRecords(const DBRecordArray& records);
    const DBRecordArray& GetRecords() const { return m_listed.GetResults(); }

    DBRecordListCtrl* GetList() const { return m_list; }
    const SearchData& GetSearchData() const { return m_search; }

private:
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void Report(wxEventType type, DatabaseRecord* record);

    bool m_buttonsUnder = false;
    DBRecordListCtrl* m_list = nullptr;
    wxButton* m_add = nullptr;
    // The listed records are its results.
    SearchData m_listed;
    // What the Add button hands to the search dialog.
    SearchData m_search;
    DBRecordClientData m_reported;

    wxDECLARE_DYNAMIC_CLASS(RecordListPanel);
};

class RecordListPanelXmlHandler : public ColumnsXmlHandler<RecordListPanel>
{
public:
    RecordListPanelXmlHandler() : ColumnsXmlHandler("RecordListPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(RecordListPanelXmlHandler);

protected:
    void ReadAttributesBeforeCreate(RecordListPanel& panel) override
    {
        panel.SetButtonsUnder(GetBool("ButtonsUnder", false));
    }
};
