#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/filename.h>

#include "database/DataStream.h"
#include "database/StagedFiles.h"
#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/PipeWatchdog.h"
#include "support/PlantedEntries.h"
#include "support/StepFaults.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

namespace fs = std::filesystem;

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

// The file at path held, as a load holds a file it keeps.
HeldFile HoldFileAt(const wxString& path)
{
    const wxFileName name(path);
    HeldFile file;
    file.OpenInside(HeldFolder(ToFsPath(name.GetPath()), false), ToFsPath(name.GetFullName()));
    return file;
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
    EXPECT_EQ(folder.EntryNames(), (Names{".a.dat.gs2007-saving", ".b.dat.gs2007-saving", "a.dat"}));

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
        const std::string temporary = std::string(".") + finals[c.gone] + ".gs2007-saving";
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
        EXPECT_EQ(folder.EntryNames(), Names{".b.dat.gs2007-saving"});
    }
    // Going out of scope discards too.
    EXPECT_TRUE(folder.EntryNames().empty());
}

TEST_F(StagedFilesTest, AFileOfTheTemporaryNameIsLeftAlone)
{
    ASSERT_TRUE(folder.WriteFile(".a.dat.gs2007-saving", {9, 9}));
    StagedFiles files;
    ASSERT_TRUE(files.WriteDataFile(Path("a.dat"), Body(4, 1)));
    EXPECT_EQ(folder.EntryNames(), (Names{".a.dat.gs2007-saving", ".a.dat.gs2007-saving1"}));
    files.Discard();
    EXPECT_EQ(folder.EntryNames(), Names{".a.dat.gs2007-saving"});
    EXPECT_EQ(folder.ReadFile(".a.dat.gs2007-saving"), (std::vector<uint8_t>{9, 9}));

    ASSERT_TRUE(files.WriteDataFile(Path("a.dat"), Body(4, 1)));
    ASSERT_TRUE(files.Commit());
    EXPECT_EQ(folder.EntryNames(), (Names{".a.dat.gs2007-saving", "a.dat"}));
    EXPECT_EQ(folder.ReadFile(".a.dat.gs2007-saving"), (std::vector<uint8_t>{9, 9}));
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

namespace
{
bool IsCommitStep(StagedFiles::Step step)
{
    return step == StagedFiles::Step::SetAside || step == StagedFiles::Step::Rename;
}

// Stages and commits with each step failing in turn, and throwing in
// turn, until the run passes whole: every failed run leaves the trees as
// they were, and a commit lets no exception out. The whole run's answer.
bool ExpectEveryStepFailureLeavesTheTrees(const std::function<bool(StagedFiles&)>& run,
                                          const std::vector<fs::path>& trees)
{
    std::vector<TreeSnapshot> before;
    for (const fs::path& tree : trees)
        before.push_back(TakeTreeSnapshot(tree));
    for (int i = 0;; ++i)
    {
        for (bool throws : {false, true})
        {
            StepFaults faults(i, throws);
            bool ok = false;
            bool thrown = false;
            try
            {
                StagedFiles files(wxString::FromUTF8(trees.front().string()));
                ok = run(files);
            }
            catch (const std::bad_alloc&)
            {
                thrown = true;
            }
            // No step failed: the run passed whole.
            if (faults.calls <= i)
                return ok;
            SCOPED_TRACE(std::string(throws ? "throw " : "fault ") + std::to_string(i) + " at step " +
                         std::to_string(static_cast<int>(faults.failed)));
            EXPECT_FALSE(ok);
            // A commit takes back what it did and answers false.
            EXPECT_FALSE(thrown && IsCommitStep(faults.failed));
            for (size_t t = 0; t < trees.size(); ++t)
            {
                EXPECT_EQ(TakeTreeSnapshot(trees[t]), before[t]) << trees[t];
            }
        }
    }
}
}

// A sub-folder that is no real folder (a link, whatever it leads to, a
// file, a pipe) is replaced by a real folder holding the staged files,
// never written through; a real folder is used as it is, and a missing one
// is made. Any step that fails leaves every folder as it was.
TEST_F(StagedFilesTest, AFolderThatIsNoRealFolderIsReplacedByOne)
{
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("kit.edt", {'o', 'u', 't'}));
    // The link to the "source's own" leads to a file.
    ASSERT_TRUE(outside.WriteFile("edt", {'f'}));
    ASSERT_TRUE(folder.WriteFile("source.edt", {'k', 'i', 't'}));
    // A folder missing, and everything of the table, with what stays in the
    // folder beside the staged files.
    std::vector<std::optional<PlantedEntry>> cases = {std::nullopt};
    cases.insert(cases.end(), PlantedEntries().begin(), PlantedEntries().end());
    const PlantTargets targets = {outside.GetFsPath(), outside.GetFsPath(), outside.GetFsPath(), outside.GetFsPath()};
    for (const std::optional<PlantedEntry>& planted : cases)
    {
        SCOPED_TRACE(planted ? planted->label : "missing");
        TempFolder target;
        const fs::path at = target.GetFsPath() / "edt";
        std::optional<PipeWatchdog> pipe;
        if (planted)
        {
            ASSERT_TRUE(Plant(*planted, at, "edt", targets, pipe));
        }
        const Names kept = planted && planted->kind == PlantedKind::FolderWithFiles ? Names{"mine.txt"} : Names{};
        const auto run = [&](StagedFiles& files) {
            return files.MakeFolder(target.GetFilePath("edt")) &&
                   files.CopyFile(HoldFileAt(Path("source.edt")), target.GetFilePath("edt/kit.edt")) &&
                   files.WriteFile(target.GetFilePath("edt/new.txt"), "new") &&
                   files.WriteFile(target.GetFilePath("beside.txt"), "beside") && files.Commit();
        };
        EXPECT_TRUE(
            ExpectEveryStepFailureLeavesTheTrees(run, {target.GetFsPath(), outside.GetFsPath(), folder.GetFsPath()}));
        EXPECT_FALSE(pipe && pipe->Fired()) << "the commit waited on the pipe";
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(at)));
        Names inside = kept;
        inside.insert(inside.end(), {"kit.edt", "new.txt"});
        std::sort(inside.begin(), inside.end());
        Names found;
        for (const auto& entry : fs::directory_iterator(at))
        {
            found.push_back(entry.path().filename().string());
            EXPECT_TRUE(IsPlainFile(entry.path())) << entry.path();
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, inside);
        EXPECT_EQ(target.ReadFile("edt/kit.edt"), (std::vector<uint8_t>{'k', 'i', 't'}));
        EXPECT_EQ(target.EntryNames(), (Names{"beside.txt", "edt"}));
        EXPECT_EQ(outside.ReadFile("kit.edt"), (std::vector<uint8_t>{'o', 'u', 't'}));
        EXPECT_EQ(outside.EntryNames(), (Names{"edt", "kit.edt"}));
    }
}

// A copy is always a new file of its own: never skipped because the final
// name leads to the source, or is the source.
TEST_F(StagedFilesTest, ACopyIsNeverSkippedForTheSameFile)
{
    struct Case
    {
        const char* label;
        std::function<void(const fs::path& source, const fs::path& at)> make;
    };
    const Case cases[] = {
        {"a link to the source", [](const fs::path& source, const fs::path& at) { fs::create_symlink(source, at); }},
        {"a second name of the source",
         [](const fs::path& source, const fs::path& at) { fs::create_hard_link(source, at); }},
        {"a link to the source's folder",
         [](const fs::path& source, const fs::path& at) {
             fs::create_directory(at);
             fs::create_symlink(source.parent_path(), at / "in");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder source;
        TempFolder target;
        ASSERT_TRUE(source.WriteFile("a.dat", {1, 2, 3}));
        const fs::path from = source.GetFsPath() / "a.dat";
        const fs::path at = target.GetFsPath() / "a.dat";
        c.make(from, at);
        const TreeSnapshot before = TakeTreeSnapshot(source.GetFsPath());
        // A copy into a folder that is a link goes into a real folder.
        const bool inside = fs::is_directory(fs::symlink_status(at));
        const fs::path final = inside ? at / "in" / "a.dat" : at;
        StagedFiles files;
        if (inside)
        {
            ASSERT_TRUE(files.MakeFolder(wxString::FromUTF8((at / "in").string())));
        }
        ASSERT_TRUE(files.CopyFile(HoldFileAt(source.GetFilePath("a.dat")), wxString::FromUTF8(final.string())));
        ASSERT_TRUE(files.Commit());
        EXPECT_TRUE(IsPlainFile(final));
        EXPECT_FALSE(fs::equivalent(final, from));
        EXPECT_EQ(target.ReadFile(wxString::FromUTF8(fs::relative(final, target.GetFsPath()).string())),
                  (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(TakeTreeSnapshot(source.GetFsPath()), before);
    }
    // The source itself as the final name: a new file of the same bytes.
    ASSERT_TRUE(folder.WriteFile("self.dat", {4, 5}));
    struct stat before = {};
    ASSERT_EQ(::stat(Path("self.dat").utf8_str(), &before), 0);
    StagedFiles files;
    ASSERT_TRUE(files.CopyFile(HoldFileAt(Path("self.dat")), Path("self.dat")));
    ASSERT_TRUE(files.Commit());
    struct stat after = {};
    ASSERT_EQ(::stat(Path("self.dat").utf8_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(folder.ReadFile("self.dat"), (std::vector<uint8_t>{4, 5}));
}

// A source that is missing or no regular file is never held, opened or
// waited on, and one that cannot be read is not copied; the failure names
// the source by its path and the system's reason.
TEST_F(StagedFilesTest, ASourceThatCannotBeReadFailsTheCopyNamingIt)
{
    TempFolder sources;
    const fs::path root = sources.GetFsPath();
    fs::create_directory(root / "folder");
    fs::create_symlink(root / "gone", root / "dangling");
    fs::create_symlink(root / "loop", root / "loop");
    const PipeWatchdog pipe((root / "pipe").string());
    ASSERT_TRUE(pipe.IsOk());
    fs::create_symlink(root / "pipe", root / "to-pipe");
    ASSERT_TRUE(sources.WriteFile("unreadable", {1}));
    fs::create_directory(folder.GetFsPath() / "edt");
    struct Case
    {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "No such file or directory"},
        {"folder", "Is a directory"},
        {"dangling", "No such file or directory"},
        {"loop", "Too many levels of symbolic links"},
        {"pipe", "Not a regular file"},
        {"to-pipe", "Not a regular file"},
        // Held, but by a descriptor that reads nothing.
        {"unreadable", "Bad file descriptor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeldFile source = HoldFileAt(sources.GetFilePath(c.name));
        if (std::string(c.name) == "unreadable")
            source.Take(::open((root / c.name).c_str(), O_WRONLY | O_CLOEXEC), ToFsPath(sources.GetFilePath(c.name)));
        StagedFiles files(folder.GetPath());
        EXPECT_FALSE(files.CopyFile(source, Path("edt/kit.edt")));
        EXPECT_EQ(files.GetFailure(),
                  sources.GetFilePath(c.name) + ": the file to be copied could not be read: " + c.reason);
        EXPECT_EQ(files.GetCount(), 0u);
    }
    EXPECT_EQ(folder.EntryNames(), Names{"edt"});
    EXPECT_TRUE(fs::is_empty(folder.GetFsPath() / "edt"));
    EXPECT_FALSE(pipe.Fired()) << "the copy waited on the pipe";
}

// A folder that cannot be made says so, naming the folder in its way as
// the folder lists it, and the system's reason.
TEST_F(StagedFilesTest, AFolderThatCannotBeMadeSaysSo)
{
    StagedFiles files(folder.GetPath());
    EXPECT_FALSE(files.MakeFolder(Path("missing/edt")));
    EXPECT_EQ(files.GetFailure(), Path("missing/") + ": the folder could not be opened: No such file or directory");
    EXPECT_TRUE(folder.EntryNames().empty());
}

// A link planted at a staged file's name after the name was found free and
// before the file is opened is never written through: the file is made
// under another free name, and what the link leads to stays as it was.
TEST_F(StagedFilesTest, ALinkPlantedAtTheStagedNameIsNeverWrittenThrough)
{
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("theirs.dat", {'t'}));
    struct Case
    {
        const char* label;
        const char* to;
    };
    const Case cases[] = {{"a link to a file", "theirs.dat"}, {"a link to nothing", "gone.dat"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder target;
        ASSERT_TRUE(target.WriteFile("a.dat", {1}));
        const fs::path link = target.GetFsPath() / ".a.dat.gs2007-saving";
        const TreeSnapshot outsideBefore = TakeTreeSnapshot(outside.GetFsPath());
        bool planted = false;
        bool written = false;
        StagedFiles files(target.GetPath());
        {
            const StagedFaultHook hook([&](StagedFiles::Step step) {
                if (step == StagedFiles::Step::Open && !planted)
                {
                    std::error_code error;
                    fs::create_symlink(outside.GetFsPath() / c.to, link, error);
                    planted = !error;
                }
                return false;
            });
            written = files.WriteFile(target.GetFilePath("a.dat"), "new");
        }
        ASSERT_TRUE(planted);
        EXPECT_TRUE(written) << files.GetFailure();
        EXPECT_TRUE(files.Commit()) << files.GetFailure();
        EXPECT_EQ(TakeTreeSnapshot(outside.GetFsPath()), outsideBefore);
        EXPECT_TRUE(IsPlainFile(target.GetFsPath() / "a.dat"));
        EXPECT_EQ(target.ReadFile("a.dat"), (std::vector<uint8_t>{'n', 'e', 'w'}));
        // The planted link is not the save's: it stays.
        EXPECT_EQ(target.EntryNames(), (Names{".a.dat.gs2007-saving", "a.dat"}));
    }
}

// The search for a free name is bounded: a name that cannot be looked at
// ("permission denied", as in a folder the user may not search) fails at
// once, and so does a folder whose names are all taken; either names the
// file and why, and nothing changes.
TEST_F(StagedFilesTest, TheSearchForAFreeNameIsBounded)
{
    struct Case
    {
        const char* label;
        bool denied;
        int looks;
        const char* failure;
    };
    const Case cases[] = {
        {"a name that cannot be looked at", true, 1, "/a.dat: no temporary name could be chosen: Permission denied"},
        {"every name taken", false, 100, "/a.dat: no temporary name could be chosen: every name tried is taken"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder target;
        ASSERT_TRUE(target.WriteFile("a.dat", {1}));
        for (int i = 0; !c.denied && i < 100; ++i)
            ASSERT_TRUE(target.WriteFile(".a.dat.gs2007-saving" + (i ? std::to_string(i) : std::string()), {2}));
        const TreeSnapshot before = TakeTreeSnapshot(target.GetFsPath());
        int looks = 0;
        const StagedFaultHook hook([&](StagedFiles::Step step) {
            looks += step == StagedFiles::Step::Name;
            return c.denied && step == StagedFiles::Step::Name;
        });
        StagedFiles files(target.GetPath());
        EXPECT_FALSE(files.WriteFile(target.GetFilePath("a.dat"), "new"));
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(files.GetFailure(), target.GetPath() + c.failure);
        EXPECT_EQ(files.GetCount(), 0u);
        EXPECT_EQ(TakeTreeSnapshot(target.GetFsPath()), before);
    }
}

// A put-back never removes the only name of a file: when what a commit
// replaced cannot take its name back, it keeps its second name, and the
// failure says where it is.
TEST_F(StagedFilesTest, AnOriginalThatCannotBePutBackKeepsItsSecondName)
{
    struct Case
    {
        const char* label;
        std::function<void(const fs::path& at)> make;
        const char* kept;
    };
    const Case cases[] = {
        {"a file, under a second name", [](const fs::path& at) { std::ofstream(at) << "old"; }, "file 644 3 'old'"},
        {"an empty folder, moved aside", [](const fs::path& at) { fs::create_directory(at); }, "folder 755"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder target;
        c.make(target.GetFsPath() / "a.dat");
        ::chmod((target.GetFsPath() / "a.dat").c_str(), fs::is_directory(target.GetFsPath() / "a.dat") ? 0755 : 0644);
        // a.dat is renamed into place, b.dat's rename fails, and a.dat's
        // original cannot take its name back.
        int renames = 0;
        const StagedFaultHook hook([&](StagedFiles::Step step) {
            return (step == StagedFiles::Step::Rename && ++renames == 2) || step == StagedFiles::Step::PutBack;
        });
        StagedFiles files(target.GetPath());
        ASSERT_TRUE(files.WriteFile(target.GetFilePath("a.dat"), "new"));
        ASSERT_TRUE(files.WriteFile(target.GetFilePath("b.dat"), "new"));
        EXPECT_FALSE(files.Commit());
        const wxString in = WithSeparator(target.GetPath());
        EXPECT_EQ(files.GetFailure(), in + "b.dat: the file could not be replaced: Permission denied\n" + in +
                                          "a.dat: the file could not be put back; the original is kept as " + in +
                                          ".a.dat.replaced");
        // Nothing of the save stays; the original is there by its second
        // name.
        const TreeSnapshot after = TakeTreeSnapshot(target.GetFsPath());
        EXPECT_EQ(target.EntryNames(), Names{".a.dat.replaced"});
        EXPECT_EQ(after.at(".a.dat.replaced"), c.kept);
    }
}

// Staged files of a held folder that no other staged files are at work on
// clear the folder and the sub-folders they are told of of what a run cut
// off before its end left: files and folders of the name pattern that
// staged files alone make, and nothing else.
TEST_F(StagedFilesTest, AHeldFolderIsClearedOfTheTemporariesARunCutOffLeft)
{
    TempFolder target;
    TempFolder outside;
    ASSERT_TRUE(outside.WriteFile("theirs.dat", {9}));
    const fs::path at = target.GetFsPath();
    for (const char* folder : {"edt", "other", ".edt.gs2007-saving"})
        fs::create_directory(at / folder);
    const Names left = {".a.dat.gs2007-saving", ".b.dat.gs2007-saving3", ".edt.gs2007-saving/k.edt",
                        ".edt.gs2007-saving/.m.edt.gs2007-saving", "edt/.k.edt.gs2007-saving"};
    const Names kept = {".a.dat.saving", "a.dat.gs2007-saving", ".a.dat.gs2007-saving.txt",
                        "other/.k.edt.gs2007-saving", "a.dat"};
    for (const Names* names : {&left, &kept})
        for (const std::string& name : *names)
            ASSERT_TRUE(target.WriteFile(wxString::FromUTF8(name), {1}));
    // A link of the pattern is not of the staged files' making.
    fs::create_symlink(outside.GetFsPath() / "theirs.dat", at / ".c.dat.gs2007-saving");

    StagedFiles files(HeldFolder(at, false), {}, {"edt"});
    for (const std::string& name : left)
        EXPECT_FALSE(fs::exists(fs::symlink_status(at / name))) << name;
    EXPECT_FALSE(fs::exists(at / ".edt.gs2007-saving"));
    for (const std::string& name : kept)
        EXPECT_EQ(target.ReadFile(wxString::FromUTF8(name)), (std::vector<uint8_t>{1})) << name;
    EXPECT_TRUE(fs::is_symlink(at / ".c.dat.gs2007-saving"));
    EXPECT_EQ(outside.ReadFile("theirs.dat"), (std::vector<uint8_t>{9}));
}

// While staged files are at work on a folder, others of the same folder
// leave their temporaries alone: a save beside another clears nothing of
// it, and both commit.
TEST_F(StagedFilesTest, AnotherRunAtWorkKeepsItsTemporaries)
{
    TempFolder target;
    StagedFiles first(HeldFolder(target.GetFsPath(), false));
    ASSERT_TRUE(first.WriteFile(target.GetFilePath("a.dat"), "first"));
    ASSERT_EQ(target.EntryNames(), Names{".a.dat.gs2007-saving"});
    StagedFiles second(HeldFolder(target.GetFsPath(), false));
    ASSERT_TRUE(second.WriteFile(target.GetFilePath("b.dat"), "second"));
    EXPECT_EQ(target.EntryNames(), (Names{".a.dat.gs2007-saving", ".b.dat.gs2007-saving"}));
    EXPECT_TRUE(first.Commit()) << first.GetFailure();
    EXPECT_TRUE(second.Commit()) << second.GetFailure();
    EXPECT_EQ(target.EntryNames(), (Names{"a.dat", "b.dat"}));
}
