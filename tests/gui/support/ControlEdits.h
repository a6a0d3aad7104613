// Edits made through a page's own controls, as a user makes them: one
// control of each kind the page has (and one cell of a list row) gets
// another valid value and sends the event its own edit sends. Each edit is
// remembered by the control's place in the page, so that the same control
// is read again once the record shows again.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/string.h>
#include <wx/window.h>

#include "application/controls/RecordSearchDialog.h"

enum class ControlKind
{
    Text,
    Spin,
    OptionalSpin,
    Date,
    Picker,
    Check,
    Code,
};

const char* ControlKindName(ControlKind kind);

struct ControlEdit
{
    // Child positions from the page down to the control.
    std::vector<size_t> path;
    wxString name;
    ControlKind kind = ControlKind::Text;
    bool inRow = false;
    // What the control showed right after the edit.
    wxString typed;
    // What it showed once the page was filled again from the record right
    // after the edit; another value means the edit did not reach it.
    wxString refilled;
    // What it shows once the page is filled again after its last edit.
    wxString value;
};

// Whether the window is a control an edit goes through, and of which kind.
bool GetControlKind(wxWindow& window, ControlKind& kind);
// What the control of the kind shows, as text (a picked record by its
// unique id and name).
wxString ShownValue(wxWindow& control, ControlKind kind);
// Gives the control another valid value through its own edit event; false
// when it has none to give.
bool EditControl(wxWindow& control, ControlKind kind);

// Edits one enabled, shown control of each kind on the page and one cell of
// a list row; skip names controls to leave alone. refill fills the page
// again from its record: once after the edits of plain values, and after
// each edit that may change others (a picker, a check box, a code list).
// An edit's value is what its control shows after the last fill, since a
// later edit may change what an earlier one set (a type without the field).
std::vector<ControlEdit> EditEachKindOfControl(wxWindow& page, const std::function<bool(wxWindow&)>& skip,
                                               const std::function<void()>& refill);

// The window at the path below the root, or null.
wxWindow* WindowAt(wxWindow& root, const std::vector<size_t>& path);

// While it lives, a record picker's search dialog chooses a record of its
// table other than the one shown, among those its fixed filter allows.
class PickAnotherRecord
{
public:
    PickAnotherRecord();
    ~PickAnotherRecord();
    PickAnotherRecord(const PickAnotherRecord&) = delete;
    PickAnotherRecord& operator=(const PickAnotherRecord&) = delete;

private:
    RecordSearchDialogOpener m_previous;
};
