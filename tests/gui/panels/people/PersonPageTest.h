// Person pages on the sample database: the pages of the cache in a frame,
// the sample's first persons of each kind, edits made through the controls
// themselves, and a save and reload of the database.
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/scrolwin.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorEvents.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/DatePanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/RecordSearchDialog.h"
#include "application/controls/SpinCtrlPanel.h"
#include "application/controls/TablePanel.h"
#include "application/panels/RecordPanelCache.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/TempFolder.h"

class PersonPageTest : public WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The sample database the test loads: 40 persons.
    virtual SampleOptions Sample() const;

    // The person page of the section in the test's frame.
    DatabaseRecordPanel* Page(int sectionId) { return Page(kKindPerson, sectionId); }
    // The page of the kind and section from the page cache, alone in the frame.
    DatabaseRecordPanel* Page(int kind, int sectionId);
    // Shows the page alone in the frame, at the frame's size.
    DatabaseRecordPanel* FillFrame(DatabaseRecordPanel* page);
    // The sample's n-th person of the type (1 to 4), as the sample placed it.
    static ActualPerson* PersonOfType(uint8_t type, size_t n = 0);
    // Saves the database into its folder, loads it again and gives the
    // person of that unique id.
    ActualPerson* SaveAndReload(int32_t uniqueId);
    // The same for a record of any kind: every page forgets its record, the
    // database is saved and loaded again, and the record of the kind with
    // that unique id is given.
    DatabaseRecord* SaveAndReloadRecord(int kind, int32_t uniqueId);

    // Edits made as a user makes them: the value goes into the control,
    // which then reports it as it does when the focus leaves.
    void TypeText(wxWindow* page, const char* name, const wxString& text);
    void TypeNumber(wxWindow* page, const char* name, int value);
    // A number of a SpinCtrlPanel, set or (unset) cleared through its box.
    void TypeOptionalNumber(wxWindow* page, const char* name, int value, bool unset = false);
    void Tick(wxWindow* page, const char* name, bool on);
    void PickDate(wxWindow* page, const char* name, const ShortDate& date);
    // Chooses the entry with the label, as the list's user does.
    void Choose(wxWindow* page, const char* name, const wxString& label);
    // Chooses the record in the picker's search dialog; null clears it.
    void PickRecord(wxWindow* page, const char* name, DatabaseRecord* record);
    // Adds the record to the record list through its search dialog.
    void AddRecord(wxWindow* page, const char* name, DatabaseRecord* record);

    static int Selected(wxWindow* page, const char* name);
    // The record a picker shows, the number of a spin control, the text of
    // a text control, and whether a control is enabled.
    static DatabaseRecord* Picked(wxWindow* page, const char* name);
    static int Number(wxWindow* page, const char* name);
    static wxString Text(wxWindow* page, const char* name);
    static bool IsEnabled(wxWindow* page, const char* name);
    static wxString SelectedLabel(wxWindow* page, const char* name);
    static bool IsTicked(wxWindow* page, const char* name);
    static ShortDate ShownDate(wxWindow* page, const char* name);
    // The number a SpinCtrlPanel shows; the invalid value while unset.
    static int ShownOptionalNumber(wxWindow* page, const char* name, int invalid = -1);

    // The control of a list column (by its id) in the row of the entry,
    // inside the list's scrolled window.
    template <class T = wxWindow, class Entry>
    static T* RowCell(wxWindow* page, const char* scroll, const Entry* entry, const char* column)
    {
        if (auto* window = FindControl<wxScrolledWindow>(page, scroll))
            for (wxWindow* child : window->GetChildren())
                if (child->GetId() == XRCID(column) && RowGrid::GetWindowPart<Entry*>(child) == entry)
                    return dynamic_cast<T*>(child);
        ADD_FAILURE() << "no " << column << " in the row";
        return nullptr;
    }

    // A screenshot of the frame once it has drawn what it shows.
    void Screenshot(const wxString& name);

    wxFileName Folder() const { return wxFileName::DirName(m_folder.GetPath()); }

    wxFrame* frame = nullptr;

private:
    TempFolder m_folder;
    RecordSearchDialogOpener m_previousOpener;
    DatabaseRecord* m_searchChoice = nullptr;
};
