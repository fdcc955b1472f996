// The batsman inside a real match scene: the fifteen shots at their contact
// pose as the pitch view shows them, right- and left-handed.
#include <cstdlib>
#include <filesystem>

#include "GameTestBase.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "fielding/PitchRunner.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "play/Batsman.h"
#include "play/BattingControls.h"
#include "play/BowlingBall.h"
#include "scoring/BatsmanSelectionState.h"
#include "sdl/SdlBackend.h"

class BattingMatchTest : public GameTestBase
{
protected:
    BattingMatchTest() : GameTestBase("match") {}

    void TearDown() override
    {
        setSceneFactoryOverride(nullptr);
        GameTestBase::TearDown();
    }

    // A quick match with the user batting, loaded and playing.
    GameplayLayer* startMatch()
    {
        MainstateManager* m = MainstateManager::getInstance();
        m->setGameMode(QUICK_PLAY);
        m->setSelectedPlayerTeam(TEAM_INDIA);
        m->setSelectedOpponentTeam(TEAM_PAKISTAN);
        m->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
        const int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        m->setSelectedPlayers(eleven);
        m->updateWithSelectedPlayers();
        m->setUserSelectedOvers(1);
        m->setIsUserBatting(true);
        m->gameTutorialRms.battingTutorialDone = true;
        m->gameTutorialRms.bowlingTutorialDone = true;
        registerGameScreens();
        registerGameHooks();
        m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        for (int i = 0; i < 600; ++i)
        {
            frame(0.016f);
            if (GameviewLayer::getInstance() && GameviewLayer::getInstance()->getIsPlaying())
                return GameplayLayer::getInstance();
        }
        return nullptr;
    }

    void frame(float dt) { engine::Director::getInstance()->mainLoop(dt); }
};

TEST_F(BattingMatchTest, EveryShotAtItsContactPoseBothHands)
{
    engine::SdlBackend backend;
    ASSERT_TRUE(backend.openOffscreen(1280, 720));
    backend.attachToDirector();
    GameplayLayer* pitch = startMatch();
    ASSERT_NE(pitch, nullptr);
    Batsman* batsman = pitch->getActors()->batsman;
    ASSERT_NE(batsman, nullptr);
    ASSERT_EQ(batsman->getCurrentArmature()->getArmatureCount(), kBattingShotCount);
    pitch->setPauseGameplayUpdate(true);    // the figure alone, no ball cycle
    pitch->getCanvas()->setVisible(false);  // nor the overlay's picker over it

    const char* dir = std::getenv("BATTING_SHOTS");
    for (bool right : {true, false})
    {
        batsman->setRighthandBatsman(right);
        for (int shot = 0; shot < kBattingShotCount; ++shot)
        {
            batsman->setUserShotFromTutorial(shot);
            batsman->playAnimation();
            // The contact pose is frame 13 of 60 a second.
            for (int f = 0; f < 13; ++f) frame(1.0f / 60.0f);
            engine::Armature* a = batsman->getCurrentArmature()->getArmature(shot);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isVisible());
            EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 13) << shot;
            EXPECT_FLOAT_EQ(batsman->getCurrentArmature()->getScaleX(), right ? 1.0f : -1.0f);
            if (dir)
            {
                const std::string name =
                    std::string(kBatsmanShotFiles[shot]) + (right ? "_R" : "_L");
                EXPECT_TRUE(backend.saveScreenshot(
                    (std::filesystem::path(dir) / (name + ".png")).string()));
            }
        }
    }
}

TEST_F(BattingMatchTest, AnOverBattedWithSwipesAtTheBallsMoments)
{
    engine::seedRandom(5);
    GameplayLayer* pitch = startMatch();
    ASSERT_NE(pitch, nullptr);
    CanvasLayer* canvas = pitch->getCanvas();
    Batsman* batsman = pitch->getActors()->batsman;
    ASSERT_NE(canvas->panels().battingControls, nullptr)
        << "the overlay makes the batting controls";
    ASSERT_NE(canvas->panels().batsmanSelection, nullptr);
    MainstateManager* m = MainstateManager::getInstance();
    for (int& strength : m->userStats.shotStrength) strength = 100;

    // The openers, through the picker.
    for (int i = 0; i < 600 && batsman->getCurrentBatsmanDetails(1).playerId < 0; ++i)
    {
        if (i % 30 == 0)
            canvas->panels().batsmanSelection->onSelectBatsman(nullptr);
        frame(0.016f);
    }
    ASSERT_GE(batsman->getCurrentBatsmanDetails(0).playerId, 0);
    ASSERT_GE(batsman->getCurrentBatsmanDetails(1).playerId, 0);

    // Six balls: swipe so that the contact pose meets the ball's arrival, in
    // the direction of the ball's side.
    int swipes = 0;
    int fieldFrames = 0;
    bool swiped = false;
    for (int i = 0; i < 20000 && pitch->getTotalBallsBowled() < 6; ++i)
    {
        frame(0.016f);
        if (pitch->getCurrentGameplayState() == 5)
        {
            BowlingBall* ball = pitch->getActors()->bowlingBall;
            const float arrival = pitch->getBallUpdateStartTime() + ball->getTimeToReachBatsman();
            if (!swiped && pitch->getBallcycleUpdatetime() >= arrival - 0.21666667f - 0.05f)
            {
                swiped = true;
                ++swipes;
                const bool offSide =
                    (ball->getPerfectBallPosition().x < 640.0f) == batsman->getIsRightHandBatsman();
                const engine::Vec2 from(640, 400);
                // Off side: down and left (an off drive); leg side: down and right.
                const engine::Vec2 to = offSide ? engine::Vec2(600, 360) : engine::Vec2(680, 330);
                // Through the touch dispatcher, as a finger or the desktop's
                // mouse drag arrives.
                const engine::Vec2 end =
                    batsman->getIsRightHandBatsman() ? to : engine::Vec2(1280 - to.x, to.y);
                engine::EventDispatcher* touches =
                    engine::Director::getInstance()->getEventDispatcher();
                touches->dispatchTouchBeganAtDesign(0, from);
                touches->dispatchTouchMovedAtDesign(0, (from + end) * 0.5f);
                touches->dispatchTouchEndedAtDesign(0, end);
            }
        }
        else if (pitch->getCurrentGameplayState() == 6)
        {
            // The struck ball is in the field: take a run once it is on its way.
            if (++fieldFrames == 20 && canvas->panels().pitchRunner)
                canvas->panels().pitchRunner->onRunBtn(nullptr);
        }
        else if (pitch->getCurrentGameplayState() == 1)
        {
            swiped = false;
            fieldFrames = 0;
        }
    }
    EXPECT_EQ(pitch->getTotalBallsBowled(), 6);
    EXPECT_GE(swipes, 6);
    // The runs booked: the batsmen's runs and the extras make the total.
    const BatsmanAtts a = batsman->getCurrentBatsmanDetails(0);
    const BatsmanAtts b = batsman->getCurrentBatsmanDetails(1);
    int batsmenRuns = 0;
    for (const PlayerStats& st : m->playerStatistics->user) batsmenRuns += st.runs;
    EXPECT_EQ(pitch->getTotalruns(), batsmenRuns + pitch->getTotalExtras());
    for (const BatsmanAtts& at : {a, b})
    {
        if (at.playerId >= 0)
        {
            EXPECT_EQ(at.runs, m->playerStatistics->user[at.playerId].runs);
        }
    }
    EXPECT_GT(pitch->getTotalruns(), pitch->getTotalExtras()) << "timed swipes score off the bat";
    // Every connected ball was run: a legal ball shows its runs, and with a
    // run taken on each none of them is a dot.
    int legal = 0;
    for (const std::string& text : pitch->getBallByBallStatus())
    {
        if (text == "wd" || text == "Nb")
            continue;
        ++legal;
        EXPECT_NE(text, "0");
    }
    EXPECT_EQ(legal, 6);
}
