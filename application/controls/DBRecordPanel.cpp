/*
 * Create loads the panel's layout, looks up the check box, the name label and the select button,
 * and binds their events. Any of the three may be missing. The panel starts with no record and a
 * disabled button until SetTable gives it a table. The chosen record lives only in m_search, the
 * SearchData the search dialog works on, so GetRecord and the dialog agree. SetRecord updates the
 * display only. The handlers change the record or open it, and each reports through Report, which
 * sends the current record in the reused m_reported.
 */
#include "application/controls/DBRecordPanel.h"

#include <wx/bitmap.h>
#include <wx/intl.h>

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/RecordSearchDialog.h"
#include "application/controls/ShownText.h"
#include "database/DatabaseRecord.h"
#include "database/DatabaseTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(DBRecordPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(DBRecordPanelXmlHandler, wxXmlResourceHandler);

namespace
{

// A magnifying glass.
const char* const kSelectRecordPicture[] = {
    "16 16 5 1",        "  c None",         ". c #3C3C3C",      "+ c #BFD9F2",      "@ c #FFFFFF",
    "# c #5A4632",      "                ", "    ......      ", "   .++++++.     ", "  .+@@+++++.    ",
    " .+@@+++++++.   ", " .+@++++++++.   ", " .++++++++++.   ", " .++++++++++.   ", " .++++++++++.   ",
    "  .++++++++.    ", "   .++++++.#    ", "    ......###   ", "           ###  ", "            ### ",
    "             ###", "              ##",
};

} // namespace

bool DBRecordPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    const bool loaded = LoadLayout(this, parent, "DBRecordPanel", &creation);
    m_enabled = FindLayoutControl<wxCheckBox>(this, "Enabled");
    m_name = FindLayoutControl<ClickableLabel>(this, "RecordNameLabel");
    m_select = FindLayoutControl<wxButton>(this, "SelectRecordButton");
    if (m_select)
        m_select->SetBitmap(wxBitmap(kSelectRecordPicture));
    Bind(wxEVT_BUTTON, &DBRecordPanel::OnSelect, this, XRCID("SelectRecordButton"));
    Bind(wxEVT_CHECKBOX, &DBRecordPanel::OnEnabled, this, XRCID("Enabled"));
    Bind(ClickableLabelClickedEvent, &DBRecordPanel::OnNameClicked, this, XRCID("RecordNameLabel"));
    // Shows the empty state: an unticked box, "No Selection", no tooltip and an arrow cursor.
    SetRecord(nullptr);
    if (m_select)
        m_select->Enable(false);
    return loaded;
}

void DBRecordPanel::SetTable(BaseDatabaseTable* table)
{
    // Only a different table replaces the filter with the table's default; passing the same table
    // again keeps the filter the user set.
    if (table != m_search.GetTable())
    {
        m_search.SetTable(table);
        if (table)
            m_search.SetFilter(table->CreateFilter());
    }
    if (m_select)
        m_select->Enable(table != nullptr);
}

void DBRecordPanel::SetFixedFilter(const Filter& filter)
{
    m_search.SetFixedFilter(filter);
}

void DBRecordPanel::SetRecord(DatabaseRecord* record)
{
    m_search.SetSelectedRecord(record);
    if (m_enabled)
        m_enabled->SetValue(record != nullptr);
    if (!m_name)
        return;
    wxString text;
    if (!record)
        text = _("No Selection");
    else if (!record->GetName(text))
        text.clear();
    text = ShownText(text);
    // The name is shown as written: an "&" in it is no mnemonic.
    m_name->SetLabelText(text);
    // A name longer than the room for it shows whole as the tooltip.
    if (record)
        m_name->SetToolTip(text);
    else
        m_name->UnsetToolTip();
    // The hand cursor and the underline appear only while a record is shown, which marks the name
    // as clickable; a click still reports when no record is shown.
    m_name->SetCursor(wxCursor(record ? wxCURSOR_HAND : wxCURSOR_ARROW));
    wxFont font = m_name->GetFont();
    font.SetUnderlined(record != nullptr);
    m_name->SetFont(font);
    // The label's text, and so its best size, has changed.
    Layout();
}

void DBRecordPanel::OnSelect(wxCommandEvent&)
{
    // Read before the dialog, which may write its own selection into m_search.
    DatabaseRecord* before = GetRecord();
    // Without a table there is nothing to search, and a dialog that ends without OK changes
    // nothing.
    if (!m_search.GetTable() || !ShowRecordSearchDialog(this, m_search))
        return;
    // OK with no row chosen, or with the record shown, is no edit: the
    // field stays as it was and nothing is written.
    DatabaseRecord* chosen = m_search.GetSelectedRecord();
    if (!chosen || chosen == before)
    {
        m_search.SetSelectedRecord(before);
        return;
    }
    SetRecord(chosen);
    Report(DBRecordPanelChangedEvent);
}

void DBRecordPanel::OnEnabled(wxCommandEvent&)
{
    if (!m_enabled)
        return;
    if (m_enabled->IsChecked())
    {
        // A record is chosen only through the button.
        m_enabled->SetValue(GetRecord() != nullptr);
        return;
    }
    // Unticked: the record is dropped, and the change is reported with a null record.
    SetRecord(nullptr);
    Report(DBRecordPanelChangedEvent);
}

void DBRecordPanel::OnNameClicked(wxCommandEvent&)
{
    Report(DBRecordPanelOpenEvent);
}

void DBRecordPanel::Report(wxEventType type)
{
    m_reported.SetRecord(GetRecord());
    SendEditorEvent(this, type, &m_reported);
}
