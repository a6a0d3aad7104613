// The fuzz targets' entry points as ordinary tests: the seeds load, and the
// saved inputs (those that once found a fault, and a slice of each corpus)
// are refused or loaded cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzEntries.h"
#include "support/SourcePaths.h"

namespace
{
namespace fs = std::filesystem;

std::vector<fs::path> SavedInputs(const std::string& kind, const std::string& target)
{
    std::vector<fs::path> inputs;
    const fs::path folder = fs::path(SourceDir()) / "fuzz" / kind / target;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

FuzzBytes ReadInput(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    for (const FuzzTarget& target : GetFuzzTargets())
        names.push_back(target.name);
    return names;
}

class FuzzReplay : public testing::TestWithParam<std::string>
{
protected:
    const FuzzTarget& Target() const { return *FindFuzzTarget(GetParam()); }

    void ExpectNoFault(const std::string& kind) const
    {
        // A missing folder would replay nothing and pass.
        const fs::path folder = fs::path(SourceDir()) / "fuzz" / kind;
        ASSERT_TRUE(fs::is_directory(folder)) << folder.string() << " is missing";
        for (const fs::path& path : SavedInputs(kind, GetParam()))
        {
            SCOPED_TRACE(path.string());
            const FuzzBytes input = ReadInput(path);
            EXPECT_NE(Target().run(input.data(), input.size()), FuzzOutcome::Fault) << GetFuzzFault();
        }
    }
};
}

TEST_P(FuzzReplay, SeedsLoadSaveAndLoadAgain)
{
    ASSERT_FALSE(GetFuzzSample().empty());
    const std::vector<FuzzBytes> seeds = Target().seeds(GetFuzzSample());
    ASSERT_FALSE(seeds.empty());
    for (const FuzzBytes& seed : seeds)
    {
        // Nothing reads the client form: the main loader refuses it.
        const FuzzOutcome expected = GetParam() == "main_client" ? FuzzOutcome::Refused : FuzzOutcome::Loaded;
        EXPECT_EQ(Target().run(seed.data(), seed.size()), expected);
    }
}

TEST_P(FuzzReplay, CutSeedsAreRefused)
{
    for (const FuzzBytes& seed : Target().seeds(GetFuzzSample()))
        for (size_t size : {size_t{0}, size_t{5}, seed.size() / 2, seed.size() - 1})
        {
            SCOPED_TRACE(size);
            const FuzzOutcome outcome = Target().run(seed.data(), size);
            // Loading the current language reads only its own block.
            if (GetParam() == "lang_current")
                EXPECT_NE(outcome, FuzzOutcome::Fault);
            else
                EXPECT_EQ(outcome, FuzzOutcome::Refused);
        }
}

TEST_P(FuzzReplay, RegressionInputs)
{
    // The folder target keeps inputs that once broke a save: a missing
    // folder must not pass unnoticed.
    if (GetParam() == "folder")
    {
        EXPECT_FALSE(SavedInputs("regressions", GetParam()).empty());
    }
    ExpectNoFault("regressions");
}

TEST_P(FuzzReplay, CorpusSlice)
{
    EXPECT_FALSE(SavedInputs("corpus", GetParam()).empty()) << "no corpus slice for the target";
    ExpectNoFault("corpus");
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(FuzzInput, SplitsAtTheMarkerAndJoinsBack)
{
    const std::vector<FuzzBytes> parts = {{1, 2}, {}, {3}};
    const FuzzBytes joined = JoinFuzzInput(parts);
    EXPECT_EQ(SplitFuzzInput(joined.data(), joined.size(), 3), parts);
    // Missing parts are empty; a surplus marker stays in the last part.
    const FuzzBytes one = {9};
    EXPECT_EQ(SplitFuzzInput(one.data(), one.size(), 3), (std::vector<FuzzBytes>{{9}, {}, {}}));
    const FuzzBytes four = JoinFuzzInput({{1}, {2}, {3}, {4}});
    EXPECT_EQ(SplitFuzzInput(four.data(), four.size(), 3).back(), JoinFuzzInput({{3}, {4}}));
}
