#pragma once
// Each core test runs in its own empty writable folder with a fresh state
// manager, sound manager and director, the built assets on the search path and
// the Java-call record cleared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/MatchLink.h"
#include "core/SaveUtility.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

class CoreTest : public ::testing::Test
{
protected:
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
                  ("core_" + std::to_string(::getpid()) + "_" + name);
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
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
    }

    void TearDown() override
    {
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
        matchlink::clearHooks();
        engine::Director::getInstance()->reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    MainstateManager* manager() { return MainstateManager::getInstance(); }

    std::string pathOf(const std::string& key) const { return SaveUtility::pathForKey(key); }
    bool exists(const std::string& key) const { return std::filesystem::exists(pathOf(key)); }
    size_t sizeOf(const std::string& key) const
    {
        std::error_code ec;
        auto n = std::filesystem::file_size(pathOf(key), ec);
        return ec ? 0 : static_cast<size_t>(n);
    }

    std::vector<uint8_t> bytesOf(const std::string& key) const
    {
        std::ifstream in(pathOf(key), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    }

    void writeBytes(const std::string& key, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(pathOf(key), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static int32_t i32At(const std::vector<uint8_t>& b, size_t off)
    {
        if (off + 4 > b.size())
            return INT32_MIN;
        return static_cast<int32_t>(b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) |
                                    (static_cast<uint32_t>(b[off + 3]) << 24));
    }
    static void putI32(std::vector<uint8_t>& b, size_t off, int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[off + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    }

    // Runs one engine frame (the hand-over queue, scene changes, updates).
    void frame(float dt = 1.0f / 60) { engine::Director::getInstance()->mainLoop(dt); }

    std::vector<engine::JavaCallInfo> callsTo(const std::string& method) const
    {
        std::vector<engine::JavaCallInfo> out;
        for (const auto& c : engine::JavaCall::recordedCalls())
            if (c.method == method)
                out.push_back(c);
        return out;
    }

    std::filesystem::path folder_;
};
