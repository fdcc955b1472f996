#pragma once
// Pre-match screen tests: the screen driver (see ScreenDriver.h) on the
// scoring floor alone. The pre-match screens and the match summary are built
// as the game builds them; the menus, the cup hub and the match they lead to
// are plain layers. Screens are reached through the real screen switch and
// driven through the headless director with touches at design points.
#include <string>
#include <vector>

#include "FloorScreens.h"
#include "ScreenDriver.h"
#include "competitions/CoreLink.h"
#include "engine/Menu.h"
#include "prematch/PlayerSelectionState.h"
#include "prematch/ResumeMenu.h"
#include "prematch/SquadSummary.h"
#include "prematch/TeamSelection.h"
#include "prematch/TossSelectionState.h"
#include "scoring/MatchSummaryState.h"

class PrematchTest : public ScreenDriver
{
protected:
    PrematchTest() : ScreenDriver("prematch") {}

    void SetUp() override
    {
        ScreenDriver::SetUp();
        using floorscreens::make;
        floorscreens::registerTable(
            {{STATE_RESUME_MENU, "Resume Menu", make<ResumeMenu>},
             {STATE_PLAYER_SELECTION, "Player Selection Screen", make<PlayerSelectionState>},
             {STATE_SQUAD_SUMMARY, "Squad Screen", make<SquadSummary>},
             {STATE_TOSS_SELECTION, "Toss Selection Screen", make<TossSelectionState>},
             {STATE_MATCH_SUMMARY, "MatchSummary Screen", make<MatchSummaryState>},
             {STATE_TEAM_SELECTION, "Main Menu Selection Screen", make<TeamSelection>}},
            {STATE_INGAME, STATE_TOURNAMENT_MENU, STATE_MAIN_MENU, STATE_SHOP_MENU});
        competitions::installCoreHooks();
        startFreshCup();
    }

    // Asks the screen switch for a state without transition and lets it take
    // over; the records of what happened so far are cleared.
    static void openScreen(int state)
    {
        manager()->switchState(state, 0, -1);
        frames(1);
        engine::clearLog();
        engine::AudioEngine::getInstance()->clearCalls();
        engine::JavaCall::clearRecordedCalls();
    }

    // A touch from `from` to `to` in `steps` moves, then released at `to`.
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 5)
    {
        dispatcher()->dispatchTouchBeganAtDesign(0, from);
        for (int i = 1; i <= steps; ++i)
            dispatcher()->dispatchTouchMovedAtDesign(0, from + (to - from) * (float(i) / steps));
        dispatcher()->dispatchTouchEndedAtDesign(0, to);
    }
};
