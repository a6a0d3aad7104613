/*
 * Keeps m_records in step with the list's lines, so entry i of the vector is the record of line i,
 * and every add and removal changes both. Adding or refreshing a record selects its line and makes
 * it current. Each single-line removal goes through RemoveLine, which selects the current record's
 * line again. A user's selection makes its record current at once but reports it later, through
 * CallAfter. SelectLine also moves the GTK tree view's cursor, so the arrow keys go on from the
 * selected line.
 */
#include "application/controls/DBRecordListBox.h"

#include <algorithm>

#include <gtk/gtk.h>

#include "application/EditorEvents.h"
#include "application/controls/ShownText.h"
#include "database/DatabaseRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(DBRecordListBox, wxListBox);
wxIMPLEMENT_DYNAMIC_CLASS(DBRecordListBoxXmlHandler, wxXmlResourceHandler);

DBRecordListBox::DBRecordListBox()
{
    // Bound in the constructor, before Create, so the handler is in place however the control is
    // created.
    Bind(wxEVT_LISTBOX, &DBRecordListBox::OnSelected, this);
}

bool DBRecordListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
{
    return wxListBox::Create(parent, id, pos, size, 0, nullptr, style, wxDefaultValidator, name);
}

void DBRecordListBox::AddRecord(DatabaseRecord* record)
{
    if (!record)
        return;
    PropertyValue name;
    record->GetProperty(PropertyTag("name"), name);
    const wxString text = ShownText(name.GetText());
    int index = IndexOf(record);
    // A new record is appended to both the vector and the list, so its line index equals its
    // vector index.
    if (index < 0)
    {
        m_records.push_back(record);
        index = Append(text);
    }
    else if (unsigned(index) < GetCount())
    {
        SetString(index, text);
    }
    else
    {
        // The record is in the vector but has no line: nothing is selected, though the record
        // still becomes current below.
        index = -1;
    }
    SelectLine(index);
    m_current = record;
}

void DBRecordListBox::RemoveRecords(bool all)
{
    if (all)
    {
        m_records.clear();
        Clear();
    }
    else
    {
        // Walks backwards, so erasing entry i does not shift the entries still to be visited; null
        // entries are removed as well.
        for (int i = int(m_records.size()) - 1; i >= 0; --i)
            if (!m_records[i] || m_records[i]->IsBookmarkRemovable())
                RemoveLine(i);
    }
    SetSelection(wxNOT_FOUND);
    m_current = nullptr;
}

void DBRecordListBox::RemoveCurrentRecord()
{
    if (!m_current || !m_current->IsBookmarkRemovable())
        return;
    const int index = IndexOf(m_current);
    if (index < 0 || unsigned(index) >= GetCount())
        return;
    RemoveLine(index);
    SetSelection(wxNOT_FOUND);
    m_current = nullptr;
}

void DBRecordListBox::RemoveRecord(DatabaseRecord* record)
{
    // Cleared before the removal, so the reselection in RemoveLine finds no line for this record
    // and selects none.
    if (record == m_current)
        m_current = nullptr;
    const int index = IndexOf(record);
    if (index >= 0)
        RemoveLine(index);
}

void DBRecordListBox::ClearSelection()
{
    SetSelection(wxNOT_FOUND);
    m_current = nullptr;
}

void DBRecordListBox::OnSelected(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    if (index < 0 || size_t(index) >= m_records.size() || !m_records[index])
        return;
    m_current = m_records[index];
    // The list is still inside its own handling of the click or key: the
    // record opens afterwards, and only while the list still holds it.
    CallAfter([this, record = m_current] {
        if (IndexOf(record) < 0)
            return;
        m_reported.SetRecord(record);
        SendEditorEvent(this, DBRecordListCtrlSelectedEvent, &m_reported);
    });
}

void DBRecordListBox::SelectLine(int index)
{
    if (index < 0)
    {
        SetSelection(wxNOT_FOUND);
        return;
    }
    SetSelection(index);
    // The toolkit's arrows go on from its cursor, which a selection made
    // here leaves where the last key or click put it.
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    // Events are held while the cursor moves, so placing the cursor raises no selection event of
    // its own.
    GTKDisableEvents();
    gtk_tree_view_set_cursor(m_treeview, path, nullptr, FALSE);
    GTKEnableEvents();
    gtk_tree_path_free(path);
}

int DBRecordListBox::IndexOf(const DatabaseRecord* record) const
{
    const auto found = std::find(m_records.begin(), m_records.end(), record);
    return found == m_records.end() ? -1 : int(found - m_records.begin());
}

void DBRecordListBox::RemoveLine(int index)
{
    m_records.erase(m_records.begin() + index);
    if (unsigned(index) < GetCount())
        Delete(index);
    // The toolkit selects a neighbour of a line removed under its cursor.
    SelectLine(IndexOf(m_current));
}
