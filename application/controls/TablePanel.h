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
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"

class BaseDatabaseTable;
class DatabaseRecord;
class DBRecordPanel;
class EditorSpinCtrl;
class Filter;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxFlexGridSizer;
class wxScrolledWindow;

class TablePanel : public wxPanel
{
public:
    TablePanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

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
    // Starts a row for the part; its tick box and each cell added until the
    // next row hold a TemplateClientData<Part> of it.
    template <class Part>
    void AddRow(Part part)
    {
        StartRow([part] { return new TemplateClientData<Part>(part); });
    }
    // The cells of the current row. Each returns null, and makes nothing,
    // before the first Clear or before a row is started.
    // A record picker over the table (null: no Select) showing the record;
    // the fixed filter, when given, narrows what the search offers.
    DBRecordPanel* AddRecordCell(BaseDatabaseTable* table, DatabaseRecord* record, wxWindowID id, int width,
                                 bool expand = false, const Filter* fixedFilter = nullptr);
    EditorSpinCtrl* AddSpinCell(int min, int max, int value, wxWindowID id, int width, bool expand = false);
    // An empty, sorted, read-only combo box for the page to fill and select.
    wxComboBox* AddChoiceCell(wxWindowID id, int width, bool expand = false);
    // Fits the scrolled area to the rows; the page calls it after the last.
    void UpdateLayout();

    // Rows added since the last Clear.
    int GetRowCount() const { return m_rowCount; }
    // The tick box of a row, found inside this table's own grid; null when
    // there is none.
    wxCheckBox* FindRowBox(int row) const;
    static wxString RowBoxName(int row);
    // Gives a cell the width as its minimum and maximum; atLeastBest widens
    // it to what the control needs to show itself whole (a spin control's
    // buttons).
    static void SetFixedWidth(wxWindow* cell, int width, bool atLeastBest = false);

    // The part of a row event (its client object) or of a cell event (the
    // cell's client object, also when the event carries one of its own, as
    // a record picker's does); a null part when there is neither.
    template <class Part>
    static Part GetRowPart(const wxCommandEvent& event)
    {
        auto* typed = dynamic_cast<TemplateClientData<Part>*>(event.GetClientObject());
        if (!typed)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                typed = dynamic_cast<TemplateClientData<Part>*>(window->GetClientObject());
        return typed ? typed->GetData() : Part();
    }

private:
    using RowDataMaker = std::function<wxClientData*()>;

    void StartRow(RowDataMaker makeRowData);
    // Adds the separator in front of a cell; false when no cell can be added.
    bool StartCell();
    void AddCell(wxWindow* cell, int width, bool expand);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxScrolledWindow* m_scrolled = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    wxArrayString m_headers;
    std::vector<int> m_growableColumns;
    uint8_t m_columnCount = 0;
    int m_rowCount = 0;
    // Makes the client object of each window of the current row.
    RowDataMaker m_makeRowData;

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
