// A record file that exists but cannot be read is moved aside before any
// default replaces it, as a wrong-sized one is.
#include "CoreFixture.h"

namespace {
class UnreadableRecordTest : public CoreTest
{
};
}  // namespace

TEST_F(UnreadableRecordTest, AFolderInARecordsPlaceIsMovedAsideBeforeDefaultsAreWritten)
{
    struct Case
    {
        const char* key;
        size_t size;
        void (*open)();  // reads the record the way the game does
    };
    const Case cases[] = {
        {"user_stats_rms", 0,
         [] {
             MainstateManager::resetInstanceForTests();
             MainstateManager::getInstance();
         }},
        {"quick_match_rms", 280, [] { MainstateManager::getInstance()->setGameMode(QUICK_PLAY); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        std::filesystem::remove_all(pathOf(c.key) + ".bad");
        std::filesystem::remove_all(pathOf(c.key));
        // What the folder holds stands for what the player had saved.
        std::filesystem::create_directories(pathOf(c.key));
        writeBytes(std::string(c.key) + ".bin/keep", {1, 2, 3});
        engine::clearLog();

        c.open();

        EXPECT_TRUE(engine::logContains("cannot be read"));
        EXPECT_TRUE(std::filesystem::is_directory(pathOf(c.key) + ".bad"));
        EXPECT_TRUE(std::filesystem::exists(pathOf(c.key) + ".bad/keep.bin"));
        EXPECT_TRUE(std::filesystem::is_regular_file(pathOf(c.key)));
        if (c.size)
        {
            EXPECT_EQ(sizeOf(c.key), c.size);
        }
    }
}

// A file that cannot even be opened (here a link that loops; on a device, a
// file without read permission) is not taken for a missing one.
TEST_F(UnreadableRecordTest, ARecordThatCannotBeOpenedIsKeptAside)
{
    std::filesystem::remove(pathOf("user_stats_rms"));
    std::filesystem::create_symlink(pathOf("user_stats_rms"), pathOf("user_stats_rms"));
    engine::clearLog();
    MainstateManager::resetInstanceForTests();
    MainstateManager::getInstance();
    EXPECT_TRUE(engine::logContains("cannot be read"));
    EXPECT_TRUE(std::filesystem::is_symlink(pathOf("user_stats_rms") + ".bad"));
    EXPECT_TRUE(std::filesystem::is_regular_file(pathOf("user_stats_rms")));
}
