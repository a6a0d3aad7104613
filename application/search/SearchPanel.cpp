/*
 * Builds the search panel from its layout, the modal record-choosing dialog around it, and the
 * search record page that reuses one panel for every section. The panel keeps its own copy of
 * SearchData: Enter in the box or OK in the filter dialog writes the text or filter into that
 * copy, runs the search under a progress dialog and points the list at the copy to show the
 * results. The dialog holds the caller's search until its first Layout or ShowModal hands it to
 * the panel, then fits its width to the columns. The record page writes the shown section's search
 * back into the record before it switches sections. An initializer at namespace scope installs the
 * dialog as the opener that record pickers and record lists call.
 */
#include "application/search/SearchPanel.h"

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/PropertyColumns.h"
#include "application/controls/RecordSearchDialog.h"
#include "application/dialogs/ProgressDialog.h"
#include "application/search/FilterDialog.h"
#include "database/DatabaseTable.h"
#include "database/search/SearchRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(SearchPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(SearchPanelXmlHandler, wxXmlResourceHandler);

namespace
{

// The column list of the table's kind, or null.
const DBClassColumnList* ColumnsOf(const BaseDatabaseTable* table)
{
    // A null table gives null without a lookup; the kind is used as the record type key.
    return table ? GetDBClassColumnLists().FindByRecordType(uint32_t(table->GetKind())) : nullptr;
}

// Record pickers and record lists choose their record in the search dialog.
bool ChooseInSearchDialog(wxWindow* parent, SearchData& search)
{
    SearchDialog dialog(parent);
    // A dialog whose layout failed is never shown, and the caller's search stays unchanged.
    if (!dialog.IsLayoutLoaded())
        return false;
    dialog.SetSearchData(search);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // On OK the caller's search is replaced whole, so its selected record carries the choice.
    search = dialog.GetSearchData();
    return true;
}

// The comma expression makes the call run during static initialization; the bool exists only to
// hold its result.
[[maybe_unused]] const bool g_chooserInstalled = (SetRecordSearchDialogOpener(ChooseInSearchDialog), true);

} // namespace

SearchPanel::~SearchPanel()
{
    // The list outlives this body and may already be out of the window
    // tree: it lets go of the search without touching the window.
    if (m_list)
        m_list->ForgetRows();
}

bool SearchPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    // The controls are looked up after the layout loads and may be null when the layout lacks
    // them, which is why every method checks them; the handlers are bound even when loading fails.
    const bool loaded = LoadLayout(this, parent, "SearchPanel", &creation);
    m_searchBox = FindLayoutControl<wxTextCtrl>(this, "SearchBox");
    m_list = FindLayoutControl<DBRecordListCtrl>(this, "DBRecordListCtrl");
    Bind(wxEVT_TEXT_ENTER, &SearchPanel::OnSearchEnter, this, XRCID("SearchBox"));
    Bind(wxEVT_BUTTON, &SearchPanel::OnFilter, this, XRCID("Filter"));
    Bind(DBRecordListCtrlSelectedEvent, &SearchPanel::OnRecordSelected, this, XRCID("DBRecordListCtrl"));
    return loaded;
}

void SearchPanel::SetSearchData(const SearchData& data)
{
    m_data = data;
    if (m_searchBox)
    {
        // ChangeValue sets the text without sending a text event, and SelectAll lets the next
        // keystroke replace the whole text.
        m_searchBox->ChangeValue(m_data.GetNameText());
        m_searchBox->SelectAll();
    }
    // Columns change only when the table's kind has a column list; otherwise the list keeps the
    // columns it had.
    if (m_list)
        if (const DBClassColumnList* columns = ColumnsOf(m_data.GetTable()))
            m_list->SetColumns(*columns);
    ShowResults();
}

void SearchPanel::ShowResults()
{
    if (!m_list)
        return;
    // The list gets the address of m_data, not a copy, which is why the destructor makes the list
    // forget its rows.
    m_list->SetSearchData(&m_data);
    m_list->SelectRecord(m_data.GetSelectedRecord());
}

void SearchPanel::RunSearch()
{
    // Without a table there is nothing to count or search.
    if (!m_data.GetTable())
        return;
    {
        ProgressDialog progress(this);
        progress.SetTitle(_("Searching"));
        progress.ShowStageGauge(false);
        progress.Show();
        m_data.RunSearch(&progress);
        progress.Hide();
    }
    ShowResults();
}

int SearchPanel::GetColumnsWidth() const
{
    const DBClassColumnList* columns = ColumnsOf(m_data.GetTable());
    return columns ? columns->GetTotalWidth() : 0;
}

void SearchPanel::SetFocus()
{
    if (!m_searchBox)
    {
        wxPanel::SetFocus();
        return;
    }
    m_searchBox->SetFocus();
    m_searchBox->SelectAll();
}

void SearchPanel::OnSearchEnter(wxCommandEvent& event)
{
    // Taken here, so that Enter never presses a dialog's default button.
    m_data.SetNameText(event.GetString());
    RunSearch();
}

void SearchPanel::OnFilter(wxCommandEvent&)
{
    // Text typed but not yet entered is kept, so the search after OK uses it together with the new
    // filter.
    if (m_searchBox)
        m_data.SetNameText(m_searchBox->GetValue());
    FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(m_data.GetFilter());
    // A dialog that is already on screen is not shown modally a second time; Cancel leaves the
    // filter and the results unchanged.
    if (!dialog || dialog->IsShown() || dialog->ShowModal() != wxID_OK)
        return;
    m_data.SetFilter(dialog->GetFilter());
    RunSearch();
    if (m_searchBox)
        m_searchBox->ChangeValue(m_data.GetNameText());
}

void SearchPanel::OnRecordSelected(wxCommandEvent& event)
{
    // Selection events without record client data are ignored.
    if (auto* data = dynamic_cast<DBRecordClientData*>(event.GetClientObject()))
        m_data.SetSelectedRecord(data->GetRecord());
}

SearchDialog::SearchDialog(wxWindow* parent)
{
    m_layoutLoaded = LoadLayout(this, parent, "SearchDialog");
    // A fixed starting size; FitToColumns widens or narrows it once the search arrives.
    SetSize(wxSize(725, 400));
    Centre(wxBOTH);
    // Found last: layouts before this point hand nothing over.
    m_panel = FindLayoutControl<SearchPanel>(this, "SearchPanel");
}

void SearchDialog::SetSearchData(const SearchData& data)
{
    // Before the hand-over, or without a panel, the search only waits in m_waiting; after it, the
    // search goes straight to the panel.
    if (!m_handedOver || !m_panel)
    {
        m_waiting = data;
        return;
    }
    m_panel->SetSearchData(data);
    FitToColumns();
}

SearchData& SearchDialog::GetSearchData()
{
    static SearchData empty;
    return m_panel ? m_panel->GetSearchData() : empty;
}

bool SearchDialog::Layout()
{
    // The base layout runs first; HandOver does its work only once, on whichever of Layout or
    // ShowModal comes first.
    const bool done = wxDialog::Layout();
    HandOver();
    return done;
}

int SearchDialog::ShowModal()
{
    // Covers a dialog that is shown before any Layout call.
    HandOver();
    return wxDialog::ShowModal();
}

void SearchDialog::HandOver()
{
    if (m_handedOver || !m_panel)
        return;
    // The flag is set before the panel is filled, so a Layout that the resizing in FitToColumns
    // may trigger returns at once.
    m_handedOver = true;
    m_panel->SetSearchData(m_waiting);
    FitToColumns();
    m_panel->SetFocus();
}

void SearchDialog::FitToColumns()
{
    const int width = m_panel ? m_panel->GetColumnsWidth() : 0;
    // For example, columns 600 wide give a dialog 650 wide at its current height.
    if (width > 0)
        SetSize(width + 50, GetSize().GetHeight());
    Centre(wxBOTH);
}

SearchRecordPanel::SearchRecordPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "SearchRecordPanel");
    m_searchPanel = FindLayoutControl<SearchPanel>(this, "SearchPanel");
    m_notebook = FindLayoutControl<wxNotebook>(this, "SearchRecordNotebook");
}

DatabaseRecord* SearchRecordPanel::GetRecord() const
{
    return m_record;
}

void SearchRecordPanel::SetRecord(DatabaseRecord* record)
{
    // Any other record type leaves m_record null, and the panel keeps showing the previous search.
    m_record = dynamic_cast<SearchRecord*>(record);
    if (!m_record)
        return;
    if (m_searchPanel)
        m_searchPanel->SetSearchData(*m_record->GetSearchData(m_sectionId));
    if (m_notebook && m_notebook->GetPageCount() > 0)
    {
        wxString title;
        m_record->GetSectionTitle(m_sectionId, title);
        // Only the first page is retitled, with the shown section's title.
        m_notebook->SetPageText(0, wxString::Format(_("Search - %s"), title));
    }
}

void SearchRecordPanel::ShowSection(int sectionId)
{
    // The old section's search is saved before m_sectionId changes; -1 means no section has been
    // shown yet, so there is nothing to save.
    if (m_sectionId != -1 && m_record && m_searchPanel)
        m_record->SetSearchData(m_sectionId, m_searchPanel->GetSearchData());
    m_sectionId = sectionId;
    // Calling SetRecord again with the same record loads the new section's search and title.
    SetRecord(m_record);
}

void SearchRecordPanel::SetFocus()
{
    if (m_searchPanel)
        m_searchPanel->SetFocus();
    else
        DatabaseRecordPanel::SetFocus();
}
