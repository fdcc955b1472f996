// Replays every fuzz target's entry function over the inputs kept for it: the
// crash and hang inputs the fuzzers once found (fuzz/regressions/<target>/) and
// the seeds the game's encoders wrote (build/fuzz/seeds/<target>/). Each input
// must run to its end; under the ASan build, without a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> inputsIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string targetName(const testing::TestParamInfo<fuzz::Target>& info)
{
    return info.param.name;
}
}  // namespace

class FuzzReplay : public testing::TestWithParam<fuzz::Target>
{
};

TEST_P(FuzzReplay, SeedsAndRegressionsRunThrough)
{
    const fuzz::Target& target = GetParam();
    std::vector<fs::path> seeds = inputsIn(fs::path(CRICKET_FUZZ_SEEDS) / target.name);
    std::vector<fs::path> regressions = inputsIn(fs::path(CRICKET_FUZZ_REGRESSIONS) / target.name);
    // Every target has seeds to start from.
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << target.name;
    std::vector<fs::path> all = seeds;
    all.insert(all.end(), regressions.begin(), regressions.end());
    for (const fs::path& file : all)
    {
        SCOPED_TRACE(file.string());
        std::vector<uint8_t> bytes = bytesOf(file);
        EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
    }
    // The empty input too: every reader meets it (a missing or empty file).
    EXPECT_EQ(target.entry(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzz::targets()), targetName);

// A regression folder names a target that exists, so no kept input is skipped
// because its target was renamed.
TEST(FuzzRegressions, EveryFolderBelongsToATarget)
{
    std::set<std::string> names;
    for (const fuzz::Target& t : fuzz::targets()) names.insert(t.name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(CRICKET_FUZZ_REGRESSIONS, ec))
    {
        if (entry.is_directory())
        {
            EXPECT_TRUE(names.count(entry.path().filename().string()))
                << entry.path() << " names no fuzz target";
        }
    }
}
