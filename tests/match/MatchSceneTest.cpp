// The match scene end to end on the headless director: the staged loading and
// its fade, the ball cycle's timings on the fixed step, the release on the
// bowler's frame event only, the pitch marker's drag and the back key.
#include <cmath>

#include "MatchSceneFixture.h"
#include "core/MatchLink.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "fielding/FieldingHost.h"
#include "match/MatchFlowHost.h"
#include "match/PauseGameSelection.h"
#include "match/bindings/Bindings.h"
#include "play/BattingMatch.h"
#include "play/BowlingControls.h"
#include "play/BowlingMatch.h"
#include "play/PitchPointer.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoringPort.h"

TEST_F(MatchSceneTest, LoadsInThirtyFiveStepsAfterASecondThenFades)
{
    startScene(true);
    // The first frame made the three layers, hidden, and nothing loaded yet.
    ASSERT_NE(root->gameplayLayer, nullptr);
    EXPECT_FALSE(root->gameplayLayer->isVisible());
    EXPECT_EQ(root->getPercentageLabel()->getString(), "0 %");
    EXPECT_FLOAT_EQ(root->getLoadingBar()->getTextureRect().size.width, 0.0f);
    float fullWidth = root->getFullBarRect().size.width;
    ASSERT_GT(fullWidth, 10.0f);

    // A second of frames passes before the first step.
    int waited = 1;
    while (root->getGameplayLoadIndex() == 0)
    {
        frames(1);
        ++waited;
    }
    EXPECT_EQ(waited, 63);  // 63 x 0.016 s is the first total past 1 s

    // Then one step per frame: the pitch view's eight, then the actors' 27.
    frames(7);
    EXPECT_EQ(root->getGameplayLoadIndex(), 8);
    EXPECT_EQ(root->getActorsLoadIndex(), 0);
    EXPECT_EQ(root->getPercentageLabel()->getString(), "22 %");
    frames(27);
    EXPECT_EQ(root->getActorsLoadIndex(), 27);
    EXPECT_FALSE(root->getIsLoading());
    EXPECT_EQ(root->getPercentageLabel()->getString(), "100 %");
    EXPECT_FLOAT_EQ(root->getLoadingBar()->getTextureRect().size.width, fullWidth);
    // The handed-over figures are the actors' layer's.
    EXPECT_EQ(root->gameplayLayer->getBatsman(), actors()->batsman);

    // The fade: opacity falls 255 a second, never below 5, for one second.
    int lowest = 255;
    int fadeFrames = 0;
    while (!root->getIsPlaying() && fadeFrames < 200)
    {
        if (root->getLoadingBackground())
            lowest = std::min<int>(lowest, root->getLoadingBackground()->getOpacity());
        frames(1);
        ++fadeFrames;
    }
    EXPECT_EQ(lowest, 5);
    EXPECT_EQ(fadeFrames, 63);
    EXPECT_EQ(root->getLoadingBackground(), nullptr);
    EXPECT_TRUE(root->gameplayLayer->isVisible());
    EXPECT_TRUE(root->bowlingViewLayer->isVisible());
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_NEW_BALL);
}

TEST_F(MatchSceneTest, ASlowDeviceStillWaitsOneSecondOfRealTime)
{
    startScene(true);
    int waited = 1;
    while (root->getGameplayLoadIndex() == 0 && waited < 100)
    {
        frames(1, 0.25f);
        ++waited;
    }
    EXPECT_EQ(waited, 5);  // the scene's first frame, then four of 0.25 s
    frames(34, 0.25f);
    EXPECT_FALSE(root->getIsLoading());
}

TEST_F(MatchSceneTest, TheComputerBowlsAfterTwoSecondsOnTheFixedStep)
{
    startPlay(true);
    // New ball until the state timer has passed 1 s (63 increments; the next
    // frame's step sees it), the marker's glide for a second more, then the run-up.
    EXPECT_EQ(framesUntilState(GAMEPLAY_AIM), 63 + 1);
    int aimed = framesUntilState(GAMEPLAY_RUN_UP);
    EXPECT_GE(aimed, 62);
    EXPECT_LE(aimed, 64);
    // The run-up releases on the bowler's event, 1.2083334 s for pace or 1.625 s for spin.
    Bowler* bowler = actors()->bowler;
    int runUp = framesUntilState(GAMEPLAY_DELIVERY);
    float release = bowler->getPerfectBowlerThrowTime();
    EXPECT_NEAR(runUp * 0.016f, release, 0.035f);
    EXPECT_EQ(bowler->getReleaseCount(), 1);
    EXPECT_TRUE(actors()->bowlingBall->getIsUpdateEnabled());
    // The bowler reached the release line as the ball left his hand.
    EXPECT_NEAR(bowler->getPositionY(),
                engine::Director::getInstance()->getVisibleSize().height / 2 - 210, 3.0f);
}

TEST_F(MatchSceneTest, OnlyTheRunUpReleasesTheBallAndOnlyOnce)
{
    startPlay(true);
    Bowler* bowler = actors()->bowler;
    // Outside the run-up an event (a stray one of the idle stance, say) does nothing.
    bowler->OnFrameEventCalled(nullptr, "release", 0, 0);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_NEW_BALL);
    ASSERT_GT(framesUntilState(GAMEPLAY_DELIVERY), 0);
    float start = pitch()->getBallUpdateStartTime();
    frames(10);
    // A second event in flight neither restarts the flight nor the shot clock.
    bowler->OnFrameEventCalled(nullptr, "release", 0, 0);
    bowler->OnFrameEventCalled(nullptr, "umpire_decision", 0, 0);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_DELIVERY);
    frames(1);
    EXPECT_FLOAT_EQ(pitch()->getBallUpdateStartTime(), start);
    EXPECT_EQ(bowler->getReleaseCount(), 1);
}

TEST_F(MatchSceneTest, AUserBowlerWhoDoesNothingGetsTheMetersAfterFiveSeconds)
{
    startPlay(false);
    EXPECT_EQ(framesUntilState(GAMEPLAY_AIM), 63 + 1);
    // Past 5 s of aiming: 313 increments, the first in the frame that began it.
    EXPECT_EQ(framesUntilState(GAMEPLAY_CONTROLS), 313);
    EXPECT_FALSE(pitch()->getIsPitchPointSelection());
}

TEST_F(MatchSceneTest, TheMarkerFollowsTheFingerWithinItsBoxAndATapFixesIt)
{
    startPlay(false);
    ASSERT_EQ(framesUntilState(GAMEPLAY_AIM), 63 + 1);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    PitchPointer* marker = pitch()->getPitchPointer();
    engine::Vec2 xLimits = pitch()->getPitchPointerXLimits();
    engine::Vec2 yLimits = pitch()->getPitchPointerYLimits();

    // A tap before any drag fixes nothing.
    dispatcher->dispatchTouchBeganAtDesign(1, engine::Vec2(640, 300));
    dispatcher->dispatchTouchEndedAtDesign(1, engine::Vec2(640, 300));
    frames(1);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_AIM);

    // A long drag to the far right: 1.5 points per move event, clamped to the box.
    engine::Vec2 before = marker->getPosition();
    dispatcher->dispatchTouchBeganAtDesign(1, engine::Vec2(600, 300));
    dispatcher->dispatchTouchMovedAtDesign(1, engine::Vec2(700, 300));
    EXPECT_NEAR(marker->getPositionX(), std::min(before.x + 1.5f, xLimits.y), 1e-3f);
    for (int i = 0; i < 400; ++i)
        dispatcher->dispatchTouchMovedAtDesign(
            1, engine::Vec2(700.0f + 10 * (i + 1), 300.0f - 10 * (i + 1)));
    EXPECT_FLOAT_EQ(marker->getPositionX(), xLimits.y);
    EXPECT_FLOAT_EQ(marker->getPositionY(), yLimits.x);
    // Ending 25 points or more from where it began fixes nothing.
    dispatcher->dispatchTouchEndedAtDesign(1, engine::Vec2(4700, 300));
    frames(1);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_AIM);
    // A tap after the drag fixes the point: the meters come up.
    dispatcher->dispatchTouchBeganAtDesign(1, engine::Vec2(500, 400));
    dispatcher->dispatchTouchEndedAtDesign(1, engine::Vec2(510, 405));
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_CONTROLS);
    EXPECT_FALSE(pitch()->getIsPitchPointSelection());
}

TEST_F(MatchSceneTest, PausedPlayAdvancesNoClock)
{
    startPlay(true);
    frames(20);
    float timer = pitch()->getUpdateTimer();
    float cycle = pitch()->getBallcycleUpdatetime();
    pitch()->setPauseGameplayUpdate(true);
    frames(100);
    EXPECT_FLOAT_EQ(pitch()->getUpdateTimer(), timer);
    EXPECT_FLOAT_EQ(pitch()->getBallcycleUpdatetime(), cycle);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_NEW_BALL);
}

namespace {
int linesContaining(const std::string& text)
{
    int n = 0;
    for (const std::string& l : engine::logLines())
        if (l.find(text) != std::string::npos)
            ++n;
    return n;
}
}  // namespace

TEST_F(MatchSceneTest, TheRootBindsEveryPortWhileItRunsAndTeardownUnbindsThem)
{
    EXPECT_TRUE(bindingsInPlace().none());
    startPlay(true);
    const BindingsInPlace during = bindingsInPlace();
    EXPECT_TRUE(during.flowHost);
    EXPECT_TRUE(during.fieldingHost);
    EXPECT_TRUE(during.battingMatch);
    EXPECT_TRUE(during.bowlingMatch);
    EXPECT_TRUE(during.scoringPort);
    EXPECT_TRUE(during.matchHooks);
    EXPECT_TRUE(matchlink::pitchViewExists());
    // The score screens hear the match's counters, not the core's record.
    EXPECT_EQ(&scoreBarPort(), installedScoringPorts().scoreBar);
    EXPECT_EQ(linesContaining("no host installed"), 0);
    EXPECT_EQ(linesContaining("no match installed"), 0);

    manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
    frames(3);
    EXPECT_EQ(GameplayLayer::getInstance(), nullptr);
    EXPECT_EQ(GameviewLayer::getInstance(), nullptr);
    EXPECT_TRUE(bindingsInPlace().none());
    EXPECT_FALSE(matchlink::pitchViewExists());
    EXPECT_EQ(linesContaining("no host installed"), 0) << "the parts' teardown asked no port";

    // A call through a port with nothing bound is logged, once, and answers
    // "nothing happened" rather than a ball's result.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(flowHost().getTotalBallsBowled(), 0);
        EXPECT_EQ(fielderHost().getGround(), nullptr);
        EXPECT_EQ(timingDialMatch().batsman(), nullptr);
        EXPECT_EQ(bowlerMatch().currentGameplayState(), -1);
    }
    EXPECT_EQ(linesContaining("MatchFlowHost: no host installed"), 1);
    EXPECT_EQ(linesContaining("FieldingHost: no host installed"), 1);
    EXPECT_EQ(linesContaining("BattingMatch: no match installed"), 1);
    EXPECT_EQ(linesContaining("BowlingMatch: no match installed"), 1);
    // Outside a match the score screens read the core's record.
    EXPECT_NE(&scoreBarPort(), installedScoringPorts().scoreBar);
}

TEST_F(MatchSceneTest, TheBackKeyActsOnThePanelThePauseStateNames)
{
    startPlay(true);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto back = [&] {
        dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        frames(1);
    };
    // Playing: the pause menu opens and play stops.
    back();
    EXPECT_EQ(pitch()->getPauseState(), PAUSE_MENU);
    EXPECT_TRUE(pitch()->getIsPauseGameplayUpdate());
    EXPECT_TRUE(root->canvasLayer->panels().pauseGameSelection->isVisible());
    // In the pause menu: play resumes.
    back();
    EXPECT_EQ(pitch()->getPauseState(), PAUSE_NONE);
    EXPECT_FALSE(pitch()->getIsPauseGameplayUpdate());
    // While the autoplay runs or a picker is open, the key does nothing.
    for (int state : {PAUSE_AUTOPLAY_RUNNING, PAUSE_PICKER})
    {
        pitch()->setPauseState(state);
        back();
        EXPECT_EQ(pitch()->getPauseState(), state);
        EXPECT_FALSE(pitch()->getIsPauseGameplayUpdate());
    }
    // The end-of-over panel takes the key first.
    pitch()->setPauseState(PAUSE_NONE);
    root->canvasLayer->panels().endOfTheOver->setVisible(true);
    back();
    EXPECT_FALSE(root->canvasLayer->panels().endOfTheOver->isVisible());
    EXPECT_EQ(pitch()->getPauseState(), PAUSE_NONE);
}

TEST_F(MatchSceneTest, TheUserBowlsWithTwoTapsAndTheBallIsBookedOnce)
{
    struct Case
    {
        float fill;  // where the first tap stops the speed meter
        bool noBall;
    };
    for (Case c : {Case{40.0f, false}, Case{85.0f, true}})
    {
        SCOPED_TRACE(c.fill);
        startPlay(false);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        ASSERT_GT(framesUntilState(GAMEPLAY_CONTROLS), 0);
        BowlingControls* controls = root->canvasLayer->panels().bowlingControls;
        ASSERT_NE(controls, nullptr);
        for (int i = 0; i < 200 && controls->getMeter().speedFill < c.fill; ++i) frames(1);
        dispatcher->tapAtDesign(engine::Vec2(900, 400));
        EXPECT_TRUE(controls->getMeter().isSpeedFixed);
        frames(20);
        dispatcher->tapAtDesign(engine::Vec2(900, 400));
        EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_RUN_UP);
        EXPECT_EQ(pitch()->getIsNoBall(), c.noBall);
        const BowlingRanges& r = controls->getRanges();
        EXPECT_GE(controls->getBowlingVelocity(), r.minBowlingSpeed);
        EXPECT_LE(controls->getBowlingVelocity(), r.maxBowlingSpeed + 0.01f);
        // Further taps change nothing.
        float speed = controls->getBowlingVelocity();
        dispatcher->tapAtDesign(engine::Vec2(900, 400));
        EXPECT_FLOAT_EQ(controls->getBowlingVelocity(), speed);

        ASSERT_GT(framesUntilState(GAMEPLAY_DELIVERY), 0);
        // The ball is dead and booked once; the next ball starts.
        ASSERT_GT(framesUntilState(GAMEPLAY_NEW_BALL, 3000), 0);
        EXPECT_EQ(pitch()->getTotalBallsBowled() + pitch()->getTotalExtras(), 1);
        // A no-ball is an extra and makes the next ball a free hit (a legal
        // delivery may still go down as a wide).
        if (c.noBall)
        {
            EXPECT_EQ(pitch()->getTotalExtras(), 1);
        }
        EXPECT_EQ(pitch()->getIsFreeHit(), c.noBall);
        manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
        frames(2);
    }
}

TEST_F(MatchSceneTest, TheBowlerRunsUpOverOrAroundTheWicketByHisArm)
{
    startPlay(false);
    Bowler* bowler = actors()->bowler;
    const std::vector<PLayerDetails>& squad = bowler->getBowlingSquad();
    float W = engine::Director::getInstance()->getVisibleSize().width;
    int checked = 0;
    for (const char* arm : {"R", "L"})
    {
        int id = -1;
        for (int i = 0; i < static_cast<int>(squad.size()); ++i)
            if (squad[static_cast<std::size_t>(i)].bowlingHand == arm && squad[i].bowlType != "NA")
                id = i;
        if (id < 0)
            continue;
        bool right = std::string(arm) == "R";
        bowler->setSelectedBowler(id);
        // A right-arm bowler starts over the wicket, a left-arm one around it.
        EXPECT_EQ(bowler->getIsOverTheWicketBowling(), right) << arm;
        EXPECT_FLOAT_EQ(bowler->getRunUpStart().x, right ? W / 2 - 105 : W / 2 - 75) << arm;
        bowler->updateBowlerSide(!right);
        EXPECT_FLOAT_EQ(bowler->getRunUpStart().x, right ? W / 2 + 75 : W / 2 + 105) << arm;
        // The art is a left-arm bowler: a right-arm one is drawn mirrored.
        engine::Armature* runUp =
            bowler->getCurrentAnimation()->getArmature(bowler->getBowlingAnimationIndex());
        ASSERT_NE(runUp, nullptr);
        EXPECT_EQ(runUp->getScaleX() < 0, right) << arm;
        // The ball leaves the hand on the bowler's side of the release line.
        engine::Vec2 release = actors()->bowlingBall->getFlight().startPosition;
        EXPECT_FLOAT_EQ(release.y,
                        engine::Director::getInstance()->getVisibleSize().height / 2 - 210);
        EXPECT_LT(std::fabs(release.x - bowler->getRunUpStart().x), 90.0f) << arm;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}
