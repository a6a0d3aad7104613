// A save writes only inside the folder it names, worked from the keys on a
// real folder tree: links in the way of a save, the files it copies, what
// it refuses and why, and each result read back from the disk.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/dialogs/SelectDatabaseDialog.h"
#include "catalogue/DatabaseInfo.h"
#include "catalogue/EditorOptions.h"
#include "database/Database.h"
#include "database/HeldSource.h"
#include "database/StagedFiles.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/DatabaseChoice.h"
#include "gui/support/DatabaseDialogKeys.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/RealInput.h"
#include "support/BindMount.h"
#include "support/TreeDifferences.h"
#include "support/PipeWatchdog.h"
#include "support/PlantedEntries.h"
#include "support/ScopedHook.h"

namespace fs = std::filesystem;

namespace
{

using FaultHook = ScopedHook<&StagedFiles::SetFaultHook, StagedFiles::FaultHook>;
using ScanHook = ScopedHook<&DatabaseInfoList::SetScanHook, DatabaseInfoList::ScanHook>;

const char* const kLinkedFolder = "A folder of that name is a link to another folder. A new database is saved only "
                                  "into a folder of its own: please choose another name.";
const char* const kLinkedFile = "The name is taken by a link to a file. A new database is saved only into a folder "
                                "of its own: please choose another name.";
const char* const kLinkedNothing = "The name is taken by a link to something that does not exist. A new database is "
                                   "saved only into a folder of its own: please choose another name.";
const char* const kLinkedItself = "The name is taken by a link that leads back to itself. A new database is saved "
                                  "only into a folder of its own: please choose another name.";
const char* const kInstalledFolder = "A folder of that name is an installed database. An installed database is "
                                     "never replaced: please choose another name.";
const char* const kReplaceQuestion = "The database %s already exists. Do you want to replace the existing database?";
const char* const kUserFolderInstalled = "The user data folder is inside an installed database, where nothing is "
                                         "ever written: please choose another user data folder in Options.";

// The refusal of an installed database's folder, naming it.
std::string InstalledMessage(const wxString& folder)
{
    return std::string(kInstalledFolder) + "\n" + folder.utf8_string() + ": the folder is an installed database's";
}

// What File > Save says when the folder the database came from is no
// longer at its path, or no longer listed.
const char* const kMovedAway = "The folder the database came from has been moved or removed:";
const char* const kNoLongerListed = "The folder the database came from is no longer listed among the databases:";

// The question File > Save then asks.
std::string SaveAsQuestion(const char* said, const wxString& folder)
{
    return std::string(said) + "\n" + folder.utf8_string() + "\nDo you want to save the database under a new name?";
}

// The refusal of a save into the folder, naming the read-only file there.
std::string ReadOnlyMessage(const wxString& folder, const char* file)
{
    return std::string("Some of the database files are read only, please change this before saving.\n") +
           folder.utf8_string() + file + ": the file is read only";
}

// The failure of a save that could not read a file of the folder loaded,
// with the system's reason.
std::string NotCopiedMessage(const wxString& folder, const char* file, const char* reason)
{
    return std::string("The database failed to Save\n") + folder.utf8_string() + file +
           ": the file to be copied could not be read: " + reason;
}

// The places of one case: the database loaded, the folder a Save As goes
// to and a folder outside the user data folder.
struct SavePlaces
{
    wxString mine;
    wxString target;
    wxString outside;
};

// A save that the test is about to make, as the disk was before it.
struct SaveWatch
{
    // Where the database's files go, relative to the temporary folder.
    std::string folder;
    TreeSnapshot before;
    // The files the save writes or copies, relative to its folder.
    std::vector<std::string> files;
    // Their entries' identities before, where there were any.
    std::map<std::string, ino_t> inodes;
};

class SaveOwnFolderTest : public DatabaseDialogKeysTest
{
protected:
    void SetUp() override
    {
        DatabaseDialogKeysTest::SetUp();
        // Files of the loaded database that a save into another folder copies.
        ASSERT_NO_FATAL_FAILURE(AddKitsToSample());
        // A second installed database, and a database of the user's.
        CopySample(Installed() + "MYDB/", "MYDB");
        CopySample(m_folders.UserDb() + "Other/", "Other");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(CatalogueFolders::MakeFolder(Outside()));
    }

    // Without a trailing separator, so that a link itself is named.
    static fs::path PathOf(const wxString& path)
    {
        wxString trimmed = path;
        while (trimmed.length() > 1 && trimmed.EndsWith("/"))
            trimmed.RemoveLast();
        return fs::path(trimmed.utf8_string());
    }

    // Texts and paths as text, so that a failure shows them.
    static std::string Utf8(const wxString& path) { return path.utf8_string(); }
    std::string CurrentPath() const { return Utf8(frame->GetCurrentDatabasePath()); }

    wxString Installed() const { return m_folders.Work() + "data/db/"; }
    wxString Outside() const { return m_folders.Root() + "outside/"; }
    SavePlaces Places() const
    {
        return {m_folders.UserDb() + "Mine/", m_folders.UserDb() + "target/", Outside() + "case/"};
    }

    // Everything in the temporary folder: the installed databases, the
    // user's and the outside folders.
    TreeSnapshot Everything() const { return TakeTreeSnapshot(PathOf(m_folders.Root())); }

    // Where a folder's files are, relative to the temporary folder, with
    // the links on its way followed.
    std::string InTree(const wxString& folder) const
    {
        std::error_code error;
        const fs::path real = fs::weakly_canonical(PathOf(folder), error);
        return real.lexically_relative(fs::canonical(PathOf(m_folders.Root()), error)).generic_string();
    }

    // A symbolic link at the path (its folder made) to the target as given.
    static void Link(const wxString& target, const wxString& at)
    {
        ASSERT_TRUE(CatalogueFolders::MakeFolder(PathOf(at).parent_path().string()));
        std::error_code error;
        fs::create_symlink(PathOf(target), PathOf(at), error);
        ASSERT_FALSE(error) << at << ": " << error.message();
    }

    static void MakeReadOnly(const wxString& file)
    {
        std::error_code error;
        fs::permissions(PathOf(file), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, error);
        ASSERT_FALSE(error) << file << ": " << error.message();
    }

    static void Remove(const wxString& path)
    {
        std::error_code error;
        fs::remove_all(PathOf(path), error);
        ASSERT_FALSE(error) << path << ": " << error.message();
    }

    // The sample's files, its kit and lnc files among them, in the folder,
    // with an information file that names the database.
    void CopySample(const wxString& folder, const wxString& name)
    {
        ASSERT_TRUE(CatalogueFolders::MakeFolder(folder));
        std::error_code error;
        fs::copy(PathOf(Sample()), PathOf(folder), fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        fs::remove(PathOf(folder + "Sample.xml"), error);
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(folder, name));
    }

    // Loads the database of the catalogue's folder through the menu, with
    // every part or with one language and no histories; nothing of the
    // database loaded before is saved.
    void LoadFrom(const wxString& folder, bool allParts)
    {
        EditorOptions& options = EditorOptions::Get();
        options.SetLoadAllLanguages(allParts);
        options.SetLoadPlayingHistories(allParts);
        options.SetLoadNonPlayingHistories(allParts);
        if (GetDatabase()->loaded)
            Dialogs().Add(wxID_NO);
        Dialogs().Add([folder](wxDialog& dialog) {
            wxListBox* list = CatalogueList(dialog);
            for (unsigned row = 0; list && row < list->GetCount(); ++row)
            {
                auto* data = dynamic_cast<DatabaseInfoClientData*>(list->GetClientObject(row));
                if (data && data->GetInfo()->GetPath() == folder && SelectCatalogueRowAt(dialog, int(row)))
                    return PressButton(dialog, wxID_OK);
            }
            ADD_FAILURE() << "no database of " << folder << " in the load dialog";
            return int(wxID_CANCEL);
        });
        Command("LoadDatabaseMenuItem");
        ASSERT_EQ(CurrentPath(), Utf8(folder));
        ASSERT_TRUE(GetDatabase()->loaded);
    }

    // A save from the keys: Ctrl+Shift+S, or Ctrl+S; in the save dialog
    // the name typed and Enter, or Enter on OK without a name; then the
    // boxes that follow get the answers in turn. The boxes shown after the
    // save dialog.
    std::vector<DialogAnswers::Shown> SaveByKeys(bool saveAs, const char* typed, const std::vector<int>& answers)
    {
        const size_t shown = Dialogs().GetShown().size();
        auto run = std::make_shared<Run>();
        if (typed)
            Dialogs().Add(
                KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); }, TypeAndEnter(typed), run));
        else
            Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
                                      [](wxDialog&) { PressKey(WXK_RETURN); }, run));
        for (int answer : answers)
            Dialogs().Add(answer);
        EXPECT_TRUE(PressKey('S', saveAs ? wxMOD_CONTROL | wxMOD_SHIFT : wxMOD_CONTROL));
        // The save runs in the command that the keys set off, which ends
        // before the wait sees the dialog's run.
        EXPECT_TRUE(WaitFor([run] { return run->ran; })) << "no save dialog";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        EXPECT_EQ(Dialogs().GetPendingCount(), 0u) << "fewer boxes than answers";
        std::vector<DialogAnswers::Shown> boxes;
        for (size_t i = shown + 1; i < Dialogs().GetShown().size(); ++i)
            boxes.push_back(Dialogs().GetShown()[i]);
        return boxes;
    }

    // A save whose last window waits on an existing database's folder: Save
    // As over it, its question answered Yes, or File > Save of it, its
    // dialog answered OK.
    struct WaitingSave
    {
        const char* label;
        bool saveAs;
        const char* name;
    };
    static constexpr WaitingSave kWaitingSaves[] = {{"Save As over an existing database", true, "N8"},
                                                    {"File > Save", false, "Other"}};

    // The folder of the save's database in the user data folder: a copy of
    // the sample for Save As, loaded for File > Save.
    wxString PrepareWaitingSave(const WaitingSave& save)
    {
        const wxString folder = m_folders.UserDb() + save.name + "/";
        if (save.saveAs)
            CopySample(folder, save.name);
        else
            LoadFrom(folder, true);
        return folder;
    }

    // The answers to a save's last window, with meanwhile run just before
    // it closes: for Save As the name typed and Enter, then meanwhile and
    // Yes to the question over the existing database; for File > Save
    // meanwhile, then Enter on OK.
    void AnswerTheSaveAfter(bool saveAs, const char* name, const std::function<void()>& meanwhile,
                            const std::shared_ptr<Run>& run)
    {
        if (saveAs)
        {
            Dialogs().Add(
                KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); }, TypeAndEnter(name), run));
            Dialogs().Add([meanwhile](wxDialog&) {
                meanwhile();
                return int(wxID_YES);
            });
        }
        else
            Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
                                      [meanwhile](wxDialog&) {
                                          meanwhile();
                                          PressKey(WXK_RETURN);
                                      },
                                      run));
    }

    // The rows of the load dialog opened from the keys, once the focus is
    // on its OK; then Escape. took, when given, gets the time from the keys
    // to the dialog's start.
    std::vector<std::string> LoadDialogRows(std::chrono::steady_clock::duration* took = nullptr)
    {
        using Clock = std::chrono::steady_clock;
        // Nothing to save.
        Dialogs().Add(wxID_NO);
        auto run = std::make_shared<Run>();
        auto rows = std::make_shared<std::vector<std::string>>();
        auto opened = std::make_shared<Clock::time_point>(Clock::time_point::max());
        Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
                                  [rows, opened](wxDialog& dialog) {
                                      *opened = Clock::now();
                                      if (wxListBox* list = CatalogueList(dialog))
                                          for (const wxString& row : list->GetStrings())
                                              rows->push_back(Utf8(row));
                                      PressKey(WXK_ESCAPE);
                                  },
                                  run));
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(PressKey('O', wxMOD_CONTROL));
        EXPECT_TRUE(WaitFor([run] { return run->ran; })) << "no load dialog";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        if (took)
            *took = *opened - start;
        return *rows;
    }

    // The disk before a save into the folder of the files the loaded
    // database writes there (its information file too).
    SaveWatch Watch(const wxString& folder)
    {
        SaveWatch watch;
        watch.folder = InTree(folder);
        watch.before = Everything();
        for (const wxString& name : GetDatabase()->GetSavedFileNames(HeldFolder(ToFsPath(folder), true)))
            watch.files.push_back(name.utf8_string());
        watch.files.push_back(wxFileName::DirName(folder).GetDirs().Last().utf8_string() + ".xml");
        for (const std::string& file : watch.files)
        {
            struct stat st;
            if (::lstat((PathOf(folder) / file).c_str(), &st) == 0)
                watch.inodes[file] = st.st_ino;
        }
        return watch;
    }

    // A save into the folder that succeeded: nothing outside it changed;
    // each file it writes or copies is there as a regular file of its own,
    // written anew; "edt" and "lnc" are real folders; nothing else there
    // changed; and the database there loads with every part while the
    // folder it came from (source, unless empty) is away.
    void ExpectOwnSave(const SaveWatch& watch, const wxString& folder, const wxString& source)
    {
        const TreeSnapshot after = Everything();
        EXPECT_TRUE(SameTree(WithoutBranch(watch.before, watch.folder), WithoutBranch(after, watch.folder)))
            << "outside " << watch.folder;
        const TreeSnapshot was = Branch(watch.before, watch.folder);
        const TreeSnapshot now = Branch(after, watch.folder);
        const auto written = [&watch](const std::string& path) {
            return path.empty() || path == "edt" || path == "lnc" ||
                   std::find(watch.files.begin(), watch.files.end(), path) != watch.files.end();
        };
        for (const std::string& file : watch.files)
        {
            EXPECT_TRUE(IsFileEntry(EntryAt(now, file))) << file << ": " << EntryAt(now, file);
            struct stat st;
            const fs::path path = PathOf(folder) / file;
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            EXPECT_EQ(st.st_nlink, 1u) << file << " shares its bytes with another name";
            const auto old = watch.inodes.find(file);
            if (old != watch.inodes.end())
            {
                EXPECT_NE(st.st_ino, old->second) << file << " was not written anew";
            }
        }
        for (const char* sub : {"edt", "lnc"})
            if (now.count(sub) || was.count(sub))
            {
                EXPECT_TRUE(IsFolderEntry(EntryAt(now, sub))) << sub << ": " << EntryAt(now, sub);
            }
        for (const auto& [path, entry] : was)
            if (!written(path))
            {
                EXPECT_EQ(EntryAt(now, path), entry) << path;
            }
        for (const auto& [path, entry] : now)
            EXPECT_TRUE(written(path) || was.count(path)) << path << " left behind: " << entry;

        // The saved database needs nothing of the folder it came from.
        const fs::path away = PathOf(source).string() + ".away";
        std::error_code error;
        if (!source.empty())
            fs::rename(PathOf(source), away, error);
        EXPECT_FALSE(error) << error.message();
        Database saved;
        saved.loadAllLanguages = true;
        saved.loadPlayingHistories = true;
        saved.loadNonPlayingHistories = true;
        EXPECT_TRUE(saved.Load(wxFileName::DirName(folder), nullptr))
            << "the saved database does not load: " << saved.GetFailureReason();
        if (!source.empty() && !error)
            fs::rename(away, PathOf(source), error);
        EXPECT_FALSE(error) << error.message();
    }

    // One save of a table of cases: what the folders hold, the save made,
    // and what it must come to.
    struct SaveCase
    {
        std::string label;
        // Save As "target", or File > Save of the database loaded.
        bool saveAs = true;
        // Every part loaded, or one language and no histories.
        bool allParts = true;
        // Sets the folders up once the database is loaded.
        std::function<void(const SavePlaces&)> make;
        // The question whether to replace "target" comes (Save As only).
        bool asks = false;
        // The message of a refused or failed save; empty when it saves.
        std::string message = {};
        // Sets the folder loaded up before its load, when given.
        std::function<void(const SavePlaces&)> beforeLoad = {};
    };

    // Runs the case from a fresh copy of the sample in the user's folder
    // "Mine": with the question, No keeps every byte first; then the save
    // either fails with the message and keeps every byte, or saves a
    // database of its own.
    void RunSaveCase(const SaveCase& c)
    {
        const SavePlaces places = Places();
        m_pipe.reset();
        for (const wxString& folder : {places.mine, places.target, places.outside})
            Remove(folder);
        ASSERT_TRUE(CatalogueFolders::MakeFolder(places.outside));
        CopySample(places.mine, "Mine");
        if (c.beforeLoad)
            c.beforeLoad(places);
        if (HasFatalFailure())
            return;
        LoadFrom(places.mine, c.allParts);
        if (HasFatalFailure())
            return;
        c.make(places);
        if (HasFatalFailure())
            return;
        const char* typed = "target";
        if (c.saveAs && c.asks)
        {
            const DialogAnswers::Shown box = SaveAsStaysOpen(typed, wxID_NO);
            EXPECT_EQ(Utf8(box.message), Utf8(wxString::Format(kReplaceQuestion, typed)));
            EXPECT_EQ(Utf8(box.title), "Save Database");
        }
        const wxString folder = c.saveAs ? places.target : places.mine;
        const SaveWatch watch = Watch(folder);
        std::vector<int> answers;
        if (c.saveAs && c.asks)
            answers.push_back(wxID_YES);
        if (!c.message.empty())
            answers.push_back(wxID_OK);
        const std::vector<DialogAnswers::Shown> boxes = SaveByKeys(c.saveAs, c.saveAs ? typed : nullptr, answers);
        if (m_pipe)
        {
            EXPECT_FALSE(m_pipe->Fired()) << "the editor waited on the pipe";
        }
        ASSERT_EQ(boxes.size(), answers.size());
        if (c.message.empty())
        {
            ASSERT_EQ(CurrentPath(), Utf8(folder));
            ExpectOwnSave(watch, folder, c.saveAs ? places.mine : wxString());
            return;
        }
        EXPECT_EQ(Utf8(boxes.back().message), c.message);
        EXPECT_EQ(Utf8(boxes.back().title), "Saving Error");
        EXPECT_TRUE(SameTree(watch.before, Everything()));
        EXPECT_EQ(CurrentPath(), Utf8(places.mine));
    }

    // A pipe that a case put in the save's way, watched.
    void MakePipe(const wxString& path)
    {
        m_pipe.emplace(PathOf(path).string());
        ASSERT_TRUE(m_pipe->IsOk()) << path;
    }

    // Plants the table's entry at the path; the links lead to a folder
    // outside, a listed and an installed database, and the same place in
    // the loaded database's folder.
    void Plant(const PlantedEntry& entry, const wxString& at, const std::string& place)
    {
        const PlantTargets targets{PathOf(Places().outside + "folder"), PathOf(m_folders.UserDb() + "Other"),
                                   PathOf(Installed() + "MYDB"), PathOf(frame->GetCurrentDatabasePath())};
        ASSERT_TRUE(CatalogueFolders::WriteText(Places().outside + "folder/theirs.txt", "theirs"));
        ASSERT_TRUE(::Plant(entry, PathOf(at), place, targets, m_pipe)) << entry.label;
    }

    void RunSaveCases(const std::vector<SaveCase>& cases)
    {
        for (const SaveCase& c : cases)
        {
            SCOPED_TRACE(c.label);
            RunSaveCase(c);
            // Answers left over would go to the dialogs of the cases after.
            ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
        }
    }

    // The rows of the load dialog opened from the keys, each selected by
    // a click: its name, whether its folder is an installed database's by
    // identity, and whether Delete was enabled on it.
    struct Row
    {
        std::string name;
        bool installed;
        bool deletable;
    };
    std::vector<Row> LoadDialogRowsWithDelete()
    {
        // Nothing to save.
        Dialogs().Add(wxID_NO);
        auto run = std::make_shared<Run>();
        auto rows = std::make_shared<std::vector<Row>>();
        Dialogs().Add(KeysOnFocus(
            [](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
            [rows](wxDialog& dialog) {
                wxListBox* list = CatalogueList(dialog);
                auto* button = dynamic_cast<wxButton*>(dialog.FindWindow("DeleteDatabase"));
                for (unsigned row = 0; list && button && row < list->GetCount(); ++row)
                {
                    auto* data = dynamic_cast<DatabaseInfoClientData*>(list->GetClientObject(row));
                    EXPECT_TRUE(SelectCatalogueRowAt(dialog, int(row)));
                    rows->push_back({Utf8(list->GetString(row)),
                                     data && GetDatabaseInfoList().IsInstalledFolder(data->GetInfo()->GetPath()),
                                     button->IsEnabled()});
                }
                PressKey(WXK_ESCAPE);
            },
            run));
        EXPECT_TRUE(PressKey('O', wxMOD_CONTROL));
        EXPECT_TRUE(WaitFor([run] { return run->ran; })) << "no load dialog";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        return *rows;
    }

    // Delete of the database of that name from the load dialog opened by
    // the keys, the boxes that follow answered in turn; then Escape. The
    // rows listed after.
    std::vector<std::string> DeleteFromLoadDialog(const wxString& name, const std::vector<int>& answers)
    {
        // Nothing to save.
        Dialogs().Add(wxID_NO);
        auto run = std::make_shared<Run>();
        auto rows = std::make_shared<std::vector<std::string>>();
        auto clicked = std::make_shared<bool>(false);
        DialogAnswers& dialogs = Dialogs();
        Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
                                  [name, rows, clicked, &dialogs](wxDialog& dialog) {
                                      auto* button = dynamic_cast<wxButton*>(dialog.FindWindow("DeleteDatabase"));
                                      if (SelectCatalogueRow(dialog, name) && button && button->IsEnabled() &&
                                          ClickOn(*button))
                                          *clicked = WaitFor([&dialogs] { return dialogs.GetPendingCount() == 0; });
                                      if (wxListBox* list = CatalogueList(dialog))
                                          for (const wxString& row : list->GetStrings())
                                              rows->push_back(Utf8(row));
                                      PressKey(WXK_ESCAPE);
                                  },
                                  run));
        for (int answer : answers)
            Dialogs().Add(answer);
        EXPECT_TRUE(PressKey('O', wxMOD_CONTROL));
        EXPECT_TRUE(WaitFor([run] { return run->ran; })) << "no load dialog";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(*clicked) << "no enabled Delete for " << name << ", or the boxes did not come";
        EXPECT_TRUE(run->closedByKeys);
        return *rows;
    }

    std::optional<PipeWatchdog> m_pipe;
};

// Save As into a name whose folder in the user's "db" is a link is refused
// with the reason, whatever the link leads to: an installed database, a
// database the load dialog lists, a folder outside, nothing, itself or a
// file; the message says which. The dialog stays open and nothing on disk
// changes.
TEST_F(SaveOwnFolderTest, SaveAsRefusesEveryLinkedFolder)
{
    const std::map<PlantedKind, const char*> messages = {
        {PlantedKind::LinkToFolder, kLinkedFolder},       {PlantedKind::LinkToListedDatabase, kLinkedFolder},
        {PlantedKind::LinkToInstalledDatabase, kLinkedFolder}, {PlantedKind::LinkToSource, kLinkedFolder},
        {PlantedKind::DanglingLink, kLinkedNothing},      {PlantedKind::LinkLoop, kLinkedItself},
    };
    // Every link of the table, named after its place in it, and two more.
    struct Case
    {
        std::string label;
        std::string typed;
        const char* message;
    };
    std::vector<Case> cases;
    for (const PlantedEntry& entry : PlantedEntries())
        if (entry.IsLink())
        {
            const std::string typed = "linked" + std::string(1, char('a' + cases.size()));
            Plant(entry, m_folders.UserDb() + typed, "");
            cases.push_back({entry.label, typed, messages.at(entry.kind)});
        }
    Link("Other", m_folders.UserDb() + "relative");
    cases.push_back({"a link relative to db to a listed database", "relative", kLinkedFolder});
    ASSERT_TRUE(CatalogueFolders::WriteText(Outside() + "file.txt", "theirs"));
    Link(Outside() + "file.txt", m_folders.UserDb() + "file");
    cases.push_back({"a link to a file", "file", kLinkedFile});
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const DialogAnswers::Shown box = SaveAsStaysOpen(c.typed.c_str(), wxID_OK);
        EXPECT_EQ(Utf8(box.message), c.message);
        EXPECT_EQ(Utf8(box.title), "Error Creating New Folder");
        EXPECT_EQ(box.style & (wxOK | wxICON_MASK), wxOK | wxICON_ERROR);
    }
}

// With the user's "db" itself a link to the installed databases' folder,
// Save As under an installed database's name is refused: an installed
// database is never replaced, the one loaded included.
TEST_F(SaveOwnFolderTest, SaveAsRefusesAnInstalledDatabaseReachedThroughTheDbFolder)
{
    Remove(m_folders.UserDb());
    Link(Installed(), m_folders.UserDb());
    for (const char* typed : {"MYDB", "Sample"})
    {
        SCOPED_TRACE(typed);
        const DialogAnswers::Shown box = SaveAsStaysOpen(typed, wxID_OK);
        EXPECT_EQ(Utf8(box.message), InstalledMessage(m_folders.UserDb() + typed + "/"));
        EXPECT_EQ(Utf8(box.title), "Error Creating New Folder");
    }
}

// A database loaded from a folder that is, by identity, an installed
// database's since (a link put in its place, or in the place of "db") is
// never saved over: File > Save says the folder has gone and offers a new
// name, and the new one owns its files.
TEST_F(SaveOwnFolderTest, FileSaveOfAnInstalledDatabaseReachedByALinkAsksForANewName)
{
    struct Case
    {
        const char* label;
        bool dbLinked; // else the database's folder in "db" is the link
        const char* typed;
    };
    const Case cases[] = {
        {"a link in db to an installed database", false, "kept"},
        {"db a link to the installed databases", true, "keptToo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A copy of the user's own is loaded; then the route is made.
        Remove(m_folders.UserDb() + "MYDB");
        CopySample(m_folders.UserDb() + "MYDB/", "MYDB");
        LoadFrom(m_folders.UserDb() + "MYDB/", true);
        ASSERT_FALSE(HasFatalFailure());
        if (c.dbLinked)
        {
            Remove(m_folders.UserDb());
            Link(Installed(), m_folders.UserDb());
        }
        else
        {
            Remove(m_folders.UserDb() + "MYDB");
            Link(Installed() + "MYDB/", m_folders.UserDb() + "MYDB");
        }
        ASSERT_FALSE(HasFatalFailure());
        const wxString folder = m_folders.UserDb() + c.typed + "/";
        const SaveWatch watch = Watch(folder);

        // The name is asked for: the dialog starts in an empty name.
        auto name = std::make_shared<wxString>("(not seen)");
        auto run = std::make_shared<Run>();
        const char* typed = c.typed;
        const size_t shown = Dialogs().GetShown().size();
        Dialogs().Add(wxID_YES);
        Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); },
                                  [name, typed](wxDialog& dialog) {
                                      if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("Name")))
                                          *name = text->IsEnabled() ? text->GetValue() : "(disabled)";
                                      TypeAndEnter(typed)(dialog);
                                  },
                                  run));
        ASSERT_TRUE(PressKey('S', wxMOD_CONTROL));
        ASSERT_TRUE(WaitFor([run] { return run->ran; }));
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        EXPECT_EQ(Utf8(*name), "");
        ASSERT_EQ(Dialogs().GetShown().size(), shown + 2);
        EXPECT_EQ(Utf8(Dialogs().GetShown()[shown].message), SaveAsQuestion(kMovedAway, m_folders.UserDb() + "MYDB/"));
        ASSERT_EQ(CurrentPath(), Utf8(folder));
        EXPECT_FALSE(frame->IsCurrentDatabaseNotReplaceable());
        ExpectOwnSave(watch, folder, Installed() + "MYDB");
    }
}

// File > Save of a database loaded through a link in the user's "db"
// writes back where it was loaded: the folder the link leads to gets every
// file anew, the link stays, and nothing else changes.
TEST_F(SaveOwnFolderTest, FileSaveWritesBackThroughTheLinkItWasLoadedBy)
{
    CopySample(Outside() + "away/", "away");
    Link(Outside() + "away/", m_folders.UserDb() + "away");
    LoadFrom(m_folders.UserDb() + "away/", true);
    const wxString folder = m_folders.UserDb() + "away/";
    const SaveWatch watch = Watch(folder);
    EXPECT_EQ(watch.folder, "outside/away");
    const std::vector<DialogAnswers::Shown> boxes = SaveByKeys(false, nullptr, {});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CurrentPath(), Utf8(folder));
    EXPECT_TRUE(fs::is_symlink(PathOf(folder)));
    ExpectOwnSave(watch, folder, wxString());
}

// "edt" or "lnc" in the way of a save into another folder, anything but a
// real folder, is asked about like a file in the way: No keeps every byte,
// Yes puts a real folder with the copied files in its place and leaves
// whatever a link led to as it was. A real folder is used as it is.
TEST_F(SaveOwnFolderTest, EdtAndLncInTheWayAreAskedAboutAndReplacedByRealFolders)
{
    std::vector<SaveCase> cases;
    for (const auto& [sub, file] : {std::pair{"edt", "kit1.edt"}, std::pair{"lnc", "x.lnc"}})
    {
        const wxString folder = sub;
        for (const PlantedEntry& entry : PlantedEntries())
        {
            SaveCase c;
            c.label = std::string(sub) + ": " + entry.label;
            c.make = [this, entry, folder](const SavePlaces& places) {
                ASSERT_TRUE(CatalogueFolders::MakeFolder(places.target));
                Plant(entry, places.target + folder, folder.utf8_string());
            };
            c.asks = !entry.IsFolder();
            cases.push_back(c);
        }
        // The file the save copies there already in the folder a link
        // leads to; a link to a file.
        cases.push_back({std::string(sub) + ": a link to a folder outside with the file", true, true,
                         [folder, file = file](const SavePlaces& places) {
                             ASSERT_TRUE(CatalogueFolders::WriteText(places.outside + "kits/" + file, "theirs"));
                             Link(places.outside + "kits", places.target + folder);
                         },
                         true});
        cases.push_back({std::string(sub) + ": a link to a file outside", true, true,
                         [folder](const SavePlaces& places) {
                             ASSERT_TRUE(CatalogueFolders::WriteText(places.outside + "file.txt", "theirs"));
                             Link(places.outside + "file.txt", places.target + folder);
                         },
                         true});
    }
    RunSaveCases(cases);
}

// Every file a save copies becomes a regular file of its own in the new
// folder, even where a link (to the source's own file or anywhere) or
// another name of the source's file stood; the saved database then loads
// with the source gone.
TEST_F(SaveOwnFolderTest, CopiedFilesBecomeFilesOfTheirOwn)
{
    // The files copied with one language and no histories loaded.
    const std::vector<wxString> copied = {"lang_db.dat",        "pl_hist_index.dat",     "pl_hist_id.dat",
                                          "pl_hist_dt.dat",     "non_pl_hist_index.dat", "non_pl_hist_id.dat",
                                          "non_pl_hist_dt.dat", "edt/kit1.edt",          "lnc/x.lnc"};
    const auto eachCopied = [copied](std::function<void(const wxString& name)> make) {
        return [copied, make](const SavePlaces&) {
            for (const wxString& name : copied)
                make(name);
        };
    };
    const SavePlaces p = Places();
    std::vector<SaveCase> cases = {
        {"links to the source's own files", true, false,
         eachCopied([p](const wxString& name) { Link(p.mine + name, p.target + name); }), true},
        {"relative links to the source's own files", true, false, eachCopied([p](const wxString& name) {
             Link((name.Contains("/") ? "../../Mine/" : "../Mine/") + name, p.target + name);
         }),
         true},
        {"links to other files", true, false, eachCopied([p](const wxString& name) {
             ASSERT_TRUE(CatalogueFolders::WriteText(p.outside + name, "theirs"));
             Link(p.outside + name, p.target + name);
         }),
         true},
        {"other names of the source's own files", true, false, eachCopied([p](const wxString& name) {
             ASSERT_TRUE(CatalogueFolders::MakeFolder(PathOf(p.target + name).parent_path().string()));
             std::error_code error;
             fs::create_hard_link(PathOf(p.mine + name), PathOf(p.target + name), error);
             ASSERT_FALSE(error) << error.message();
         }),
         true},
    };
    RunSaveCases(cases);
}

// The read-only check looks at what the save replaces: a regular file
// without its owner's write bit refuses the save with a message that names
// it; a link is replaced, never written, so a link to a read-only file, to
// nothing or to itself refuses nothing; nor does a file that the save
// neither writes nor copies.
TEST_F(SaveOwnFolderTest, TheReadOnlyCheckNamesTheFileAndLooksOnlyAtWhatTheSaveReplaces)
{
    const SavePlaces p = Places();
    const std::vector<SaveCase> cases = {
        {"a read-only data file, File > Save", false, true,
         [p](const SavePlaces&) { MakeReadOnly(p.mine + "people_db.dat"); }, false,
         ReadOnlyMessage(p.mine, "people_db.dat")},
        {"a read-only information file, File > Save", false, true,
         [p](const SavePlaces&) { MakeReadOnly(p.mine + "Mine.xml"); }, false, ReadOnlyMessage(p.mine, "Mine.xml")},
        {"a read-only kit file in the way of Save As", true, true,
         [p](const SavePlaces&) {
             ASSERT_TRUE(CatalogueFolders::WriteText(p.target + "edt/kit1.edt", "theirs"));
             MakeReadOnly(p.target + "edt/kit1.edt");
         },
         true, ReadOnlyMessage(p.target, "edt/kit1.edt")},
        {"a read-only history file that Save As copies", true, false,
         [p](const SavePlaces&) {
             ASSERT_TRUE(CatalogueFolders::WriteText(p.target + "pl_hist_dt.dat", "theirs"));
             MakeReadOnly(p.target + "pl_hist_dt.dat");
         },
         true, ReadOnlyMessage(p.target, "pl_hist_dt.dat")},
        {"a read-only history file that File > Save leaves alone", false, false,
         [p](const SavePlaces&) { MakeReadOnly(p.mine + "pl_hist_dt.dat"); }, false, ""},
        {"a link to a read-only file outside, Save As", true, true,
         [p](const SavePlaces&) {
             ASSERT_TRUE(CatalogueFolders::WriteText(p.outside + "people_db.dat", "theirs"));
             MakeReadOnly(p.outside + "people_db.dat");
             Link(p.outside + "people_db.dat", p.target + "people_db.dat");
         },
         true, ""},
        {"a link to a read-only file outside, File > Save", false, true,
         [p](const SavePlaces&) {
             std::error_code error;
             fs::rename(PathOf(p.mine + "people_db.dat"), PathOf(p.outside + "people_db.dat"), error);
             ASSERT_FALSE(error) << error.message();
             MakeReadOnly(p.outside + "people_db.dat");
             Link(p.outside + "people_db.dat", p.mine + "people_db.dat");
         },
         false, ""},
        {"a link to itself", true, true, [p](const SavePlaces&) { Link("people_db.dat", p.target + "people_db.dat"); },
         true, ""},
        {"a link to nothing", true, true,
         [p](const SavePlaces&) { Link(p.outside + "gone", p.target + "people_db.dat"); }, true, ""},
        {"a read-only file the save does not write", true, true,
         [p](const SavePlaces&) {
             ASSERT_TRUE(CatalogueFolders::WriteText(p.target + "server_db.dat", "old"));
             ASSERT_TRUE(CatalogueFolders::WriteText(p.target + "readme.txt", "mine"));
             MakeReadOnly(p.target + "readme.txt");
         },
         true, ""},
    };
    RunSaveCases(cases);
}

// A file that the save must copy but cannot read, since it was missing or
// something else already at the load, fails the save with a message that
// names it and the system's reason, and nothing is left of the new folder.
// What the load read and kept is copied from there: the language file gone
// since does not matter.
TEST_F(SaveOwnFolderTest, AFileToCopyThatCannotBeReadFailsTheSave)
{
    const SavePlaces p = Places();
    const auto gone = [p](const char* file, std::function<void(const wxString& path)> then = {}) {
        return [p, file, then](const SavePlaces&) {
            Remove(p.mine + file);
            if (then)
                then(p.mine + file);
        };
    };
    const auto none = [](const SavePlaces&) {};
    const auto notCopied = [p](const char* file, const char* reason) { return NotCopiedMessage(p.mine, file, reason); };
    std::vector<SaveCase> cases = {
        {"a history file removed", true, false, none, false, notCopied("pl_hist_dt.dat", "No such file or directory"),
         gone("pl_hist_dt.dat")},
        {"a history file a pipe", true, false, none, false, notCopied("pl_hist_dt.dat", "Not a regular file"),
         gone("pl_hist_dt.dat", [this](const wxString& path) { MakePipe(path); })},
        {"a history file a folder", true, false, none, false, notCopied("pl_hist_dt.dat", "Is a directory"),
         gone("pl_hist_dt.dat", [](const wxString& path) { ASSERT_TRUE(CatalogueFolders::MakeFolder(path)); })},
        {"a history file a link to nothing", true, false, none, false,
         notCopied("pl_hist_dt.dat", "No such file or directory"),
         gone("pl_hist_dt.dat", [p](const wxString& path) { Link(p.outside + "gone", path); })},
        {"the first file of a history removed", true, false, none, false,
         notCopied("non_pl_hist_index.dat", "No such file or directory"), gone("non_pl_hist_index.dat")},
        {"the language file removed after the load", true, false, gone("lang_db.dat"), false, ""},
    };
    RunSaveCases(cases);
}

// Delete in the load dialog on a database whose folder in "db" is a link
// deletes nothing, neither the link nor what it leads to, and says why.
TEST_F(SaveOwnFolderTest, DeleteOfALinkedDatabaseSaysWhyAndDeletesNothing)
{
    CopySample(Outside() + "away/", "away");
    // The link's own information file, in the folder it leads to.
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "Other/alias.xml",
                                            "<properties><string id=\"name\" value=\"alias\"/></properties>"));
    struct Case
    {
        const char* label;
        const char* folder; // in "db"
        wxString target;
        const char* name; // as listed
    };
    // A link to an installed database is listed once, as installed (the
    // table of routes to it below).
    const Case cases[] = {
        {"a link to a folder outside", "away", Outside() + "away/", "away"},
        {"a link to a listed database", "alias", m_folders.UserDb() + "Other/", "alias"},
    };
    for (const Case& c : cases)
        Link(c.target, m_folders.UserDb() + c.folder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const TreeSnapshot before = Everything();
        const wxString folder = m_folders.UserDb() + c.folder + "/";
        const size_t shown = Dialogs().GetShown().size();
        // Nothing to save.
        Dialogs().Add(wxID_NO);
        auto run = std::make_shared<Run>();
        auto clicked = std::make_shared<bool>(false);
        auto listed = std::make_shared<bool>(false);
        DialogAnswers& answers = Dialogs();
        Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow(wxID_OK); },
                                  [folder, clicked, listed, &answers](wxDialog& dialog) {
                                      wxListBox* list = CatalogueList(dialog);
                                      for (unsigned row = 0; list && row < list->GetCount(); ++row)
                                      {
                                          auto* data =
                                              dynamic_cast<DatabaseInfoClientData*>(list->GetClientObject(row));
                                          if (data && data->GetInfo()->GetPath() == folder)
                                              *listed = SelectCatalogueRowAt(dialog, int(row));
                                      }
                                      auto* button = dynamic_cast<wxButton*>(dialog.FindWindow("DeleteDatabase"));
                                      if (*listed && button && button->IsEnabled() && ClickOn(*button))
                                          *clicked = WaitFor([&answers] { return answers.GetPendingCount() == 0; });
                                      PressKey(WXK_ESCAPE);
                                  },
                                  run));
        // Told why at once, never asked.
        Dialogs().Add(wxID_OK);
        ASSERT_TRUE(PressKey('O', wxMOD_CONTROL));
        ASSERT_TRUE(WaitFor([run] { return run->ran; }));
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(*listed) << "not listed";
        EXPECT_TRUE(*clicked) << "Delete gave no message, or could not be clicked";
        EXPECT_TRUE(run->closedByKeys);
        ASSERT_EQ(Dialogs().GetShown().size(), shown + 3);
        const DialogAnswers::Shown& box = Dialogs().GetShown().back();
        EXPECT_EQ(
            Utf8(box.message),
            Utf8(wxString::Format("The folder of %s is a link to another folder, so it was not deleted.\n", c.name) +
                 folder + ": the folder is a link, which is never followed"));
        EXPECT_EQ(Utf8(box.title), "Delete Database");
        EXPECT_TRUE(SameTree(before, Everything()));
    }
}

// Delete in the load dialog of a database whose folder may not be changed
// (mounted read only) deletes nothing and says why, naming the file and
// the system's reason; the database stays listed.
TEST_F(SaveOwnFolderTest, DeleteOfAFolderThatCannotBeChangedSaysWhy)
{
    const wxString other = m_folders.UserDb() + "Other/";
    const BindMount mount(PathOf(other), PathOf(other), true);
    if (!mount.IsOk())
        GTEST_SKIP() << "no read-only mount: " << mount.GetError();
    const TreeSnapshot before = Everything();
    const size_t shown = Dialogs().GetShown().size();
    const std::vector<std::string> listed = DeleteFromLoadDialog("Other", {wxID_YES, wxID_OK});
    ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "Delete asked nothing or said nothing";
    ASSERT_EQ(Dialogs().GetShown().size(), shown + 4);
    EXPECT_EQ(Utf8(Dialogs().GetShown()[shown + 2].message), "Are you sure you want to delete Other?");
    const DialogAnswers::Shown& box = Dialogs().GetShown().back();
    wxString why;
    EXPECT_TRUE(box.message.StartsWith("The database Other could not be deleted.\n" + other, &why))
        << Utf8(box.message);
    EXPECT_TRUE(why.EndsWith(": Read-only file system")) << Utf8(box.message);
    EXPECT_EQ(Utf8(box.title), "Delete Database");
    EXPECT_EQ(listed, (std::vector<std::string>{"MYDB", "Sample", "Other"}));
    EXPECT_TRUE(SameTree(before, Everything()));
}

// Delete in the load dialog of a database that a save made, with its "edt"
// and "lnc" and the files the save copied there, removes all of it and its
// folder; whatever else the folder holds stays, with the folder, and the
// message names it. Nothing else changes.
TEST_F(SaveOwnFolderTest, DeleteRemovesTheWholeDatabaseAndNamesWhatStays)
{
    struct Case
    {
        const char* label;
        std::vector<const char*> extras; // put in its folder after the save
        const char* left; // as the message names them
    };
    const Case cases[] = {
        {"as the save made it", {}, ""},
        {"with files of the user's", {"notes.txt", "edt/mine.txt"}, "edt/mine.txt, notes.txt"},
    };
    const wxString doomed = m_folders.UserDb() + "Doomed/";
    const std::string branch = InTree(doomed);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Remove(doomed);
        SaveByKeys(true, "Doomed", {});
        ASSERT_EQ(CurrentPath(), Utf8(doomed));
        for (const char* file : {"edt/kit1.edt", "lnc/x.lnc"})
            ASSERT_TRUE(IsPlainFile(PathOf(doomed + file))) << file;
        // Another database is the current one, so that Delete is offered.
        LoadFrom(m_folders.UserDb() + "Other/", true);
        for (const char* extra : c.extras)
            ASSERT_TRUE(CatalogueFolders::WriteText(doomed + extra, "mine"));
        ASSERT_FALSE(HasFatalFailure());
        const TreeSnapshot before = Everything();
        const size_t shown = Dialogs().GetShown().size();
        std::vector<int> answers = {wxID_YES};
        if (*c.left)
            answers.push_back(wxID_OK);
        const std::vector<std::string> rows = DeleteFromLoadDialog("Doomed", answers);
        ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the boxes did not come as awaited";
        ASSERT_EQ(Dialogs().GetShown().size(), shown + 2 + answers.size());
        EXPECT_EQ(Utf8(Dialogs().GetShown()[shown + 2].message), "Are you sure you want to delete Doomed?");
        EXPECT_EQ(rows, (std::vector<std::string>{"MYDB", "Sample", "Other"}));
        const TreeSnapshot after = Everything();
        EXPECT_TRUE(SameTree(WithoutBranch(before, branch), WithoutBranch(after, branch)));
        TreeSnapshot left;
        for (const char* extra : c.extras)
        {
            left[""] = EntryAt(Branch(before, branch), "");
            left[extra] = EntryAt(Branch(before, branch), extra);
            if (std::string(extra).rfind("edt/", 0) == 0)
                left["edt"] = EntryAt(Branch(after, branch), "edt");
        }
        EXPECT_TRUE(SameTree(left, Branch(after, branch)));
        if (*c.left)
        {
            const DialogAnswers::Shown& box = Dialogs().GetShown().back();
            EXPECT_EQ(Utf8(box.message), "The database Doomed was deleted, but its folder was left.\n" + Utf8(doomed) +
                                             ": the folder still holds " + c.left);
            EXPECT_EQ(Utf8(box.title), "Delete Database");
        }
    }
}

// A user data folder inside an installed database, one or nine levels
// deep, made before the scan, while the save dialog waits, or not at all:
// Save As is refused with a message that says so and names the folder, and
// writes nothing; a user database found there counts as installed, and
// Delete neither offers nor removes it.
TEST_F(SaveOwnFolderTest, NothingIsWrittenInAUserDataFolderInsideAnInstalledDatabase)
{
    enum class Made
    {
        BeforeTheScan,
        WhileTheDialogWaits,
        Never,
    };
    struct Case
    {
        const char* label;
        const char* levels;
        Made made;
    };
    const Case cases[] = {
        {"one deep, made before the scan", "sub/", Made::BeforeTheScan},
        {"one deep, made while the dialog waits", "sub/", Made::WhileTheDialogWaits},
        {"one deep, never made", "sub/", Made::Never},
        {"nine deep, made before the scan", "1/2/3/4/5/6/7/8/9/", Made::BeforeTheScan},
        {"nine deep, made while the dialog waits", "1/2/3/4/5/6/7/8/9/", Made::WhileTheDialogWaits},
        {"nine deep, never made", "1/2/3/4/5/6/7/8/9/", Made::Never},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        for (const char* top : {"sub", "1"})
            Remove(Sample() + top);
        const wxString user = Sample() + c.levels;
        const wxString old = user + "db/Old/";
        const auto make = [old] {
            ASSERT_TRUE(CatalogueFolders::MakeDatabase(old, "Old"));
            ASSERT_TRUE(CatalogueFolders::WriteText(old + "server_db.dat", "old"));
        };
        if (c.made == Made::BeforeTheScan)
            make();
        ASSERT_FALSE(HasFatalFailure());
        EditorOptions::Get().SetUserDataFolder(user);
        const bool never = c.made == Made::Never;
        const DialogAnswers::Shown box =
            SaveAsStaysOpen(never ? "New" : "Old", wxID_OK, false, false,
                            c.made == Made::WhileTheDialogWaits ? make : std::function<void()>());
        EXPECT_EQ(Utf8(box.message), std::string(kUserFolderInstalled) + "\n" +
                                         (never ? Utf8(Sample()) + ": the folder is an installed database's"
                                                : Utf8(user) + "db/: the folder is inside an installed database"));
        EXPECT_EQ(Utf8(box.title), "Save Database");
        ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
        if (never)
            continue;
        const TreeSnapshot before = Everything();
        const std::vector<Row> rows = LoadDialogRowsWithDelete();
        const auto row = std::find_if(rows.begin(), rows.end(), [](const Row& listed) { return listed.name == "Old"; });
        ASSERT_NE(row, rows.end()) << "not listed";
        EXPECT_TRUE(row->installed);
        EXPECT_FALSE(row->deletable);
        DatabaseInfo twin;
        twin.SetPath(old);
        const DatabaseInfoList::Deletion deletion = GetDatabaseInfoList().Delete(&twin);
        EXPECT_FALSE(deletion);
        EXPECT_EQ(Utf8(deletion.why), Utf8(old) + ": the folder is inside an installed database");
        EXPECT_TRUE(SameTree(before, Everything()));
    }
}

// File > Save of a database whose folder is no longer at its path (moved
// away, another database put in its place, a link to an installed database
// put in its place, deleted) writes nothing at that path: it says the
// folder has been moved or removed and offers Save As; nor does it write
// into a folder no longer listed (the user data folder changed), and says
// so. No writes nothing anywhere; Yes, and Save As itself, save a database
// of its own whose copies are the files of the database loaded, which then
// loads.
TEST_F(SaveOwnFolderTest, ASourceNoLongerAtItsPathIsNeverWrittenThrough)
{
    const SavePlaces p = Places();
    const wxString away = m_folders.UserDb() + "Mine.away/";
    const auto moveAway = [p, away] {
        std::error_code error;
        fs::rename(PathOf(p.mine), PathOf(away), error);
        ASSERT_FALSE(error) << error.message();
    };
    // The files a save elsewhere copies with one language and no histories.
    const std::vector<std::string> copied = {"lang_db.dat",        "pl_hist_index.dat",     "pl_hist_id.dat",
                                             "pl_hist_dt.dat",     "non_pl_hist_index.dat", "non_pl_hist_id.dat",
                                             "non_pl_hist_dt.dat", "edt/kit1.edt",          "lnc/x.lnc"};
    const wxString elsewhere = m_folders.Root() + "elsewhere/";
    struct Change
    {
        const char* label;
        std::function<void()> make;
        const char* said;
        wxString target;
    };
    const Change changes[] = {
        {"moved away", moveAway, kMovedAway, p.target},
        {"another database put in its place",
         [&] {
             moveAway();
             CopySample(p.mine, "Mine");
             for (const std::string& name : copied)
                 ASSERT_TRUE(CatalogueFolders::WriteText(p.mine + name, "theirs"));
         },
         kMovedAway, p.target},
        {"a link to an installed database put in its place",
         [&] {
             moveAway();
             Link(Sample(), p.mine);
         },
         kMovedAway, p.target},
        {"deleted", [p] { Remove(p.mine); }, kMovedAway, p.target},
        {"the user data folder changed", [elsewhere] { EditorOptions::Get().SetUserDataFolder(elsewhere); },
         kNoLongerListed, elsewhere + "db/target/"},
    };
    enum class Way
    {
        FileSaveNo,
        FileSaveYes,
        SaveAs,
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::FileSaveNo, "File > Save, No"}, {Way::FileSaveYes, "File > Save, Yes"}, {Way::SaveAs, "Save As"}};
    for (const Change& change : changes)
        for (const auto& [way, label] : ways)
        {
            SCOPED_TRACE(std::string(change.label) + ", " + label);
            EditorOptions::Get().SetUserDataFolder(m_folders.User());
            for (const wxString& folder : {p.mine, away, p.target, elsewhere})
                Remove(folder);
            CopySample(p.mine, "Mine");
            ASSERT_TRUE(CatalogueFolders::WriteText(p.mine + "edt/kit1.edt", "my kit"));
            ASSERT_TRUE(CatalogueFolders::WriteText(p.mine + "lnc/x.lnc", "my lnc"));
            LoadFrom(p.mine, false);
            ASSERT_FALSE(HasFatalFailure());
            std::map<std::string, std::string> loaded;
            for (const std::string& name : copied)
                loaded[name] = CatalogueFolders::ReadText(p.mine + name);
            change.make();
            ASSERT_FALSE(HasFatalFailure());
            const TreeSnapshot before = Everything();
            const size_t shown = Dialogs().GetShown().size();

            auto run = std::make_shared<Run>();
            if (way != Way::SaveAs)
                Dialogs().Add(way == Way::FileSaveNo ? wxID_NO : wxID_YES);
            if (way != Way::FileSaveNo)
                Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); },
                                          TypeAndEnter("target"), run));
            ASSERT_TRUE(PressKey('S', way == Way::SaveAs ? wxMOD_CONTROL | wxMOD_SHIFT : wxMOD_CONTROL));
            ASSERT_TRUE(WaitFor([this] { return Dialogs().GetPendingCount() == 0; })) << "no question";
            if (way != Way::FileSaveNo)
            {
                ASSERT_TRUE(WaitFor([run] { return run->ran; }));
                EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
                EXPECT_TRUE(run->closedByKeys);
            }
            // The question, then the dialog; nothing failed.
            const size_t boxes = (way != Way::SaveAs ? 1 : 0) + (way != Way::FileSaveNo ? 1 : 0);
            EXPECT_EQ(Dialogs().GetShown().size(), shown + boxes);
            if (way != Way::SaveAs)
            {
                const DialogAnswers::Shown& question = Dialogs().GetShown()[shown];
                EXPECT_EQ(Utf8(question.message), SaveAsQuestion(change.said, p.mine));
                EXPECT_EQ(Utf8(question.title), "Save Database");
                EXPECT_EQ(question.style & (wxYES_NO | wxICON_MASK), wxYES_NO | wxICON_EXCLAMATION);
            }
            if (way == Way::FileSaveNo)
            {
                EXPECT_TRUE(SameTree(before, Everything()));
                EXPECT_EQ(CurrentPath(), Utf8(p.mine));
                continue;
            }
            if (CurrentPath() != Utf8(change.target))
            {
                ADD_FAILURE() << "not saved";
                continue;
            }
            // Made by the save with its user data folder.
            const std::string target = InTree(change.target == p.target ? p.target : elsewhere);
            EXPECT_TRUE(SameTree(WithoutBranch(before, target), WithoutBranch(Everything(), target)));
            for (const std::string& name : copied)
            {
                EXPECT_TRUE(IsPlainFile(PathOf(change.target) / name)) << name;
                EXPECT_TRUE(CatalogueFolders::ReadText(change.target + name) == loaded[name])
                    << name << " is not the loaded database's";
            }
            Database saved;
            saved.loadAllLanguages = true;
            saved.loadPlayingHistories = true;
            saved.loadNonPlayingHistories = true;
            EXPECT_TRUE(saved.Load(wxFileName::DirName(change.target), nullptr))
                << "the saved database does not load: " << saved.GetFailureReason();
        }
}

// An exception inside the save, at any step of its files, is a failure
// like any other: the message, the disk as it was (the link in the place
// of "edt" put back, the folder it leads to untouched), the database before
// still the current one, and the editor running on, so that the next save
// succeeds.
TEST_F(SaveOwnFolderTest, AnExceptionInsideTheSaveIsAPlainFailure)
{
    using Step = StagedFiles::Step;
    // Two folders alike: the save into the first counts the steps, the
    // second meets the exceptions.
    for (const char* typed : {"twin", "fresh"})
    {
        ASSERT_TRUE(CatalogueFolders::WriteText(Outside() + typed + "/kit1.edt", "theirs"));
        Link(Outside() + typed, m_folders.UserDb() + typed + "/edt");
    }
    const wxString question = wxString::Format(kReplaceQuestion, "fresh");
    std::map<Step, int> counts;
    {
        const FaultHook hook([&counts](Step step) {
            ++counts[step];
            return false;
        });
        SaveByKeys(true, "twin", {wxID_YES});
    }
    ASSERT_EQ(CurrentPath(), Utf8(m_folders.UserDb() + "twin/"));

    const std::pair<Step, const char*> steps[] = {
        {Step::Open, "opening"},           {Step::Write, "writing"},   {Step::Flush, "flushing"},
        {Step::Sync, "syncing"},           {Step::Copy, "copying"},    {Step::Folder, "making a folder"},
        {Step::SetAside, "setting aside"}, {Step::Rename, "renaming"},
    };
    for (const auto& [step, label] : steps)
    {
        EXPECT_GT(counts[step], 0) << label << " never came";
        // The first and the last of each.
        for (const int occurrence : {1, counts[step]})
        {
            SCOPED_TRACE(std::string(label) + " " + std::to_string(occurrence) + " of " + std::to_string(counts[step]));
            const TreeSnapshot before = Everything();
            const wxString current = frame->GetCurrentDatabasePath();
            const wxString title = frame->GetTitle();
            int seen = 0;
            bool thrown = false;
            std::vector<DialogAnswers::Shown> boxes;
            {
                const FaultHook hook([&, step = step, occurrence](Step now) {
                    if (now == step && ++seen == occurrence)
                    {
                        thrown = true;
                        throw std::bad_alloc();
                    }
                    return false;
                });
                boxes = SaveByKeys(true, "fresh", {wxID_YES, wxID_OK});
            }
            EXPECT_TRUE(thrown) << "the step never came";
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(Utf8(boxes[0].message), Utf8(question));
            // The second line names the file the step worked on.
            wxString reason;
            EXPECT_TRUE(boxes[1].message.StartsWith("The database failed to Save\n", &reason))
                << Utf8(boxes[1].message);
            EXPECT_TRUE(reason.EndsWith(": there was not enough memory") && !reason.StartsWith(":"))
                << Utf8(boxes[1].message);
            EXPECT_EQ(Utf8(boxes[1].title), "Saving Error");
            EXPECT_TRUE(SameTree(before, Everything()));
            EXPECT_EQ(CurrentPath(), Utf8(current));
            EXPECT_EQ(frame->GetTitle(), title);
            // Answers left over would go to the dialogs of the cases after.
            ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
        }
    }
    const wxString folder = m_folders.UserDb() + "fresh/";
    const SaveWatch watch = Watch(folder);
    EXPECT_EQ(SaveByKeys(true, "fresh", {wxID_YES}).size(), 1u);
    EXPECT_EQ(CurrentPath(), Utf8(folder));
    ExpectOwnSave(watch, folder, m_folders.UserDb() + "twin/");
}

// An exception while the load dialog's scan reads one database's
// information file leaves that database out; the others are listed, and
// the editor runs on: the next scan lists it again.
TEST_F(SaveOwnFolderTest, AnExceptionInTheScanLeavesOneDatabaseOut)
{
    const wxString other = m_folders.UserDb() + "Other/";
    for (const bool throwing : {true, false})
    {
        SCOPED_TRACE(throwing ? "throwing" : "after");
        bool thrown = false;
        std::vector<std::string> rows;
        {
            const ScanHook hook([&thrown, throwing, other](const wxString& path) {
                if (throwing && path == other)
                {
                    thrown = true;
                    throw std::bad_alloc();
                }
            });
            rows = LoadDialogRows();
        }
        EXPECT_EQ(thrown, throwing);
        std::vector<std::string> expected = {"MYDB", "Sample"};
        if (!throwing)
            expected.push_back("Other");
        EXPECT_EQ(rows, expected);
    }
}

// An information file larger than any the editor writes counts as broken:
// its database is not listed, and the load dialog opens at once, however
// large the file.
TEST_F(SaveOwnFolderTest, AnInformationFileOver64KBIsNotListed)
{
    constexpr size_t kLimit = 65536;
    const auto padded = [](const char* name, size_t size) {
        std::string text = std::string("<properties><string id=\"name\" value=\"") + name + "\"/></properties>";
        text.resize(size, ' ');
        return text;
    };
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "atLimit/atLimit.xml", padded("At Limit", kLimit)));
    ASSERT_TRUE(CatalogueFolders::WriteText(m_folders.UserDb() + "over/over.xml", padded("Over", kLimit + 1)));
    // Sparse: no room on the disk, but read whole it takes the memory.
    const wxString huge = m_folders.UserDb() + "huge/huge.xml";
    ASSERT_TRUE(CatalogueFolders::WriteText(huge, padded("Huge", 100)));
    std::error_code error;
    fs::resize_file(PathOf(huge), uintmax_t(512) << 20, error);
    ASSERT_FALSE(error) << error.message();

    std::chrono::steady_clock::duration took{};
    const std::vector<std::string> rows = LoadDialogRows(&took);
    EXPECT_TRUE(took < kWaitLimit) << "the load dialog took "
                                   << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(rows, (std::vector<std::string>{"MYDB", "Sample", "Other", "At Limit"}));
}

// A folder swapped while the last window of a save waits is never written
// through: the database's folder is moved aside, and a link to the
// installed database put in its place, just before the last answer. Save
// As over an existing database (its question answered Yes) writes into the
// folder it checked, now aside; File > Save (its dialog answered OK) looks
// at its path again, writes nothing and offers Save As (answered No). The
// installed database keeps every byte.
TEST_F(SaveOwnFolderTest, AFolderSwappedWhileTheSaveWaitsIsNeverWrittenThrough)
{
    for (const WaitingSave& c : kWaitingSaves)
    {
        SCOPED_TRACE(c.label);
        const wxString folder = PrepareWaitingSave(c);
        ASSERT_FALSE(HasFatalFailure());
        const wxString aside = m_folders.UserDb() + c.name + ".aside/";
        const TreeSnapshot installed = TakeTreeSnapshot(PathOf(m_folders.Work() + "data"));
        const SaveWatch watch = Watch(folder);
        TreeSnapshot swapped;
        const auto swap = [&] {
            std::error_code error;
            fs::rename(PathOf(folder), PathOf(aside), error);
            EXPECT_FALSE(error) << error.message();
            fs::create_directory_symlink(PathOf(Sample()), PathOf(folder), error);
            EXPECT_FALSE(error) << error.message();
            swapped = Everything();
        };
        auto run = std::make_shared<Run>();
        AnswerTheSaveAfter(c.saveAs, c.name, swap, run);
        if (!c.saveAs)
            Dialogs().Add(wxID_NO);
        const size_t shown = Dialogs().GetShown().size();
        ASSERT_TRUE(PressKey('S', c.saveAs ? wxMOD_CONTROL | wxMOD_SHIFT : wxMOD_CONTROL));
        ASSERT_TRUE(WaitFor([run] { return run->ran; }));
        ASSERT_TRUE(WaitFor([this] { return Dialogs().GetPendingCount() == 0; })) << "the dialogs did not come";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        ASSERT_FALSE(swapped.empty());
        // The dialog and a question; no failure.
        ASSERT_EQ(Dialogs().GetShown().size(), shown + 2);
        EXPECT_TRUE(SameTree(installed, TakeTreeSnapshot(PathOf(m_folders.Work() + "data"))));
        EXPECT_TRUE(fs::is_symlink(PathOf(folder)));
        if (!c.saveAs)
        {
            EXPECT_EQ(Utf8(Dialogs().GetShown().back().message), SaveAsQuestion(kMovedAway, folder));
            EXPECT_TRUE(SameTree(swapped, Everything()));
            EXPECT_EQ(CurrentPath(), Utf8(folder));
            continue;
        }
        // Every file the save writes is in the folder aside, written anew.
        for (const std::string& file : watch.files)
        {
            struct stat st;
            const fs::path path = PathOf(aside) / file;
            ASSERT_EQ(::lstat(path.c_str(), &st), 0) << file;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << file;
            const auto old = watch.inodes.find(file);
            if (old != watch.inodes.end())
            {
                EXPECT_NE(st.st_ino, old->second) << file << " was not written anew";
            }
        }
        Database saved;
        EXPECT_TRUE(saved.Load(wxFileName::DirName(aside), nullptr)) << saved.GetFailureReason();
    }
}

// A folder moved into an installed database while the last window of a
// save waits is not written either: Save As over an existing database (its
// question answered Yes) fails, naming the folder and why; File > Save
// (its dialog answered OK) finds its folder gone from its path and offers
// Save As (answered No). Nothing changes.
TEST_F(SaveOwnFolderTest, AFolderMovedIntoAnInstalledDatabaseWhileTheSaveWaitsIsNotWritten)
{
    for (const WaitingSave& c : kWaitingSaves)
    {
        SCOPED_TRACE(c.label);
        const wxString folder = PrepareWaitingSave(c);
        ASSERT_FALSE(HasFatalFailure());
        const wxString inside = Sample() + c.name + "/";
        const std::string current = CurrentPath();
        TreeSnapshot moved;
        const auto move = [&] {
            std::error_code error;
            fs::rename(PathOf(folder), PathOf(inside), error);
            EXPECT_FALSE(error) << error.message();
            moved = Everything();
        };
        auto run = std::make_shared<Run>();
        AnswerTheSaveAfter(c.saveAs, c.name, move, run);
        Dialogs().Add(c.saveAs ? wxID_OK : wxID_NO);
        ASSERT_TRUE(PressKey('S', c.saveAs ? wxMOD_CONTROL | wxMOD_SHIFT : wxMOD_CONTROL));
        ASSERT_TRUE(WaitFor([run] { return run->ran; }));
        ASSERT_TRUE(WaitFor([this] { return Dialogs().GetPendingCount() == 0; })) << "the save said nothing";
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        const DialogAnswers::Shown& box = Dialogs().GetShown().back();
        if (c.saveAs)
        {
            EXPECT_EQ(Utf8(box.message),
                      "The database failed to Save\n" + Utf8(folder) + ": the folder is inside an installed database");
            EXPECT_EQ(Utf8(box.title), "Saving Error");
        }
        else
        {
            EXPECT_EQ(Utf8(box.message), SaveAsQuestion(kMovedAway, folder));
        }
        EXPECT_TRUE(SameTree(moved, Everything()));
        EXPECT_EQ(CurrentPath(), current);
        Remove(inside);
    }
}

// A Save As over another database leaves exactly what a Save As under a
// fresh name writes: the other database's data, kit and competition files
// that the save does not write go (at any depth, any case, with the folders
// they leave empty), what is no database's stays, and the folder reads back
// whole.
TEST_F(SaveOwnFolderTest, ASaveAsOverAnotherDatabaseLeavesOnlyWhatItWrites)
{
    const wxString mine = m_folders.UserDb() + "Mine/";
    const wxString fresh = m_folders.UserDb() + "Fresh/";
    const wxString over = m_folders.UserDb() + "Over/";
    struct Case
    {
        const char* label;
        // The loaded database has history files; else they go before its
        // load.
        bool histories;
        // Put into the other database's folder, beside a copy of the sample.
        std::vector<std::string> others;
        // Of those, what is no database's and stays.
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"over a database with histories, from one without", false,
         {"edt/other.edt", "edt/deep/od.edt", "lnc/other.lnc"}, {}},
        {"kit files at every depth, in any case", true,
         {"edt/a/b/c/OD.EDT", "edt/kit1.edt", "edt/pitch.ddt", "lnc/1/2/x.LNC"}, {}},
        {"files of no database beside them", true, {"notes.txt", "edt/notes.txt", "lnc/deep/readme.txt", "edt/deep/od.edt"},
         {"notes.txt", "edt/notes.txt", "lnc/deep/readme.txt"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        for (const wxString& folder : {mine, fresh, over})
            Remove(folder);
        CopySample(mine, "Mine");
        for (size_t i = 0; !c.histories && i < 3; ++i)
            for (const char* stem : {"pl_hist", "non_pl_hist"})
                Remove(mine + GetHistoryFileNames(stem)[i]);
        ASSERT_FALSE(HasFatalFailure());
        LoadFrom(mine, false);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(SaveByKeys(true, "Fresh", {}).empty());
        ASSERT_EQ(CurrentPath(), Utf8(fresh));

        CopySample(over, "Over");
        for (const std::string& file : c.others)
            ASSERT_TRUE(CatalogueFolders::WriteText(over + wxString::FromUTF8(file), "mine"));
        const std::vector<DialogAnswers::Shown> boxes = SaveByKeys(true, "Over", {wxID_YES});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].message), Utf8(wxString::Format(kReplaceQuestion, "Over")));
        ASSERT_EQ(CurrentPath(), Utf8(over));

        // The folder holds the database the fresh name got, and what is no
        // database's, with the folders that hold it.
        TreeSnapshot saved = TakeTreeSnapshot(PathOf(over));
        TreeSnapshot written = TakeTreeSnapshot(PathOf(fresh));
        saved.erase("Over.xml");
        written.erase("Fresh.xml");
        for (const std::string& file : c.kept)
        {
            EXPECT_EQ(CatalogueFolders::ReadText(over + wxString::FromUTF8(file)), "mine") << file;
            for (fs::path at = file; !at.empty(); at = at.parent_path())
                if (!written.count(at.generic_string()))
                    saved.erase(at.generic_string());
        }
        EXPECT_TRUE(SameTree(written, saved));
        Database again;
        again.loadAllLanguages = true;
        again.loadPlayingHistories = again.loadNonPlayingHistories = c.histories;
        EXPECT_TRUE(again.Load(wxFileName::DirName(over), nullptr)) << again.GetFailureReason();
        ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
    }
}

// The database being edited is never lost or trapped, whatever becomes of
// its folder: renamed with its information file, it is still the one being
// edited, and Delete is neither offered nor done; deleted with more kit and
// competition files than are kept open, Save As names those it cannot copy
// and asks (No writes nothing, Yes saves the database with the files it
// can copy, whole); moved away while File > Save's dialog waits, with an
// empty folder made at its name, nothing is written and Save As is offered.
TEST_F(SaveOwnFolderTest, TheDatabaseBeingEditedIsNeverLostOrTrapped)
{
    const SavePlaces p = Places();
    const wxString renamed = m_folders.UserDb() + "Mine2/";
    const wxString away = m_folders.UserDb() + "Mine.away/";
    // Competition files beyond those kept open, by their names and bytes.
    std::vector<std::string> many;
    for (size_t i = 0; i < HeldSource::kMaxKeptFiles + 12; ++i)
        many.push_back(wxString::Format("many%03zu.lnc", i).utf8_string());
    struct Case
    {
        const char* label;
        // More files than are kept open, put into "lnc" before the load.
        bool manyFiles;
        // Changes the folder once the database is loaded, then acts and
        // checks.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"renamed with its information file", false,
         [&] {
             std::error_code error;
             fs::rename(PathOf(p.mine), PathOf(renamed), error);
             ASSERT_FALSE(error) << error.message();
             fs::rename(PathOf(renamed + "Mine.xml"), PathOf(renamed + "Mine2.xml"), error);
             ASSERT_FALSE(error) << error.message();
             const TreeSnapshot before = Everything();
             const std::vector<Row> rows = LoadDialogRowsWithDelete();
             const auto row = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.name == "Mine"; });
             ASSERT_NE(row, rows.end()) << "not listed";
             EXPECT_FALSE(row->deletable);
             DatabaseInfoList& catalogue = GetDatabaseInfoList();
             catalogue.Rescan();
             const DatabaseInfoList::Deletion deletion = catalogue.Delete(catalogue.FindByPath(renamed));
             EXPECT_FALSE(deletion);
             EXPECT_EQ(Utf8(deletion.why), Utf8(renamed) + ": the folder is the database being edited");
             EXPECT_TRUE(SameTree(before, Everything()));
         }},
        {"deleted with more kit files than are kept open", true,
         [&] {
             Remove(p.mine);
             const TreeSnapshot before = Everything();
             // The files kept open are the first of "edt", then of "lnc".
             std::vector<std::string> lnc = many;
             lnc.push_back("x.lnc");
             const size_t kept = HeldSource::kMaxKeptFiles - 1;
             std::string question = "These kit and competition files of the database cannot be copied:";
             for (size_t i = kept; i < kept + 10; ++i)
                 question += "\n" + Utf8(p.mine) + "lnc/" + lnc[i] +
                             ": the file to be copied could not be read: No such file or directory";
             question += "\nand " + std::to_string(lnc.size() - kept - 10) + " more";
             question += "\nDo you want to save the database without them?";
             const std::vector<DialogAnswers::Shown> no = SaveByKeys(true, "target", {wxID_NO});
             ASSERT_EQ(no.size(), 1u);
             EXPECT_EQ(Utf8(no[0].message), question);
             EXPECT_EQ(Utf8(no[0].title), "Save Database");
             EXPECT_TRUE(SameTree(before, Everything()));
             EXPECT_EQ(CurrentPath(), Utf8(p.mine));

             const std::vector<DialogAnswers::Shown> yes = SaveByKeys(true, "target", {wxID_YES});
             ASSERT_EQ(yes.size(), 1u);
             EXPECT_EQ(Utf8(yes[0].message), question);
             ASSERT_EQ(CurrentPath(), Utf8(p.target));
             const TreeSnapshot saved = TakeTreeSnapshot(PathOf(p.target));
             EXPECT_EQ(CatalogueFolders::ReadText(p.target + "edt/kit1.edt"), "source kit");
             for (size_t i = 0; i < lnc.size(); ++i)
             {
                 SCOPED_TRACE(lnc[i]);
                 if (i >= kept)
                 {
                     EXPECT_EQ(EntryAt(saved, "lnc/" + lnc[i]), "missing");
                     continue;
                 }
                 EXPECT_EQ(CatalogueFolders::ReadText(p.target + "lnc/" + lnc[i]),
                           i < many.size() ? lnc[i] : std::string("source lnc"));
             }
             Database again;
             again.loadAllLanguages = again.loadPlayingHistories = again.loadNonPlayingHistories = true;
             EXPECT_TRUE(again.Load(wxFileName::DirName(p.target), nullptr)) << again.GetFailureReason();
         }},
        {"moved while File > Save's dialog waits", false,
         [&] {
             TreeSnapshot moved;
             const auto move = [&] {
                 std::error_code error;
                 fs::rename(PathOf(p.mine), PathOf(away), error);
                 EXPECT_FALSE(error) << error.message();
                 fs::create_directory(PathOf(p.mine), error);
                 EXPECT_FALSE(error) << error.message();
                 moved = Everything();
             };
             auto run = std::make_shared<Run>();
             AnswerTheSaveAfter(false, "Mine", move, run);
             Dialogs().Add(wxID_NO);
             const size_t shown = Dialogs().GetShown().size();
             ASSERT_TRUE(PressKey('S', wxMOD_CONTROL));
             ASSERT_TRUE(WaitFor([run] { return run->ran; }));
             ASSERT_TRUE(WaitFor([this] { return Dialogs().GetPendingCount() == 0; })) << "Save As was not offered";
             EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
             EXPECT_TRUE(run->closedByKeys);
             ASSERT_EQ(Dialogs().GetShown().size(), shown + 2);
             EXPECT_EQ(Utf8(Dialogs().GetShown().back().message), SaveAsQuestion(kMovedAway, p.mine));
             EXPECT_TRUE(SameTree(moved, Everything()));
             EXPECT_EQ(CurrentPath(), Utf8(p.mine));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        for (const wxString& folder : {p.mine, p.target, renamed, away})
            Remove(folder);
        CopySample(p.mine, "Mine");
        for (size_t i = 0; c.manyFiles && i < many.size(); ++i)
            ASSERT_TRUE(CatalogueFolders::WriteText(p.mine + "lnc/" + many[i], many[i]));
        ASSERT_FALSE(HasFatalFailure());
        LoadFrom(p.mine, true);
        ASSERT_FALSE(HasFatalFailure());
        c.check();
        ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
    }
}

// A folder of an installed database mounted inside the folder a save goes
// to (its "edt" on the target's "edt") is known by its identity: Save As
// over the target fails naming it, and every tree keeps every byte.
TEST_F(SaveOwnFolderTest, AnInstalledFolderMountedInsideTheTargetIsRefused)
{
    const wxString folder = m_folders.UserDb() + "N8/";
    CopySample(folder, "N8");
    ASSERT_FALSE(HasFatalFailure());
    const BindMount mount(PathOf(Sample() + "edt"), PathOf(folder + "edt"));
    if (!mount.IsOk())
        GTEST_SKIP() << "no bind mount: " << mount.GetError();
    const TreeSnapshot before = Everything();
    const std::vector<DialogAnswers::Shown> boxes = SaveByKeys(true, "N8", {wxID_YES, wxID_OK});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Utf8(boxes[0].message), Utf8(wxString::Format(kReplaceQuestion, "N8")));
    EXPECT_EQ(Utf8(boxes[1].message),
              Utf8("The database failed to Save\n" + folder + "edt/: the folder is an installed database's"));
    EXPECT_EQ(Utf8(boxes[1].title), "Saving Error");
    EXPECT_TRUE(SameTree(before, Everything()));
    EXPECT_EQ(CurrentPath(), Utf8(Sample()));
}

// A save into a folder the user may not read (every look for a free name,
// or every opening of a folder, answered "permission denied") fails at
// once with a message naming the file or folder and the reason; nothing
// changes and the database before stays the current one.
TEST_F(SaveOwnFolderTest, ASaveIntoAFolderThatCannotBeReadFailsAtOnce)
{
    using Step = StagedFiles::Step;
    CopySample(m_folders.UserDb() + "N8/", "N8");
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [step, label] : {std::pair{Step::Name, "a free name"}, std::pair{Step::OpenFolder, "a folder"}})
    {
        SCOPED_TRACE(label);
        const TreeSnapshot before = Everything();
        const wxString current = frame->GetCurrentDatabasePath();
        int asked = 0;
        std::vector<DialogAnswers::Shown> boxes;
        {
            const FaultHook hook([&asked, step = step](Step now) {
                asked += now == step ? 1 : 0;
                return now == step;
            });
            boxes = SaveByKeys(true, "N8", {wxID_YES, wxID_OK});
        }
        EXPECT_GT(asked, 0);
        // Bounded: a few tries, never millions.
        EXPECT_LT(asked, 1000);
        ASSERT_EQ(boxes.size(), 2u);
        wxString reason;
        EXPECT_TRUE(boxes[1].message.StartsWith("The database failed to Save\n", &reason)) << Utf8(boxes[1].message);
        EXPECT_TRUE(reason.EndsWith(": Permission denied") && !reason.StartsWith(":")) << Utf8(reason);
        EXPECT_EQ(Utf8(boxes[1].title), "Saving Error");
        EXPECT_TRUE(SameTree(before, Everything()));
        EXPECT_EQ(CurrentPath(), Utf8(current));
        ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
    }
}

// A save scans the catalogue once: File > Save and Save As read each
// information file one time.
TEST_F(SaveOwnFolderTest, ASaveScansTheCatalogueOnce)
{
    const wxString other = m_folders.UserDb() + "Other/";
    LoadFrom(other, true);
    ASSERT_FALSE(HasFatalFailure());
    for (const bool saveAs : {false, true})
    {
        SCOPED_TRACE(saveAs ? "Save As" : "File > Save");
        int scans = 0;
        std::vector<DialogAnswers::Shown> boxes;
        {
            const ScanHook hook([&scans, other](const wxString& path) { scans += path == other ? 1 : 0; });
            boxes = SaveByKeys(saveAs, saveAs ? "Other" : nullptr,
                               saveAs ? std::vector<int>{wxID_YES} : std::vector<int>{});
        }
        EXPECT_EQ(boxes.size(), saveAs ? 1u : 0u);
        EXPECT_EQ(scans, 1);
        EXPECT_EQ(CurrentPath(), Utf8(other));
    }
}

// The routes by which the user data folder reaches the installed
// databases' folder (or an installed database's own).
struct InstalledRoute
{
    const char* name;
    // The message Save As under the installed database's name gets.
    const char* saveAsMessage;
};

void PrintTo(const InstalledRoute& route, std::ostream* out)
{
    *out << route.name;
}

class InstalledRouteTest : public SaveOwnFolderTest, public ::testing::WithParamInterface<InstalledRoute>
{
protected:
    void TearDown() override
    {
        m_mount.reset();
        SaveOwnFolderTest::TearDown();
    }

    // Makes the route; false where it needs a mount and mounting is not
    // allowed.
    bool MakeRoute(const std::string& route)
    {
        const wxString data = m_folders.Work() + "data/";
        const auto aside = [](const wxString& folder) {
            std::error_code error;
            fs::rename(PathOf(folder), PathOf(folder).string() + ".away", error);
            EXPECT_FALSE(error) << error.message();
        };
        if (route == "DbLink" || route == "DbRelativeLink")
        {
            aside(m_folders.UserDb());
            Link(route == "DbLink" ? Installed() : wxString("../work/data/db"), m_folders.UserDb());
        }
        else if (route == "DbBindMount")
        {
            aside(m_folders.UserDb());
            EXPECT_TRUE(CatalogueFolders::MakeFolder(m_folders.UserDb()));
            m_mount.emplace(PathOf(Installed()), PathOf(m_folders.UserDb()));
            return m_mount->IsOk();
        }
        else if (route == "UserFolderLink")
        {
            aside(m_folders.User());
            Link(data, m_folders.User());
        }
        else if (route == "UserFolderSetting")
            EditorOptions::Get().SetUserDataFolder(data);
        else if (route == "DatabaseLink")
        {
            aside(m_folders.UserDb() + "Sample");
            Link(Sample(), m_folders.UserDb() + "Sample");
        }
        else
            ADD_FAILURE() << route;
        return true;
    }

    std::optional<BindMount> m_mount;
};

// By every route to the installed databases' folder the load dialog lists
// the installed database once, as installed, with Delete disabled, and
// the catalogue's Delete refuses it by its route too; Save As under its
// name is refused; File > Save of the database loaded from the folder the
// route now reaches asks for a new name, and that name is refused too.
// Every tree keeps every byte.
TEST_P(InstalledRouteTest, NeitherDeleteNorASaveTouchesTheInstalledDatabase)
{
    const std::string route = GetParam().name;
    // A copy of the user's own under the installed database's name is
    // loaded; the route then makes its folder the installed one. Where
    // only the setting changes, the database loaded is the one listed.
    const bool loadFirst = route != "UserFolderSetting";
    if (loadFirst)
    {
        CopySample(m_folders.UserDb() + "Sample/", "Sample");
        LoadFrom(m_folders.UserDb() + "Sample/", true);
    }
    ASSERT_FALSE(HasFatalFailure());
    if (!MakeRoute(route))
        GTEST_SKIP() << "no bind mount: " << m_mount->GetError();
    ASSERT_FALSE(HasFatalFailure());
    if (!loadFirst)
        LoadFrom(Sample(), true);
    ASSERT_FALSE(HasFatalFailure());
    const TreeSnapshot before = Everything();

    const std::vector<Row> rows = LoadDialogRowsWithDelete();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.name == "Sample"; }), 1);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.name == "Sample")
        {
            EXPECT_TRUE(row.installed);
        }
        if (row.installed)
        {
            EXPECT_FALSE(row.deletable);
        }
    }
    DatabaseInfo twin;
    twin.SetPath(wxFileName::DirName(EditorOptions::Get().GetUserDataFolder()).GetFullPath() + "db/Sample/");
    EXPECT_FALSE(GetDatabaseInfoList().Delete(&twin));
    EXPECT_TRUE(SameTree(before, Everything()));

    // The folder loaded has gone from its path, but where the setting
    // changed.
    const wxString db = wxFileName::DirName(EditorOptions::Get().GetUserDataFolder()).GetFullPath() + "db/";
    for (const bool fileSave : {false, true})
    {
        SCOPED_TRACE(fileSave ? "File > Save" : "Save As");
        const DialogAnswers::Shown box = SaveAsStaysOpen("Sample", wxID_OK, fileSave, fileSave && loadFirst);
        EXPECT_EQ(Utf8(box.message), GetParam().saveAsMessage == kInstalledFolder
                                         ? InstalledMessage(db + "Sample/")
                                         : std::string(GetParam().saveAsMessage));
        EXPECT_EQ(Utf8(box.title), "Error Creating New Folder");
        ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the dialogs did not come as awaited";
    }
    EXPECT_TRUE(SameTree(before, Everything()));
}

INSTANTIATE_TEST_SUITE_P(Routes, InstalledRouteTest,
                         ::testing::Values(InstalledRoute{"DbLink", kInstalledFolder},
                                           InstalledRoute{"DbRelativeLink", kInstalledFolder},
                                           InstalledRoute{"DbBindMount", kInstalledFolder},
                                           InstalledRoute{"UserFolderLink", kInstalledFolder},
                                           InstalledRoute{"UserFolderSetting", kInstalledFolder},
                                           InstalledRoute{"DatabaseLink", kLinkedFolder}),
                         [](const ::testing::TestParamInfo<InstalledRoute>& info) { return info.param.name; });

} // namespace
