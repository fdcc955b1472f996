// An online match scene on the batting device: it waits for the bowling
// device's delivery (asking for it every 2 s), starts the run-up only for a
// newer ball index, and places the marker where the bowler aimed.
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "MatchSceneFixture.h"
#include "SentMessages.h"
#include "engine/Log.h"
#include "play/Batsman.h"
#include "play/BattingControls.h"
#include "play/Bowler.h"
#include "play/GameplayStates.h"
#include "play/MessageIds.h"
#include "play/PitchPointer.h"

namespace {
class OnlineDeliveryTest : public MatchSceneTest
{
protected:
    std::vector<std::string> sent() { return takeSentMessages(); }

    void startOnline(bool userBatting)
    {
        startOnlineScene(userBatting);
        sent();
    }
};

TEST_F(OnlineDeliveryTest, TheBattingSideWaitsForTheDeliveryAndTakesEachBallOnce)
{
    startOnline(true);
    ASSERT_GT(framesUntilState(GAMEPLAY_AIM, 200), 0);
    root->canvasLayer->setCavasState(CANVAS_WAITING_FOR_DELIVERY);
    root->canvasLayer->resetUpdateCounter();
    // No computer delivery online: the ball cycle waits, pinging every 2 s.
    frames(320);
    EXPECT_NE(pitch()->getCurrentGameplayState(), GAMEPLAY_RUN_UP);
    const std::vector<std::string> pings = sent();
    int deliveryPings = 0;
    for (const std::string& p : pings) deliveryPings += p == "14:1";
    EXPECT_GE(deliveryPings, 2);
    EXPECT_LE(deliveryPings, 3);

    root->onMessageRecieved(3, "520.00,0.10,3,1,1,12.00,-40.00,1");
    EXPECT_EQ(pitch()->getCurrentBallIndex(), 1);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_RUN_UP);
    EXPECT_EQ(root->canvasLayer->getCanvasState(), CANVAS_IDLE);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 marker = pitch()->getPitchPointerPosition();
    EXPECT_FLOAT_EQ(marker.x, win.width / 2 - 12);
    EXPECT_FLOAT_EQ(marker.y, win.height / 2 + 40);
    EXPECT_TRUE(actors()->bowlingBall->getCanHitWicket());

    // A copy (an answer to a ping, or one read back after the ball hit the
    // stumps, with the stumps flag off) changes nothing.
    frames(5);
    for (const char* copy : {"520.00,0.10,3,1,1,20.00,-40.00,0", "480.00,0.00,2,0,1,5.00,-60.00,1"})
    {
        const float cycleTime = pitch()->getBallcycleUpdatetime();
        ASSERT_GT(cycleTime, 0.0f);
        root->onMessageRecieved(3, copy);
        EXPECT_EQ(pitch()->getCurrentBallIndex(), 1) << copy;
        EXPECT_GE(pitch()->getBallcycleUpdatetime(), cycleTime) << copy;
        EXPECT_FLOAT_EQ(pitch()->getPitchPointerPosition().x, marker.x) << copy;
        EXPECT_FLOAT_EQ(pitch()->getPitchPointerPosition().y, marker.y) << copy;
        EXPECT_TRUE(actors()->bowlingBall->getCanHitWicket()) << copy;
    }

    // Bowled: the stumps are hit once, and a copy arriving then does not arm
    // them again.
    ASSERT_GT(framesUntilState(GAMEPLAY_DELIVERY, 200), 0);
    for (int i = 0; i < 200 && actors()->bowlingBall->getCanHitWicket(); ++i) frames(1);
    ASSERT_FALSE(actors()->bowlingBall->getCanHitWicket());
    root->onMessageRecieved(3, "520.00,0.10,3,1,1,12.00,-40.00,1");
    EXPECT_FALSE(actors()->bowlingBall->getCanHitWicket());
}

TEST_F(OnlineDeliveryTest, TheBattingSideNeverBowlsAComputerDeliveryOnline)
{
    startOnline(true);
    ASSERT_GT(framesUntilState(GAMEPLAY_AIM, 200), 0);
    // Its batting controls hidden (a panel was shown), the aiming state hands
    // over to the controls' state, which bowls the computer's ball offline.
    root->canvasLayer->panels().battingControls->enableBattingControls(false);
    bool controlsState = false;
    for (int i = 0; i < 400; ++i)
    {
        frames(1);
        controlsState |= pitch()->getCurrentGameplayState() == GAMEPLAY_CONTROLS;
        ASSERT_NE(pitch()->getCurrentGameplayState(), GAMEPLAY_RUN_UP) << "frame " << i;
    }
    EXPECT_TRUE(controlsState);
}

TEST_F(OnlineDeliveryTest, ADeliveryOutOfPlayIsBroughtIntoPlayAndTheBallStillEnds)
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    struct Row
    {
        const char* delivery;
        float markerX, markerY;  // where the marker stands
    } rows[] = {
        // No speed, a wild turn, the marker far below the release point.
        {"0.00,50.00,3,1,1,9999.00,9999.00,0", win.width / 2 - 250, win.height / 2},
        // Backwards, the marker far beyond the stumps.
        {"-600.00,-9.00,3,0,1,-9999.00,-9999.00,1", win.width / 2 + 250, win.height / 2 + 250},
        // A playable one stays as it came.
        {"520.00,0.10,3,1,1,12.00,-120.00,0", win.width / 2 - 12, win.height / 2 + 120},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.delivery);
        startOnline(true);
        ASSERT_GT(framesUntilState(GAMEPLAY_AIM, 200), 0);
        root->canvasLayer->setCavasState(CANVAS_WAITING_FOR_DELIVERY);  // the players are in
        root->onMessageRecieved(3, r.delivery);
        ASSERT_EQ(pitch()->getCurrentBallIndex(), 1);
        EXPECT_FLOAT_EQ(pitch()->getPitchPointerPosition().x, r.markerX);
        EXPECT_FLOAT_EQ(pitch()->getPitchPointerPosition().y, r.markerY);
        const float toBatsman = actors()->bowlingBall->getTimeToReachBatsman();
        EXPECT_TRUE(std::isfinite(toBatsman) && toBatsman > 0.0f) << toBatsman;
        // The ball ends (the keeper or the stumps) and the outcome goes out.
        sent();
        bool outcomeSent = false;
        for (int i = 0; i < 600 && !outcomeSent; ++i)
        {
            frames(1);
            for (const std::string& p : sent()) outcomeSent |= p.rfind("8:", 0) == 0;
        }
        EXPECT_TRUE(outcomeSent);
    }
}

TEST_F(OnlineDeliveryTest, TheBowlingSideAnswersADeliveryPingOnlyOnceItHasBowled)
{
    startOnline(false);
    // Speed and turn are not fixed yet: nothing to send again.
    root->onMessageRecieved(14, "1");
    for (const std::string& p : sent()) EXPECT_NE(p.rfind("3:", 0), 0u) << p;
    // A delivery sent to the bowling side is not bowled there.
    root->onMessageRecieved(3, "520.00,0.10,3,1,1,12.00,-40.00,1");
    EXPECT_EQ(pitch()->getCurrentBallIndex(), 0);
    EXPECT_TRUE(engine::logContains(
        "online message 3 (delivery) in overlay state 4 while bowling: not for the bowling "
        "side, dropped"));
}
TEST_F(OnlineDeliveryTest, TheBowlingSideBowlsAndTakesTheShotWithoutSendingOne)
{
    startOnline(false);
    // The players are in: the bowler picked, the peer's batsmen arrived.
    actors()->bowler->setSelectedBowler(10);
    root->onMessageRecieved(11, "0,0,1,1,0");
    root->canvasLayer->panels().bowlerSelection->setVisible(false);
    root->canvasLayer->setCavasState(CANVAS_IDLE);
    pitch()->setPauseGameplayUpdate(false);
    // The meters tap themselves online; the delivery goes out and the ball
    // reaches the batsman, where this side waits for the peer's shot.
    std::vector<std::string> texts;
    int i = 0;
    for (; i < 3000 && root->canvasLayer->getCanvasState() != CANVAS_WAITING_FOR_SHOT; ++i)
    {
        frames(1);
        for (const std::string& t : sent()) texts.push_back(t);
    }
    ASSERT_LT(i, 3000) << "ball cycle " << pitch()->getCurrentGameplayState() << ", overlay "
                       << root->canvasLayer->getCanvasState() << ", paused "
                       << pitch()->getIsPauseGameplayUpdate();
    // The batsman left it: the ball goes on past the wide check at the bat.
    root->onMessageRecieved(4, "3,0,0,0.00,0.00,0.00,0,0,0,0");
    frames(60);
    for (const std::string& t : sent()) texts.push_back(t);
    int deliveries = 0;
    for (const std::string& t : texts)
    {
        deliveries += t.rfind("3:", 0) == 0;
        EXPECT_NE(t.rfind("4:", 0), 0u) << "the bowling side sent a shot: " << t;
    }
    EXPECT_EQ(deliveries, 1);
}

TEST_F(OnlineDeliveryTest, TheBowlingSideTakesTheShotUnlessItIsBetweenBalls)
{
    startOnline(false);
    pitch()->setIsMultiplayerDeliveryStarted(true);  // this ball's delivery is sent
    const std::string shot = "3,1,1,400.00,90.00,10.00,0,0,0,0";
    for (int state : {CANVAS_EVENT_CARD, CANVAS_WAITING_FOR_PLAYER})
    {
        root->canvasLayer->setCavasState(state);
        root->onMessageRecieved(4, shot);
        EXPECT_EQ(root->canvasLayer->getCanvasState(), state);
        EXPECT_NE(actors()->batsman->getShotVelocity(), 400.0f);
    }
    root->canvasLayer->setCavasState(CANVAS_WAITING_FOR_SHOT);
    root->onMessageRecieved(4, shot);
    EXPECT_EQ(root->canvasLayer->getCanvasState(), CANVAS_IDLE);
    EXPECT_EQ(actors()->batsman->getCurrentBatsmanShot(), 3);
    EXPECT_FLOAT_EQ(actors()->batsman->getShotVelocity(), 400.0f);
    EXPECT_FLOAT_EQ(actors()->batsman->getShotDirection(), 90.0f);
}
TEST_F(OnlineDeliveryTest, AtAnOversEndTheBattingSideNeverTakesTheLastOversBowlerAgain)
{
    startOnline(true);
    Bowler* bowler = actors()->bowler;
    CanvasLayer* canvas = root->canvasLayer;
    canvas->setCavasState(CANVAS_WAITING_FOR_PLAYER);
    canvas->setIsWaitingForPlayer(false);  // the user's openers are picked
    auto newBowler = [&](int index) {
        engine::clearLog();
        root->onMessageRecieved(MESSAGE_NEW_BOWLER, std::to_string(index));
        frames(3);
    };
    auto overEnds = [&] {
        canvas->setCavasState(CANVAS_IDLE);  // the over's last ball
        frames(1);
        canvas->setCavasState(CANVAS_END_OF_OVER);
        canvas->resetUpdateCounter();
        frames(80);
        ASSERT_EQ(canvas->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);
    };
    // The last over's bowler is player 0 and the pick player 10: the ends of
    // the eleven are players like the rest.
    // Innings start: the bowler left from the last innings' squad is no
    // obstacle; the same index is this innings' first bowler.
    bowler->setMultiplayerOpponentBowler(0);
    newBowler(0);
    EXPECT_FALSE(engine::logContains("dropped"));
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_WAITING_FOR_DELIVERY);

    // Over's end: the peer's late answer naming the over's bowler (sent before
    // its pick) is dropped and the side keeps waiting; the real pick is taken.
    overEnds();
    newBowler(0);
    EXPECT_TRUE(engine::logContains("new bowler 0 is the last over's bowler: dropped"));
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);
    newBowler(10);
    EXPECT_EQ(bowler->getCurrentBowlerId(), 10);
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_WAITING_FOR_DELIVERY);
    // The late answer reordered behind the pick is dropped too.
    newBowler(0);
    EXPECT_TRUE(engine::logContains("dropped"));
    EXPECT_EQ(bowler->getCurrentBowlerId(), 10);

    // The peer's pick came before this side's over end: its answer to the
    // ping names the bowler already taken and is taken again.
    canvas->setCavasState(CANVAS_IDLE);
    frames(1);
    newBowler(2);
    overEnds();
    newBowler(2);
    EXPECT_FALSE(engine::logContains("dropped"));
    EXPECT_EQ(bowler->getCurrentBowlerId(), 2);
    EXPECT_EQ(canvas->getCanvasState(), CANVAS_WAITING_FOR_DELIVERY);
}

// The batting side sends one shot per ball: a swipe that misses the ball
// (judged at once, too early) is the ball's shot, and the ball reaching the
// batsman afterwards sends no second one with its own wide verdict; a ball
// left alone sends the one shot when it reaches the batsman.
TEST_F(OnlineDeliveryTest, TheBattingSideSendsOneShotABall)
{
    for (bool swipe : {true, false})
    {
        SCOPED_TRACE(swipe ? "an early swipe" : "no swipe");
        startOnline(true);
        actors()->batsman->selecteNewMultiplayerBatsman(0, 0, 0);
        actors()->batsman->selecteNewMultiplayerBatsman(1, 1, 0);
        ASSERT_GT(framesUntilState(GAMEPLAY_AIM, 200), 0);
        root->canvasLayer->setCavasState(CANVAS_WAITING_FOR_DELIVERY);
        root->onMessageRecieved(3, "520.00,0.00,3,1,1,0.00,-120.00,0");
        ASSERT_EQ(pitch()->getCurrentBallIndex(), 1);
        ASSERT_GT(framesUntilState(GAMEPLAY_DELIVERY, 400), 0);
        sent();
        if (swipe)  // what the batting controls hand on for a swipe to the off side
            actors()->batsman->playUserShot(200.0f, SWIPE_STROKE, true);
        std::vector<std::string> shots;
        for (int i = 0; i < 300; ++i)
        {
            frames(1);
            for (const std::string& t : sent())
                if (t.rfind("4:", 0) == 0)
                    shots.push_back(t);
        }
        ASSERT_EQ(shots.size(), 1u)
            << (shots.empty() ? "" : shots.front() + " ... " + shots.back());
    }
}
}  // namespace
