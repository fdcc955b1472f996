// A record file that exists but cannot be read is moved aside before any
// default replaces it, as a wrong-sized one is.
#include <sys/stat.h>

#include "CoreFixture.h"
#include "core/RecordIO.h"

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

// A named pipe in a record's place opens without blocking and is no record: at
// start-up and at a mode's resume check it is kept aside like a damaged file
// and a fresh record takes its place. A pipe at a record's temporary name is
// removed before the save.
TEST_F(UnreadableRecordTest, NamedPipesNeitherHangTheGameNorTakeARecordsPlace)
{
    struct Case
    {
        const char* key;
        size_t size;
        void (*open)();
    };
    const Case cases[] = {
        {"user_stats_rms", 420,
         [] {
             MainstateManager::resetInstanceForTests();
             MainstateManager::getInstance();
         }},
        {"quick_match_rms", 280, [] { MainstateManager::getInstance()->setGameMode(QUICK_PLAY); }},
        {"match_worldcup_rms", 280,
         [] { MainstateManager::getInstance()->setGameMode(TOURNAMENT_WORLDCUP); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        std::filesystem::remove_all(pathOf(c.key));
        ASSERT_EQ(::mkfifo(pathOf(c.key).c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((pathOf(c.key) + ".tmp").c_str(), 0600), 0);
        engine::clearLog();

        c.open();

        EXPECT_TRUE(engine::logContains("cannot be read (not a regular file)"));
        EXPECT_TRUE(std::filesystem::is_fifo(pathOf(c.key) + ".bad"));
        EXPECT_TRUE(std::filesystem::is_regular_file(pathOf(c.key)));
        EXPECT_EQ(sizeOf(c.key), c.size);
        EXPECT_FALSE(std::filesystem::exists(pathOf(c.key) + ".tmp"));
    }
}

// A symbolic link planted at a record's temporary name (or at its .bad) is
// never written through: the file it points at keeps its bytes, and the record
// is saved as a file of its own.
TEST_F(UnreadableRecordTest, ASaveNeverWritesThroughALinkAtTheTemporaryName)
{
    manager();
    const std::string victim = (folder_ / "victim.txt").string();
    {
        std::ofstream out(victim);
        out << "precious";
    }
    const std::string record = pathOf("user_stats_rms");
    std::filesystem::create_symlink(victim, record + ".tmp");
    manager()->incrementCoins(10);
    EXPECT_EQ(std::filesystem::file_size(victim), 8u);
    EXPECT_FALSE(std::filesystem::is_symlink(record));
    EXPECT_EQ(sizeOf("user_stats_rms"), 420u);
    EXPECT_FALSE(std::filesystem::exists(record + ".tmp"));
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 0), 5010);

    // A damaged record's copy for inspection does not follow a link either.
    const std::string copy = pathOf("game_tutorial") + ".bad";
    std::filesystem::create_symlink(victim, copy);
    recordio::keepAside(pathOf("game_tutorial"));
    EXPECT_EQ(std::filesystem::file_size(victim), 8u);
    EXPECT_FALSE(std::filesystem::is_symlink(copy));
    EXPECT_EQ(std::filesystem::file_size(copy), 8u);
}

// A data folder removed while the game runs is made again at the next save.
TEST_F(UnreadableRecordTest, ASaveMakesTheDataFolderAgain)
{
    manager();
    recordio::waitUntilOnDisk();  // the first start's saves land before the folder goes
    std::filesystem::remove_all(folder_);
    engine::clearLog();
    manager()->incrementCoins(10);
    EXPECT_TRUE(engine::logContains("was gone; made again"));
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 0), 5010);
}
