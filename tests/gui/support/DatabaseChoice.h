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

// The selection dialog's list of databases, or null.
inline wxListBox* CatalogueList(wxDialog& dialog)
{
    return dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("DatabaseList", &dialog));
}

// Selects the row of the selection dialog's list as a click does; false
// when there is no such row.
inline bool SelectCatalogueRowAt(wxDialog& dialog, int row)
{
    wxListBox* list = CatalogueList(dialog);
    if (!list || row < 0 || static_cast<unsigned>(row) >= list->GetCount())
        return false;
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    event.SetClientObject(list->GetClientObject(row));
    list->GetEventHandler()->ProcessEvent(event);
    return true;
}

// Selects the catalogue row of that name in the selection dialog as a click
// does; false when the dialog has no such row.
inline bool SelectCatalogueRow(wxDialog& dialog, const wxString& name)
{
    wxListBox* list = CatalogueList(dialog);
    return list && SelectCatalogueRowAt(dialog, list->FindString(name, true));
}

// Chooses the catalogue row of that name, then OK: the answer the dialog
// ends with (Cancel when there is no such row).
inline int ChooseCatalogueRow(wxDialog& dialog, const wxString& name)
{
    return SelectCatalogueRow(dialog, name) && ClickDialogButton(dialog, wxID_OK) ? int(wxID_OK) : int(wxID_CANCEL);
}
