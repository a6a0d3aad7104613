// A scrolled grid of record parts: a header row, one row per part with a
// tick box in front, and Add and Delete buttons.
//
// How a page uses it (the layout names the panel, e.g. "Debts"):
//   table->Clear();
//   for (ClubDebt* debt : debts) {
//       table->AddRow(debt); // each window of the row gets its own client object of the part
//       table->AddSpinCell(0, 1000000, debt->GetAmount(), XRCID("DebtAmount"), 90);
//       table->AddRecordCell(database->clubTable, debt->GetClub(), XRCID("DebtClub"), 150, true);
//       wxComboBox* kind = table->AddChoiceCell(XRCID("DebtKind"), 120); // the page fills it
//   }
//   table->UpdateLayout();
// The page binds the cells' events by the ids it gave and finds the part
// with TablePanel::GetRowPart<ClubDebt*>(event). It binds TablePanelAddEvent
// (append a part, rebuild), TablePanelDeleteRowEvent (delete the event's
// part) and TablePanelDeletedEvent (rebuild) by the table's own id.
// The grid itself is a RowGrid, which also serves a scrolled window of a
// page's own layout (see ListSection.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"
#include "application/controls/SpinCtrlPanel.h"

class BaseDatabaseTable;
class DatabaseRecord;
class DBRecordPanel;
class DatePanel;
class Filter;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxSizer;

// The border round each cell of a grid of rows.
constexpr int kTableCellBorder = 2;
// Adds a label or tick box to a grid of rows, centred in its row.
void AddCentredCell(wxWindow* window, wxSizer* sizer);

// The grid of rows inside a scrolled window: the header row, then per row a
// separator line and the row's tick box and cells. It owns nothing but what
// it puts into the window; a page's list section and TablePanel both use it.
class RowGrid
{
public:
    // The window the rows go into; the grid starts at the next Clear.
    void SetWindow(wxScrolledWindow* scrolled) { m_scrolled = scrolled; }
    wxScrolledWindow* GetWindow() const { return m_scrolled; }
    // The name of a row's tick box, a format with one %i for the row.
    void SetRowBoxFormat(const wxString& format) { m_rowBoxFormat = format; }

    // The grid's shape; it takes effect at the next Clear.
    void SetColumnCount(uint8_t count) { m_columnCount = count; }
    void SetGrowableColumns(const std::vector<int>& columns) { m_growableColumns = columns; }
    void SetHeaders(const wxArrayString& headers) { m_headers = headers; }
    uint8_t GetColumnCount() const { return m_columnCount; }
    const std::vector<int>& GetGrowableColumns() const { return m_growableColumns; }
    const wxArrayString& GetHeaders() const { return m_headers; }
    // Columns of the grid: the tick box, then a separator and a cell for
    // each data column.
    int GetGridColumnCount() const { return 2 * m_columnCount + 1; }

    // Destroys every row and starts a new grid with its header row.
    void Clear();
    // Destroys every row and the header: the window is left empty.
    void Empty();
    // Starts a row for the part; its tick box and each cell added until the
    // next row hold a TemplateClientData<Part> of it. The tick box is
    // named by the row's index.
    template <class Part>
    wxCheckBox* AddRow(Part part, bool ticked = false)
    {
        return StartRow([part] { return new TemplateClientData<Part>(part); }, ticked);
    }
    // The cells of the current row. Each returns null, and makes nothing,
    // before the first Clear or before a row is started.
    // A record picker over the table (null: no Select) showing the record;
    // the fixed filter, when given, narrows what the search offers.
    DBRecordPanel* AddRecordCell(BaseDatabaseTable* table, DatabaseRecord* record, wxWindowID id, int width,
                                 bool expand = false, const Filter* fixedFilter = nullptr);
    // A number of the type Stored, shown as stored also outside the range
    // the user may type in.
    template <class Stored>
    EditorSpinCtrl* AddSpinCell(int min, int max, Stored value, wxWindowID id, int width, bool expand = false)
    {
        return PlaceNumberCell(NewSpinCell(min, max, id), value, width, expand);
    }
    // A year: a number cell as above (its entry shows every year of the
    // stored type whole, as every number cell's does).
    template <class Stored>
    EditorSpinCtrl* AddYearCell(int min, int max, Stored value, wxWindowID id, int width)
    {
        return AddSpinCell(min, max, value, id, width);
    }
    // A number that may be unset: invalid is the value that clears its box.
    template <class Stored>
    SpinCtrlPanel* AddOptionalSpinCell(int min, int max, int invalid, Stored value, wxWindowID id, int width)
    {
        return PlaceNumberCell(NewOptionalSpinCell(min, max, invalid, id), value, width, false);
    }
    // A date that may be empty.
    DatePanel* AddDateCell(const ShortDate& date, wxWindowID id, int width);
    // A tick box centred in its cell.
    wxCheckBox* AddCheckCell(bool value, wxWindowID id);
    // An empty read-only combo box (sorted when asked) for the caller to fill
    // and select.
    wxComboBox* AddChoiceCell(wxWindowID id, int width, bool expand = false, bool sorted = true);
    // Widens each column of fixed width to what its widest cell needs to
    // show whole (a chosen name, a list's longest entry), then fits the
    // scrolled area to the rows, and again once the toolkit has placed the
    // rows on screen; the caller calls it after the last row.
    void UpdateLayout();

    // Whether a grid was started (Clear) and rows can be added to it.
    bool HasGrid() const { return m_scrolled && m_grid; }
    // Rows added since the last Clear.
    int GetRowCount() const { return m_rowCount; }
    // The tick box of a row, found inside this grid's own window; null when
    // there is none.
    wxCheckBox* FindRowBox(int row) const;
    wxString RowBoxName(int row) const;
    // Unticks every row's tick box.
    void ClearTicks() const;

    // The part of a row event (its client object) or of a cell event (the
    // cell's client object, also when the event carries one of its own, as
    // a record picker's does); a null part when there is neither.
    template <class Part>
    static Part GetRowPart(const wxCommandEvent& event)
    {
        if (auto* typed = dynamic_cast<TemplateClientData<Part>*>(event.GetClientObject()))
            return typed->GetData();
        return GetWindowPart<Part>(dynamic_cast<wxWindow*>(event.GetEventObject()));
    }
    // The part a window of a row holds; a null part for any other window.
    template <class Part>
    static Part GetWindowPart(wxWindow* window)
    {
        auto* typed = window ? dynamic_cast<TemplateClientData<Part>*>(window->GetClientObject()) : nullptr;
        return typed ? typed->GetData() : Part();
    }

private:
    using RowDataMaker = std::function<wxClientData*()>;

    wxCheckBox* StartRow(RowDataMaker makeRowData, bool ticked);
    // A new spin cell of the current row, not yet placed; null when no cell
    // can be added.
    EditorSpinCtrl* NewSpinCell(int min, int max, wxWindowID id);
    SpinCtrlPanel* NewOptionalSpinCell(int min, int max, int invalid, wxWindowID id);
    static void ShowNumber(EditorSpinCtrl& spin, long long value) { spin.ShowStored(value); }
    static void ShowNumber(SpinCtrlPanel& panel, long long value) { panel.SetValue(value); }
    // Gives the new cell the stored type and value, and places it.
    template <class Cell, class Stored>
    Cell* PlaceNumberCell(Cell* cell, Stored value, int width, bool expand)
    {
        if (!cell)
            return nullptr;
        cell->template SetValueType<Stored>();
        ShowNumber(*cell, static_cast<long long>(value));
        AddCell(cell, width, expand);
        return cell;
    }
    void WidenFixedColumns();
    // The toolkit's reports that the window shows (widget, grid) and that
    // it placed the window's children (widget, allocation, grid); after
    // UpdateLayout each queues a measuring (OnPlaced), until the rows are
    // placed on screen.
    static void Mapped(void* widget, void* grid);
    static void Allocated(void* widget, void* allocation, void* grid);
    void MeasureWhenShown(bool last);
    void OnPlaced(wxCommandEvent& event);
    // Adds the separator in front of a cell; false when no cell can be added.
    bool StartCell();
    void AddCell(wxWindow* cell, int width, bool expand, int align = 0);

    wxScrolledWindow* m_scrolled = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    wxString m_rowBoxFormat = "Selected%i";
    wxArrayString m_headers;
    std::vector<int> m_growableColumns;
    uint8_t m_columnCount = 0;
    int m_rowCount = 0;
    // Set by UpdateLayout until the cells are placed on screen.
    bool m_measureWhenPlaced = false;
    // Makes the client object of each window of the current row.
    RowDataMaker m_makeRowData;
};

// A tick box without a text of its own. Its label is a blank, never empty:
// the toolkit hides an empty label, and a scrolled window moving its
// children on a scroll warns about each hidden part of a windowless child.
wxCheckBox* NewTickBox(wxWindow* parent, wxWindowID id, const wxString& name);

// The width the window needs to show itself whole, whatever maximum it has.
int NaturalWidth(wxWindow* window);
// Gives a cell the width as its minimum and maximum; atLeastBest widens it
// to what the control needs to show itself whole (a spin control's
// buttons).
void SetFixedWidth(wxWindow* cell, int width, bool atLeastBest = false);

// A row grid of its own with Add and Delete buttons below it.
class TablePanel : public wxPanel
{
public:
    TablePanel() = default;
    // The rows go the fast way, not one by one out of the grid's sizer.
    ~TablePanel() override;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // The grid's shape; it takes effect at the next Clear.
    void SetColumnCount(uint8_t count) { m_rows.SetColumnCount(count); }
    void SetGrowableColumns(const std::vector<int>& columns) { m_rows.SetGrowableColumns(columns); }
    void SetHeaders(const wxArrayString& headers) { m_rows.SetHeaders(headers); }
    uint8_t GetColumnCount() const { return m_rows.GetColumnCount(); }
    const std::vector<int>& GetGrowableColumns() const { return m_rows.GetGrowableColumns(); }
    const wxArrayString& GetHeaders() const { return m_rows.GetHeaders(); }
    int GetGridColumnCount() const { return m_rows.GetGridColumnCount(); }

    // The rows, for the cells (see RowGrid).
    RowGrid& Grid() { return m_rows; }
    void Clear() { m_rows.Clear(); }
    template <class Part>
    void AddRow(Part part)
    {
        m_rows.AddRow(part);
    }
    DBRecordPanel* AddRecordCell(BaseDatabaseTable* table, DatabaseRecord* record, wxWindowID id, int width,
                                 bool expand = false, const Filter* fixedFilter = nullptr)
    {
        return m_rows.AddRecordCell(table, record, id, width, expand, fixedFilter);
    }
    template <class Stored>
    EditorSpinCtrl* AddSpinCell(int min, int max, Stored value, wxWindowID id, int width, bool expand = false)
    {
        return m_rows.AddSpinCell(min, max, value, id, width, expand);
    }
    wxComboBox* AddChoiceCell(wxWindowID id, int width, bool expand = false)
    {
        return m_rows.AddChoiceCell(id, width, expand);
    }
    void UpdateLayout() { m_rows.UpdateLayout(); }

    int GetRowCount() const { return m_rows.GetRowCount(); }
    wxCheckBox* FindRowBox(int row) const { return m_rows.FindRowBox(row); }
    static wxString RowBoxName(int row) { return wxString::Format("Selected%i", row); }
    static void SetFixedWidth(wxWindow* cell, int width, bool atLeastBest = false)
    {
        ::SetFixedWidth(cell, width, atLeastBest);
    }
    template <class Part>
    static Part GetRowPart(const wxCommandEvent& event)
    {
        return RowGrid::GetRowPart<Part>(event);
    }

private:
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    RowGrid m_rows;

    wxDECLARE_DYNAMIC_CLASS(TablePanel);
};

// Reads "ColumnCount" (default 0), "GrowableColumns" (indexes split at ",")
// and "Headers" (translated, split at "|").
class TablePanelXmlHandler : public EditorXmlHandlerFor<TablePanel>
{
public:
    TablePanelXmlHandler() : EditorXmlHandlerFor("TablePanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(TablePanelXmlHandler);

protected:
    void ReadAttributes(TablePanel& panel) override;
};
