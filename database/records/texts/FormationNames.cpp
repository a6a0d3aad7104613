/*
 * Holds the formation names, indexed by stored code and marked for translation, and translates one
 * when it is looked up.
 */
#include "database/records/texts/FormationNames.h"

#include <iterator>
#include <wx/intl.h>

namespace
{
// The index is the stored code, with entry 0 as the unset value, so inserting or reordering
// entries would change what existing stored codes mean.
const char* const kFormationNames[] = {
    wxTRANSLATE("<Not Set>"),
    wxTRANSLATE("5-3-2 Sweeper"),
    wxTRANSLATE("5-3-2"),
    wxTRANSLATE("4-4-2"),
    wxTRANSLATE("4-3-3"),
    wxTRANSLATE("4-2-4"),
    wxTRANSLATE("3-5-2"),
    wxTRANSLATE("4-1-2-1-2"),
    wxTRANSLATE("4-5-1"),
    wxTRANSLATE("3-4-3"),
    wxTRANSLATE("3-4-1-2"),
    wxTRANSLATE("3-4-2-1"),
    wxTRANSLATE("4-3-2-1"),
    wxTRANSLATE("3-5-2 Sweeper"),
    wxTRANSLATE("4-3-1-2"),
    wxTRANSLATE("5-4-1"),
    wxTRANSLATE("4-4-1-1"),
    wxTRANSLATE("4-4-2 Sweeper"),
    wxTRANSLATE("4-2-3-1"),
    wxTRANSLATE("4-1-3-1-1"),
    wxTRANSLATE("4-1-3-2"),
    wxTRANSLATE("4-2-3-1 Denmark"),
    wxTRANSLATE("4-4-2 Defensive Midfielder"),
    wxTRANSLATE("4-5-1 Defensive Midfielder"),
    wxTRANSLATE("4-2-2-2 Brazil"),
    wxTRANSLATE("4-4-2 Diamond"),
    wxTRANSLATE("3-1-3-1-2 Normal"),
    wxTRANSLATE("4-1-2-3 Attacking"),
    wxTRANSLATE("4-1-2-2-1 Normal"),
    wxTRANSLATE("4-2-3-1 Defensive Midfielder"),
    wxTRANSLATE("5-3-2 Serbia & Montenegro"),
};
}

int GetFormationCount()
{
    // The count follows the table: 31 entries give valid codes 0 to 30, and adding an entry widens
    // the range with no other change.
    return static_cast<int>(std::size(kFormationNames));
}

bool GetFormationName(int value, wxString& text)
{
    if (value < 0 || value >= GetFormationCount())
        return false;
    // wxTRANSLATE only marks the text; the translation happens here, on each call, in the current
    // language.
    text = wxGetTranslation(wxString(kFormationNames[value]));
    return true;
}
