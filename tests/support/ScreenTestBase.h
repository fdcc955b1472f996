#pragma once
// The common ground of the screen tests: GameTestBase with the game's screen
// table and hooks, and the ways a test drives a screen through the headless
// director (frames, the back key, taps at design points) and reads what it did
// (the running layer, the clicks and the Java calls recorded).
#include <string>

#include "GameTestBase.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

class ScreenTestBase : public GameTestBase
{
protected:
    explicit ScreenTestBase(std::string area) : GameTestBase(std::move(area)) {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        registerGameScreens();
        registerGameHooks();
    }

    static MainstateManager* manager() { return MainstateManager::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Frames at the frame interval.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) director()->mainLoop();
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

    static int sounds(const std::string& file)
    {
        return static_cast<int>(engine::AudioEngine::getInstance()->countCalls("playEffect", file));
    }
    static int clicks() { return sounds("audio/button_sound.mp3"); }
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
