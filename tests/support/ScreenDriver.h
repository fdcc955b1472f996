#pragma once
// How a screen test drives the screens through the headless director (frames,
// the back key, taps at design points) and reads what they did (the running
// layer, the clicks, the Java calls and the screen switches recorded), and the
// matches a pre-match screen is opened for. It stands on no screen table: the
// whole game's tests add the game's (ScreenTestBase.h), a floor's tests their
// own (FloorScreens.h).
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "competitions/TournamentManager.h"
#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

class ScreenDriver : public GameTestBase
{
protected:
    explicit ScreenDriver(std::string area) : GameTestBase(std::move(area)) {}

    static MainstateManager* manager() { return MainstateManager::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static TournamentManager* cup() { return TournamentManager::getInstance(); }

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

    static void backKey() { dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_BACK); }
    static void tap(const engine::Vec2& designPoint) { dispatcher()->tapAtDesign(designPoint); }
    // The centre of an item in design points.
    static engine::Vec2 centreOf(engine::Node* item)
    {
        const engine::Size s = item->getContentSize();
        return item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static void tapItem(engine::Node* item) { tap(centreOf(item)); }

    // The cup manager lives for the whole run: a test starts from a fresh cup.
    static void startFreshCup()
    {
        cup()->createWorldCup2015Schedule();
        cup()->resetTournament();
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
