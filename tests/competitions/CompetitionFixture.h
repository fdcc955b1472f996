#pragma once
// Each competition test runs in its own empty writable folder, with a fresh
// state manager (so the user stats come from that folder) and a seeded generator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

class CompetitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::clearLog();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
        {
            if (c == '/')
                c = '_';
        }
        folder_ = std::filesystem::temp_directory_path() /
                  ("competitions_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::FileUtils::getInstance()->setWritablePath(folder_.string());
        if (const char* assets = std::getenv("CRICKET_ASSETS"))
            engine::FileUtils::getInstance()->setSearchPaths({assets});
        MainstateManager::resetInstanceForTests();
        engine::seedRandom(1234);
    }

    void TearDown() override
    {
        MainstateManager::resetInstanceForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::string pathOf(const std::string& key) const { return SaveUtility::pathForKey(key); }

    std::vector<uint8_t> fileBytes(const std::string& key) const
    {
        std::vector<uint8_t> bytes;
        engine::FileUtils::getInstance()->getData(pathOf(key), bytes);
        return bytes;
    }

    void writeBytes(const std::string& key, const std::vector<uint8_t>& bytes) const
    {
        FILE* f = std::fopen(pathOf(key).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    bool exists(const std::string& path) const { return std::filesystem::exists(path); }

    std::filesystem::path folder_;
};
