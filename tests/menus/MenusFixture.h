#pragma once
// Front-screen tests: the common screen fixture (see ScreenTestBase.h), with
// screens reached through the real screen switch and driven through the
// headless director: frames at the frame interval, touches at design points,
// the back key.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestBase.h"
#include "core/SaveUtility.h"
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

    // A profile whose own squad has a free row: the squad with its last player
    // (slot 10) taken out, saved in the data folder and read back.
    static void freeTheLastSquadRow()
    {
        MultiplayerUserOwnedTeam squad = manager()->getUserOwnedMultiplayerData();
        std::fill(squad.name[10], squad.name[10] + MultiplayerUserOwnedTeam::kNameBytes, 0);
        for (int& id : squad.selectedIds)
            if (id == 10)
                id = -1;
        SaveUtility::saveUserOwnedMultiplayerPlayersData("multiplayer_user_team_data", squad, 1);
        manager()->loadUserOwnedMultiplayerPlayers();
    }

    static int musicStarts()
    {
        return static_cast<int>(engine::AudioEngine::getInstance()->countCalls(
            "playBackgroundMusic", "audio/main_menu_bgm.mp3"));
    }
};
