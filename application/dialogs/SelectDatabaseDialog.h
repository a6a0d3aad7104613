// Picks the database to load, confirms the one to save into, or names a new
// one to save as.
#pragma once

#include <wx/dialog.h>

#include "application/EditorClientData.h"
#include "catalogue/DatabaseInfo.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

// Ties a row of the selection dialog's list to its catalogue entry.
class DatabaseInfoClientData : public TemplateClientData<DatabaseInfo*>
{
public:
    explicit DatabaseInfoClientData(DatabaseInfo* info = nullptr) : TemplateClientData(info) {}
    DatabaseInfo* GetInfo() const { return GetData(); }
};

class SelectDatabaseDialog : public wxDialog
{
public:
    // Load: saveMode false, nameEditable false. Save: saveMode true, the
    // name editable only for an installed database. Save as: both true.
    // The catalogue is scanned anew unless scanned says the caller just
    // did.
    SelectDatabaseDialog(wxWindow* parent, bool saveMode, bool nameEditable, const wxString& currentDatabasePath,
                         bool scanned = false);

    // The chosen catalogue entry, valid until the catalogue is rescanned.
    DatabaseInfo* GetSelectedDatabase() const { return m_selected; }
    // Its folder as it was before OK wrote into it, for a save that fails
    // to take back.
    const DatabaseFolderState& GetFolderStateBefore() const { return m_before; }
    // Save as: the chosen folder, held since it was checked; the save
    // writes into it. Not open after any other OK.
    HeldFolder TakeHeldFolder() { return std::move(m_held); }

    bool Validate() override;

private:
    void FillDatabaseList(bool rescan);
    void ShowDatabaseInfo();
    // The name field when a new name can be typed, else OK.
    void FocusStart();
    bool ConfirmDatabaseChoice();
    // Says why the name typed is refused, when there is a message for that;
    // the name stays to be changed.
    void RefuseName(DatabaseNameCheck check, const wxString& reason);
    bool IsCurrentDatabase(const DatabaseInfo* info) const;
    // The current database, or the folder of the database being edited by
    // its identity, under whatever name and path it is listed.
    bool IsEditedDatabase(const DatabaseInfo* info) const;
    void CopyFieldsInto(DatabaseInfo* info) const;

    void OnDatabaseSelected(wxCommandEvent& event);
    void OnDatabaseActivated(wxCommandEvent& event);
    void DeleteSelectedDatabase(wxCommandEvent& event);

    bool m_saveMode;
    wxListBox* m_databaseList = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_author = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_version = nullptr;
    wxButton* m_deleteDatabase = nullptr;
    bool m_nameEditable;
    wxString m_currentDatabasePath;
    DatabaseInfo* m_selected = nullptr;
    DatabaseFolderState m_before;
    HeldFolder m_held;

    wxDECLARE_EVENT_TABLE();
};
