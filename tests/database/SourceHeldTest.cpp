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
#include <set>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

#include "database/Database.h"
#include "database/DatabaseFolders.h"
#include "database/DatabaseRecord.h"
#include "database/StagedFiles.h"
#include "sample/SampleDatabase.h"
#include "support/BindMount.h"
#include "support/DatabaseFolder.h"
#include "support/NoReadOverride.h"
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
            const FolderIdentity installed = GetFolderIdentity(root / "Installed");
            const FolderRefusal refuse = [&](const FolderIdentity& asked) { return asked == installed; };
            const HeldFolder target(root / "Y", false);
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
            EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(root / written));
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
    EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(root / "A"));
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
    EXPECT_EQ(db.GetSourceFolder().GetIdentity(), GetFolderIdentity(root / "B"));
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

// The kit files kept open are bounded: while the folder stands, every one
// is copied from it; once it has been removed, those not kept are named,
// with the system's reason, before anything is written. A save that is not
// told to leave them out fails naming the first and writes nothing; one
// that is writes every data file and every file kept, whole.
TEST_F(SourceHeld, MoreKitFilesThanAreKeptOpenAreNamedOnceTheFolderIsGone)
{
    TempFolder work;
    const fs::path root = work.GetFsPath();
    LayOut(root);
    std::vector<std::string> lnc;
    for (size_t i = 0; i <= HeldSource::kMaxKeptFiles; ++i)
    {
        lnc.push_back(wxString::Format("many%03zu.lnc", i).utf8_string());
        WriteText(root / "Mine" / "lnc" / lnc.back(), lnc.back());
    }
    lnc.push_back("x.lnc");
    Database db;
    LoadMine(db, root / "Mine");
    fs::create_directory(root / "Y");
    EXPECT_TRUE(db.GetUncopiedFiles(HeldFolder(root / "Y", false)).empty());
    ASSERT_TRUE(db.Save(DirAt(root / "Y"), nullptr)) << db.GetFailureReason();
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Y" / "lnc"), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(lnc.size()));

    LoadMine(db, root / "Mine");
    const TreeSnapshot loaded = TakeTreeSnapshot(root / "Mine");
    fs::remove_all(root / "Mine");
    fs::create_directory(root / "Z");
    const HeldFolder target(root / "Z", false);
    // The two kit files come first, so the last lnc files are not kept.
    const size_t kept = HeldSource::kMaxKeptFiles - 2;
    std::vector<wxString> paths;
    std::vector<wxString> whys;
    for (size_t i = kept; i < lnc.size(); ++i)
    {
        paths.push_back(WxPath(root / "Mine" / "lnc" / lnc[i]));
        whys.push_back(paths.back() + ": the file to be copied could not be read: No such file or directory");
    }
    std::vector<wxString> named;
    std::vector<wxString> namedWhy;
    for (const Database::UncopiedFile& file : db.GetUncopiedFiles(target))
    {
        named.push_back(file.path);
        namedWhy.push_back(file.why);
    }
    EXPECT_EQ(named, paths);
    EXPECT_EQ(namedWhy, whys);

    const TreeSnapshot before = TakeTreeSnapshot(root);
    EXPECT_FALSE(db.Save(target, nullptr));
    EXPECT_EQ(db.GetFailureReason(), whys.front());
    EXPECT_TRUE(SameTree(before, TakeTreeSnapshot(root)));

    ASSERT_TRUE(db.Save(target, nullptr, {}, {}, paths)) << db.GetFailureReason();
    const TreeSnapshot saved = TakeTreeSnapshot(root / "Z");
    for (size_t i = 0; i < lnc.size(); ++i)
        EXPECT_EQ(EntryAt(saved, "lnc/" + lnc[i]), i < kept ? EntryAt(loaded, "lnc/" + lnc[i]) : "missing") << lnc[i];
    for (const auto& [savedName, loadedName] : kCopies)
        if (std::string(savedName).rfind("lnc/", 0) != 0)
        {
            EXPECT_EQ(EntryAt(saved, savedName), EntryAt(loaded, loadedName)) << savedName;
        }
    Database again;
    EXPECT_TRUE(again.Load(DirAt(root / "Z"), nullptr)) << again.GetFailureReason();
}

// A kit file that could not be opened at the load keeps its own reason once
// its folder is gone, and a save told to leave it out saves the rest.
TEST_F(SourceHeld, AKitFileThatCouldNotBeOpenedKeepsItsReasonOnceTheFolderIsGone)
{
    TempFolder work;
    const fs::path root = work.GetFsPath();
    LayOut(root);
    const fs::path locked = root / "Mine" / "edt" / "kit1.edt";
    fs::permissions(locked, fs::perms::none);
    Database db;
    {
        const NoReadOverride asUser;
        LoadMine(db, root / "Mine");
    }
    ASSERT_FALSE(HasFatalFailure());
    const TreeSnapshot loaded = TakeTreeSnapshot(root / "Mine");
    fs::remove_all(root / "Mine");
    fs::create_directory(root / "Y");
    const HeldFolder target(root / "Y", false);
    const std::vector<Database::UncopiedFile> uncopied = db.GetUncopiedFiles(target);
    ASSERT_EQ(uncopied.size(), 1u);
    EXPECT_EQ(uncopied[0].path, WxPath(locked));
    EXPECT_EQ(uncopied[0].why, WxPath(locked) + ": the file to be copied could not be read: Permission denied");
    ASSERT_TRUE(db.Save(target, nullptr, {}, {}, {uncopied[0].path})) << db.GetFailureReason();
    const TreeSnapshot saved = TakeTreeSnapshot(root / "Y");
    EXPECT_EQ(EntryAt(saved, "edt/kit1.edt"), "missing");
    EXPECT_EQ(EntryAt(saved, "edt/k.ddt"), EntryAt(loaded, "edt/deeper/k.ddt"));
    EXPECT_EQ(EntryAt(saved, "lnc/x.lnc"), EntryAt(loaded, "lnc/x.lnc"));
}

// Kit files of one name in different folders of "edt" would become one
// file: the one nearest "edt", then the first in path order, is copied;
// each other is named before anything is written, never dropped unsaid. A
// save not told to leave them out fails naming the first and writes
// nothing. Names that differ in case are two files.
TEST_F(SourceHeld, TwoKitFilesForOneNameAreNamedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char* label;
        std::vector<std::pair<const char*, const char*>> files; // below edt, and their text
        std::vector<std::pair<const char*, const char*>> copied; // as saved in edt, and their text
        // The files named, each with the one copied in its place.
        std::vector<std::pair<const char*, const char*>> named;
    };
    const Case cases[] = {
        {"two in folders of their own",
         {{"a/k.edt", "a"}, {"b/k.edt", "b"}},
         {{"k.edt", "a"}},
         {{"b/k.edt", "a/k.edt"}}},
        {"one in edt itself", {{"a/k.edt", "a"}, {"k.edt", "top"}}, {{"k.edt", "top"}}, {{"a/k.edt", "k.edt"}}},
        {"the nearest of three",
         {{"a/b/k.edt", "ab"}, {"c/k.edt", "c"}, {"d/e/f/k.edt", "def"}},
         {{"k.edt", "c"}},
         {{"a/b/k.edt", "c/k.edt"}, {"d/e/f/k.edt", "c/k.edt"}}},
        {"names that differ in case", {{"a/k.edt", "a"}, {"b/K.edt", "b"}}, {{"k.edt", "a"}, {"K.edt", "b"}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder work;
        const fs::path root = work.GetFsPath();
        LayOut(root);
        const fs::path edt = root / "Mine" / "edt";
        for (const auto& [file, text] : c.files)
        {
            fs::create_directories((edt / file).parent_path());
            WriteText(edt / file, text);
        }
        Database db;
        LoadMine(db, root / "Mine");
        fs::create_directory(root / "Y");
        const HeldFolder target(root / "Y", false);
        std::vector<wxString> whys;
        std::vector<wxString> leftOut;
        for (const auto& [file, taken] : c.named)
        {
            leftOut.push_back(WxPath(edt / file));
            whys.push_back(leftOut.back() + ": " + WxPath(edt / taken) + " is copied to the same name, edt/" +
                           WxPath(fs::path(file).filename()));
        }
        std::vector<wxString> named;
        for (const Database::UncopiedFile& file : db.GetUncopiedFiles(target))
            named.push_back(file.why);
        EXPECT_EQ(named, whys);
        if (!whys.empty())
        {
            const TreeSnapshot before = TakeTreeSnapshot(root);
            EXPECT_FALSE(db.Save(target, nullptr));
            EXPECT_EQ(db.GetFailureReason(), whys.front());
            EXPECT_TRUE(SameTree(before, TakeTreeSnapshot(root)));
        }
        ASSERT_TRUE(db.Save(target, nullptr, {}, {}, leftOut)) << db.GetFailureReason();
        for (const auto& [file, text] : c.copied)
        {
            std::ifstream in(root / "Y" / "edt" / file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << file;
        }
    }
}

namespace
{
// The files and links below the folder, by their paths relative to it,
// never through a link.
std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return files;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
        if (!fs::is_directory(it->symlink_status()))
            files.insert(it->path().lexically_relative(folder).generic_string());
    return files;
}
}

// Delete and a save elsewhere agree on the files of "edt" and "lnc" that
// belong to a database, at every depth: Delete removes exactly the files
// the save copied, and what it leaves (files that are not the database's,
// a folder deeper than the walk goes, "edt" a link) is named, with the
// system's reason where the system gave one, as the save names what it
// cannot copy.
TEST_F(SourceHeld, DeleteRemovesTheFilesASaveCopiesAndNamesWhatItLeaves)
{
    using Outcome = DatabaseFolderRemoval::Outcome;
    std::string deep = "edt";
    for (int level = 1; level <= 17; ++level)
        deep += "/" + std::to_string(level);
    struct Case
    {
        const char* label;
        std::function<void(const fs::path& mine)> make;
        // What the save names, and why the removal leaves the folder, "$"
        // standing for the folder's path; empty when it removes it all.
        std::vector<std::string> uncopied;
        std::string left;
    };
    const Case cases[] = {
        {"kit files at every depth",
         [](const fs::path& mine) {
             fs::create_directories(mine / "edt" / "a" / "b" / "c");
             fs::create_directories(mine / "lnc" / "x");
             WriteText(mine / "edt" / "a" / "b" / "c" / "d.edt", "d");
             WriteText(mine / "lnc" / "x" / "y.lnc", "y");
         },
         {},
         ""},
        {"files that are not the database's",
         [](const fs::path& mine) {
             WriteText(mine / "edt" / "notes.txt", "mine");
             fs::create_symlink(mine / "gone.edt", mine / "edt" / "dangling.edt");
             fs::create_directory(mine / "edt" / "sub");
             ASSERT_EQ(::mkfifo((mine / "edt" / "sub" / "pipe.edt").c_str(), 0600), 0);
         },
         {},
         "$/: the folder still holds edt/dangling.edt, edt/notes.txt, edt/sub/"},
        {"a folder deeper than the walk goes",
         [deep](const fs::path& mine) {
             fs::create_directories(mine / deep);
             WriteText(mine / deep / "z.edt", "z");
         },
         {"$/" + deep + "/: the folder to be copied could not be read: Folders nested too deeply"},
         "$/: the folder still holds edt/1/\n$/" + deep + "/: Folders nested too deeply"},
        {"edt a link",
         [](const fs::path& mine) {
             fs::rename(mine / "edt", mine.parent_path() / "outside");
             fs::create_directory_symlink(mine.parent_path() / "outside", mine / "edt");
         },
         {"$/edt/: the folder to be copied is a link"},
         "$/: the folder still holds edt\n$/edt/: the folder is a link, which is never followed"},
        {"a kit file the user may not read",
         [](const fs::path& mine) {
             WriteText(mine / "edt" / "locked.edt", "locked");
             fs::permissions(mine / "edt" / "locked.edt", fs::perms::none);
         },
         {"$/edt/locked.edt: the file to be copied could not be read: Permission denied"},
         ""},
        {"a kit file whose reading fails",
         [](const fs::path& mine) { fs::create_symlink("/proc/self/mem", mine / "edt" / "mem.edt"); },
         {"$/edt/mem.edt: the file to be copied could not be read: Input/output error"},
         ""},
        {"names that are not text",
         [](const fs::path& mine) {
             WriteText(mine / "edt" / "\xff\xfe.edt", "ff");
             WriteText(mine / "lnc" / "\xe9.lnc", "e9");
             WriteText(mine / "edt" / "notes\xff.txt", "mine");
         },
         {},
         "$/: the folder still holds edt/notes\uF7FF.txt"},
        {"links to a pipe and to a device",
         [](const fs::path& mine) {
             ASSERT_EQ(::mkfifo((mine.parent_path() / "pipe").c_str(), 0600), 0);
             fs::create_symlink(mine.parent_path() / "pipe", mine / "edt" / "pipe.edt");
             fs::create_symlink("/dev/null", mine / "edt" / "null.edt");
         },
         {},
         "$/: the folder still holds edt/null.edt, edt/pipe.edt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder work;
        const fs::path root = work.GetFsPath();
        LayOut(root);
        const fs::path mine = root / "Mine";
        const auto at = [&mine](std::string text) {
            for (size_t place; (place = text.find('$')) != std::string::npos;)
                text.replace(place, 1, mine.string());
            return text;
        };
        c.make(mine);
        ASSERT_FALSE(HasFatalFailure());
        // Permissions hold as for a user who is not the administrator.
        std::optional<NoReadOverride> asUser(std::in_place);
        Database db;
        LoadMine(db, mine);
        fs::create_directory(root / "Y");
        const HeldFolder target(root / "Y", false);
        std::vector<wxString> leftOut;
        std::vector<std::string> named;
        for (const Database::UncopiedFile& file : db.GetUncopiedFiles(target))
        {
            leftOut.push_back(file.path);
            named.push_back(file.why.utf8_string());
        }
        std::vector<std::string> expected;
        for (const std::string& why : c.uncopied)
            expected.push_back(at(why));
        EXPECT_EQ(named, expected);
        ASSERT_TRUE(db.Save(target, nullptr, {}, {}, leftOut)) << db.GetFailureReason();
        asUser.reset();
        // What the save copied and what the folder held, by sub-folder.
        const auto below = [](const fs::path& folder, bool flat) {
            std::set<std::string> files;
            for (const char* sub : {"edt", "lnc"})
                for (const std::string& file : FilesBelow(folder / sub))
                    files.insert(std::string(sub) + "/" + (flat ? fs::path(file).filename().string() : file));
            return files;
        };
        const std::set<std::string> copied = below(root / "Y", false);
        const std::set<std::string> held = below(mine, false);
        // The files the save left out are the database's all the same.
        std::set<std::string> database = copied;
        for (const wxString& path : leftOut)
            if (!path.EndsWith("/"))
            {
                const fs::path file = ToFsPath(path).lexically_relative(mine);
                database.insert(file.begin()->string() + "/" + file.filename().string());
            }

        HeldFolder parent(root, false);
        HeldFolder folder;
        ASSERT_TRUE(folder.OpenInside(parent, "Mine"));
        std::vector<fs::path> dataFiles;
        for (const wxString& name : GetDatabaseFileNames())
            dataFiles.push_back(ToFsPath(name));
        const DatabaseFolderRemoval removal = RemoveDatabaseFolder(parent, folder, dataFiles, true, {});
        EXPECT_EQ(removal.outcome, c.left.empty() ? Outcome::Removed : Outcome::FolderLeft);
        EXPECT_EQ(removal.why.utf8_string(), at(c.left));
        // Exactly what the save copied, or named as the database's, went.
        const std::set<std::string> stayed = below(mine, false);
        std::set<std::string> removed;
        for (const std::string& file : held)
            if (!stayed.count(file))
                removed.insert(file.substr(0, 4) + fs::path(file).filename().string());
        EXPECT_EQ(removed, database);
    }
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
