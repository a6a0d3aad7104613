// Whether a window shows every control below it whole: each shown control
// lies inside its parent (inside the scrolled area where the parent
// scrolls) and is no smaller than it needs to be. Used on pages and dialogs.
#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// The control's class and name, and the names of its parents up to root:
// "wxSpinCtrl "Amount" in "TransferBudget"".
wxString DescribeControl(wxWindow* control, wxWindow* root);
wxString SizeText(const wxSize& size);
wxString RectText(const wxRect& rect);

// Checks the window and every shown window below it, failing the test for
// each control that is cut or too small; notebook pages are placed by their
// notebook and checked by what they hold. root names the controls.
void ExpectWhole(wxWindow* window, wxWindow* root);

// Whether the text of a date picker shows whole in its field, all of its
// digits in view.
bool DateTextShowsWhole(wxWindow& date);
// The same for a spin or text control's own entry.
bool EntryTextShowsWhole(wxWindow& control);
// Whether the entry of a spin or text control would show the text whole in
// its text area, in its own font.
bool EntryFitsText(wxWindow& control, const wxString& text);

// Runs check as the window shows now (with an empty label), then once for
// every other tab of each notebook shown below it, with the tab's label,
// once the tab shows; each notebook shows its tab of before again after.
void ForEveryTab(wxWindow& window, const std::function<void(const wxString& tab)>& check);
