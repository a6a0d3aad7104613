#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>

#include "database/Database.h"
#include "database/StagedFiles.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{
// Every entry below a folder: its bytes (empty for folders) and mode.
using Snapshot = std::map<std::string, std::pair<std::string, unsigned>>;

Snapshot TakeSnapshot(const TempFolder& folder)
{
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.GetFsPath()))
    {
        std::string bytes;
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        snapshot[fs::relative(entry.path(), folder.GetFsPath()).string()] = {
            bytes, static_cast<unsigned>(entry.status().permissions())};
    }
    return snapshot;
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
        SampleOptions options;
        options.persons = 40;
        ASSERT_TRUE(WriteSampleDatabase(Dir(source), options));
        // The sample files are not in saved order: one save puts them so.
        Database first;
        first.loadAllLanguages = first.loadPlayingHistories = first.loadNonPlayingHistories = true;
        ASSERT_TRUE(first.Load(Dir(source), nullptr));
        ASSERT_TRUE(first.Save(Dir(source), nullptr));
        fs::create_directories(source.GetFsPath() / "edt" / "deeper");
        fs::create_directories(source.GetFsPath() / "lnc");
        ASSERT_TRUE(source.WriteFile("edt/a.edt", {1, 2, 3}));
        ASSERT_TRUE(source.WriteFile("edt/deeper/b.DDT", {4}));
        ASSERT_TRUE(source.WriteFile("edt/notes.txt", {5}));
        ASSERT_TRUE(source.WriteFile("lnc/c.lnc", {6, 7}));
    }

    void Load(bool all)
    {
        db.loadAllLanguages = all;
        db.loadPlayingHistories = all;
        db.loadNonPlayingHistories = all;
        ASSERT_TRUE(db.Load(Dir(source), nullptr));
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
    EXPECT_TRUE(IsSameFolder(db.sourceFolder, Dir(target)));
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
    };
    const Case cases[] = {
        {"people_db.dat", false, true, true},
        // Not written, but tested all the same.
        {"pl_hist_id.dat", false, true, true},
        // Written when its option is set.
        {"pl_hist_id.dat", true, true, true},
        {"lang_db.dat", false, true, false},
        {"lang_db.dat", true, true, true},
        // Copied into another folder.
        {"lang_db.dat", false, false, true},
        {"edt/a.edt", false, false, true},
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
            fs::create_directories(other.GetFsPath() / "edt");
            ASSERT_TRUE(other.WriteFile(c.file, {9}));
        }
        MakeReadOnly(target, c.file);
        const Snapshot before = TakeSnapshot(target);
        EXPECT_EQ(local.Save(Dir(target), nullptr), !c.refused);
        EXPECT_EQ(local.HasReadOnlyError(), c.refused);
        if (c.refused)
        {
            EXPECT_EQ(TakeSnapshot(target), before);
        }
        ASSERT_EQ(::chmod(target.GetFilePath(c.file).utf8_str(), 0644), 0);
    }
}

namespace
{
// Fails the file step of the given number (counting from 0), counting every
// step it is asked about.
struct FaultPlan
{
    int failAt = -1;
    int calls = 0;
    std::map<StagedFiles::Step, int> kinds;
    StagedFiles::Step failed{};

    void Install()
    {
        StagedFiles::SetFaultHook([this](StagedFiles::Step step) {
            ++kinds[step];
            if (calls++ != failAt)
                return false;
            failed = step;
            return true;
        });
    }
    ~FaultPlan() { StagedFiles::SetFaultHook({}); }
};

// Fails each file step of a save in turn, then lets the save succeed; the
// kinds of step met are returned.
std::map<StagedFiles::Step, int> ExpectEveryFaultLeavesTheFolder(Database& db, const TempFolder& target)
{
    const Snapshot before = TakeSnapshot(target);
    const wxFileName source = db.sourceFolder;
    std::map<StagedFiles::Step, int> kinds;
    for (int i = 0; i < 100000; ++i)
    {
        FaultPlan plan;
        plan.failAt = i;
        plan.Install();
        const bool saved = db.Save(Dir(target), nullptr);
        kinds = plan.kinds;
        if (plan.calls <= i)
        {
            // Every step passed.
            EXPECT_TRUE(saved);
            EXPECT_GT(i, 0);
            break;
        }
        db.sourceFolder = source;
        SCOPED_TRACE("fault " + std::to_string(i) + " at step " + std::to_string(static_cast<int>(plan.failed)));
        EXPECT_FALSE(saved);
        EXPECT_FALSE(db.HasReadOnlyError());
        EXPECT_EQ(TakeSnapshot(target), before);
    }
    for (StagedFiles::Step step : {StagedFiles::Step::Open, StagedFiles::Step::Write, StagedFiles::Step::Flush,
                                   StagedFiles::Step::Sync, StagedFiles::Step::Rename})
        EXPECT_GT(kinds[step], 0) << static_cast<int>(step);
    return kinds;
}
}

TEST_F(SaveSequence, AFailureAtAnyFileStepLeavesTheSourceFolderAsItWas)
{
    Load(true);
    // Older contents, so that a half-done save would show.
    SampleOptions options;
    options.persons = 12;
    options.seed = 3;
    TempFolder older;
    ASSERT_TRUE(WriteSampleDatabase(Dir(older), options));
    for (const wxString& name : kDatabaseFiles)
        ASSERT_TRUE(source.WriteFile(name, older.ReadFile(name)));
    ExpectEveryFaultLeavesTheFolder(db, source);
}

TEST_F(SaveSequence, AFailureAtAnyFileStepLeavesAnotherFolderAsItWas)
{
    Load(false);
    TempFolder target;
    ASSERT_TRUE(target.WriteFile("server_db.dat", {1, 2}));
    ASSERT_TRUE(target.WriteFile("pl_hist_dt.dat", {3}));
    EXPECT_GT(ExpectEveryFaultLeavesTheFolder(db, target)[StagedFiles::Step::Copy], 0);
}
