// Texts of stored codes, kept as tables of untranslated texts.
#pragma once

#include <cstddef>
#include <wx/string.h>

// The translated text of a code in a table whose first entry is the code
// first; false, text unchanged, for a code outside the table.
bool GetCodeText(const char* const* table, size_t count, int first, int code, wxString& text);

template <size_t N>
bool GetCodeText(const char* const (&table)[N], int first, int code, wxString& text)
{
    return GetCodeText(table, N, first, code, text);
}
