#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/DataStream.h"
#include "database/StagedFiles.h"
#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace
{
using Names = std::vector<std::string>;

// A body that writes count bytes of value.
std::function<bool(GSDataOutputFile&)> Body(size_t count, uint8_t value)
{
    return [count, value](GSDataOutputFile& out) {
        for (size_t i = 0; i < count; ++i)
            if (!out.WriteUInt8(value))
                return false;
        return true;
    };
}

std::vector<uint8_t> DataFile(size_t count, uint8_t value)
{
    return ByteBuilder().header(kCurrentFileVersion).fill(count, value).bytes();
}

class StagedFilesTest : public ::testing::Test
{
protected:
    wxString Path(const char* name) const { return folder.GetFilePath(name); }

    TempFolder folder;
};
}

TEST_F(StagedFilesTest, FilesReachTheirNamesOnlyOnCommit)
{
    ASSERT_TRUE(folder.WriteFile("a.dat", {1, 2, 3}));
    StagedFiles files;
    ASSERT_TRUE(files.WriteDataFile(Path("a.dat"), Body(10, 0xA1)));
    ASSERT_TRUE(files.WriteDataFile(Path("b.dat"), Body(20, 0xB2)));
    EXPECT_EQ(files.GetCount(), 2u);
    // Before the commit the old file is untouched and the new ones are
    // temporaries beside it.
    EXPECT_EQ(folder.ReadFile("a.dat"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.EntryNames(), (Names{".a.dat.saving", ".b.dat.saving", "a.dat"}));

    EXPECT_TRUE(files.Commit());
    EXPECT_EQ(files.GetCount(), 0u);
    EXPECT_EQ(folder.EntryNames(), (Names{"a.dat", "b.dat"}));
    EXPECT_EQ(folder.ReadFile("a.dat"), DataFile(10, 0xA1));
    EXPECT_EQ(folder.ReadFile("b.dat"), DataFile(20, 0xB2));
}

TEST_F(StagedFilesTest, FailedBodyKeepsNoTemporary)
{
    StagedFiles files;
    EXPECT_FALSE(files.WriteDataFile(Path("a.dat"), [](GSDataOutputFile& out) { return out.WriteUInt32(7) && false; }));
    EXPECT_EQ(files.GetCount(), 0u);
    EXPECT_TRUE(folder.EntryNames().empty());
    EXPECT_TRUE(files.Commit());
    EXPECT_TRUE(folder.EntryNames().empty());
}

TEST_F(StagedFilesTest, FailedWriteKeepsNoTemporaryAndTheOldFile)
{
    // The file opens, but the disk takes only the first bytes.
    ASSERT_TRUE(folder.WriteFile("a.dat", {1, 2, 3}));
    StagedFiles files;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.IsOk());
        EXPECT_FALSE(files.WriteDataFile(Path("a.dat"), Body(200000, 0xA1)));
        // Also when the bytes fail only in the final flush.
        EXPECT_FALSE(files.WriteDataFile(Path("a.dat"), Body(500, 0xA2)));
    }
    EXPECT_EQ(files.GetCount(), 0u);
    EXPECT_EQ(folder.EntryNames(), Names{"a.dat"});
    EXPECT_EQ(folder.ReadFile("a.dat"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(StagedFilesTest, CommitAfterAFailedRenameAnswersFalseAndRemovesTheRest)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> finals;
        Names left;
    };
    // A final name held by a folder that is not empty cannot be renamed over.
    const Case cases[] = {
        {"first rename fails", {"blocked", "b.dat"}, {"blocked"}},
        {"last rename fails", {"a.dat", "blocked"}, {"blocked"}},
        {"middle rename fails", {"a.dat", "blocked", "c.dat"}, {"blocked"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder target;
        std::filesystem::create_directories(target.GetFsPath() / "blocked" / "inside");
        StagedFiles files;
        for (const char* name : c.finals)
            ASSERT_TRUE(files.WriteDataFile(target.GetFilePath(name), Body(4, 1)));
        EXPECT_FALSE(files.Commit());
        EXPECT_EQ(files.GetCount(), 0u);
        // Files already renamed are taken back and no temporary is left
        // behind: the folder keeps its contents.
        EXPECT_EQ(target.EntryNames(), c.left);
        EXPECT_TRUE(std::filesystem::is_directory(target.GetFsPath() / "blocked" / "inside"));
    }
}

TEST_F(StagedFilesTest, ARenameTheSystemRefusesPutsTheReplacedFilesBack)
{
    struct Case
    {
        const char* name;
        size_t gone;
    };
    // The staged temporary of one file vanishes before the commit: its
    // rename fails in the system itself, after the renames before it.
    const Case cases[] = {{"first", 0}, {"middle", 2}, {"last", 3}};
    const char* const finals[] = {"a.dat", "b.dat", "new.dat", "c.dat"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder target;
        ASSERT_TRUE(target.WriteFile("a.dat", {1, 2, 3}));
        ASSERT_TRUE(target.WriteFile("b.dat", {4}));
        ASSERT_TRUE(target.WriteFile("c.dat", {5, 6}));
        ASSERT_TRUE(target.WriteFile("other", {7}));
        std::filesystem::permissions(target.GetFsPath() / "b.dat",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        const auto before = target.EntryNames();
        const auto status = std::filesystem::status(target.GetFsPath() / "b.dat").permissions();
        StagedFiles files;
        for (const char* name : finals)
            ASSERT_TRUE(files.WriteDataFile(target.GetFilePath(name), Body(8, 0xEE)));
        const std::string temporary = std::string(".") + finals[c.gone] + ".saving";
        ASSERT_TRUE(std::filesystem::remove(target.GetFsPath() / temporary));

        EXPECT_FALSE(files.Commit());
        EXPECT_EQ(files.GetCount(), 0u);
        EXPECT_EQ(target.EntryNames(), before);
        EXPECT_EQ(target.ReadFile("a.dat"), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(target.ReadFile("b.dat"), (std::vector<uint8_t>{4}));
        EXPECT_EQ(target.ReadFile("c.dat"), (std::vector<uint8_t>{5, 6}));
        EXPECT_EQ(target.ReadFile("other"), (std::vector<uint8_t>{7}));
        EXPECT_EQ(std::filesystem::status(target.GetFsPath() / "b.dat").permissions(), status);
    }
}

TEST_F(StagedFilesTest, UncommittedFilesAreRemoved)
{
    {
        StagedFiles files;
        ASSERT_TRUE(files.WriteDataFile(Path("a.dat"), Body(4, 1)));
        files.Discard();
        EXPECT_EQ(files.GetCount(), 0u);
        EXPECT_TRUE(folder.EntryNames().empty());
        ASSERT_TRUE(files.WriteDataFile(Path("b.dat"), Body(4, 1)));
        EXPECT_EQ(folder.EntryNames(), Names{".b.dat.saving"});
    }
    // Going out of scope discards too.
    EXPECT_TRUE(folder.EntryNames().empty());
}

TEST_F(StagedFilesTest, AFileOfTheTemporaryNameIsLeftAlone)
{
    ASSERT_TRUE(folder.WriteFile(".a.dat.saving", {9, 9}));
    StagedFiles files;
    ASSERT_TRUE(files.WriteDataFile(Path("a.dat"), Body(4, 1)));
    EXPECT_EQ(folder.EntryNames(), (Names{".a.dat.saving", ".a.dat.saving1"}));
    files.Discard();
    EXPECT_EQ(folder.EntryNames(), Names{".a.dat.saving"});
    EXPECT_EQ(folder.ReadFile(".a.dat.saving"), (std::vector<uint8_t>{9, 9}));

    ASSERT_TRUE(files.WriteDataFile(Path("a.dat"), Body(4, 1)));
    ASSERT_TRUE(files.Commit());
    EXPECT_EQ(folder.EntryNames(), (Names{".a.dat.saving", "a.dat"}));
    EXPECT_EQ(folder.ReadFile(".a.dat.saving"), (std::vector<uint8_t>{9, 9}));
}

TEST_F(StagedFilesTest, AFolderThatCannotBeWrittenStagesNothing)
{
    StagedFiles files;
    EXPECT_FALSE(files.WriteDataFile(folder.GetFilePath("missing/a.dat"), Body(4, 1)));
    EXPECT_EQ(files.GetCount(), 0u);
    EXPECT_TRUE(folder.EntryNames().empty());
}

TEST_F(StagedFilesTest, AGroupIsStagedWholeOrNotAtAll)
{
    const auto group = [](size_t second) {
        return [second](std::vector<GSDataOutputFile*>& out) {
            return out.size() == 2 && Body(8, 1)(*out[0]) && Body(second, 2)(*out[1]);
        };
    };
    StagedFiles files;
    ASSERT_TRUE(files.WriteDataFiles({{Path("a.dat"), 1020}, {Path("b.dat"), kCurrentFileVersion}}, group(4)));
    ASSERT_TRUE(files.Commit());
    EXPECT_EQ(folder.ReadFile("a.dat"), ByteBuilder().header(1020).fill(8, 1).bytes());
    EXPECT_EQ(folder.ReadFile("b.dat"), DataFile(4, 2));

    // A file of the group that cannot be opened, or written, stages none.
    EXPECT_FALSE(files.WriteDataFiles({{Path("c.dat"), 1020}, {folder.GetFilePath("missing/d.dat"), 1020}}, group(4)));
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.IsOk());
        EXPECT_FALSE(files.WriteDataFiles({{Path("c.dat"), 1020}, {Path("d.dat"), 1020}}, group(200000)));
    }
    EXPECT_EQ(files.GetCount(), 0u);
    EXPECT_EQ(folder.EntryNames(), (Names{"a.dat", "b.dat"}));
}
