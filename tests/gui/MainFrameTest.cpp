#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include <gtk/gtk.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "catalogue/EditorOptions.h"
#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/EditorValueControls.h"
#include "application/dialogs/ProgressDialog.h"
#include "application/controls/SectionControls.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/PropertyValue.h"
#include "database/RecordArrays.h"
#include "database/HeldFolder.h"
#include "database/StagedFiles.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Person.h"
#include "database/records/places/City.h"
#include "database/records/places/Weather.h"
#include "database/records/teams/Team.h"
#include "database/records/texts/EditorRecord.h"
#include "database/search/SearchData.h"
#include "database/search/SearchRecord.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/EveryProgressRunsTheLoop.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/ScopedHook.h"

namespace fs = std::filesystem;

namespace
{

const char* const kApplication = "GS 2007 Data Editor";

fs::path FsPath(const wxString& path)
{
    return fs::path(path.utf8_string());
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Data files of a database folder, sorted.
std::vector<std::string> DataFileNames(const wxString& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(FsPath(folder)))
        if (entry.path().extension() == ".dat")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool HasPerson(int32_t uniqueId)
{
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (record && record->GetUniqueId() == uniqueId)
            return true;
    return false;
}

wxString NameOf(DatabaseRecord* record)
{
    PropertyValue name;
    record->GetProperty(PropertyTag("name"), name);
    return name.GetString();
}

// While it lives, counts the clicks, keys and wheel notches given while a
// progress window is up: those that the toolkit hands to the progress
// window, and those that reach any window of the frame.
class InputDuringProgress : public wxEventFilter
{
public:
    explicit InputDuringProgress(wxWindow* frame) : m_frame(frame) { wxEvtHandler::AddFilter(this); }
    ~InputDuringProgress() override { wxEvtHandler::RemoveFilter(this); }
    InputDuringProgress(const InputDuringProgress&) = delete;
    InputDuringProgress& operator=(const InputDuringProgress&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (auto* progress = dynamic_cast<ProgressDialog*>(event.GetEventObject()); progress && type == wxEVT_SHOW)
        {
            m_shown = static_cast<wxShowEvent&>(event).IsShown();
            if (m_shown)
                g_signal_connect(progress->GetHandle(), "event", G_CALLBACK(CountInput), &atProgress);
        }
        else if (m_shown && IsInput(type))
        {
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (window && wxGetTopLevelParent(window) == m_frame)
                ++atFrame;
        }
        return Event_Skip;
    }

    int atProgress = 0;
    int atFrame = 0;

private:
    static bool IsInput(wxEventType type)
    {
        const wxEventType inputs[] = {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP,   wxEVT_KEY_DOWN,
                                      wxEVT_CHAR,      wxEVT_CHAR_HOOK, wxEVT_MOUSEWHEEL,
                                      wxEVT_MENU,      wxEVT_MENU_OPEN, wxEVT_CLOSE_WINDOW};
        return std::find(std::begin(inputs), std::end(inputs), type) != std::end(inputs);
    }

    static gboolean CountInput(GtkWidget*, GdkEvent* event, gpointer count)
    {
        if (event->type == GDK_BUTTON_PRESS || event->type == GDK_KEY_PRESS || event->type == GDK_SCROLL)
            ++*static_cast<int*>(count);
        return FALSE;
    }

    wxWindow* m_frame;
    bool m_shown = false;
};

class MainFrameTest : public MainFrameFixture
{
protected:
    // The sample loaded, and a new folder held for saves; null when either
    // failed.
    std::unique_ptr<HeldFolder> LoadSampleWithASaveFolder()
    {
        Load("Sample");
        const wxString out = m_folders.Work() + "Saved/";
        if (!GetDatabase()->loaded || !wxFileName::Mkdir(out))
            return nullptr;
        auto held = std::make_unique<HeldFolder>(FsPath(out), false);
        return held->IsOpen() ? std::move(held) : nullptr;
    }

    // A key pressed in the sections tree, then whatever it set off.
    void PressKey(int key)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.SetEventObject(Tree());
        Tree()->GetEventHandler()->ProcessEvent(event);
        Flush();
    }

    // Walks the shown record's sections with the arrow keys, from the first
    // down past the last and back up past the first: one item a key, each
    // shown with its page and title.
    void WalkTreeWithArrowKeys()
    {
        DatabaseRecord* record = Tree()->GetRecord();
        ASSERT_NE(record, nullptr);
        DBSectionArray sections;
        record->GetSections(sections);
        ASSERT_GT(sections.GetCount(), 1u);
        std::vector<int> ids;
        for (size_t i = 0; i < sections.GetCount(); ++i)
            ids.push_back(sections.GetAt(i)->GetSectionId());
        frame->ShowRecord(record, ids.front());
        Flush();
        const auto expectShown = [&](int section) {
            EXPECT_EQ(ReadTree().selectedSection, section);
            EXPECT_EQ(frame->GetShownSections().Get(record), section);
            EXPECT_EQ(Tree()->GetRecord(), record);
            wxString title;
            record->GetSectionTitle(section, title);
            EXPECT_TRUE(frame->GetTitle().EndsWith(" - " + title)) << frame->GetTitle();
        };
        for (size_t i = 1; i < ids.size(); ++i)
        {
            SCOPED_TRACE(wxString::Format("down to %d", ids[i]).ToStdString());
            PressKey(WXK_DOWN);
            expectShown(ids[i]);
        }
        PressKey(WXK_DOWN);
        expectShown(ids.back());
        for (size_t i = ids.size() - 1; i-- > 0;)
        {
            SCOPED_TRACE(wxString::Format("up to %d", ids[i]).ToStdString());
            PressKey(WXK_UP);
            expectShown(ids[i]);
        }
        // Up from the first section reaches the root: the record's default page.
        PressKey(WXK_UP);
        expectShown(record->GetDefaultSectionId());
    }

    // The progress window is never shown while a message box is.
    DialogAnswers::Answer AnswerWithoutProgress(int id)
    {
        return [id](wxDialog&) {
            for (wxWindow* window : wxTopLevelWindows)
                EXPECT_FALSE(dynamic_cast<ProgressDialog*>(window) && window->IsShown())
                    << "the progress window stays behind the message";
            return id;
        };
    }

    // The sections tree's root text, child texts and selected section.
    struct TreeState
    {
        wxString root;
        std::vector<wxString> children;
        int selectedSection = -1;
    };
    TreeState ReadTree()
    {
        TreeState state;
        SectionsTreeCtrl* tree = Tree();
        const wxTreeItemId root = tree->GetRootItem();
        if (!root.IsOk())
            return state;
        state.root = tree->GetItemText(root);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
             child = tree->GetNextChild(root, cookie))
            state.children.push_back(tree->GetItemText(child));
        const wxTreeItemId selected = tree->GetSelection();
        if (selected.IsOk())
            if (auto* data = dynamic_cast<SectionClientData*>(tree->GetItemData(selected)))
                state.selectedSection = data->GetSectionId();
        return state;
    }

    // Ctrl and the key pressed through the display server with the focus
    // in the window, which delivers them in its own time.
    void PressShortcut(wxWindow* window, int key)
    {
        ASSERT_NE(window, nullptr);
        frame->Raise();
        window->SetFocus();
        ASSERT_TRUE(WaitFor([window] { return wxWindow::FindFocus() == window; }))
            << "the focus is not in " << window->GetName();
        wxUIActionSimulator keys;
        ASSERT_TRUE(keys.Char(key, wxMOD_CONTROL));
    }

    // Runs events for a while, long enough for the display server to
    // deliver a key, before a check that the key did nothing.
    static void LetTheKeyArrive()
    {
        for (int i = 0; i < 20; ++i)
        {
            wxMilliSleep(10);
            FlushEvents();
        }
    }

    void ExpectHomePage()
    {
        EditorRecord* home = GetEditorRecord(kApplication);
        EXPECT_EQ(Pages()->GetRecord(), home);
        EXPECT_EQ(Tree()->GetRecord(), home);
        EXPECT_EQ(ReadTree().root, kApplication);
    }

    // After a load: the search record at its first section, in the recent
    // list, with the search of the loaded database.
    void ExpectSearchPage()
    {
        SearchRecord* search = GetSearchRecord();
        EXPECT_EQ(Tree()->GetRecord(), search);
        EXPECT_EQ(ReadTree().root, "Search");
        EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - Search - People");
        ASSERT_FALSE(Recent()->GetRecords().empty());
        EXPECT_EQ(Recent()->GetRecords().front(), search);
        EXPECT_EQ(search->GetTable(0), GetDatabase()->personTable);
    }
};

TEST_F(MainFrameTest, StartsOnTheHomePageWithDatabaseCommandsDisabled)
{
    EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - GS 2007 Data Editor - About");
    // Large enough to show the largest page without scrolling.
    EXPECT_TRUE(WaitForSize(*frame, wxSize(1180, 680)));
    ExpectHomePage();
    EXPECT_EQ(ReadTree().children, (std::vector<wxString>{"About", "Disclaimer", "Legal Notices", "Help"}));
    EXPECT_EQ(ReadTree().selectedSection, 13);
    EXPECT_TRUE(Recent()->GetRecords().empty());
    EXPECT_TRUE(IsMenuEnabled("LoadDatabaseMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("SaveDatabaseMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("SaveDatabaseAsMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("SearchMenuItem"));
    Command("SearchMenuItem");
    ExpectHomePage();

    // The record commands check for a database themselves.
    EXPECT_FALSE(IsMenuEnabled("CreatePersonMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("DeleteItemMenuItem"));
    for (const char* command :
         {"CreatePersonMenuItem", "CreateWeatherMenuItem", "CreateCityMenuItem", "DeleteItemMenuItem"})
    {
        SCOPED_TRACE(command);
        Command(command);
        ExpectHomePage();
    }
    EXPECT_EQ(GetDatabase()->personTable->GetCount(), 0);
    EXPECT_EQ(GetDatabase()->weatherTable->GetCount(), 0);

    Command("HelpMenuItem");
    EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - GS 2007 Data Editor - Help");
    EXPECT_EQ(ReadTree().selectedSection, 16);
    Command("AboutMenuItem");
    EXPECT_EQ(ReadTree().selectedSection, 13);
    EXPECT_TRUE(Dialogs().GetShown().empty());
}

TEST_F(MainFrameTest, LoadsShowsAndSavesAsANewDatabase)
{
    Load("Sample");
    Database* database = GetDatabase();
    ASSERT_TRUE(database->loaded);
    ASSERT_EQ(Dialogs().GetShown().size(), 1u);
    EXPECT_EQ(frame->GetCurrentDatabasePath(), Sample());
    EXPECT_TRUE(frame->IsCurrentDatabaseNotReplaceable());
    EXPECT_TRUE(IsMenuEnabled("SaveDatabaseMenuItem"));
    EXPECT_TRUE(IsMenuEnabled("SearchMenuItem"));
    ExpectSearchPage();
    // A search of this database, which the next load must drop.
    SearchData* people = GetSearchRecord()->GetSearchData(0);
    ASSERT_NE(people, nullptr);
    people->RunSearch(nullptr);
    EXPECT_GT(people->GetResults().GetCount(), 0u);

    // A person at one of its sections: the tree lists its pages.
    DatabaseRecord* person = database->GetPerson(3);
    ASSERT_NE(person, nullptr);
    DBSectionArray sections;
    ASSERT_TRUE(person->GetSections(sections));
    frame->GetShownSections().Set(person, 23);
    Open(person);
    TreeState tree = ReadTree();
    EXPECT_EQ(tree.root, NameOf(person));
    EXPECT_EQ(tree.children.size(), size_t(sections.GetCount()));
    EXPECT_EQ(tree.selectedSection, 23);
    EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - " + NameOf(person) + " - Relationships");
    EXPECT_EQ(Recent()->GetRecords(), (std::vector<DatabaseRecord*>{GetSearchRecord(), person}));
    EXPECT_EQ(frame->GetShownRecord(), person);
    EXPECT_FALSE(SaveScreenshot(frame, "MainFrameLoaded").empty());

    // Another section chosen in the tree.
    SectionClientData details(person, 17);
    SendEditorEvent(Tree(), SectionsTreeCtrlSelectedEvent, &details);
    EXPECT_EQ(ReadTree().selectedSection, 17);
    EXPECT_EQ(frame->GetShownSections().Get(person), 17);
    EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - " + NameOf(person) + " - Details");

    // A national team opens as its nation.
    Nation* nation = database->GetNation(0);
    ASSERT_NE(nation, nullptr);
    ASSERT_NE(nation->GetFirstTeam(), nullptr);
    Open(nation->GetFirstTeam());
    EXPECT_EQ(Tree()->GetRecord(), nation);
    EXPECT_EQ(Recent()->GetRecords(), (std::vector<DatabaseRecord*>{GetSearchRecord(), person, nation}));
    Command("SearchMenuItem");
    ExpectSearchPage();

    // The installed database is saved under a new name.
    Dialogs().Add(NameDatabase("Copy"));
    Command("SaveDatabaseMenuItem");
    ASSERT_EQ(Dialogs().GetShown().size(), 2u);
    EXPECT_EQ(Dialogs().GetShown()[1].title, "Save Database");
    const wxString copy = m_folders.UserDb() + "Copy/";
    EXPECT_EQ(frame->GetCurrentDatabasePath(), copy);
    EXPECT_FALSE(frame->IsCurrentDatabaseNotReplaceable());

    Dialogs().Add(wxID_NO);
    Load("Copy");
    ASSERT_TRUE(database->loaded);
    EXPECT_EQ(Recent()->GetRecords(), std::vector<DatabaseRecord*>{GetSearchRecord()});
    ExpectSearchPage();
    EXPECT_EQ(GetSearchRecord()->GetSearchData(0)->GetResults().GetCount(), 0u);
    ASSERT_EQ(Dialogs().GetShown().size(), 4u);
    EXPECT_EQ(Dialogs().GetShown()[2].message, "Save changes to the database?");

    // Saved again as it was loaded: the same bytes.
    Dialogs().Add(NameDatabase("Again"));
    Command("SaveDatabaseAsMenuItem");
    const wxString again = m_folders.UserDb() + "Again/";
    EXPECT_EQ(frame->GetCurrentDatabasePath(), again);
    ASSERT_EQ(DataFileNames(again), DataFileNames(copy));
    EXPECT_EQ(DataFileNames(copy), DataFileNames(Sample()));
    for (const std::string& name : DataFileNames(copy))
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadBytes(FsPath(again + name)) == ReadBytes(FsPath(copy + name)));
    }
}

// A click, a key and a wheel notch on the frame while a load or a save runs
// go to the progress window, and change nothing of the frame. Sent before
// the operation starts, they arrive at its first run of the event loop.
TEST_F(MainFrameTest, InputDuringALoadOrASaveChangesNothing)
{
    KeepPointer pointer;
    frame->SetPosition(wxPoint(0, 0));
    frame->Raise();
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    const std::unique_ptr<HeldFolder> saveFolder = LoadSampleWithASaveFolder();
    ASSERT_TRUE(saveFolder);
    const HeldFolder& held = *saveFolder;
    struct Case
    {
        const char* name;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"load", [&] { return frame->LoadFolder(wxFileName::DirName(Sample())); }},
        {"save", [&] { return frame->SaveFolder(held); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tree()->SetFocus();
        ASSERT_TRUE(MadeActive(*frame));
        ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == Tree(); })) << FocusName();
        ASSERT_TRUE(PlaceSettles(*Tree()));
        ASSERT_TRUE(MovePointerTo(MiddleOnScreen(*Tree())));
        const TreeState tree = ReadTree();
        const wxString title = frame->GetTitle();
        EveryProgressRunsTheLoop progress;
        InputDuringProgress input(frame);
        ASSERT_TRUE(SendButton(1));
        ASSERT_TRUE(SendKey(WXK_TAB));
        ASSERT_TRUE(SendButton(5));
        EXPECT_TRUE(c.run());
        SettleInput();
        EXPECT_GT(progress.Runs(), 0);
        EXPECT_GE(input.atProgress, 3) << "the input did not arrive while the progress window was up";
        EXPECT_EQ(input.atFrame, 0);
        ExpectSearchPage();
        EXPECT_EQ(ReadTree().children, tree.children);
        EXPECT_EQ(ReadTree().selectedSection, tree.selectedSection);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_FALSE(frame->IsFrozen());
    }
}

namespace
{
// While it lives, each progress window shown runs the event loop at every
// move of its gauge, or never; as it shows, keys are sent to the display
// and the window is asked to close. Notes whether it went before the step
// it shows had ended.
class KeysAndCloseAtProgress : public wxEventFilter
{
public:
    KeysAndCloseAtProgress(bool loopRuns, const char* keys) : m_loopRuns(loopRuns), m_keys(keys)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~KeysAndCloseAtProgress() override { wxEvtHandler::RemoveFilter(this); }
    KeysAndCloseAtProgress(const KeysAndCloseAtProgress&) = delete;
    KeysAndCloseAtProgress& operator=(const KeysAndCloseAtProgress&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        auto* progress = dynamic_cast<ProgressDialog*>(event.GetEventObject());
        if (!progress || event.GetEventType() != wxEVT_SHOW)
            return Event_Skip;
        if (!static_cast<wxShowEvent&>(event).IsShown())
        {
            // The frame lets go of the database's progress once the step
            // has ended.
            hiddenDuringStep = hiddenDuringStep || GetDatabase()->progress;
            return Event_Skip;
        }
        ++shown;
        // Never: whatever comes meanwhile is in hand only at the step's end.
        progress->SetRepaintGap(m_loopRuns ? std::chrono::milliseconds(0) : std::chrono::hours(1));
        for (const char* key = m_keys; *key; ++key)
            sent = SendKey(*key) && sent;
        // What a window manager makes of Alt+F4 or the close button.
        GdkEvent* close = gdk_event_new(GDK_DELETE);
        close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(progress->GetHandle())));
        close->any.send_event = TRUE;
        gdk_event_put(close);
        gdk_event_free(close);
        return Event_Skip;
    }

    int shown = 0;
    bool sent = true;
    bool hiddenDuringStep = false;

private:
    bool m_loopRuns;
    const char* m_keys;
};
} // namespace

// Keys typed while a load or a save runs act on nothing, also those that
// come after the last run of the event loop (with no run at all, every key
// is in hand only at the step's very end): the text field with the focus,
// the person's full name or after a load the search box, shows what it
// showed. A close request leaves the progress window shown until the step
// ends.
TEST_F(MainFrameTest, KeysAndACloseDuringALoadOrASaveActOnNothing)
{
    const std::unique_ptr<HeldFolder> saveFolder = LoadSampleWithASaveFolder();
    ASSERT_TRUE(saveFolder);
    const HeldFolder& held = *saveFolder;
    struct Case
    {
        const char* name;
        bool save;
        bool loopRuns;
    };
    const Case cases[] = {
        {"save, the keys in hand at its end", true, false},
        {"save, the keys in hand as the loop runs", true, true},
        {"load, the keys in hand at its end", false, false},
        {"load, the keys in hand as the loop runs", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActualPerson* person = nullptr;
        for (int32_t i = 0; !person && i < GetDatabase()->personTable->GetCount(); ++i)
            person = GetDatabase()->GetPerson(i) ? GetDatabase()->GetPerson(i)->GetActualPerson() : nullptr;
        ASSERT_NE(person, nullptr);
        Open(person);
        auto* fullName = FindControl<wxTextCtrl>(Pages()->GetPage(), "FullName");
        ASSERT_NE(fullName, nullptr);
        ASSERT_TRUE(WaitFor([fullName] { return fullName->IsShownOnScreen() && fullName->IsEnabled(); }));
        fullName->SetFocus();
        ASSERT_TRUE(TakesKeys(*frame, *fullName)) << FocusName();
        const wxString shown = fullName->GetValue();
        bool done = false;
        {
            KeysAndCloseAtProgress input(c.loopRuns, "qzx");
            done = c.save ? frame->SaveFolder(held) : frame->LoadFolder(wxFileName::DirName(Sample()));
            SettleInput();
            EXPECT_EQ(input.shown, 1);
            EXPECT_TRUE(input.sent);
            EXPECT_FALSE(input.hiddenDuringStep) << "the progress window went before the step ended";
        }
        EXPECT_TRUE(done);
        if (c.save)
        {
            EXPECT_TRUE(WaitFor([fullName] { return wxWindow::FindFocus() == fullName; })) << FocusName();
            EXPECT_EQ(fullName->GetValue(), shown);
            EXPECT_EQ(person->GetFullName(), shown);
        }
        else
        {
            ExpectSearchPage();
            auto* box = FindControl<wxTextCtrl>(Pages()->GetPage(), "SearchBox");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(WaitFor([box] { return wxWindow::FindFocus() == box; })) << FocusName();
            EXPECT_EQ(box->GetValue(), "");
        }
    }
}

// A load keeps the search page, emptied of the database that goes, and
// fills it again from the loaded one, also after a load that failed.
TEST_F(MainFrameTest, ALoadFillsTheSameSearchPageAgain)
{
    const wxString broken = m_folders.Work() + "Broken/";
    fs::copy(FsPath(Sample()), FsPath(broken));
    const fs::path main = FsPath(broken + "server_db.dat");
    fs::resize_file(main, fs::file_size(main) / 2);
    Load("Sample");
    auto* page = dynamic_cast<SearchRecordPanel*>(Pages()->GetPage());
    ASSERT_NE(page, nullptr) << "the search page is not shown";
    ASSERT_NE(page->GetSearchPanel(), nullptr);
    SearchPanel& panel = *page->GetSearchPanel();
    const auto search = [&panel] {
        panel.GetSearchData().SetNameText("First");
        panel.RunSearch();
        return panel.GetSearchData().GetResults().GetCount();
    };
    const size_t found = search();
    ASSERT_GT(found, 0u);
    for (const bool failedBefore : {false, true})
    {
        SCOPED_TRACE(failedBefore ? "after a failed load" : "load after load");
        if (failedBefore)
        {
            Dialogs().Add(wxID_OK);
            EXPECT_FALSE(frame->LoadFolder(wxFileName::DirName(broken)));
            ExpectHomePage();
            EXPECT_TRUE(panel.GetSearchData().GetResults().IsEmpty());
        }
        ASSERT_TRUE(frame->LoadFolder(wxFileName::DirName(Sample())));
        EXPECT_EQ(Pages()->GetPage(), page);
        ExpectSearchPage();
        EXPECT_EQ(panel.GetSearchData().GetTable(), GetDatabase()->personTable);
        EXPECT_TRUE(panel.GetSearchData().GetResults().IsEmpty());
        EXPECT_EQ(FindControl<wxTextCtrl>(&panel, "SearchBox")->GetValue(), "");
        // What it finds is the loaded database's.
        EXPECT_EQ(search(), found);
        const auto& records = GetDatabase()->personTable->Records();
        const DBRecordArray& results = panel.GetSearchData().GetResults();
        for (size_t i = 0; i < results.GetCount(); ++i)
            EXPECT_NE(std::find(records.begin(), records.end(), results.GetAt(i)), records.end());
    }
}

TEST_F(MainFrameTest, AFailedLoadShowsTheMessageAndLeavesAnEmptyDatabase)
{
    const wxString broken = m_folders.Work() + "data/db/Broken/";
    fs::copy(FsPath(Sample()), FsPath(broken));
    fs::remove(FsPath(broken + "Sample.xml"));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(broken, "Broken"));
    const fs::path main = FsPath(broken + "server_db.dat");
    fs::resize_file(main, fs::file_size(main) / 2);

    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
    Open(GetDatabase()->GetPerson(0));
    ASSERT_EQ(Recent()->GetRecords().size(), 2u);

    Dialogs().Add(wxID_NO);
    Dialogs().Add(ChooseDatabase("Broken"));
    Dialogs().Add(AnswerWithoutProgress(wxID_OK));
    Command("LoadDatabaseMenuItem");
    ASSERT_EQ(Dialogs().GetShown().size(), 4u);
    EXPECT_EQ(Dialogs().GetShown()[1].message, "Save changes to the database?");
    const DialogAnswers::Shown& box = Dialogs().GetShown()[3];
    EXPECT_TRUE(box.message.StartsWith("The database failed to Load\nserver_db.dat: ")) << box.message;
    EXPECT_EQ(box.title, "Loading Error");
    EXPECT_EQ(box.style & (wxOK | wxICON_MASK), wxOK | wxICON_ERROR);

    Database* database = GetDatabase();
    EXPECT_FALSE(database->loaded);
    for (BaseDatabaseTable* table : database->GetRecordTables())
    {
        SCOPED_TRACE(table->GetKind());
        EXPECT_EQ(table->GetCount(), 0);
    }
    EXPECT_TRUE(Recent()->GetRecords().empty());
    ExpectHomePage();
    EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - GS 2007 Data Editor - About");
    EXPECT_EQ(frame->GetCurrentDatabasePath(), broken);
    EXPECT_FALSE(IsMenuEnabled("SaveDatabaseMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("SaveDatabaseAsMenuItem"));
    EXPECT_EQ(GetSearchRecord()->GetTable(0), nullptr);
    // Nothing asks to save the empty database.
    EXPECT_TRUE(frame->QuerySaveChanges());
    EXPECT_EQ(Dialogs().GetShown().size(), 4u);
}

TEST_F(MainFrameTest, ArrowKeysWalkTheSectionsTreeOneItemAtATime)
{
    {
        SCOPED_TRACE("home pages");
        WalkTreeWithArrowKeys();
    }
    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
    {
        SCOPED_TRACE("search page");
        WalkTreeWithArrowKeys();
    }
    Open(GetDatabase()->GetPerson(2));
    {
        SCOPED_TRACE("person");
        WalkTreeWithArrowKeys();
    }
    Open(GetDatabase()->GetClub(0));
    {
        SCOPED_TRACE("club");
        WalkTreeWithArrowKeys();
    }
}

// Yes to the question saves first; a save that is cancelled or fails keeps
// the database and the frame, and a load does not go on either.
TEST_F(MainFrameTest, NothingGoesOnUnlessTheSaveHappened)
{
    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
    const wxString sample = frame->GetCurrentDatabasePath();
    DatabaseRecord* person = GetDatabase()->GetPerson(1);
    Open(person);
    struct Case
    {
        const char* name;
        bool close; // else load
        bool failSave;
    };
    for (const Case& c : {Case{"close, save cancelled", true, false}, Case{"close, save failed", true, true},
                          Case{"load, save cancelled", false, false}, Case{"load, save failed", false, true}})
    {
        SCOPED_TRACE(c.name);
        const size_t before = Dialogs().GetShown().size();
        Dialogs().Add(wxID_YES);
        std::optional<ScopedHook<&StagedFiles::SetFaultHook, StagedFiles::FaultHook>> failing;
        if (c.failSave)
        {
            // The installed sample is saved as a new database, and stays the
            // current one when that fails.
            EXPECT_TRUE(frame->IsCurrentDatabaseNotReplaceable());
            Dialogs().Add(NameDatabase("Failing"));
            Dialogs().Add(AnswerWithoutProgress(wxID_OK));
            failing.emplace([](StagedFiles::Step step) { return step == StagedFiles::Step::Rename; });
        }
        else
        {
            Dialogs().Add(wxID_CANCEL);
        }
        if (c.close)
            EXPECT_FALSE(frame->Close());
        else
            Command("LoadDatabaseMenuItem");
        failing.reset();
        Flush();
        ASSERT_EQ(Dialogs().GetShown().size(), before + (c.failSave ? 3 : 2));
        EXPECT_EQ(Dialogs().GetShown()[before].message, "Save changes to the database?");
        if (c.failSave)
        {
            const wxString message = Dialogs().GetShown()[before + 2].message;
            EXPECT_TRUE(message.StartsWith("The database failed to Save\n")) << message;
            EXPECT_TRUE(message.EndsWith(".dat: the file could not be replaced: Permission denied")) << message;
        }
        ASSERT_EQ(wxTopLevelWindows.GetCount(), 1u);
        EXPECT_TRUE(GetDatabase()->loaded);
        EXPECT_EQ(frame->GetShownRecord(), person);
        EXPECT_EQ(Recent()->GetRecords(), (std::vector<DatabaseRecord*>{GetSearchRecord(), person}));
    }
    EXPECT_FALSE(wxFileName::DirExists(m_folders.UserDb() + "Failing/"));
    EXPECT_EQ(frame->GetCurrentDatabasePath(), sample);
}

// No to the delete question keeps the record everywhere; a record without a
// name is asked about by the name the tree shows.
TEST_F(MainFrameTest, DeleteAnsweredNoKeepsTheRecord)
{
    Load("Sample");
    Database* database = GetDatabase();
    ASSERT_TRUE(database->loaded);
    SearchData* people = GetSearchRecord()->GetSearchData(0);
    ASSERT_NE(people, nullptr);
    Command("CreatePersonMenuItem");
    DatabaseRecord* nameless = Tree()->GetRecord();
    ASSERT_NE(nameless, nullptr);
    ASSERT_EQ(ReadTree().root, "No Name");
    DatabaseRecord* named = database->GetPerson(4);
    ASSERT_NE(named, nullptr);
    Open(named);
    people->RunSearch(nullptr);
    people->SetSelectedRecord(named);
    const size_t results = people->GetResults().GetCount();
    const int32_t persons = database->personTable->GetCount();
    const std::vector<DatabaseRecord*> recent = Recent()->GetRecords();
    ASSERT_EQ(recent.size(), 3u);

    for (DatabaseRecord* record : {nameless, named})
    {
        SCOPED_TRACE(NameOf(record).ToStdString());
        Open(record);
        const size_t shown = Dialogs().GetShown().size();
        Dialogs().Add(wxID_NO);
        Command("DeleteItemMenuItem");
        ASSERT_EQ(Dialogs().GetShown().size(), shown + 1);
        EXPECT_EQ(Dialogs().GetShown()[shown].message, "Are you sure you want to delete " + NameOf(record) + "?");
        EXPECT_EQ(frame->GetShownRecord(), record);
        EXPECT_EQ(database->personTable->GetCount(), persons);
        EXPECT_EQ(people->GetResults().GetCount(), results);
        EXPECT_EQ(people->GetSelectedRecord(), named);
        EXPECT_EQ(Recent()->GetRecords(), recent);
    }
    EXPECT_EQ(Dialogs().GetShown()[1].message, "Are you sure you want to delete No Name?");
}

// A database deleted from the selection dialog takes its folder with it,
// the empty sub-folders its save made included.
TEST_F(MainFrameTest, ADeletedDatabaseLeavesNoFolder)
{
    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
    Dialogs().Add(NameDatabase("Doomed"));
    Command("SaveDatabaseAsMenuItem");
    Dialogs().Add(NameDatabase("Current"));
    Command("SaveDatabaseAsMenuItem");
    const wxString doomed = m_folders.UserDb() + "Doomed/";
    ASSERT_TRUE(wxFileName::DirExists(doomed + "edt"));
    ASSERT_TRUE(wxFileName::DirExists(doomed + "lnc"));

    Dialogs().Add(wxID_NO);
    Dialogs().Add([](wxDialog& dialog) {
        if (!SelectDatabase(dialog, "Doomed"))
            return int(wxID_CANCEL);
        auto* list = FindControl<wxListBox>(&dialog, "DatabaseList");
        SendToControl(&dialog, "DeleteDatabase", wxEVT_BUTTON);
        EXPECT_EQ(list->FindString("Doomed", true), wxNOT_FOUND);
        return int(wxID_CANCEL);
    });
    Dialogs().Add(wxID_YES);
    Command("LoadDatabaseMenuItem");
    EXPECT_EQ(Dialogs().GetShown().back().message, "Are you sure you want to delete Doomed?");
    EXPECT_FALSE(wxFileName::DirExists(doomed));
    EXPECT_TRUE(wxFileName::DirExists(m_folders.UserDb() + "Current/"));
    EXPECT_TRUE(GetDatabase()->loaded);
}

// A failed load says which file failed and why, under the fixed message,
// with the progress window gone first.
TEST_F(MainFrameTest, AFailedLoadNamesTheFileAndTheFault)
{
    struct Case
    {
        const char* name;
        std::function<void(const wxString& folder)> damage;
        const char* reason;
    };
    const auto path = [](const wxString& folder, const char* file) { return FsPath(folder + file); };
    const auto writeVersion = [path](const wxString& folder, const char* file, uint16_t version) {
        std::fstream out(path(folder, file), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(6);
        const char bytes[] = {char(version & 0xFF), char(version >> 8)};
        out.write(bytes, 2);
    };
    const Case cases[] = {
        {"truncated people file",
         [path](const wxString& folder) {
             fs::resize_file(path(folder, "people_db.dat"), fs::file_size(path(folder, "people_db.dat")) / 2);
         },
         "people_db.dat: the file ends before its last record"},
        {"old main file", [writeVersion](const wxString& folder) { writeVersion(folder, "server_db.dat", 1015); },
         "server_db.dat: version 1015 is older than the oldest this editor reads"},
        {"new language file", [writeVersion](const wxString& folder) { writeVersion(folder, "lang_db.dat", 2000); },
         "lang_db.dat: version 2000 is newer than the newest this editor reads"},
        {"missing main file", [path](const wxString& folder) { fs::remove(path(folder, "server_db.dat")); },
         "server_db.dat: the file is missing"},
        {"missing history file", [path](const wxString& folder) { fs::remove(path(folder, "pl_hist_dt.dat")); },
         "pl_hist_dt.dat: the file is missing"},
        {"wrong end of the people file",
         [path](const wxString& folder) {
             std::fstream out(path(folder, "people_db.dat"), std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(-1, std::ios::end);
             out.put('\x7F');
         },
         "people_db.dat: the file holds a record this editor cannot read"},
        {"not a database file",
         [path](const wxString& folder) {
             std::ofstream out(path(folder, "people_db.dat"), std::ios::binary | std::ios::trunc);
             out << "people, one a line\n";
         },
         "people_db.dat: the file is not a database file"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString name = wxString::Format("Broken%d", ++n);
        const wxString broken = m_folders.Work() + "data/db/" + name + "/";
        fs::copy(FsPath(Sample()), FsPath(broken));
        fs::remove(FsPath(broken + "Sample.xml"));
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(broken, name));
        c.damage(broken);

        const size_t before = Dialogs().GetShown().size();
        Dialogs().Add(ChooseDatabase(name));
        Dialogs().Add(AnswerWithoutProgress(wxID_OK));
        Command("LoadDatabaseMenuItem");
        ASSERT_EQ(Dialogs().GetShown().size(), before + 2);
        const DialogAnswers::Shown& box = Dialogs().GetShown().back();
        EXPECT_EQ(box.message, wxString("The database failed to Load\n") + c.reason);
        EXPECT_EQ(box.title, "Loading Error");
        EXPECT_FALSE(GetDatabase()->loaded);
    }
}

// At the smallest size, with the divider pulled down as far as it goes, the
// recent list, its buttons and the tree each keep a place of their own.
TEST_F(MainFrameTest, NothingOverlapsWhenTheWindowIsSmall)
{
    auto* left = FindControl<wxSplitterWindow>(frame, "MainSplitter");
    auto* all = FindControl<wxSplitterWindow>(frame, "SectionSplitter");
    ASSERT_TRUE(left && all);
    Load("Sample");
    // Where the toolkit's layout put the window, in the frame's coordinates.
    const auto inFrame = [this](wxWindow* window) {
        wxRect rect(window->GetPosition(), window->GetSize());
        for (wxWindow* parent = window->GetParent(); parent && parent != frame; parent = parent->GetParent())
            rect.Offset(parent->GetPosition());
        return rect;
    };
    for (const wxSize size : {wxSize(600, 400), wxSize(100, 100)})
    {
        SCOPED_TRACE(wxString::Format("%dx%d", size.x, size.y).ToStdString());
        frame->SetSize(size);
        // No smaller than the frame's minimum.
        ASSERT_TRUE(WaitForSize(*frame, frame->GetSize()));
        left->SetSashPosition(10000);
        all->SetSashPosition(10000);
        Flush();
        EXPECT_GE(frame->GetClientSize().x, frame->GetMinClientSize().x);
        EXPECT_GE(frame->GetClientSize().y, frame->GetMinClientSize().y);
        const wxRect list = inFrame(Recent());
        const wxRect tree = inFrame(Tree());
        const wxRect pages = inFrame(Pages());
        const wxRect recentPane = inFrame(FindControl<wxWindow>(frame, "RecentPane"));
        EXPECT_GT(list.height, 0);
        EXPECT_GT(tree.height, 0);
        EXPECT_GT(pages.width, 0);
        EXPECT_FALSE(tree.Intersects(list));
        EXPECT_FALSE(pages.Intersects(list));
        for (const char* name : {"RemoveRecentItem", "RemoveAllRecentItems", "RecentLabel"})
        {
            SCOPED_TRACE(name);
            const wxRect control = inFrame(FindControl<wxWindow>(frame, name));
            EXPECT_FALSE(control.Intersects(list));
            EXPECT_FALSE(control.Intersects(tree));
            EXPECT_TRUE(recentPane.Contains(control));
        }
        EXPECT_TRUE(recentPane.Contains(list));
    }
    EXPECT_FALSE(SaveScreenshot(frame, "MainFrameSmallest").empty());
}

// The divider between the sections tree and the recent list opens where it
// should; a taller window gives all its extra height to the tree, and a
// smaller one takes it back from the tree.
TEST_F(MainFrameTest, TheSectionsTreeTakesTheExtraHeight)
{
    auto* left = FindControl<wxSplitterWindow>(frame, "MainSplitter");
    auto* recent = FindControl<wxWindow>(frame, "RecentPane");
    ASSERT_TRUE(left && recent);
    const auto sash = [left] { return left->GetSashPosition(); };
    const auto treeHeight = [this] { return Tree()->GetSize().y; };
    const auto listHeight = [recent] { return recent->GetSize().y; };
    // Each size is waited for: a size the server reports late would
    // otherwise come back in a later step.
    const wxSize opening = frame->GetSize();
    EXPECT_TRUE(WaitForValue(sash, 160));
    const int tree = treeHeight();
    const int list = listHeight();
    for (const int taller : {300, 120, 0})
    {
        SCOPED_TRACE(taller);
        frame->SetSize(opening + wxSize(0, taller));
        ASSERT_TRUE(WaitForSize(*frame, opening + wxSize(0, taller)));
        EXPECT_TRUE(WaitForValue(treeHeight, tree + taller));
        EXPECT_TRUE(WaitForValue(listHeight, list));
        frame->SetSize(opening);
        ASSERT_TRUE(WaitForSize(*frame, opening));
        EXPECT_TRUE(WaitForValue(treeHeight, tree));
    }
    EXPECT_TRUE(WaitForValue(sash, 160));
}

// Closing with a loaded database asks first: Cancel keeps the frame, No
// closes it, Yes saves (through the save dialog) and closes.
TEST_F(MainFrameTest, ClosingAsksToSaveTheLoadedDatabase)
{
    struct Case
    {
        const char* name;
        int answer;
        bool closes;
        bool saves;
    };
    for (const Case& c : {Case{"cancel", wxID_CANCEL, false, false}, Case{"no", wxID_NO, true, false},
                          Case{"yes", wxID_YES, true, true}})
    {
        SCOPED_TRACE(c.name);
        if (wxTopLevelWindows.GetCount() == 0)
        {
            ASSERT_TRUE(App().StartEditor());
            frame = dynamic_cast<MainFrame*>(wxTopLevelWindows.GetFirst()->GetData());
            ASSERT_NE(frame, nullptr);
            Dialogs().Add(wxID_NO);
            Load("Sample");
        }
        else if (!GetDatabase()->loaded)
        {
            Load("Sample");
        }
        ASSERT_TRUE(GetDatabase()->loaded);
        const size_t before = Dialogs().GetShown().size();
        Dialogs().Add(c.answer);
        if (c.saves)
            Dialogs().Add(NameDatabase("Closed"));

        EXPECT_EQ(frame->Close(), c.closes);
        Flush();
        ASSERT_GE(Dialogs().GetShown().size(), before + 1);
        const DialogAnswers::Shown& box = Dialogs().GetShown()[before];
        EXPECT_EQ(box.message, "Save changes to the database?");
        EXPECT_EQ(box.title, "Save Changes?");
        EXPECT_EQ(box.style & (wxYES_NO | wxCANCEL | wxICON_MASK | wxCENTRE),
                  wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE);
        EXPECT_EQ(wxTopLevelWindows.GetCount(), c.closes ? 0u : 1u);
        EXPECT_EQ(wxFileName::FileExists(m_folders.UserDb() + "Closed/server_db.dat"), c.saves);
    }
}

TEST_F(MainFrameTest, ClosingWithoutADatabaseAsksNothing)
{
    EXPECT_TRUE(frame->Close());
    Flush();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
    EXPECT_TRUE(Dialogs().GetShown().empty());
}

// The editor end to end: load, show a person, delete it and create another
// through the menu, save as a new database, load that and find both changes.
TEST_F(MainFrameTest, CreatesAndDeletesThroughTheMenuAndSavesBoth)
{
    // A first save puts the sample in the order every later save keeps.
    Load("Sample");
    Dialogs().Add(NameDatabase("Before"));
    Command("SaveDatabaseMenuItem");
    Dialogs().Add(wxID_NO);
    Load("Before");
    Database* database = GetDatabase();
    ASSERT_TRUE(database->loaded);
    const int32_t persons = database->personTable->GetCount();
    const size_t shown = Dialogs().GetShown().size();

    DatabaseRecord* victim = database->GetPerson(5);
    ASSERT_NE(victim, nullptr);
    frame->GetShownSections().Set(victim, 23);
    Open(victim);
    EXPECT_EQ(Tree()->GetRecord(), victim);
    EXPECT_EQ(frame->GetShownRecord(), victim);
    EXPECT_TRUE(IsMenuEnabled("DeleteItemMenuItem"));
    const int32_t victimId = victim->GetUniqueId();
    const wxString victimName = NameOf(victim);
    auto* victimPerson = dynamic_cast<ActualPerson*>(victim);
    ASSERT_NE(victimPerson, nullptr);
    const bool victimPlayed = victimPerson->GetPlayingHistoryCount() > 0;
    const bool victimWorked = victimPerson->GetNonPlayingHistoryCount() > 0;

    // A search of the people that found the person and selected it.
    SearchData* people = GetSearchRecord()->GetSearchData(0);
    ASSERT_NE(people, nullptr);
    people->RunSearch(nullptr);
    people->SetSelectedRecord(victim);
    ASSERT_GE(people->GetResults().IndexOf(victim), 0);

    const size_t remembered = frame->GetShownSections().GetCount();
    Dialogs().Add(wxID_YES);
    Command("DeleteItemMenuItem");
    // The deleted person's section is forgotten.
    EXPECT_EQ(frame->GetShownSections().GetCount(), remembered - 1);
    ASSERT_EQ(Dialogs().GetShown().size(), shown + 1);
    const DialogAnswers::Shown& box = Dialogs().GetShown()[shown];
    EXPECT_EQ(box.message, "Are you sure you want to delete " + victimName + "?");
    EXPECT_EQ(box.title, "Delete Item");
    EXPECT_EQ(box.style & (wxYES_NO | wxCANCEL | wxICON_MASK | wxCENTRE), wxYES_NO | wxICON_QUESTION | wxCENTRE);
    EXPECT_EQ(database->personTable->GetCount(), persons - 1);
    EXPECT_FALSE(HasPerson(victimId));
    EXPECT_EQ(Recent()->GetRecords(), std::vector<DatabaseRecord*>{GetSearchRecord()});
    ExpectSearchPage();
    EXPECT_LT(people->GetResults().IndexOf(victim), 0);
    EXPECT_EQ(people->GetSelectedRecord(), nullptr);

    Command("CreatePersonMenuItem");
    DatabaseRecord* created = Tree()->GetRecord();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetType(), kKindPerson);
    EXPECT_EQ(database->personTable->GetCount(), persons);
    EXPECT_EQ(ReadTree().selectedSection, created->GetDefaultSectionId());
    EXPECT_EQ(Recent()->GetRecords(), (std::vector<DatabaseRecord*>{GetSearchRecord(), created}));
    const int32_t createdId = created->GetUniqueId();

    Dialogs().Add(NameDatabase("After"));
    Command("SaveDatabaseAsMenuItem");
    Dialogs().Add(wxID_NO);
    Load("After");
    ASSERT_TRUE(database->loaded);
    // Only the editor's page and the search page keep their sections.
    EXPECT_EQ(frame->GetShownSections().GetCount(), 2u);
    EXPECT_EQ(database->personTable->GetCount(), persons);
    EXPECT_TRUE(HasPerson(createdId));
    EXPECT_FALSE(HasPerson(victimId));

    // The files that hold nothing of the two persons are the same bytes: the
    // new person has no history, and the deleted one's histories went.
    const wxString before = m_folders.UserDb() + "Before/";
    const wxString after = m_folders.UserDb() + "After/";
    ASSERT_EQ(DataFileNames(after), DataFileNames(before));
    const bool played = victimPlayed;
    const bool worked = victimWorked;
    const struct
    {
        const char* name;
        bool same;
    } files[] = {
        {"client_db.dat", true},         {"lang_db.dat", true},
        {"people_db.dat", false},        {"server_db.dat", false},
        {"pl_hist_dt.dat", !played},     {"pl_hist_id.dat", !played},
        {"pl_hist_index.dat", !played},  {"non_pl_hist_dt.dat", !worked},
        {"non_pl_hist_id.dat", !worked}, {"non_pl_hist_index.dat", !worked},
    };
    ASSERT_EQ(DataFileNames(before).size(), std::size(files));
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(ReadBytes(FsPath(after + file.name)) == ReadBytes(FsPath(before + file.name)), file.same);
    }
}

// Records that need every language: with only one loaded, neither a city
// nor its deletion is offered, and the commands do nothing.
TEST_F(MainFrameTest, WithoutAllLanguagesCitiesAreNeitherCreatedNorDeleted)
{
    EditorOptions::Get().SetLoadAllLanguages(false);
    Load("Sample");
    Database* database = GetDatabase();
    ASSERT_TRUE(database->loaded);
    ASSERT_FALSE(database->loadAllLanguages);
    const int32_t cities = database->cityTable->GetCount();
    const int32_t clubs = database->clubTable->GetCount();
    DatabaseRecord* city = database->cityTable->GetAt(0);
    ASSERT_NE(city, nullptr);
    Open(city);
    ASSERT_EQ(frame->GetShownRecord(), city);
    EXPECT_FALSE(IsMenuEnabled("DeleteItemMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("CreateCityMenuItem"));
    EXPECT_FALSE(IsMenuEnabled("CreateClubMenuItem"));
    EXPECT_TRUE(IsMenuEnabled("CreatePersonMenuItem"));
    const size_t shown = Dialogs().GetShown().size();
    Command("DeleteItemMenuItem");
    Command("CreateCityMenuItem");
    Command("CreateClubMenuItem");
    EXPECT_EQ(Dialogs().GetShown().size(), shown);
    EXPECT_EQ(database->cityTable->GetCount(), cities);
    EXPECT_EQ(database->clubTable->GetCount(), clubs);
    EXPECT_EQ(frame->GetShownRecord(), city);
}

// With every language loaded a new club is made with its first team and shown.
TEST_F(MainFrameTest, ANewClubIsShownWithItsFirstTeam)
{
    Load("Sample");
    Database* database = GetDatabase();
    ASSERT_TRUE(database->loaded);
    ASSERT_TRUE(database->loadAllLanguages);
    const int32_t clubs = database->clubTable->GetCount();
    EXPECT_TRUE(IsMenuEnabled("CreateClubMenuItem"));
    Command("CreateClubMenuItem");
    auto* club = dynamic_cast<Club*>(Tree()->GetRecord());
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(database->clubTable->GetCount(), clubs + 1);
    EXPECT_NE(club->GetFirstTeam(), nullptr);
    EXPECT_EQ(frame->GetShownRecord(), club);
}

// An edit still in the focused control reaches its page before the frame
// saves, loads, shows another record or closes.
TEST_F(MainFrameTest, TheFocusedEditIsReportedBeforeEachCommand)
{
    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
    // Stands for a control of the shown page.
    auto* text = new EditorTextCtrl(Pages(), wxID_ANY);
    std::vector<wxString> reports;
    frame->Bind(EditorTextCtrlChangedEvent,
                [&reports](wxCommandEvent& event) { reports.push_back(event.GetString()); });

    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    // Each dialog first checks that the edit arrived before it.
    const auto answer = [this, &reports](int id) {
        Dialogs().Add([&reports, id](wxDialog&) {
            EXPECT_FALSE(reports.empty()) << "the edit came after the dialog";
            return id;
        });
    };
    const Case cases[] = {
        {"save",
         [&] {
             answer(wxID_CANCEL);
             Command("SaveDatabaseAsMenuItem");
         }},
        {"load",
         [&] {
             answer(wxID_NO);
             answer(wxID_CANCEL);
             Command("LoadDatabaseMenuItem");
         }},
        {"show", [&] { Command("HelpMenuItem"); }},
        {"delete", [&] { Command("DeleteItemMenuItem"); }},
        {"close",
         [&] {
             answer(wxID_CANCEL);
             EXPECT_FALSE(frame->Close());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        frame->Raise();
        text->SetFocus();
        ASSERT_TRUE(WaitFor([text] { return wxWindow::FindFocus() == text; }));
        text->ChangeValue(c.name);
        reports.clear();
        c.run();
        // Late focus events of this command belong to this case, not the next.
        Flush();
        // A dialog taking the focus may report the same text again.
        ASSERT_FALSE(reports.empty());
        for (const wxString& report : reports)
            EXPECT_EQ(report, c.name);
    }
}

// Ctrl+F pressed as the user presses it shows the search page wherever
// the focus is: the menu's shortcut wins over a list's own type-ahead box.
TEST_F(MainFrameTest, CtrlFShowsTheSearchPageFromEveryList)
{
    // Before a load the command is disabled, and the key does nothing.
    PressShortcut(Recent(), 'F');
    LetTheKeyArrive();
    ExpectHomePage();

    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
    Club* club = GetDatabase()->GetClub(0);
    ASSERT_NE(club, nullptr);
    struct Case
    {
        const char* name;
        int section;
        std::function<wxWindow*()> list;
    };
    const Case cases[] = {
        {"recent list", kSectionClubDetails, [this] { return Recent(); }},
        {"sections tree", kSectionClubDetails, [this] { return Tree(); }},
        {"list of a page", kSectionClubAffiliations, [this] { return FindControl<wxWindow>(Pages(), "Affiliations"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        frame->ShowRecord(club, c.section);
        Flush();
        ASSERT_EQ(Pages()->GetRecord(), club);
        PressShortcut(c.list(), 'F');
        // The display server delivers the key in its own time.
        EXPECT_TRUE(WaitFor([this] { return Pages()->GetRecord() == GetSearchRecord(); }));
        EXPECT_EQ(Tree()->GetRecord(), GetSearchRecord());
    }
}

} // namespace
