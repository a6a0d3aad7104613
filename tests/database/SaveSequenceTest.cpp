#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "database/Database.h"
#include "database/DatabaseRecord.h"
#include "database/RecordTables.h"
#include "database/StagedFiles.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/PersonName.h"
#include "database/records/places/City.h"
#include "sample/SampleDatabase.h"
#include "support/BindMount.h"
#include "support/ByteBuilder.h"
#include "support/DatabaseFolder.h"
#include "support/PipeWatchdog.h"
#include "support/PlantedEntries.h"
#include "support/RecordingProgress.h"
#include "support/StepFaults.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

namespace fs = std::filesystem;

namespace
{
using Snapshot = TreeSnapshot;

Snapshot TakeSnapshot(const TempFolder& folder)
{
    return TakeTreeSnapshot(folder.GetFsPath());
}

wxFileName DirOf(const fs::path& folder)
{
    return wxFileName::DirName(wxString::FromUTF8(folder.string()));
}

// The folder held, as the catalogue holds a folder a save goes into.
HeldFolder HoldFolderAt(const fs::path& folder)
{
    return HeldFolder(folder, false);
}

// A folder's path as failures begin with it.
wxString ShownFolder(const fs::path& folder)
{
    return WithSeparator(wxString::FromUTF8(folder.string()));
}

void MakeReadOnly(const TempFolder& folder, const wxString& name)
{
    ASSERT_EQ(::chmod(folder.GetFilePath(name).utf8_str(), 0444), 0);
}

class SaveSequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sample's unique ids, as in a process of its own, whatever ran
        // before: the tests look for records by their stored ids.
        counterBefore = ResetUniqueIdCounterForTests(0);
        SampleOptions options;
        options.persons = persons;
        // The sample files are not in saved order: one save puts them so.
        ASSERT_TRUE(WriteSavedSample(Dir(source), options));
        fs::create_directories(source.GetFsPath() / "edt" / "deeper");
        fs::create_directories(source.GetFsPath() / "lnc");
        ASSERT_TRUE(source.WriteFile("edt/a.edt", {1, 2, 3}));
        ASSERT_TRUE(source.WriteFile("edt/deeper/b.DDT", {4}));
        ASSERT_TRUE(source.WriteFile("edt/notes.txt", {5}));
        ASSERT_TRUE(source.WriteFile("lnc/c.lnc", {6, 7}));
    }

    void TearDown() override { ResetUniqueIdCounterForTests(counterBefore); }

    void Load(bool all)
    {
        db.loadAllLanguages = all;
        db.loadPlayingHistories = all;
        db.loadNonPlayingHistories = all;
        ASSERT_TRUE(db.Load(Dir(source), nullptr));
    }

    // Gives the source folder older contents than the loaded database, so
    // that a half-done save would show.
    void WriteOlderFiles()
    {
        SampleOptions options;
        options.persons = 12;
        options.seed = 3;
        TempFolder older;
        ASSERT_TRUE(WriteSampleDatabase(Dir(older), options));
        for (const wxString& name : kDatabaseFiles)
            ASSERT_TRUE(source.WriteFile(name, older.ReadFile(name)));
    }

    // Saves and checks that the stages done match the stage count given.
    bool SaveCounted(const TempFolder& folder, int expectedStages)
    {
        RecordingProgress progress;
        const bool ok = db.Save(Dir(folder), &progress);
        const std::vector<std::string> counts = progress.CallsStartingWith("SetStageCount");
        EXPECT_EQ(counts.size(), 1u);
        if (counts.size() == 1)
        {
            EXPECT_EQ(counts[0], "SetStageCount(" + std::to_string(expectedStages) + ")");
        }
        EXPECT_EQ(progress.StagesDone(), expectedStages);
        return ok;
    }

    int64_t counterBefore = 0;
    // The sample's size.
    int persons = 40;
    TempFolder source;
    Database db;
};
}

TEST_F(SaveSequence, SavingIntoTheSourceFolderReproducesEveryFile)
{
    Load(true);
    const Snapshot before = TakeSnapshot(source);
    ASSERT_TRUE(SaveCounted(source, 74));
    EXPECT_EQ(TakeSnapshot(source), before);
    // The sorting is stable: a second save gives the same bytes again.
    ASSERT_TRUE(db.Save(Dir(source), nullptr));
    EXPECT_EQ(TakeSnapshot(source), before);
}

TEST_F(SaveSequence, SavingIntoTheSourceFolderWithNoOptionCopiesNothing)
{
    Load(false);
    const Snapshot before = TakeSnapshot(source);
    ASSERT_TRUE(SaveCounted(source, 71));
    EXPECT_EQ(TakeSnapshot(source), before);
}

TEST_F(SaveSequence, ANewFolderGetsTheCopiedFilesAndReloadsByteForByte)
{
    Load(false);
    TempFolder target;
    ASSERT_TRUE(SaveCounted(target, 72));
    EXPECT_EQ(db.sourceFolder.GetPath(), target.GetPath());
    EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(target.GetFsPath()));
    for (const wxString& name : kDatabaseFiles)
    {
        SCOPED_TRACE(name.ToStdString());
        EXPECT_EQ(target.ReadFile(name), source.ReadFile(name));
    }
    EXPECT_EQ(target.ReadFile("edt/a.edt"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(target.ReadFile("edt/b.DDT"), (std::vector<uint8_t>{4}));
    EXPECT_EQ(target.ReadFile("lnc/c.lnc"), (std::vector<uint8_t>{6, 7}));
    EXPECT_FALSE(fs::exists(target.GetFsPath() / "edt" / "notes.txt"));
    EXPECT_FALSE(fs::exists(target.GetFsPath() / "edt" / "deeper"));

    // Loaded again with everything and saved elsewhere: the same bytes.
    Database again;
    again.loadAllLanguages = again.loadPlayingHistories = again.loadNonPlayingHistories = true;
    ASSERT_TRUE(again.Load(Dir(target), nullptr));
    TempFolder third;
    ASSERT_TRUE(again.Save(Dir(third), nullptr));
    for (const wxString& name : kDatabaseFiles)
    {
        SCOPED_TRACE(name.ToStdString());
        EXPECT_EQ(third.ReadFile(name), source.ReadFile(name));
    }
}

TEST_F(SaveSequence, EmptySubFoldersAreCreatedWhenTheSourceHasNone)
{
    fs::remove_all(source.GetFsPath() / "edt");
    fs::remove_all(source.GetFsPath() / "lnc");
    Load(false);
    TempFolder target;
    ASSERT_TRUE(db.Save(Dir(target), nullptr));
    EXPECT_TRUE(fs::is_directory(target.GetFsPath() / "edt"));
    EXPECT_TRUE(fs::is_directory(target.GetFsPath() / "lnc"));
}

TEST_F(SaveSequence, WhatIsNotAFolderIsRefusedBeforeAnythingIsWritten)
{
    Load(false);
    const Snapshot before = TakeSnapshot(source);
    const wxFileName cases[] = {wxFileName(), wxFileName(source.GetFilePath("server_db.dat")),
                                wxFileName::DirName(source.GetFilePath("missing"))};
    for (const wxFileName& folder : cases)
    {
        SCOPED_TRACE(folder.GetFullPath().ToStdString());
        EXPECT_FALSE(db.Save(folder, nullptr));
        EXPECT_FALSE(db.HasReadOnlyError());
        EXPECT_EQ(TakeSnapshot(source), before);
    }
}

TEST_F(SaveSequence, ReadOnlyFilesThatTheSaveReplacesRefuseIt)
{
    struct Case
    {
        const char* file;
        bool options;
        bool intoSource;
        bool refused;
        // Given to the save as a file it writes beside the data files.
        bool extra = false;
    };
    const Case cases[] = {
        {"people_db.dat", false, true, true},
        // Neither written nor copied: a save back leaves it alone.
        {"pl_hist_id.dat", false, true, false},
        // Written when its option is set.
        {"pl_hist_id.dat", true, true, true},
        {"lang_db.dat", false, true, false},
        {"lang_db.dat", true, true, true},
        // Copied into another folder.
        {"lang_db.dat", false, false, true},
        {"edt/a.edt", false, false, true},
        // A file in the place of a sub-folder the save makes.
        {"edt", false, false, true},
        // The information file the save writes.
        {"Info.xml", false, true, true, true},
        {"Info.xml", false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.options ? " options" : "") + (c.intoSource ? " source" : " other"));
        Database local;
        local.loadAllLanguages = local.loadPlayingHistories = local.loadNonPlayingHistories = c.options;
        ASSERT_TRUE(local.Load(Dir(source), nullptr));
        TempFolder other;
        const TempFolder& target = c.intoSource ? source : other;
        if (!c.intoSource)
        {
            if (std::string(c.file) != "edt")
                fs::create_directories(other.GetFsPath() / "edt");
            ASSERT_TRUE(other.WriteFile(c.file, {9}));
        }
        if (c.extra && c.intoSource)
        {
            ASSERT_TRUE(source.WriteFile(c.file, {9}));
        }
        MakeReadOnly(target, c.file);
        const Snapshot before = TakeSnapshot(target);
        std::vector<Database::ExtraFile> extras;
        if (c.extra)
            extras.push_back({c.file, "<properties/>"});
        EXPECT_EQ(local.Save(Dir(target), nullptr, extras), !c.refused);
        EXPECT_EQ(local.HasReadOnlyError(), c.refused);
        if (c.refused)
        {
            // The reason names the file as the save lists it.
            EXPECT_EQ(local.GetFailureReason(), ShownFolder(target.GetFsPath()) + c.file + ": the file is read only");
            EXPECT_EQ(TakeSnapshot(target), before);
        }
        ASSERT_EQ(::chmod(target.GetFilePath(c.file).utf8_str(), 0644), 0);
    }
}

// A link is replaced, never written: a link to a read-only file, a link to
// nothing and a link to itself refuse nothing, and what a link leads to
// stays as it was.
TEST_F(SaveSequence, ALinkInTheWayRefusesNothingAsReadOnly)
{
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("locked.dat", {7}));
    MakeReadOnly(outside, "locked.dat");
    const Snapshot outsideBefore = TakeSnapshot(outside);
    struct Case
    {
        const char* file;
        // What the link leads to: a name in the outside folder, or the link
        // itself when null.
        const char* to;
    };
    const Case cases[] = {
        {"people_db.dat", "locked.dat"}, {"people_db.dat", nullptr},  {"lang_db.dat", "locked.dat"},
        {"pl_hist_dt.dat", nullptr},     {"edt/a.edt", "locked.dat"}, {"edt", "locked.dat"},
        {"Target.xml", "locked.dat"},    {"Target.xml", "gone.dat"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " -> " + (c.to ? c.to : "itself"));
        // Each save elsewhere makes its folder the source: each starts anew.
        Load(false);
        TempFolder target;
        const fs::path at = target.GetFsPath() / c.file;
        fs::create_directories(at.parent_path());
        fs::create_symlink(c.to ? outside.GetFsPath() / c.to : at, at);
        EXPECT_TRUE(db.Save(Dir(target), nullptr, {{"Target.xml", "<properties/>"}})) << db.GetFailureReason();
        EXPECT_FALSE(db.HasReadOnlyError());
        EXPECT_EQ(TakeSnapshot(outside), outsideBefore);
        EXPECT_TRUE(std::string(c.file) == "edt" ? fs::is_directory(fs::symlink_status(at)) : IsPlainFile(at));
    }
}

namespace
{
// What a failed step says, by step, with the system's reason it answers.
const std::map<StagedFiles::Step, std::vector<const char*>> kFaultReasons = {
    {StagedFiles::Step::Open, {"the file could not be created: Permission denied"}},
    {StagedFiles::Step::Write, {"the file could not be written: Input/output error"}},
    {StagedFiles::Step::Flush, {"the file could not be written: Input/output error"}},
    {StagedFiles::Step::Sync,
     {"the file could not be written: Input/output error", "the file could not be copied: Input/output error"}},
    {StagedFiles::Step::Rename,
     {"the file could not be replaced: Permission denied", "the folder could not be replaced: Permission denied"}},
    {StagedFiles::Step::SetAside,
     {"the file could not be replaced: Permission denied", "the folder could not be replaced: Permission denied"}},
    {StagedFiles::Step::Copy, {"the file could not be copied: Input/output error"}},
    {StagedFiles::Step::Folder, {"the folder could not be made: Permission denied"}},
    {StagedFiles::Step::Name, {"no temporary name could be chosen: Permission denied"}},
    {StagedFiles::Step::OpenFolder, {"the folder could not be opened: Permission denied"}},
};

// A save with every file step failing in turn.
struct FaultRun
{
    // Every tree that a failed save must leave as it was.
    std::vector<fs::path> trees;
    std::vector<Database::ExtraFile> extras;
    // The reason of a save that fails with no fault; empty when it succeeds.
    wxString refusal;
    // Each fault throws instead of failing its step.
    bool throws = false;
};

// Fails each file step of a save into target in turn, then lets the save
// run whole; the kinds of step met are returned.
std::map<StagedFiles::Step, int> ExpectEveryFaultLeavesTheTrees(Database& db, const fs::path& target,
                                                                const FaultRun& run)
{
    std::vector<Snapshot> before;
    for (const fs::path& tree : run.trees)
        before.push_back(TakeTreeSnapshot(tree));
    const auto expectTreesAsBefore = [&] {
        for (size_t t = 0; t < run.trees.size(); ++t)
        {
            EXPECT_EQ(TakeTreeSnapshot(run.trees[t]), before[t]) << run.trees[t];
        }
    };
    // A failed save changes nothing of what the source holds.
    const FolderIdentity source = db.GetSourceFolder().GetIdentity();
    std::map<StagedFiles::Step, int> kinds;
    for (int i = 0; i < 100000; ++i)
    {
        StepFaults plan(i, run.throws);
        bool saved = false;
        EXPECT_NO_THROW(saved = db.Save(DirOf(target), nullptr, run.extras));
        kinds = plan.kinds;
        const wxString reason = db.GetFailureReason();
        if (plan.calls <= i)
        {
            // No step failed: the save runs whole.
            EXPECT_GT(i, 0);
            EXPECT_EQ(saved, run.refusal.empty()) << reason;
            if (!run.refusal.empty())
            {
                EXPECT_EQ(reason, run.refusal);
                expectTreesAsBefore();
            }
            break;
        }
        SCOPED_TRACE("fault " + std::to_string(i) + " at step " + std::to_string(static_cast<int>(plan.failed)));
        EXPECT_FALSE(saved);
        EXPECT_FALSE(db.HasReadOnlyError());
        EXPECT_EQ(db.GetSourceFolder().GetIdentity(), source);
        expectTreesAsBefore();
        // The reason names the file by the folder's path and what could not
        // be done with it.
        EXPECT_TRUE(reason.StartsWith(ShownFolder(target))) << reason;
        if (run.throws)
        {
            EXPECT_TRUE(reason.EndsWith(": there was not enough memory")) << reason;
            continue;
        }
        const std::vector<const char*>& expected = kFaultReasons.at(plan.failed);
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&reason](const char* what) {
            return reason.EndsWith(wxString(": ") + what);
        })) << reason;
    }
    for (StagedFiles::Step step : {StagedFiles::Step::Open, StagedFiles::Step::Write, StagedFiles::Step::Flush,
                                   StagedFiles::Step::Sync, StagedFiles::Step::Rename})
        EXPECT_TRUE(kinds[step] > 0 || (!run.refusal.empty() && step == StagedFiles::Step::Rename))
            << static_cast<int>(step);
    return kinds;
}

std::map<StagedFiles::Step, int> ExpectEveryFaultLeavesTheFolder(Database& db, const TempFolder& target,
                                                                 const std::vector<Database::ExtraFile>& extras = {})
{
    FaultRun run;
    run.trees = {target.GetFsPath()};
    run.extras = extras;
    return ExpectEveryFaultLeavesTheTrees(db, target.GetFsPath(), run);
}
}

TEST_F(SaveSequence, AFailureAtAnyFileStepLeavesTheSourceFolderAsItWas)
{
    Load(true);
    WriteOlderFiles();
    // The information file is staged with the data files, over the one there.
    ASSERT_TRUE(source.WriteFile("Source.xml", {'o', 'l', 'd'}));
    ExpectEveryFaultLeavesTheFolder(db, source, {{"Source.xml", "<properties/>"}});
}

// Into a folder that holds another database, whose kit and competition
// files the save does not write: they go with the commit, and a failed
// commit puts them back.
TEST_F(SaveSequence, AFailureAtAnyFileStepLeavesAnotherFolderAsItWas)
{
    Load(false);
    TempFolder target;
    ASSERT_TRUE(target.WriteFile("server_db.dat", {1, 2}));
    ASSERT_TRUE(target.WriteFile("pl_hist_dt.dat", {3}));
    fs::create_directories(target.GetFsPath() / "edt" / "deep");
    fs::create_directories(target.GetFsPath() / "lnc");
    ASSERT_TRUE(target.WriteFile("edt/deep/od.edt", {4}));
    ASSERT_TRUE(target.WriteFile("lnc/other.lnc", {5}));
    EXPECT_GT(ExpectEveryFaultLeavesTheFolder(db, target, {{"Target.xml", "<properties/>"}})[StagedFiles::Step::Copy],
              0);
    const Snapshot saved = TakeTreeSnapshot(target.GetFsPath());
    for (const char* gone : {"edt/deep/od.edt", "edt/deep", "lnc/other.lnc"})
        EXPECT_EQ(saved.count(gone), 0u) << gone;
}

// An exception at any step (an allocation that fails) fails the save: the
// folders stay as they were and nothing escapes.
TEST_F(SaveSequence, AnExceptionAtAnyFileStepFailsTheSaveCleanly)
{
    struct Case
    {
        const char* label;
        bool intoSource;
    };
    for (const Case c : {Case{"into its own folder", true}, Case{"into another folder", false}})
    {
        SCOPED_TRACE(c.label);
        Load(c.intoSource);
        TempFolder other;
        const TempFolder& target = c.intoSource ? source : other;
        // A link in the place of a sub-folder, replaced by the commit.
        if (!c.intoSource)
            fs::create_directory_symlink(source.GetFsPath() / "lnc", other.GetFsPath() / "lnc");
        FaultRun run;
        run.trees = {target.GetFsPath(), source.GetFsPath()};
        run.extras = {{"Target.xml", "<properties/>"}};
        run.throws = true;
        ExpectEveryFaultLeavesTheTrees(db, target.GetFsPath(), run);
    }
}

// What a save into another folder copies is read through what the load
// held. What was missing or no regular file at the load (a file of a
// history triple of which another file was there, a sub-folder that is a
// link or no folder) fails the save, naming it by the source's path with
// the system's reason, and nothing changes; what stands at a kept file's
// name after the load is never read: the copy is the loaded file's bytes.
// The save never writes a database that does not load.
TEST_F(SaveSequence, AFileToBeCopiedIsReadThroughWhatTheLoadHeld)
{
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("elsewhere.dat", {1, 2}));
    const auto removed = [](const fs::path&) {};
    const auto folder = [](const fs::path& at) { fs::create_directory(at); };
    const auto dangling = [&outside](const fs::path& at) { fs::create_symlink(outside.GetFsPath() / "gone", at); };
    const auto elsewhere = [&outside](const fs::path& at) {
        fs::create_symlink(outside.GetFsPath() / "elsewhere.dat", at);
    };
    struct Case
    {
        const char* entry;
        const char* label;
        // What takes its place; a pipe when empty.
        std::function<void(const fs::path& at)> make;
        bool beforeTheLoad;
        // What the failure says after the source's path; the save succeeds
        // when null.
        const char* reason;
    };
    const char* const notRead = ": the file to be copied could not be read: ";
    const Case cases[] = {
        {"pl_hist_dt.dat", "removed", removed, true, "No such file or directory"},
        {"pl_hist_dt.dat", "a pipe", {}, true, "Not a regular file"},
        {"pl_hist_dt.dat", "a folder", folder, true, "Is a directory"},
        {"pl_hist_dt.dat", "a dangling link", dangling, true, "No such file or directory"},
        {"non_pl_hist_index.dat", "a link to itself", [](const fs::path& at) { fs::create_symlink(at, at); }, true,
         "Too many levels of symbolic links"},
        {"edt", "a link to a folder",
         [&outside](const fs::path& at) { fs::create_directory_symlink(outside.GetFsPath(), at); }, true,
         "the folder to be copied is a link"},
        {"edt", "a file", [](const fs::path& at) { std::ofstream(at) << "x"; }, true,
         "the folder to be copied could not be read: Not a directory"},
        {"lang_db.dat", "removed", removed, false, nullptr},
        {"lang_db.dat", "a pipe", {}, false, nullptr},
        {"lang_db.dat", "a folder", folder, false, nullptr},
        {"lang_db.dat", "a link elsewhere", elsewhere, false, nullptr},
        {"pl_hist_dt.dat", "removed", removed, false, nullptr},
        {"non_pl_hist_dt.dat", "a link elsewhere", elsewhere, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + ", " + c.label + (c.beforeTheLoad ? " before the load" : " after it"));
        TempFolder copy;
        fs::copy(source.GetFsPath(), copy.GetFsPath(), fs::copy_options::recursive);
        const fs::path at = copy.GetFsPath() / c.entry;
        const std::vector<uint8_t> bytes = IsPlainFile(at) ? copy.ReadFile(c.entry) : std::vector<uint8_t>();
        std::optional<PipeWatchdog> pipe;
        const auto damage = [&] {
            fs::remove_all(at);
            if (c.make)
                c.make(at);
            else
                ASSERT_TRUE(pipe.emplace(at.string()).IsOk());
        };
        Database local;
        if (c.beforeTheLoad)
            damage();
        ASSERT_TRUE(local.Load(Dir(copy), nullptr)) << local.GetFailureReason();
        if (!c.beforeTheLoad)
            damage();
        TempFolder target;
        const Snapshot before = TakeSnapshot(target);
        const Snapshot sourceBefore = TakeSnapshot(copy);
        const bool saved = local.Save(Dir(target), nullptr, {{"Target.xml", "<properties/>"}});
        EXPECT_FALSE(local.HasReadOnlyError());
        EXPECT_FALSE(pipe && pipe->Fired()) << "the save waited on the pipe";
        EXPECT_EQ(TakeSnapshot(copy), sourceBefore);
        if (c.reason)
        {
            EXPECT_FALSE(saved);
            const bool file = std::string(c.entry) != "edt";
            EXPECT_EQ(local.GetFailureReason().utf8_string(),
                      (ShownFolder(copy.GetFsPath()) + c.entry + (file ? notRead : "/: ") + c.reason).utf8_string());
            EXPECT_EQ(TakeSnapshot(target), before);
            EXPECT_EQ(local.GetSourceFolder().GetIdentity(), GetFolderIdentity(copy.GetFsPath()));
            continue;
        }
        EXPECT_TRUE(saved) << local.GetFailureReason();
        EXPECT_EQ(target.ReadFile(c.entry), bytes);
        Database again;
        EXPECT_TRUE(again.Load(Dir(target), nullptr)) << again.GetFailureReason();
    }
}

// What a save copies: a history triple none of whose files is there is
// left out; a link to a file elsewhere gives a file of the saved folder's
// own, with the bytes it led to.
TEST_F(SaveSequence, TheCopiesAreFilesOfTheSavedFoldersOwn)
{
    TempFolder outside;
    fs::copy_file(source.GetFsPath() / "lang_db.dat", outside.GetFsPath() / "lang_db.dat");
    fs::remove(source.GetFsPath() / "lang_db.dat");
    fs::create_symlink(outside.GetFsPath() / "lang_db.dat", source.GetFsPath() / "lang_db.dat");
    fs::rename(source.GetFsPath() / "edt" / "a.edt", outside.GetFsPath() / "a.edt");
    fs::create_symlink(outside.GetFsPath() / "a.edt", source.GetFsPath() / "edt" / "a.edt");
    for (const char* name : {"non_pl_hist_index.dat", "non_pl_hist_id.dat", "non_pl_hist_dt.dat"})
        fs::remove(source.GetFsPath() / name);
    Load(false);
    const Snapshot outsideBefore = TakeSnapshot(outside);
    TempFolder target;
    ASSERT_TRUE(db.Save(Dir(target), nullptr)) << db.GetFailureReason();
    for (const char* name : {"lang_db.dat", "edt/a.edt", "pl_hist_dt.dat"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsPlainFile(target.GetFsPath() / name));
    }
    EXPECT_EQ(target.ReadFile("lang_db.dat"), outside.ReadFile("lang_db.dat"));
    EXPECT_EQ(target.ReadFile("edt/a.edt"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target.GetFsPath() / "non_pl_hist_dt.dat")));
    EXPECT_EQ(TakeSnapshot(outside), outsideBefore);
    Database again;
    EXPECT_TRUE(again.Load(Dir(target), nullptr)) << again.GetFailureReason();
}

TEST_F(SaveSequence, ARenameRefusedAtCommitPutsEveryReplacedFileBack)
{
    Load(true);
    WriteOlderFiles();
    // The staged temporary of one file is gone when the commit starts, so
    // the system refuses that rename; files staged before it are renamed
    // first and must be put back.
    for (const char* gone : {"people_db.dat", "server_db.dat", "lang_db.dat", "pl_hist_index.dat"})
    {
        SCOPED_TRACE(gone);
        const Snapshot before = TakeSnapshot(source);
        const fs::path temporary = source.GetFsPath() / (std::string(".") + gone + ".gs2007-saving");
        int renames = 0;
        bool removed = false;
        const StagedFaultHook hook([&](StagedFiles::Step step) {
            if (step == StagedFiles::Step::Rename && renames++ == 0)
                removed = fs::remove(temporary);
            return false;
        });
        EXPECT_FALSE(db.Save(Dir(source), nullptr));
        EXPECT_TRUE(removed);
        EXPECT_FALSE(db.HasReadOnlyError());
        EXPECT_EQ(TakeSnapshot(source), before);
    }
}

namespace
{
// The record a reference names, by kind and unique id; "-" for none.
std::string Named(const DatabaseRecord* record)
{
    return record ? std::to_string(record->GetType()) + ":" + std::to_string(record->GetUniqueId()) : "-";
}

// What the references to continents, nations, regions, languages and
// competitions name, by the record that holds them.
std::map<std::string, std::string> References(const Database& db)
{
    std::map<std::string, std::string> refs;
    const auto each = [&refs](auto& table, const char* what, auto get) {
        for (int32_t i = 0; i < table.GetCount(); ++i)
            if (const auto* record = table.GetAt(i))
                refs[Named(record) + " " + what] = Named(get(*record));
    };
    each(*db.awardTable, "continent", [](const Award& a) { return a.GetContinent(); });
    each(*db.awardTable, "competition", [](const Award& a) { return a.GetCompetition(); });
    each(*db.competitionTable, "continent", [](const Competition& c) { return c.GetContinent(); });
    each(*db.competitionTable, "nation", [](const Competition& c) { return c.GetNation(); });
    each(*db.nationTable, "continent", [](const Nation& n) { return n.GetContinent(); });
    each(*db.nationTable, "region", [](const Nation& n) { return n.GetRegion(); });
    each(*db.clubTable, "nation", [](const Club& c) { return c.GetNation(); });
    each(*db.clubTable, "division", [](const Club& c) { return c.GetDivision(); });
    each(*db.cityTable, "nation", [](const City& c) { return c.GetNation(); });
    each(*db.cityTable, "language", [](const City& c) { return c.GetLanguageRecord(); });
    each(*db.firstNameTable, "nation", [](const PersonName& n) { return n.GetNation(); });
    return refs;
}

// Stores another database id for the record at position in a main file:
// a record ends with its database id and its unique id.
void StoreId(std::vector<uint8_t>& file, const DatabaseRecord& record, int32_t position, int32_t storedId)
{
    const std::vector<uint8_t> ids = ByteBuilder().i32(position).i32(record.GetUniqueId()).bytes();
    const auto at = std::search(file.begin(), file.end(), ids.begin(), ids.end());
    ASSERT_NE(at, file.end()) << Named(&record);
    ASSERT_EQ(std::search(at + 1, file.end(), ids.begin(), ids.end()), file.end()) << Named(&record);
    const std::vector<uint8_t> stored = ByteBuilder().i32(storedId).bytes();
    std::copy(stored.begin(), stored.end(), at);
}
}

TEST_F(SaveSequence, StoredIdsThatAreNotPositionsNeverReachAReference)
{
    Load(true);
    const std::map<std::string, std::string> loaded = References(db);
    // Tables the sorting steps do not name, each with ids below zero, past
    // its end and of another record's position.
    struct Stored
    {
        BaseDatabaseTable* table;
        int32_t position;
        int32_t id;
    };
    const Stored stored[] = {
        {db.continentTable, 5, -5},   {db.continentTable, 1, 1000}, {db.continentTable, 2, 3},
        {db.nationTable, 0, -2},      {db.nationTable, 1, 4000},    {db.nationTable, 3, 0},
        {db.competitionTable, 1, -1}, {db.competitionTable, 2, 77}, {db.competitionTable, 4, 0},
    };
    std::vector<uint8_t> file = source.ReadFile(DataFileNames::kMainFile);
    std::vector<std::string> patched;
    for (const Stored& s : stored)
    {
        ASSERT_LT(s.position, s.table->GetCount());
        StoreId(file, *s.table->GetRecord(s.position), s.position, s.id);
        patched.push_back(Named(s.table->GetRecord(s.position)));
    }
    ASSERT_TRUE(source.WriteFile(DataFileNames::kMainFile, file));
    // Something refers to each of the records given another id.
    for (const std::string& name : patched)
    {
        const bool named =
            std::any_of(loaded.begin(), loaded.end(), [&](const auto& ref) { return ref.second == name; });
        EXPECT_TRUE(named) << name;
    }

    Database first;
    first.loadAllLanguages = first.loadPlayingHistories = first.loadNonPlayingHistories = true;
    ASSERT_TRUE(first.Load(Dir(source), nullptr));
    EXPECT_EQ(first.continentTable->GetRecord(5)->GetDatabaseId(), -5);
    EXPECT_EQ(References(first), loaded);

    TempFolder saved;
    RecordingProgress progress;
    ASSERT_TRUE(first.Save(Dir(saved), &progress));
    EXPECT_EQ(progress.StagesDone(), 75);
    // Every id is a position again; people stand in nation order.
    for (BaseDatabaseTable* table : first.GetRecordTables())
    {
        for (int32_t i = 0; table != first.personTable && i < table->GetCount(); ++i)
        {
            ASSERT_EQ(table->GetRecord(i)->GetDatabaseId(), i);
        }
    }

    Database second;
    second.loadAllLanguages = second.loadPlayingHistories = second.loadNonPlayingHistories = true;
    ASSERT_TRUE(second.Load(Dir(saved), nullptr));
    EXPECT_EQ(References(second), loaded);
    // Saved again: the same bytes.
    TempFolder again;
    ASSERT_TRUE(second.Save(Dir(again), nullptr));
    for (const wxString& name : kDatabaseFiles)
    {
        SCOPED_TRACE(name.ToStdString());
        EXPECT_EQ(again.ReadFile(name), saved.ReadFile(name));
    }
}

namespace
{
// Every entry below the folder by its kind: a link by its target, a folder,
// a pipe, a file by its bytes; nothing is opened but a regular file.
std::map<std::string, std::string> Entries(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it); it.increment(error))
    {
        const std::string name = fs::relative(it->path(), root).generic_string();
        const fs::file_status status = fs::symlink_status(it->path(), error);
        if (fs::is_symlink(status))
            entries[name] = "-> " + fs::read_symlink(it->path(), error).string();
        else if (fs::is_directory(status))
            entries[name] = "folder";
        else if (fs::is_regular_file(status))
        {
            std::ifstream in(it->path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        else
            entries[name] = "other";
    }
    return entries;
}

std::vector<std::string> Sorted(const std::vector<wxString>& names)
{
    std::vector<std::string> sorted;
    for (const wxString& name : names)
        sorted.push_back(name.utf8_string());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The files below the folder with their inode numbers.
std::map<std::string, uintmax_t> Inodes(const fs::path& root)
{
    std::map<std::string, uintmax_t> inodes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        struct stat st = {};
        if (entry.is_regular_file() && ::stat(entry.path().c_str(), &st) == 0)
            inodes[fs::relative(entry.path(), root).generic_string()] = st.st_ino;
    }
    return inodes;
}
}

// The list a save gives of the files it writes is what it writes: every
// file it renames into place has a new inode, and nothing else has.
TEST_F(SaveSequence, TheSavedFileNamesAreTheFilesTheSaveWrites)
{
    const std::vector<std::string> main = {"client_db.dat", "people_db.dat", "server_db.dat"};
    std::vector<std::string> everything = {"edt/a.edt", "edt/b.DDT", "lnc/c.lnc"};
    for (const wxString& name : kDatabaseFiles)
        everything.push_back(name.utf8_string());
    std::sort(everything.begin(), everything.end());
    std::vector<std::string> all = {"lang_db.dat"};
    for (const wxString& name : kDatabaseFiles)
        if (name.StartsWith("pl_") || name.StartsWith("non_"))
            all.push_back(name.utf8_string());
    all.insert(all.end(), main.begin(), main.end());
    std::sort(all.begin(), all.end());
    struct Case
    {
        const char* label;
        bool options;
        bool intoSource;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"into its own folder", false, true, main},
        {"into its own folder, every option", true, true, all},
        {"into another folder", false, false, everything},
        {"into another folder, every option", true, false, everything},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Database local;
        local.loadAllLanguages = local.loadPlayingHistories = local.loadNonPlayingHistories = c.options;
        ASSERT_TRUE(local.Load(Dir(source), nullptr));
        TempFolder other;
        const TempFolder& target = c.intoSource ? source : other;
        const std::vector<std::string> listed = Sorted(local.GetSavedFileNames(HoldFolderAt(target.GetFsPath())));
        EXPECT_EQ(listed, c.written);
        const std::map<std::string, uintmax_t> before = Inodes(target.GetFsPath());
        ASSERT_TRUE(local.Save(Dir(target), nullptr));
        std::vector<std::string> renamed;
        for (const auto& [name, inode] : Inodes(target.GetFsPath()))
            if (!before.count(name) || before.at(name) != inode)
                renamed.push_back(name);
        EXPECT_EQ(renamed, listed);
    }
}

// A file of the save takes the place of whatever is at its name, never
// writing through it: a link (to a file, or to nothing), a pipe, an empty
// folder. A folder with files in it refuses the save, and nothing changes.
TEST_F(SaveSequence, AnExtraFileTakesThePlaceOfWhatIsThereNeverWritingThroughIt)
{
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("theirs.xml", {'t'}));
    const std::string theirs = outside.GetFilePath("theirs.xml").utf8_string();
    const std::string missing = outside.GetFilePath("missing.xml").utf8_string();
    struct Case
    {
        const char* label;
        std::function<void(const fs::path&)> make;
        bool saved;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, true},
        {"a file", [](const fs::path& at) { std::ofstream(at) << "old"; }, true},
        {"a link to a file elsewhere", [&](const fs::path& at) { fs::create_symlink(theirs, at); }, true},
        {"a link to nothing", [&](const fs::path& at) { fs::create_symlink(missing, at); }, true},
        {"a pipe", {}, true},
        {"an empty folder", [](const fs::path& at) { fs::create_directory(at); }, true},
        {"a folder with a file in it",
         [](const fs::path& at) {
             fs::create_directory(at);
             std::ofstream(at / "mine.txt") << "mine";
         },
         false},
    };
    const std::string info = "<properties/>";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each save elsewhere makes its folder the source: each starts anew.
        Load(false);
        TempFolder target;
        const fs::path at = target.GetFsPath() / "Target.xml";
        // A pipe that nothing writes to.
        std::optional<PipeWatchdog> pipe;
        if (c.make)
            c.make(at);
        else
            ASSERT_TRUE(pipe.emplace(at.string()).IsOk());
        const auto before = Entries(target.GetFsPath());
        std::vector<std::string> expected = Sorted(db.GetSavedFileNames(HoldFolderAt(target.GetFsPath())));
        const bool saved = db.Save(Dir(target), nullptr, {{"Target.xml", info}});
        EXPECT_FALSE(pipe && pipe->Fired()) << "the save waited on the pipe";
        EXPECT_EQ(saved, c.saved) << db.GetFailureReason();
        EXPECT_EQ(outside.ReadFile("theirs.xml"), std::vector<uint8_t>{'t'});
        EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
        if (!c.saved)
        {
            EXPECT_EQ(db.GetFailureReason(),
                      ShownFolder(target.GetFsPath()) + "Target.xml: a folder with files in it is in the file's place");
            EXPECT_EQ(Entries(target.GetFsPath()), before);
            continue;
        }
        const auto after = Entries(target.GetFsPath());
        EXPECT_EQ(after.at("Target.xml"), info);
        // The data files and the sub-folders beside it, and no temporary.
        std::vector<std::string> names;
        for (const auto& entry : after)
            names.push_back(entry.first);
        expected.insert(expected.end(), {"Target.xml", "edt", "lnc"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

// When the last file of a save cannot be put in place, every file renamed
// before it goes back, and what was at its own name stays.
TEST_F(SaveSequence, AnExtraFileThatCannotBePutInPlacePutsEveryFileBack)
{
    Load(true);
    WriteOlderFiles();
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("theirs.xml", {'t'}));
    // A data file renamed before it, a link to nothing, comes back too.
    fs::remove(source.GetFsPath() / "client_db.dat");
    fs::create_symlink(outside.GetFsPath() / "missing.dat", source.GetFsPath() / "client_db.dat");
    const fs::path at = source.GetFsPath() / "Source.xml";
    // A pipe that nothing writes to where none is made.
    const std::function<void()> makes[] = {
        [&] { fs::create_symlink(outside.GetFsPath() / "theirs.xml", at); },
        [&] { fs::create_symlink(outside.GetFsPath() / "missing.xml", at); },
        {},
        [&] { fs::create_directory(at); },
        [&] { std::ofstream(at) << "old"; },
    };
    for (const auto& make : makes)
    {
        SCOPED_TRACE(&make - makes);
        std::error_code error;
        fs::remove(at, error);
        std::optional<PipeWatchdog> pipe;
        if (make)
            make();
        else
            ASSERT_TRUE(pipe.emplace(at.string()).IsOk());
        const auto before = Entries(source.GetFsPath());
        // The extra file is renamed last.
        const size_t files = db.GetSavedFileNames(db.GetSourceFolder()).size() + 1;
        size_t renames = 0;
        const StagedFaultHook hook(
            [&](StagedFiles::Step step) { return step == StagedFiles::Step::Rename && ++renames == files; });
        EXPECT_FALSE(db.Save(Dir(source), nullptr, {{"Source.xml", "<properties/>"}}));
        EXPECT_EQ(renames, files);
        EXPECT_EQ(db.GetFailureReason(),
                  ShownFolder(source.GetFsPath()) + "Source.xml: the file could not be replaced: Permission denied");
        EXPECT_EQ(Entries(source.GetFsPath()), before);
        EXPECT_EQ(outside.ReadFile("theirs.xml"), std::vector<uint8_t>{'t'});
        EXPECT_FALSE(pipe && pipe->Fired()) << "the save waited on the pipe";
    }
}

namespace
{
// Where a save into another folder meets what was planted: what links lead
// to, and every folder that must stay as it was.
class SavePlanted : public SaveSequence
{
protected:
    void SetUp() override
    {
        // Small, as every case saves many times: few persons, one history
        // triple and one file in each sub-folder.
        persons = 4;
        SaveSequence::SetUp();
        for (const char* name : {"non_pl_hist_index.dat", "non_pl_hist_id.dat", "non_pl_hist_dt.dat"})
            fs::remove(source.GetFsPath() / name);
        fs::remove_all(source.GetFsPath() / "edt" / "deeper");
        for (const char* name : {"a.edt", "c.lnc", "server_db.dat", "lang_db.dat", "notes.txt"})
            ASSERT_TRUE(outside.WriteFile(name, {'o', 'u', 't'}));
        // Two other databases: one the user lists, one installed.
        for (const TempFolder* other : {&listed, &installed})
            fs::copy(source.GetFsPath(), other->GetFsPath(), fs::copy_options::recursive);
    }

    // Plants each object at place in a new folder, fails every step of a
    // save into it in turn, then saves it whole.
    void SaveOverEachPlantedObject(const std::string& place, bool folderPlace)
    {
        const PlantTargets targets = {outside.GetFsPath(), listed.GetFsPath(), installed.GetFsPath(),
                                      source.GetFsPath()};
        for (const PlantedEntry& planted : PlantedEntries())
        {
            SCOPED_TRACE(planted.label);
            // Each save elsewhere makes its folder the source: each starts
            // anew.
            Load(false);
            TempFolder target;
            const fs::path at = target.GetFsPath() / place;
            fs::create_directories(at.parent_path());
            std::optional<PipeWatchdog> pipe;
            ASSERT_TRUE(Plant(planted, at, place, targets, pipe));
            const bool blocks = planted.kind == PlantedKind::FolderWithFiles;
            const std::vector<wxString> saved = db.GetSavedFileNames(HoldFolderAt(target.GetFsPath()));
            FaultRun run;
            run.trees = {target.GetFsPath(), source.GetFsPath(), outside.GetFsPath(), listed.GetFsPath(),
                         installed.GetFsPath()};
            run.extras = {{"Target.xml", "<properties/>"}};
            if (blocks && !folderPlace)
                run.refusal = ShownFolder(target.GetFsPath()) + wxString::FromUTF8(place) +
                              ": a folder with files in it is in the file's place";
            std::vector<Snapshot> others;
            for (size_t i = 1; i < run.trees.size(); ++i)
                others.push_back(TakeTreeSnapshot(run.trees[i]));

            ExpectEveryFaultLeavesTheTrees(db, target.GetFsPath(), run);
            EXPECT_FALSE(pipe && pipe->Fired()) << "the save waited on the pipe";
            for (size_t i = 1; i < run.trees.size(); ++i)
            {
                EXPECT_EQ(TakeTreeSnapshot(run.trees[i]), others[i - 1]) << run.trees[i];
            }
            if (!run.refusal.empty())
                continue;
            // Every file saved is a regular file of the folder's own, in real
            // folders, and no temporary is left.
            for (const wxString& name : saved)
                EXPECT_TRUE(IsPlainFile(target.GetFsPath() / name.utf8_string())) << name;
            EXPECT_TRUE(IsPlainFile(target.GetFsPath() / "Target.xml"));
            for (const char* folder : {"edt", "lnc"})
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(target.GetFsPath() / folder))) << folder;
            for (const auto& [name, what] : TakeTreeSnapshot(target.GetFsPath()))
                EXPECT_TRUE(name.find(".gs2007-saving") == std::string::npos && name.find(".replaced") == std::string::npos)
                    << name;
            if (blocks)
            {
                EXPECT_EQ(target.ReadFile(wxString::FromUTF8(place) + "/mine.txt"),
                          (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
            }
            // The saved database loads on its own.
            Database again;
            EXPECT_TRUE(again.Load(Dir(target), nullptr)) << again.GetFailureReason();
        }
    }

    TempFolder outside;
    TempFolder listed;
    TempFolder installed;
};
}

// A link (to a folder, to another database, to the loaded database's own
// folder, to nothing, to itself), a file or a pipe in the place of "edt" or
// "lnc" is replaced by a real folder, never written through; a real folder
// is used as it is. Every failed step leaves every folder as it was.
TEST_F(SavePlanted, InThePlaceOfEdt)
{
    SaveOverEachPlantedObject("edt", true);
}

TEST_F(SavePlanted, InThePlaceOfLnc)
{
    SaveOverEachPlantedObject("lnc", true);
}

// Whatever stands in a file's place is replaced by the file, the link
// itself and never its target; a folder with files in it refuses the save.
TEST_F(SavePlanted, InThePlaceOfADataFile)
{
    SaveOverEachPlantedObject("server_db.dat", false);
}

TEST_F(SavePlanted, InThePlaceOfTheCopiedLanguageFile)
{
    SaveOverEachPlantedObject("lang_db.dat", false);
}

TEST_F(SavePlanted, InThePlaceOfACopiedKitFile)
{
    SaveOverEachPlantedObject("edt/a.edt", false);
}

TEST_F(SavePlanted, InThePlaceOfTheInformationFile)
{
    SaveOverEachPlantedObject("Target.xml", false);
}

// The folder a save checked is the folder it writes into: held from the
// check, it takes the save even after its name was moved aside and a link
// to an installed database put in its place, and what the link leads to
// stays as it was.
TEST_F(SavePlanted, AFolderSwappedAfterItsCheckIsNeverWrittenThrough)
{
    struct Case
    {
        const char* label;
        // The loaded database's own folder (File > Save), else another one
        // (Save As over an existing database).
        bool own;
    };
    const FolderIdentity installedIdentity = GetFolderIdentity(installed.GetFsPath());
    const FolderRefusal refuse = [&](const FolderIdentity& identity) { return identity == installedIdentity; };
    for (const Case c : {Case{"another folder", false}, Case{"its own folder", true}})
    {
        SCOPED_TRACE(c.label);
        TempFolder parent;
        const fs::path at = parent.GetFsPath() / "N8";
        const fs::path aside = parent.GetFsPath() / "N8.aside";
        fs::copy(c.own ? source.GetFsPath() : listed.GetFsPath(), at, fs::copy_options::recursive);
        Database local;
        ASSERT_TRUE(local.Load(c.own ? DirOf(at) : Dir(source), nullptr));
        HeldFolder held;
        ASSERT_TRUE(held.Open(at, false));
        fs::rename(at, aside);
        fs::create_directory_symlink(installed.GetFsPath(), at);
        // Nothing of the folder now at the loaded one's path is copied.
        ASSERT_TRUE(installed.WriteFile("edt/installed.edt", {'i'}));
        const Snapshot installedBefore = TakeTreeSnapshot(installed.GetFsPath());
        const Snapshot sourceBefore = TakeTreeSnapshot(source.GetFsPath());

        EXPECT_TRUE(local.Save(held, nullptr, {{"N8.xml", "<properties/>"}}, refuse)) << local.GetFailureReason();
        EXPECT_EQ(TakeTreeSnapshot(installed.GetFsPath()), installedBefore);
        EXPECT_EQ(TakeTreeSnapshot(source.GetFsPath()), sourceBefore);
        EXPECT_TRUE(fs::is_symlink(at));
        const Snapshot saved = TakeTreeSnapshot(aside);
        EXPECT_EQ(saved.at("N8.xml"), "file 644 13 '<properties/>'");
        EXPECT_EQ(saved.count("edt/installed.edt"), 0u);
        fs::remove(installed.GetFsPath() / "edt" / "installed.edt");
        for (const wxString& name : local.GetSavedFileNames(HoldFolderAt(aside)))
            EXPECT_TRUE(IsPlainFile(aside / name.utf8_string())) << name;
        Database again;
        EXPECT_TRUE(again.Load(DirOf(aside), nullptr)) << again.GetFailureReason();
    }
}

// A folder the save would write into that the refusal names (an installed
// database's: its "edt" bind-mounted on the target's, or any folder by its
// identity) fails the save, naming the folder, and every folder stays as
// it was.
TEST_F(SavePlanted, ARefusedFolderFailsTheSaveNamingIt)
{
    Load(false);
    struct Case
    {
        const char* label;
        // The refused folder inside the target; "" for the target itself.
        const char* refused;
        // The installed database's folder of that name is bind-mounted there.
        bool mount;
    };
    const Case cases[] = {
        {"the folder itself", "", false},
        {"its edt", "edt", false},
        {"its lnc", "lnc", false},
        {"the installed edt bind-mounted on its edt", "edt", true},
    };
    bool skipped = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder target;
        fs::create_directories(target.GetFsPath() / "edt");
        fs::create_directories(target.GetFsPath() / "lnc");
        ASSERT_TRUE(target.WriteFile("edt/mine.edt", {'m'}));
        std::optional<BindMount> mount;
        if (c.mount && !mount.emplace(installed.GetFsPath() / c.refused, target.GetFsPath() / c.refused).IsOk())
        {
            // Only where the tests may mount (as root).
            skipped = true;
            continue;
        }
        const fs::path refused = c.mount ? installed.GetFsPath() / c.refused : target.GetFsPath() / c.refused;
        const FolderIdentity identity = GetFolderIdentity(refused);
        std::vector<Snapshot> before;
        for (const TempFolder* tree : {&target, &installed, &source})
            before.push_back(TakeTreeSnapshot(tree->GetFsPath()));
        HeldFolder held;
        ASSERT_TRUE(held.Open(target.GetFsPath(), false));

        EXPECT_FALSE(db.Save(held, nullptr, {{"Target.xml", "<properties/>"}},
                             [&](const FolderIdentity& asked) { return asked == identity; }));
        const wxString named = held.GetShownPath() + (*c.refused ? wxString(c.refused) + "/" : wxString());
        EXPECT_EQ(db.GetFailureReason(), named + ": the folder is an installed database's");
        size_t tree = 0;
        for (const TempFolder* folder : {&target, &installed, &source})
        {
            EXPECT_EQ(TakeTreeSnapshot(folder->GetFsPath()), before[tree++]) << folder->GetFsPath();
        }
    }
    if (skipped)
        GTEST_SKIP() << "a bind mount needs a system that lets the tests mount";
}

// A folder the user may not read (a fault answers "permission denied" where
// the tests may read everything) fails the save at its first look, naming
// the file or folder and the reason; nothing is tried again and nothing
// changes.
TEST_F(SaveSequence, AFolderTheUserMayNotReadFailsTheSaveAtOnce)
{
    Load(false);
    struct Case
    {
        const char* label;
        StagedFiles::Step denied;
        const char* reason;
    };
    const Case cases[] = {
        {"the folder", StagedFiles::Step::Name, "client_db.dat: no temporary name could be chosen: Permission denied"},
        {"its edt", StagedFiles::Step::OpenFolder, "edt/: the folder could not be opened: Permission denied"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder target;
        fs::create_directories(target.GetFsPath() / "edt");
        ASSERT_TRUE(target.WriteFile("server_db.dat", {1}));
        const Snapshot before = TakeSnapshot(target);
        const Snapshot sourceBefore = TakeSnapshot(source);
        int asked = 0;
        const StagedFaultHook hook([&](StagedFiles::Step step) { return step == c.denied && ++asked > 0; });
        EXPECT_FALSE(db.Save(Dir(target), nullptr));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(db.GetFailureReason(), ShownFolder(target.GetFsPath()) + c.reason);
        EXPECT_EQ(TakeSnapshot(target), before);
        EXPECT_EQ(TakeSnapshot(source), sourceBefore);
    }
}
