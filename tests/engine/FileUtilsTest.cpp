// Asset names resolved through the search folders in order: every reader (the
// full path, the stamp, the bytes and the text) finds the same file, skips a
// folder whose entry of that name is no regular file, and finds nothing where no
// folder has one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"

namespace {
namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("fileutils-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "first" / "pics" / "shadow.png");  // a folder, not a file
        fs::create_directories(dir_ / "second" / "pics");
        std::ofstream(dir_ / "first" / "both.txt") << "first";
        std::ofstream(dir_ / "second" / "both.txt") << "second";
        std::ofstream(dir_ / "second" / "pics" / "shadow.png") << "shadow";
        std::ofstream(dir_ / "second" / "only.txt") << "only in the second";
        saved_ = fu()->getSearchPaths();
        fu()->setSearchPaths({(dir_ / "first").string(), (dir_ / "second").string()});
    }
    void TearDown() override
    {
        fu()->setSearchPaths(saved_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static engine::FileUtils* fu() { return engine::FileUtils::getInstance(); }

    fs::path dir_;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, EveryReaderFindsTheFileTheSearchOrderGives)
{
    struct Case
    {
        std::string name;
        std::string full;  // empty: no such asset
        std::string text;
    };
    const std::string first = (dir_ / "first").string() + "/";
    const std::string second = (dir_ / "second").string() + "/";
    const std::vector<Case> cases = {
        {"both.txt", first + "both.txt", "first"},
        {"only.txt", second + "only.txt", "only in the second"},
        {"pics/shadow.png", second + "pics/shadow.png", "shadow"},
        {second + "both.txt", second + "both.txt", "second"},  // an absolute path is kept
        {"pics", "", ""},
        {"missing.txt", "", ""},
        {first + "pics/shadow.png", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(fu()->fullPathForFilename(c.name), c.full) << c.name;
        EXPECT_EQ(fu()->isFileExist(c.name), !c.full.empty()) << c.name;
        engine::FileStamp stamp;
        std::string full = "unchanged";
        EXPECT_EQ(fu()->getFileStamp(c.name, stamp, &full), !c.full.empty()) << c.name;
        EXPECT_EQ(full, c.full.empty() ? "unchanged" : c.full) << c.name;
        if (!c.full.empty())
        {
            EXPECT_EQ(stamp.size, c.text.size()) << c.name;
        }
        EXPECT_EQ(fu()->getStringFromFile(c.name), c.text) << c.name;
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(fu()->getData(c.name, bytes), !c.full.empty()) << c.name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text) << c.name;
    }
}
}  // namespace
