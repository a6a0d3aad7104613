// The editor's one top-level window: the sections tree and the recent list
// on the left, the section panel with the shown page on the right, and the
// commands that load, save, show, create and delete records.
#pragma once

#include <wx/filename.h>
#include <wx/frame.h>

#include <functional>

#include "application/ShownSections.h"

class Database;
class DatabaseFolderState;
class DatabaseInfo;
class DatabaseRecord;
class DBRecordListBox;
class HeldFolder;
class SectionPanel;
class SectionsTreeCtrl;

class MainFrame : public wxFrame
{
public:
    MainFrame();

    // Shows the record's page of the section, fills the tree, adds the
    // record to the recent list and names the window after both. The focus
    // goes to the tree, out of the page, or with keepFocus stays where it
    // is (in the recent list whose line opened the record).
    void ShowRecord(DatabaseRecord* record, int sectionId, bool keepFocus = false);
    // Offers to save a loaded database; true when nothing is loaded, the
    // user answers No, or the save it asked for happened.
    bool QuerySaveChanges();
    void LoadDatabase();
    // Save (asNew false: into the folder the database came from, held
    // since the load) or save as; true when the database was saved. Where
    // that folder is no longer at its path or no longer listed, Save says
    // so and offers Save As; it looks at the path again once its dialog
    // has closed, right before it writes. A save that fails takes back what
    // choosing its folder wrote, and the current database stays the one
    // before.
    bool SaveDatabase(bool asNew);
    // The load and the save once the folder is chosen: a progress window
    // while they run, a message when they fail; true on success. A load
    // drops the views of the database before and shows the search page after.
    // The save writes info's information file with the data files, when
    // given.
    // The save writes into the folder held since it was checked, never
    // into an installed database's folder or one inside it. Kit and
    // competition files that a save into another folder cannot copy are
    // named first, and the save goes on without them only on Yes.
    bool LoadFolder(const wxFileName& folder);
    bool SaveFolder(const HeldFolder& folder, const DatabaseInfo* info = nullptr);

    // The record of the shown page; while the panel shows no page (a kind
    // whose pages are not built), the record in the sections tree.
    DatabaseRecord* GetShownRecord() const;
    const wxString& GetCurrentDatabasePath() const { return m_currentDatabasePath; }
    bool IsCurrentDatabaseNotReplaceable() const { return m_currentDatabaseNotReplaceable; }
    // The section each shown record was last shown at.
    ShownSections& GetShownSections() { return m_shownSections; }

private:
    void BindCommands();
    // Minimum sizes of the frame and its panes.
    void SetMinimumSizes();
    // Reports the value control that has the focus, so no edit is lost.
    void CommitFocusedEdit();
    // Recent list, pages, page cache, filter dialogs and shown sections
    // emptied before a database goes.
    void DropDatabaseViews();
    void ShowEditorRecord(int sectionId);
    // Runs the selection dialog; on OK its database becomes the current one,
    // before gets its folder as it was before the dialog wrote into it,
    // chosen a copy of its entry, held the folder a save as chose, held
    // since it was checked, and true when its folder exists (for a save,
    // true: the save goes by the folder it holds). scanned: the
    // catalogue was just scanned, so the dialog does not scan it again.
    bool ChooseDatabase(bool saveMode, bool nameEditable, wxFileName& folder, DatabaseFolderState* before = nullptr,
                        DatabaseInfo* chosen = nullptr, HeldFolder* held = nullptr, bool scanned = false);
    // A create command: asks the database for a new record while it is
    // loaded (with all languages when needed) and shows the record.
    void BindCreateCommand(const char* menuItem, bool needsAllLanguages,
                           std::function<DatabaseRecord*(Database&)> create);
    // The search record at its section, with the focus in its page.
    void ShowSearchPage();
    // Says what keeps File > Save from the folder the database came from
    // (what, then the folder's path) and asks whether to save it under a
    // new name; true on Yes.
    bool OfferSaveAs(const wxString& what, const wxString& path);
    // Names the files a save cannot copy, a line each with the reason, and
    // asks whether to save the database without them; true on Yes.
    bool AskSaveWithout(const std::vector<wxString>& reasons);
    // The failure message, with the reason (naming the file) as a second
    // line when there is one.
    void ReportFailure(const wxString& message, const wxString& caption, const wxString& reason);

    void OnLoadDatabase(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnDeleteItem(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnRemoveRecentItem(wxCommandEvent& event);
    void OnRemoveAllRecentItems(wxCommandEvent& event);
    void OnOpenRecord(wxCommandEvent& event);
    void OnSectionSelected(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Runs the menu command of a shortcut key before the focused control
    // sees the key.
    void OnCharHook(wxKeyEvent& event);

    void OnUpdateLoaded(wxUpdateUIEvent& event);
    void OnUpdateDeleteItem(wxUpdateUIEvent& event);

    // Whether the record may be deleted now: a loaded database and the
    // record's delete mode.
    static bool IsDeletable(const DatabaseRecord* record);

    SectionsTreeCtrl* m_sections = nullptr;
    DBRecordListBox* m_bookmarks = nullptr;
    SectionPanel* m_sectionPanel = nullptr;
    ShownSections m_shownSections;
    wxString m_currentDatabasePath;
    bool m_currentDatabaseNotReplaceable = false;
    // Set while a record is being shown, so that a report of the focused
    // control cannot show another one in between.
    bool m_showing = false;
};
