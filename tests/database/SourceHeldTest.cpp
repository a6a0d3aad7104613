// A loaded database holds the folder it came from until the next load: what
// is put at its path since is neither written through nor read as its own,
// a save elsewhere copies the loaded database's own files, the folder saved
// into becomes the one held, and a disk that refuses a save is named with
// the system's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

#include "database/Database.h"
#include "database/DatabaseRecord.h"
#include "database/StagedFiles.h"
#include "sample/SampleDatabase.h"
#include "support/BindMount.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/SmallDisk.h"
#include "support/StepFaults.h"
#include "support/TempFolder.h"
#include "support/TreeDifferences.h"
#include "support/TreeSnapshot.h"

namespace fs = std::filesystem;

namespace
{
wxString WxPath(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

wxFileName DirAt(const fs::path& folder)
{
    return wxFileName::DirName(WxPath(folder));
}

// The files a save into another folder copies when no option is set, by
// their names there and in the loaded folder.
const std::pair<const char*, const char*> kCopies[] = {
    {"lang_db.dat", "lang_db.dat"},
    {"pl_hist_index.dat", "pl_hist_index.dat"},
    {"pl_hist_id.dat", "pl_hist_id.dat"},
    {"pl_hist_dt.dat", "pl_hist_dt.dat"},
    {"non_pl_hist_index.dat", "non_pl_hist_index.dat"},
    {"non_pl_hist_id.dat", "non_pl_hist_id.dat"},
    {"non_pl_hist_dt.dat", "non_pl_hist_dt.dat"},
    {"edt/kit1.edt", "edt/kit1.edt"},
    {"edt/k.ddt", "edt/deeper/k.ddt"},
    {"lnc/x.lnc", "lnc/x.lnc"},
};

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The inode of every regular file below the folder.
std::map<std::string, ino_t> InodesBelow(const fs::path& root)
{
    std::map<std::string, ino_t> inodes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        struct stat st = {};
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            inodes[entry.path().lexically_relative(root).generic_string()] = st.st_ino;
    }
    return inodes;
}

class SourceHeld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        counterBefore = ResetUniqueIdCounterForTests(0);
        // Three databases whose files differ: the user's, another of the
        // user's and an installed one.
        MakeDatabase(pristine.GetFsPath() / "Mine", 40, 1, "mine");
        MakeDatabase(pristine.GetFsPath() / "Other", 12, 3, "other");
        MakeDatabase(pristine.GetFsPath() / "Installed", 12, 5, "installed");
        const TreeSnapshot all = TakeTreeSnapshot(pristine.GetFsPath());
        for (const char* other : {"Other/", "Installed/"})
            for (const auto& [saved, loaded] : kCopies)
                ASSERT_NE(EntryAt(all, std::string("Mine/") + loaded), EntryAt(all, other + std::string(loaded)))
                    << loaded;
    }

    void TearDown() override { ResetUniqueIdCounterForTests(counterBefore); }

    // A database in saved order, with kit files at two depths and a
    // competition file.
    static void MakeDatabase(const fs::path& folder, int persons, uint32_t seed, const std::string& tag)
    {
        fs::create_directories(folder);
        SampleOptions options;
        options.persons = persons;
        options.seed = seed;
        ASSERT_TRUE(WriteSavedSample(DirAt(folder), options));
        fs::create_directories(folder / "edt" / "deeper");
        fs::create_directories(folder / "lnc");
        WriteText(folder / "edt" / "kit1.edt", tag + " kit");
        WriteText(folder / "edt" / "deeper" / "k.ddt", tag + " deeper kit");
        WriteText(folder / "lnc" / "x.lnc", tag + " competition");
    }

    // The three databases in a folder of the case's own.
    void LayOut(const fs::path& root) const { fs::copy(pristine.GetFsPath(), root, fs::copy_options::recursive); }

    // Loads with no option set, so that a save elsewhere copies the most.
    static void LoadMine(Database& db, const fs::path& folder)
    {
        db.loadAllLanguages = db.loadPlayingHistories = db.loadNonPlayingHistories = false;
        ASSERT_TRUE(db.Load(DirAt(folder), nullptr)) << db.GetFailureReason();
    }

    // The three databases laid out in root and the user's loaded: what was
    // loaded.
    TreeSnapshot LayOutAndLoad(const fs::path& root, Database& db) const
    {
        LayOut(root);
        LoadMine(db, root / "Mine");
        return TakeTreeSnapshot(root / "Mine");
    }

    int64_t counterBefore = 0;
    TempFolder pristine;
};
}

// The loaded folder after its load renamed away, replaced by another real
// database, replaced by a link to an installed one, or deleted; then saved
// into the folder held (File > Save) or into another folder (Save As).
// Nothing but the folder saved into changes, what is put at the loaded
// folder's path is neither written nor read, the copies are the loaded
// database's own bytes and the result loads; into a folder that is gone,
// the save says where and why and writes nothing.
TEST_F(SourceHeld, WhatIsPutAtTheSourcesPathIsNeitherWrittenNorRead)
{
    struct Case
    {
        const char* label;
        std::function<void(const fs::path& root)> swap;
        // The loaded folder and all in it is gone.
        bool gone;
    };
    const Case cases[] = {
        {"renamed away", [](const fs::path& root) { fs::rename(root / "Mine", root / "Mine.away"); }, false},
        {"replaced by a database",
         [](const fs::path& root) {
             fs::rename(root / "Mine", root / "Mine.away");
             fs::copy(root / "Other", root / "Mine", fs::copy_options::recursive);
         },
         false},
        {"replaced by a link to an installed database",
         [](const fs::path& root) {
             fs::rename(root / "Mine", root / "Mine.away");
             fs::create_directory_symlink(root / "Installed", root / "Mine");
         },
         false},
        {"deleted", [](const fs::path& root) { fs::remove_all(root / "Mine"); }, true},
    };
    for (const Case& c : cases)
    {
        for (const bool intoHeld : {true, false})
        {
            SCOPED_TRACE(std::string(c.label) + (intoHeld ? ", saved into the folder held" : ", saved elsewhere"));
            TempFolder work;
            const fs::path root = work.GetFsPath();
            Database db;
            const TreeSnapshot loaded = LayOutAndLoad(root, db);
            ASSERT_FALSE(HasFatalFailure());
            c.swap(root);
            if (!intoHeld)
                fs::create_directory(root / "Y");
            const FolderIdentity installed = GetFolderIdentity(WxPath(root / "Installed"));
            const FolderRefusal refuse = [&](const FolderIdentity& asked) { return asked == installed; };
            const HeldFolder target(WxPath(root / "Y"), false);
            const TreeSnapshot before = TakeTreeSnapshot(root);

            RecordingProgress progress;
            const bool saved = intoHeld ? db.Save(db.GetSourceFolder(), &progress, {}, refuse)
                                        : db.Save(target, &progress, {}, refuse);
            const TreeSnapshot after = TakeTreeSnapshot(root);
            if (intoHeld && c.gone)
            {
                // Nothing to write into, and nothing written anywhere.
                EXPECT_FALSE(saved);
                const wxString reason = db.GetFailureReason();
                EXPECT_TRUE(reason.StartsWith(WxPath(root / "Mine") + "/")) << reason;
                EXPECT_TRUE(reason.EndsWith(": No such file or directory")) << reason;
                EXPECT_TRUE(SameTree(before, after));
                continue;
            }
            ASSERT_TRUE(saved) << db.GetFailureReason();
            // Into its own folder nothing is copied.
            EXPECT_EQ(progress.StagesDone(), intoHeld ? 71 : 72);
            const std::string written = intoHeld ? "Mine.away" : "Y";
            EXPECT_TRUE(SameTree(WithoutBranch(before, written), WithoutBranch(after, written)));
            EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(WxPath(root / written)));
            // The files a save into its own folder leaves, and those a save
            // elsewhere copies, are the loaded database's own.
            const TreeSnapshot result = Branch(after, written);
            // The kit files too, kept open since the load: a deleted folder
            // loses none.
            for (const auto& [savedName, loadedName] : kCopies)
            {
                const std::string name = intoHeld ? loadedName : savedName;
                EXPECT_EQ(EntryAt(result, name), EntryAt(loaded, loadedName)) << name;
            }
            Database again;
            EXPECT_TRUE(again.Load(DirAt(root / written), nullptr)) << again.GetFailureReason();
        }
    }
}

// What was not there at the load (a history triple, a sub-folder) is not
// the loaded database's: put into its folder since, it is not copied.
TEST_F(SourceHeld, WhatWasNotThereAtTheLoadIsNotCopied)
{
    TempFolder work;
    const fs::path root = work.GetFsPath();
    LayOut(root);
    const fs::path mine = root / "Mine";
    const std::vector<wxString> triple = GetHistoryFileNames("non_pl_hist");
    for (const wxString& name : triple)
        fs::remove(mine / name.utf8_string());
    fs::remove_all(mine / "lnc");
    Database db;
    LoadMine(db, mine);
    for (const wxString& name : triple)
        fs::copy_file(root / "Other" / name.utf8_string(), mine / name.utf8_string());
    fs::copy(root / "Other" / "lnc", mine / "lnc");
    fs::create_directory(root / "Y");
    ASSERT_TRUE(db.Save(DirAt(root / "Y"), nullptr)) << db.GetFailureReason();
    const TreeSnapshot saved = TakeTreeSnapshot(root / "Y");
    for (const wxString& name : triple)
        EXPECT_EQ(EntryAt(saved, name.utf8_string()), "missing") << name;
    EXPECT_TRUE(IsFolderEntry(EntryAt(saved, "lnc")));
    EXPECT_EQ(EntryAt(saved, "lnc/x.lnc"), "missing");
    EXPECT_TRUE(IsFileEntry(EntryAt(saved, "pl_hist_dt.dat")));
    Database again;
    EXPECT_TRUE(again.Load(DirAt(root / "Y"), nullptr)) << again.GetFailureReason();
}

namespace
{
// Puts another folder at the loaded folder's path once the load has begun.
class SwappingProgress : public RecordingProgress
{
public:
    explicit SwappingProgress(std::function<void()> swap) : m_swap(std::move(swap)) {}
    void StageDone() override
    {
        RecordingProgress::StageDone();
        if (m_swap)
            std::exchange(m_swap, nullptr)();
    }

private:
    std::function<void()> m_swap;
};
}

// The load reads every file through the folder it held from its start: a
// database put at its path while it runs is not read.
TEST_F(SourceHeld, TheLoadReadsTheFolderItBeganWith)
{
    for (const bool histories : {false, true})
    {
        SCOPED_TRACE(histories ? "with histories" : "without");
        TempFolder work;
        const fs::path root = work.GetFsPath();
        LayOut(root);
        Database plain;
        plain.loadAllLanguages = plain.loadPlayingHistories = plain.loadNonPlayingHistories = histories;
        ASSERT_TRUE(plain.Load(DirAt(root / "Mine"), nullptr));
        fs::create_directory(root / "Plain");
        ASSERT_TRUE(plain.Save(DirAt(root / "Plain"), nullptr));

        SwappingProgress swap([&root] {
            fs::rename(root / "Mine", root / "Mine.away");
            fs::copy(root / "Other", root / "Mine", fs::copy_options::recursive);
        });
        Database db;
        db.loadAllLanguages = db.loadPlayingHistories = db.loadNonPlayingHistories = histories;
        ASSERT_TRUE(db.Load(DirAt(root / "Mine"), &swap)) << db.GetFailureReason();
        ASSERT_TRUE(fs::exists(root / "Mine.away"));
        fs::create_directory(root / "Swapped");
        ASSERT_TRUE(db.Save(DirAt(root / "Swapped"), nullptr));
        EXPECT_TRUE(SameTree(TakeTreeSnapshot(root / "Plain"), TakeTreeSnapshot(root / "Swapped")));
    }
}

// A save elsewhere makes its folder the one held: File > Save then writes
// into that folder and copies nothing onto itself, and a further save
// elsewhere copies that folder's files, not those of the folder loaded.
TEST_F(SourceHeld, AFolderSavedIntoIsTheOneHeldFromThen)
{
    TempFolder work;
    const fs::path root = work.GetFsPath();
    Database db;
    const TreeSnapshot loaded = LayOutAndLoad(root, db);
    ASSERT_FALSE(HasFatalFailure());
    fs::create_directory(root / "A");
    ASSERT_TRUE(db.Save(DirAt(root / "A"), nullptr)) << db.GetFailureReason();
    EXPECT_EQ(db.sourceFolder.GetPath(), WxPath(root / "A"));
    EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(WxPath(root / "A")));
    EXPECT_TRUE(db.IsSourceAtItsPath());

    // The folder loaded changes in place; the user adds a kit to the new one.
    WriteText(root / "Mine" / "edt" / "stale.edt", "stale");
    {
        std::fstream language(root / "Mine" / "lang_db.dat", std::ios::binary | std::ios::in | std::ios::out);
        language.seekp(20);
        language.write("changed", 7);
    }
    WriteText(root / "A" / "edt" / "new.edt", "new");

    for (const char* route : {"the folder held", "its path"})
    {
        SCOPED_TRACE(route);
        const std::map<std::string, ino_t> inodes = InodesBelow(root / "A");
        const TreeSnapshot before = TakeTreeSnapshot(root);
        RecordingProgress progress;
        const bool saved = std::string(route) == "its path" ? db.Save(DirAt(root / "A"), &progress)
                                                            : db.Save(db.GetSourceFolder(), &progress);
        ASSERT_TRUE(saved) << db.GetFailureReason();
        // Nothing is copied: the files not written keep their inodes.
        EXPECT_EQ(progress.StagesDone(), 71);
        const std::map<std::string, ino_t> now = InodesBelow(root / "A");
        for (const auto& [name, inode] : inodes)
        {
            const bool written = name == "client_db.dat" || name == "server_db.dat" || name == "people_db.dat";
            EXPECT_EQ(now.at(name) == inode, !written) << name;
        }
        EXPECT_TRUE(SameTree(WithoutBranch(before, "A"), WithoutBranch(TakeTreeSnapshot(root), "A")));
    }

    fs::create_directory(root / "B");
    ASSERT_TRUE(db.Save(DirAt(root / "B"), nullptr)) << db.GetFailureReason();
    const TreeSnapshot b = TakeTreeSnapshot(root / "B");
    for (const auto& [savedName, loadedName] : kCopies)
    {
        EXPECT_EQ(EntryAt(b, savedName), EntryAt(loaded, loadedName)) << savedName;
    }
    EXPECT_TRUE(IsFileEntry(EntryAt(b, "edt/new.edt")));
    EXPECT_EQ(EntryAt(b, "edt/stale.edt"), "missing");
    EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(WxPath(root / "B")));
    Database again;
    EXPECT_TRUE(again.Load(DirAt(root / "B"), nullptr)) << again.GetFailureReason();

    // The folder saved into keeps its copies open as a load would: removed
    // whole, it still gives them to the next save elsewhere.
    fs::remove_all(root / "B");
    fs::create_directory(root / "C");
    ASSERT_TRUE(db.Save(DirAt(root / "C"), nullptr)) << db.GetFailureReason();
    const TreeSnapshot c = TakeTreeSnapshot(root / "C");
    for (const char* name : {"lang_db.dat", "pl_hist_dt.dat", "edt/kit1.edt", "edt/k.ddt", "edt/new.edt", "lnc/x.lnc"})
        EXPECT_EQ(EntryAt(c, name), EntryAt(b, name)) << name;
}

// The kit files kept open are bounded: a removed folder with more of them
// than are kept fails a save elsewhere, naming the folder and the reason,
// and writes nothing; while it stands, every one is copied.
TEST_F(SourceHeld, MoreKitFilesThanAreKeptOpenAreReadFromTheFolderHeld)
{
    TempFolder work;
    const fs::path root = work.GetFsPath();
    LayOut(root);
    const size_t count = HeldSource::kMaxKeptFiles + 1;
    for (size_t i = 0; i < count; ++i)
        WriteText(root / "Mine" / "lnc" / ("many" + std::to_string(i) + ".lnc"), std::to_string(i));
    Database db;
    LoadMine(db, root / "Mine");
    fs::create_directory(root / "Y");
    ASSERT_TRUE(db.Save(DirAt(root / "Y"), nullptr)) << db.GetFailureReason();
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Y" / "lnc"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(count + 1));

    ASSERT_TRUE(db.Load(DirAt(root / "Mine"), nullptr));
    fs::remove_all(root / "Mine");
    fs::create_directory(root / "Z");
    const TreeSnapshot before = TakeTreeSnapshot(root);
    EXPECT_FALSE(db.Save(DirAt(root / "Z"), nullptr));
    EXPECT_EQ(db.GetFailureReason(),
              WxPath(root / "Mine" / "lnc") + "/: the folder to be copied could not be read: No such file or directory");
    EXPECT_TRUE(SameTree(before, TakeTreeSnapshot(root)));
}

// A disk that fills up halfway through a save, or one mounted read only,
// fails the save with the folder and the system's reason, and every
// original keeps its bytes: on a disk of its own where the tests may
// mount, and through the fault hook (answering the system's error) always.
TEST_F(SourceHeld, ADiskThatRefusesTheSaveSaysWhereAndWhy)
{
    struct Hooked
    {
        StagedFiles::Step step;
        int error;
    };
    const Hooked hooked[] = {
        {StagedFiles::Step::Write, ENOSPC}, {StagedFiles::Step::Flush, ENOSPC}, {StagedFiles::Step::Sync, ENOSPC},
        {StagedFiles::Step::Copy, ENOSPC},  {StagedFiles::Step::Open, EROFS},   {StagedFiles::Step::Folder, EROFS},
        {StagedFiles::Step::Rename, EROFS}, {StagedFiles::Step::Open, EACCES},
    };
    for (const Hooked& h : hooked)
    {
        for (const bool intoHeld : {true, false})
        {
            // A save into its own folder copies nothing and makes no folder.
            if (intoHeld && (h.step == StagedFiles::Step::Copy || h.step == StagedFiles::Step::Folder))
                continue;
            SCOPED_TRACE(std::to_string(static_cast<int>(h.step)) + " " + std::strerror(h.error) +
                         (intoHeld ? " into the folder held" : " elsewhere"));
            TempFolder work;
            const fs::path root = work.GetFsPath();
            LayOut(root);
            Database db;
            LoadMine(db, root / "Mine");
            const fs::path target = intoHeld ? root / "Mine" : root / "Other";
            // A sub-folder the save makes.
            fs::remove_all(root / "Other" / "lnc");
            const TreeSnapshot before = TakeTreeSnapshot(root);
            bool failed = false;
            const StagedFaultError error(h.error);
            const StagedFaultHook hook([&](StagedFiles::Step step) {
                if (step != h.step || failed)
                    return false;
                failed = true;
                return true;
            });
            EXPECT_FALSE(db.Save(DirAt(target), nullptr));
            EXPECT_TRUE(failed);
            const wxString reason = db.GetFailureReason();
            EXPECT_TRUE(reason.StartsWith(WxPath(target) + "/")) << reason;
            EXPECT_TRUE(reason.EndsWith(wxString(": ") + std::strerror(h.error))) << reason;
            EXPECT_TRUE(SameTree(before, TakeTreeSnapshot(root)));
        }
    }

    std::string cannotMount;
    for (const bool readOnly : {false, true})
    {
        for (const bool intoHeld : {true, false})
        {
            SCOPED_TRACE(std::string(readOnly ? "read only" : "full") +
                         (intoHeld ? ", into the folder held" : ", elsewhere"));
            TempFolder work;
            const fs::path root = work.GetFsPath();
            const fs::path disk = root / "disk";
            fs::create_directory(disk);
            // The disk is let go of before its folder goes.
            std::optional<SmallDisk> small;
            std::optional<BindMount> bound;
            if (!readOnly && !small.emplace(disk, 4 << 20).IsOk())
            {
                cannotMount = small->GetError();
                continue;
            }
            // The loaded database on the disk (File > Save), else another
            // one there that the save would replace.
            const fs::path loaded = intoHeld ? disk / "Mine" : root / "Mine";
            const fs::path target = intoHeld ? disk / "Mine" : disk / "Other";
            fs::copy(pristine.GetFsPath() / "Mine", loaded, fs::copy_options::recursive);
            if (!intoHeld)
                fs::copy(pristine.GetFsPath() / "Other", target, fs::copy_options::recursive);
            // Mounted before the load, so that the folder held is the one
            // read only.
            if (readOnly && !bound.emplace(target, target, true).IsOk())
            {
                cannotMount = bound->GetError();
                continue;
            }
            Database db;
            LoadMine(db, loaded);
            if (small)
            {
                // Room for half of the main and people files the save writes.
                uintmax_t writes = 0;
                for (const char* name : {"client_db.dat", "server_db.dat", "people_db.dat"})
                    writes += fs::file_size(loaded / name);
                WriteText(disk / "filler", std::string(small->GetFreeBytes() - writes / 2, 'f'));
                ASSERT_LT(small->GetFreeBytes(), writes);
            }
            const TreeSnapshot before = TakeTreeSnapshot(root);
            EXPECT_FALSE(db.Save(DirAt(target), nullptr));
            EXPECT_FALSE(db.HasReadOnlyError());
            const wxString reason = db.GetFailureReason();
            EXPECT_TRUE(reason.StartsWith(WxPath(target) + "/")) << reason;
            EXPECT_TRUE(reason.EndsWith(readOnly ? ": Read-only file system" : ": No space left on device")) << reason;
            EXPECT_TRUE(SameTree(before, TakeTreeSnapshot(root)));
        }
    }
    if (!cannotMount.empty())
        GTEST_SKIP() << "the hooks' cases ran; a disk of its own needs a system that lets the tests mount: "
                     << cannotMount;
}
