// Working the database selection dialog as a user does, without test
// assertions, so that the window tests and the monkey driver share it.
#pragma once

#include <wx/dialog.h>
#include <wx/listbox.h>

// Sends the button's click through the dialog (validation included); false
// when the dialog has no such button.
inline bool ClickDialogButton(wxDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    if (!button)
        return false;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

// Selects the catalogue row of that name in the selection dialog as a click
// does; false when the dialog has no such row.
inline bool SelectCatalogueRow(wxDialog& dialog, const wxString& name)
{
    auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("DatabaseList", &dialog));
    const int row = list ? list->FindString(name, true) : wxNOT_FOUND;
    if (row == wxNOT_FOUND)
        return false;
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    event.SetClientObject(list->GetClientObject(row));
    list->GetEventHandler()->ProcessEvent(event);
    return true;
}

// Chooses the catalogue row of that name, then OK: the answer the dialog
// ends with (Cancel when there is no such row).
inline int ChooseCatalogueRow(wxDialog& dialog, const wxString& name)
{
    return SelectCatalogueRow(dialog, name) && ClickDialogButton(dialog, wxID_OK) ? int(wxID_OK) : int(wxID_CANCEL);
}
