#pragma once
// Competition tests: the common fixture (see GameTestBase.h), so the user stats
// come from the test's own folder, and a seeded generator.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/Random.h"

class CompetitionTest : public GameTestBase
{
protected:
    CompetitionTest() : GameTestBase("competitions") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        engine::seedRandom(1234);
    }

    // A record's file, to look at on the disk itself: the saves on their way land first.
    std::string pathOf(const std::string& key) const
    {
        recordio::waitUntilOnDisk();
        return SaveUtility::pathForKey(key);
    }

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
};
