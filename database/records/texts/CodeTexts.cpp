/*
 * Looks up a code's translated text in a table whose first entry belongs to a given code, with a
 * range check.
 */
#include "database/records/texts/CodeTexts.h"

#include <wx/intl.h>

bool GetCodeText(const char* const* table, size_t count, int first, int code, wxString& text)
{
    if (code < first || static_cast<size_t>(code - first) >= count)
        return false;
    text = wxGetTranslation(wxString(table[code - first]));
    return true;
}
