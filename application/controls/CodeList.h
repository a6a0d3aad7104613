// Lists that show a coded field: each entry carries its code as client
// data, so a sorted list is selected by code, never by position.
#pragma once

#include <cstddef>

#include <wx/ctrlsub.h>

#include "application/EditorClientData.h"

// The client object of a coded entry.
using CodeClientData = TemplateClientData<int>;

// One entry: the code and its label (translated when shown).
struct CodeLabel
{
    int code;
    const char* label;
};

// Fills an empty list with the entries, one client object each; a list that
// already has entries is left as it is, so a page fills it once.
void FillCodeList(wxItemContainer& list, const CodeLabel* entries, size_t count);
template <size_t N>
void FillCodeList(wxItemContainer& list, const CodeLabel (&entries)[N])
{
    FillCodeList(list, entries, N);
}

// Fills an empty list with the codes first to last that have a label, in
// code order: name(code, label) gives it, or false for a code without one.
// A list that already has entries is left as it is, so a page fills it once.
template <class Code>
void FillNamedCodes(wxItemContainer& list, int first, int last, bool (*name)(Code, wxString&))
{
    if (!list.IsEmpty())
        return;
    for (int code = first; code <= last; ++code)
    {
        wxString label;
        if (name(static_cast<Code>(code), label))
            list.Append(label, new CodeClientData(code));
    }
}
// The formation codes that have names; every formation list is filled so.
void FillFormationList(wxItemContainer& list);

// Selects the entry that carries the code, or nothing when none does.
void SelectCode(wxItemContainer& list, int code);
// Selects no entry, and shows no text either.
void SelectNothing(wxItemContainer& list);

// The code of the entry at selection; false for wxNOT_FOUND, a position
// outside the list or an entry without a code.
bool GetCode(const wxItemContainer& list, int selection, int& code);
