// The rows of a page: each binds one control of the page's layout to one
// field of the record (or of a part of it) through a getter and a setter.
// A row kind is one small struct (see SpinRow): the control class, the event
// it reports an edit with, and how to show, clear and read a value.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/ctrlsub.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/CodeList.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/DatePanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/RecordListPanel.h"
#include "application/controls/ShownText.h"
#include "database/RecordArrays.h"
#include "application/controls/SpinCtrlPanel.h"
#include "application/dialogs/LanguageDialog.h"

// A number in an EditorSpinCtrl, shown as stored; the setter gets the
// number the user gave, of which it keeps the bits it stores.
struct SpinRow
{
    using Control = EditorSpinCtrl;
    using Value = long long;
    static wxEventTypeTag<wxCommandEvent> Event() { return EditorSpinCtrlChangedEvent; }
    static void Show(Control& control, long long value) { control.ShowStored(value); }
    static void Clear(Control& control) { control.ShowStored(0); }
    static bool Read(Control&, wxCommandEvent& event, long long& value)
    {
        value = GetEventNumber(event);
        return true;
    }
};

// A number that may be unset, in a SpinCtrlPanel; while the row is disabled
// it shows nothing, not a value that reads as set.
struct OptionalSpinRow
{
    using Control = SpinCtrlPanel;
    using Value = long long;
    static wxEventTypeTag<wxCommandEvent> Event() { return SpinCtrlPanelChangedEvent; }
    static void Show(Control& control, long long value) { control.SetValue(value); }
    static void Clear(Control& control) { control.Clear(); }
    static bool Read(Control&, wxCommandEvent& event, long long& value)
    {
        value = GetEventNumber(event);
        return true;
    }
};

// A text in an EditorTextCtrl; the setter gets the whole text.
struct TextRow
{
    using Control = EditorTextCtrl;
    using Value = wxString;
    static wxEventTypeTag<wxCommandEvent> Event() { return EditorTextCtrlChangedEvent; }
    static void Show(Control& control, const wxString& value) { control.ShowStored(value); }
    static void Clear(Control& control) { control.ShowStored(wxString()); }
    static bool Read(Control& control, wxCommandEvent&, wxString& value)
    {
        value = control.GetValue();
        return true;
    }
};

struct CheckRow
{
    using Control = wxCheckBox;
    using Value = bool;
    static wxEventTypeTag<wxCommandEvent> Event() { return wxEVT_CHECKBOX; }
    static void Show(Control& control, bool value) { control.SetValue(value); }
    static void Clear(Control& control) { control.SetValue(false); }
    static bool Read(Control&, wxCommandEvent& event, bool& value)
    {
        value = event.GetInt() != 0;
        return true;
    }
};

// A date that may be empty, in a DatePanel.
struct DateRow
{
    using Control = DatePanel;
    using Value = ShortDate;
    static wxEventTypeTag<wxCommandEvent> Event() { return DatePanelChangedEvent; }
    static void Show(Control& control, const ShortDate& value) { control.SetDate(value); }
    static void Clear(Control& control) { control.SetDate(ShortDate()); }
    static bool Read(Control&, wxCommandEvent& event, ShortDate& value)
    {
        const auto* data = dynamic_cast<const DateClientData*>(event.GetClientObject());
        if (!data)
            return false;
        value.Set(data->GetDate());
        return true;
    }
};

// A code in a choice or combo box filled once from a table of codes and
// labels: the entry with the code is selected, or none.
struct CodeRow
{
    using Control = wxControlWithItems;
    using Value = int;
    static wxEventTypeTag<wxCommandEvent> Event() { return wxEVT_CHOICE; }
    static wxEventTypeTag<wxCommandEvent> SecondEvent() { return wxEVT_COMBOBOX; }
    static void Show(Control& control, int code) { SelectCode(control, code); }
    static void Clear(Control& control) { SelectNothing(control); }
    static bool Read(Control& control, wxCommandEvent& event, int& code)
    {
        return GetCode(control, event.GetInt(), code);
    }
};

// A reference to a record in a record picker over a table of the database.
struct PickerRow
{
    using Control = DBRecordPanel;
    using Value = DatabaseRecord*;
    static wxEventTypeTag<wxCommandEvent> Event() { return DBRecordPanelChangedEvent; }
    static void Show(Control& control, DatabaseRecord* record) { control.SetRecord(record); }
    static void Clear(Control& control) { control.SetRecord(nullptr); }
    static bool Read(Control&, wxCommandEvent& event, DatabaseRecord*& record)
    {
        const auto* data = dynamic_cast<const DBRecordClientData*>(event.GetClientObject());
        if (!data)
            return false;
        record = data->GetRecord();
        return true;
    }
};

// A getter that shows an unsigned stored value as signed at its own width
// (a byte as -128..127), or at the width Shown where the getter gives a
// wider type than the field stores; for spin controls whose setters keep
// the low bits. The signed type is the control's value type.
template <class Shown = void, class Get>
auto ShownSigned(Get get)
{
    return [get](auto& target) {
        using Stored = std::decay_t<decltype(std::invoke(get, target))>;
        using Signed = std::conditional_t<std::is_void_v<Shown>, std::make_signed_t<Stored>, Shown>;
        return static_cast<Signed>(std::invoke(get, target));
    };
}

class Database;
Database* GetDatabase();
// Whether the loaded database holds the texts of every language, so that a
// text can be edited in all of them.
bool AllLanguagesLoaded();

// One bound control. Fill shows the field of the current target, or clears
// and disables the control when there is none (no record, or the record
// lacks the part); an edit is written only into a current target.
class PageRow
{
public:
    virtual ~PageRow() = default;
    virtual void Fill() = 0;
};

template <class Target>
using RowTarget = std::function<Target*()>;
// Whether the rows of a rule may be edited now.
using RowRule = std::function<bool()>;

template <class Kind, class Target>
class BoundRow : public PageRow
{
public:
    using Control = typename Kind::Control;
    using Value = typename Kind::Value;
    using Getter = std::function<Value(Target&)>;
    using Setter = std::function<void(Target&, const Value&)>;

    // prepare, when given, readies the control before every fill.
    BoundRow(Control* control, RowTarget<Target> target, RowRule rule, Getter get, Setter set,
             std::function<void()> afterSet, std::function<void(Control&)> prepare = nullptr)
        : m_control(control), m_target(std::move(target)), m_rule(std::move(rule)), m_get(std::move(get)),
          m_set(std::move(set)), m_afterSet(std::move(afterSet)), m_prepare(std::move(prepare))
    {
        if (!control)
            return;
        control->Bind(Kind::Event(), &BoundRow::OnEdit, this);
        if constexpr (std::is_same_v<Kind, CodeRow>)
            control->Bind(Kind::SecondEvent(), &BoundRow::OnEdit, this);
    }
    ~BoundRow() override
    {
        // The control outlives its row while the page is destroyed: it
        // must not report into a freed row.
        if (Control* control = m_control.get())
        {
            control->Unbind(Kind::Event(), &BoundRow::OnEdit, this);
            if constexpr (std::is_same_v<Kind, CodeRow>)
                control->Unbind(Kind::SecondEvent(), &BoundRow::OnEdit, this);
        }
    }

    void Fill() override
    {
        Control* control = m_control.get();
        if (!control)
            return;
        if (m_prepare)
            m_prepare(*control);
        Target* target = m_target();
        const bool enabled = target && (!m_rule || m_rule());
        // A disabled optional value would read as set: it shows nothing.
        if (target && (enabled || !std::is_same_v<Kind, OptionalSpinRow>))
            Kind::Show(*control, m_get(*target));
        else
            Kind::Clear(*control);
        control->Enable(enabled);
    }

private:
    void OnEdit(wxCommandEvent& event)
    {
        event.Skip();
        Control* control = m_control.get();
        Target* target = m_target();
        if (!control || !target || (m_rule && !m_rule()))
            return;
        Value value{};
        if (!Kind::Read(*control, event, value))
            return;
        // Choosing the entry that is stored writes nothing.
        if constexpr (std::is_same_v<Kind, CodeRow>)
            if (value == m_get(*target))
                return;
        m_set(*target, value);
        if (m_afterSet)
            m_afterSet();
    }

    wxWeakRef<Control> m_control;
    RowTarget<Target> m_target;
    RowRule m_rule;
    Getter m_get;
    Setter m_set;
    std::function<void()> m_afterSet;
    std::function<void(Control&)> m_prepare;
};

// A value that the page only shows, as text in a display-only text control:
// cleared while there is no target. Nothing is written back.
template <class Target>
class ShownRow : public PageRow
{
public:
    ShownRow(wxTextCtrl* text, RowTarget<Target> target, std::function<wxString(Target&)> get)
        : m_text(text), m_target(std::move(target)), m_get(std::move(get))
    {
    }
    void Fill() override
    {
        if (wxTextCtrl* text = m_text.get())
        {
            Target* target = m_target();
            text->ChangeValue(target ? ShownText(m_get(*target)) : wxString());
        }
    }

private:
    wxWeakRef<wxTextCtrl> m_text;
    RowTarget<Target> m_target;
    std::function<wxString(Target&)> m_get;
};

// A text of the target's entry for the database's current language, shown
// in a display-only text control, and the button that edits that text in
// every language through the language dialog. Without an entry for the
// current language the text is cleared and disabled. The button is enabled
// only while the database holds every language and the target has entries;
// after the dialog (OK or Cancel) the whole page is filled again.
template <class Target, class Entry>
class LanguageTextRow : public PageRow
{
public:
    using Getter = std::function<wxString(const Entry&)>;
    using Setter = std::function<void(Entry&, const wxString&)>;

    LanguageTextRow(wxWindow* page, wxTextCtrl* text, wxButton* button, const char* title, RowTarget<Target> target,
                    RowRule rule, Getter get, Setter set, std::function<void()> refill)
        : m_page(page), m_text(text), m_button(button), m_title(title), m_target(std::move(target)),
          m_rule(std::move(rule)), m_get(std::move(get)), m_set(std::move(set)), m_refill(std::move(refill))
    {
        if (button)
            button->Bind(wxEVT_BUTTON, &LanguageTextRow::OnEdit, this);
    }
    ~LanguageTextRow() override
    {
        if (wxButton* button = m_button.get())
            button->Unbind(wxEVT_BUTTON, &LanguageTextRow::OnEdit, this);
    }

    void Fill() override
    {
        Target* target = m_target();
        const Entry* entry = target ? target->GetCurrentLanguage() : nullptr;
        if (wxTextCtrl* text = m_text.get())
        {
            text->ChangeValue(entry ? ShownText(m_get(*entry)) : wxString());
            text->Enable(entry != nullptr);
        }
        if (wxButton* button = m_button.get())
            button->Enable(CanEdit(target));
    }

private:
    bool CanEdit(Target* target) const
    {
        return target && (!m_rule || m_rule()) && AllLanguagesLoaded() && target->GetLanguageCount() > 0;
    }
    void OnEdit(wxCommandEvent&)
    {
        Target* target = m_target();
        if (!CanEdit(target))
            return;
        EditLanguageTexts(m_page, m_title, *target, m_get, m_set);
        if (m_refill)
            m_refill();
        else
            Fill();
    }

    wxWindow* m_page;
    wxWeakRef<wxTextCtrl> m_text;
    wxWeakRef<wxButton> m_button;
    wxString m_title;
    RowTarget<Target> m_target;
    RowRule m_rule;
    Getter m_get;
    Setter m_set;
    std::function<void()> m_refill;
};

// A set of records of the target in a RecordListPanel over a table of the
// database: filled anew on every fill (cleared and disabled without a
// target); each record the list reports added or removed goes to the
// target's add or remove. An add the target refuses fills the list again.
template <class Target, class Field>
class RecordListRow : public PageRow
{
public:
    using Getter = std::function<void(Target&, std::vector<Field*>&)>;
    using Change = std::function<bool(Target&, Field*)>;
    using Table = std::function<BaseDatabaseTable*()>;

    RecordListRow(RecordListPanel* list, RowTarget<Target> target, RowRule rule, Table table, Getter get, Change add,
                  Change remove)
        : m_list(list), m_target(std::move(target)), m_rule(std::move(rule)), m_table(std::move(table)),
          m_get(std::move(get)), m_add(std::move(add)), m_remove(std::move(remove))
    {
        if (!list)
            return;
        list->Bind(RecordListPanelAddedEvent, &RecordListRow::OnAdded, this);
        list->Bind(RecordListPanelRemovedEvent, &RecordListRow::OnRemoved, this);
    }
    ~RecordListRow() override
    {
        if (RecordListPanel* list = m_list.get())
        {
            list->Unbind(RecordListPanelAddedEvent, &RecordListRow::OnAdded, this);
            list->Unbind(RecordListPanelRemovedEvent, &RecordListRow::OnRemoved, this);
        }
    }

    void Fill() override
    {
        RecordListPanel* list = m_list.get();
        if (!list)
            return;
        Target* target = m_target();
        list->ClearRecords();
        list->SetTable(target ? m_table() : nullptr);
        if (target)
        {
            std::vector<Field*> fields;
            m_get(*target, fields);
            DBRecordArray records;
            for (Field* field : fields)
                records.Add(field);
            list->AddRecords(records);
        }
        list->Enable(target && (!m_rule || m_rule()));
    }

private:
    // The target and the reported record, when the edit may be written.
    Target* Edited(wxCommandEvent& event, Field*& field) const
    {
        event.Skip();
        const auto* data = dynamic_cast<const DBRecordClientData*>(event.GetClientObject());
        field = data ? dynamic_cast<Field*>(data->GetRecord()) : nullptr;
        Target* target = m_target();
        return field && target && (!m_rule || m_rule()) ? target : nullptr;
    }
    void OnAdded(wxCommandEvent& event)
    {
        Field* field = nullptr;
        if (Target* target = Edited(event, field); target && !m_add(*target, field))
            Fill();
    }
    void OnRemoved(wxCommandEvent& event)
    {
        Field* field = nullptr;
        if (Target* target = Edited(event, field))
            m_remove(*target, field);
    }

    wxWeakRef<RecordListPanel> m_list;
    RowTarget<Target> m_target;
    RowRule m_rule;
    Table m_table;
    Getter m_get;
    Change m_add;
    Change m_remove;
};

// The rows of one page, filled in the order they were declared.
class PageRows
{
public:
    void Add(std::unique_ptr<PageRow> row) { m_rows.push_back(std::move(row)); }
    void Fill()
    {
        for (auto& row : m_rows)
            row->Fill();
    }
    size_t GetCount() const { return m_rows.size(); }
    // Drops every row, before the page's controls go.
    void Clear() { m_rows.clear(); }

private:
    std::vector<std::unique_ptr<PageRow>> m_rows;
};

// Declares rows of one target (the record, or a part of it) inside a page.
// A getter is any callable taking Target& (a member function pointer
// works); a setter takes Target& and the value. Copies are cheap: When and
// Part give new groups and leave this one as it was.
template <class Target>
class RowGroup
{
public:
    RowGroup(wxWindow* page, PageRows& rows, RowTarget<Target> target, std::function<void()> refill)
        : m_page(page), m_rows(&rows), m_target(std::move(target)), m_refill(std::move(refill))
    {
    }

    template <class Kind, class Get, class Set>
    RowGroup& Row(const char* name, Get get, Set set)
    {
        using Value = typename Kind::Value;
        auto* control = FindLayoutControl<typename Kind::Control>(m_page, name);
        // A number's control takes the range of the type the getter gives.
        if constexpr (std::is_same_v<Value, long long>)
            if (control)
                control->template SetValueType<std::decay_t<std::invoke_result_t<Get, Target&>>>();
        m_rows->Add(std::make_unique<BoundRow<Kind, Target>>(
            control, m_target, m_rule,
            [get](Target& target) -> Value { return static_cast<Value>(std::invoke(get, target)); },
            [set](Target& target, const Value& value) { std::invoke(set, target, value); },
            m_refillAfterSet ? m_refill : std::function<void()>()));
        return *this;
    }

    template <class Get, class Set>
    RowGroup& Spin(const char* name, Get get, Set set)
    {
        return Row<SpinRow>(name, get, set);
    }
    template <class Get, class Set>
    RowGroup& OptionalSpin(const char* name, Get get, Set set)
    {
        return Row<OptionalSpinRow>(name, get, set);
    }
    template <class Get, class Set>
    RowGroup& Text(const char* name, Get get, Set set)
    {
        return Row<TextRow>(name, get, set);
    }
    template <class Get, class Set>
    RowGroup& Check(const char* name, Get get, Set set)
    {
        return Row<CheckRow>(name, get, set);
    }
    template <class Get, class Set>
    RowGroup& Date(const char* name, Get get, Set set)
    {
        return Row<DateRow>(name, get, set);
    }
    // The same, where a tick stores the date ticked(Target&) gives: one the
    // target's rules keep, or the empty date, which refuses the tick.
    template <class Get, class Set, class Ticked>
    RowGroup& Date(const char* name, Get get, Set set, Ticked ticked)
    {
        if (auto* panel = FindLayoutControl<DatePanel>(m_page, name))
            panel->SetTickedDate([target = m_target, ticked] {
                Target* shown = target();
                return shown ? ShortDate(std::invoke(ticked, *shown)) : ShortDate();
            });
        return Row<DateRow>(name, get, set);
    }
    // Fills the list from the table once, then binds it like any row.
    template <size_t N, class Get, class Set>
    RowGroup& Codes(const char* name, const CodeLabel (&codes)[N], Get get, Set set)
    {
        if (auto* list = FindLayoutControl<wxControlWithItems>(m_page, name))
        {
            list->Freeze();
            FillCodeList(*list, codes);
            list->Thaw();
        }
        return Row<CodeRow>(name, get, set);
    }
    // The same, with the codes first to last that the name function
    // (code, label) gives a label for.
    template <class Code, class Get, class Set>
    RowGroup& Codes(const char* name, int first, int last, bool (*label)(Code, wxString&), Get get, Set set)
    {
        if (auto* list = FindLayoutControl<wxControlWithItems>(m_page, name))
        {
            list->Freeze();
            FillNamedCodes(*list, first, last, label);
            list->Thaw();
        }
        return Row<CodeRow>(name, get, set);
    }

    // A code list that fill (see CodeList.h) fills once; choosing the
    // stored code again writes nothing.
    template <class Get, class Set>
    RowGroup& Codes(const char* name, void (*fill)(wxItemContainer&), Get get, Set set)
    {
        if (auto* list = FindLayoutControl<wxControlWithItems>(m_page, name))
        {
            list->Freeze();
            fill(*list);
            list->Thaw();
        }
        return Row<CodeRow>(name, get, [get, set](Target& target, int code) {
            if (int(std::invoke(get, target)) != code)
                std::invoke(set, target, code);
        });
    }

    // A set of records in a record list over a table of the process-wide
    // database: get(Target&, std::vector<Field*>&) appends the set (a member
    // function, which names Field); add and remove take one record of the
    // class and give whether it was taken (or nothing).
    template <class Table, class Holder, class Field, class Add, class Remove>
    RowGroup& RecordList(const char* name, Table table, void (Holder::*get)(std::vector<Field*>&) const, Add add,
                         Remove remove)
    {
        m_rows->Add(std::make_unique<RecordListRow<Target, Field>>(
            FindLayoutControl<RecordListPanel>(m_page, name), m_target, m_rule,
            [table]() -> BaseDatabaseTable* {
                Database* database = GetDatabase();
                return database ? std::invoke(table, *database) : nullptr;
            },
            [get](Target& target, std::vector<Field*>& fields) { (target.*get)(fields); }, TakenBy<Field>(add),
            TakenBy<Field>(remove)));
        return *this;
    }

    // A reference in a record picker over a table of the process-wide
    // database (a member such as &Database::nationTable, or a callable
    // taking the database and the target, for a table that follows the
    // record), filled anew on every fill. The setter gets the chosen record
    // as the getter's class, or null for none or a record of another class.
    template <class Table, class Get, class Set>
    RowGroup& Picker(const char* name, Table table, Get get, Set set)
    {
        using Field = std::remove_pointer_t<std::decay_t<std::invoke_result_t<Get, Target&>>>;
        auto* control = FindLayoutControl<DBRecordPanel>(m_page, name);
        m_rows->Add(std::make_unique<BoundRow<PickerRow, Target>>(
            control, m_target, m_rule, [get](Target& target) -> DatabaseRecord* { return std::invoke(get, target); },
            [set](Target& target, DatabaseRecord* const& record) {
                std::invoke(set, target, dynamic_cast<Field*>(record));
            },
            m_refillAfterSet ? m_refill : std::function<void()>(),
            [table, target = m_target](DBRecordPanel& picker) {
                Database* database = GetDatabase();
                BaseDatabaseTable* shown = nullptr;
                if constexpr (std::is_invocable_v<Table, Database&, Target&>)
                {
                    if (Target* t = target(); database && t)
                        shown = std::invoke(table, *database, *t);
                }
                else if (database)
                    shown = std::invoke(table, *database);
                picker.SetTable(shown);
            }));
        return *this;
    }

    // A value shown, not edited: get gives the text.
    template <class Get>
    RowGroup& Shown(const char* name, Get get)
    {
        m_rows->Add(std::make_unique<ShownRow<Target>>(FindLayoutControl<wxTextCtrl>(m_page, name), m_target,
                                                       [get](Target& target) { return std::invoke(get, target); }));
        return *this;
    }
    // The record's unique id, shown as a number.
    RowGroup& UniqueId(const char* name = "UniqueID")
    {
        return Shown(name,
                     [](Target& target) { return wxString::Format("%d", static_cast<int>(target.GetUniqueId())); });
    }

    // A text of the target's per-language entries (see LanguageTextRow):
    // the text control, the button that edits it in every language and the
    // dialog's title. get takes an entry and gives the text; set takes an
    // entry and the text, or is a data member of the entry, e.g.
    //     .LanguageText("Name", "EditName", "Edit Name", &CityLang::GetName, &CityLang::SetName)
    //     .LanguageText("Name", "EditName", "Edit Name", &ContinentLang::name)
    template <class Get, class Set>
    RowGroup& LanguageText(const char* textName, const char* buttonName, const char* title, Get get, Set set)
    {
        using Entry = typename Target::LangType;
        m_rows->Add(std::make_unique<LanguageTextRow<Target, Entry>>(
            m_page, FindLayoutControl<wxTextCtrl>(m_page, textName), FindLayoutControl<wxButton>(m_page, buttonName),
            title, m_target, m_rule, [get](const Entry& entry) -> wxString { return std::invoke(get, entry); },
            [set](Entry& entry, const wxString& text) {
                if constexpr (std::is_member_object_pointer_v<Set>)
                    std::invoke(set, entry) = text;
                else
                    std::invoke(set, entry, text);
            },
            m_refill));
        return *this;
    }
    template <class Field>
    RowGroup& LanguageText(const char* textName, const char* buttonName, const char* title, Field field)
    {
        static_assert(std::is_member_object_pointer_v<Field>, "a single accessor must be a data member");
        return LanguageText(textName, buttonName, title, field, field);
    }

    // Rows declared through the result show their fields but are enabled
    // only while rule(Target&) holds (and this group's rule, if any).
    template <class Rule>
    RowGroup When(Rule rule) const
    {
        RowGroup group = *this;
        group.m_rule = [outer = m_rule, target = m_target, rule]() {
            Target* t = target();
            return t && (!outer || outer()) && std::invoke(rule, *t);
        };
        return group;
    }
    // Rows declared through the result fill the whole page again after an
    // edit, for setters that change other fields too.
    RowGroup Refilling() const
    {
        RowGroup group = *this;
        group.m_refillAfterSet = true;
        return group;
    }
    // Rows of a part of the target: part(Target&) gives the part or null.
    // While it is null the rows are cleared and disabled and take no edit.
    template <class Get>
    auto Part(Get part) const
    {
        using PartType = std::remove_pointer_t<std::decay_t<std::invoke_result_t<Get, Target&>>>;
        RowTarget<PartType> target = [outer = m_target, part]() -> PartType* {
            Target* whole = outer();
            return whole ? static_cast<PartType*>(std::invoke(part, *whole)) : nullptr;
        };
        RowGroup<PartType> group(m_page, *m_rows, std::move(target), m_refill);
        group.m_rule = m_rule;
        group.m_refillAfterSet = m_refillAfterSet;
        return group;
    }

private:
    template <class>
    friend class RowGroup;

    // A change of the set that answers whether it was taken; one that
    // answers nothing counts as taken.
    template <class Field, class Change>
    static std::function<bool(Target&, Field*)> TakenBy(Change change)
    {
        return [change](Target& target, Field* field) {
            if constexpr (std::is_void_v<std::invoke_result_t<Change, Target&, Field*>>)
            {
                std::invoke(change, target, field);
                return true;
            }
            else
                return bool(std::invoke(change, target, field));
        };
    }

    wxWindow* m_page;
    PageRows* m_rows;
    RowTarget<Target> m_target;
    RowRule m_rule;
    std::function<void()> m_refill;
    bool m_refillAfterSet = false;
};
