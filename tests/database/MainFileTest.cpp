#include <gtest/gtest.h>

#include <algorithm>

#include "database/Database.h"
#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

namespace
{
// Knobs of a main file whose tables are all empty.
struct MainFileShape
{
    uint16_t version = kCurrentFileVersion;
    int32_t language = -1;
    uint8_t reserved = 0;
    uint32_t headerSeparator1 = 0;
    uint32_t headerSeparator2 = 0;
    uint32_t afterRegions = 0;
    uint32_t afterRetirements = 0;
    uint32_t afterClubRecords = 0;
    uint32_t finalWord = 0;
    // Bytes of the weightings arrays (count and elements).
    std::vector<uint8_t> positionWeightings = {0};
    std::vector<uint8_t> jobWeightings = {0};
    // The language table (count and entries).
    std::vector<uint8_t> languages = {0, 0, 0, 0};
};

void AddDate(ByteBuilder& b, uint8_t extra, int16_t day, uint16_t year)
{
    b.u8(extra).i16(day).u16(year);
}

std::vector<uint8_t> MainFileBytes(const MainFileShape& s)
{
    ByteBuilder b;
    b.header(s.version).i32(s.language);
    AddDate(b, 1, 10, 2005);
    AddDate(b, 2, 181, 2006);
    b.u8(s.reserved);
    AddDate(b, 3, 0, 1900);
    AddDate(b, 4, 364, 2007);
    b.raw(s.positionWeightings);
    if (s.version >= 1018)
        b.raw(s.jobWeightings);
    if (s.version >= 1044)
        b.u32(s.headerSeparator1).u32(s.headerSeparator2);
    for (int i = 1; i <= 14; ++i)
    {
        if (i == 9)
            b.raw(s.languages);
        else
            b.u32(0);
    }
    b.u32(s.afterRegions);
    for (int i = 15; i <= 33; ++i)
        b.u32(0);
    b.u32(s.afterRetirements);
    b.u32(0).u32(0);
    b.u32(s.afterClubRecords);
    b.u32(0).u32(0).u32(0);
    b.u32(s.finalWord);
    return b.bytes();
}

class MainFileTest : public ::testing::Test
{
protected:
    bool Load(const std::vector<uint8_t>& bytes)
    {
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, bytes));
        db.Clear();
        db.sourceFolder = wxFileName::DirName(folder.GetPath());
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
    for (uint16_t version : {1016, 1017, 1018, 1043, 1044, 1071})
    {
        SCOPED_TRACE(version);
        MainFileShape shape;
        shape.version = version;
        progress.Reset();
        EXPECT_TRUE(Load(MainFileBytes(shape)));
        EXPECT_EQ(db.fileVersion, version);
        EXPECT_EQ(progress.StagesDone(), 38);
        EXPECT_EQ(db.headerDates[1].GetDay(), 181);
        EXPECT_EQ(db.headerDates[3].GetYear(), 2007);
        EXPECT_EQ(db.headerDates[0].GetExtra(), 1);
    }
}

TEST_F(MainFileTest, DamagedFilesAreRefused)
{
    struct Case
    {
        const char* name;
        void (*change)(MainFileShape&);
        int stagesDone;
    };
    const Case cases[] = {
        {"reserved byte", [](MainFileShape& s) { s.reserved = 1; }, 0},
        {"first header separator", [](MainFileShape& s) { s.headerSeparator1 = 1; }, 0},
        {"second header separator", [](MainFileShape& s) { s.headerSeparator2 = 0x100; }, 0},
        {"separator after regions", [](MainFileShape& s) { s.afterRegions = 1; }, 14},
        {"separator after retirements", [](MainFileShape& s) { s.afterRetirements = 7; }, 33},
        {"separator after club records", [](MainFileShape& s) { s.afterClubRecords = 1; }, 35},
        {"final word", [](MainFileShape& s) { s.finalWord = 1; }, 38},
        {"version 1015", [](MainFileShape& s) { s.version = 1015; }, 0},
        {"version 1072", [](MainFileShape& s) { s.version = 1072; }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MainFileShape shape;
        c.change(shape);
        progress.Reset();
        EXPECT_FALSE(Load(MainFileBytes(shape)));
        EXPECT_EQ(progress.StagesDone(), c.stagesDone);
    }
}

TEST_F(MainFileTest, EveryTruncationFailsCleanly)
{
    MainFileShape shape;
    shape.positionWeightings = ByteBuilder().u8(1).u8(1).fill(80, 9).bytes();
    const std::vector<uint8_t> full = MainFileBytes(shape);
    ASSERT_TRUE(Load(full));
    for (size_t size = 0; size < full.size(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(std::vector<uint8_t>(full.begin(), full.begin() + size)));
    }
}

TEST_F(MainFileTest, MissingFileOrFolderFails)
{
    db.sourceFolder = wxFileName::DirName(folder.GetPath());
    EXPECT_FALSE(db.LoadMainFile());
    db.sourceFolder = wxFileName::DirName(folder.GetPath() + "/absent");
    EXPECT_FALSE(db.LoadMainFile());
}

TEST_F(MainFileTest, A1017FileSavesAsTheNewestLayout)
{
    MainFileShape old;
    old.version = 1017;
    ASSERT_TRUE(Load(MainFileBytes(old)));
    EXPECT_EQ(db.jobWeightings->GetCount(), 0u);

    db.targetFolder = wxFileName::DirName(folder.GetPath());
    progress.Reset();
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(db.fileVersion, kCurrentFileVersion);
    MainFileShape newest;
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), MainFileBytes(newest));
    EXPECT_EQ(progress.StagesDone(), 38);
    EXPECT_EQ(progress.CallsStartingWith("SetMessage(Saving Club Debt)").size(), 1u);
    EXPECT_EQ(progress.CallsStartingWith("SetMessage(Loading").size(), 0u);
}

TEST_F(MainFileTest, ClientFileHoldsOnlyTheClientTables)
{
    MainFileShape shape;
    shape.language = 2;
    ASSERT_TRUE(Load(MainFileBytes(shape)));
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    progress.Reset();
    ASSERT_TRUE(db.SaveMainFile(true));

    ByteBuilder expected;
    expected.header(kCurrentFileVersion).i32(2);
    for (int i = 1; i <= 14; ++i)
        expected.u32(0);
    expected.u32(0);          // separator after the regions
    expected.u32(0).u32(0).u32(0);  // stadiums, stadium changes, stage names
    expected.u32(0).u32(0);   // weather, player types
    expected.u32(0);          // final word
    EXPECT_EQ(folder.ReadFile(DataFileNames::kClientMainFile), expected.bytes());
    EXPECT_EQ(progress.StagesDone(), 19);
    EXPECT_TRUE(progress.CallsStartingWith("SetMessage(Saving Teams)").empty());
}

TEST_F(MainFileTest, WeightingsKeepPresentElementsAndRefuseBrokenOnes)
{
    MainFileShape shape;
    // Three positions: present, missing, present.
    shape.positionWeightings = ByteBuilder().u8(3).u8(1).fill(80, 1).u8(0).u8(7).fill(80, 2).bytes();
    shape.jobWeightings = ByteBuilder().u8(2).u8(0).u8(1).fill(40, 5).bytes();
    ASSERT_TRUE(Load(MainFileBytes(shape)));
    EXPECT_EQ(db.positionWeightings->GetCount(), 2u);
    EXPECT_EQ(db.jobWeightings->GetCount(), 1u);

    // Written back, every element is present.
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    ASSERT_TRUE(db.SaveMainFile(false));
    MainFileShape saved;
    saved.positionWeightings = ByteBuilder().u8(2).u8(1).u8(1).fill(79, 1).u8(1).u8(1).fill(79, 2).bytes();
    saved.jobWeightings = ByteBuilder().u8(1).u8(1).fill(40, 5).bytes();
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), MainFileBytes(saved));

    // An element cut short fails the header.
    MainFileShape broken;
    broken.positionWeightings = ByteBuilder().u8(1).u8(1).fill(20, 1).bytes();
    EXPECT_FALSE(Load(MainFileBytes(broken)));
}

TEST_F(MainFileTest, FailedSaveLeavesTheOldFile)
{
    MainFileShape shape;
    ASSERT_TRUE(Load(MainFileBytes(shape)));
    const std::vector<uint8_t> before = folder.ReadFile(DataFileNames::kMainFile);
    const std::vector<std::string> entries = folder.EntryNames();

    // A folder that is not there, and a disk that takes only the first bytes.
    db.targetFolder = wxFileName::DirName(folder.GetPath() + "/missing-folder");
    EXPECT_FALSE(db.SaveMainFile(false));
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    {
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.IsOk());
        EXPECT_FALSE(db.SaveMainFile(false));
    }
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), before);
    // No temporary file is left behind.
    EXPECT_EQ(folder.EntryNames(), entries);
}
