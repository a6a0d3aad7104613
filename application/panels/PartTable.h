// A table panel of a page bound to a list of parts of the page's record
// (a club's debts, clauses, alternative stadiums): one row per part, one
// cell per declared column, each cell writing its field of its own row's
// part. For example:
//
//   class ClubFinancePanel : public TablePage<ClubPanel, Club>
//   {
//       ClubFinancePanel(wxWindow* parent)
//       {
//           LoadLayout(this, parent, "ClubFinancePanel");
//           Table<ClubDebt>("Debts")
//               .Parts(DebtsOf, AddDebt, RemoveDebt)
//               .Spin("DebtAmount", &ClubDebt::amount, 0, 2000000000)
//               .Codes("DebtSource", kSources, &ClubDebt::source);
//           Table<PlayerBuyBackInfo>("BuyBackInfos")
//               .Parts(...)
//               .Picker("BuyBackPlayer", &Database::personTable, &PlayerBuyBackInfo::person)
//               .Narrowed(PlayersOf);
//       }
//   };
//
// The cells' events are bound on the table panel itself, so two tables of
// one page never hear each other's cells, and a cell finds its part in its
// own client object. Fields may be members of a base of Part. A part taken
// out of the record is cut from its row's windows at once; an add appends
// the new part's row and clears every tick, and the table is rebuilt once
// after a whole delete.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/CodeList.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/TablePanel.h"
#include "application/panels/DatabaseRecordPanel.h"
#include "database/RecordRef.h"
#include "database/search/Filter.h"

class Database;
Database* GetDatabase();

// What a page asks of each of its tables.
class PartTableBase
{
public:
    virtual ~PartTableBase() = default;
    // Rebuilds the rows from the bound record (none without one).
    virtual void Fill() = 0;
    // Drops every row, so no cell can write into a record that goes away.
    virtual void Drop() = 0;
    // How often the rows were rebuilt.
    virtual int GetFillCount() const = 0;
    virtual TablePanel* GetTable() const = 0;
};

template <class Record, class Part>
class PartTable : public PartTableBase
{
public:
    // Default widths: the table panel's own.
    static constexpr int kDefaultWidth = -1;

    using Target = std::function<Record*()>;
    using PartList = std::function<void(Record&, std::vector<Part*>&)>;
    using Adder = std::function<bool(Record&)>;
    using Remover = std::function<void(Record&, Part*)>;
    using RowFilter = std::function<Filter(Record&)>;

    PartTable(wxWindow* page, const char* name, Target target) : m_target(std::move(target))
    {
        TablePanel* table = FindLayoutControl<TablePanel>(page, name);
        m_table = table;
        if (!table)
            return;
        m_add = FindLayoutControl<wxButton>(table, "Add");
        table->Bind(TablePanelAddEvent, &PartTable::OnAdd, this);
        table->Bind(TablePanelDeleteRowEvent, &PartTable::OnDeleteRow, this);
        table->Bind(TablePanelDeletedEvent, &PartTable::OnDeleted, this);
        for (wxEventType type : CellEvents())
            table->Bind(wxEventTypeTag<wxCommandEvent>(type), &PartTable::OnCell, this);
    }
    ~PartTable() override
    {
        // The table outlives this while the page is destroyed.
        if (TablePanel* table = m_table.get())
        {
            table->Unbind(TablePanelAddEvent, &PartTable::OnAdd, this);
            table->Unbind(TablePanelDeleteRowEvent, &PartTable::OnDeleteRow, this);
            table->Unbind(TablePanelDeletedEvent, &PartTable::OnDeleted, this);
            for (wxEventType type : CellEvents())
                table->Unbind(wxEventTypeTag<wxCommandEvent>(type), &PartTable::OnCell, this);
        }
    }
    PartTable(const PartTable&) = delete;
    PartTable& operator=(const PartTable&) = delete;

    // The record's parts in order; add gives false when the record takes
    // no new part (the Add button is then disabled until it does); remove
    // takes the part out of the record and frees it.
    PartTable& Parts(PartList list, Adder add, Remover remove, std::function<bool(Record&)> canAdd = nullptr)
    {
        m_list = std::move(list);
        m_adder = std::move(add);
        m_remover = std::move(remove);
        m_canAdd = std::move(canAdd);
        return *this;
    }

    // A number field of the part in a spin cell with the field's range (a
    // stored value outside it shows as stored); the field takes the low bits
    // of the number.
    template <class Field, class Owner>
    PartTable& Spin(const char* cell, Field Owner::*field, int min, int max, int width = kDefaultWidth,
                    bool expand = false)
    {
        return NumberColumn(cell, field, [=](RowGrid& grid, Field value, wxWindowID id) {
            grid.AddSpinCell(min, max, value, id, width, expand);
        });
    }
    // A year field: a spin cell as above, whose entry shows every year of
    // the field's type whole.
    template <class Field, class Owner>
    PartTable& Year(const char* cell, Field Owner::*field, int min, int max, int width = kDefaultWidth)
    {
        return NumberColumn(cell, field, [=](RowGrid& grid, Field value, wxWindowID id) {
            grid.AddYearCell(min, max, value, id, width);
        });
    }

    // A code field of the part in a sorted choice cell: the entry with the
    // field's code is selected, or none.
    template <size_t N, class Field, class Owner>
    PartTable& Codes(const char* cell, const CodeLabel (&codes)[N], Field Owner::*field)
    {
        const wxWindowID id = XRCID(cell);
        return AddColumn(
            id, wxEVT_COMBOBOX,
            [id, field, &codes](TablePanel& table, Part& part, const Filter*) {
                if (wxComboBox* choice = table.AddChoiceCell(id, kDefaultWidth, true))
                {
                    FillCodeList(*choice, codes);
                    SelectCode(*choice, static_cast<int>(part.*field));
                }
            },
            [field](Part& part, wxWindow& cell, wxCommandEvent& event) {
                auto* choice = dynamic_cast<wxComboBox*>(&cell);
                int code = 0;
                if (choice && GetCode(*choice, event.GetSelection(), code))
                    part.*field = static_cast<Field>(code);
            });
    }

    // A record in a picker cell over a table of the database (a member
    // such as &Database::clubTable), read and written through the part's
    // accessors; the setter gets the chosen record as the getter's class,
    // or null.
    template <class Table, class Get, class Set>
    PartTable& Picker(const char* cell, Table table, Get get, Set set)
    {
        using Field = std::remove_pointer_t<std::decay_t<std::invoke_result_t<Get, Part&>>>;
        const wxWindowID id = XRCID(cell);
        return AddColumn(
            id, DBRecordPanelChangedEvent,
            [=](TablePanel& panel, Part& part, const Filter* filter) {
                Database* database = GetDatabase();
                panel.AddRecordCell(database ? std::invoke(table, *database) : nullptr, std::invoke(get, part), id,
                                    kDefaultWidth, true, filter);
            },
            [set](Part& part, wxWindow&, wxCommandEvent& event) {
                if (const auto* data = dynamic_cast<const DBRecordClientData*>(event.GetClientObject()))
                    std::invoke(set, part, dynamic_cast<Field*>(data->GetRecord()));
            });
    }
    // The same over a reference field of the part.
    template <class Table, class Field, class Owner>
    PartTable& Picker(const char* cell, Table table, RecordRef<Field> Owner::*field)
    {
        return Picker(
            cell, table, [field](Part& part) { return (part.*field).Get(); },
            [field](Part& part, Field* record) { part.*field = record; });
    }
    // Narrows what the last picker's search offers: filter(record) is made
    // once per fill from the bound record.
    PartTable& Narrowed(RowFilter filter)
    {
        if (!m_columns.empty())
            m_columns.back().filter = std::move(filter);
        return *this;
    }

    void Fill() override
    {
        TablePanel* table = m_table.get();
        if (!table)
            return;
        ++m_fillCount;
        wxWindowUpdateLocker frozen(table);
        table->Clear();
        Record* record = m_target();
        EnableAdd(record);
        if (record && m_list)
        {
            const std::vector<Filter> filters = RowFilters(*record);
            for (Part* part : PartsOf(*record))
                AddPartRow(*table, *part, filters);
        }
        table->UpdateLayout();
    }

    void Drop() override
    {
        if (TablePanel* table = m_table.get())
        {
            table->Clear();
            table->UpdateLayout();
        }
        if (m_add)
            m_add->Enable(false);
    }

    int GetFillCount() const override { return m_fillCount; }
    TablePanel* GetTable() const override { return m_table.get(); }

private:
    // Adds the part's cell to the current row.
    using MakeCell = std::function<void(TablePanel&, Part&, const Filter*)>;
    // Writes the cell's edit into the part; nothing when the event carries
    // no value.
    using StoreCell = std::function<void(Part&, wxWindow&, wxCommandEvent&)>;
    struct Column
    {
        wxWindowID id;
        wxEventType event;
        MakeCell make;
        StoreCell store;
        RowFilter filter;
    };

    PartTable& AddColumn(wxWindowID id, wxEventType event, MakeCell make, StoreCell store)
    {
        m_columns.push_back(Column{id, event, std::move(make), std::move(store), nullptr});
        return *this;
    }
    // A number field's column: make places the field's cell in the row.
    template <class Field, class Owner, class Make>
    PartTable& NumberColumn(const char* cell, Field Owner::*field, Make make)
    {
        const wxWindowID id = XRCID(cell);
        return AddColumn(
            id, EditorSpinCtrlChangedEvent,
            [=](TablePanel& table, Part& part, const Filter*) {
                make(table.Grid(), static_cast<Field>(part.*field), id);
            },
            [field](Part& part, wxWindow&, wxCommandEvent& event) {
                part.*field = static_cast<Field>(GetEventNumber(event));
            });
    }

    static std::vector<wxEventType> CellEvents()
    {
        return {EditorSpinCtrlChangedEvent, DBRecordPanelChangedEvent, wxEVT_COMBOBOX};
    }
    // The part a window of a row names; null once the part is gone.
    static Part* PartOf(wxWindow* window)
    {
        auto* data = window ? dynamic_cast<TemplateClientData<Part*>*>(window->GetClientObject()) : nullptr;
        return data ? data->GetData() : nullptr;
    }

    void OnCell(wxCommandEvent& event)
    {
        auto* cell = dynamic_cast<wxWindow*>(event.GetEventObject());
        Part* part = PartOf(cell);
        if (!cell || !part || !m_target())
        {
            event.Skip();
            return;
        }
        for (const Column& column : m_columns)
            if (column.id == event.GetId() && column.event == event.GetEventType())
            {
                column.store(*part, *cell, event);
                return;
            }
        event.Skip();
    }

    void OnAdd(wxCommandEvent&)
    {
        Record* record = m_target();
        if (!record || !m_adder)
            return;
        if (m_adder(*record))
            AppendLastRow(*record);
        else if (m_add)
            m_add->Enable(false);
    }

    // The record's parts, without null ones.
    std::vector<Part*> PartsOf(Record& record) const
    {
        std::vector<Part*> parts;
        if (m_list)
            m_list(record, parts);
        parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
        return parts;
    }
    // The narrowing filter of each column, made from the record.
    std::vector<Filter> RowFilters(Record& record) const
    {
        std::vector<Filter> filters;
        for (const Column& column : m_columns)
            filters.push_back(column.filter ? column.filter(record) : Filter());
        return filters;
    }
    void AddPartRow(TablePanel& table, Part& part, const std::vector<Filter>& filters)
    {
        table.AddRow(&part);
        for (size_t c = 0; c < m_columns.size(); ++c)
            m_columns[c].make(table, part, m_columns[c].filter ? &filters[c] : nullptr);
    }
    void EnableAdd(Record* record)
    {
        if (m_add)
            m_add->Enable(record && m_adder && (!m_canAdd || m_canAdd(*record)));
    }
    // After an add: the new last part gets its row at the end when the rows
    // show every part before it, and no row stays ticked; any other table is
    // filled again.
    void AppendLastRow(Record& record)
    {
        TablePanel* table = m_table.get();
        const std::vector<Part*> parts = PartsOf(record);
        const int shown = table ? table->GetRowCount() : 0;
        if (!table || !table->Grid().HasGrid() || parts.size() != size_t(shown) + 1 ||
            (shown > 0 && RowGrid::GetWindowPart<Part*>(table->FindRowBox(shown - 1)) != parts[size_t(shown) - 1]))
        {
            Fill();
            return;
        }
        {
            wxWindowUpdateLocker frozen(table);
            table->Grid().ClearTicks();
            AddPartRow(*table, *parts.back(), RowFilters(record));
            table->UpdateLayout();
        }
        EnableAdd(&record);
    }

    void OnDeleteRow(wxCommandEvent& event)
    {
        auto* data = dynamic_cast<TemplateClientData<Part*>*>(event.GetClientObject());
        Part* part = data ? data->GetData() : nullptr;
        Record* record = m_target();
        if (!part || !record || !m_remover)
            return;
        Forget(part);
        m_remover(*record, part);
    }

    void OnDeleted(wxCommandEvent&) { Fill(); }

    // Every window of the table's grid that names the part names none from
    // now on. The row's box and cells are children of the grid's window.
    void Forget(Part* part)
    {
        wxWindow* grid = m_table ? m_table->FindWindow("ScrolledWindow") : nullptr;
        if (!grid)
            return;
        for (wxWindow* child : grid->GetChildren())
            if (auto* data = dynamic_cast<TemplateClientData<Part*>*>(child->GetClientObject());
                data && data->GetData() == part)
                data->SetData(nullptr);
    }

    wxWeakRef<TablePanel> m_table;
    wxWeakRef<wxButton> m_add;
    Target m_target;
    PartList m_list;
    Adder m_adder;
    Remover m_remover;
    std::function<bool(Record&)> m_canAdd;
    std::vector<Column> m_columns;
    int m_fillCount = 0;
};

// A page of the category Base (a record page of Record) with tables of
// parts: they are rebuilt after the rows on every fill and dropped when the
// record is forgotten.
template <class Base, class Record>
class TablePage : public Base
{
public:
    void UpdateControls() override
    {
        for (auto& table : m_tables)
            table->Fill();
    }
    void ForgetRecord() override
    {
        Base::ForgetRecord();
        for (auto& table : m_tables)
            table->Drop();
    }
    // The table of the layout name; null when the page has none.
    const PartTableBase* GetPartTable(const char* name) const
    {
        for (const auto& table : m_tables)
            if (table->GetTable() && table->GetTable()->GetName() == name)
                return table.get();
        return nullptr;
    }

protected:
    // Declares the table panel of the layout named name as a table of Part.
    template <class Part>
    PartTable<Record, Part>& Table(const char* name)
    {
        auto table = std::make_unique<PartTable<Record, Part>>(this, name, [this] { return this->m_record; });
        PartTable<Record, Part>& declared = *table;
        m_tables.push_back(std::move(table));
        return declared;
    }

private:
    std::vector<std::unique_ptr<PartTableBase>> m_tables;
};
