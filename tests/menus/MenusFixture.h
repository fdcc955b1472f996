#pragma once
// Each front-screen test runs in its own empty writable folder with a fresh
// state manager, sound manager and director, the built assets on the search
// path, and the Java-call, audio and log records cleared. Screens are reached
// through the real screen switch and driven through the headless director:
// frames at the frame interval, touches at design points, the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "menus/MainMenu.h"

class MenusTest : public ::testing::Test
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
        folder_ = std::filesystem::temp_directory_path() / ("menus_" + std::to_string(::getpid()) + "_" + name);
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
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
        MainMenuSelection::resetOnlineTutorialOverrideForTests();
    }

    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        CricketAudio::resetInstanceForTests();
        MainstateManager::resetInstanceForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    static MainstateManager* manager() { return MainstateManager::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Frames at the frame interval.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop();
    }
    static int framesFor(float seconds)
    {
        return static_cast<int>(seconds / director()->getAnimationInterval() + 0.5);
    }
    static void seconds(float s) { frames(framesFor(s)); }

    // Asks the screen switch for a state without transition and lets it take over.
    static void openScreen(int state)
    {
        manager()->switchState(state, 0, -1);
        frames(1);
    }

    // The running scene's layer of type T (null when another screen runs).
    template <typename T>
    static T* screen()
    {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child))
                return layer;
        return nullptr;
    }

    // Number of "switchState to N" lines since the log was cleared.
    static int switchesTo(int state)
    {
        const std::string line = "switchState to " + std::to_string(state);
        int n = 0;
        for (const auto& l : engine::logLines())
            if (l == line)
                ++n;
        return n;
    }
    static int allSwitches()
    {
        int n = 0;
        for (const auto& l : engine::logLines())
            if (l.rfind("switchState to ", 0) == 0)
                ++n;
        return n;
    }

    static int clicks()
    {
        return static_cast<int>(engine::AudioEngine::getInstance()->countCalls("playEffect", "audio/button_sound.mp3"));
    }
    static int musicStarts()
    {
        return static_cast<int>(
            engine::AudioEngine::getInstance()->countCalls("playBackgroundMusic", "audio/main_menu_bgm.mp3"));
    }

    static int javaCalls(const std::string& method)
    {
        int n = 0;
        for (const auto& c : engine::JavaCall::recordedCalls())
            if (c.method == method)
                ++n;
        return n;
    }

    static void backKey() { dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_BACK); }
    static void tap(const engine::Vec2& designPoint) { dispatcher()->tapAtDesign(designPoint); }
    // The centre of an item in design points.
    static engine::Vec2 centreOf(engine::Node* item)
    {
        const engine::Size s = item->getContentSize();
        return item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static void tapItem(engine::Node* item) { tap(centreOf(item)); }

    std::filesystem::path folder_;
};
