#pragma once
// Front-screen tests: the common fixture (see GameTestBase.h), with screens
// reached through the real screen switch and driven through the headless
// director: frames at the frame interval, touches at design points, the back key.
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "menus/MainMenu.h"

class MenusTest : public GameTestBase
{
protected:
    MenusTest() : GameTestBase("menus") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        registerGameScreens();
        registerGameHooks();
        MainMenuSelection::resetOnlineTutorialOverrideForTests();
    }

    static MainstateManager* manager() { return MainstateManager::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Frames at the frame interval.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) director()->mainLoop();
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
        return static_cast<int>(
            engine::AudioEngine::getInstance()->countCalls("playEffect", "audio/button_sound.mp3"));
    }
    static int musicStarts()
    {
        return static_cast<int>(engine::AudioEngine::getInstance()->countCalls(
            "playBackgroundMusic", "audio/main_menu_bgm.mp3"));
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
};
