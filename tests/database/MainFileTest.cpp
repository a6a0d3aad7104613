/*
 * Drives Database::LoadMainFile and SaveMainFile through files that MainFile builds from a Layout,
 * where each test changes one field of the Layout. The fixture writes the bytes into a temporary
 * folder, points the database at that folder and records every progress call. A test can then
 * check both the result and how many stages finished before a load stopped. Saves go to
 * targetFolder and are compared byte for byte with the file MainFile builds for the expected
 * Layout. A test calls progress.Reset() before each load or save whose stages it counts, because
 * Load itself never resets the recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "database/Database.h"
#include "database/records/people/BaseNonPlayingData.h"
#include "database/records/people/BasePlayingData.h"
#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/MainFileBytes.h"
#include "support/RecordingProgress.h"
#include "support/StreamFixtures.h"
#include "support/TempFolder.h"

using main_file::Layout;
using main_file::MainFile;

namespace
{
class MainFileTest : public ::testing::Test
{
protected:
    // Clears whatever an earlier load left before holding the folder again, so each pass of a loop
    // starts from an empty database. The write is checked with EXPECT because a helper that
    // returns a value cannot use ASSERT.
    bool Load(const std::vector<uint8_t>& bytes)
    {
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, bytes));
        db.Clear();
        db.HoldSource(wxFileName::DirName(folder.GetPath()));
        db.progress = &progress;
        return db.LoadMainFile();
    }

    TempFolder folder;
    Database db;
    RecordingProgress progress;
};
}

TEST_F(MainFileTest, EmptyTablesLoadInEveryVersion)
{
    // Every listed version loads from tables with no rows; the refused cases below show that 1015
    // and 1072 fall outside the accepted range.
    for (uint16_t version : {1016, 1017, 1018, 1043, 1044, 1071})
    {
        SCOPED_TRACE(version);
        Layout shape;
        shape.version = version;
        progress.Reset();
        EXPECT_TRUE(Load(MainFile(shape)));
        EXPECT_EQ(db.fileVersion, version);
        // A full main file runs 38 stages; the save test expects the same count and the client
        // save expects 19.
        EXPECT_EQ(progress.StagesDone(), 38);
        // These header dates come from the default Layout and must read the same in every version.
        EXPECT_EQ(db.headerDates[1].GetDay(), 181);
        EXPECT_EQ(db.headerDates[3].GetYear(), 2007);
        EXPECT_EQ(db.headerDates[0].GetExtra(), 1);
    }
}

// A load begins reading the histories there, whose entries name teams and
// competitions: both are read by then, no table after them yet.
TEST_F(MainFileTest, TeamsReadIsCalledOnceTheTeamsAreRead)
{
    EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, MainFile(Layout())));
    ASSERT_TRUE(db.HoldSource(wxFileName::DirName(folder.GetPath())));
    db.progress = &progress;
    std::vector<std::vector<std::string>> messagesAtCalls;
    std::string lastCall;
    // The callback given to LoadMainFile takes a snapshot of the messages set so far and of the
    // last progress call at the moment it runs.
    ASSERT_TRUE(db.LoadMainFile([&] {
        messagesAtCalls.push_back(progress.CallsStartingWith("SetMessage"));
        lastCall = progress.Calls().back();
    }));
    // The callback runs exactly once per load.
    ASSERT_EQ(messagesAtCalls.size(), 1u);
    const std::vector<std::string>& messages = messagesAtCalls[0];
    ASSERT_FALSE(messages.empty());
    // At that moment Teams was the last message and its stage had just finished, so the callback
    // runs after the teams are read and before any later table is started.
    EXPECT_EQ(messages.back(), "SetMessage(Loading Teams)");
    EXPECT_EQ(lastCall, "StageDone");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "SetMessage(Loading Competitions)"), 1);
    // The callback does not disturb the load: all 38 stages still set their message.
    EXPECT_EQ(progress.CallsStartingWith("SetMessage").size(), 38u);
}

TEST_F(MainFileTest, DamagedFilesAreRefused)
{
    struct Case
    {
        const char* name;
        void (*change)(Layout&);
        int stagesDone;
    };
    // Each case breaks one field and gives the stage count expected when the load stops. Header
    // faults stop at 0, a bad separator stops just after the stage of the table before it, and a
    // bad final word fails even after all 38 stages.
    const Case cases[] = {
        {"reserved byte", [](Layout& s) { s.reserved = 1; }, 0},
        {"first header separator", [](Layout& s) { s.headerSeparator1 = 1; }, 0},
        {"second header separator", [](Layout& s) { s.headerSeparator2 = 0x100; }, 0},
        {"separator after regions", [](Layout& s) { s.afterRegions = 1; }, 14},
        {"separator after retirements", [](Layout& s) { s.afterRetirements = 7; }, 33},
        {"separator after club records", [](Layout& s) { s.afterClubRecords = 1; }, 35},
        {"final word", [](Layout& s) { s.finalWord = 1; }, 38},
        {"version 1015", [](Layout& s) { s.version = 1015; }, 0},
        {"version 1072", [](Layout& s) { s.version = 1072; }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Layout shape;
        c.change(shape);
        progress.Reset();
        EXPECT_FALSE(Load(MainFile(shape)));
        EXPECT_EQ(progress.StagesDone(), c.stagesDone);
    }
}

TEST_F(MainFileTest, EveryTruncationFailsCleanly)
{
    Layout shape;
    // One present position weighting of 80 bytes, so the cuts also land inside a weighting
    // element.
    shape.positionWeightings = ByteBuilder().u8(1).u8(1).fill(80, 9).bytes();
    const std::vector<uint8_t> full = MainFile(shape);
    ASSERT_TRUE(Load(full));
    // Every prefix shorter than the whole file must be refused, from the empty file up to the file
    // that lacks only its last byte.
    for (size_t size = 0; size < full.size(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(std::vector<uint8_t>(full.begin(), full.begin() + size)));
    }
}

TEST_F(MainFileTest, MissingFileOrFolderFails)
{
    // First the folder exists but holds no main file; then the folder itself is absent.
    db.HoldSource(wxFileName::DirName(folder.GetPath()));
    EXPECT_FALSE(db.LoadMainFile());
    db.HoldSource(wxFileName::DirName(folder.GetPath() + "/absent"));
    EXPECT_FALSE(db.LoadMainFile());
}

TEST_F(MainFileTest, A1017FileSavesAsTheNewestLayout)
{
    Layout old;
    old.version = 1017;
    ASSERT_TRUE(Load(MainFile(old)));
    EXPECT_EQ(db.jobWeightings->GetCount(), 0u);

    db.targetFolder = wxFileName::DirName(folder.GetPath());
    progress.Reset();
    // Although the loaded file was version 1017, the save writes kCurrentFileVersion, whose bytes
    // equal the default Layout's file.
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(db.fileVersion, kCurrentFileVersion);
    Layout newest;
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), MainFile(newest));
    EXPECT_EQ(progress.StagesDone(), 38);
    EXPECT_EQ(progress.CallsStartingWith("SetMessage(Saving Club Debt)").size(), 1u);
    // Only Saving messages appear, because progress was reset after the load.
    EXPECT_EQ(progress.CallsStartingWith("SetMessage(Loading").size(), 0u);
}

TEST_F(MainFileTest, ClientFileHoldsOnlyTheClientTables)
{
    Layout shape;
    shape.language = 2;
    ASSERT_TRUE(Load(MainFile(shape)));
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    progress.Reset();
    // Passing true writes the client file name, which holds only 19 stages and no teams table; the
    // loaded language is carried over.
    ASSERT_TRUE(db.SaveMainFile(true));

    Layout expected;
    expected.client = true;
    expected.language = 2;
    EXPECT_EQ(folder.ReadFile(DataFileNames::kClientMainFile), MainFile(expected));
    EXPECT_EQ(progress.StagesDone(), 19);
    EXPECT_TRUE(progress.CallsStartingWith("SetMessage(Saving Teams)").empty());
}

TEST_F(MainFileTest, WeightingsKeepPresentElementsAndRefuseBrokenOnes)
{
    Layout shape;
    // Three positions: present, missing, present.
    shape.positionWeightings = ByteBuilder().u8(3).u8(1).fill(80, 1).u8(0).u8(7).fill(80, 2).bytes();
    shape.jobWeightings = ByteBuilder().u8(2).u8(0).u8(1).fill(40, 5).bytes();
    ASSERT_TRUE(Load(MainFile(shape)));
    EXPECT_EQ(db.positionWeightings->GetCount(), 2u);
    EXPECT_EQ(db.jobWeightings->GetCount(), 1u);

    // Written back, every element is present.
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    ASSERT_TRUE(db.SaveMainFile(false));
    Layout saved;
    saved.positionWeightings = ByteBuilder().u8(2).u8(1).u8(1).fill(79, 1).u8(1).u8(1).fill(79, 2).bytes();
    saved.jobWeightings = ByteBuilder().u8(1).u8(1).fill(40, 5).bytes();
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), MainFile(saved));

    // An element cut short fails the header.
    Layout broken;
    // The count is 1 and the element is present, but only 20 bytes follow where the good elements
    // have 80.
    broken.positionWeightings = ByteBuilder().u8(1).u8(1).fill(20, 1).bytes();
    EXPECT_FALSE(Load(MainFile(broken)));
}

TEST_F(MainFileTest, FailedSaveLeavesTheOldFile)
{
    Layout shape;
    ASSERT_TRUE(Load(MainFile(shape)));
    const std::vector<uint8_t> before = folder.ReadFile(DataFileNames::kMainFile);
    const std::vector<std::string> entries = folder.EntryNames();

    // A folder that is not there, and a disk that takes only the first bytes.
    db.targetFolder = wxFileName::DirName(folder.GetPath() + "/missing-folder");
    EXPECT_FALSE(db.SaveMainFile(false));
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    {
        // FileSizeLimit lets only 64 bytes be written, so the save fails partway; the limit ends
        // with its scope, before the file is read back.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.IsOk());
        EXPECT_FALSE(db.SaveMainFile(false));
    }
    // Neither failed save touched the file that was already there.
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), before);
    // No temporary file is left behind.
    EXPECT_EQ(folder.EntryNames(), entries);
}
