// The batsman inside a real match scene: the fifteen shots at their contact
// pose as the pitch view shows them, right- and left-handed.
#include <cstdlib>
#include <filesystem>

#include "GameTestBase.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "play/Batsman.h"
#include "sdl/SdlBackend.h"

class BattingMatchTest : public GameTestBase
{
protected:
    BattingMatchTest() : GameTestBase("play") {}

    void TearDown() override
    {
        // Cleared before the base class tears down, so that an override does not reach the next
        // test.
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
        // With both tutorials marked as done, the match is meant to start as ordinary play.
        m->gameTutorialRms.battingTutorialDone = true;
        m->gameTutorialRms.bowlingTutorialDone = true;
        // The screens and hooks are registered before the state switch that needs them.
        registerGameScreens();
        registerGameHooks();
        m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        // Loading takes several frames, so the loop waits for play to begin, for at most 600 *
        // 0.016 = 9.6 s. After that the caller gets null and must check for it.
        for (int i = 0; i < 600; ++i)
        {
            frame(0.016f);
            // The instance is tested first because the view may not exist yet while the match
            // loads.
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
    // The offscreen window is opened and attached before the match starts, so that loading already
    // runs with this backend.
    ASSERT_TRUE(backend.openOffscreen(1280, 720));
    backend.attachToDirector();
    GameplayLayer* pitch = startMatch();
    ASSERT_NE(pitch, nullptr);
    Batsman* batsman = pitch->getActors()->batsman;
    ASSERT_NE(batsman, nullptr);
    // One armature per shot id, which lets the loop below use the shot number as the index.
    ASSERT_EQ(batsman->getCurrentArmature()->getArmatureCount(), kBattingShotCount);
    pitch->setPauseGameplayUpdate(true);    // the figure alone, no ball cycle
    pitch->getCanvas()->setVisible(false);  // nor the overlay's picker over it

    // Optional output folder. When the variable is unset the pointer is null and no pictures are
    // written, but the pose checks still run.
    const char* dir = std::getenv("BATTING_SHOTS");
    for (bool right : {true, false})
    {
        batsman->setRighthandBatsman(right);
        for (int shot = 0; shot < kBattingShotCount; ++shot)
        {
            // Chooses the shot by id, with no swipe or ball involved.
            batsman->setUserShotFromTutorial(shot);
            batsman->playAnimation();
            // The contact pose is frame 13 of 60 a second.
            for (int f = 0; f < 13; ++f) frame(1.0f / 60.0f);
            engine::Armature* a = batsman->getCurrentArmature()->getArmature(shot);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isVisible());
            EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 13) << shot;
            // A left-hander is the same armature mirrored by an x scale of -1, so no second set of
            // figures is needed.
            EXPECT_FLOAT_EQ(batsman->getCurrentArmature()->getScaleX(), right ? 1.0f : -1.0f);
            if (dir)
            {
                // The hand is part of the name, otherwise the left-handed pass would overwrite the
                // pictures of the right-handed one.
                const std::string name =
                    std::string(kBatsmanShotFiles[shot]) + (right ? "_R" : "_L");
                EXPECT_TRUE(backend.saveScreenshot(
                    (std::filesystem::path(dir) / (name + ".png")).string()));
            }
        }
    }
}
