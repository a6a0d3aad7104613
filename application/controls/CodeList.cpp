/*
 * Fills list and combo controls with translated labels, each carrying its code as client data,
 * then selects or reads entries by code rather than by position, relying on those client objects.
 */
#include "application/controls/CodeList.h"

#include <wx/combobox.h>
#include <wx/translation.h>

#include "database/records/texts/FormationNames.h"

void FillCodeList(wxItemContainer& list, const CodeLabel* entries, size_t count)
{
    // A list already filled is left alone, so repeated calls add no duplicates.
    if (!list.IsEmpty())
        return;
    for (size_t i = 0; i < count; ++i)
        list.Append(wxGetTranslation(entries[i].label), new CodeClientData(entries[i].code));
}

void FillFormationList(wxItemContainer& list)
{
    FillNamedCodes(list, 0, GetFormationCount() - 1, GetFormationName);
}

void SelectCode(wxItemContainer& list, int code)
{
    const unsigned int count = list.GetCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        int entryCode = 0;
        if (GetCode(list, static_cast<int>(i), entryCode) && entryCode == code)
        {
            list.SetSelection(static_cast<int>(i));
            return;
        }
    }
    // When no entry holds the code, the list ends with nothing selected.
    SelectNothing(list);
}

void SelectNothing(wxItemContainer& list)
{
    list.SetSelection(wxNOT_FOUND);
    // A combo box keeps showing the text of the entry selected before.
    if (auto* combo = dynamic_cast<wxComboBox*>(&list))
        combo->ChangeValue(wxString());
}

bool GetCode(const wxItemContainer& list, int selection, int& code)
{
    // An out-of-range index such as wxNOT_FOUND, or a list without client objects, yields false
    // and leaves code unchanged.
    if (selection < 0 || static_cast<unsigned int>(selection) >= list.GetCount() || !list.HasClientObjectData())
        return false;
    const auto* data = dynamic_cast<const CodeClientData*>(list.GetClientObject(static_cast<unsigned int>(selection)));
    if (!data)
        return false;
    code = data->GetData();
    return true;
}
