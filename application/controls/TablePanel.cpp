#include "application/controls/TablePanel.h"

#include <algorithm>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/weakref.h>

#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/DatePanel.h"
#include "application/controls/SpinCtrlPanel.h"
#include "application/controls/EditorValueControls.h"

wxIMPLEMENT_DYNAMIC_CLASS(TablePanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(TablePanelXmlHandler, wxXmlResourceHandler);

namespace
{

// Queued to a grid's window once the toolkit has placed its cells on
// screen.
wxDEFINE_EVENT(RowGridPlacedEvent, wxCommandEvent);

// A separator of the grid: a spacer one pixel across that the grid's paint
// handler draws as a line. Separators are no windows, so a grid of many
// rows holds only the windows of its cells.
void AddLine(wxSizer* sizer, long orientation)
{
    const bool vertical = orientation == wxVERTICAL;
    sizer->Add(vertical ? 1 : 0, vertical ? 0 : 1, 0, wxEXPAND);
}

// Draws every spacer of the window's grid as a line along its longer side.
void PaintSeparators(wxPaintEvent& event)
{
    auto* window = dynamic_cast<wxScrolledWindow*>(event.GetEventObject());
    if (!window)
        return;
    wxPaintDC dc(window);
    window->DoPrepareDC(dc);
    wxSizer* grid = window->GetSizer();
    if (!grid)
        return;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    for (wxSizerItem* item : grid->GetChildren())
    {
        if (!item->IsSpacer())
            continue;
        const wxRect line = item->GetRect();
        if (line.width <= line.height)
            dc.DrawLine(line.x, line.y, line.x, line.GetBottom() + 1);
        else
            dc.DrawLine(line.x, line.y, line.GetRight() + 1, line.y);
    }
}

// Destroys the window's children from the first: each leaves the front of
// its parent's list, so many rows go in time linear in their number.
void DestroyChildrenInOrder(wxWindow* window)
{
    const wxWindowList children = window->GetChildren();
    for (wxWindow* child : children)
        delete child;
}

} // namespace

void AddCentredCell(wxWindow* window, wxSizer* sizer)
{
    sizer->Add(window, 0, wxALL | wxALIGN_CENTER_VERTICAL, kTableCellBorder);
}

TablePanel::~TablePanel()
{
    m_rows.Empty();
}

bool TablePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    const bool loaded = LoadLayout(this, parent, "TablePanel", &creation);
    m_rows.SetWindow(FindLayoutControl<wxScrolledWindow>(this, "ScrolledWindow"));
    // The buttons' own events only: a table inside a table's page never
    // hears the other's buttons.
    if (auto* add = FindLayoutControl<wxButton>(this, "Add"))
        add->Bind(wxEVT_BUTTON, &TablePanel::OnAdd, this);
    if (auto* remove = FindLayoutControl<wxButton>(this, "Delete"))
        remove->Bind(wxEVT_BUTTON, &TablePanel::OnDelete, this);
    return loaded;
}

void RowGrid::Empty()
{
    m_makeRowData = nullptr;
    m_grid = nullptr;
    m_rowCount = 0;
    m_measureWhenPlaced = false;
    if (!m_scrolled)
        return;
    g_signal_handlers_disconnect_by_data(m_scrolled->GetHandle(), this);
    m_scrolled->Unbind(RowGridPlacedEvent, &RowGrid::OnPlaced, this);
    m_scrolled->SetSizer(nullptr); // deletes the old sizer
    DestroyChildrenInOrder(m_scrolled);
}

void RowGrid::Clear()
{
    Empty();
    if (!m_scrolled)
        return;
    m_scrolled->Unbind(wxEVT_PAINT, &PaintSeparators);
    m_scrolled->Bind(wxEVT_PAINT, &PaintSeparators);
    m_scrolled->Bind(RowGridPlacedEvent, &RowGrid::OnPlaced, this);
    g_signal_connect_after(m_scrolled->GetHandle(), "map", G_CALLBACK(&RowGrid::Mapped), this);
    g_signal_connect_after(m_scrolled->GetHandle(), "size-allocate", G_CALLBACK(&RowGrid::Allocated), this);
    auto* grid = new wxFlexGridSizer(GetGridColumnCount(), 0, 0);
    for (int column : m_growableColumns)
        if (column >= 0 && column < m_columnCount)
            grid->AddGrowableCol(size_t(2 * column + 2));
    if (m_headers.size() == m_columnCount)
    {
        AddCentredCell(new wxStaticText(m_scrolled, wxID_ANY, wxEmptyString), grid);
        for (const wxString& header : m_headers)
        {
            AddLine(grid, wxVERTICAL);
            AddCentredCell(new wxStaticText(m_scrolled, wxID_ANY, header), grid);
        }
    }
    m_scrolled->SetSizer(grid);
    m_grid = grid;
}

wxString RowGrid::RowBoxName(int row) const
{
    return wxString::Format(m_rowBoxFormat, row);
}

wxCheckBox* RowGrid::FindRowBox(int row) const
{
    return m_scrolled ? dynamic_cast<wxCheckBox*>(m_scrolled->FindWindow(RowBoxName(row))) : nullptr;
}

void RowGrid::ClearTicks() const
{
    for (int row = 0; row < m_rowCount; ++row)
        if (wxCheckBox* box = FindRowBox(row))
            box->SetValue(false);
}

wxCheckBox* RowGrid::StartRow(RowDataMaker makeRowData, bool ticked)
{
    m_makeRowData = nullptr;
    if (!m_scrolled || !m_grid)
        return nullptr;
    for (int i = 0; i < GetGridColumnCount(); ++i)
        AddLine(m_grid, wxHORIZONTAL);
    const wxString name = RowBoxName(m_rowCount);
    wxCheckBox* box = NewTickBox(m_scrolled, wxXmlResource::GetXRCID(name), name);
    box->SetValue(ticked);
    box->SetClientObject(makeRowData());
    AddCentredCell(box, m_grid);
    ++m_rowCount;
    m_makeRowData = std::move(makeRowData);
    return box;
}

bool RowGrid::StartCell()
{
    if (!m_scrolled || !m_grid || !m_makeRowData)
        return false;
    AddLine(m_grid, wxVERTICAL);
    return true;
}

wxCheckBox* NewTickBox(wxWindow* parent, wxWindowID id, const wxString& name)
{
    return new wxCheckBox(parent, id, " ", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
}

void SetFixedWidth(wxWindow* cell, int width, bool atLeastBest)
{
    if (atLeastBest)
        width = std::max(width, NaturalWidth(cell));
    cell->SetMinSize(wxSize(width, cell->GetMinSize().y));
    cell->SetMaxSize(wxSize(width, -1));
}

void RowGrid::AddCell(wxWindow* cell, int width, bool expand, int align)
{
    cell->SetClientObject(m_makeRowData());
    // Composite cells and spin controls are never cut below what they need.
    if (width > 0)
        SetFixedWidth(cell, width,
                      !dynamic_cast<wxCheckBox*>(cell) && !dynamic_cast<wxComboBox*>(cell) &&
                          !dynamic_cast<DBRecordPanel*>(cell));
    // An expanding cell fills its grid cell, so it takes no alignment.
    m_grid->Add(cell, 0, wxALL | (expand ? int(wxEXPAND) : int(wxALIGN_CENTER_VERTICAL) | align), kTableCellBorder);
}

DBRecordPanel* RowGrid::AddRecordCell(BaseDatabaseTable* table, DatabaseRecord* record, wxWindowID id, int width,
                                      bool expand, const Filter* fixedFilter)
{
    if (!StartCell())
        return nullptr;
    auto* picker = new DBRecordPanel();
    picker->Create(m_scrolled, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    picker->SetTable(table);
    picker->SetRecord(record);
    if (fixedFilter)
        picker->SetFixedFilter(*fixedFilter);
    AddCell(picker, width, expand);
    return picker;
}

EditorSpinCtrl* RowGrid::NewSpinCell(int min, int max, wxWindowID id)
{
    if (!StartCell())
        return nullptr;
    auto* spin = new EditorSpinCtrl(m_scrolled, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                    min, max, min);
    spin->SetRange(min, max);
    return spin;
}

SpinCtrlPanel* RowGrid::NewOptionalSpinCell(int min, int max, int invalid, wxWindowID id)
{
    if (!StartCell())
        return nullptr;
    auto* panel = new SpinCtrlPanel();
    panel->Create(m_scrolled, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    panel->SetInvalidValue(invalid);
    panel->SetMin(min);
    panel->SetMax(max);
    return panel;
}

DatePanel* RowGrid::AddDateCell(const ShortDate& date, wxWindowID id, int width)
{
    if (!StartCell())
        return nullptr;
    auto* panel = new DatePanel();
    panel->Create(m_scrolled, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    panel->SetDate(date);
    AddCell(panel, width, false);
    return panel;
}

wxCheckBox* RowGrid::AddCheckCell(bool value, wxWindowID id)
{
    if (!StartCell())
        return nullptr;
    wxCheckBox* box = NewTickBox(m_scrolled, id, "check");
    box->SetValue(value);
    AddCell(box, 0, false, wxALIGN_CENTER_HORIZONTAL);
    return box;
}

wxComboBox* RowGrid::AddChoiceCell(wxWindowID id, int width, bool expand, bool sorted)
{
    if (!StartCell())
        return nullptr;
    auto* combo = new wxComboBox(m_scrolled, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY | (sorted ? wxCB_SORT : 0), wxDefaultValidator, "comboBox");
    AddCell(combo, width, expand);
    return combo;
}

int NaturalWidth(wxWindow* window)
{
    // The best size is capped by the maximum size.
    const wxSize max = window->GetMaxSize();
    if (max == wxDefaultSize)
        return window->GetBestSize().x;
    window->SetMaxSize(wxDefaultSize);
    window->InvalidateBestSize();
    const int width = window->GetBestSize().x;
    window->SetMaxSize(max);
    window->InvalidateBestSize();
    return width;
}

void RowGrid::WidenFixedColumns()
{
    if (!m_grid || m_grid->GetCols() <= 0)
        return;
    const size_t columns = size_t(m_grid->GetCols());
    const auto fixedCell = [](wxSizerItem* item) {
        wxWindow* cell = item->IsWindow() ? item->GetWindow() : nullptr;
        return cell && cell->GetMaxSize().x > 0 ? cell : nullptr;
    };
    std::vector<int> widths(columns, 0);
    const wxSizerItemList& items = m_grid->GetChildren();
    size_t index = 0;
    for (auto it = items.begin(); it != items.end(); ++it, ++index)
        if (wxWindow* cell = fixedCell(*it))
            widths[index % columns] = std::max(widths[index % columns], NaturalWidth(cell));
    index = 0;
    for (auto it = items.begin(); it != items.end(); ++it, ++index)
        if (wxWindow* cell = fixedCell(*it); cell && cell->GetMinSize().x < widths[index % columns])
            SetFixedWidth(cell, widths[index % columns]);
}

void RowGrid::UpdateLayout()
{
    if (!m_scrolled)
        return;
    WidenFixedColumns();
    m_scrolled->Layout();
    m_scrolled->SetScrollRate(5, 5);
    m_scrolled->FitInside();
    m_scrolled->Refresh();
    m_measureWhenPlaced = true;
}

// A list asks for its full width (its button and text) only once it is on
// screen and the toolkit has placed it there at least once: rows made on a
// hidden tab were placed before the tab shows, new rows on screen are
// placed after. Measured again at both, the last time once placed on
// screen.
void RowGrid::Mapped(void*, void* grid)
{
    static_cast<RowGrid*>(grid)->MeasureWhenShown(false);
}

void RowGrid::Allocated(void*, void*, void* grid)
{
    static_cast<RowGrid*>(grid)->MeasureWhenShown(true);
}

void RowGrid::MeasureWhenShown(bool last)
{
    if (!m_measureWhenPlaced || !m_scrolled->IsShownOnScreen())
        return;
    m_measureWhenPlaced = !last;
    // Queued: no layout while the toolkit shows or places the rows.
    m_scrolled->GetEventHandler()->QueueEvent(new wxCommandEvent(RowGridPlacedEvent));
}

void RowGrid::OnPlaced(wxCommandEvent&)
{
    if (!m_grid)
        return;
    WidenFixedColumns();
    m_scrolled->Layout();
    m_scrolled->FitInside();
}

void TablePanel::OnAdd(wxCommandEvent&)
{
    SendEditorEvent(this, TablePanelAddEvent);
}

void TablePanel::OnDelete(wxCommandEvent&)
{
    if (!m_rows.GetWindow())
        return;
    // The ticked rows first: a page that rebuilds the table early leaves
    // the rows it destroyed unreported instead of reporting freed ones.
    std::vector<wxWeakRef<wxCheckBox>> ticked;
    for (int row = 0; row < m_rows.GetRowCount(); ++row)
        if (wxCheckBox* box = m_rows.FindRowBox(row); box && box->IsChecked())
            ticked.emplace_back(box);
    for (const wxWeakRef<wxCheckBox>& box : ticked)
        if (box)
            SendEditorEvent(this, TablePanelDeleteRowEvent, box->GetClientObject());
    SendEditorEvent(this, TablePanelDeletedEvent);
}

void TablePanelXmlHandler::ReadAttributes(TablePanel& panel)
{
    panel.SetColumnCount(static_cast<uint8_t>(GetLong("ColumnCount", 0)));

    std::vector<int> growable;
    wxStringTokenizer columns(GetParamValue("GrowableColumns"), ",");
    while (columns.HasMoreTokens())
    {
        long column = 0;
        if (columns.GetNextToken().Trim(true).Trim(false).ToLong(&column, 10))
            growable.push_back(static_cast<int>(column));
    }
    panel.SetGrowableColumns(growable);

    wxArrayString headers;
    if (HasParam("Headers"))
        headers = wxSplit(GetText("Headers"), '|', '\0');
    panel.SetHeaders(headers);
}
