#pragma once
// A clean engine for each test: the director reset, the built asset folder on the
// search path, the log emptied and kept off stderr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::resetForTests();
        engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
    }
    void TearDown() override { engine::resetForTests(); }

    engine::Director* director() { return engine::Director::getInstance(); }
    engine::EventDispatcher* events() { return director()->getEventDispatcher(); }
    // Runs the scene from the next frame on and steps into it.
    engine::Scene* startScene()
    {
        engine::Scene* s = engine::Scene::create();
        director()->runWithScene(s);
        director()->mainLoop(0.016f);
        return s;
    }
    void frames(int n, float dt = 0.016f) { engine::runFrames(n, dt); }
    static int countLog(const std::string& text)
    {
        int n = 0;
        for (const std::string& l : engine::logLines())
            if (l.find(text) != std::string::npos)
                ++n;
        return n;
    }
};
