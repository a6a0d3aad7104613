// Texts of the stored formation codes.
#pragma once

#include <wx/string.h>

// Number of formation codes (0 to GetFormationCount() - 1).
int GetFormationCount();
// The translated name of a formation code; false, text unchanged, for any
// other value.
bool GetFormationName(int value, wxString& text);
