/*
 * Tests SelectDatabaseDialog in its load, save and save as modes, first by driving the dialog
 * directly and then through real keystrokes on the main frame. The first fixture loads the
 * dialog's XRC resource and builds three databases: one installed, and two of the user's, Mine and
 * Other, in a fresh work folder. Its helpers find controls by their XRC names and deliver list and
 * button events by hand, so each handler runs before the next check. The DatabaseDialogKeysTest
 * cases queue answers with Dialogs().Add before pressing the key that will show the boxes, then
 * compare folder contents, the frame's current database and the shown boxes. ScopedHook on
 * StagedFiles makes chosen save steps fail, so those cases can check that a failed save leaves
 * every file as it was.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "catalogue/DatabaseInfo.h"
#include "application/MainFrame.h"
#include "application/dialogs/SelectDatabaseDialog.h"
#include "database/Database.h"
#include "database/StagedFiles.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/DatabaseDialogKeys.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"
#include "support/PipeWatchdog.h"
#include "support/ScopedHook.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace
{

// Each test gets an installed database and two user databases. Mine is the current one in most
// tests and has an author, a version and a two-line description. Other, by Someone, holds a data
// file, so the load list has three rows and exactly one of them can be deleted.
class SelectDatabaseDialogTest : public WindowTest
{
protected:
    // The XRC file must be loaded before any dialog is constructed, because the dialog and the
    // helpers below find every control by its resource name.
    void SetUp() override
    {
        WindowTest::SetUp();
        // Registers the handlers for the standard controls; without them, Load could not build the
        // dialog's controls from the file.
        wxXmlResource::Get()->InitAllHandlers();
        ASSERT_TRUE(wxXmlResource::Get()->Load(wxString(SourceDir()) + "/editor data/SelectDatabaseDialog.xrc"));
        ChangeDirectory(m_folders.Work());
        // The installed database lives under the work folder rather than the user's database
        // folder, so save mode can leave it out of its list and delete never offers it.
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.Work() + "data/db/Installed/", "Installed Database"));
        // Written by hand rather than with MakeDatabase so that the file carries an author, a
        // version and a description. The description's <return/> element is expected to show as a
        // newline in the Description field.
        ASSERT_TRUE(CatalogueFolders::WriteText(Mine() + "Mine.xml",
                                                "<properties><string id=\"name\" value=\"My Database\"/>"
                                                "<string id=\"author\" value=\"Me\"/><string id=\"description\">"
                                                "First line<return/>Second line</string>"
                                                "<string id=\"version\" value=\"1.0\"/></properties>"));
        // The author Someone lets the replace test show that a save as does not write over Other's
        // information file on disk.
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(Other(), "Other Database", "Someone"));
        // A data file in Other lets a deletion be seen to remove the whole folder, and a refused
        // deletion or a replace to keep it.
        ASSERT_TRUE(CatalogueFolders::WriteText(Other() + "server_db.dat", "x"));
    }

    // Both paths end with a slash, matching the form GetSelectedDatabase()->GetPath() returns in
    // the assertions.
    wxString Mine() const { return m_folders.UserDb() + "Mine/"; }
    wxString Other() const { return m_folders.UserDb() + "Other/"; }

    // Shown, so that OK can be seen to close it.
    std::unique_ptr<SelectDatabaseDialog> Open(bool saveMode, bool nameEditable, const wxString& current)
    {
        // saveMode and nameEditable pick the mode: load is false/false, save is true/false and
        // save as is true/true. current is the path of the frame's current database, possibly
        // spelled another way.
        auto dialog = std::make_unique<SelectDatabaseDialog>(nullptr, saveMode, nameEditable, current);
        dialog->Show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(WaitForSize(*dialog, dialog->GetSize()));
        return dialog;
    }

    CatalogueFolders m_folders;
};

// The list of databases, looked up by its XRC name.
wxListBox* List(wxDialog& dialog)
{
    return FindControl<wxListBox>(&dialog, "DatabaseList");
}
wxTextCtrl* Text(wxDialog& dialog, const char* name)
{
    return FindControl<wxTextCtrl>(&dialog, name);
}
wxButton* DeleteButton(wxDialog& dialog)
{
    return FindControl<wxButton>(&dialog, "DeleteDatabase");
}

// Copies the rows into a std::vector so that EXPECT_EQ can compare them with a brace list and
// print both sides on failure.
std::vector<wxString> Rows(wxDialog& dialog)
{
    const wxArrayString items = List(dialog)->GetStrings();
    return std::vector<wxString>(items.begin(), items.end());
}

// wxListBox::SetSelection raises no event, so an event is built by hand carrying the row, the text
// and the row's client object, as the toolkit would send it. The dialog's handler then reads the
// DatabaseInfo from the client data. FindString is case-sensitive, and a missing row fails the
// test and returns before anything is sent.
void SelectRow(wxDialog& dialog, const wxString& name, wxEventType type = wxEVT_LISTBOX)
{
    wxListBox* list = List(dialog);
    const int row = list->FindString(name, true);
    ASSERT_NE(row, wxNOT_FOUND) << name;
    list->SetSelection(row);
    wxCommandEvent event(type);
    event.SetInt(row);
    event.SetString(name);
    event.SetClientObject(list->GetClientObject(row));
    SendToControl(&dialog, "DatabaseList", event);
}

// Presses OK; true when the dialog closed.
bool PressOk(wxDialog& dialog)
{
    // The OK button is found by its standard id rather than an XRC name.
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    // EXPECT rather than ASSERT, because this function returns a value.
    EXPECT_NE(ok, nullptr);
    if (!ok)
        return false;
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(ok);
    // Processing the event synchronously runs the dialog's OK check before IsShown is read. A
    // refused OK leaves the dialog shown, so this function returns false.
    ok->GetEventHandler()->ProcessEvent(event);
    return !dialog.IsShown();
}

void PressDelete(wxDialog& dialog)
{
    // Sent straight to the button, so it reaches the handler even when the button is disabled.
    SendToControl(&dialog, "DeleteDatabase", wxEVT_BUTTON);
}

TEST_F(SelectDatabaseDialogTest, LoadListsEveryDatabaseAndReloadsTheCurrentOne)
{
    // The current database named by another spelling of its folder.
    auto dialog = Open(false, false, m_folders.UserDb() + "../db/Mine");
    EXPECT_EQ(Rows(*dialog), (std::vector<wxString>{"Installed Database", "My Database", "Other Database"}));
    // No row is selected, yet the fields below show the current database, found by its path
    // despite the different spelling.
    EXPECT_EQ(List(*dialog)->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(FindControl<wxPanel>(dialog.get(), "ListPanel")->IsShown());
    for (const char* name : {"Name", "Author", "Description", "Version"})
    {
        SCOPED_TRACE(name);
        // In load mode every information field is read-only.
        EXPECT_FALSE(Text(*dialog, name)->IsEnabled());
    }
    EXPECT_EQ(Text(*dialog, "Name")->GetValue(), "My Database");
    EXPECT_EQ(Text(*dialog, "Author")->GetValue(), "Me");
    EXPECT_EQ(Text(*dialog, "Description")->GetValue(), "First line\nSecond line");
    EXPECT_EQ(Text(*dialog, "Version")->GetValue(), "1.0");
    // The current database cannot be deleted, so the button starts disabled.
    EXPECT_FALSE(DeleteButton(*dialog)->IsEnabled());
    // 450x250 is the size the dialog is expected to open at in load mode.
    EXPECT_TRUE(WaitForSize(*dialog, wxSize(450, 250)));
    EXPECT_FALSE(SaveScreenshot(dialog.get(), "SelectDatabaseDialogLoad").empty());

    EXPECT_TRUE(PressOk(*dialog));
    // OK with no row selected still chooses the current database given to the constructor.
    ASSERT_NE(dialog->GetSelectedDatabase(), nullptr);
    EXPECT_EQ(dialog->GetSelectedDatabase()->GetPath(), Mine());
}

TEST_F(SelectDatabaseDialogTest, LoadWithoutCurrentDatabaseOrRowSelectsNothing)
{
    auto dialog = Open(false, false, wxString());
    // With no current database, the fields start empty, and OK closes the dialog without choosing
    // anything.
    EXPECT_EQ(Text(*dialog, "Name")->GetValue(), "");
    EXPECT_TRUE(PressOk(*dialog));
    EXPECT_EQ(dialog->GetSelectedDatabase(), nullptr);
}

TEST_F(SelectDatabaseDialogTest, DeleteButtonFollowsTheSelection)
{
    auto dialog = Open(false, false, Mine());
    struct Case
    {
        const char* row;
        bool deletable;
    };
    // Other comes first and last, so the button is seen to turn back on after Installed
    // (installed) and Mine (current) turned it off. Each selection also refills Name and changes
    // the chosen database.
    for (const Case& c : {Case{"Other Database", true}, Case{"Installed Database", false}, Case{"My Database", false},
                          Case{"Other Database", true}})
    {
        SCOPED_TRACE(c.row);
        SelectRow(*dialog, c.row);
        EXPECT_EQ(DeleteButton(*dialog)->IsEnabled(), c.deletable);
        EXPECT_EQ(Text(*dialog, "Name")->GetValue(), c.row);
        EXPECT_EQ(dialog->GetSelectedDatabase()->GetName(), c.row);
    }
}

TEST_F(SelectDatabaseDialogTest, DoubleClickChoosesTheRow)
{
    auto dialog = Open(false, false, Mine());
    // A double click chooses the row and closes the dialog, as OK would.
    SelectRow(*dialog, "Other Database", wxEVT_LISTBOX_DCLICK);
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_NE(dialog->GetSelectedDatabase(), nullptr);
    EXPECT_EQ(dialog->GetSelectedDatabase()->GetPath(), Other());
}

TEST_F(SelectDatabaseDialogTest, DeleteAsksAndRemovesTheDatabase)
{
    auto dialog = Open(false, false, Mine());
    SelectRow(*dialog, "Other Database");
    // The first confirmation is answered No: the data file stays and the list keeps all three
    // rows.
    Dialogs().Add(wxID_NO);
    PressDelete(*dialog);
    EXPECT_TRUE(wxFileName::FileExists(Other() + "server_db.dat"));
    EXPECT_EQ(Rows(*dialog).size(), 3u);

    Dialogs().Add(wxID_YES);
    PressDelete(*dialog);
    // Both confirmations are recorded, so the second one, answered Yes, is at index 1.
    ASSERT_EQ(Dialogs().GetShown().size(), 2u);
    const DialogAnswers::Shown& box = Dialogs().GetShown()[1];
    EXPECT_EQ(box.message, "Are you sure you want to delete Other Database?");
    EXPECT_EQ(box.title, "Delete Database");
    // The style is masked so that only the buttons, the icon and centring are compared.
    EXPECT_EQ(box.style & (wxYES_NO | wxICON_MASK | wxCENTRE), wxYES_NO | wxICON_QUESTION | wxCENTRE);
    EXPECT_FALSE(wxFileName::DirExists(Other()));
    EXPECT_EQ(Rows(*dialog), (std::vector<wxString>{"Installed Database", "My Database"}));
    // After the row is removed, nothing deletable is selected and the choice falls back to the
    // current database, Mine.
    EXPECT_FALSE(DeleteButton(*dialog)->IsEnabled());
    EXPECT_EQ(dialog->GetSelectedDatabase()->GetPath(), Mine());
}

TEST_F(SelectDatabaseDialogTest, CurrentAndInstalledDatabasesAreNeverDeleted)
{
    // The current database by another spelling of its folder.
    auto dialog = Open(false, false, m_folders.UserDb() + "./Mine/");
    for (const char* row : {"My Database", "Installed Database"})
    {
        SCOPED_TRACE(row);
        SelectRow(*dialog, row);
        EXPECT_FALSE(DeleteButton(*dialog)->IsEnabled());
        // The press goes to the disabled button anyway, so the handler's own check must refuse it.
        // No confirmation is shown and both information files stay.
        PressDelete(*dialog);
    }
    EXPECT_TRUE(Dialogs().GetShown().empty());
    EXPECT_TRUE(wxFileName::FileExists(Mine() + "Mine.xml"));
    EXPECT_TRUE(wxFileName::FileExists(m_folders.Work() + "data/db/Installed/Installed.xml"));
}

TEST_F(SelectDatabaseDialogTest, SaveRewritesTheCurrentDatabasesInformation)
{
    const std::string before = CatalogueFolders::ReadText(Mine() + "Mine.xml");
    auto dialog = Open(true, false, Mine());
    // Save mode retitles the dialog, hides the list panel and leaves the installed database out of
    // the rows.
    EXPECT_EQ(dialog->GetTitle(), "Save Database");
    EXPECT_FALSE(FindControl<wxPanel>(dialog.get(), "ListPanel")->IsShown());
    EXPECT_EQ(Rows(*dialog), (std::vector<wxString>{"My Database", "Other Database"}));
    // The name is fixed in save mode, while the other fields can be edited.
    EXPECT_FALSE(Text(*dialog, "Name")->IsEnabled());
    EXPECT_TRUE(Text(*dialog, "Author")->IsEnabled());
    EXPECT_EQ(Text(*dialog, "Name")->GetValue(), "My Database");

    // ChangeValue sets the text without sending a text event, so only what OK reads from the
    // fields matters.
    Text(*dialog, "Author")->ChangeValue("New Author");
    Text(*dialog, "Description")->ChangeValue("One\nTwo");
    EXPECT_TRUE(PressOk(*dialog));
    const DatabaseInfo* chosen = dialog->GetSelectedDatabase();
    ASSERT_NE(chosen, nullptr);
    // The chosen DatabaseInfo carries the edited author and description, but the dialog itself
    // writes nothing to Mine.xml.
    EXPECT_EQ(chosen->GetPath(), Mine());
    EXPECT_EQ(chosen->GetName(), "My Database");
    EXPECT_EQ(chosen->GetAuthor(), "New Author");
    EXPECT_EQ(chosen->GetDescription(), "One\nTwo");
    EXPECT_TRUE(Dialogs().GetShown().empty());
    // The save writes the information file with the data files.
    EXPECT_EQ(CatalogueFolders::ReadText(Mine() + "Mine.xml"), before);
    // Restoring the folder state taken before the dialog opened also leaves the information file's
    // bytes unchanged.
    dialog->GetFolderStateBefore().Restore();
    EXPECT_EQ(CatalogueFolders::ReadText(Mine() + "Mine.xml"), before);
}

TEST_F(SelectDatabaseDialogTest, SaveOfAFolderNoLongerListedStaysOpen)
{
    // A current path outside every listed folder fills no fields. OK refuses silently, with no box
    // and nothing chosen.
    auto dialog = Open(true, false, m_folders.Root() + "elsewhere/Gone/");
    EXPECT_EQ(Text(*dialog, "Name")->GetValue(), "");
    EXPECT_FALSE(PressOk(*dialog));
    EXPECT_EQ(dialog->GetSelectedDatabase(), nullptr);
    EXPECT_TRUE(Dialogs().GetShown().empty());
}

TEST_F(SelectDatabaseDialogTest, SaveAsCreatesTheNamedDatabase)
{
    auto dialog = Open(true, true, Mine());
    // Save as opens with an empty, editable name, even though Mine is current.
    EXPECT_TRUE(Text(*dialog, "Name")->IsEnabled());
    EXPECT_EQ(Text(*dialog, "Name")->GetValue(), "");
    // The name is trimmed to "Season: What?" for the database, while its folder becomes "Season_
    // What_", with the colon and the question mark replaced by underscores.
    Text(*dialog, "Name")->ChangeValue("  Season: What?  ");
    Text(*dialog, "Author")->ChangeValue("Author");
    Text(*dialog, "Version")->ChangeValue("2.0");
    EXPECT_FALSE(SaveScreenshot(dialog.get(), "SelectDatabaseDialogSaveAs").empty());

    EXPECT_TRUE(PressOk(*dialog));
    EXPECT_TRUE(Dialogs().GetShown().empty());
    const wxString folder = m_folders.UserDb() + "Season_ What_/";
    const DatabaseInfo* chosen = dialog->GetSelectedDatabase();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetPath(), folder);
    // The folder is made; the save writes its information file.
    EXPECT_TRUE(wxFileName::DirExists(folder));
    EXPECT_EQ(CatalogueFolders::Contents(folder), (std::map<std::string, std::string>{}));
    ASSERT_TRUE(SaveDatabaseInfo(chosen));
    DatabaseInfo read;
    read.SetPath(folder);
    ASSERT_TRUE(LoadDatabaseInfo(&read));
    EXPECT_EQ(read.GetName(), "Season: What?");
    EXPECT_EQ(read.GetAuthor(), "Author");
    EXPECT_EQ(read.GetVersion(), "2.0");
}

TEST_F(SelectDatabaseDialogTest, SaveAsWithAnEmptyNameStaysOpenSilently)
{
    auto dialog = Open(true, true, wxString());
    // Both the empty name and blanks alone keep the dialog open without any message.
    for (const char* name : {"", "   "})
    {
        Text(*dialog, "Name")->ChangeValue(name);
        EXPECT_FALSE(PressOk(*dialog));
    }
    EXPECT_TRUE(Dialogs().GetShown().empty());
}

TEST_F(SelectDatabaseDialogTest, SaveAsRefusesNamesThatLeaveTheDatabaseFolder)
{
    const wxString outside = m_folders.Root() + "outside/";
    ASSERT_TRUE(CatalogueFolders::MakeFolder(outside));
    // A link inside the user's database folder points to an empty folder outside it, so a save
    // through the link would show up as files outside.
    fs::create_directory_symlink(fs::path(outside.utf8_string()),
                                 fs::path((m_folders.UserDb() + "Link").utf8_string()));

    struct Case
    {
        const char* name;
        bool refusedByName; // else the folder is a link
    };
    // A leading dot would hide the folder from the load dialog.
    const Case cases[] = {{".", true},       {"..", true},        {"  ..  ", true},
                          {".hidden", true}, {"../escape", true}, {"Link", false}};
    const char* const linked = "A folder of that name is a link to another folder. A new database is saved only "
                               "into a folder of its own: please choose another name.";
    auto dialog = Open(true, true, wxString());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each refusal shows one error box, answered OK in advance.
        Dialogs().Add(wxID_OK);
        Text(*dialog, "Name")->ChangeValue(c.name);
        EXPECT_FALSE(PressOk(*dialog));
        ASSERT_FALSE(Dialogs().GetShown().empty());
        const DialogAnswers::Shown& box = Dialogs().GetShown().back();
        EXPECT_EQ(box.message, c.refusedByName ? "A database name cannot start with a dot." : linked);
        EXPECT_EQ(box.title, c.refusedByName ? "Invalid Database Name" : "Error Creating New Folder");
        EXPECT_EQ(box.style & (wxOK | wxICON_MASK | wxCENTRE), wxOK | wxICON_ERROR | wxCENTRE);
        // The refused name stays in the field, so the user can correct it.
        EXPECT_EQ(Text(*dialog, "Name")->GetValue(), c.name);
    }
    // Exactly one box per case: none of the refusals asked a second question.
    EXPECT_EQ(Dialogs().GetShown().size(), std::size(cases));
    // Nothing was written through the link.
    EXPECT_TRUE(fs::is_empty(fs::path(outside.utf8_string())));
    // No hidden entry was made in the user's database folder.
    for (const auto& [path, bytes] : CatalogueFolders::Contents(m_folders.UserDb()))
        EXPECT_NE(path[0], '.') << path;
    // No information file was written into the user folder or the database folder itself, as a dot
    // or double-dot name could otherwise cause.
    EXPECT_FALSE(wxFileName::FileExists(m_folders.User() + "user.xml"));
    EXPECT_FALSE(wxFileName::FileExists(m_folders.UserDb() + "db.xml"));
}

// Every name that save as takes gives a database that the load dialog
// lists; the names that would hide it are refused.
TEST_F(SelectDatabaseDialogTest, EveryNameSaveAsTakesIsListedForLoading)
{
    struct Case
    {
        const char* name;
        bool taken;
    };
    // The information file's name takes 255 bytes at most.
    const std::string longest(251, 'n'), tooLong(252, 'n');
    for (const Case& c : {Case{"Season", true}, Case{"a/b", true}, Case{"x.y", true}, Case{"trailing.", true},
                          Case{"  padded  ", true}, Case{"[beta] Name", true},
                          Case{"\xc3\x9cnic\xc3\xb6"
                               "de",
                               true},
                          Case{".hidden", false}, Case{"../escape", false}, Case{" ...", false},
                          Case{longest.c_str(), true}, Case{tooLong.c_str(), false}})
    {
        SCOPED_TRACE(c.name);
        auto save = Open(true, true, wxString());
        Text(*save, "Name")->ChangeValue(wxString::FromUTF8(c.name));
        // A refused name shows an error box, which needs an answer queued first.
        if (!c.taken)
            Dialogs().Add(wxID_OK);
        // A taken name closes the dialog; a refused one leaves it open and skips the load check.
        ASSERT_EQ(PressOk(*save), c.taken);
        if (!c.taken)
            continue;
        ASSERT_NE(save->GetSelectedDatabase(), nullptr);
        const wxString path = save->GetSelectedDatabase()->GetPath();
        // What the save writes beside the data files.
        ASSERT_TRUE(SaveDatabaseInfo(save->GetSelectedDatabase()));
        // The save dialog is destroyed before the load dialog opens.
        save.reset();

        auto load = Open(false, false, wxString());
        std::vector<wxString> listed;
        // Rows are matched by the path in each row's client data, so the test finds the folder the
        // save made whatever text the row shows.
        for (unsigned row = 0; row < List(*load)->GetCount(); ++row)
            listed.push_back(
                static_cast<DatabaseInfoClientData*>(List(*load)->GetClientObject(row))->GetInfo()->GetPath());
        EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
    }
}

TEST_F(SelectDatabaseDialogTest, SaveAsOverAnExistingDatabaseAsksFirst)
{
    auto dialog = Open(true, true, wxString());
    // "Other" names the existing folder of the database whose information file calls it "Other
    // Database".
    Text(*dialog, "Name")->ChangeValue("Other");
    Text(*dialog, "Author")->ChangeValue("Replacer");

    Dialogs().Add(wxID_NO);
    // No keeps the dialog open with the name. The question names the existing database, defaults
    // to No and carries the exclamation icon.
    EXPECT_FALSE(PressOk(*dialog));
    ASSERT_EQ(Dialogs().GetShown().size(), 1u);
    const DialogAnswers::Shown& box = Dialogs().GetShown()[0];
    EXPECT_EQ(box.message, "The database Other Database already exists. Do you want to replace the existing database?");
    EXPECT_EQ(box.title, "Save Database");
    EXPECT_EQ(box.style & (wxYES_NO | wxNO_DEFAULT | wxICON_MASK | wxCENTRE),
              wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE);
    EXPECT_EQ(Text(*dialog, "Name")->GetValue(), "Other");
    DatabaseInfo kept;
    kept.SetPath(Other());
    // Refusing left Other's information file untouched: its author is still Someone.
    ASSERT_TRUE(LoadDatabaseInfo(&kept));
    EXPECT_EQ(kept.GetAuthor(), "Someone");

    Dialogs().Add(wxID_YES);
    // Yes closes the dialog, and the chosen database takes Other's folder with the typed name and
    // author.
    EXPECT_TRUE(PressOk(*dialog));
    EXPECT_EQ(Dialogs().GetShown().size(), 2u);
    const DatabaseInfo* chosen = dialog->GetSelectedDatabase();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetPath(), Other());
    EXPECT_EQ(chosen->GetName(), "Other");
    EXPECT_EQ(chosen->GetAuthor(), "Replacer");
    // Replaced by the save, with the data files.
    DatabaseInfo stays;
    stays.SetPath(Other());
    ASSERT_TRUE(LoadDatabaseInfo(&stays));
    // The dialog does not write the replacement; the file on disk and the data file both stay.
    EXPECT_EQ(stays.GetAuthor(), "Someone");
    EXPECT_TRUE(wxFileName::FileExists(Other() + "server_db.dat"));
}

// A name that can be typed is typed at once; otherwise the dialog starts
// on OK, never in the list, which would select its first row.
TEST_F(SelectDatabaseDialogTest, StartsInTheNameOnlyWhenANameCanBeTyped)
{
    struct Case
    {
        const char* mode;
        bool saveMode;
        bool nameEditable;
        bool inName;
    };
    for (const Case& c :
         {Case{"load", false, false, false}, Case{"save", true, false, false}, Case{"save as", true, true, true}})
    {
        SCOPED_TRACE(c.mode);
        auto dialog = Open(c.saveMode, c.nameEditable, Mine());
        // In load and save, OK is where the focus should start; in save as, the Name field.
        wxWindow* start = c.inName ? static_cast<wxWindow*>(Text(*dialog, "Name")) : dialog->FindWindow(wxID_OK);
        ASSERT_NE(start, nullptr);
        // The focus may arrive after Show returns, so the check polls until it lands or WaitFor
        // gives up.
        const bool there = WaitFor([start] { return wxWindow::FindFocus() == start; });
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(there) << "the focus is on " << (focus ? focus->GetName() : wxString("nothing"));
        // Whatever the mode, the list never takes the focus, so no row is selected.
        EXPECT_EQ(List(*dialog)->GetSelection(), wxNOT_FOUND);
    }
}

// Made as small as it goes, in each mode, no control covers another and
// every one stays inside the dialog.
TEST_F(SelectDatabaseDialogTest, NothingOverlapsAtTheSmallestSize)
{
    for (const bool saveMode : {false, true})
    {
        SCOPED_TRACE(saveMode ? "save" : "load");
        // Passing saveMode twice tests load mode and save as mode, the mode with the most controls
        // editable.
        auto dialog = Open(saveMode, saveMode, Mine());
        // Asks for far less than the minimum; the dialog is expected to clamp to its minimum
        // client size.
        dialog->SetSize(wxSize(50, 50));
        dialog->Layout();
        // The size it took, no smaller than its minimum.
        ASSERT_TRUE(WaitForSize(*dialog, dialog->GetSize()));
        EXPECT_GE(dialog->GetClientSize().x, dialog->GetMinClientSize().x);
        EXPECT_GE(dialog->GetClientSize().y, dialog->GetMinClientSize().y);
        std::vector<std::pair<wxString, wxRect>> shown;
        // The casts give the braced list a single element type, which a range-for over an
        // initializer list needs.
        for (wxWindow* control :
             {(wxWindow*)List(*dialog), (wxWindow*)DeleteButton(*dialog), (wxWindow*)Text(*dialog, "Name"),
              (wxWindow*)Text(*dialog, "Author"), (wxWindow*)Text(*dialog, "Description"),
              (wxWindow*)Text(*dialog, "Version"), dialog->FindWindow(wxID_OK), dialog->FindWindow(wxID_CANCEL)})
        {
            ASSERT_NE(control, nullptr);
            // Controls hidden in a mode, such as the list panel in save mode, are left out of the
            // checks.
            if (control->IsShownOnScreen())
                shown.emplace_back(control->GetName(), control->GetScreenRect());
        }
        // The client area in screen coordinates, comparable with each control's GetScreenRect.
        const wxRect inside(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
        // Each shown control must lie inside the client area, and each pair is compared once for
        // overlap.
        for (size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_TRUE(inside.Contains(shown[i].second)) << shown[i].first;
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.Intersects(shown[j].second)) << shown[i].first << " " << shown[j].first;
        }
    }
}

} // namespace

namespace
{

TEST_F(DatabaseDialogKeysTest, CtrlShiftSATypedNameAndEnterSaveUnderThatName)
{
    // run records whether the keys' function ran, where the focus was and whether the keys closed
    // the dialog. openAfterEmpty holds the result of the empty-name Enter.
    auto run = std::make_shared<Run>();
    auto openAfterEmpty = std::make_shared<bool>(false);
    // The first function gives the window the focus must reach before the keys run; the second
    // types the keys.
    Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); },
                              [openAfterEmpty](wxDialog& dialog) {
                                  // Enter goes through the check of OK, which
                                  // keeps the dialog open without a name. The
                                  // toolkit clicks the button that Enter
                                  // activates a moment later, so the name is
                                  // typed only once that click has run the
                                  // check.
                                  auto clicked = std::make_shared<bool>(false);
                                  // The handler only notes the click and calls Skip, so the
                                  // dialog's own OK handling still runs after it.
                                  dialog.Bind(
                                      wxEVT_BUTTON,
                                      [clicked](wxCommandEvent& event) {
                                          *clicked = true;
                                          event.Skip();
                                      },
                                      wxID_OK);
                                  // Enter with an empty name. The flag turns true only if OK was
                                  // clicked and the dialog is still modal afterwards.
                                  PressKey(WXK_RETURN);
                                  *openAfterEmpty = WaitFor([clicked] { return *clicked; }) && dialog.IsModal();
                                  TypeText("keyed");
                                  PressKey(WXK_RETURN);
                              },
                              run));
    // Ctrl+Shift+S opens the save as dialog.
    ASSERT_TRUE(PressKey('S', wxMOD_CONTROL | wxMOD_SHIFT));
    ASSERT_TRUE(WaitFor([run] { return run->ran; }));
    EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
    // The other checks only mean something if the keys reached the Name field.
    if (run->focusThere)
    {
        EXPECT_TRUE(*openAfterEmpty) << "Enter without a name clicked no OK, or OK closed the dialog";
        EXPECT_TRUE(run->closedByKeys);
    }
    const wxString folder = m_folders.UserDb() + "keyed/";
    // The save runs after the dialog closes, so the test waits for the frame's current database to
    // become the new folder.
    ASSERT_TRUE(WaitFor([this, folder] { return frame->GetCurrentDatabasePath() == folder; }))
        << frame->GetCurrentDatabasePath();
    // The second recorded dialog is the save as dialog, whose title is "Save Database".
    ASSERT_EQ(Dialogs().GetShown().size(), 2u);
    EXPECT_EQ(Dialogs().GetShown()[1].title, "Save Database");

    DatabaseInfo read;
    read.SetPath(folder);
    ASSERT_TRUE(LoadDatabaseInfo(&read));
    EXPECT_EQ(read.GetName(), "keyed");
    std::vector<std::string> saved, sample;
    // Collects the .dat names from the saved folder and from the sample. Directory order is
    // unspecified, so both lists are sorted before comparison.
    for (auto* names : {&saved, &sample})
    {
        const wxString from = names == &saved ? folder : Sample();
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(from.utf8_string())))
            if (entry.path().extension() == ".dat")
                names->push_back(entry.path().filename().string());
        std::sort(names->begin(), names->end());
    }
    EXPECT_FALSE(saved.empty());
    // The save wrote exactly the data files the sample holds.
    EXPECT_EQ(saved, sample);
}

using FaultHook = ScopedHook<&StagedFiles::SetFaultHook, StagedFiles::FaultHook>;

// While it lives, every file a save writes fails.
struct FailingWrites
{
    // Returning true for Step::Write alone makes every write fail, while all other steps go ahead.
    const FaultHook hook{[](StagedFiles::Step step) { return step == StagedFiles::Step::Write; }};
};

// A save as that fails leaves every folder as it was, and the database it
// was to replace stays the current one: the next save goes where it went
// before.
TEST_F(DatabaseDialogKeysTest, AFailedSaveAsLeavesTheFoldersAndTheCurrentDatabase)
{
    struct Case
    {
        const char* label;
        bool fromInstalled; // else from a database of the user's
        const char* typed;
        bool replaces;
    };
    // The first case starts from the installed sample. Later cases start from a database of the
    // user's, made once when the second case finds the frame still on the installed sample.
    const Case cases[] = {
        {"a new folder, from the installed sample", true, "fresh", false},
        {"a new folder, from a database of the user's", false, "fresh", false},
        {"a folder of other files", false, "kept", false},
        {"another database", false, "other", true},
    };
    const wxString mine = m_folders.UserDb() + "mine/";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // After the second case's failed save, Mine stays current and replaceable, so the third
        // and fourth cases skip this setup.
        if (!c.fromInstalled && frame->IsCurrentDatabaseNotReplaceable())
        {
            ASSERT_TRUE(CatalogueFolders::MakeFolder(mine));
            fs::copy(fs::path(Sample().utf8_string()), fs::path(mine.utf8_string()), fs::copy_options::recursive);
            // The copied sample's information file is removed so that MakeDatabase gives the copy
            // its own, named Mine.
            fs::remove(fs::path((mine + "Sample.xml").utf8_string()));
            ASSERT_TRUE(CatalogueFolders::MakeDatabase(mine, "Mine"));
            // "kept" holds only another file and draws no question. "other" is a full database,
            // whose replacement must be confirmed.
            ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "kept/notes.txt", "mine"));
            ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "other/", "Other"));
            ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "other/server_db.dat", "data"));
            // Nothing to save.
            Dialogs().Add(wxID_NO);
            Load("Mine");
            ASSERT_EQ(frame->GetCurrentDatabasePath(), mine);
        }
        // Snapshots of the user folder, the current path, the title and the number of boxes shown
        // before the failing save.
        const auto before = CatalogueFolders::Contents(m_folders.User());
        const wxString current = frame->GetCurrentDatabasePath();
        const wxString title = frame->GetTitle();
        const size_t shown = Dialogs().GetShown().size();

        auto run = std::make_shared<Run>();
        const char* typed = c.typed;
        Dialogs().Add(
            KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); }, TypeAndEnter(typed), run));
        // Replacing a database adds a confirmation answered Yes. The failure report is answered OK
        // in every case.
        if (c.replaces)
            Dialogs().Add(wxID_YES);
        Dialogs().Add(wxID_OK);
        bool reported = false;
        {
            // The hook lives only in this block, so the later Ctrl+S save runs without failing
            // writes.
            const FailingWrites failing;
            ASSERT_TRUE(PressKey('S', wxMOD_CONTROL | wxMOD_SHIFT));
            // All queued answers being used means the failure box appeared and was answered.
            reported = WaitFor([this] { return Dialogs().GetPendingCount() == 0; });
        }
        ASSERT_TRUE(reported) << "the save did not fail";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        // The dialog, then the replace question where there is one, then the failure box: three
        // boxes or two.
        ASSERT_EQ(Dialogs().GetShown().size(), shown + (c.replaces ? 3 : 2));
        const wxString message = Dialogs().GetShown().back().message;
        EXPECT_TRUE(message.StartsWith("The database failed to Save\n")) << message;

        EXPECT_EQ(CatalogueFolders::Contents(m_folders.User()), before);
        EXPECT_EQ(frame->GetCurrentDatabasePath().ToStdString(), current.ToStdString());
        // Still not replaceable after starting from the installed sample; still replaceable after
        // starting from Mine.
        EXPECT_EQ(frame->IsCurrentDatabaseNotReplaceable(), c.fromInstalled);
        EXPECT_EQ(frame->GetTitle(), title);

        // The next save asks for a new name again, or goes to the user's
        // database without asking.
        auto next = std::make_shared<Run>();
        auto name = std::make_shared<std::pair<bool, wxString>>();
        // Starting from the installed sample, Ctrl+S asks for a name again. Otherwise the dialog
        // opens on OK with Mine's name locked.
        const bool asksName = c.fromInstalled;
        Dialogs().Add(KeysOnFocus(
            [asksName](wxDialog& dialog) { return asksName ? dialog.FindWindow("Name") : dialog.FindWindow(wxID_OK); },
            [name](wxDialog& dialog) {
                // Records whether Name was editable and what it held. Escape then cancels, so this
                // save writes nothing.
                if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("Name")))
                    *name = {text->IsEnabled(), text->GetValue()};
                PressKey(WXK_ESCAPE);
            },
            next));
        ASSERT_TRUE(PressKey('S', wxMOD_CONTROL));
        ASSERT_TRUE(WaitFor([next] { return next->ran; }));
        EXPECT_TRUE(next->focusThere) << "the focus was on " << next->focus;
        EXPECT_TRUE(next->closedByKeys);
        EXPECT_EQ(name->first, c.fromInstalled);
        EXPECT_EQ(name->second, c.fromInstalled ? "" : "Mine");
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.User()), before);
    }
}

// A name that the editor refuses gets a message that says why, and one
// whose folder the system could not make the message for that; the dialog
// stays open with the name typed, and nothing is made.
TEST_F(DatabaseDialogKeysTest, ARefusedNameSaysWhy)
{
    const char* const dot = "A database name cannot start with a dot.";
    const char* const tooLong = "The name is too long.";
    const char* const notMade = "Unable to create the folder for the new database.";
    const char* const linked = "A folder of that name is a link to another folder. A new database is saved only "
                               "into a folder of its own: please choose another name.";
    // The "full" case fails on its information file's place: full.xml is a folder with a file in
    // it, and the system's reason is appended.
    const wxString full = "The folder of that name holds a folder with files in it where the database's "
                          "information file belongs, so the database cannot be replaced.\n" +
                          m_folders.UserDb() + "full/full.xml/: Directory not empty";
    // A file where the folder would go.
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "blocked", "mine"));
    // A link to a folder of data files without an information file.
    const wxString data = m_folders.Root() + "outside/data/";
    ASSERT_TRUE(CatalogueFolders::WriteText(data + "server_db.dat", "theirs"));
    fs::create_directory_symlink(fs::path(data.utf8_string()), fs::path((m_folders.UserDb() + "linked").utf8_string()));
    // A folder with a file in it where the information file goes.
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "full/full.xml/mine.txt", "mine"));
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "full/server_db.dat", "mine"));
    const auto outside = CatalogueFolders::Contents(m_folders.Root() + "outside/");
    // "<name>.xml" would pass 255 bytes.
    const std::string letters253(253, 'n'), letters255(255, 'n');
    // A folder that cannot be made is named, with the system's reason.
    const wxString blocked = notMade + ("\n" + m_folders.UserDb()) + "blocked/: Not a directory";
    struct Case
    {
        const char* typed;
        wxString message;
        // Name-rule refusals use this caption; folder failures override it.
        const char* caption = "Invalid Database Name";
    };
    const Case cases[] = {
        {".", dot},
        {"..", dot},
        {".hidden", dot},
        // The blanks around a name go first.
        {" .x", dot},
        {"..x", dot},
        {"../escape", dot},
        {letters253.c_str(), tooLong},
        {letters255.c_str(), tooLong},
        {"blocked", blocked, "Error Creating New Folder"},
        {"linked", linked, "Error Creating New Folder"},
        {"full", full, "Save Database"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // As used here, SaveAsStaysOpen types the name, answers the resulting box with OK and
        // returns that box.
        const DialogAnswers::Shown box = SaveAsStaysOpen(c.typed, wxID_OK);
        EXPECT_EQ(box.message, c.message);
        EXPECT_EQ(box.title, c.caption);
        // The style is masked to the buttons and the icon only.
        EXPECT_EQ(box.style & (wxOK | wxICON_MASK), wxOK | wxICON_ERROR);
    }
    // Nothing outside the user folder changed, including the linked data folder.
    EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root() + "outside/"), outside);
}

// A folder that the load dialog does not list but that holds a database's
// data files or an information file is replaced only when the user says
// so: No keeps every byte and the dialog open, Yes saves over them. A
// folder of other files takes the database beside them without a question.
TEST_F(DatabaseDialogKeysTest, SaveAsOverUnlistedDatabaseFilesAsksFirst)
{
    using Files = std::vector<std::pair<std::string, std::string>>;
    // The data files a save writes, with other bytes.
    std::vector<std::string> dataFiles;
    // The sample's data file names, which a save writes into the target folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(Sample().utf8_string())))
        if (entry.path().extension() == ".dat")
            dataFiles.push_back(entry.path().filename().string());
    ASSERT_GE(dataFiles.size(), 4u);
    // A folder that looks like an old database: the sample's data files with other bytes, beside a
    // file of the user's.
    Files oldDatabase = {{"readme.txt", "mine"}};
    for (const std::string& file : dataFiles)
        oldDatabase.emplace_back(file, "old " + file);
    struct Case
    {
        const char* label;
        const char* typed; // the folder's name
        Files files;
        bool asks;
    };
    // A folder with data files or an information file draws the question. A folder holding only
    // readme.txt does not.
    const Case cases[] = {
        {"data files without an information file", "raw", oldDatabase, true},
        {"a broken information file", "broken", {{"broken.xml", "<properties><string"}, {"readme.txt", "mine"}}, true},
        {"other files only", "notes", {{"readme.txt", "mine"}}, false},
    };
    // With no readable information file, the question names the database by its folder.
    const wxString question = "The database %s already exists. Do you want to replace the existing database?";
    // What a save of this database writes, and that it reads back whole.
    Database control;
    // A saved copy whose data bytes the replaced folders must match.
    ASSERT_TRUE(SaveAsNewAndRead("control", control));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxString folder = m_folders.UserDb() + c.typed + "/";
        for (const auto& [file, text] : c.files)
            ASSERT_TRUE(CatalogueFolders::WriteText(folder + file, text));
        const char* typed = c.typed;
        if (c.asks)
        {
            const DialogAnswers::Shown box = SaveAsStaysOpen(typed, wxID_NO);
            EXPECT_EQ(box.message, wxString::Format(question, typed));
            EXPECT_EQ(box.title, "Save Database");
        }

        // Notes is passed an empty question, meaning none is expected.
        SaveAsReplacing(typed, folder, c.asks ? wxString::Format(question, typed) : wxString());
        // An ASSERT failing inside the helper returns only from the helper, so the test stops here
        // instead.
        ASSERT_FALSE(HasFatalFailure());

        // The database saved, the user's own file kept.
        DatabaseInfo read;
        read.SetPath(folder);
        ASSERT_TRUE(LoadDatabaseInfo(&read));
        EXPECT_EQ(read.GetName(), typed);
        // The user's own file survives the replacement with its bytes.
        EXPECT_EQ(CatalogueFolders::ReadText(folder + "readme.txt"), "mine");
        const wxString saved = m_folders.UserDb() + "control/";
        for (const std::string& file : dataFiles)
            EXPECT_TRUE(CatalogueFolders::ReadText(folder + file) == CatalogueFolders::ReadText(saved + file)) << file;
    }
}

// The data files a save writes, as the sample holds them.
std::vector<std::string> SampleDataFiles(const wxString& sample)
{
    // Directory order is unspecified, so the names are sorted so the result can be compared.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(sample.utf8_string())))
        if (entry.path().extension() == ".dat")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::file_type KindOf(const wxString& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link reports as a symlink. The error_code
    // overload gives not_found for a missing path instead of throwing.
    return fs::symlink_status(fs::path(path.utf8_string()), error).type();
}

// Save as into a folder of the user's, from the keys: the question comes
// whenever the folder holds a file that the save would write there (a data
// file, a file it copies into "edt" or "lnc", anything in the information
// file's place: an empty folder, a link to nothing, a link to a file
// elsewhere, a pipe); No keeps every byte, and Yes saves the database so
// that the load dialog lists it. The information file takes the place of
// what was there and is never written through it; the old kit and
// competition files that the save does not write go, and files of no
// database keep their bytes. Nothing waits on a pipe.
TEST_F(DatabaseDialogKeysTest, SaveAsAsksForEveryFileItWritesAndReplacesTheDatabaseThere)
{
    // The sample gains kit and lnc files, which the save is later expected to copy with the bytes
    // "source kit" and "source lnc".
    ASSERT_NO_FATAL_FAILURE(AddKitsToSample());
    const std::vector<std::string> dataFiles = SampleDataFiles(Sample());
    ASSERT_GE(dataFiles.size(), 4u);
    // What a save of this database writes.
    Database control;
    ASSERT_TRUE(SaveAsNewAndRead("control", control));
    const wxString saved = m_folders.UserDb() + "control/";

    const wxString outside = m_folders.Root() + "outside/";
    // A real database outside the user folder, which the "linked" case points its information file
    // at.
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(outside + "Theirs/", "Theirs"));
    // An ASSERT in the lambda returns only from the lambda.
    const auto link = [](const wxString& target, const wxString& at) {
        std::error_code error;
        fs::create_symlink(fs::path(target.utf8_string()), fs::path(at.utf8_string()), error);
        ASSERT_FALSE(error) << error.message();
    };
    // Fills a folder with the sample's data file names, holding old bytes.
    const auto oldData = [&dataFiles](const wxString& folder) {
        for (const std::string& file : dataFiles)
            ASSERT_TRUE(CatalogueFolders::WriteText(folder + file, "old " + file));
    };
    struct Case
    {
        const char* label;
        const char* typed;
        std::function<void(const wxString& folder)> make;
        // The name the question gives the database.
        const char* asked;
        bool pipe = false;
    };
    // In each case, something occupies a place the save will write.
    const Case cases[] = {
        {"an empty folder for the information file", "blank",
         [](const wxString& folder) { ASSERT_TRUE(CatalogueFolders::MakeFolder(folder + "blank.xml")); }, "blank"},
        {"an information file that links to nothing", "dangling",
         [&](const wxString& folder) {
             oldData(folder);
             link(outside + "gone.xml", folder + "dangling.xml");
         },
         "dangling"},
        {"an information file that links outside", "linked",
         [&](const wxString& folder) {
             oldData(folder);
             // The question reads the name through the link, so it asks about "Theirs".
             link(outside + "Theirs/Theirs.xml", folder + "linked.xml");
         },
         "Theirs"},
        {"an information file that is a pipe", "fifo",
         [](const wxString& folder) { ASSERT_TRUE(CatalogueFolders::WriteText(folder + "readme.txt", "mine")); },
         "fifo", true},
        {"files of edt and lnc beside other files", "others",
         [](const wxString& folder) {
             // kit1.edt and x.lnc are files the save writes; mine.edt and mine.lnc are old kit and
             // lnc files the save removes; readme.txt must keep its bytes.
             for (const char* file : {"readme.txt", "edt/kit1.edt", "lnc/x.lnc", "edt/mine.edt", "lnc/mine.lnc"})
                 ASSERT_TRUE(CatalogueFolders::WriteText(folder + file, std::string("mine ") + file));
         },
         "others"},
    };
    const wxString question = "The database %s already exists. Do you want to replace the existing database?";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxString folder = m_folders.UserDb() + c.typed + "/";
        ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
        c.make(folder);
        std::optional<PipeWatchdog> pipe;
        if (c.pipe)
        {
            // The watchdog makes the pipe at the information file's path and reports if the editor
            // waited on it.
            pipe.emplace((folder + c.typed + ".xml").utf8_string());
            ASSERT_TRUE(pipe->IsOk());
        }
        // Snapshots taken after setup, so the No answer can be checked to change nothing inside or
        // outside the folder.
        const auto mine = CatalogueFolders::Contents(folder);
        const auto theirs = CatalogueFolders::Contents(outside);
        const char* typed = c.typed;

        // No: every byte kept, the dialog open with the name.
        const DialogAnswers::Shown box = SaveAsStaysOpen(typed, wxID_NO);
        EXPECT_EQ(box.message, wxString::Format(question, c.asked));
        EXPECT_EQ(box.title, "Save Database");

        // Yes: saved.
        SaveAsReplacing(typed, folder, wxString::Format(question, c.asked));
        ASSERT_FALSE(HasFatalFailure());
        if (pipe)
        {
            EXPECT_FALSE(pipe->Fired()) << "the editor waited on the pipe";
        }

        // Listed for loading under its name, its information file a file of
        // its own; nothing outside changed.
        EXPECT_EQ(KindOf(folder + typed + ".xml"), fs::file_type::regular);
        // Rescanning lists the replaced folder under the typed name.
        GetDatabaseInfoList().Rescan();
        const DatabaseInfo* listed = GetDatabaseInfoList().FindByPath(folder);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->GetName(), typed);
        // Nothing outside changed, including Theirs.xml behind the link.
        EXPECT_EQ(CatalogueFolders::Contents(outside), theirs);
        for (const std::string& file : dataFiles)
            EXPECT_TRUE(CatalogueFolders::ReadText(folder + file) == CatalogueFolders::ReadText(saved + file)) << file;
        // What the save wrote replaced, the old database's kit and
        // competition files that it did not write gone; the rest as it was.
        const auto now = CatalogueFolders::Contents(folder);
        // Each path present before falls into one of three groups: written by the save, removed by
        // it, or kept with its old bytes.
        for (const auto& [path, bytes] : mine)
        {
            // "blank.xml/" is the folder form the blank case put in the information file's place.
            const bool written = path == std::string(typed) + ".xml" || path == std::string(typed) + ".xml/" ||
                                 std::find(dataFiles.begin(), dataFiles.end(), path) != dataFiles.end() ||
                                 path == "edt/kit1.edt" || path == "lnc/x.lnc";
            const bool replaced = path == "edt/mine.edt" || path == "lnc/mine.lnc";
            if (replaced)
            {
                EXPECT_EQ(now.count(path), 0u) << path;
            }
            else if (!written)
            {
                // A missing file shows as "(gone)", so the failure message reads plainly.
                EXPECT_EQ(now.count(path) ? now.at(path) : "(gone)", bytes) << path;
            }
        }
        // The kit and lnc files now hold the sample's bytes.
        EXPECT_EQ(CatalogueFolders::ReadText(folder + "edt/kit1.edt"), "source kit");
        EXPECT_EQ(CatalogueFolders::ReadText(folder + "lnc/x.lnc"), "source lnc");
    }
}

// When the information file cannot be put in place, the save fails with a
// message that names it, every file it wrote goes back, and the database
// before stays the current one; the database replaced stays listed.
TEST_F(DatabaseDialogKeysTest, AnInformationFileThatCannotBePutInPlaceFailsTheSave)
{
    const std::vector<std::string> dataFiles = SampleDataFiles(Sample());
    // A listed database with old data files.
    ASSERT_TRUE(CatalogueFolders::MakeDatabase(m_folders.UserDb() + "other/", "Other"));
    for (const std::string& file : dataFiles)
        ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "other/" + file, "old " + file));
    // An unlisted folder with a data file and an information file that links to nothing.
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "dangling/server_db.dat", "old"));
    fs::create_symlink(fs::path((m_folders.Root() + "gone.xml").utf8_string()),
                       fs::path((m_folders.UserDb() + "dangling/dangling.xml").utf8_string()));
    for (const char* typed : {"other", "dangling"})
    {
        SCOPED_TRACE(typed);
        const wxString folder = m_folders.UserDb() + typed + "/";
        const auto before = CatalogueFolders::Contents(m_folders.Root());
        const wxString current = frame->GetCurrentDatabasePath();
        const wxString title = frame->GetTitle();
        const size_t shown = Dialogs().GetShown().size();
        // The information file is put in place last.
        const size_t files = GetDatabase()->GetSavedFileNames(HeldFolder(ToFsPath(folder), true)).size() + 1;
        size_t renames = 0;
        auto run = std::make_shared<Run>();
        bool reported = false;
        {
            const FaultHook hook(
                [&](StagedFiles::Step step) { return step == StagedFiles::Step::Rename && ++renames == files; });
            Dialogs().Add(
                KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); }, TypeAndEnter(typed), run));
            Dialogs().Add(wxID_YES);
            Dialogs().Add(wxID_OK);
            const bool pressed = PressKey('S', wxMOD_CONTROL | wxMOD_SHIFT);
            // If the key press fails, the test does not wait.
            reported = pressed && WaitFor([this] { return Dialogs().GetPendingCount() == 0; });
        }
        ASSERT_TRUE(reported) << "the save did not fail";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_EQ(renames, files);
        // The dialog, the replace question and the failure box.
        ASSERT_EQ(Dialogs().GetShown().size(), shown + 3);
        EXPECT_EQ(Dialogs().GetShown().back().message, "The database failed to Save\n" + folder + typed +
                                                           ".xml: the file could not be replaced: Permission denied");

        // Every file under the root is back as it was, including the data files already renamed
        // into place.
        EXPECT_EQ(CatalogueFolders::Contents(m_folders.Root()), before);
        EXPECT_EQ(frame->GetCurrentDatabasePath().ToStdString(), current.ToStdString());
        // The frame is still on the installed sample, which cannot be replaced.
        EXPECT_TRUE(frame->IsCurrentDatabaseNotReplaceable());
        EXPECT_EQ(frame->GetTitle(), title);
        GetDatabaseInfoList().Rescan();
        // Other stays listed after the failed replace; dangling was never listed and still is not.
        EXPECT_EQ(GetDatabaseInfoList().FindByPath(folder) != nullptr, wxString(typed) == "other");
    }
}

TEST_F(DatabaseDialogKeysTest, TheLoadDialogStillOpensWithTheFocusOnOk)
{
    const wxString loaded = frame->GetCurrentDatabasePath();
    // Nothing to save.
    Dialogs().Add(wxID_NO);
    auto run = std::make_shared<Run>();
    // The load dialog must open with the focus on OK; Escape then cancels it.
    Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
                              [](wxDialog&) { PressKey(WXK_ESCAPE); }, run));
    ASSERT_TRUE(PressKey('O', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([run] { return run->ran; }));
    EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
    if (run->focusThere)
    {
        EXPECT_TRUE(run->closedByKeys);
    }
    // The third recorded dialog is the load dialog.
    ASSERT_EQ(Dialogs().GetShown().size(), 3u);
    EXPECT_EQ(Dialogs().GetShown()[2].title, "Select Database");
    // Cancelling leaves the loaded database current.
    EXPECT_EQ(frame->GetCurrentDatabasePath(), loaded);
}

} // namespace
