/*
 * Drives a page's editor controls the way a user would. Each window is classified into a
 * ControlKind, given a different value, and sent the same command event its own edit sends, so the
 * page's handlers run. EditEachKindOfControl walks the window tree once and picks one usable
 * control per kind, plus one list-row cell, remembering each by its path of child indices. It then
 * edits them in kind order, calls refill to reload the page, and finds each control again through
 * WindowAt, because edits and refills may rebuild windows. PickAnotherRecord replaces the record
 * search opener while it lives, so a picker gets a different matching record without a dialog.
 */
#include "gui/support/ControlEdits.h"

#include <algorithm>
#include <iterator>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>

#include "application/controls/CodeList.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/DatePanel.h"
#include "application/controls/EditorDateCtrl.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SpinCtrlPanel.h"
#include "database/DatabaseTable.h"
#include "database/Dates.h"
#include "database/search/SearchData.h"

namespace
{

// FindWindowByName searches the parent and its descendants. The cast gives null when no window has
// the name or the window found is of another type.
template <class T>
T* Child(wxWindow& parent, const char* name)
{
    return dynamic_cast<T*>(wxWindow::FindWindowByName(name, &parent));
}

// A cell of a row of a list: it holds its row's part, in a scrolled grid.
// The row's tick box selects the row and edits nothing.
bool IsRowCell(wxWindow& window)
{
    // A row cell needs client data and a scrolled-window parent. Among tick boxes, only one named
    // "check" counts as a cell; any other is the row's selector.
    if (!window.GetClientObject() || !dynamic_cast<wxScrolledWindow*>(window.GetParent()))
        return false;
    auto* box = dynamic_cast<wxCheckBox*>(&window);
    return !box || box->GetName() == "check";
}

// Shown and enabled, it and every window up to the root.
bool IsUsable(wxWindow& window, wxWindow& root)
{
    if (!window.IsEnabled())
        return false;
    // Visibility is checked up to, but not including, the root, so the page's own shown state does
    // not matter.
    for (wxWindow* w = &window; w && w != &root; w = w->GetParent())
        if (!w->IsShown())
            return false;
    return true;
}

void Send(wxWindow& control, wxCommandEvent& event)
{
    // The id and event object are set so that handlers checking the sender see this control;
    // ProcessEvent runs them before Send returns.
    event.SetId(control.GetId());
    event.SetEventObject(&control);
    control.GetEventHandler()->ProcessEvent(event);
}

void Tick(wxCheckBox& box, bool on)
{
    // The value is set before the event, so handlers that read the box see the new state.
    box.SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX);
    event.SetInt(on);
    Send(box, event);
}

bool EditSpin(EditorSpinCtrl& spin)
{
    // When min equals max there is no other value to give.
    if (spin.GetMin() >= spin.GetMax())
        return false;
    const long long value = spin.GetValue();
    // Steps up unless already at the top: a value of 10 with a maximum of 10 becomes 9.
    spin.SetValue(value < spin.GetMax() ? value + 1 : value - 1);
    spin.ReportValue();
    return true;
}

bool EditDate(DatePanel& panel)
{
    auto* box = Child<wxCheckBox>(panel, "EnableDate");
    auto* control = Child<EditorDateCtrl>(panel, "Date");
    if (!box || !control)
        return false;
    // A cleared box counts as no date; an invalid or missing date falls back to 15 March 1990.
    wxDateTime date = box->IsChecked() ? control->GetValue() : wxDateTime();
    if (!date.IsValid())
        date = wxDateTime(15, wxDateTime::Mar, 1990);
    // Days below 20 move forward and the rest move back, so the month never changes: the 15th
    // becomes the 16th and the 31st becomes the 30th.
    date += wxDateSpan::Days(date.GetDay() < 20 ? 1 : -1);
    // The date is enabled before the new value is set, so the value is not set on a disabled date.
    if (!box->IsChecked())
        Tick(*box, true);
    control->SetValue(date);
    control->ReportValue();
    return true;
}

bool EditCode(wxControlWithItems& list)
{
    const unsigned count = list.GetCount();
    int current = 0;
    // coded is false when nothing is selected (-1) or the selected entry carries no code.
    const bool coded = GetCode(list, list.GetSelection(), current);
    for (unsigned step = 1; step <= count; ++step)
    {
        // Starts at the row after the selection and wraps: with selection 2 of 4 it tries 3, 0, 1,
        // 2; with no selection it starts at 0. With an empty list the loop does not run and false
        // is returned.
        const int row = int((std::max(list.GetSelection(), -1) + step) % count);
        int code = 0;
        // Rows without a code are skipped, and so are rows that repeat the current code, since
        // picking one would change nothing visible.
        if (!GetCode(list, row, code) || (coded && code == current))
            continue;
        list.SetSelection(row);
        // The event type matches the control's own: a combo box sends wxEVT_COMBOBOX and a plain
        // choice sends wxEVT_CHOICE.
        wxCommandEvent event(dynamic_cast<wxComboBox*>(&list) ? wxEVT_COMBOBOX : wxEVT_CHOICE);
        event.SetInt(row);
        Send(list, event);
        return true;
    }
    return false;
}

bool EditPicker(DBRecordPanel& picker)
{
    if (!picker.GetTable())
        return false;
    DatabaseRecord* before = picker.GetRecord();
    auto* button = Child<wxWindow>(picker, "SelectRecordButton");
    if (!button || !button->IsEnabled())
        return false;
    wxCommandEvent event(wxEVT_BUTTON);
    Send(*button, event);
    // The edit succeeds only if the button's handler left a different record in the picker.
    return picker.GetRecord() != before;
}

wxString RecordText(DatabaseRecord* record)
{
    if (!record)
        return "none";
    wxString name;
    record->GetName(name);
    // A record with id 42 named "Smith" reads as "42 Smith".
    return wxString::Format("%d ", int(record->GetUniqueId())) + name;
}

// Depth-first. path holds the child indices of the window being visited, so visit can copy it for
// WindowAt.
void Collect(wxWindow& window, std::vector<size_t>& path, const std::function<void(wxWindow&)>& visit)
{
    size_t index = 0;
    for (wxWindow* child : window.GetChildren())
    {
        path.push_back(index++);
        visit(*child);
        ControlKind kind;
        // A recognised control is not entered, so the parts inside a compound control are never
        // visited as controls of their own.
        if (!GetControlKind(*child, kind))
            Collect(*child, path, visit);
        path.pop_back();
    }
}

} // namespace

const char* ControlKindName(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::Text:
        return "text";
    case ControlKind::Spin:
        return "spin";
    case ControlKind::OptionalSpin:
        return "optional spin";
    case ControlKind::Date:
        return "date";
    case ControlKind::Picker:
        return "record picker";
    case ControlKind::Check:
        return "check box";
    case ControlKind::Code:
        return "code list";
    }
    // Reached only for a value outside the listed kinds.
    return "?";
}

bool GetControlKind(wxWindow& window, ControlKind& kind)
{
    if (auto* text = dynamic_cast<EditorTextCtrl*>(&window))
    {
        kind = ControlKind::Text;
        // A read-only text control still has its kind set but is not counted as editable.
        return text->IsEditable();
    }
    // The editor types are tested before the generic check box and item list, so a window is
    // matched to its most specific kind.
    if (dynamic_cast<EditorSpinCtrl*>(&window))
        kind = ControlKind::Spin;
    else if (dynamic_cast<SpinCtrlPanel*>(&window))
        kind = ControlKind::OptionalSpin;
    else if (dynamic_cast<DatePanel*>(&window))
        kind = ControlKind::Date;
    else if (dynamic_cast<DBRecordPanel*>(&window))
        kind = ControlKind::Picker;
    else if (auto* box = dynamic_cast<wxCheckBox*>(&window))
    {
        // A row's tick box selects its row.
        if (window.GetClientObject() && box->GetName() != "check")
            return false;
        kind = ControlKind::Check;
    }
    else if (auto* list = dynamic_cast<wxControlWithItems*>(&window))
    {
        // Lists of codes only: each entry carries its code.
        int code = 0;
        // Only the first entry is tested for a code; an empty list is never a code list.
        if (list->IsEmpty() || !GetCode(*list, 0, code))
            return false;
        kind = ControlKind::Code;
    }
    else
        return false;
    return true;
}

wxString ShownValue(wxWindow& control, ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::Text:
        return static_cast<wxTextCtrl&>(dynamic_cast<EditorTextCtrl&>(control)).GetValue();
    case ControlKind::Spin:
        return wxString::Format("%lld", dynamic_cast<EditorSpinCtrl&>(control).GetValue());
    case ControlKind::OptionalSpin:
    {
        auto* box = Child<wxCheckBox>(control, "Enable");
        auto* spin = Child<EditorSpinCtrl>(control, "Spin");
        if (!box || !spin)
            return "?";
        // "unset" whenever the box is clear, whatever the spin still holds.
        return box->IsChecked() ? wxString::Format("%lld", spin->GetValue()) : wxString("unset");
    }
    case ControlKind::Date:
    {
        auto* box = Child<wxCheckBox>(control, "EnableDate");
        auto* date = Child<EditorDateCtrl>(control, "Date");
        if (!box || !date)
            return "?";
        return box->IsChecked() ? date->GetValue().FormatISODate() : wxString("unset");
    }
    case ControlKind::Picker:
        return RecordText(dynamic_cast<DBRecordPanel&>(control).GetRecord());
    case ControlKind::Check:
        return dynamic_cast<wxCheckBox&>(control).IsChecked() ? "ticked" : "clear";
    case ControlKind::Code:
    {
        auto& list = dynamic_cast<wxControlWithItems&>(control);
        int code = 0;
        // "none" when nothing is selected or the selected entry carries no code.
        return GetCode(list, list.GetSelection(), code) ? wxString::Format("code %d", code) : wxString("none");
    }
    }
    return "?";
}

bool EditControl(wxWindow& control, ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::Text:
    {
        auto& text = dynamic_cast<EditorTextCtrl&>(control);
        const wxString value = text.GetValue();
        // An empty value becomes "Edited"; otherwise "e" is appended, so "Ann" becomes "Anne".
        // ChangeValue sends no text event, so ReportValue is called explicitly after it.
        text.ChangeValue(value.empty() ? wxString("Edited") : value + "e");
        text.ReportValue();
        return true;
    }
    case ControlKind::Spin:
        return EditSpin(dynamic_cast<EditorSpinCtrl&>(control));
    case ControlKind::OptionalSpin:
    {
        auto* box = Child<wxCheckBox>(control, "Enable");
        auto* spin = Child<EditorSpinCtrl>(control, "Spin");
        if (!box || !spin)
            return false;
        // The box is ticked before the spin is stepped, so the number is set on an enabled spin.
        if (!box->IsChecked())
            Tick(*box, true);
        return EditSpin(*spin);
    }
    case ControlKind::Date:
        return EditDate(dynamic_cast<DatePanel&>(control));
    case ControlKind::Picker:
        return EditPicker(dynamic_cast<DBRecordPanel&>(control));
    case ControlKind::Check:
    {
        auto& box = dynamic_cast<wxCheckBox&>(control);
        Tick(box, !box.IsChecked());
        return true;
    }
    case ControlKind::Code:
        return EditCode(dynamic_cast<wxControlWithItems&>(control));
    }
    return false;
}

std::vector<ControlEdit> EditEachKindOfControl(wxWindow& page, const std::function<bool(wxWindow&)>& skip,
                                               const std::function<void()>& refill)
{
    // The first usable control of each kind, and the first row cell; found
    // before any edit, since an edit may rebuild the rows.
    struct Found
    {
        // Child indices from the page, recorded before any edit.
        std::vector<size_t> path;
        ControlKind kind;
        // True for the list-row cell; only one is kept, whatever its kind.
        bool inRow;
    };
    std::vector<Found> found;
    bool rowFound = false;
    std::vector<size_t> path;
    Collect(page, path, [&](wxWindow& window) {
        ControlKind kind;
        if (!GetControlKind(window, kind) || !IsUsable(window, page) || (skip && skip(window)))
            return;
        const bool inRow = IsRowCell(window);
        // A row cell is taken only if none was found yet. Any other control is taken only if no
        // earlier non-row find has the same kind.
        if (inRow ? rowFound : std::any_of(found.begin(), found.end(), [kind](const Found& f) {
                return !f.inRow && f.kind == kind;
            }))
            return;
        rowFound = rowFound || inRow;
        found.push_back({path, kind, inRow});
    });
    // Lists of codes and check boxes last: they may change what the others
    // edit.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.kind < b.kind; });

    // Values of their own are edited together and checked with one fill;
    // each edit that may change the others is checked with a fill of its
    // own.
    std::vector<ControlEdit> edits;
    // Index of the first edit not yet given its refilled value; check refills only when some edit
    // is waiting.
    size_t unchecked = 0;
    const auto check = [&] {
        if (unchecked == edits.size())
            return;
        refill();
        for (; unchecked < edits.size(); ++unchecked)
        {
            ControlEdit& edit = edits[unchecked];
            wxWindow* control = WindowAt(page, edit.path);
            ControlKind kind;
            // "gone" when no window is left at the path or the window there is now of another
            // kind.
            edit.refilled = control && GetControlKind(*control, kind) && kind == edit.kind ? ShownValue(*control, kind)
                                                                                           : wxString("gone");
        }
    };
    for (const Found& f : found)
    {
        // Picker, Check and Code come last in the enum, so this covers exactly those kinds; a row
        // cell never counts. Edits still waiting are checked first, so that their refill is not
        // affected by this edit.
        const bool changesOthers = f.kind >= ControlKind::Picker && !f.inRow;
        if (changesOthers)
            check();
        wxWindow* control = WindowAt(page, f.path);
        ControlKind kind;
        // The control is found again by path, since an earlier edit or refill may have rebuilt it;
        // it is skipped if it is now missing, of another kind or unusable.
        if (!control || !GetControlKind(*control, kind) || kind != f.kind || !IsUsable(*control, page))
            continue;
        ControlEdit edit;
        edit.path = f.path;
        edit.name = control->GetName();
        edit.kind = f.kind;
        edit.inRow = f.inRow;
        const wxString before = ShownValue(*control, f.kind);
        if (!EditControl(*control, f.kind))
            continue;
        // The control may be gone, built again by the edit.
        control = WindowAt(page, f.path);
        if (!control || !GetControlKind(*control, kind) || kind != f.kind)
            continue;
        edit.typed = ShownValue(*control, f.kind);
        // An edit that shows no visible change, such as a picker finding no other record, is not
        // recorded.
        if (edit.typed == before)
            continue;
        edits.push_back(edit);
        // Checked at once, so later edits do not mix into this edit's refilled value.
        if (changesOthers)
            check();
    }
    // Refills for the plain edits still waiting.
    check();
    for (ControlEdit& edit : edits)
    {
        // value stays empty for a control that is gone after the last fill.
        wxWindow* control = WindowAt(page, edit.path);
        ControlKind kind;
        if (control && GetControlKind(*control, kind) && kind == edit.kind)
            edit.value = ShownValue(*control, kind);
    }
    return edits;
}

wxWindow* WindowAt(wxWindow& root, const std::vector<size_t>& path)
{
    wxWindow* window = &root;
    for (size_t index : path)
    {
        const wxWindowList& children = window->GetChildren();
        // An index past the children gives null instead of walking off the list.
        if (index >= children.size())
            return nullptr;
        // wxWindowList is a linked list, so std::next walks index steps to reach the child.
        window = *std::next(children.begin(), long(index));
    }
    return window;
}

PickAnotherRecord::PickAnotherRecord()
{
    // The previous opener is kept so the destructor can put it back.
    m_previous = SetRecordSearchDialogOpener([](wxWindow*, SearchData& search) {
        BaseDatabaseTable* table = search.GetTable();
        if (!table)
            return false;
        // Takes the first record in table order that is not the one already selected and passes
        // the fixed filter; returns false, so nothing is picked, when there is none.
        for (DatabaseRecord* record : table->Records())
            if (record && record != search.GetSelectedRecord() && search.GetFixedFilter().Matches(record))
            {
                search.SetSelectedRecord(record);
                return true;
            }
        return false;
    });
}

PickAnotherRecord::~PickAnotherRecord()
{
    // Copying is deleted, so each installed opener is restored exactly once.
    SetRecordSearchDialogOpener(m_previous);
}
