#pragma once
// Core tests: the common fixture (see GameTestBase.h) plus the record files and
// Java calls they look at.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "GameTestBase.h"
#include "core/GameTypes.h"
#include "core/MultiplayerManager.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "core/ScreenStates.h"
#include "engine/Layer.h"

class CoreTest : public GameTestBase
{
protected:
    CoreTest() : GameTestBase("core") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        // The core knows no screens: plain layers stand in for the match and
        // the main menu, so the core's screen switching builds real scenes.
        auto plain = []() -> engine::Layer* { return engine::Layer::create(); };
        screenstates::registerTable({{STATE_INGAME, nullptr, plain},
                                     {STATE_MAIN_MENU, "Main Menu Selection Screen", plain}});
    }

    MainstateManager* manager() { return MainstateManager::getInstance(); }

    // A record's file, to look at on the disk itself: the saves on their way
    // land first (as the helpers below do).
    std::string pathOf(const std::string& key) const
    {
        recordio::waitUntilOnDisk();
        return SaveUtility::pathForKey(key);
    }
    bool exists(const std::string& key) const
    {
        recordio::waitUntilOnDisk();
        return std::filesystem::exists(pathOf(key));
    }
    size_t sizeOf(const std::string& key) const
    {
        recordio::waitUntilOnDisk();
        std::error_code ec;
        auto n = std::filesystem::file_size(pathOf(key), ec);
        return ec ? 0 : static_cast<size_t>(n);
    }

    std::vector<uint8_t> bytesOf(const std::string& key) const
    {
        recordio::waitUntilOnDisk();
        std::ifstream in(pathOf(key), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    }

    void writeBytes(const std::string& key, const std::vector<uint8_t>& bytes) const
    {
        recordio::waitUntilOnDisk();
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
};

// Stands in for a match's multiplayer part: records what the peer link hands it.
struct RecordingListener : MultiplayerManager
{
    std::vector<std::pair<int, std::string>> messages;
    int connected = 0;
    int disconnected = 0;
    void onMessageRecieved(int id, std::string payload) override
    {
        messages.emplace_back(id, payload);
    }
    void onMultiplayerConnected() override { ++connected; }
    void onMultiplayerDisConnected() override { ++disconnected; }
};
