/*
 * Builds the panel from a layout, puts the record list control where the layout's "Records"
 * placeholder was, and keeps two SearchData objects. The results of m_listed are what the list
 * shows, and m_search is what the Add button hands to the search dialog. SetTable resets
 * m_search's table and filter and empties the list. OnAdd and OnRemove change m_listed, refresh
 * the list and report the record through m_reported. Until Create runs, m_list and m_add are null,
 * and the other calls only change the search data.
 */
#include "application/controls/RecordListPanel.h"

#include <wx/sizer.h>

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/RecordSearchDialog.h"
#include "database/DatabaseRecord.h"
#include "database/DatabaseTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(RecordListPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RecordListPanelXmlHandler, wxXmlResourceHandler);

RecordListPanel::~RecordListPanel()
{
    // The list is a child and outlives the search data it shows; the
    // window may already be out of the window tree.
    if (m_list)
        m_list->ForgetRows();
}

bool RecordListPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name, bool buttonsUnder)
{
    m_buttonsUnder = buttonsUnder;
    const LayoutCreation creation{id, pos, size, style, name};
    // The layout name follows the button placement. A failed load is only returned at the end: the
    // list is still made and bound either way.
    const bool loaded = LoadLayout(this, parent, buttonsUnder ? "RecordListPanelUnder" : "RecordListPanel", &creation);
    m_list = new DBRecordListCtrl;
    m_list->Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    m_list->SetMinSize(FromDIP(wxSize(160, 96)));
    // The list reads m_listed through this pointer rather than holding its own rows, which is why
    // the destructor has it forget them.
    m_list->SetSearchData(&m_listed);
    if (wxWindow* placeholder = FindLayoutControl<wxWindow>(this, "Records"))
    {
        wxSizer* sizer = placeholder->GetContainingSizer();
        // The recursive Replace also finds the placeholder in nested sizers. The placeholder is
        // destroyed only once replaced; otherwise it stays and the list lies outside any sizer.
        if (sizer && sizer->Replace(placeholder, m_list, true))
            placeholder->Destroy();
    }
    m_add = FindLayoutControl<wxButton>(this, "AddButton");
    if (m_add)
        m_add->Enable(false);
    // Bound on the panel by the buttons' layout ids, so the command events from either button
    // reach these handlers however deep the layout puts them.
    Bind(wxEVT_BUTTON, &RecordListPanel::OnAdd, this, XRCID("AddButton"));
    Bind(wxEVT_BUTTON, &RecordListPanel::OnRemove, this, XRCID("RemoveButton"));
    Layout();
    return loaded;
}

void RecordListPanel::SetTable(BaseDatabaseTable* table)
{
    if (table != m_search.GetTable())
    {
        m_search.SetTable(table);
        if (table)
            m_search.SetFilter(table->CreateFilter());
        ClearRecords();
    }
    if (m_add)
        m_add->Enable(table != nullptr);
}

void RecordListPanel::SetFixedFilter(const Filter& filter)
{
    m_search.SetFixedFilter(filter);
}

void RecordListPanel::SetColumns(const PropertyColumnList& columns)
{
    if (m_list)
        m_list->SetColumns(columns);
}

void RecordListPanel::ClearRecords()
{
    m_listed.ClearResults();
    // The selection is cleared too, so no removed record stays selected in the list.
    m_listed.SetSelectedRecord(nullptr);
    if (m_list)
        m_list->RefreshItems();
}

void RecordListPanel::AddRecords(const DBRecordArray& records)
{
    for (size_t i = 0; i < records.GetCount(); ++i)
        if (DatabaseRecord* record = records.GetAt(i))
            m_listed.AddResult(record);
    if (m_list)
        m_list->RefreshItems();
}

void RecordListPanel::OnAdd(wxCommandEvent&)
{
    if (!m_search.GetTable() || !ShowRecordSearchDialog(this, m_search))
        return;
    DatabaseRecord* record = m_search.GetSelectedRecord();
    // A false AddResult stops here with no refresh and no event, so choosing a record already
    // listed reports nothing.
    if (!record || !m_listed.AddResult(record))
        return;
    if (m_list)
        m_list->RefreshItems();
    Report(RecordListPanelAddedEvent, record);
}

void RecordListPanel::OnRemove(wxCommandEvent&)
{
    DatabaseRecord* record = m_list ? m_list->GetSelectedRecord() : nullptr;
    if (!record)
        return;
    m_listed.RemoveResult(record);
    m_list->RefreshItems();
    Report(RecordListPanelRemovedEvent, record);
}

void RecordListPanel::Report(wxEventType type, DatabaseRecord* record)
{
    // One member object is reused for every report; the event carries its address, so it holds
    // only the most recent record.
    m_reported.SetRecord(record);
    SendEditorEvent(this, type, &m_reported);
}
