// Online play's ball synchronisation in the overlay: the batting side's
// outcome (message 8) booked by the bowling side at its own dead ball, the
// last-ball slot dropping repeats, and the waiting states' pings, also while
// play is paused.
#include <string>
#include <variant>
#include <vector>

#include "FlowFixture.h"
#include "SentMessages.h"
#include "engine/Log.h"
#include "match/BallAnnouncement.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "multiplayer/OnlinePings.h"
#include "multiplayer/OnlinePlay.h"

namespace {
class OnlineBallSyncTest : public FlowTest
{
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        manager()->setGameMode(MULTIPLAYER);
        manager()->setUserSelectedOvers(5);
    }

    std::vector<std::string> sent() { return takeSentMessages(); }

    CanvasLayer* bowlingOverlay()
    {
        manager()->setIsUserBatting(false);
        CanvasLayer* overlay = makeOverlay();
        overlay->startCanvasLayer();
        overlay->reset();
        sent();
        host.calls.clear();
        return overlay;
    }
};

TEST_F(OnlineBallSyncTest, TheBowlingSideWaitsAtItsDeadBallAndBooksTheReceivedOutcome)
{
    CanvasLayer* overlay = bowlingOverlay();
    // This device's own flight ended as a wide; the batting side hit a four.
    host.runsTaken = 0;
    host.wide = true;
    overlay->handleEvent(host.deadBall());
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_WAITING_FOR_OUTCOME);
    EXPECT_FALSE(host.called("updateGameScore 0"));

    // Ping 17 every 0.5 s while the outcome is missing, play paused or not.
    host.paused = true;
    overlaySteps(overlay, 100);
    const std::vector<std::string> pings = sent();
    EXPECT_GE(pings.size(), 2u);
    EXPECT_LE(pings.size(), 4u);
    for (const std::string& p : pings) EXPECT_EQ(p, "17:1");

    overlay->setLastBallEvent(BALL_EVENT_FOUR, 4, 0, 0, 27, 9, 1);
    EXPECT_TRUE(host.called("updateGameScore 4"));
    EXPECT_EQ(host.extras, 0);
    EXPECT_EQ(host.ballTexts, std::vector<std::string>{"4"});
    EXPECT_EQ(host.runs, 27);
    EXPECT_EQ(host.balls, 9);
    EXPECT_EQ(host.wickets, 1);
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_FOUR);
    EXPECT_EQ(overlay->getLastBallEventId(), BALL_EVENT_USED);
    EXPECT_NE(overlay->getCanvasState(), CANVAS_WAITING_FOR_OUTCOME);
    overlaySteps(overlay, 60);
    for (const std::string& p : sent()) EXPECT_NE(p, "17:1");

    // A repeated copy (an answer to a second ping) changes nothing.
    host.calls.clear();
    overlay->setLastBallEvent(BALL_EVENT_SIX, 6, 0, 0, 29, 10, 1);
    EXPECT_FALSE(host.called("updateGameScore 6"));
    EXPECT_EQ(host.runs, 27);
}

// The match reaches online play only through the seam the multiplayer layer
// installs. Without it the overlay builds no online overlay, sends no ping and
// books no received outcome, and the first call says so once.
TEST_F(OnlineBallSyncTest, WithNoOnlinePlayInstalledTheOverlaySendsAndBooksNothingAndSaysSoOnce)
{
    struct Reinstalled
    {
        ~Reinstalled() { installOnlinePlay(); }
    } reinstalled;
    installOnlineSeam(nullptr);
    engine::clearLog();
    CanvasLayer* overlay = bowlingOverlay();
    EXPECT_EQ(overlay->panels().multiplayerCanvasLayer, nullptr);
    host.runsTaken = 0;
    overlay->handleEvent(host.deadBall());
    ASSERT_EQ(overlay->getCanvasState(), CANVAS_WAITING_FOR_OUTCOME);
    overlaySteps(overlay, 100);
    EXPECT_TRUE(sent().empty()) << "no ping 17 goes out";
    overlay->setLastBallEvent(BALL_EVENT_FOUR, 4, 0, 0, 27, 9, 1);
    EXPECT_FALSE(host.called("updateGameScore 4"));
    EXPECT_EQ(overlay->getLastBallEventId(), BALL_EVENT_NOT_RECEIVED);

    int said = 0;
    for (const std::string& line : engine::logLines())
        said += line.find("OnlineSeam: no online play installed") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(OnlineBallSyncTest, AnOutcomeWhoseFieldsDisagreeIsDroppedAndTheSideKeepsAsking)
{
    CanvasLayer* overlay = bowlingOverlay();
    host.runsTaken = 0;
    overlay->handleEvent(host.deadBall());
    ASSERT_EQ(overlay->getCanvasState(), CANVAS_WAITING_FOR_OUTCOME);

    engine::clearLog();
    overlay->setLastBallEvent(BALL_EVENT_FOUR, 1, 0, 0, 27, 9, 1);  // a four of one run
    EXPECT_TRUE(engine::logContains("ball outcome dropped"));
    EXPECT_FALSE(host.called("updateGameScore 1"));
    EXPECT_EQ(host.runs, 0) << "its totals are not taken either";
    EXPECT_EQ(overlay->getLastBallEventId(), BALL_EVENT_NOT_RECEIVED);
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_WAITING_FOR_OUTCOME);
    overlaySteps(overlay, 40);
    EXPECT_FALSE(sent().empty()) << "ping 17 goes on";

    overlay->setLastBallEvent(BALL_EVENT_FOUR, 4, 0, 0, 27, 9, 1);
    EXPECT_TRUE(host.called("updateGameScore 4"));
    EXPECT_EQ(host.runs, 27);
}

TEST_F(OnlineBallSyncTest, AnOutcomeBeforeTheOwnDeadBallWaitsInTheSlotAndNeedsNoPing)
{
    CanvasLayer* overlay = bowlingOverlay();
    // "Not yet" from the batting side (an answer to a ping before it ended the
    // ball) keeps the slot empty.
    overlay->setLastBallEvent(BALL_EVENT_NOT_RECEIVED, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(overlay->getLastBallEventId(), BALL_EVENT_NOT_RECEIVED);

    overlay->setLastBallEvent(BALL_EVENT_BOWLED, 0, 1, 0, 20, 8, 2);
    EXPECT_FALSE(host.called("setBatsmanOut"));
    overlay->handleEvent(host.deadBall());
    EXPECT_TRUE(host.called("setBatsmanOut"));
    EXPECT_TRUE(host.called("umpire 4"));
    EXPECT_TRUE(host.called("updateGameScore 0"));
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_BOWLED);
    overlaySteps(overlay, 60);
    for (const std::string& p : sent()) EXPECT_NE(p, "17:1");
}

TEST(OnlinePings, EachWaitingStatePingsTheMessageItWaitsFor)
{
    struct Row
    {
        int state;
        OnlinePingContext c;
        const char* text;  // "" for none
        float interval;
    } rows[] = {
        {4, {false, false, 0, false, true, false, false}, "13:1", 0.25f},
        {4, {true, false, 0, false, true, false, false}, "13:1", 0.25f},
        {4, {true, false, 0, false, false, false, false}, "", 0},  // notice not shown yet
        {4, {true, false, 0, false, true, true, false}, "", 0},    // the user is choosing
        {4, {true, false, 0, false, true, false, true}, "", 0},    // the peer's player is in
        {7, {false, false, 1, false}, "12:1", 0.5f},
        {7, {false, false, 2, false}, "12:2", 0.5f},
        {7, {false, true, 0, false}, "", 0},         // the server calls, it does not ask
        {7, {false, true, 1, false}, "12:1", 0.5f},  // waiting for the winner's choice
        {7, {false, true, 2, false}, "", 0},
        {8, {true}, "14:1", 2.0f},
        {8, {false}, "", 0},
        {9, {false}, "15:1", 0.5f},
        {9, {true}, "", 0},
        {10, {false}, "17:1", 0.5f},
        {10, {true}, "", 0},
        {11, {false, false, 0, true}, "18:1", 1.0f},
        {11, {false, false, 0, false}, "", 0},
        {0, {true}, "", 0},
        {3, {true}, "", 0},
        {6, {false}, "", 0},
    };
    for (const Row& r : rows)
    {
        const auto ping = pingForState(r.state, r.c);
        if (r.text[0] == '\0')
        {
            EXPECT_FALSE(ping.has_value()) << r.state;
            continue;
        }
        ASSERT_TRUE(ping.has_value()) << r.state;
        EXPECT_EQ(ping->text.text(), r.text) << r.state;
        EXPECT_FLOAT_EQ(ping->interval, r.interval) << r.state;
    }
}

TEST_F(OnlineBallSyncTest, TheWaitingStatesPingAtTheirIntervalsWhilePlayIsPaused)
{
    struct Row
    {
        int state;
        bool userBats;
        const char* ping;
        int perTenSeconds;  // pings in 625 fixed steps
    } rows[] = {
        {CANVAS_WAITING_FOR_DELIVERY, true, "14:1", 4},
        {CANVAS_WAITING_FOR_SHOT, false, "15:1", 19},
        {CANVAS_WAITING_FOR_OUTCOME, false, "17:1", 19},
        {CANVAS_REMATCH, false, "18:1", 9},
    };
    for (const Row& r : rows)
    {
        manager()->setIsUserBatting(r.userBats);
        CanvasLayer* overlay = makeOverlay();
        host.paused = true;
        overlay->setCavasState(r.state);
        overlay->resetUpdateCounter();
        sent();
        overlaySteps(overlay, 625);
        const std::vector<std::string> pings = sent();
        EXPECT_NEAR(static_cast<int>(pings.size()), r.perTenSeconds, 1) << r.ping;
        for (const std::string& p : pings) EXPECT_EQ(p, r.ping);
        scene->release();
        scene = nullptr;
    }
}
TEST_F(OnlineBallSyncTest, AnOverEndLeadsToThePlayersWaitASecondLater)
{
    for (bool userBats : {false, true})
    {
        manager()->setIsUserBatting(userBats);
        CanvasLayer* overlay = makeOverlay();
        host.paused = true;
        overlay->setCavasState(CANVAS_END_OF_OVER);
        overlay->resetUpdateCounter();
        overlaySteps(overlay, 60);
        EXPECT_EQ(overlay->getCanvasState(), CANVAS_END_OF_OVER) << userBats;
        overlaySteps(overlay, 10);
        EXPECT_EQ(overlay->getCanvasState(), CANVAS_WAITING_FOR_PLAYER) << userBats;
        EXPECT_TRUE(host.called("changeStrike")) << userBats;
        // Only the bowling side picks at an over end; it waits for nobody.
        EXPECT_EQ(host.called("enableBowlerSelection"), !userBats);
        // Play waits: for the user's pick, or for the peer's bowler with the notice up.
        EXPECT_TRUE(host.paused);
        if (userBats)
        {
            EXPECT_EQ(MultiplayerCanvasLayer::of(overlay)->getCurrentNotification(),
                      MULTIPLAYER_NOTIFICATION_NEW_BOWLER);
        }
        if (!userBats)
        {
            EXPECT_TRUE(overlay->getIsWaitingForPlayer());
        }
        scene->release();
        scene = nullptr;
    }
}
TEST_F(OnlineBallSyncTest, WaitingForThePeersPlayerShowsTheNoticeAndPingsUntilItArrives)
{
    for (bool userBats : {false, true})
    {
        manager()->setIsUserBatting(userBats);
        CanvasLayer* overlay = makeOverlay();
        MultiplayerCanvasLayer* online = MultiplayerCanvasLayer::of(overlay);
        ASSERT_NE(online, nullptr);
        overlay->setCavasState(CANVAS_WAITING_FOR_PLAYER);
        overlay->setIsWaitingForPlayer(false);  // the user's own pick is done
        overlay->setNewPlayerSelected(false);
        sent();
        overlaySteps(overlay, 1);
        EXPECT_TRUE(online->getIsNotificationVisible()) << userBats;
        EXPECT_EQ(online->getCurrentNotification(), userBats
                                                        ? MULTIPLAYER_NOTIFICATION_NEW_BOWLER
                                                        : MULTIPLAYER_NOTIFICATION_NEW_BATSMAN);
        EXPECT_TRUE(host.paused);
        // Pinged four times a second while paused.
        overlaySteps(overlay, 125);
        const std::vector<std::string> pings = sent();
        EXPECT_GE(pings.size(), 6u) << userBats;
        EXPECT_LE(pings.size(), 8u) << userBats;
        for (const std::string& p : pings) EXPECT_EQ(p, "13:1");

        // The peer's player arrives (message 2 or 11): play goes on.
        overlay->setNewPlayerSelected(true);
        overlaySteps(overlay, 1);
        EXPECT_FALSE(online->getIsNotificationVisible());
        EXPECT_EQ(overlay->getCanvasState(), userBats ? CANVAS_WAITING_FOR_DELIVERY : CANVAS_IDLE);
        EXPECT_FALSE(host.paused);
        scene->release();
        scene = nullptr;
    }
}
TEST_F(OnlineBallSyncTest, TheMatchEndShowsTheOnlinePanelWithTheResult)
{
    manager()->setIsUserBatting(true);
    CanvasLayer* overlay = makeOverlay();
    ASSERT_NE(MultiplayerCanvasLayer::of(overlay), nullptr);
    overlay->onMatchCompleted(true);
    EXPECT_TRUE(MultiplayerCanvasLayer::of(overlay)->getMatchPanel()->isVisible());
    EXPECT_TRUE(host.paused);
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_IDLE);
}
}  // namespace
