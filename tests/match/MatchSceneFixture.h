#pragma once
// A quick match built the way the screen switch builds it (state 9), on the
// headless director stepped at the fixed 0.016 s frame, with a seeded generator.
#include <string>

#include "GameTestBase.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "core/ScreenStates.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "play/Bowler.h"
#include "play/BowlingBall.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"

class MatchSceneTest : public GameTestBase
{
protected:
    MatchSceneTest() : GameTestBase("match") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        registerGameScreens();
        registerGameHooks();
    }

    MainstateManager* manager() { return MainstateManager::getInstance(); }

    // Teams 6 and 12, two overs, both tutorials done (the batting one not
    // done when a test clears `battingTutorialDone` first).
    void setUpMatch(bool userBatting)
    {
        engine::seedRandom(1234);
        MainstateManager* m = manager();
        m->setGameMode(QUICK_PLAY);
        m->setSelectedPlayerTeam(6);
        m->setSelectedOpponentTeam(12);
        m->fetchPlayerDetails(6, 12);
        int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        m->setSelectedPlayers(eleven);
        m->updateWithSelectedPlayers();
        m->setUserSelectedOvers(2);
        m->setIsUserBatting(userBatting);
        m->gameTutorialRms.bowlingTutorialDone = true;
        m->gameTutorialRms.battingTutorialDone = battingTutorialDone;
        m->currentMatchRms.currentBowlerId = 10;
    }

    void startScene(bool userBatting)
    {
        setUpMatch(userBatting);
        manager()->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        frames(1);
        root = GameviewLayer::getInstance();
        ASSERT_NE(root, nullptr);
    }

    // Runs frames until play has started (loading and fade done).
    void startPlay(bool userBatting)
    {
        startScene(userBatting);
        for (int i = 0; i < 400 && !root->getIsPlaying(); ++i) frames(1);
        ASSERT_TRUE(root->getIsPlaying());
        // What the overlay's start does for single play: the stored bowler
        // comes on and play resumes (harmless when it already did).
        if (actors()->bowler->getCurrentBowlerId() < 0)
            actors()->bowler->setSelectedBowler(10);
        pitch()->setPauseGameplayUpdate(false);
        // The players are chosen: no picker is open.
        pitch()->setPauseState(PAUSE_NONE);
        if (root->canvasLayer->panels().bowlerSelection)
        {
            root->canvasLayer->panels().bowlerSelection->disableTouch(true);
            root->canvasLayer->panels().bowlerSelection->setVisible(false);
        }
        if (root->canvasLayer->panels().batsmanSelection)
        {
            root->canvasLayer->panels().batsmanSelection->disableTouch(true);
            root->canvasLayer->panels().batsmanSelection->setVisible(false);
        }
    }

    // An online match scene loaded and waiting for an opponent, built while
    // the batting flag said `userBatting`.
    void loadOnlineScene(bool userBatting)
    {
        setUpMatch(userBatting);
        manager()->setGameMode(MULTIPLAYER);
        manager()->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        frames(1);
        root = GameviewLayer::getInstance();
        ASSERT_NE(root, nullptr);
        for (int i = 0; i < 400 && !root->getIsPlaying(); ++i) frames(1);
        ASSERT_TRUE(root->getIsPlaying());
    }

    // An online match scene as the online toss leaves it: the innings started,
    // the ball cycle running.
    void startOnlineScene(bool userBatting)
    {
        loadOnlineScene(userBatting);
        if (HasFatalFailure())
            return;
        // The toss decides who bats.
        manager()->setIsUserBatting(userBatting);
        root->canvasLayer->startCanvasLayer();
        pitch()->startGameplay();
        pitch()->scheduleUpdate();
        pitch()->setPauseGameplayUpdate(false);
        pitch()->setPauseState(PAUSE_NONE);
    }

    void frames(int n, float dt = 0.016f)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
    }

    // Frames until the ball cycle reaches `state`; -1 when it never does.
    int framesUntilState(int state, int limit = 2000)
    {
        for (int i = 1; i <= limit; ++i)
        {
            frames(1);
            if (pitch()->getCurrentGameplayState() == state)
                return i;
        }
        return -1;
    }

    GameplayLayer* pitch() { return GameplayLayer::getInstance(); }
    BowlingViewLayer* actors() { return root->bowlingViewLayer; }

    GameviewLayer* root = nullptr;
    bool battingTutorialDone = true;
};
