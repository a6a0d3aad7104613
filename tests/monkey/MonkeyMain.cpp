// gs_monkey: the editor in a real window on a copy of the sample database,
// driven at random until the time is up or something breaks. Every action
// goes to a log file as it happens and the last hundred are printed with
// the seed when a toolkit assert or critical or a sanitizer report stops
// the run.
//
// gs_monkey --seed N --minutes M [--log FILE] [--persons N] [--look 0|1]
//           [--database FOLDER]
//
// --look 1 only looks, on the sample of extreme values: clicks, tabs, page
// and tab switches, dialogs opened and cancelled; no character typed, no
// spin, no dialog answered with OK. At the end the database is written
// and its files must equal the loaded ones.
//
// --database FOLDER runs on a copy of that database folder instead of the
// sample. Looking, the files written at the end must equal those that a
// load and a save alone of the folder write.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/evtloop.h>
#include <wx/dateevt.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorApplication.h"
#include "application/MainFrame.h"
#include "application/controls/ColourEditPanel.h"
#include "application/controls/EditorValueControls.h"
#include "catalogue/EditorOptions.h"
#include "database/DataStream.h"
#include "database/Database.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/DatabaseChoice.h"
#include "gui/support/ToolkitCriticals.h"
#include "sample/SampleDatabase.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports an address-sanitizer build through __has_feature; either test turns on the
// sanitizer hooks used below (stack traces and the death callback).
#define GS_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ instead of offering __has_feature, so both checks are needed to
// cover both compilers.
#define GS_MONKEY_ASAN 1
#endif
#ifdef GS_MONKEY_ASAN
#include <sanitizer/common_interface_defs.h>
#include "support/SourcePaths.h"
#endif

namespace fs = std::filesystem;

namespace
{

// The toolkit calls OnInit from CallOnInit in main, and there it does nothing but return true. The
// editor's own start-up runs later through StartEditor, after the temporary catalogue, the
// database copy and the dialog hook are in place.
class MonkeyApplication : public EditorApplication
{
public:
    bool OnInit() override { return true; }
    bool StartEditor() { return EditorApplication::OnInit(); }
};

// ---------------------------------------------------------------------------
// The record of actions.

uint32_t g_seed = 0;
// Looking only: nothing the user does may change the database.
bool g_look = false;
// The last actions, action n in line (n - 1) % kRecentLines. A plain
// buffer with no destructor: the sanitizer's report at exit prints it after
// the static objects are gone.
constexpr long kRecentLines = 100;
// Each slot holds one NUL-terminated line of at most 511 bytes, so a long action is shortened in
// the ring buffer but written whole to the log.
constexpr size_t kRecentLength = 512;
char g_recent[kRecentLines][kRecentLength];
FILE* g_actionLog = nullptr;
long g_count = 0;

// Numbers the action, keeps it in the ring slot for its number and appends it to the log at once.
// Notes are made before the action runs, so a crash inside the action still leaves it recorded.
void Note(const std::string& action)
{
    const std::string line = "#" + std::to_string(++g_count) + " " + action;
    char* slot = g_recent[(g_count - 1) % kRecentLines];
    size_t length = line.size();
    if (length >= kRecentLength)
    {
        // Cut at a character's start and mark the cut.
        length = kRecentLength - 4;
        // The cut starts at 508 and backs up while the byte there is a UTF-8 continuation byte
        // (10xxxxxx), so no character is split. For a 600-byte line of plain ASCII the slot gets
        // bytes 0..507, then "..." and the NUL in bytes 508..511.
        while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xc0) == 0x80)
            --length;
        // The four bytes copied are the three dots and the terminating NUL, and they land after
        // the kept text. This is why the cut point leaves four bytes free.
        std::memcpy(slot + length, "...", 4);
    }
    else
        slot[length] = '\0';
    std::memcpy(slot, line.data(), length);
    if (g_actionLog)
    {
        // The full line goes to the log, even when the ring slot holds a shortened copy.
        std::fprintf(g_actionLog, "%s\n", line.c_str());
        // Flushed after every line because the run can end through std::_Exit, which does not
        // flush stdio buffers.
        std::fflush(g_actionLog);
    }
}

// Allocates nothing: the sanitizer's death callback calls it.
void PrintRecent(const char* why)
{
    // With 250 actions, shown is 100 and n runs from 151 to 250, reading slots 50..99 and then
    // 0..49, so the lines come out oldest first. With fewer than 100 actions every one is printed.
    const long shown = std::min(g_count, kRecentLines);
    std::fprintf(stderr, "\n=== monkey stopped: %s\n=== seed %u, %ld actions; the last %ld:\n", why, g_seed, g_count,
                 shown);
    for (long n = g_count - shown + 1; n <= g_count; ++n)
        std::fprintf(stderr, "%s\n", g_recent[(n - 1) % kRecentLines]);
    // The seed seeds g_random in main, so giving it back through --seed reproduces the same
    // sequence of random numbers.
    std::fprintf(stderr, "=== replay with seed %u\n", g_seed);
    std::fflush(stderr);
}

// Installed as the toolkit's assert handler. It records the failed assert as the last action and
// prints the recent actions, then ends the process with status 3.
void StopOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    const wxString what =
        wxString::Format("toolkit assert at %s:%d in %s: %s %s", file, line, function, condition, message);
    Note(what.utf8_string());
#ifdef GS_MONKEY_ASAN
    __sanitizer_print_stack_trace();
#endif
    PrintRecent(what.utf8_str());
    // std::_Exit ends the process at once, without atexit handlers or static destructors, so
    // nothing runs after the report.
    std::_Exit(3);
}

// ---------------------------------------------------------------------------
// Random choices.

std::mt19937 g_random;

// Returns a uniform value in 0..n-1. For n of zero or less it returns 0 without drawing, so empty
// rectangles and empty counts never reach the distribution with a reversed range.
int Below(int n)
{
    return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(g_random);
}

bool Chance(int percent)
{
    // Below(100) gives 0..99, so Chance(0) is never true and Chance(100) or more is always true.
    // For example, Chance(99) fails only when Below returns 99.
    return Below(100) < percent;
}

template <class T>
const T& Pick(const std::vector<T>& items)
{
    // The vector must not be empty, because an empty one still yields index 0. Every caller checks
    // for emptiness first or passes a fixed non-empty list.
    return items[size_t(Below(int(items.size())))];
}

wxString RandomText()
{
    static const std::vector<wxString> texts = {"",
                                                "a",
                                                "Jo",
                                                "Smith",
                                                "Ber",
                                                "United",
                                                "0",
                                                "-1",
                                                "12",
                                                "99999",
                                                "2147483648",
                                                "x y z",
                                                "\xc3\xa9t\xc3\xa9",
                                                "%s%n",
                                                wxString('W', 300),
                                                " ",
                                                "1.5",
                                                "zzz"};
    // Four times in five the text comes from the fixed list. Otherwise it is 0 to 11 characters
    // with codes from 32 to 126, since ' ' + Below(95) spans exactly the printable ASCII range.
    if (Chance(80))
        return Pick(texts);
    wxString text;
    for (int i = Below(12); i > 0; --i)
        text += wxUniChar(' ' + Below(95));
    return text;
}

wxString Describe(wxWindow* window)
{
    if (!window)
        return "(none)";
    // Gives the run-time class name, with the window's name in quotes when it has one, so log
    // lines can be matched to the XRC names.
    wxString text = window->GetClassInfo()->GetClassName();
    if (!window->GetName().empty())
        text += " \"" + window->GetName() + "\"";
    return text;
}

// Shown, enabled windows below root, root left out.
void CollectWindows(wxWindow* root, std::vector<wxWindow*>& windows)
{
    // Walks depth first. A hidden or disabled window is skipped together with its whole subtree,
    // and top-level children such as owned dialogs are left out, so actions stay inside root.
    for (wxWindow* child : root->GetChildren())
    {
        if (!child->IsShown() || !child->IsEnabled() || child->IsTopLevel())
            continue;
        windows.push_back(child);
        CollectWindows(child, windows);
    }
}

bool Send(wxWindow* control, wxEvent& event)
{
    // The id and event object are set the way the toolkit sets them for real events, because
    // handlers may read either one.
    event.SetId(control->GetId());
    event.SetEventObject(control);
    // The event runs through the control's handler chain synchronously, so its handlers have
    // finished before Send returns. The result is ignored by every caller.
    return control->GetEventHandler()->ProcessEvent(event);
}

// ---------------------------------------------------------------------------
// Actions on a window and what is inside it.

// The simulated input reaches the windows before the next action, as a
// user's own would.
void LetInputArrive()
{
    // YieldFor with the user-input category delivers only input events. Timers and other pending
    // events are left for the main loop.
    wxMilliSleep(10);
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_USER_INPUT);
}

void ClickSomewhere(wxWindow* control)
{
    // A window with a zero-sized screen rectangle is skipped, because no point lies inside it.
    const wxRect rect = control->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const wxPoint at(rect.x + Below(rect.width), rect.y + Below(rect.height));
    // One in ten clicks is a double click, one in ten a right click, and the other eight are left
    // clicks.
    const int kind = Below(10);
    Note(wxString::Format("mouse %s at %d,%d on %s",
                          kind == 0   ? "double click"
                          : kind == 1 ? "right click"
                                      : "click",
                          at.x, at.y, Describe(control))
             .utf8_string());
    // The simulator moves the real pointer and clicks there, so the click reaches whatever window
    // lies on top at that point, not necessarily control.
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    if (kind == 0)
        sim.MouseDblClick();
    else if (kind == 1)
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
    else
        sim.MouseClick();
    LetInputArrive();
}

void PressKey()
{
    static const std::vector<int> keys = {
        WXK_TAB, WXK_RETURN, WXK_ESCAPE,   WXK_UP,    WXK_DOWN, WXK_LEFT, WXK_RIGHT, WXK_DELETE, WXK_BACK, WXK_HOME,
        WXK_END, WXK_PAGEUP, WXK_PAGEDOWN, WXK_SPACE, 'A',      'E',      'S',       '1',        '9',      '-'};
    // Shift is chosen 10% of the time and Ctrl 4.5% (5% of the remaining 90%); otherwise no
    // modifier is used.
    const int key = Pick(keys);
    int modifiers = wxMOD_NONE;
    if (Chance(10))
        modifiers = wxMOD_SHIFT;
    else if (Chance(5))
        modifiers = wxMOD_CONTROL;
    // The key goes to whichever window has the focus, which may be outside the current root. The
    // note therefore names the focused window.
    wxWindow* focus = wxWindow::FindFocus();
    Note(wxString::Format("key %d modifiers %d into %s", key, modifiers, Describe(focus)).utf8_string());
    wxUIActionSimulator().Char(key, modifiers);
    LetInputArrive();
}

void SelectInTree(wxTreeCtrl* tree)
{
    std::vector<wxTreeItemId> items;
    // Collects every item, collapsed children included, since GetFirstChild does not depend on
    // whether a branch is expanded. A hidden root is left out because it cannot be selected.
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item) {
        if (!item.IsOk())
            return;
        if (item != tree->GetRootItem() || !tree->HasFlag(wxTR_HIDE_ROOT))
            items.push_back(item);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            walk(child);
    };
    walk(tree->GetRootItem());
    if (items.empty())
        return;
    const size_t index = size_t(Below(int(items.size())));
    Note(wxString::Format("tree %s: select item %zu \"%s\"", Describe(tree), index, tree->GetItemText(items[index]))
             .utf8_string());
    // SelectItem goes through the tree itself, so its selection events reach the handlers as a
    // user's selection would.
    tree->SelectItem(items[index]);
    // One selection in five is also activated, as by a double click or Enter.
    if (Chance(20))
    {
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, items[index]);
        Send(tree, activated);
    }
}

void WorkListCtrl(wxListCtrl* list)
{
    const int count = list->GetItemCount();
    // An empty list, and one in ten others, get a column-header click instead. Below(max(1,
    // columns)) gives column 0 even for a list without columns.
    if (count == 0 || Chance(10))
    {
        const int column = Below(std::max(1, list->GetColumnCount()));
        Note(wxString::Format("list %s: click column %d", Describe(list), column).utf8_string());
        wxListEvent event(wxEVT_LIST_COL_CLICK);
        event.m_col = column;
        Send(list, event);
        return;
    }
    const long row = Below(count);
    const bool activate = Chance(40);
    Note(wxString::Format("list %s: %s row %ld of %d", Describe(list), activate ? "activate" : "select", row, count)
             .utf8_string());
    // The row is selected and focused before the event is sent, so handlers that ask the list for
    // its selection see the same row the event carries.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
    wxListEvent event(activate ? wxEVT_LIST_ITEM_ACTIVATED : wxEVT_LIST_ITEM_SELECTED);
    event.m_itemIndex = row;
    event.m_item.m_itemId = row;
    // The row's item data goes into the event because handlers of this list may look the record up
    // from it rather than from the index.
    event.m_item.m_data = list->GetItemData(row);
    Send(list, event);
}

void WorkControl(wxWindow* control)
{
    const wxString name = Describe(control);
    const auto note = [&name](const wxString& what) { Note((name + ": " + what).utf8_string()); };

    // The casts are tried in order, so the first matching kind wins. wxCheckListBox is derived
    // from wxListBox, so it must be tested before the list box; an empty check list falls through
    // to the list-box branch, which returns.
    if (auto* button = dynamic_cast<wxButton*>(control))
    {
        note("press");
        wxCommandEvent event(wxEVT_BUTTON);
        Send(button, event);
    }
    else if (auto* check = dynamic_cast<wxCheckBox*>(control))
    {
        // The checkbox's SetValue sends no event, so the new state is set first and the toolkit's
        // event is then sent by hand with the new value.
        check->SetValue(!check->GetValue());
        note(check->GetValue() ? "tick" : "untick");
        wxCommandEvent event(wxEVT_CHECKBOX);
        event.SetInt(check->GetValue());
        Send(check, event);
    }
    else if (auto* radio = dynamic_cast<wxRadioButton*>(control))
    {
        note("choose");
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON);
        event.SetInt(1);
        Send(radio, event);
    }
    else if (auto* checkList = dynamic_cast<wxCheckListBox*>(control); checkList && checkList->GetCount() > 0)
    {
        const int row = Below(int(checkList->GetCount()));
        checkList->Check(row, !checkList->IsChecked(row));
        note(wxString::Format("toggle row %d", row));
        wxCommandEvent event(wxEVT_CHECKLISTBOX);
        event.SetInt(row);
        Send(checkList, event);
    }
    else if (auto* listBox = dynamic_cast<wxListBox*>(control))
    {
        if (listBox->GetCount() == 0)
            return;
        const int row = Below(int(listBox->GetCount()));
        const bool twice = Chance(20);
        note(wxString::Format("%s row %d", twice ? "double click" : "select", row));
        listBox->SetSelection(row);
        wxCommandEvent event(twice ? wxEVT_LISTBOX_DCLICK : wxEVT_LISTBOX);
        event.SetInt(row);
        event.SetString(listBox->GetString(row));
        // Client data goes into the event the way the toolkit fills it, either object or untyped,
        // because handlers may read it instead of the row.
        if (listBox->HasClientObjectData())
            event.SetClientObject(listBox->GetClientObject(row));
        else if (listBox->HasClientUntypedData())
            event.SetClientData(listBox->GetClientData(row));
        Send(listBox, event);
    }
    else if (auto* choice = dynamic_cast<wxChoice*>(control))
    {
        if (choice->GetCount() == 0)
            return;
        const int row = Below(int(choice->GetCount()));
        note(wxString::Format("choose row %d \"%s\"", row, choice->GetString(row)));
        choice->SetSelection(row);
        wxCommandEvent event(wxEVT_CHOICE);
        event.SetInt(row);
        event.SetString(choice->GetString(row));
        if (choice->HasClientObjectData())
            event.SetClientObject(choice->GetClientObject(row));
        else if (choice->HasClientUntypedData())
            event.SetClientData(choice->GetClientData(row));
        Send(choice, event);
    }
    else if (auto* combo = dynamic_cast<wxComboBox*>(control))
    {
        // A combo box with no rows, and three in ten others, get typed text instead of a row
        // choice.
        if (combo->GetCount() == 0 || Chance(30))
        {
            const wxString text = RandomText();
            note("type \"" + text + "\"");
            // ChangeValue sends no text event, so exactly one wxEVT_TEXT goes out, the one below.
            combo->ChangeValue(text);
            wxCommandEvent event(wxEVT_TEXT);
            event.SetString(text);
            Send(combo, event);
            return;
        }
        const int row = Below(int(combo->GetCount()));
        note(wxString::Format("choose row %d", row));
        combo->SetSelection(row);
        wxCommandEvent event(wxEVT_COMBOBOX);
        event.SetInt(row);
        event.SetString(combo->GetString(row));
        Send(combo, event);
    }
    else if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
    {
        const int low = spin->GetMin(), high = spin->GetMax();
        // The span is computed in 64 bits, so a control spanning the whole int range (span 2^32)
        // does not overflow. The drawn offset plus low still fits back into an int.
        const int64_t span = int64_t(high) - low + 1;
        int value = int(low + std::uniform_int_distribution<int64_t>(0, std::max<int64_t>(0, span - 1))(g_random));
        // One time in five the value is forced to an end: low or high, each with probability 10%.
        if (Chance(20))
            value = Chance(50) ? low : high;
        note(wxString::Format("spin to %d (%d..%d)", value, low, high));
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL);
        event.SetInt(value);
        Send(spin, event);
    }
    else if (auto* text = dynamic_cast<wxTextCtrl*>(control))
    {
        // A read-only text is left alone, so this action does nothing for it.
        if (!text->IsEditable())
            return;
        const wxString value = RandomText();
        // After typing, one time in three Enter follows and one time in three a focus loss
        // follows, so handlers that commit on either path get exercised.
        const int after = Below(3);
        note("type \"" + value + "\"" + (after == 1 ? " then enter" : after == 2 ? " then leave" : ""));
        text->ChangeValue(value);
        wxCommandEvent changed(wxEVT_TEXT);
        changed.SetString(value);
        Send(text, changed);
        if (after == 1)
        {
            wxCommandEvent enter(wxEVT_TEXT_ENTER);
            enter.SetString(value);
            Send(text, enter);
        }
        else if (after == 2)
        {
            wxFocusEvent leave(wxEVT_KILL_FOCUS);
            Send(text, leave);
        }
    }
    else if (auto* date = dynamic_cast<wxDatePickerCtrl*>(control))
    {
        // Days 1 to 28 exist in every month, so the date is always valid. Month is 0..11 and the
        // year runs from 1900 to 2099.
        const wxDateTime value(wxDateTime::wxDateTime_t(1 + Below(28)), wxDateTime::Month(Below(12)),
                               1900 + Below(200));
        note("date " + value.FormatISODate());
        date->SetValue(value);
        wxDateEvent event(date, value, wxEVT_DATE_CHANGED);
        Send(date, event);
    }
    else if (auto* slider = dynamic_cast<wxSlider*>(control))
    {
        // max(1, ...) keeps the argument of Below positive even for a slider whose range is
        // reversed or empty.
        const int value = slider->GetMin() + Below(std::max(1, slider->GetMax() - slider->GetMin() + 1));
        note(wxString::Format("slide to %d", value));
        slider->SetValue(value);
        wxCommandEvent event(wxEVT_SLIDER);
        event.SetInt(value);
        Send(slider, event);
    }
    else if (auto* book = dynamic_cast<wxBookCtrlBase*>(control))
    {
        if (book->GetPageCount() == 0)
            return;
        const int page = Below(int(book->GetPageCount()));
        note(wxString::Format("tab %d \"%s\"", page, book->GetPageText(page)));
        // SetSelection, unlike ChangeSelection, sends the page-changing and page-changed events,
        // so the editor reacts as it would to a tab click.
        book->SetSelection(page);
    }
    else if (auto* tree = dynamic_cast<wxTreeCtrl*>(control))
        SelectInTree(tree);
    else if (auto* list = dynamic_cast<wxListCtrl*>(control))
        WorkListCtrl(list);
    else
        ClickSomewhere(control);
}

// Some action inside the window: a control worked through its events,
// a real click or a real key.
bool IsWorkable(wxWindow* window)
{
    // Accepts the same kinds of control that WorkControl handles by event. A check list counts
    // through its list-box base.
    return dynamic_cast<wxButton*>(window) || dynamic_cast<wxCheckBox*>(window) ||
           dynamic_cast<wxRadioButton*>(window) || dynamic_cast<wxListBox*>(window) ||
           dynamic_cast<wxChoice*>(window) || dynamic_cast<wxComboBox*>(window) || dynamic_cast<wxSpinCtrl*>(window) ||
           dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<wxDatePickerCtrl*>(window) ||
           dynamic_cast<wxSlider*>(window) || dynamic_cast<wxBookCtrlBase*>(window) ||
           dynamic_cast<wxTreeCtrl*>(window) || dynamic_cast<wxListCtrl*>(window);
}

void ActInside(wxWindow* root)
{
    std::vector<wxWindow*> windows;
    CollectWindows(root, windows);
    if (windows.empty())
        return;
    std::vector<wxWindow*> controls;
    std::copy_if(windows.begin(), windows.end(), std::back_inserter(controls), IsWorkable);
    // Values 0..59 (60%) work a control, falling back to any collected window when none is
    // workable, which then ends in a real click. Values 60..79 give a click on some window and
    // 80..99 a key press.
    const int kind = Below(100);
    if (kind < 60 && !controls.empty())
        WorkControl(Pick(controls));
    else if (kind < 60)
        WorkControl(Pick(windows));
    else if (kind < 80)
        ClickSomewhere(Pick(windows));
    else
        PressKey();
}

// Where the spin control's entry draws its text, as the toolkit measures it
// (from the entry's allocation), in screen coordinates; empty while the
// entry is not laid out. The - and + buttons lie right of it.
wxRect SpinTextArea(wxSpinCtrl* spin)
{
    // The spin control's handle is its GTK entry, and the text area comes back relative to the
    // widget's allocation. Adding the screen position and clipping to the whole control gives a
    // rectangle in screen coordinates.
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(spin->GetHandle()), &area);
    if (area.width <= 0 || area.height <= 0)
        return wxRect();
    const wxRect whole = spin->GetScreenRect();
    return wxRect(whole.x + area.x, whole.y + area.y, area.width, area.height).Intersect(whole);
}

// What a user who only looks does inside a window: the focus moves on or
// back with Tab, a key moves around (Ctrl+PageDown or Ctrl+PageUp to
// another tab, Ctrl+Home or Ctrl+End in a text), or a click lands where it
// edits nothing (a text, the text part of a spin control, a list, a tree, a
// label).
void LookInside(wxWindow* root)
{
    // Half of the looking actions are keys. Plain Tab appears twice in the list, so it is drawn
    // with weight 2 of 7.
    if (Chance(50))
    {
        struct Key
        {
            int code;
            int modifiers;
        };
        static const std::vector<Key> keys = {
            {WXK_TAB, wxMOD_NONE},         {WXK_TAB, wxMOD_NONE},         {WXK_TAB, wxMOD_SHIFT},
            {WXK_PAGEDOWN, wxMOD_CONTROL}, {WXK_PAGEUP, wxMOD_CONTROL}, {WXK_HOME, wxMOD_CONTROL},
            {WXK_END, wxMOD_CONTROL}};
        const Key key = Pick(keys);
        Note(wxString::Format("key %d modifiers %d into %s", key.code, key.modifiers, Describe(wxWindow::FindFocus()))
                 .utf8_string());
        wxUIActionSimulator().Char(key.code, key.modifiers);
        LetInputArrive();
        return;
    }
    std::vector<wxWindow*> windows, targets, values;
    CollectWindows(root, windows);
    for (wxWindow* window : windows)
    {
        // Only windows actually visible on screen are taken, because the click is a real one at
        // screen coordinates.
        if (!window->IsShownOnScreen())
            continue;
        if (dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<wxSpinCtrl*>(window))
            values.push_back(window);
        else if (dynamic_cast<wxListCtrl*>(window) || dynamic_cast<wxTreeCtrl*>(window) ||
                 dynamic_cast<wxStaticText*>(window))
            targets.push_back(window);
    }
    // Mostly into a value, whose focus loss must write nothing.
    if (!values.empty() && (targets.empty() || Chance(70)))
        targets.swap(values);
    // With values present, they become the targets when nothing else is there, or seven times in
    // ten otherwise.
    if (targets.empty())
        return;
    wxWindow* target = Pick(targets);
    // A spin control only in its text, never on its buttons.
    auto* spin = dynamic_cast<wxSpinCtrl*>(target);
    // For a spin control the click point comes from the text area alone, and an entry not yet laid
    // out yields an empty rectangle, so nothing is clicked.
    const wxRect rect = spin ? SpinTextArea(spin) : target->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const wxPoint at(rect.x + Below(rect.width), rect.y + Below(rect.height));
    Note(wxString::Format("mouse click at %d,%d on %s", at.x, at.y, Describe(target)).utf8_string());
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    sim.MouseClick();
    LetInputArrive();
}

// Another tab of a book of the window.
void SwitchTab(wxWindow* root)
{
    // Only books shown on screen are picked, and WorkControl selects a random page in one of them,
    // which may be the page already showing.
    std::vector<wxWindow*> windows;
    CollectWindows(root, windows);
    std::vector<wxBookCtrlBase*> books;
    for (wxWindow* window : windows)
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(window); book && book->IsShownOnScreen())
            books.push_back(book);
    if (!books.empty())
        WorkControl(Pick(books));
}

// ---------------------------------------------------------------------------
// Modal dialogs: message boxes and the system's own dialogs are answered at
// once; the editor's dialogs are shown and worked by a timer of their own
// until a button ends them.

int AnswerMessageBox(wxMessageDialogBase& box)
{
    // The reply is built from the box's style flags, so only buttons the box offers are answered,
    // each with equal chance.
    std::vector<int> answers;
    const long style = box.GetMessageDialogStyle();
    if (g_look)
        return style & wxYES_NO ? wxID_NO : wxID_CANCEL;
    if (style & wxYES_NO)
    {
        answers.push_back(wxID_YES);
        answers.push_back(wxID_NO);
    }
    else
        answers.push_back(wxID_OK);
    if (style & wxCANCEL)
        answers.push_back(wxID_CANCEL);
    return Pick(answers);
}

// Set by each idle time: an action waits for the one after the action
// before, so that what the toolkit does at idle time happens between
// actions, as it does between a user's.
bool g_idleSeen = true;

// Lets one action through per idle event and then closes the gate until the next idle event. The
// frame timer and every dialog timer share this gate, so between them at most one action runs per
// idle turn.
bool TakeIdleTurn()
{
    if (!g_idleSeen)
        return false;
    g_idleSeen = false;
    return true;
}

class DialogDriver;
// The open dialogs, innermost last: only that one is worked.
std::vector<DialogDriver*> g_openDialogs;

class DialogDriver : public wxTimer
{
public:
    // The timer starts at once with a 40 ms period and belongs to one dialog for as long as the
    // hook keeps it.
    explicit DialogDriver(wxDialog* dialog) : m_dialog(dialog) { Start(40); }

    void Notify() override
    {
        // Works only when the dialog has become modal, is the innermost open dialog, and the idle
        // gate is open. A tick that fails any of these does not count.
        if (!m_dialog->IsModal() || g_openDialogs.empty() || g_openDialogs.back() != this || !TakeIdleTurn())
            return;
        ++m_ticks;
        // After 60 counted ticks the dialog is closed with Cancel, whatever state it is in.
        if (m_ticks > 60)
        {
            Note("dialog " + Describe(m_dialog).utf8_string() + ": still open, ended with Cancel");
            m_dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (g_look)
        {
            // The chance of leaving grows by 3% per tick: 3% on the first tick, 99% on the 33rd,
            // certain from the 34th on.
            if (!Chance(m_ticks * 3))
                LookInside(m_dialog);
            else if (wxWindow* cancel = m_dialog->FindWindow(wxID_CANCEL); cancel && cancel->IsEnabled())
            {
                Note("dialog " + Describe(m_dialog).utf8_string() + ": press Cancel");
                wxCommandEvent event(wxEVT_BUTTON);
                Send(cancel, event);
            }
            else
            {
                Note("dialog " + Describe(m_dialog).utf8_string() + ": ended with Cancel");
                m_dialog->EndModal(wxID_CANCEL);
            }
            return;
        }
        if (Chance(m_ticks * 3))
        {
            std::vector<wxWindow*> buttons;
            // Only these standard ids count as closing buttons, and a button that is hidden or
            // disabled is not pressed.
            for (int id : {wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO, wxID_APPLY, wxID_CLOSE})
                if (wxWindow* button = m_dialog->FindWindow(id);
                    button && button->IsShownOnScreen() && button->IsEnabled())
                    buttons.push_back(button);
            if (!buttons.empty())
            {
                wxWindow* button = Pick(buttons);
                Note(wxString::Format("dialog %s: press button %d \"%s\"", Describe(m_dialog), button->GetId(),
                                      button->GetLabel())
                         .utf8_string());
                wxCommandEvent event(wxEVT_BUTTON);
                Send(button, event);
                return;
            }
        }
        // When no button was chosen, or none was found, the tick does a random action inside the
        // dialog instead.
        ActInside(m_dialog);
    }

private:
    wxDialog* m_dialog;
    int m_ticks = 0;
};

class DialogHook : public wxModalDialogHook
{
public:
    // Answers for the dialogs of the set-up, before any random ones.
    std::vector<std::function<int(wxDialog&)>> scripted;
    bool quiet = false;

protected:
    // Called before each modal dialog shows. Any value other than wxID_NONE ends ShowModal at once
    // with that value, so only dialogs given a driver actually appear.
    int Enter(wxDialog* dialog) override
    {
        if (!scripted.empty())
        {
            // Scripted answers are used first in, first out, one per dialog, before any random
            // handling.
            auto answer = std::move(scripted.front());
            scripted.erase(scripted.begin());
            return answer(*dialog);
        }
        // Quiet during shutdown, so closing dialogs get No or Cancel and no new driver is started.
        if (quiet)
            return dynamic_cast<wxMessageDialogBase*>(dialog) ? wxID_NO : wxID_CANCEL;
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            const int answer = AnswerMessageBox(*box);
            Note(wxString::Format("message \"%s\": %s answered %d", box->GetTitle(), box->GetMessage(), answer)
                     .utf8_string());
            return answer;
        }
        // File, folder and colour dialogs are cancelled without being shown. So is any dialog
        // opened while three driven dialogs are already open, which limits nesting to three.
        if (dynamic_cast<wxDirDialogBase*>(dialog) || dynamic_cast<wxFileDialogBase*>(dialog) ||
            dynamic_cast<wxColourDialog*>(dialog) || m_drivers.size() >= 3)
        {
            Note("dialog " + Describe(dialog).utf8_string() + ": cancelled");
            return wxID_CANCEL;
        }
        Note("dialog " + Describe(dialog).utf8_string() + " \"" + dialog->GetTitle().utf8_string() + "\" opens");
        m_drivers.push_back(std::make_unique<DialogDriver>(dialog));
        g_openDialogs.push_back(m_drivers.back().get());
        return wxID_NONE;
    }

    // Runs only for dialogs whose Enter returned wxID_NONE. It stops and drops the newest driver,
    // which matches the dialog ending as long as dialogs close innermost first.
    void Exit(wxDialog* dialog) override
    {
        if (!m_drivers.empty() && !dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            // The timer is stopped before the driver is destroyed, so it cannot fire for a dialog
            // that is gone.
            m_drivers.back()->Stop();
            g_openDialogs.pop_back();
            m_drivers.pop_back();
        }
    }

public:
    // True while some editor dialog is open and driven; the frame's timer stays idle during that
    // time.
    bool InDialog() const { return !m_drivers.empty(); }

private:
    std::vector<std::unique_ptr<DialogDriver>> m_drivers;
};

DialogHook g_dialogs;

// ---------------------------------------------------------------------------
// The frame's own commands and the run.

const std::vector<const char*> kMenuCommands = {
    "LoadDatabaseMenuItem",  "SaveDatabaseMenuItem",  "SaveDatabaseAsMenuItem", "DeleteItemMenuItem",
    "SearchMenuItem",        "OptionsMenuItem",       "HelpMenuItem",           "AboutMenuItem",
    "CreatePersonMenuItem",  "CreateWeatherMenuItem", "CreateClubMenuItem",     "CreateCityMenuItem",
    "CreateStadiumMenuItem", "CreateInjuryMenuItem",  "CreateAwardMenuItem",    "CreateMediaSourceMenuItem"};

// A pattern for mkdtemp in the system's temporary folder ($TMPDIR).
std::string TempPattern(const char* name)
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    // When the system's temporary folder cannot be found, /tmp is used. mkdtemp later replaces the
    // XXXXXX in place.
    return ((error ? fs::path("/tmp") : folder) / name).string();
}

// The files a look must write back: those of the sample, or those a load
// and a save of the user's database write. Whether a look changed them.
std::string g_loadedFolder;
const char* g_loadedWhat = "the loaded one";
bool g_lookChanged = false;

// A missing or unreadable file reads as empty. A file that was written but not loaded therefore
// differs at byte 0.
std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Commits the focused control, as a save does, writes the database into a
// folder of its own and compares each file with the one it was loaded
// from; each difference is noted.
bool WrittenFilesEqualLoaded()
{
    // Commits the focused value control first, so a value still being edited counts as a save
    // would count it.
    CommitFocusedValueControl();
    Database& db = *GetDatabase();
    std::string pattern = TempPattern("gs-monkey-saved-XXXXXX");
    // The scratch folder is only made when a database is loaded, because the check short-circuits.
    if (!db.loaded || !mkdtemp(pattern.data()))
    {
        Note("no database to write");
        return false;
    }
    const fs::path saved(pattern);
    // The database's target folder is kept and put back after the save, whatever the save did to
    // it.
    const wxFileName target = db.targetFolder;
    bool same = SaveDatabaseFiles(db, wxFileName::DirName(pattern)) && fs::exists(saved / "server_db.dat");
    db.targetFolder = target;
    if (!same)
        Note("the database could not be written");
    std::error_code error;
    // Each file in the written folder is compared with the file of the same name in
    // g_loadedFolder.
    for (const auto& entry : fs::directory_iterator(saved, error))
    {
        const std::vector<char> written = ReadBytes(entry.path());
        const std::vector<char> loaded = ReadBytes(fs::path(g_loadedFolder) / entry.path().filename());
        if (written == loaded)
            continue;
        // Gives the first differing byte within the shorter length. When one file is a prefix of
        // the other it gives that length: 10 bytes written against 8 equal ones loaded reports
        // byte 8.
        const size_t at = size_t(std::mismatch(written.begin(), written.begin() + std::min(written.size(), loaded.size()),
                                               loaded.begin())
                                     .first -
                                 written.begin());
        Note("saved " + entry.path().filename().string() + " differs from " + g_loadedWhat + " at byte " +
             std::to_string(at));
        same = false;
    }
    // The scratch folder is removed whether or not the files matched.
    fs::remove_all(saved, error);
    return same;
}

// The commands that change nothing unless a dialog is answered with OK.
const std::vector<const char*> kLookCommands = {"LoadDatabaseMenuItem", "SaveDatabaseAsMenuItem", "SearchMenuItem",
                                                "OptionsMenuItem", "HelpMenuItem", "AboutMenuItem"};

void RunCommand(MainFrame* frame, const char* item)
{
    // DoMenuUpdates runs first so enabled states are current. A command that is missing or
    // disabled is skipped without a note.
    frame->DoMenuUpdates();
    wxMenuItem* menuItem = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(XRCID(item)) : nullptr;
    if (!menuItem || !menuItem->IsEnabled())
        return;
    Note(std::string("menu ") + item);
    wxCommandEvent event(wxEVT_MENU, XRCID(item));
    event.SetEventObject(frame);
    // The menu event goes through the frame as a real menu choice would, and its handlers run
    // before RunCommand returns.
    frame->ProcessWindowEvent(event);
}

class Monkey : public wxTimer
{
public:
    Monkey(MainFrame* frame, std::chrono::steady_clock::time_point end) : m_frame(frame), m_end(end) {}

    void Notify() override
    {
        // The frame waits while a driven dialog is open, because that dialog's driver acts
        // instead. At most one action runs per idle turn.
        if (g_dialogs.InDialog() || !TakeIdleTurn())
            return;
        if (std::chrono::steady_clock::now() >= m_end)
        {
            // Stops its own timer first, so no further action starts while the end check and the
            // close run.
            Stop();
            Note("time is up");
            // Only a looking run compares the written files with the loaded ones. A difference
            // sets the failure flag and prints the recent actions.
            if (g_look && !WrittenFilesEqualLoaded())
            {
                g_lookChanged = true;
                PrintRecent("looking changed the database");
            }
            // Quiet so that any dialog shown while closing is answered No or Cancel. Close(true)
            // cannot be vetoed, so the close handler in main lets it through.
            g_dialogs.quiet = true;
            m_frame->Close(true);
            wxTheApp->ExitMainLoop();
            return;
        }
        // Outside looking: 0..5 (6%) a menu command, 6..13 (8%) opening a record, 14..23 (10%) a
        // section in the tree, and 24..99 (76%) an action inside the frame.
        const int kind = Below(100);
        if (g_look)
            Look(kind);
        else if (kind < 6)
            RunCommand(m_frame, Pick(kMenuCommands));
        else if (kind < 14)
            OpenRecord();
        else if (kind < 24)
        {
            if (auto* tree = dynamic_cast<wxTreeCtrl*>(wxWindow::FindWindowByName("Sections", m_frame)))
                SelectInTree(tree);
        }
        else
            ActInside(m_frame);
    }

private:
    void Look(int kind)
    {
        // Looking: 0..3 (4%) a harmless command, 4..13 (10%) a record, 14..23 (10%) a section,
        // 24..31 (8%) a tab switch, and 32..99 (68%) a look inside the frame.
        if (kind < 4)
            RunCommand(m_frame, Pick(kLookCommands));
        else if (kind < 14)
            OpenRecord();
        else if (kind < 24)
        {
            if (auto* tree = dynamic_cast<wxTreeCtrl*>(wxWindow::FindWindowByName("Sections", m_frame)))
                SelectInTree(tree);
        }
        else if (kind < 32)
            SwitchTab(m_frame);
        else
            LookInside(m_frame);
    }

    // A record from the search page's results (searched for first when
    // the list is empty); the search page when another page shows.
    void OpenRecord()
    {
        // Both windows are found by their XRC names anywhere under the frame. If either is missing
        // or the list is not on screen, the search command runs instead.
        auto* list = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowByName("DBRecordListCtrl", m_frame));
        auto* box = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("SearchBox", m_frame));
        if (!list || !box || !list->IsShownOnScreen())
        {
            RunCommand(m_frame, "SearchMenuItem");
            return;
        }
        // An empty result list, and one time in five otherwise, triggers a new search through the
        // box's Enter event.
        if (list->GetItemCount() == 0 || Chance(20))
        {
            static const std::vector<wxString> searches = {"", "a", "e", "o", "n", "r", "1"};
            // One who only looks lists everything.
            const wxString text = g_look ? wxString() : Pick(searches);
            Note(("search for \"" + text + "\"").utf8_string());
            // ChangeValue sets the text without a text event, so only the Enter event below runs
            // the search.
            box->ChangeValue(text);
            wxCommandEvent enter(wxEVT_TEXT_ENTER);
            enter.SetString(text);
            Send(box, enter);
            return;
        }
        // A random row is selected and then activated, with the row's item data in the event, as a
        // double click on it would do.
        const long row = Below(list->GetItemCount());
        Note(wxString::Format("open row %ld of %d from the search results", row, list->GetItemCount()).utf8_string());
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED);
        event.m_itemIndex = row;
        event.m_item.m_itemId = row;
        event.m_item.m_data = list->GetItemData(row);
        Send(list, event);
    }

    MainFrame* m_frame;
    std::chrono::steady_clock::time_point m_end;
};

// Path of the temporary settings folder created in main, kept here so the exit handler can find
// it.
std::string g_configFolder;

// Removed at exit after the static objects made later (the editor's options
// save themselves into it when they go).
void RemoveConfigFolder()
{
    std::error_code error;
    // Errors are ignored, so a folder that is already gone does not stop the exit.
    fs::remove_all(g_configFolder, error);
}

int Usage()
{
    // Exit status 2 marks bad arguments, as distinct from 1 for a failed run and 3 for a finding.
    std::fprintf(stderr, "usage: gs_monkey --seed N --minutes M [--log FILE] [--persons N] [--look 0|1] "
                         "[--database FOLDER]\n");
    return 2;
}

// The whole of text as a number from low to high.
template <class T>
bool ParseNumber(const char* text, T low, T high, T& value)
{
    // The whole text must be a number: "12x" fails because parsing stops before the end, and "-1"
    // fails as an unsigned value. A number out of range also fails, and value is changed only on
    // success.
    const char* end = text + std::strlen(text);
    T number{};
    const auto [stop, error] = std::from_chars(text, end, number);
    if (error != std::errc() || stop != end || !(number >= low && number <= high))
        return false;
    value = number;
    return true;
}

// Copies the files and sub-folders of a database folder into a new folder.
bool CopyDatabase(const fs::path& from, const wxString& to)
{
    // The target and any missing parents are created first. The copy then puts the folder's
    // contents, sub-folders included, inside the target.
    const fs::path target(to.utf8_string());
    std::error_code error;
    fs::create_directories(target, error);
    if (!error)
        fs::copy(from, target, fs::copy_options::recursive, error);
    if (error)
        std::fprintf(stderr, "gs_monkey: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

// Loads the database folder as the editor does and writes it into the
// reference folder as the end of a look does.
bool WriteReference(const wxString& folder, const wxString& reference)
{
    Database& db = *GetDatabase();
    const EditorOptions& options = EditorOptions::Get();
    // The three load options are read from the editor's options, so this load reads the same parts
    // of the database as the editor's own load later.
    db.loadAllLanguages = options.GetLoadAllLanguages();
    db.loadPlayingHistories = options.GetLoadPlayingHistories();
    db.loadNonPlayingHistories = options.GetLoadNonPlayingHistories();
    bool done = db.Load(wxFileName::DirName(folder), nullptr);
    if (!done)
        std::fprintf(stderr, "gs_monkey: the database does not load: %s\n", db.GetFailureReason().utf8_str().data());
    else if (!CatalogueFolders::MakeFolder(reference) || !SaveDatabaseFiles(db, wxFileName::DirName(reference)))
    {
        std::fprintf(stderr, "gs_monkey: the loaded database cannot be written\n");
        done = false;
    }
    // Cleared either way, so the editor later starts from an empty database and loads the copy
    // itself.
    db.Clear();
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    double minutes = 1;
    std::string logFile;
    int persons = 1000;
    // A database folder of the user's, run on as a copy.
    bool ownDatabase = false;
    fs::path database;
    // Without --seed the seed is drawn at random. It is printed at the start and again when the
    // run stops, so the run can be repeated.
    g_seed = uint32_t(std::random_device()());
    int look = 0;
    // Options are read in pairs. An unknown option or a bad value stops at once with the usage
    // text.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        bool good = true;
        if (option == "--seed")
            good = ParseNumber(value, uint32_t(0), UINT32_MAX, g_seed);
        else if (option == "--minutes")
            good = ParseNumber(value, 0.0, 1e6, minutes);
        else if (option == "--log")
            logFile = value;
        else if (option == "--persons")
            good = ParseNumber(value, 0, 1000000, persons);
        else if (option == "--look")
            good = ParseNumber(value, 0, 1, look);
        else if (option == "--database")
        {
            ownDatabase = true;
            database = argv[i + 1];
        }
        else
            good = false;
        if (!good)
            return Usage();
    }
    // An even argc means an option has no value. "gs_monkey --seed" has argc 2, so the loop never
    // runs and this check rejects it.
    if (argc % 2 == 0)
        return Usage();
    g_look = look == 1;
    if (ownDatabase)
    {
        std::error_code error;
        // The path is made absolute because the working directory changes to the catalogue later,
        // and it must also be a folder that holds the main data file.
        if (!database.empty())
            database = fs::absolute(database, error);
        if (database.empty() || error || !fs::is_directory(database, error))
        {
            std::fprintf(stderr, "gs_monkey: %s is not a folder\n", database.c_str());
            return 1;
        }
        if (!fs::is_regular_file(database / DataFileNames::kMainFile.utf8_string(), error))
        {
            std::fprintf(stderr, "gs_monkey: %s is not a database folder (it has no %s)\n", database.c_str(),
                         DataFileNames::kMainFile.utf8_string().c_str());
            return 1;
        }
    }
    g_random.seed(g_seed);
    if (!logFile.empty())
        g_actionLog = std::fopen(logFile.c_str(), "w");
#ifdef GS_MONKEY_ASAN
    // Once: a report about the report would print them again.
    __sanitizer_set_death_callback([] {
        // Static, so the flag survives between calls of the callback.
        static bool printed = false;
        if (!printed)
        {
            printed = true;
            PrintRecent("sanitizer report");
        }
    });
#endif

    // Settings, catalogue and database all live in temporary folders.
    std::string pattern = TempPattern("gs-monkey-XXXXXX");
    // mkdtemp fills in the pattern in place; the settings folder and the catalogue both live under
    // it.
    if (!mkdtemp(pattern.data()))
        return 1;
    g_configFolder = pattern;
    // Registered before the toolkit starts, and atexit handlers run in reverse order of
    // registration. The folder is therefore removed after objects registered later, such as the
    // editor's options, have saved into it.
    std::atexit(RemoveConfigFolder);
    // Set before the toolkit starts, so GTK and the editor look for settings only in the temporary
    // folder.
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);

    wxApp::SetInstance(new MonkeyApplication);
    // Only the program name is passed to the toolkit, so gs_monkey's own options are not parsed as
    // toolkit options.
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    // Starts the toolkit without running the main loop; that happens later in OnRun.
    if (!wxEntryStart(wxArgc, wxArgv))
    {
        std::fprintf(stderr, "The toolkit did not start (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(StopOnAssert);
    // GTK criticals end the run the same way a toolkit assert does: noted, recent actions printed,
    // exit status 3.
    OnToolkitCriticals([](const std::string& domain, const std::string& message) {
        const std::string what =
            message.empty() ? "a toolkit critical (printed above)" : domain + "-CRITICAL: " + message;
        Note(what);
#ifdef GS_MONKEY_ASAN
        __sanitizer_print_stack_trace();
#endif
        PrintRecent(what.c_str());
        std::_Exit(3);
    });
    // SetActiveTarget returns the previous log target, which is deleted here, so toolkit log
    // messages go to stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // Runs MonkeyApplication::OnInit, which only returns true, so the editor has not started yet.
    wxTheApp->CallOnInit();

    int result = 0;
    {
        // The block ends before wxEntryCleanup, so the catalogue object goes while the toolkit is
        // still up.
        CatalogueFolders folders;
        std::error_code error;
        fs::copy(fs::path(SourceDir()) / "editor data", fs::path(folders.Work().utf8_string()) / "editor data",
                 fs::copy_options::recursive, error);
        // The sample, or the copy of the user's database, under the same
        // name in the catalogue.
        const wxString sample = folders.Work() + "data/db/Sample/";
        const wxString reference = folders.Root() + "reference/";
        SampleOptions options;
        options.persons = persons;
        // Extreme values go into the sample only for a looking run.
        options.extremes = g_look;
        // Each step short-circuits: making the folder, filling it with the copy or the sample,
        // then registering it as "Sample".
        if (error || !CatalogueFolders::MakeFolder(sample) ||
            !(ownDatabase ? CopyDatabase(database, sample)
                          : WriteSampleDatabase(wxFileName::DirName(sample), options)) ||
            !CatalogueFolders::MakeDatabase(sample, "Sample"))
        {
            std::fprintf(stderr, "No database to run on\n");
            result = 1;
        }
        else if (ownDatabase && g_look && !WriteReference(sample, reference))
            result = 1;
        else
        {
            // Looking at a user's database compares against the reference that one load and save
            // wrote, not against the copied files.
            g_loadedFolder = sample.utf8_string();
            if (ownDatabase && g_look)
            {
                g_loadedFolder = reference.utf8_string();
                g_loadedWhat = "the one a load and a save alone write";
            }
            // The editor starts in the catalogue's work folder, where the editor data was copied.
            wxSetWorkingDirectory(folders.Work());
            g_dialogs.Register();
            auto& app = static_cast<MonkeyApplication&>(*wxTheApp);
            // The editor must have started with exactly one top-level window, and that window must
            // be the main frame.
            MainFrame* frame = app.StartEditor() && wxTopLevelWindows.GetCount() == 1
                                   ? dynamic_cast<MainFrame*>(wxTopLevelWindows.GetFirst()->GetData())
                                   : nullptr;
            if (!frame)
            {
                std::fprintf(stderr, "The editor did not start\n");
                result = 1;
            }
            else
            {
                // A user stays until the time is up.
                frame->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
                    // Closes that could be refused are refused and noted, so only the forced close
                    // at the end of the run stops the editor.
                    if (event.CanVeto())
                    {
                        Note("close refused");
                        event.Veto();
                    }
                    else
                        event.Skip();
                });
                SetColourChooser([](wxWindow*, wxColour& colour) {
                    // Stands in for the colour dialog: a random colour, accepted four times in
                    // five.
                    colour = wxColour(Below(256), Below(256), Below(256));
                    Note(("colour chosen " + colour.GetAsString(wxC2S_HTML_SYNTAX)).utf8_string());
                    return Chance(80);
                });
                // The first dialog, opened by the load command below, gets the catalogue row
                // "Sample".
                g_dialogs.scripted.push_back([](wxDialog& dialog) { return ChooseCatalogueRow(dialog, "Sample"); });
                // A copy of a folder is "Sample" in the catalogue too; the log names the folder.
                Note("menu LoadDatabaseMenuItem (" + (ownDatabase ? "a copy of " + database.string() : "Sample") +
                     ")");
                wxCommandEvent load(wxEVT_MENU, XRCID("LoadDatabaseMenuItem"));
                load.SetEventObject(frame);
                // The load runs synchronously, so whether the database loaded can be checked right
                // after.
                frame->ProcessWindowEvent(load);
            }
            if (frame && !GetDatabase()->loaded)
            {
                // The empty editor a failed load leaves is nothing to run on.
                const wxString& reason = GetDatabase()->GetFailureReason();
                std::fprintf(stderr, "gs_monkey: the database does not load%s%s\n", reason.empty() ? "" : ": ",
                             reason.utf8_str().data());
                result = 1;
                g_dialogs.quiet = true;
                frame->Close(true);
            }
            else if (frame)
            {
                if (ownDatabase)
                    std::printf("gs_monkey: seed %u, %.1f minutes, a copy of %s\n", g_seed, minutes, database.c_str());
                else
                    std::printf("gs_monkey: seed %u, %.1f minutes, %d persons\n", g_seed, minutes, persons);
                std::fflush(stdout);

                // Minutes become milliseconds: 0.5 minutes gives 30000 ms.
                const auto end =
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(long(minutes * 60 * 1000));
                // Opens the idle gate on every idle event. Skip lets the editor's own idle
                // handlers run as well.
                wxTheApp->Bind(wxEVT_IDLE, [](wxIdleEvent& event) {
                    g_idleSeen = true;
                    event.Skip();
                });
                // The timer fires every 30 ms but acts only once per idle turn. OnRun returns
                // after ExitMainLoop.
                Monkey monkey(frame, end);
                monkey.Start(30);
                wxTheApp->OnRun();
                monkey.Stop();
            }
            // The hook is removed before the frame and the toolkit are gone.
            g_dialogs.Unregister();
        }
        // The colour chooser is reset, because the lambda set above must not outlive the run.
        SetColourChooser(nullptr);
    }
    // A look that changed the database fails the run even though the editor closed normally.
    if (g_lookChanged)
        result = 1;
    if (result == 0)
        std::printf("gs_monkey: seed %u, %ld actions, no finding\n", g_seed, g_count);
    // Toolkit cleanup comes before closing the log, so notes made during cleanup still reach the
    // file.
    wxEntryCleanup();
    if (g_actionLog)
        std::fclose(g_actionLog);
    g_actionLog = nullptr;
    return result;
}
