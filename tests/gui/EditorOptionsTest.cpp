/*
 * Tests EditorOptions: the defaults on a first run, values that live in a wxFileConfig file under
 * the group "GS 2007 Data Editor", and where the settings file lies, based on XDG_CONFIG_HOME or
 * HOME. The first test shows that a new object writes nothing while it lives and that all four
 * values are in the file once it is destroyed, while Save writes at once. The dialog tests work on
 * the process-wide EditorOptions::Get(), whose file the fixture checks lies in the test program's
 * own folder. They set known values, answer the OptionsDialog through the Dialogs() queue, and
 * check both the options in memory and the saved file.
 */
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "application/dialogs/OptionsDialog.h"
#include "catalogue/EditorOptions.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// Each test has a settings folder of its own.
class EditorOptionsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // CreateTempFileName makes a file with a unique name; removing it and making a folder of
        // that name gives each test a folder of its own.
        folder = wxFileName::CreateTempFileName("gs-options");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        // The "settings" subfolder does not exist yet, so finding the stored values later shows
        // that writing creates it.
        file = folder + "/settings/BrackenmoorLtd.conf";
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        WindowTest::TearDown();
    }

    // The value stored under the key, as text; "(none)" when missing.
    wxString Stored(const wxString& key) const
    {
        // wxCONFIG_USE_LOCAL_FILE makes the given path the file that is read; the app and vendor
        // names are left empty.
        wxFileConfig config(wxEmptyString, wxEmptyString, file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // The "(none)" default tells a missing key apart from a key stored as an empty string.
        return config.Read("GS 2007 Data Editor/" + key, "(none)");
    }

    static wxString ExpectedDefaultFolder()
    {
        // The expected default ends with a slash.
        return wxStandardPaths::Get().GetDocumentsDir() + "/Brackenmoor/Gaffersim 2007/";
    }

    wxString folder;
    wxString file;
};

TEST_F(EditorOptionsTest, FirstRunGivesTheDefaultsAndWritesAllFourAtTheEnd)
{
    {
        EditorOptions options(file);
        EXPECT_TRUE(options.GetLoadAllLanguages());
        EXPECT_FALSE(options.GetLoadPlayingHistories());
        EXPECT_FALSE(options.GetLoadNonPlayingHistories());
        EXPECT_EQ(options.GetUserDataFolder(), ExpectedDefaultFolder());
        EXPECT_FALSE(wxFileExists(file));
    }
    // Booleans are stored as "1" and "0".
    EXPECT_EQ(Stored("Load All Languages"), "1");
    EXPECT_EQ(Stored("Load Playing Histories"), "0");
    EXPECT_EQ(Stored("Load Non Playing Histories"), "0");
    EXPECT_EQ(Stored("User Data Folder"), ExpectedDefaultFolder());
}

TEST_F(EditorOptionsTest, ValuesSurviveARestart)
{
    {
        EditorOptions options(file);
        options.SetLoadAllLanguages(false);
        options.SetLoadPlayingHistories(true);
        options.SetLoadNonPlayingHistories(true);
        options.SetUserDataFolder("/data/my databases/");
        // Save writes at once, so the value can be read while the object still lives.
        options.Save();
        EXPECT_EQ(Stored("Load Playing Histories"), "1");
    }
    // A new object on the same file must read back every value set above.
    EditorOptions again(file);
    EXPECT_FALSE(again.GetLoadAllLanguages());
    EXPECT_TRUE(again.GetLoadPlayingHistories());
    EXPECT_TRUE(again.GetLoadNonPlayingHistories());
    EXPECT_EQ(again.GetUserDataFolder(), "/data/my databases/");
}

TEST_F(EditorOptionsTest, SettingsFileLiesInTheUsersConfigurationFolder)
{
    wxString oldConfig, oldHome;
    // Records whether the variable was set, so the end of the test can restore it or unset it.
    const bool hadConfig = wxGetEnv("XDG_CONFIG_HOME", &oldConfig);
    wxGetEnv("HOME", &oldHome);

    wxSetEnv("XDG_CONFIG_HOME", folder);
    // An absolute XDG_CONFIG_HOME is used as the folder directly.
    EXPECT_EQ(EditorOptions::GetSettingsFileName(), folder + "/BrackenmoorLtd.conf");
    wxUnsetEnv("XDG_CONFIG_HOME");
    wxSetEnv("HOME", folder);
    // Without it, the file goes into HOME/.config.
    EXPECT_EQ(EditorOptions::GetSettingsFileName(), folder + "/.config/BrackenmoorLtd.conf");
    wxSetEnv("XDG_CONFIG_HOME", "relative");
    // A relative XDG_CONFIG_HOME is ignored, so the HOME fallback applies.
    EXPECT_EQ(EditorOptions::GetSettingsFileName(), folder + "/.config/BrackenmoorLtd.conf");

    // The environment is restored so that later tests see the values they started with.
    wxSetEnv("HOME", oldHome);
    if (hadConfig)
        wxSetEnv("XDG_CONFIG_HOME", oldConfig);
    else
        wxUnsetEnv("XDG_CONFIG_HOME");
}

// The dialog works on the options of this run; the test program keeps
// their file in a folder of its own.
class OptionsDialogTest : public EditorOptionsTest
{
protected:
    void SetUp() override
    {
        EditorOptionsTest::SetUp();
        // The dialog's layout resources are loaded relative to the source folder.
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        // Stops the dialog tests from writing to a real user's settings file.
        ASSERT_NE(EditorOptions::GetSettingsFileName().Find("gs-gui-tests"), wxNOT_FOUND);
        // Stored() now reads the process-wide file instead of the one in the fixture's folder.
        file = EditorOptions::GetSettingsFileName();
        EditorOptions& options = EditorOptions::Get();
        options.SetLoadAllLanguages(true);
        options.SetLoadPlayingHistories(false);
        options.SetLoadNonPlayingHistories(true);
        options.SetUserDataFolder("/data/old/");
    }

    template <class T>
    static T* Control(wxDialog& dialog, const char* name)
    {
        // Finds the control by its name anywhere below the dialog.
        return FindControl<T>(&dialog, name);
    }

    // Shows the options dialog, as the main frame does, and saves after it.
    int RunDialog()
    {
        OptionsDialog dialog(nullptr);
        // ShowModal is answered by the callback queued with Dialogs().Add, which sets controls and
        // presses a button.
        const int result = dialog.ShowModal();
        // Saves whatever the result, so the cancel test sees the unchanged values written back.
        EditorOptions::Get().Save();
        return result;
    }
};

TEST_F(OptionsDialogTest, ShowsTheOptionsAndStoresThemOnOk)
{
    Dialogs().Add([](wxDialog& dialog) {
        EXPECT_TRUE(Control<wxCheckBox>(dialog, "LoadAllLanguages")->IsChecked());
        EXPECT_FALSE(Control<wxCheckBox>(dialog, "LoadPlayingHistories")->IsChecked());
        EXPECT_TRUE(Control<wxCheckBox>(dialog, "LoadNonPlayingHistories")->IsChecked());
        EXPECT_EQ(Control<wxTextCtrl>(dialog, "UserDataFolder")->GetValue(), "/data/old/");
        Control<wxCheckBox>(dialog, "LoadAllLanguages")->SetValue(false);
        Control<wxCheckBox>(dialog, "LoadPlayingHistories")->SetValue(true);
        // The folder text is not checked, so any string passes through to the options and the
        // file.
        Control<wxTextCtrl>(dialog, "UserDataFolder")->SetValue("not checked at all");
        return PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(RunDialog(), wxID_OK);
    const EditorOptions& options = EditorOptions::Get();
    EXPECT_FALSE(options.GetLoadAllLanguages());
    EXPECT_TRUE(options.GetLoadPlayingHistories());
    EXPECT_TRUE(options.GetLoadNonPlayingHistories());
    EXPECT_EQ(options.GetUserDataFolder(), "not checked at all");
    EXPECT_EQ(Stored("Load All Languages"), "0");
    EXPECT_EQ(Stored("User Data Folder"), "not checked at all");
}

TEST_F(OptionsDialogTest, CancelKeepsTheOldValuesAndSavesThem)
{
    Dialogs().Add([](wxDialog& dialog) {
        Control<wxCheckBox>(dialog, "LoadPlayingHistories")->SetValue(true);
        Control<wxTextCtrl>(dialog, "UserDataFolder")->SetValue("/elsewhere/");
        return PressButton(dialog, wxID_CANCEL);
    });
    // After Cancel, the edits made in the dialog reach neither the options nor the file.
    EXPECT_EQ(RunDialog(), wxID_CANCEL);
    EXPECT_FALSE(EditorOptions::Get().GetLoadPlayingHistories());
    EXPECT_EQ(EditorOptions::Get().GetUserDataFolder(), "/data/old/");
    EXPECT_EQ(Stored("Load Playing Histories"), "0");
    EXPECT_EQ(Stored("User Data Folder"), "/data/old/");
}

TEST_F(OptionsDialogTest, DefaultFolderButtonThenOkGivesTheDocumentsFolder)
{
    Dialogs().Add([](wxDialog& dialog) {
        wxCommandEvent click(wxEVT_BUTTON);
        // Sending wxEVT_BUTTON to the named button runs its handler without a click on the screen.
        SendToControl(&dialog, "DefaultUserDataFolder", click);
        EXPECT_EQ(Control<wxTextCtrl>(dialog, "UserDataFolder")->GetValue(), ExpectedDefaultFolder());
        return PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(RunDialog(), wxID_OK);
    EXPECT_EQ(EditorOptions::Get().GetUserDataFolder(), ExpectedDefaultFolder());
    EXPECT_EQ(EditorOptions::Get().GetUserDataFolder().Last(), '/');
}

// The toolkit's folder chooser gives no folder unless the user picks one on
// the screen, so OK here means OK without a choice.
TEST_F(OptionsDialogTest, ChangeFolderButtonAsksForAFolderAndKeepsTheTextWithoutOne)
{
    // The options dialog's answer clicks the change button twice; each click shows a folder
    // chooser, answered in turn from the queue.
    Dialogs().Add([&](wxDialog& dialog) {
        wxCommandEvent click(wxEVT_BUTTON);
        SendToControl(&dialog, "ChangeUserDataFolder", click);
        SendToControl(&dialog, "ChangeUserDataFolder", click);
        EXPECT_EQ(Control<wxTextCtrl>(dialog, "UserDataFolder")->GetValue(), "/data/old/");
        return PressButton(dialog, wxID_CANCEL);
    });
    // Queued after the options dialog's answer, so the first chooser gets cancel and the second
    // gets OK; neither changes the text.
    for (int answer : {wxID_CANCEL, wxID_OK})
        Dialogs().Add([answer](wxDialog& dialog) {
            auto* chooser = dynamic_cast<wxDirDialog*>(&dialog);
            EXPECT_NE(chooser, nullptr);
            EXPECT_EQ(chooser ? chooser->GetMessage() : wxString(), "Please select the user data folder.");
            return answer;
        });
    EXPECT_EQ(RunDialog(), wxID_CANCEL);
    // The options dialog and the two choosers make three shown dialogs.
    EXPECT_EQ(Dialogs().GetShown().size(), 3u);
}

TEST_F(OptionsDialogTest, Screenshot)
{
    // Made on the heap and shown modeless, then removed with Destroy, which deletes the window
    // later rather than at once.
    auto* dialog = new OptionsDialog(nullptr);
    dialog->Show();
    EXPECT_FALSE(SaveScreenshot(dialog, "OptionsDialog").empty());
    dialog->Destroy();
}

} // namespace
