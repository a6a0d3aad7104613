/*
 * Runs the main frame as the window tests need it. It supplies the answers for the selection and
 * naming dialogs, a guard that makes every load read all parts, and section clicks in the tree.
 * MainFrameFixture::SetUp copies the layouts and writes and installs a 40-person sample before it
 * starts the editor, so the editor finds them. SampleOnScreenFixture then places the frame on
 * screen and loads the sample through the selection dialog. Menu commands are sent as events
 * straight to the frame and then flushed, so the dialogs they open are answered from the answers
 * queued in DialogAnswers beforehand.
 */
#include "gui/support/MainFrameFixture.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/SectionControls.h"
#include "catalogue/EditorOptions.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/texts/EditorRecord.h"
#include "database/search/SearchRecord.h"
#include "gui/support/DatabaseChoice.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/RealInput.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace
{

fs::path FsPath(const wxString& path)
{
    return fs::path(path.utf8_string());
}

} // namespace

bool SelectDatabase(wxDialog& dialog, const wxString& name)
{
    const bool found = SelectCatalogueRow(dialog, name);
    EXPECT_TRUE(found) << "no database \"" << name << "\" in the selection dialog";
    return found;
}

DialogAnswers::Answer ChooseDatabase(const wxString& name)
{
    // Cancel when the row is missing, so the load ends without choosing a database.
    return [name](wxDialog& dialog) {
        return SelectDatabase(dialog, name) ? PressButton(dialog, wxID_OK) : int(wxID_CANCEL);
    };
}

DialogAnswers::Answer NameDatabase(const wxString& name)
{
    return [name](wxDialog& dialog) {
        auto* text = FindControl<wxTextCtrl>(&dialog, "Name");
        if (!text)
            return int(wxID_CANCEL);
        // ChangeValue sets the name without sending a text event; OK then goes through the
        // dialog's validation.
        text->ChangeValue(name);
        return PressButton(dialog, wxID_OK);
    };
}

LoadingEverything::LoadingEverything()
{
    EditorOptions& options = EditorOptions::Get();
    // m_old holds the languages, playing and non-playing history options in that order; the
    // destructor restores them as found.
    m_old[0] = options.GetLoadAllLanguages();
    m_old[1] = options.GetLoadPlayingHistories();
    m_old[2] = options.GetLoadNonPlayingHistories();
    options.SetLoadAllLanguages(true);
    options.SetLoadPlayingHistories(true);
    options.SetLoadNonPlayingHistories(true);
}

LoadingEverything::~LoadingEverything()
{
    EditorOptions& options = EditorOptions::Get();
    options.SetLoadAllLanguages(m_old[0]);
    options.SetLoadPlayingHistories(m_old[1]);
    options.SetLoadNonPlayingHistories(m_old[2]);
}

bool ClickSection(MainFrame& frame, int sectionId)
{
    auto* tree = FindControl<SectionsTreeCtrl>(&frame, "Sections");
    if (!tree)
        return false;
    wxTreeItemIdValue cookie;
    // Only the root's direct children are searched; a section item below another item is not
    // found.
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
    {
        auto* data = dynamic_cast<SectionClientData*>(tree->GetItemData(item));
        if (!data || data->GetSectionId() != sectionId)
            continue;
        // The click counts as shown only when the frame's shown section for the tree's record
        // becomes that section.
        const bool shown = ClickTreeItem(*tree, item) && WaitFor([&frame, tree, sectionId] {
                               return frame.GetShownSections().Get(tree->GetRecord()) == sectionId;
                           });
        EXPECT_TRUE(shown) << "section " << sectionId << " is not shown";
        return shown;
    }
    ADD_FAILURE() << "no item of section " << sectionId << " in the tree";
    return false;
}

void MainFrameFixture::SetUp()
{
    WindowTest::SetUp();
    // The guard is made before the editor starts, so every load the test makes reads all parts;
    // TearDown resets it last.
    m_loading.emplace();

    // The working folder holds the layouts and one installed database.
    fs::copy(FsPath(wxString(SourceDir()) + "/editor data"), FsPath(m_folders.Work() + "editor data"),
             fs::copy_options::recursive);
    ASSERT_TRUE(CatalogueFolders::MakeFolder(Sample()));
    SampleOptions sample;
    sample.persons = 40;
    ASSERT_TRUE(WriteSampleDatabase(wxFileName::DirName(Sample()), sample));
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(Sample(), "Sample"));

    ChangeDirectory(m_folders.Work());
    ASSERT_TRUE(App().StartEditor());
    // The started editor must have exactly one top-level window, the main frame, or the cast below
    // would pick the wrong window.
    ASSERT_EQ(wxTopLevelWindows.GetCount(), 1u);
    frame = dynamic_cast<MainFrame*>(wxTopLevelWindows.GetFirst()->GetData());
    ASSERT_NE(frame, nullptr);
    // The display server shows the frame at its opening size in its own time.
    ASSERT_TRUE(WaitForSize(*frame, frame->GetSize()));
}

void MainFrameFixture::TearDown()
{
    // Windows are torn down first; only then are the search record released and the database
    // emptied.
    WindowTest::TearDown();
    // The process-wide search record remembers its database.
    GetSearchRecord()->SetDatabase(nullptr);
    GetDatabase()->Clear();
    m_loading.reset();
}

void MainFrameFixture::Command(const char* menuItem)
{
    wxCommandEvent event(wxEVT_MENU, XRCID(menuItem));
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    // Flush runs the events the command queued, so the dialogs it shows are answered before
    // Command returns.
    Flush();
}

bool MainFrameFixture::IsMenuEnabled(const char* menuItem)
{
    // Runs the update handlers first so the enabled state reflects the frame as it is now.
    frame->DoMenuUpdates();
    wxMenuItem* item = frame->GetMenuBar()->FindItem(XRCID(menuItem));
    EXPECT_NE(item, nullptr) << menuItem;
    return item && item->IsEnabled();
}

void MainFrameFixture::Load(const wxString& name)
{
    // The answer must be queued before the command, because the command shows the selection
    // dialog.
    Dialogs().Add(ChooseDatabase(name));
    Command("LoadDatabaseMenuItem");
}

bool MainFrameFixture::SaveAsNewAndRead(const wxString& name, Database& db)
{
    Dialogs().Add(NameDatabase(name));
    Command("SaveDatabaseMenuItem");
    // The expected folder is the user database folder plus the name and a trailing slash, compared
    // as a string with the frame's path.
    const wxString folder = m_folders.UserDb() + name + "/";
    EXPECT_EQ(frame->GetCurrentDatabasePath(), folder);
    // The flags are set on db, not the process-wide database, so the saved copy is read with every
    // part.
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    const bool loaded = db.Load(wxFileName::DirName(folder), nullptr);
    EXPECT_TRUE(loaded) << "the saved database does not load";
    return loaded;
}

void MainFrameFixture::Open(DatabaseRecord* record)
{
    DBRecordClientData data(record);
    // Opens the record as activating a row of a record list does.
    SendEditorEvent(Pages(), DBRecordListCtrlActivatedEvent, &data);
    Flush();
}

SectionsTreeCtrl* MainFrameFixture::Tree()
{
    return FindControl<SectionsTreeCtrl>(frame, "Sections");
}

DBRecordListBox* MainFrameFixture::Recent()
{
    return FindControl<DBRecordListBox>(frame, "Bookmarks");
}

SectionPanel* MainFrameFixture::Pages()
{
    return FindControl<SectionPanel>(frame, "SectionPanel");
}

void SampleOnScreenFixture::SetUp()
{
    MainFrameFixture::SetUp();
    m_pointer.emplace();
    // At the origin and raised, so clicks at screen positions reach the frame and not another
    // window.
    frame->SetPosition(wxPoint(0, 0));
    frame->Raise();
    Flush();
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    Load("Sample");
    ASSERT_TRUE(GetDatabase()->loaded);
}

void SampleOnScreenFixture::TearDown()
{
    m_pointer.reset();
    MainFrameFixture::TearDown();
}

ActualPerson* SampleOnScreenFixture::FirstPerson()
{
    // Returns the first record in the person table that is an ActualPerson; records of other types
    // are skipped.
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (auto* person = dynamic_cast<ActualPerson*>(record))
            return person;
    ADD_FAILURE() << "the sample has no person";
    return nullptr;
}

DBRecordPanel* SampleOnScreenFixture::PressPicker(ActualPerson& person, const char* name,
                                                  DialogAnswers::Answer answer, const bool& done)
{
    Open(&person);
    auto* picker =
        ClickSection(*frame, kSectionPersonDetails) ? FindControl<DBRecordPanel>(Pages()->GetPage(), name) : nullptr;
    auto* button = picker ? FindControl<wxButton>(picker, "SelectRecordButton") : nullptr;
    // Real keys reach the button only once it is on screen; without it the test fails and returns
    // null.
    if (!button || !WaitFor([button] { return button->IsShownOnScreen(); }))
    {
        ADD_FAILURE() << "no " << name << " picker shown";
        return nullptr;
    }
    // Queued just before the press, so this answer meets the dialog the button opens.
    Dialogs().Add(std::move(answer));
    EXPECT_TRUE(PressByHand(*button, true));
    EXPECT_TRUE(WaitFor([&done] { return done; })) << "no search dialog";
    // The picker is returned only when the answer set done, which WorkForReal does after the
    // dialog has ended.
    return done ? picker : nullptr;
}
