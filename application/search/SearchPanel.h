// The search windows: the panel of a search box, a "Filter" button and the
// list of results over one search, the dialog that chooses one record with
// it, and the page of the search record.
#pragma once

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "application/EditorXmlHandlers.h"
#include "application/panels/DatabaseRecordPanel.h"
#include "database/search/SearchData.h"

class DBRecordListCtrl;
class SearchRecord;

// Searches only on Enter in the box or on OK in the filter dialog, never
// while the user types.
class SearchPanel : public wxPanel
{
public:
    SearchPanel() = default;
    ~SearchPanel() override;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Shows a copy of the search: its text, its columns, its results and
    // its selected record.
    void SetSearchData(const SearchData& data);
    SearchData& GetSearchData() { return m_data; }
    // Searches the table under the progress dialog; nothing without a table.
    void RunSearch();
    // The width of the columns of the table's kind; 0 without either.
    int GetColumnsWidth() const;

    // The focus goes to the search box with its whole text selected.
    void SetFocus() override;

private:
    void OnSearchEnter(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnRecordSelected(wxCommandEvent& event);
    // The list shows the search again, with the selected record current.
    void ShowResults();

    wxTextCtrl* m_searchBox = nullptr;
    DBRecordListCtrl* m_list = nullptr;
    SearchData m_data;

    wxDECLARE_DYNAMIC_CLASS(SearchPanel);
};

class SearchPanelXmlHandler : public EditorXmlHandlerFor<SearchPanel>
{
public:
    SearchPanelXmlHandler() : EditorXmlHandlerFor("SearchPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(SearchPanelXmlHandler);
};

// Chooses one record: the caller hands in its search (table, filters and
// current choice as the selected record) and on OK takes the search back,
// whose selected record is the choice.
class SearchDialog : public wxDialog
{
public:
    explicit SearchDialog(wxWindow* parent);
    // False when the layout failed to load: such a dialog is never shown.
    bool IsLayoutLoaded() const { return m_layoutLoaded; }

    void SetSearchData(const SearchData& data);
    // The panel's search; an empty search without a panel.
    SearchData& GetSearchData();

    // The first layout (when the dialog is shown) hands the caller's search
    // to the panel and fits the width to its columns.
    bool Layout() override;
    int ShowModal() override;

private:
    void HandOver();
    // Columns plus 50 wide; the width stays when there are no columns.
    void FitToColumns();

    SearchPanel* m_panel = nullptr;
    SearchData m_waiting;
    bool m_handedOver = false;
    bool m_layoutLoaded = false;
};

// The page of the search record: one search panel that serves every search
// section, remembering each section's search in the record.
class SearchRecordPanel : public DatabaseRecordPanel
{
public:
    explicit SearchRecordPanel(wxWindow* parent);

    DatabaseRecord* GetRecord() const override;
    // Keeps a search record (anything else clears it) and shows the
    // section's remembered search.
    void SetRecord(DatabaseRecord* record) override;
    // Stores the shown section's search back into the record, then shows
    // the section.
    void ShowSection(int sectionId) override;
    int GetRecordType() const override { return kKindSearchRecord; }
    void ForgetRecord() override { m_record = nullptr; }
    void SetFocus() override;

    SearchPanel* GetSearchPanel() const { return m_searchPanel; }
    int GetShownSection() const { return m_sectionId; }

private:
    SearchPanel* m_searchPanel = nullptr;
    wxNotebook* m_notebook = nullptr;
    SearchRecord* m_record = nullptr;
    int m_sectionId = -1;
};
