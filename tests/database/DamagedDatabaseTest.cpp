// A small sample database of every record kind, damaged one file at a time:
// cut short and with single bytes changed at a spread of offsets.
// A load either fails and leaves the database empty, or succeeds, and then
// the database saves and loads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "database/Database.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/TempFolder.h"

namespace
{
// The files a load reads.
const char* const kLoadedFiles[] = {"server_db.dat",         "people_db.dat",      "lang_db.dat",
                                    "pl_hist_index.dat",     "pl_hist_id.dat",     "pl_hist_dt.dat",
                                    "non_pl_hist_index.dat", "non_pl_hist_id.dat", "non_pl_hist_dt.dat"};
// Changed offsets per file besides the header: spread evenly over it.
constexpr size_t kChangedOffsets = 40;
// Cut lengths per file: every length near either end, a stride between
// (GS_EVERY_CUT=1 takes every length; a whole load costs milliseconds under
// the sanitizers).
constexpr size_t kCutsPerFile = 400;
constexpr size_t kEveryCutNearEnds = 64;

std::vector<size_t> CutLengths(size_t size)
{
    const char* every = std::getenv("GS_EVERY_CUT");
    const size_t stride = every && *every == '1' ? 1 : std::max<size_t>(1, size / kCutsPerFile);
    std::vector<size_t> lengths;
    for (size_t length = 0; length < size; ++length)
        if (length < kEveryCutNearEnds || size - length <= kEveryCutNearEnds || length % stride == 0)
            lengths.push_back(length);
    return lengths;
}

// The folder of the damaged files on a memory file system when there is one:
// thousands of rewrites of one file cost the disk dearly.
TempFolder* NewScratchFolder()
{
    const char* old = std::getenv("TMPDIR");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    if (wxDirExists("/dev/shm"))
        setenv("TMPDIR", "/dev/shm", 1);
    auto* folder = new TempFolder();
    if (saved)
        setenv("TMPDIR", saved->c_str(), 1);
    else
        unsetenv("TMPDIR");
    return folder;
}

class DamagedDatabase : public testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
        s_source = NewScratchFolder();
        SampleOptions options;
        // One of each person kind.
        options.persons = 20;
        ASSERT_TRUE(WriteSampleDatabase(Dir(*s_source), options));
        s_files = new FolderFiles();
        for (const char* name : kLoadedFiles)
            (*s_files)[name] = s_source->ReadFile(name);
    }
    static void TearDownTestSuite()
    {
        delete s_files;
        delete s_source;
        s_files = nullptr;
        s_source = nullptr;
    }

    void SetUp() override
    {
        db.loadAllLanguages = true;
        db.loadPlayingHistories = true;
        db.loadNonPlayingHistories = true;
    }

    // Loads the source folder with one file replaced; true when it loaded.
    bool LoadWith(const wxString& name, const std::vector<uint8_t>& bytes)
    {
        EXPECT_TRUE(s_source->WriteFile(name, bytes));
        const bool loaded = db.Load(Dir(*s_source), nullptr);
        if (!loaded)
        {
            ExpectEmptyDatabase(db);
            return false;
        }
        std::unique_ptr<TempFolder> copy(NewScratchFolder());
        EXPECT_TRUE(db.Save(Dir(*copy), nullptr));
        EXPECT_TRUE(db.Load(Dir(*copy), nullptr));
        db.Clear();
        return true;
    }

    void Restore(const wxString& name) { ASSERT_TRUE(s_source->WriteFile(name, s_files->at(name))); }

    static TempFolder* s_source;
    static FolderFiles* s_files;
    Database db;
};

TempFolder* DamagedDatabase::s_source = nullptr;
FolderFiles* DamagedDatabase::s_files = nullptr;
}

TEST_P(DamagedDatabase, TheUndamagedSampleLoads)
{
    const wxString name = GetParam();
    ASSERT_FALSE(s_files->at(name).empty());
    EXPECT_TRUE(LoadWith(name, s_files->at(name)));
}

TEST_P(DamagedDatabase, EveryCutFails)
{
    const wxString name = GetParam();
    const std::vector<uint8_t>& whole = s_files->at(name);
    for (size_t size : CutLengths(whole.size()))
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(LoadWith(name, std::vector<uint8_t>(whole.begin(), whole.begin() + size)));
        // The reason names the cut file and says that it ends too soon.
        EXPECT_TRUE(db.GetFailureReason().StartsWith(name + ": the file ends before")) << db.GetFailureReason();
    }
    Restore(name);
}

TEST_P(DamagedDatabase, ChangedBytesFailCleanlyOrSaveAndLoadAgain)
{
    const wxString name = GetParam();
    {
        const std::vector<uint8_t>& whole = s_files->at(name);
        std::vector<size_t> offsets;
        for (size_t i = 0; i < kDataFileHeaderSize + 8 && i < whole.size(); ++i)
            offsets.push_back(i);
        for (size_t k = 0; k < kChangedOffsets; ++k)
            offsets.push_back(kDataFileHeaderSize + 8 + (whole.size() - kDataFileHeaderSize - 8) * k / kChangedOffsets);
        int loaded = 0;
        for (size_t offset : offsets)
            for (uint8_t change : {uint8_t{0xFF}, uint8_t{0x01}})
            {
                SCOPED_TRACE(testing::Message() << "offset " << offset << " xor " << int{change});
                std::vector<uint8_t> damaged = whole;
                damaged[offset] ^= change;
                const bool ok = LoadWith(name, damaged);
                loaded += ok ? 1 : 0;
                // A failure names one of the files and what was wrong with it.
                if (!ok)
                {
                    EXPECT_TRUE(std::any_of(std::begin(kLoadedFiles), std::end(kLoadedFiles), [this](const char* file) {
                        return db.GetFailureReason().StartsWith(wxString(file) + ": ");
                    })) << db.GetFailureReason();
                }
            }
        // Changed header bytes always fail; some changes further in are
        // values that load.
        EXPECT_GT(loaded, 0);
        Restore(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabase, testing::ValuesIn(kLoadedFiles),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
