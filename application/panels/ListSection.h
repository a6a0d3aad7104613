// A list section: the variable-length list of small entries that a record
// owns (seasons of a playing history, injuries, bans), shown as a grid of
// rows in a scrolled window of the page, with Add and Delete buttons and,
// where the user orders the list, Up and Down.
//
// A page (a ListSectionPage) declares each section once, in its
// constructor, after its layout is loaded; every fill rebuilds it:
//
//   Section(m_seasons, {"PlayingHistoryScroll", "PlayingHistorySelected%i", "PlayingHistoryAdd",
//                       "PlayingHistoryDelete", "PlayingHistoryUp", "PlayingHistoryDown"})
//       .Entries(&P::GetPlayingHistoryCount, &P::GetPlayingHistoryEntry,
//                AppendNew(&P::AddPlayingHistoryEntry), &P::RemovePlayingHistoryEntry,
//                &P::MovePlayingHistoryEntryUp, &P::MovePlayingHistoryEntryDown)
//       .Year("PlayingHistoryYear", _("Year"), 1850, 2010, 80, &E::GetYear, &E::SetYear)
//       .Check("PlayingHistoryOnLoan", _("On Loan"), &E::IsOnLoan, &E::SetOnLoan);
//
// Every window of a row holds its own client object of the row's entry;
// one handler per column finds the entry through it and writes the field.
// An add appends the new entry's row; every other change of the list's
// members or order destroys the rows and builds them again. Ticks survive
// Up and Down, never Add or Delete. Before a button works, the focused
// row control reports its edit, so no late report reaches a removed entry.
// An add that the owner refuses (a list at its 8-bit count) changes
// nothing, and Add stays disabled while the list is full.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/event.h>

#include "application/controls/TablePanel.h"
#include "application/panels/PageRows.h"

class Database;
class Filter;
class wxButton;
class wxScrolledWindow;

// Names of a section's windows in its page's layout; Up and Down may be
// null for a list the user does not order.
struct ListSectionNames
{
    const char* scroll;
    // The tick box of a row: a format with %i for the row's index.
    const char* rowBox;
    const char* add;
    const char* remove;
    const char* up = nullptr;
    const char* down = nullptr;
};

// The part of a list section that does not depend on its entries: the
// grid, the buttons and the column handlers.
class ListSectionBase
{
public:
    // The most entries a list holds (8-bit counts).
    static constexpr int kMaxEntries = 255;

    ListSectionBase() = default;
    ListSectionBase(const ListSectionBase&) = delete;
    ListSectionBase& operator=(const ListSectionBase&) = delete;
    virtual ~ListSectionBase();

    // Builds the rows from the owner's list; without an owner, only the
    // header shows and the buttons are disabled.
    void Rebuild();
    // The grid, for tests and for pages that look at the rows.
    const RowGrid& Grid() const { return m_grid; }
    wxScrolledWindow* GetWindow() const { return m_grid.GetWindow(); }

    // The button handlers; each rebuilds the list when there is an owner.
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);

protected:
    // Finds the windows by name in the page and binds the buttons.
    void AttachWindows(wxWindow* page, const ListSectionNames& names);
    // A column: its header and the handler of its controls' edit event,
    // bound by the column's name.
    void AddColumn(const char* name, const wxString& header, wxEventType type,
                   std::function<void(wxCommandEvent&)> handle);

    virtual bool HasOwner() const = 0;
    virtual int GetCount() const = 0;
    // Adds the row of entry index; false when there is no such entry.
    virtual bool AddRow(uint8_t index, RowGrid& grid) = 0;
    // Appends a new entry; false when the owner refused it.
    virtual bool AddEntry() = 0;
    // Removes or moves the entry a row's tick box points at.
    virtual void RemoveEntryOf(wxCheckBox& box) = 0;
    virtual void MoveEntryOf(wxCheckBox& box, int step) = 0;

    // Whether the row of an entry is ticked again at the next rebuild (the
    // ticks carried through Up and Down); the mark is taken.
    bool TakeCarriedTick(const void* entry);
    void CarryTick(const void* entry) { m_carried.push_back(entry); }

private:
    struct ColumnHandler
    {
        int id;
        wxEventType type;
        std::function<void(wxCommandEvent&)> handle;
    };

    void OnField(wxCommandEvent& event);
    // Runs the button's work when there is an owner, then shows the list
    // again: show, or a rebuild.
    template <class Work, class Show>
    void RunButton(Work&& work, Show&& show);
    template <class Work>
    void RunButton(Work&& work);
    // Adds the row of the last entry, just appended.
    void AppendLastRow();
    // The ticked rows' boxes, from the first row to the last.
    std::vector<wxCheckBox*> TickedBoxes() const;
    void Move(int step);
    void EnableButtons();

    RowGrid m_grid;
    wxArrayString m_headers;
    std::vector<ColumnHandler> m_columns;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_up = nullptr;
    wxButton* m_down = nullptr;
    std::vector<const void*> m_carried;
};

// An add of an entry that the owner's list owns: a new entry appended, or
// freed again when the owner refuses it.
template <class Owner, class Entry>
std::function<Entry*(Owner&)> AppendNew(bool (Owner::*append)(Entry*))
{
    return [append](Owner& owner) -> Entry* {
        auto entry = std::make_unique<Entry>();
        return (owner.*append)(entry.get()) ? entry.release() : nullptr;
    };
}

// A list section over the list of Entry that an Owner holds.
template <class Owner, class Entry>
class ListSection : public ListSectionBase
{
public:
    using OwnerGetter = std::function<Owner*()>;
    // Narrows a record to the owner of the list, or null.
    using Narrow = std::function<Owner*(Owner&)>;

    // owner gives the record whose list is shown, or null for none.
    ListSection& Attach(wxWindow* page, const ListSectionNames& names, OwnerGetter owner)
    {
        m_owner = std::move(owner);
        AttachWindows(page, names);
        return *this;
    }

    // The owner's list: its count, the entry at an index, an add (null when
    // refused), a remove and, for lists the user orders, the moves.
    template <class Count, class At, class Remove>
    ListSection& Entries(Count count, At at, std::function<Entry*(Owner&)> add, Remove remove)
    {
        m_count = [count](Owner& o) { return int(std::invoke(count, o)); };
        m_at = [at](Owner& o, uint8_t i) -> Entry* { return std::invoke(at, o, i); };
        m_add = std::move(add);
        m_remove = [remove](Owner& o, Entry* e) { std::invoke(remove, o, e); };
        return *this;
    }
    template <class Count, class At, class Remove, class Up, class Down>
    ListSection& Entries(Count count, At at, std::function<Entry*(Owner&)> add, Remove remove, Up up, Down down)
    {
        Entries(count, at, std::move(add), remove);
        m_up = [up](Owner& o, Entry* e) { std::invoke(up, o, e); };
        m_down = [down](Owner& o, Entry* e) { std::invoke(down, o, e); };
        return *this;
    }

    // The columns, in grid order. A getter takes Entry&; a setter Entry&
    // and the control's value, of which it keeps the bits it stores.
    template <class Get, class Set>
    ListSection& Spin(const char* name, const wxString& header, int min, int max, int width, Get get, Set set)
    {
        return AddField<SpinRow>(name, header, set, [=](RowGrid& grid, Entry& e) {
            grid.AddSpinCell(min, max, std::invoke(get, e), XRCID(name), width);
        });
    }
    // A year: a spin column whose entries show every year of the stored
    // type whole.
    template <class Get, class Set>
    ListSection& Year(const char* name, const wxString& header, int min, int max, int width, Get get, Set set)
    {
        return AddField<SpinRow>(name, header, set, [=](RowGrid& grid, Entry& e) {
            grid.AddYearCell(min, max, std::invoke(get, e), XRCID(name), width);
        });
    }
    // A number that may be unset: invalid clears the control's box.
    template <class Get, class Set>
    ListSection& OptionalSpin(const char* name, const wxString& header, int min, int max, int invalid, int width,
                              Get get, Set set)
    {
        return AddField<OptionalSpinRow>(name, header, set, [=](RowGrid& grid, Entry& e) {
            grid.AddOptionalSpinCell(min, max, invalid, std::invoke(get, e), XRCID(name), width);
        });
    }
    template <class Get, class Set>
    ListSection& Check(const char* name, const wxString& header, Get get, Set set)
    {
        return AddField<CheckRow>(name, header, set, [=](RowGrid& grid, Entry& e) {
            grid.AddCheckCell(bool(std::invoke(get, e)), XRCID(name));
        });
    }
    template <class Get, class Set>
    ListSection& Date(const char* name, const wxString& header, int width, Get get, Set set)
    {
        return AddField<DateRow>(name, header, set, [=](RowGrid& grid, Entry& e) {
            grid.AddDateCell(std::invoke(get, e), XRCID(name), width);
        });
    }
    // A record picker over a table of the process-wide database (a member
    // such as &Database::teamTable); the setter gets the chosen record as
    // the getter's class, or null. The fixed filter, when given, narrows
    // what the search offers.
    template <class Table, class Get, class Set>
    ListSection& Picker(const char* name, const wxString& header, Table table, int width, Get get, Set set,
                        std::shared_ptr<const Filter> fixedFilter = nullptr)
    {
        using Field = std::remove_pointer_t<std::decay_t<std::invoke_result_t<Get, Entry&>>>;
        auto store = [set](Entry& e, DatabaseRecord* record) { std::invoke(set, e, dynamic_cast<Field*>(record)); };
        return AddField<PickerRow>(name, header, store, [=](RowGrid& grid, Entry& e) {
            Database* database = GetDatabase();
            grid.AddRecordCell(database ? std::invoke(table, *database) : nullptr, std::invoke(get, e), XRCID(name),
                               width, false, fixedFilter.get());
        });
    }
    // A read-only combo box of codes: fill appends its entries, each with
    // its code as client object (see CodeList.h); the entry of the stored
    // code is selected, or none.
    template <class Get, class Set>
    ListSection& Codes(const char* name, const wxString& header, int width, bool sorted,
                       std::function<void(wxItemContainer&)> fill, Get get, Set set)
    {
        auto make = [=](RowGrid& grid, Entry& e) {
            if (wxComboBox* list = grid.AddChoiceCell(XRCID(name), width, false, sorted))
            {
                fill(*list);
                SelectCode(*list, int(std::invoke(get, e)));
            }
        };
        m_cells.push_back(make);
        AddColumn(name, header, wxEVT_COMBOBOX, Handler<CodeRow>(set));
        return *this;
    }

    // The entry of a row control or tick box; null for any other window.
    static Entry* EntryOf(wxWindow* window) { return RowGrid::GetWindowPart<Entry*>(window); }

protected:
    bool HasOwner() const override { return m_owner && m_owner(); }
    int GetCount() const override
    {
        Owner* owner = m_owner ? m_owner() : nullptr;
        return owner && m_count ? m_count(*owner) : 0;
    }
    bool AddRow(uint8_t index, RowGrid& grid) override
    {
        Owner* owner = m_owner();
        Entry* entry = owner && m_at ? m_at(*owner, index) : nullptr;
        if (!entry)
            return false;
        grid.AddRow(entry, TakeCarriedTick(entry));
        for (const auto& cell : m_cells)
            cell(grid, *entry);
        return true;
    }
    bool AddEntry() override
    {
        Owner* owner = m_owner();
        return owner && m_add && m_add(*owner);
    }
    void RemoveEntryOf(wxCheckBox& box) override
    {
        Owner* owner = m_owner();
        if (Entry* entry = EntryOf(&box); owner && entry && m_remove)
            m_remove(*owner, entry);
    }
    void MoveEntryOf(wxCheckBox& box, int step) override
    {
        Owner* owner = m_owner();
        Entry* entry = EntryOf(&box);
        const auto& move = step < 0 ? m_up : m_down;
        if (!owner || !entry || !move)
            return;
        move(*owner, entry);
        CarryTick(entry);
    }

private:
    // The handler of a column of the row kind: the source must be the
    // kind's control, hold an entry and give a value.
    template <class Kind, class Set>
    std::function<void(wxCommandEvent&)> Handler(Set set)
    {
        return [this, set](wxCommandEvent& event) {
            auto* control = dynamic_cast<typename Kind::Control*>(event.GetEventObject());
            Entry* entry = control ? EntryOf(control) : nullptr;
            typename Kind::Value value{};
            if (entry && HasOwner() && Kind::Read(*control, event, value))
                std::invoke(set, *entry, value);
        };
    }
    template <class Kind, class Set, class Make>
    ListSection& AddField(const char* name, const wxString& header, Set set, Make make)
    {
        m_cells.push_back(make);
        AddColumn(name, header, Kind::Event(), Handler<Kind>(set));
        return *this;
    }

    OwnerGetter m_owner;
    std::function<int(Owner&)> m_count;
    std::function<Entry*(Owner&, uint8_t)> m_at;
    std::function<Entry*(Owner&)> m_add;
    std::function<void(Owner&, Entry*)> m_remove;
    std::function<void(Owner&, Entry*)> m_up;
    std::function<void(Owner&, Entry*)> m_down;
    std::vector<std::function<void(RowGrid&, Entry&)>> m_cells;
};

// A page of the category Base that shows list sections: each is built
// again on every fill, and emptied when the record is forgotten, so that no
// row keeps an entry of a record that is going away.
template <class Base>
class ListSectionPage : public Base
{
public:
    void UpdateControls() override { RebuildSections(); }
    void ForgetRecord() override
    {
        Base::ForgetRecord();
        RebuildSections();
    }

protected:
    // Declares a section of the page; it shows nothing until a record is.
    // The owner is the page's record, or what owner gives for it (null:
    // the record has no list here).
    template <class Owner, class Entry>
    ListSection<Owner, Entry>& Section(ListSection<Owner, Entry>& section, const ListSectionNames& names,
                                       typename ListSection<Owner, Entry>::Narrow owner = nullptr)
    {
        m_sections.push_back(&section);
        return section.Attach(this, names, [this, owner]() -> Owner* {
            auto* record = this->m_record;
            return record && owner ? owner(*record) : record;
        });
    }
    void RebuildSections()
    {
        for (ListSectionBase* section : m_sections)
            section->Rebuild();
    }

private:
    std::vector<ListSectionBase*> m_sections;
};
