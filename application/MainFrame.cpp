#include "application/MainFrame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/accel.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

#include "application/controls/DBRecordListBox.h"
#include "catalogue/DatabaseInfo.h"
#include "application/EditorApplication.h"
#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/dialogs/OptionsDialog.h"
#include "catalogue/EditorOptions.h"
#include "application/controls/EditorValueControls.h"
#include "application/dialogs/ProgressDialog.h"
#include "application/panels/RecordPanelCache.h"
#include "application/search/FilterDialog.h"
#include "application/search/SearchPanel.h"
#include "application/controls/SectionControls.h"
#include "application/controls/UserInput.h"
#include "application/dialogs/SelectDatabaseDialog.h"
#include "database/Database.h"
#include "database/DatabaseFolders.h"
#include "database/PropertyValue.h"
#include "database/records/people/Injury.h"
#include "database/records/places/City.h"
#include "database/records/places/Stadium.h"
#include "database/records/places/Weather.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TeamContainer.h"
#include "database/records/texts/EditorRecord.h"
#include "database/records/texts/MediaSource.h"
#include "database/search/SearchDataList.h"
#include "database/search/SearchRecord.h"

#include "application/controls/ShownText.h"
#include "application/main_icon.xpm"

namespace
{

// The size the frame opens with: the largest page shows whole beside the
// sections tree without scrolling, and the frame fits a screen of
// 1366 x 768 with a desktop panel and a title bar.
const wxSize kOpeningSize(1180, 680);
// The smallest sections tree and page the frame allows.
const wxSize kMinSectionsSize(160, 120);
const wxSize kMinPageSize(360, 240);

// The name the tree and the title show ("No Name" for a record without one).
wxString ShownName(DatabaseRecord* record)
{
    PropertyValue name;
    record->GetProperty(PropertyTag("name"), name);
    return ShownText(name.GetString());
}

// The item of the menu or of its submenus whose shortcut is the key (flags
// of wxAcceleratorEntry); enabled says whether the item and the submenus
// above it are enabled. Null when no item has the shortcut.
wxMenuItem* FindShortcut(const wxMenu& menu, int flags, int keyCode, bool& enabled)
{
    for (wxMenuItem* item : menu.GetMenuItems())
    {
        if (const wxMenu* submenu = item->GetSubMenu())
        {
            if (wxMenuItem* found = FindShortcut(*submenu, flags, keyCode, enabled))
            {
                enabled = enabled && item->IsEnabled();
                return found;
            }
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> shortcut(item->GetAccel());
        if (shortcut && shortcut->GetFlags() == flags && shortcut->GetKeyCode() == keyCode)
        {
            enabled = item->IsEnabled();
            return item;
        }
    }
    return nullptr;
}

bool IsLoaded()
{
    return GetDatabase()->loaded;
}

bool IsLoadedWithAllLanguages()
{
    return GetDatabase()->loaded && GetDatabase()->loadAllLanguages;
}

} // namespace

MainFrame::MainFrame()
{
    if (!LoadLayout(this, nullptr, "MainFrame"))
        SetTitle(GetApplicationName());
    SetIcon(wxICON(main_icon));
    SetSize(kOpeningSize);

    m_sections = FindLayoutControl<SectionsTreeCtrl>(this, "Sections");
    m_bookmarks = FindLayoutControl<DBRecordListBox>(this, "Bookmarks");
    m_sectionPanel = FindLayoutControl<SectionPanel>(this, "SectionPanel");
    SetMinimumSizes();
    if (auto* splitter = FindLayoutControl<wxSplitterWindow>(this, "SectionSplitter"))
        splitter->SetSashPosition(260, true);
    if (auto* splitter = FindLayoutControl<wxSplitterWindow>(this, "MainSplitter"))
        splitter->SetSashPosition(160, true);

    BindCommands();
    ShowEditorRecord(m_shownSections.Get(GetEditorRecord(GetApplicationName())));
    Centre(wxBOTH);
}

void MainFrame::SetMinimumSizes()
{
    // The splitters keep each pane at least as large as the larger of their
    // two panes needs, and the frame is never smaller than the panes
    // together: nothing overlaps at any size.
    auto* recent = FindLayoutControl<wxWindow>(this, "RecentPane");
    auto* left = FindLayoutControl<wxSplitterWindow>(this, "MainSplitter");
    auto* all = FindLayoutControl<wxSplitterWindow>(this, "SectionSplitter");
    if (!recent || !left || !all || !m_sectionPanel)
        return;
    const wxSize recentMin = recent->GetBestSize();
    const int paneHeight = std::max(recentMin.y, kMinSectionsSize.y);
    const int leftWidth = std::max(recentMin.x, kMinSectionsSize.x);
    left->SetMinimumPaneSize(paneHeight);
    all->SetMinimumPaneSize(leftWidth);
    const int pageWidth = std::max(leftWidth, kMinPageSize.x);
    SetMinClientSize(wxSize(leftWidth + all->GetSashSize() + pageWidth,
                            std::max(2 * paneHeight + left->GetSashSize(), kMinPageSize.y)));
}

void MainFrame::BindCommands()
{
    const auto menu = [this](const char* name, void (MainFrame::*handler)(wxCommandEvent&)) {
        Bind(wxEVT_MENU, handler, this, XRCID(name));
    };
    menu("LoadDatabaseMenuItem", &MainFrame::OnLoadDatabase);
    menu("SaveDatabaseMenuItem", &MainFrame::OnSave);
    menu("SaveDatabaseAsMenuItem", &MainFrame::OnSaveAs);
    menu("DeleteItemMenuItem", &MainFrame::OnDeleteItem);
    menu("SearchMenuItem", &MainFrame::OnSearch);
    menu("OptionsMenuItem", &MainFrame::OnOptions);
    menu("ExitMenuItem", &MainFrame::OnExit);
    menu("HelpMenuItem", &MainFrame::OnHelp);
    menu("AboutMenuItem", &MainFrame::OnAbout);
    Bind(wxEVT_BUTTON, &MainFrame::OnRemoveRecentItem, this, XRCID("RemoveRecentItem"));
    Bind(wxEVT_BUTTON, &MainFrame::OnRemoveAllRecentItems, this, XRCID("RemoveAllRecentItems"));

    Bind(DBRecordPanelOpenEvent, &MainFrame::OnOpenRecord, this);
    Bind(DBRecordListCtrlActivatedEvent, &MainFrame::OnOpenRecord, this);
    Bind(DBRecordListCtrlSelectedEvent, &MainFrame::OnOpenRecord, this, XRCID("Bookmarks"));
    Bind(SectionsTreeCtrlSelectedEvent, &MainFrame::OnSectionSelected, this, XRCID("Sections"));
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHook, this);

    for (const char* name : {"SaveDatabaseMenuItem", "SaveDatabaseAsMenuItem", "EditSubMenu", "SearchMenuItem"})
        Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateLoaded, this, XRCID(name));
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateDeleteItem, this, XRCID("DeleteItemMenuItem"));

    BindCreateCommand("CreatePersonMenuItem", false, [](Database& db) -> DatabaseRecord* { return db.CreatePerson(); });
    BindCreateCommand("CreateWeatherMenuItem", false,
                      [](Database& db) -> DatabaseRecord* { return db.CreateWeather(); });
    BindCreateCommand("CreateClubMenuItem", true, [](Database& db) -> DatabaseRecord* { return db.CreateClub(); });
    BindCreateCommand("CreateCityMenuItem", true, [](Database& db) -> DatabaseRecord* { return db.CreateCity(); });
    BindCreateCommand("CreateStadiumMenuItem", true,
                      [](Database& db) -> DatabaseRecord* { return db.CreateStadium(); });
    BindCreateCommand("CreateInjuryMenuItem", true, [](Database& db) -> DatabaseRecord* { return db.CreateInjury(); });
    BindCreateCommand("CreateAwardMenuItem", true, [](Database& db) -> DatabaseRecord* { return db.CreateAward(); });
    BindCreateCommand("CreateMediaSourceMenuItem", true,
                      [](Database& db) -> DatabaseRecord* { return db.CreateMediaSource(); });
}

void MainFrame::BindCreateCommand(const char* menuItem, bool needsAllLanguages,
                                  std::function<DatabaseRecord*(Database&)> create)
{
    const auto allowed = [needsAllLanguages] { return needsAllLanguages ? IsLoadedWithAllLanguages() : IsLoaded(); };
    Bind(
        wxEVT_MENU,
        [this, allowed, create](wxCommandEvent&) {
            if (!allowed())
                return;
            if (DatabaseRecord* record = create(*GetDatabase()))
                ShowRecord(record, m_shownSections.Get(record));
        },
        XRCID(menuItem));
    Bind(
        wxEVT_UPDATE_UI, [allowed](wxUpdateUIEvent& event) { event.Enable(allowed()); }, XRCID(menuItem));
}

void MainFrame::CommitFocusedEdit()
{
    CommitFocusedValueControl(this);
}

void MainFrame::ShowRecord(DatabaseRecord* record, int sectionId, bool keepFocus)
{
    if (!m_sectionPanel || !record)
        return;
    CommitFocusedEdit();
    // A new page is made in a holder of its own in the section panel.
    RecordPanelCache& cache = GetRecordPanelCache();
    const int kind = record->GetType();
    const bool isNew = !cache.FindRecordPanel(kind, sectionId) && RecordPanelCache::FindPageEntry(kind, sectionId);
    DatabaseRecordPanel* page =
        cache.GetRecordPanel(kind, sectionId, isNew ? m_sectionPanel->NewPageHolder() : m_sectionPanel);
    m_shownSections.Set(record, sectionId);
    // A kind whose pages are not built yet still shows in the tree, the
    // recent list and the title, over an empty panel. The page is placed
    // and sized before it is filled, so that its controls measure what they
    // show as shown, and fitted again to what it shows.
    m_sectionPanel->SetPage(page);
    if (page)
    {
        page->SetRecord(record);
        m_sectionPanel->FitPage();
    }
    if (!m_sections)
        return;
    m_sections->SetRecord(record, sectionId);
    // The focus stays out of the page until the user puts it there: a value
    // control would take the wheel and the keys meant for the page.
    if (!keepFocus)
        m_sections->SetFocus();
    if (!m_bookmarks)
        return;
    if (record->IsBookmarkable())
        m_bookmarks->AddRecord(record);
    else
        m_bookmarks->ClearSelection();

    wxString section;
    record->GetSectionTitle(sectionId, section);
    SetTitle(wxString::Format("%s - %s - %s", GetApplicationName(), ShownName(record), section));
}

DatabaseRecord* MainFrame::GetShownRecord() const
{
    if (!m_sectionPanel)
        return nullptr;
    if (m_sectionPanel->GetPage())
        return m_sectionPanel->GetRecord();
    return m_sections ? m_sections->GetRecord() : nullptr;
}

void MainFrame::ShowEditorRecord(int sectionId)
{
    ShowRecord(GetEditorRecord(GetApplicationName()), sectionId);
}

bool MainFrame::QuerySaveChanges()
{
    if (!IsLoaded())
        return true;
    const int answer = wxMessageBox(_("Save changes to the database?"), _("Save Changes?"),
                                    wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE, this);
    // A save that was cancelled or failed keeps the changes: nothing goes on.
    if (answer == wxYES)
        return SaveDatabase(m_currentDatabaseNotReplaceable);
    return answer == wxNO;
}

void MainFrame::DropDatabaseViews()
{
    if (m_bookmarks)
        m_bookmarks->RemoveRecords(true);
    if (m_sections)
        m_sections->SetRecord(nullptr, -1);
    // The search page is kept, emptied, and filled again after a load:
    // building it anew is a good part of what the frame adds to a load.
    RecordPanelCache& cache = GetRecordPanelCache();
    SearchRecord* search = GetSearchRecord();
    auto* searchPage =
        dynamic_cast<SearchRecordPanel*>(cache.FindRecordPanel(search->GetType(), m_shownSections.Get(search)));
    if (searchPage)
    {
        searchPage->ForgetRecord();
        if (SearchPanel* panel = searchPage->GetSearchPanel())
            panel->SetSearchData(SearchData());
    }
    if (m_sectionPanel)
        m_sectionPanel->DestroyPages(searchPage);
    cache.Clear(searchPage);
    GetFilterDialogCache().DestroyAll();
    m_shownSections.ForgetDatabaseRecords();
}

bool MainFrame::ChooseDatabase(bool saveMode, bool nameEditable, wxFileName& folder, DatabaseFolderState* before,
                               DatabaseInfo* chosen, HeldFolder* held, bool scanned)
{
    {
        SelectDatabaseDialog dialog(this, saveMode, nameEditable, m_currentDatabasePath, scanned);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const DatabaseInfo* info = dialog.GetSelectedDatabase();
        if (!info)
            return false;
        m_currentDatabasePath = info->GetPath();
        // An installed database is never written, also when its folder is
        // reached through a link of the user's: it is saved as a new one.
        m_currentDatabaseNotReplaceable =
            info->IsInstalled() || GetDatabaseInfoList().IsInstalledFolder(info->GetPath());
        if (before)
            *before = dialog.GetFolderStateBefore();
        if (chosen)
            *chosen = *info;
        if (held && nameEditable)
            *held = dialog.TakeHeldFolder();
    }
    folder = wxFileName::DirName(m_currentDatabasePath);
    // A save goes by the folder it holds, whatever stands at the path now.
    return saveMode || folder.DirExists();
}

void MainFrame::LoadDatabase()
{
    CommitFocusedEdit();
    if (!QuerySaveChanges())
        return;
    wxFileName folder;
    if (ChooseDatabase(false, false, folder))
        LoadFolder(folder);
}

bool MainFrame::LoadFolder(const wxFileName& folder)
{
    Database* database = GetDatabase();
    const EditorOptions& options = EditorOptions::Get();
    database->loadAllLanguages = options.GetLoadAllLanguages();
    database->loadPlayingHistories = options.GetLoadPlayingHistories();
    database->loadNonPlayingHistories = options.GetLoadNonPlayingHistories();

    // Nothing may keep a record of the database that goes.
    DropDatabaseViews();
    GetSearchRecord()->SetDatabase(nullptr);

    bool loaded = false;
    {
        ProgressDialog progress(this);
        progress.SetTitle(_("Loading Database"));
        progress.Show();
        loaded = database->Load(folder, &progress);
        database->progress = nullptr;
        progress.Hide();
    }
    // The home page is made only when it is to be seen, after a load that
    // failed; during the load the frame shows what is left of the views.
    if (!loaded)
    {
        ShowEditorRecord(m_shownSections.Get(GetEditorRecord(GetApplicationName())));
        ReportFailure("The database failed to Load", "Loading Error", database->GetFailureReason());
        return false;
    }
    GetSearchRecord()->SetDatabase(database);
    ShowSearchPage();
    return true;
}

bool MainFrame::SaveDatabase(bool asNew)
{
    CommitFocusedEdit();
    const wxString path = m_currentDatabasePath;
    const bool notReplaceable = m_currentDatabaseNotReplaceable;
    // One scan serves the whole save: the questions below and the dialog.
    DatabaseInfoList& catalogue = GetDatabaseInfoList();
    catalogue.Rescan();
    // File > Save writes only into the folder the database came from, held
    // since the load, and only while that folder still stands at its path
    // and is listed: a folder put in its place, or anything made there
    // since, is never written. Save As, offered instead, copies from the
    // held folder. No save writes into an installed database, by whatever
    // route it is reached (a link made since the load too): it is saved as
    // a new one.
    HeldFolder held;
    if (!asNew)
    {
        const Database* database = GetDatabase();
        if (!database->IsSourceAtItsPath())
        {
            if (!OfferSaveAs(_("The folder the database came from has been moved or removed:"), path))
                return false;
            asNew = true;
        }
        else if (!held.Duplicate(database->GetSourceFolder()))
        {
            ReportFailure("The database failed to Save", "Saving Error",
                          WithSeparator(path) + ": " + held.GetErrorText());
            return false;
        }
        else if (catalogue.IsInstalledFolder(held))
            asNew = true;
        else if (!catalogue.FindByFolder(path))
        {
            if (!OfferSaveAs(_("The folder the database came from is no longer listed among the databases:"), path))
                return false;
            asNew = true;
        }
    }
    DatabaseFolderState before;
    DatabaseInfo info;
    wxFileName folder;
    HeldFolder chosen;
    bool saved = false;
    if (ChooseDatabase(true, asNew, folder, &before, &info, &chosen, true))
    {
        if (asNew)
            held = std::move(chosen);
        // File > Save looks again once its dialog has closed: a folder
        // moved away meanwhile is not written, and Save As is offered.
        if (!asNew && !GetDatabase()->IsSourceAtItsPath())
        {
            before.Restore();
            m_currentDatabasePath = path;
            m_currentDatabaseNotReplaceable = notReplaceable;
            return OfferSaveAs(_("The folder the database came from has been moved or removed:"), path) &&
                   SaveDatabase(true);
        }
        saved = SaveFolder(held, &info);
    }
    if (saved)
        return true;
    before.Restore();
    m_currentDatabasePath = path;
    m_currentDatabaseNotReplaceable = notReplaceable;
    return false;
}

bool MainFrame::OfferSaveAs(const wxString& what, const wxString& path)
{
    const wxString question =
        what + "\n" + WithSeparator(path) + "\n" + _("Do you want to save the database under a new name?");
    return wxMessageBox(question, _("Save Database"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE, this) == wxYES;
}

bool MainFrame::AskSaveWithout(const std::vector<wxString>& reasons)
{
    // The most files the question names; the rest are counted.
    constexpr size_t kMaxNamed = 10;
    wxString question = _("These kit and competition files of the database cannot be copied:");
    for (size_t i = 0; i < reasons.size() && i < kMaxNamed; ++i)
        question += "\n" + reasons[i];
    if (reasons.size() > kMaxNamed)
        question += "\n" + wxString::Format(_("and %zu more"), reasons.size() - kMaxNamed);
    question += "\n" + _("Do you want to save the database without them?");
    return wxMessageBox(question, _("Save Database"), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE, this) ==
           wxYES;
}

bool MainFrame::SaveFolder(const HeldFolder& folder, const DatabaseInfo* info)
{
    Database* database = GetDatabase();
    // What cannot be copied is left out only once the user says so.
    std::vector<wxString> leftOut;
    std::vector<wxString> reasons;
    for (const Database::UncopiedFile& file : database->GetUncopiedFiles(folder))
    {
        leftOut.push_back(file.path);
        reasons.push_back(file.why);
    }
    if (!reasons.empty() && !AskSaveWithout(reasons))
        return false;
    // Looked at again as the save starts: a folder moved into an installed
    // database while the questions waited is not written either.
    const DatabaseInfoList::InstalledPlace place = GetDatabaseInfoList().GetInstalledPlace(folder);
    if (place != DatabaseInfoList::InstalledPlace::None)
    {
        ReportFailure("The database failed to Save", "Saving Error",
                      InstalledFolderReason(folder.GetShownPath(), place == DatabaseInfoList::InstalledPlace::Inside));
        return false;
    }
    std::vector<Database::ExtraFile> extraFiles(info ? 1 : 0);
    if (info && !MakeDatabaseInfoFile(info, extraFiles[0]))
    {
        ReportFailure("The database failed to Save", "Saving Error",
                      wxFileName(GetDatabaseInfoFilePath(info)).GetFullName() + ": the file could not be written");
        return false;
    }
    bool saved = false;
    {
        ProgressDialog progress(this);
        progress.SetTitle(_("Saving Database"));
        progress.Show();
        // The save is staged: a failed one leaves the folder as it was.
        saved = database->Save(folder, &progress, extraFiles, GetDatabaseInfoList().GetInstalledRefusal(), leftOut);
        database->progress = nullptr;
        progress.Hide();
    }
    if (saved)
        return true;
    ReportFailure(database->HasReadOnlyError()
                      ? "Some of the database files are read only, please change this before saving."
                      : "The database failed to Save",
                  "Saving Error", database->GetFailureReason());
    return false;
}

void MainFrame::ReportFailure(const wxString& message, const wxString& caption, const wxString& reason)
{
    // The second line names the file and what was wrong with it.
    wxMessageBox(reason.empty() ? message : message + "\n" + reason, caption, wxOK | wxICON_ERROR);
}

bool MainFrame::IsDeletable(const DatabaseRecord* record)
{
    if (!record || !IsLoaded())
        return false;
    switch (record->GetDeleteMode())
    {
    case kDeleteAlways:
        return true;
    case kDeleteWithAllLanguages:
        return IsLoadedWithAllLanguages();
    default:
        return false;
    }
}

void MainFrame::OnLoadDatabase(wxCommandEvent&)
{
    LoadDatabase();
}

void MainFrame::OnSave(wxCommandEvent&)
{
    if (IsLoaded())
        SaveDatabase(m_currentDatabaseNotReplaceable);
}

void MainFrame::OnSaveAs(wxCommandEvent&)
{
    if (IsLoaded())
        SaveDatabase(true);
}

void MainFrame::ShowSearchPage()
{
    SearchRecord* search = GetSearchRecord();
    ShowRecord(search, m_shownSections.Get(search));
    if (m_sectionPanel)
        m_sectionPanel->FocusPage();
}

void MainFrame::OnSearch(wxCommandEvent&)
{
    if (IsLoaded())
        ShowSearchPage();
}

void MainFrame::OnDeleteItem(wxCommandEvent&)
{
    CommitFocusedEdit();
    DatabaseRecord* record = GetShownRecord();
    if (!IsDeletable(record))
        return;
    if (wxMessageBox(wxString::Format(_("Are you sure you want to delete %s?"), ShownName(record)), _("Delete Item"),
                     wxYES_NO | wxICON_QUESTION | wxCENTRE, this) != wxYES)
        return;
    // A club's teams go with it, and searches of teams may hold them.
    std::vector<DatabaseRecord*> going{record};
    if (auto* container = dynamic_cast<TeamContainer*>(record))
        for (uint8_t i = 0; i < container->GetTeamCount(); ++i)
            if (Team* team = container->GetTeam(i))
                going.push_back(team);
    for (DatabaseRecord* gone : going)
    {
        GetSearchDataList()->ForgetRecord(gone);
        GetFilterDialogCache().ForgetRecord(gone);
        GetRecordPanelCache().ForgetRecord(gone);
        if (m_bookmarks)
            m_bookmarks->RemoveRecord(gone);
    }
    // Away from the record's page and tree before it goes.
    ShowSearchPage();
    m_shownSections.Forget(record);
    GetDatabase()->DeleteRecord(record);
}

void MainFrame::OnOptions(wxCommandEvent&)
{
    {
        OptionsDialog dialog(this);
        dialog.ShowModal();
    }
    EditorOptions::Get().Save();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    ShowEditorRecord(kSectionHelp);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowEditorRecord(kSectionAbout);
}

void MainFrame::OnCharHook(wxKeyEvent& event)
{
    // Tab goes from the sections into the page, on to the recent records
    // and back to the sections; Shift+Tab walks the same ring backwards.
    if (TabRound(event, {m_sections, m_sectionPanel, m_bookmarks ? m_bookmarks->GetParent() : nullptr}))
        return;
    // A menu's shortcut wins wherever the focus is: the toolkit lets the
    // focused control have the key first, and a list would open its own
    // type-ahead box on Ctrl+F. A disabled command takes the key too.
    wxMenuBar* bar = GetMenuBar();
    const int flags = (event.AltDown() ? wxACCEL_ALT : 0) | (event.ControlDown() ? wxACCEL_CTRL : 0) |
                      (event.ShiftDown() ? wxACCEL_SHIFT : 0);
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
    {
        bool enabled = false;
        if (!FindShortcut(*bar->GetMenu(i), flags, event.GetKeyCode(), enabled))
            continue;
        // The commands' enabled states as the open menu would show them.
        bar->UpdateMenus();
        wxMenuItem* item = FindShortcut(*bar->GetMenu(i), flags, event.GetKeyCode(), enabled);
        if (item && enabled && bar->IsEnabledTop(i))
            ProcessCommand(item);
        return;
    }
    event.Skip();
}

void MainFrame::OnRemoveRecentItem(wxCommandEvent&)
{
    if (m_bookmarks)
        m_bookmarks->RemoveCurrentRecord();
}

void MainFrame::OnRemoveAllRecentItems(wxCommandEvent&)
{
    if (m_bookmarks)
        m_bookmarks->RemoveRecords(false);
}

void MainFrame::OnOpenRecord(wxCommandEvent& event)
{
    auto* data = dynamic_cast<DBRecordClientData*>(event.GetClientObject());
    DatabaseRecord* record = data ? data->GetRecord() : nullptr;
    if (!record)
        return;
    // A team opens as its club or nation.
    if (record->GetType() == kKindTeam || record->GetType() == kKindNationalTeam)
    {
        auto* team = dynamic_cast<Team*>(record);
        record = team ? team->GetOwner() : nullptr;
        if (!record)
            return;
    }
    // A line of the recent list keeps the focus, so that its arrows walk on.
    ShowRecord(record, m_shownSections.Get(record), m_bookmarks && event.GetEventObject() == m_bookmarks);
}

void MainFrame::OnSectionSelected(wxCommandEvent& event)
{
    auto* data = dynamic_cast<SectionClientData*>(event.GetClientObject());
    if (data && data->GetRecord())
        ShowRecord(data->GetRecord(), data->GetSectionId());
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    CommitFocusedEdit();
    if (event.CanVeto() && !QuerySaveChanges())
    {
        event.Veto();
        return;
    }
    GetFilterDialogCache().DestroyAll();
    if (!kTearDownAtExit)
        wxGetApp().EndAtOnce();
    event.Skip();
}

void MainFrame::OnUpdateLoaded(wxUpdateUIEvent& event)
{
    event.Enable(IsLoaded());
}

void MainFrame::OnUpdateDeleteItem(wxUpdateUIEvent& event)
{
    event.Enable(IsDeletable(GetShownRecord()));
}
