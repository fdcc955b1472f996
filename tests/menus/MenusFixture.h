#pragma once
// Front-screen tests: the common screen fixture (see ScreenTestBase.h), with
// screens reached through the real screen switch and driven through the
// headless director: frames at the frame interval, touches at design points,
// the back key.
#include <string>
#include <vector>

#include "ScreenTestBase.h"
#include "engine/Menu.h"
#include "menus/MainMenu.h"

class MenusTest : public ScreenTestBase
{
protected:
    MenusTest() : ScreenTestBase("menus") {}

    void SetUp() override
    {
        ScreenTestBase::SetUp();
        MainMenuSelection::resetOnlineTutorialOverrideForTests();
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

    // Sets the balance through the coin operations (each change saved).
    static void setCoins(int coins)
    {
        const int now = manager()->getUserEarnedCoins();
        if (coins < now)
            manager()->decrementCoins(now - coins);
        else
            manager()->incrementCoins(coins - now);
    }

    static int musicStarts()
    {
        return static_cast<int>(engine::AudioEngine::getInstance()->countCalls(
            "playBackgroundMusic", "audio/main_menu_bgm.mp3"));
    }
};
