#pragma once
// The common ground of the game's test fixtures: each test runs in its own empty
// writable folder (named after the test), with the built assets on the search
// path, a fresh director, state manager and sound manager, no hooks and no
// screen table (a fixture of a higher layer registers the game's), and the log,
// Java-call and audio records cleared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "core/CompetitionLink.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/MatchLink.h"
#include "core/RecordIO.h"
#include "core/Records.h"
#include "core/SaveUtility.h"
#include "core/ScreenStates.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

class GameTestBase : public ::testing::Test
{
protected:
    // `area` prefixes the folder name, so suites running side by side never share one.
    explicit GameTestBase(std::string area) : area_(std::move(area)) {}

    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::clearLog();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder_ = std::filesystem::temp_directory_path() /
                  (area_ + "_" + std::to_string(::getpid()) + "_" + name);
        // A save of an earlier test still on its way is put in place first.
        recordio::waitUntilOnDisk();
        recordio::forgetUnsavedForTests();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::FileUtils::getInstance()->setWritablePath(folder_.string());
        const char* assets = std::getenv("CRICKET_ASSETS");
        engine::FileUtils::getInstance()->setSearchPaths({assets ? assets : CRICKET_ASSETS});
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->getScheduler()->clearEngineThreadQueue();
        engine::JavaCall::clearHandlers();
        engine::JavaCall::clearRecordedCalls();
        engine::AudioEngine::getInstance()->setOutputEnabled(false);
        engine::AudioEngine::getInstance()->clearCalls();
        matchlink::clearHooks();
        competitionlink::clearHooks();
        screenstates::registerTable({});
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
    }

    void TearDown() override
    {
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
        matchlink::clearHooks();
        engine::Director::getInstance()->reset();
        // The saves still on their way land before their folder goes.
        recordio::setFileCalls(nullptr);
        recordio::waitUntilOnDisk();
        recordio::forgetUnsavedForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // How many recorded Java calls carry the achievement id `id`.
    static int achievementCalls(const std::string& id)
    {
        int n = 0;
        for (const engine::JavaCallInfo& call : engine::JavaCall::recordedCalls())
            for (const engine::JavaArg& arg : call.args)
                if (const std::string* s = std::get_if<std::string>(&arg); s && *s == id)
                    ++n;
        return n;
    }

    // The user stats as the data folder holds them: what the next run reads,
    // whatever the live state manager says.
    static UserStats savedUserStats()
    {
        recordio::waitUntilOnDisk();
        UserStats stats;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1)) << "no readable user stats saved";
        return stats;
    }

    std::filesystem::path folder_;

private:
    std::string area_;
};
