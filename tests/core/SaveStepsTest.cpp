// How a record reaches the disk: written beside the old one, synced, renamed
// over it, then the folder synced; records saved together go whole into the
// pending saves first, which a start puts in place after a run cut part way.
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "RecordCuts.h"
#include "core/RecordIO.h"

namespace {
class SaveStepsTest : public CoreTest
{
protected:
    void TearDown() override
    {
        recordio::setFileCalls(nullptr);
        CoreTest::TearDown();
    }

    // An empty folder and a first start (which writes the default profile).
    void freshStart()
    {
        recordio::waitUntilOnDisk();
        recordio::forgetUnsavedForTests();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        MainstateManager::resetInstanceForTests();
        manager();
        recordio::waitUntilOnDisk();
    }

    // The coins and the bowling tutorial flag as the folder holds them, read by
    // a new start.
    std::pair<int, bool> storedAfterAStart()
    {
        MainstateManager::resetInstanceForTests();
        manager();
        recordio::waitUntilOnDisk();
        UserStats stats;
        Tutorial tutorial;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
        EXPECT_TRUE(SaveUtility::ReadGameTutorialRMS(tutorial, 1));
        return {stats.coins, tutorial.bowlingTutorialDone};
    }

    // Pending saves as the game writes them, with `name` and `bytes` for the
    // one record they hold.
    static std::vector<uint8_t> pendingSaves(const std::string& name,
                                             const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t> out;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        u32(0x53505243);
        u32(1);
        u32(0);
        u32(static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        u32(static_cast<uint32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
        uint32_t sum = 2166136261u;
        for (size_t i = 12; i < out.size(); ++i) sum = (sum ^ out[i]) * 16777619u;
        for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(sum >> (8 * i));
        return out;
    }
};
}  // namespace

TEST_F(SaveStepsTest, AFileIsSyncedBeforeItsRenameAndTheFolderAfter)
{
    freshStart();
    TestFileCalls one;
    recordio::setFileCalls(&one);
    manager()->incrementCoins(5);
    recordio::waitUntilOnDisk();
    EXPECT_EQ(one.calls(), (std::vector<std::string>{
                               "open user_stats_rms.bin.tmp", "write user_stats_rms.bin.tmp",
                               "fsync user_stats_rms.bin.tmp", "close user_stats_rms.bin.tmp",
                               "rename user_stats_rms.bin.tmp user_stats_rms.bin", "open folder",
                               "fsync folder", "close folder"}));

    // Two records saved together: the pending saves in place (and the folder
    // synced) before either record, the folder synced after both renames, and
    // the pending saves removed last.
    TestFileCalls two;
    recordio::setFileCalls(&two);
    {
        recordio::SaveGroup step;
        manager()->incrementCoins(5);
        manager()->gameTutorialRms.bowlingTutorialDone = true;
        SaveUtility::saveGameTutorialRMS(manager()->gameTutorialRms, 1);
    }
    recordio::waitUntilOnDisk();
    auto record = [](const std::string& name) {
        const std::string tmp = name + ".tmp";
        return std::vector<std::string>{"open " + tmp, "write " + tmp, "fsync " + tmp,
                                        "close " + tmp, "rename " + tmp + " " + name};
    };
    std::vector<std::string> expected = record("pending_saves.bin");
    for (const char* c : {"open folder", "fsync folder", "close folder"}) expected.push_back(c);
    for (const char* name : {"game_tutorial.bin", "user_stats_rms.bin"})
        for (const std::string& c : record(name)) expected.push_back(c);
    for (const char* c : {"open folder", "fsync folder", "close folder", "unlink pending_saves.bin",
                          "open folder", "fsync folder", "close folder"})
        expected.push_back(c);
    EXPECT_EQ(two.calls(), expected);
    EXPECT_FALSE(exists("pending_saves"));
}

// Until a save is on the disk the game reads what it saved, and a newer save of
// the same record replaces the one still waiting.
TEST_F(SaveStepsTest, ASaveNotYetOnTheDiskReadsAsSaved)
{
    freshStart();
    TestFileCalls full;
    full.failFilesHolding("");
    recordio::setFileCalls(&full);
    manager()->incrementCoins(5);
    manager()->incrementCoins(6);
    recordio::waitUntilOnDisk();
    UserStats stats;
    ASSERT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
    EXPECT_EQ(stats.coins, 5011);
    full.failNothing();
    recordio::waitUntilOnDisk();
    recordio::setFileCalls(nullptr);
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 0), 5011);
}

TEST_F(SaveStepsTest, RecordsSavedTogetherAreAllInPlaceOrNoneWhereverTheRunIsCut)
{
    int cut = 0;
    for (;; ++cut)
    {
        SCOPED_TRACE("cut after file call " + std::to_string(cut));
        freshStart();
        TestFileCalls calls(cut);
        recordio::setFileCalls(&calls);
        {
            recordio::SaveGroup step;
            manager()->gameTutorialRms.bowlingTutorialDone = true;
            SaveUtility::saveGameTutorialRMS(manager()->gameTutorialRms, 1);
            manager()->incrementCoins(20);
        }
        stopTheGame();
        const std::pair<int, bool> after = storedAfterAStart();
        EXPECT_TRUE(after == std::make_pair(5000, false) || after == std::make_pair(5020, true))
            << after.first << " coins, flag " << after.second;
        // Once the pending saves are in place the step is never lost.
        if (cut >= 5)
        {
            EXPECT_EQ(after, std::make_pair(5020, true));
        }
        EXPECT_FALSE(exists("pending_saves"));
        if (!calls.wasCut())
            break;
    }
    EXPECT_GT(cut, 20);
}

// Pending saves are read like any record: damaged ones, or ones naming a file
// outside the data folder, are logged and kept aside and change nothing.
TEST_F(SaveStepsTest, DamagedPendingSavesAreKeptAsideAndChangeNothing)
{
    freshStart();
    std::vector<uint8_t> profile = bytesOf("user_stats_rms");
    ASSERT_EQ(profile.size(), 420u);
    putI32(profile, 0, 9999);
    std::vector<uint8_t> wrongSum = pendingSaves("user_stats_rms.bin", profile);
    wrongSum[8] ^= 1;
    const std::vector<uint8_t> whole = pendingSaves("user_stats_rms.bin", profile);
    const std::vector<uint8_t> cases[] = {
        std::vector<uint8_t>(40, 0xAB),
        wrongSum,
        std::vector<uint8_t>(whole.begin(), whole.end() - 1),
        pendingSaves("../user_stats_rms.bin", profile),
        pendingSaves("sub/user_stats_rms.bin", profile),
        pendingSaves("user_stats_rms", profile),
        pendingSaves("pending_saves.bin", profile),
    };
    const std::string outside = (folder_.parent_path() / "user_stats_rms.bin").string();
    std::filesystem::remove(outside);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        writeBytes("pending_saves", cases[i]);
        engine::clearLog();
        EXPECT_EQ(storedAfterAStart().first, 5000);
        EXPECT_TRUE(engine::logContains("is damaged; kept aside"));
        EXPECT_FALSE(exists("pending_saves"));
        EXPECT_TRUE(std::filesystem::exists(pathOf("pending_saves") + ".bad"));
        EXPECT_FALSE(std::filesystem::exists(outside));
    }

    // Whole ones are put in place.
    writeBytes("pending_saves", whole);
    EXPECT_EQ(storedAfterAStart().first, 9999);
    EXPECT_FALSE(exists("pending_saves"));
}

// A step holding a record whose last save still waits (it failed) waits with
// it: the step's other records never reach the disk without it.
TEST_F(SaveStepsTest, AStepWaitsWithAnEarlierSaveOfItsRecordsThatFailed)
{
    freshStart();
    TestFileCalls calls;
    calls.failFilesHolding("user_stats_rms");
    recordio::setFileCalls(&calls);
    manager()->incrementCoins(5);
    recordio::waitUntilOnDisk();
    {
        recordio::SaveGroup step;
        manager()->saveUserStats();  // the same bytes as the save that failed
        manager()->gameTutorialRms.bowlingTutorialDone = true;
        SaveUtility::saveGameTutorialRMS(manager()->gameTutorialRms, 1);
    }
    stopTheGame();
    const std::pair<int, bool> after = storedAfterAStart();
    EXPECT_TRUE(after == std::make_pair(5000, false) || after == std::make_pair(5005, true))
        << after.first << " coins, flag " << after.second;
}
