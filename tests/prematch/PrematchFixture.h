#pragma once
// Pre-match screen tests: the common screen fixture (see ScreenTestBase.h),
// screens reached through the real screen switch and driven through the
// headless director with touches at design points.
#include <string>
#include <vector>

#include "ScreenTestBase.h"
#include "competitions/TournamentManager.h"
#include "engine/Menu.h"

class PrematchTest : public ScreenTestBase
{
protected:
    PrematchTest() : ScreenTestBase("prematch") {}

    void SetUp() override
    {
        ScreenTestBase::SetUp();
        // The cup manager lives for the whole run: start every test from a fresh cup.
        cup()->createWorldCup2015Schedule();
        cup()->resetTournament();
    }

    static TournamentManager* cup() { return TournamentManager::getInstance(); }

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

    // The "switchState to N" lines since the log was cleared, in order.
    static std::vector<int> switches()
    {
        std::vector<int> states;
        const std::string prefix = "switchState to ";
        for (const auto& l : engine::logLines())
            if (l.rfind(prefix, 0) == 0)
                states.push_back(std::stoi(l.substr(prefix.size())));
        return states;
    }
    static bool logged(const std::string& line)
    {
        for (const auto& l : engine::logLines())
            if (l == line)
                return true;
        return false;
    }
    // A touch from `from` to `to` in `steps` moves, then released at `to`.
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 5)
    {
        dispatcher()->dispatchTouchBeganAtDesign(0, from);
        for (int i = 1; i <= steps; ++i)
            dispatcher()->dispatchTouchMovedAtDesign(0, from + (to - from) * (float(i) / steps));
        dispatcher()->dispatchTouchEndedAtDesign(0, to);
    }
    // A quick match between the two teams, its squads read, as team selection leaves it.
    static void setUpQuickMatch(int user = TEAM_ENGLAND, int opponent = TEAM_AFGHANISTAN)
    {
        manager()->setGameMode(QUICK_PLAY);
        manager()->setSelectedPlayerTeam(user);
        manager()->setSelectedOpponentTeam(opponent);
        manager()->fetchPlayerDetails(user, opponent);
        manager()->setUserSelectedOvers(2);
    }
    // A cup match as the tournament hub's play button leaves it.
    static void setUpCupMatch(int mode = TOURNAMENT_WORLDCUP, int user = TEAM_INDIA)
    {
        if (mode == TOURNAMENT_WORLDCUP)
            cup()->createWorldCup2015Schedule();
        else if (mode == TOURNAMENT_ASIACUP)
            cup()->createAsiaCupSchedule();
        manager()->setGameMode(mode);
        cup()->setSelectedTeam(static_cast<TournamentTeamIds>(user));
        cup()->setTournamentOvers(5);
        cup()->startTournament();
        manager()->setSelectedPlayerTeam(user);
        manager()->setSelectedOpponentTeam(cup()->getSelectedOpponentTeam());
        manager()->setUserSelectedOvers(5);
        manager()->fetchPlayerDetails(user, cup()->getSelectedOpponentTeam());
    }
};
