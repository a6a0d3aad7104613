/*
 * Implements virtual report lists that read their rows on demand instead of storing text. The
 * toolkit calls OnGetItemText for each visible cell. That call fetches the row through the
 * subclass's GetItemAt and reads one property, with the context record handed to the rows only for
 * the read. Selections from the toolkit, from keys and from code all pass through m_current, and
 * m_held draws the current row selected. Subclasses report the current row through their Post
 * methods and supply the sort state that column clicks change: either a search's results or a
 * copied array.
 */
#include "application/controls/PropertiedListCtrl.h"

#include <wx/intl.h>

#include "application/EditorEvents.h"
#include "application/controls/ShownText.h"
#include "database/DatabaseRecord.h"
#include "database/search/SearchData.h"

// Registers run-time type information so each of these classes can be created from its class name.
wxIMPLEMENT_DYNAMIC_CLASS(DBRecordListCtrl, wxListCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(PropertiedListCtrl, wxListCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(DBRecordListCtrlXmlHandler, wxXmlResourceHandler);
wxIMPLEMENT_DYNAMIC_CLASS(PropertiedListCtrlXmlHandler, wxXmlResourceHandler);

namespace
{

// The property read for a cell whose column has no entry in m_columns, as in the single
// header-less column shown when no columns are set.
constexpr uint32_t kNameTag = PropertyTag("name");

// Hands the property context to the rows while one cell is read, and takes
// it back on every path.
class PropertyContextScope
{
public:
    explicit PropertyContextScope(DatabaseRecord* context) { SetPropertyContextRecord(context); }
    ~PropertyContextScope() { SetPropertyContextRecord(nullptr); }
    PropertyContextScope(const PropertyContextScope&) = delete;
    PropertyContextScope& operator=(const PropertyContextScope&) = delete;
};

} // namespace

bool BasePropertiedListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                    const wxValidator& validator, const wxString& name)
{
    // The virtual style is what makes the toolkit ask OnGetItemText for each cell; the single
    // selection keeps m_current one row.
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL, validator,
                            name))
        return false;
    Bind(wxEVT_LIST_ITEM_SELECTED, &BasePropertiedListCtrl::OnSelected, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &BasePropertiedListCtrl::OnActivated, this);
    Bind(wxEVT_KEY_DOWN, &BasePropertiedListCtrl::OnKeyDown, this);
    Bind(wxEVT_LIST_COL_CLICK, &BasePropertiedListCtrl::OnColumnClick, this);
    Bind(wxEVT_SIZE, &BasePropertiedListCtrl::OnSize, this);
    RebuildColumns();
    return true;
}

// Removes exactly the handlers Create bound; an Unbind that finds no binding only returns false,
// so this also holds if Create failed before binding.
BasePropertiedListCtrl::~BasePropertiedListCtrl()
{
    Unbind(wxEVT_LIST_ITEM_SELECTED, &BasePropertiedListCtrl::OnSelected, this);
    Unbind(wxEVT_LIST_ITEM_ACTIVATED, &BasePropertiedListCtrl::OnActivated, this);
    Unbind(wxEVT_KEY_DOWN, &BasePropertiedListCtrl::OnKeyDown, this);
    Unbind(wxEVT_LIST_COL_CLICK, &BasePropertiedListCtrl::OnColumnClick, this);
    Unbind(wxEVT_SIZE, &BasePropertiedListCtrl::OnSize, this);
}

void BasePropertiedListCtrl::SetColumns(const PropertyColumnList& columns)
{
    m_columns = columns;
    RebuildColumns();
}

void BasePropertiedListCtrl::RebuildColumns()
{
    // Deleting from the last column down leaves the lower indices in place while the loop runs.
    for (int i = GetColumnCount() - 1; i >= 0; --i)
        DeleteColumn(i);
    if (m_columns.IsEmpty())
    {
        InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, -1);
        SetWindowStyleFlag(GetWindowStyleFlag() | wxLC_NO_HEADER);
        // Before the first layout the client width can be 0; the column then keeps its default
        // width until OnSize stretches it.
        const int width = GetClientSize().x;
        if (width > 0)
            SetColumnWidth(0, width);
        return;
    }
    // The header is shown again for explicit columns, each with its own width: widths 120 and 80
    // give columns 0 and 1 of 120 and 80.
    SetWindowStyleFlag(GetWindowStyleFlag() & ~long(wxLC_NO_HEADER));
    for (size_t i = 0; i < m_columns.GetCount(); ++i)
    {
        const PropertyColumn* column = m_columns.GetAt(i);
        InsertColumn(long(i), column->header, wxLIST_FORMAT_LEFT, column->width);
    }
}

void BasePropertiedListCtrl::RefreshItems()
{
    DeleteAllItems();
    // The rows may now be other objects, so the old current pointer is dropped before the toolkit
    // can ask about it.
    m_current = nullptr;
    SetItemCount(GetRowCount());
    // The toolkit's keys move a cursor that the rows took away, and it puts
    // one on the first row only when the focus comes in.
    if (GetItemCount() > 0)
        SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    Refresh();
}

void BasePropertiedListCtrl::ForgetRows()
{
    // The base pointers are cleared first, then the subclass drops its source, so GetItemAt
    // returns null and every remaining row draws empty.
    m_current = nullptr;
    m_context = nullptr;
    DropRows();
}

void BasePropertiedListCtrl::SelectItem(Propertied* item)
{
    const long index = IndexOf(item);
    if (index != wxNOT_FOUND)
        SelectIndex(index);
}

long BasePropertiedListCtrl::IndexOf(Propertied* item) const
{
    // A linear scan that compares pointers; a row listed twice gives its first index.
    if (!item)
        return wxNOT_FOUND;
    const long count = GetItemCount();
    for (long index = 0; index < count; ++index)
    {
        if (GetItemAt(index) == item)
            return index;
    }
    return wxNOT_FOUND;
}

void BasePropertiedListCtrl::SelectIndex(long index)
{
    // m_current must be set before Draw, since m_held finds the row to draw through
    // IndexOf(m_current); the selection events the drawing raises see IsDrawing and post nothing.
    m_current = GetItemAt(index);
    m_held.Draw(index);
}

void BasePropertiedListCtrl::ChooseRow(long index)
{
    Propertied* row = GetItemAt(index);
    if (!row)
        return;
    // Compared before SelectIndex replaces m_current: Space on the row that is already current
    // redraws it but reports nothing.
    const bool held = row == m_current;
    SelectIndex(index);
    if (!held)
        PostSelected();
}

wxString BasePropertiedListCtrl::OnGetItemText(long item, long column) const
{
    // Counted before the null check, so requests for rows that read as empty count too.
    ++m_textRequests;
    Propertied* row = GetItemAt(item);
    if (!row)
        return wxString();
    // The scope lives until the return, so the context is set for GetProperty and ShownText and
    // cleared even if either throws.
    PropertyContextScope context(m_context);
    // With no columns set, column 0 finds no entry (GetAt(0) on an empty list is null) and the
    // row's name is shown.
    const PropertyColumn* shown = column >= 0 ? m_columns.GetAt(size_t(column)) : nullptr;
    PropertyValue value;
    row->GetProperty(shown ? shown->property : kNameTag, value);
    return ShownText(value.GetText());
}

void BasePropertiedListCtrl::OnSelected(wxListEvent& event)
{
    m_current = GetItemAt(event.GetIndex());
    // A selection raised by m_held's own drawing only updates m_current; one from the user also
    // reports.
    if (!m_held.IsDrawing())
        PostSelected();
}

void BasePropertiedListCtrl::OnActivated(wxListEvent& event)
{
    // Opened is chosen, as by the first click of a double click; past the
    // rows nothing is current.
    ChooseRow(event.GetIndex());
    // Past the rows GetItemAt is null, so nothing is current and the Post methods of both
    // subclasses report nothing.
    m_current = GetItemAt(event.GetIndex());
    PostActivated();
}

long BasePropertiedListCtrl::RowChosenByKey(const wxKeyEvent& event) const
{
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // Any modifier leaves the key to the toolkit.
    if (focused == wxNOT_FOUND || event.GetModifiers() != wxMOD_NONE)
        return wxNOT_FOUND;
    switch (event.GetKeyCode())
    {
    case WXK_SPACE:
        return focused;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        // Example with 5 rows: Up on row 0 and Down on row 4 return that row; Down on row 2
        // returns wxNOT_FOUND and the toolkit moves its cursor to row 3.
        return focused == 0 ? focused : wxNOT_FOUND;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return focused == GetItemCount() - 1 ? focused : wxNOT_FOUND;
    default:
        return wxNOT_FOUND;
    }
}

void BasePropertiedListCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
    {
        // The focused list has a current row (the selected one, else the
        // first), which the toolkit activates only once it is selected;
        // Enter opens it either way, as a double click does.
        const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (row != wxNOT_FOUND)
        {
            // The event goes through the handler chain like a real activation, so OnActivated and
            // any outside handler both see it; returning without Skip keeps the toolkit from
            // acting on the key as well.
            wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, GetId());
            activated.SetEventObject(this);
            activated.m_itemIndex = row;
            GetEventHandler()->ProcessEvent(activated);
            return;
        }
    }
    // The toolkit selects the row its cursor moves to, and nothing for a
    // key that leaves the cursor where it is; Space would activate the
    // selected row. Ctrl+Space unselects the selected row, which is then
    // drawn selected again as after a click beside the rows.
    const long chosen = RowChosenByKey(event);
    if (chosen != wxNOT_FOUND)
    {
        ChooseRow(chosen);
        return;
    }
    // The key still reaches the toolkit; Delete additionally reports the current row, and nothing
    // when none is current.
    event.Skip();
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
        PostDelete();
}

void BasePropertiedListCtrl::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    // An empty list takes the sort too: the next search uses it.
    if (column < 0 || column >= GetColumnCount())
        return;
    // Without explicit columns the single column maps to the name. Example: clicking the sorted
    // column flips descending; clicking another sorts by it ascending.
    const PropertyColumn* clicked = m_columns.GetAt(size_t(column));
    const uint32_t tag = clicked ? clicked->property : kNameTag;
    if (tag == GetSortProperty())
    {
        SetSortDescending(!GetSortDescending());
    }
    else
    {
        SetSortProperty(tag);
        SetSortDescending(false);
    }
    // The chosen row stays chosen, drawn in its new place.
    Propertied* held = m_current;
    Sort();
    RefreshItems();
    SelectItem(held);
}

void BasePropertiedListCtrl::OnSize(wxSizeEvent& event)
{
    // Skipped so the toolkit still lays itself out; only the single stretched column is resized
    // here.
    event.Skip();
    if (m_columns.IsEmpty() && GetColumnCount() > 0)
    {
        const int width = GetClientSize().x;
        if (width > 0)
            SetColumnWidth(0, width);
    }
}

void DBRecordListCtrl::SetSearchData(SearchData* data)
{
    m_searchData = data;
    // Also clears m_current, since the new results may hold other records.
    RefreshItems();
}

void DBRecordListCtrl::DropRows()
{
    m_searchData = nullptr;
    // m_reported keeps the last reported record until this, so it is cleared with the data.
    m_reported.SetRecord(nullptr);
}

DatabaseRecord* DBRecordListCtrl::GetSelectedRecord() const
{
    // Null when nothing is current or the current row is not a DatabaseRecord.
    return dynamic_cast<DatabaseRecord*>(m_current);
}

void DBRecordListCtrl::SelectRecord(DatabaseRecord* record)
{
    SelectItem(record);
}

int DBRecordListCtrl::GetRowCount() const
{
    return m_searchData ? int(m_searchData->GetResults().GetCount()) : 0;
}

Propertied* DBRecordListCtrl::GetItemAt(long index) const
{
    if (!m_searchData || index < 0)
        return nullptr;
    // Negative indices are refused above; the results list itself answers other indices.
    return m_searchData->GetResults().GetAt(size_t(index));
}

void DBRecordListCtrl::Post(wxEventType type)
{
    DatabaseRecord* record = GetSelectedRecord();
    if (!record)
        return;
    // One client data object is reused for every report and holds the last reported record.
    m_reported.SetRecord(record);
    SendEditorEvent(this, type, &m_reported);
}

void DBRecordListCtrl::PostSelected()
{
    Post(DBRecordListCtrlSelectedEvent);
}

void DBRecordListCtrl::PostActivated()
{
    Post(DBRecordListCtrlActivatedEvent);
}

void DBRecordListCtrl::PostDelete()
{
    Post(DBRecordListCtrlDeleteEvent);
}

uint32_t DBRecordListCtrl::GetSortProperty() const
{
    // Without search data the sort reads as PropertyTag("NULL") and ascending, and the setters
    // below do nothing.
    return m_searchData ? m_searchData->GetSortProperty() : PropertyTag("NULL");
}

void DBRecordListCtrl::SetSortProperty(uint32_t tag)
{
    if (m_searchData)
        m_searchData->SetSortProperty(tag);
}

bool DBRecordListCtrl::GetSortDescending() const
{
    return m_searchData && m_searchData->IsSortDescending();
}

void DBRecordListCtrl::SetSortDescending(bool descending)
{
    if (m_searchData)
        m_searchData->SetSortDescending(descending);
}

void DBRecordListCtrl::Sort()
{
    if (m_searchData)
        m_searchData->SortResults();
}

void PropertiedListCtrl::SetItems(const PropertiedArray& items, Propertied* chosen)
{
    // All three must match, so a changed row count or a different chosen row still rebuilds the
    // rows.
    if (items == m_items && chosen == m_current && GetItemCount() == GetRowCount())
    {
        Refresh();
        return;
    }
    m_items.Assign(items);
    RefreshItems();
    SelectItem(chosen);
}

void PropertiedListCtrl::DropRows()
{
    m_items.Clear();
    m_reported.SetItem(nullptr);
}

Propertied* PropertiedListCtrl::GetItemAt(long index) const
{
    // Indices outside the int32_t range are refused instead of being truncated by the cast.
    return index < 0 || index > INT32_MAX ? nullptr : m_items.GetAt(int32_t(index));
}

void PropertiedListCtrl::Post(wxEventType type)
{
    // Unlike the record list, any current part is reported, whatever its type.
    if (!m_current)
        return;
    m_reported.SetItem(m_current);
    SendEditorEvent(this, type, &m_reported);
}

void PropertiedListCtrl::PostSelected()
{
    Post(PropertiedListCtrlSelectedEvent);
}

void PropertiedListCtrl::PostActivated()
{
    Post(PropertiedListCtrlActivatedEvent);
}

void PropertiedListCtrl::PostDelete()
{
    Post(PropertiedListCtrlDeleteEvent);
}
