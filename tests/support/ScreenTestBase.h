#pragma once
// The common ground of the screen tests of the whole game: the screen driver
// (ScreenDriver.h) with the game's screen table and hooks.
#include <string>

#include "ScreenDriver.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"

class ScreenTestBase : public ScreenDriver
{
protected:
    explicit ScreenTestBase(std::string area) : ScreenDriver(std::move(area)) {}

    void SetUp() override
    {
        ScreenDriver::SetUp();
        registerGameScreens();
        registerGameHooks();
    }
};
