// Online messages that a lossy link delivers late or twice, on a real match
// scene: a stale copy of any message, in any overlay state and on either side,
// changes nothing of the ball, over or innings in play, and the match goes on
// from where it stood (its timers run out, its pings go out).
#include <string>
#include <vector>

#include "MatchSceneFixture.h"
#include "SentMessages.h"
#include "core/PlayerStatistics.h"
#include "engine/Log.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "multiplayer/MultiplayerCodec.h"
#include "play/BallInPlay.h"
#include "play/Batsman.h"
#include "play/GameplayStates.h"
#include "play/MessageIds.h"
#include "prematch/TossSelectionState.h"

namespace {
constexpr int kBowler = 10;
constexpr int kStep = 1;  // frames per check
const char* const kShot = "3,1,1,400.00,90.00,10.00,0,0,0,0";
const char* const kOutcome = "3,2,0,0,2,1,0";  // two runs: 2/0 after one ball

// What a stale message could wrongly change.
struct Snapshot
{
    int overlay, ballCycle, ballIndex, runs, balls, wickets;
    int crease0, crease1, strike, bowler, lastBall, toss;
    bool newPlayer, shotTaken;
    float shotVelocity;
    bool operator==(const Snapshot&) const = default;
};

std::string describe(const Snapshot& s)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "overlay %d, cycle %d, ball %d, %d/%d after %d, crease %d+%d strike %d, "
                  "bowler %d, slot %d, toss %d, new player %d, shot %d %.0f",
                  s.overlay, s.ballCycle, s.ballIndex, s.runs, s.wickets, s.balls, s.crease0,
                  s.crease1, s.strike, s.bowler, s.lastBall, s.toss, s.newPlayer, s.shotTaken,
                  static_cast<double>(s.shotVelocity));
    return text;
}

class OnlineAcceptanceTest : public MatchSceneTest
{
protected:
    CanvasLayer* canvas() { return root->canvasLayer; }

    void receive(int id, const std::string& payload) { root->onMessageRecieved(id, payload); }

    Snapshot snapshot()
    {
        Batsman* b = actors()->batsman;
        Snapshot s{};
        s.overlay = canvas()->getCanvasState();
        s.ballCycle = pitch()->getCurrentGameplayState();
        s.ballIndex = pitch()->getCurrentBallIndex();
        s.runs = pitch()->getTotalruns();
        s.balls = pitch()->getTotalBallsBowled();
        s.wickets = pitch()->getTotalWickets();
        s.crease0 = b->getCurrentBatsmanDetails(0).playerId;
        s.crease1 = b->getCurrentBatsmanDetails(1).playerId;
        s.strike = b->getCurrentStrike();
        s.bowler = actors()->bowler->getCurrentBowlerId();
        s.lastBall = canvas()->getLastBallEventId();
        s.toss = canvas()->panels().tossSelection
                     ? static_cast<int>(canvas()->panels().tossSelection->getCurrentState())
                     : -1;
        s.newPlayer = canvas()->getIsNewPlayerSelected();
        s.shotTaken = canvas()->isOnlineShotTaken();
        s.shotVelocity = b->getShotVelocity();
        return s;
    }

    void closePickers()
    {
        for (engine::Node* picker :
             {static_cast<engine::Node*>(canvas()->panels().bowlerSelection),
              static_cast<engine::Node*>(canvas()->panels().batsmanSelection)})
            if (picker)
                picker->setVisible(false);
        canvas()->setIsWaitingForPlayer(false);
        pitch()->setPauseGameplayUpdate(false);
    }

    // Frames until the overlay's state is `state` (or, with `leave`, is no
    // longer it); false when it never is within `seconds`.
    bool framesUntil(int state, float seconds, bool leave = false)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.016f); ++i)
        {
            frames(kStep);
            if ((canvas()->getCanvasState() == state) != leave)
                return true;
        }
        return false;
    }

    bool pingGoesOut(const std::string& ping, float seconds)
    {
        takeSentMessages();
        for (int i = 0; i < static_cast<int>(seconds / 0.016f); ++i)
        {
            frames(1);
            for (const std::string& t : takeSentMessages())
                if (t == ping)
                    return true;
        }
        return false;
    }

    // The first ball of an innings played and booked on both sides' terms:
    // the openers 2 and 1 in (opener 0 was out before them: his figures say
    // so), the bowler on, one delivery bowled, its shot and its two runs
    // booked, and the next ball about to start.
    void playFirstBall(bool userBatting)
    {
        startOnlineScene(userBatting);
        manager()->setUserSelectedOvers(2);
        manager()->setIsServer(false);
        manager()->playerStatistics->resetPlayerStatistics();
        PlayerStatistics* stats = manager()->playerStatistics;
        (userBatting ? stats->user : stats->ai)[0].battingStatus = BATSMAN_OUT;
        closePickers();
        if (userBatting)
        {
            actors()->batsman->selecteNewMultiplayerBatsman(0, 2, 0);
            actors()->batsman->selecteNewMultiplayerBatsman(1, 1, 0);
            receive(MESSAGE_NEW_BOWLER, std::to_string(kBowler));
            ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_DELIVERY, 1.0f));
            receive(MESSAGE_DELIVERY, "520.00,0.10,3,1,1,12.00,-40.00,0");
            ASSERT_EQ(pitch()->getCurrentBallIndex(), 1);
            pitch()->setWideBall(false);
            pitch()->setIsLastBallOut(false, OUT_NONE);
            ballInPlay().setRuns(2);
            canvas()->handleEvent(ballInPlay().outcome());
        }
        else
        {
            actors()->bowler->setSelectedBowler(kBowler);
            receive(MESSAGE_BOTH_BATSMEN, "0,2,1,1,0");
            ASSERT_TRUE(framesUntil(CANVAS_IDLE, 1.0f));
            closePickers();
            pitch()->startMultiplayerBowlerRunning();
            receive(MESSAGE_SHOT, kShot);
            ASSERT_TRUE(canvas()->isOnlineShotTaken());
            receive(MESSAGE_BALL_OUTCOME, kOutcome);
            canvas()->handleEvent(ballInPlay().outcome());
        }
        ASSERT_EQ(pitch()->getTotalruns(), 2);
        // The event card ends, the ball is booked and the next ball starts.
        engine::clearLog();
        for (int i = 0; i < 600 && !engine::logContains("resetBallcycle"); ++i) frames(1);
        ASSERT_TRUE(engine::logContains("ball booked: innings 1, over 0.1"));
        frames(2);
        takeSentMessages();
    }

    // A stale copy (or a repeat) of every message, as a late or doubled frame
    // brings it after the first ball: the toss, the opener who is out, the
    // over's bowler, the first delivery, its shot and its outcome, a crease
    // from before the wicket, this crease with the other strike, and every
    // ping.
    std::vector<std::pair<int, std::string>> staleCopies()
    {
        PLayerDetails p = manager()->getAiteamData()[0];
        if (manager()->getIsUserBatting())
            p = manager()->getSelectedPlayersData()[0];
        const online::OnlineText row = online::playerDataMessage(0, p);
        return {
            {MESSAGE_TOSS, "0"},
            {MESSAGE_NEW_BATSMAN, "0,0,0"},
            {MESSAGE_NEW_BOWLER, std::to_string(kBowler)},
            {MESSAGE_DELIVERY, "520.00,0.10,3,1,1,12.00,-40.00,0"},
            {MESSAGE_SHOT, kShot},
            {MESSAGE_BATSMAN_STEP, "10.00"},
            {MESSAGE_PLAYER_DATA, row.payload},
            {MESSAGE_RUN, "0"},
            {MESSAGE_BALL_OUTCOME, kOutcome},
            {MESSAGE_PROFILE, "pic-2,Opp"},
            {MESSAGE_REMATCH, "1"},
            {MESSAGE_BOTH_BATSMEN, "0,0,1,1,1"},
            {MESSAGE_BOTH_BATSMEN, "0,2,1,1,1"},
            {MESSAGE_TOSS_PING, "0"},
            {MESSAGE_PLAYERS_PING, "1"},
            {MESSAGE_DELIVERY_PING, "1"},
            {MESSAGE_SHOT_PING, "1"},
            {MESSAGE_PLAYER_DATA_PING, "0"},
            {MESSAGE_OUTCOME_PING, "1"},
            {MESSAGE_REMATCH_PING, "1"},
        };
    }

    // Where the overlay stands. With the crease full, a side waits for a
    // player at an over's end, so it gets there through the over end; every
    // other state is entered as the flow enters it.
    void enter(int state, bool userBatting)
    {
        if (state == CANVAS_WAITING_FOR_PLAYER)
        {
            enter(CANVAS_END_OF_OVER, userBatting);
            ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 1.5f));
            return;
        }
        canvas()->setCavasState(state);
        canvas()->resetUpdateCounter();
    }

    // The match goes on from `state` as it would have without the copies.
    void expectItGoesOn(int state, bool userBatting)
    {
        switch (state)
        {
            case CANVAS_BATSMAN_CELEBRATION:
                EXPECT_TRUE(framesUntil(state, 5.5f, true));
                break;
            case CANVAS_EVENT_CARD:
                EXPECT_TRUE(framesUntil(state, 1.5f, true));
                break;
            case CANVAS_END_OF_OVER:
                // The over's end runs: the strike changes, the next bowler is
                // waited for (the batting side asks the peer for him).
                EXPECT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 1.5f));
                EXPECT_EQ(actors()->batsman->getCurrentStrike(), 1);
                if (userBatting)
                {
                    EXPECT_TRUE(pingGoesOut("13:1", 1.0f));
                    EXPECT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);
                }
                break;
            case CANVAS_INNINGS_BREAK:
                // The next innings starts: the sides change.
                EXPECT_TRUE(framesUntil(state, 7.5f, true));
                EXPECT_NE(manager()->getIsUserBatting(), userBatting);
                break;
            case CANVAS_WAITING_FOR_PLAYER:
                // The batting side asks for the next bowler; the bowling side
                // picks him.
                if (userBatting)
                {
                    EXPECT_TRUE(pingGoesOut("13:1", 1.0f));
                }
                else
                {
                    EXPECT_TRUE(canvas()->panels().bowlerSelection->isVisible());
                }
                EXPECT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);
                break;
            case CANVAS_TOSS_SYNC:
                EXPECT_TRUE(pingGoesOut("12:0", 1.0f));
                break;
            case CANVAS_WAITING_FOR_DELIVERY:
                if (userBatting)
                {
                    EXPECT_TRUE(pingGoesOut("14:1", 2.5f));
                }
                break;
            case CANVAS_WAITING_FOR_SHOT:
                if (!userBatting)
                {
                    EXPECT_TRUE(pingGoesOut("15:1", 1.0f));
                }
                break;
            case CANVAS_WAITING_FOR_OUTCOME:
                if (!userBatting)
                {
                    EXPECT_TRUE(pingGoesOut("17:1", 1.0f));
                }
                break;
            case CANVAS_REMATCH:
                EXPECT_TRUE(pingGoesOut("18:1", 1.5f));
                break;
            default:
                break;
        }
    }
};

TEST_F(OnlineAcceptanceTest, AStaleCopyOfAnyMessageChangesNothingInAnyStateAndTheMatchGoesOn)
{
    for (bool userBatting : {true, false})
    {
        for (int state = CANVAS_IDLE; state <= CANVAS_REMATCH; ++state)
        {
            SCOPED_TRACE(std::string(userBatting ? "batting" : "bowling") + ", overlay state " +
                         std::to_string(state));
            playFirstBall(userBatting);
            if (HasFatalFailure())
                return;
            enter(state, userBatting);
            if (HasFatalFailure())
                return;
            for (const auto& [id, payload] : staleCopies())
            {
                // At the toss a toss message is the answer; the toss panel's
                // own state tells its copies (the overlay's tests).
                if (state == CANVAS_TOSS_SYNC && id == MESSAGE_TOSS)
                    continue;
                const Snapshot before = snapshot();
                receive(id, payload);
                const Snapshot after = snapshot();
                EXPECT_EQ(after, before) << "message " << id << ":" << payload << "\n  before "
                                         << describe(before) << "\n  after  " << describe(after);
            }
            expectItGoesOn(state, userBatting);
        }
    }
}
// A shot that arrives after its ball is dead, at the bowling side's over end
// or innings break, is not taken there: the over end still opens the bowler
// picker, and the break still starts the next innings.
TEST_F(OnlineAcceptanceTest, ALateShotLeavesTheOversEndAndTheInningsBreakToRun)
{
    // The over's end.
    playFirstBall(false);
    ASSERT_FALSE(HasFatalFailure());
    enter(CANVAS_END_OF_OVER, false);
    receive(MESSAGE_SHOT, kShot);
    EXPECT_EQ(canvas()->getCanvasState(), CANVAS_END_OF_OVER);
    ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 1.5f));
    EXPECT_TRUE(canvas()->panels().bowlerSelection->isVisible())
        << "the next over's bowler is picked";

    // The innings' last ball booked: the break, then the next innings.
    playFirstBall(false);
    ASSERT_FALSE(HasFatalFailure());
    const int lastBall = manager()->getUserSelectedOvers() * 6;
    pitch()->setTotalBalls(lastBall - 1);
    closePickers();
    engine::clearLog();
    pitch()->startMultiplayerBowlerRunning();
    receive(MESSAGE_SHOT, kShot);
    receive(MESSAGE_BALL_OUTCOME, "3,2,0,0,4," + std::to_string(lastBall) + ",0");
    canvas()->handleEvent(ballInPlay().outcome());
    ASSERT_TRUE(framesUntil(CANVAS_INNINGS_BREAK, 3.0f)) << [] {
        std::string all;
        for (const std::string& l : engine::logLines()) all += l + "\n";
        return all;
    }();
    frames(30);  // the ball cycle has reset under the break
    receive(MESSAGE_SHOT, kShot);
    EXPECT_EQ(canvas()->getCanvasState(), CANVAS_INNINGS_BREAK);
    ASSERT_TRUE(framesUntil(CANVAS_INNINGS_BREAK, 7.5f, true));
    EXPECT_TRUE(manager()->getIsUserBatting()) << "the second innings has started";
}

// After a wicket the bowling side waits for the peer's new batsman. A crease
// answer from before the wicket (naming the batsman who is out, player 0) is
// dropped and the side keeps asking; the fresh one is taken.
TEST_F(OnlineAcceptanceTest, ACreaseFromBeforeAWicketNeverBringsTheBatsmanBack)
{
    startOnlineScene(false);
    manager()->playerStatistics->resetPlayerStatistics();
    closePickers();
    actors()->bowler->setSelectedBowler(kBowler);
    receive(MESSAGE_BOTH_BATSMEN, "0,0,1,1,0");
    ASSERT_TRUE(framesUntil(CANVAS_IDLE, 1.0f));
    closePickers();
    pitch()->startMultiplayerBowlerRunning();
    receive(MESSAGE_SHOT, kShot);
    // Player 0 on strike is bowled.
    receive(MESSAGE_BALL_OUTCOME, std::to_string(BALL_EVENT_BOWLED) + ",0,1,0,0,1,1");
    canvas()->handleEvent(ballInPlay().outcome());
    ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 3.0f));
    ASSERT_EQ(actors()->batsman->getCurrentBatsmanDetails(0).playerId, -1);

    receive(MESSAGE_BOTH_BATSMEN, "0,0,1,1,0");  // an answer sent before the wicket
    EXPECT_EQ(actors()->batsman->getCurrentBatsmanDetails(0).playerId, -1);
    receive(MESSAGE_NEW_BATSMAN, "0,0,0");  // the same as a new batsman
    EXPECT_EQ(actors()->batsman->getCurrentBatsmanDetails(0).playerId, -1);
    EXPECT_TRUE(pingGoesOut("13:1", 1.0f));
    EXPECT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);

    receive(MESSAGE_BOTH_BATSMEN, "0,10,1,1,0");  // the eleven's last player
    EXPECT_EQ(actors()->batsman->getCurrentBatsmanDetails(0).playerId, 10);
    EXPECT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 1.0f, true));
}

// The bowling side asks for the crease twice while it waits; the first answer
// moves it on, and the second, late, arrives when the over has ended and the
// strike has changed: it changes the strike no more.
TEST_F(OnlineAcceptanceTest, ALateAnswerToAnEarlierCreasePingChangesTheStrikeNoMore)
{
    startOnlineScene(false);
    manager()->playerStatistics->resetPlayerStatistics();
    closePickers();
    actors()->bowler->setSelectedBowler(kBowler);
    ASSERT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);  // for the openers
    receive(MESSAGE_BOTH_BATSMEN, "0,0,1,1,0");
    ASSERT_EQ(actors()->batsman->getCurrentStrike(), 0);
    ASSERT_TRUE(framesUntil(CANVAS_IDLE, 1.0f));

    // The over ends: the strike changes and this side picks its next bowler.
    enter(CANVAS_END_OF_OVER, false);
    ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 1.5f));
    ASSERT_EQ(actors()->batsman->getCurrentStrike(), 1);
    receive(MESSAGE_BOTH_BATSMEN, "0,0,1,1,0");  // the second answer, late
    EXPECT_EQ(actors()->batsman->getCurrentStrike(), 1);
    // And in play.
    closePickers();
    enter(CANVAS_IDLE, false);
    receive(MESSAGE_BOTH_BATSMEN, "0,0,1,1,0");
    EXPECT_EQ(actors()->batsman->getCurrentStrike(), 1);
}

// A wicket on the over's last ball: the batting side waits for its new
// batsman and for the next over's bowler at once. The over's bowler named
// again (a late answer) is no pick; the peer's pick is taken.
TEST_F(OnlineAcceptanceTest, AfterAWicketOnTheOversLastBallTheOversBowlerIsNoPick)
{
    playFirstBall(true);
    ASSERT_FALSE(HasFatalFailure());
    pitch()->setTotalBalls(5);
    ASSERT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_DELIVERY);
    receive(MESSAGE_DELIVERY, "520.00,0.10,3,1,2,12.00,-40.00,0");
    ASSERT_EQ(pitch()->getCurrentBallIndex(), 2);
    ballInPlay().setRuns(0);
    pitch()->setIsLastBallOut(true, OUT_BOWLED);
    canvas()->handleEvent(ballInPlay().outcome());
    ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_PLAYER, 3.0f));
    canvas()->setIsWaitingForPlayer(false);  // the user's new batsman is in

    engine::clearLog();
    receive(MESSAGE_NEW_BOWLER, std::to_string(kBowler));
    frames(3);
    EXPECT_TRUE(engine::logContains("is the last over's bowler: dropped"));
    EXPECT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_PLAYER);
    receive(MESSAGE_NEW_BOWLER, "7");
    EXPECT_TRUE(framesUntil(CANVAS_WAITING_FOR_DELIVERY, 1.0f));
    EXPECT_EQ(actors()->bowler->getCurrentBowlerId(), 7);
}
// At an innings start a crease from the last innings (a late answer to a ping
// of the last match) can come before the openers; the openers announced
// while the innings' first ball is still to be booked put the crease right.
// Once a ball is booked an announcement in play is late and is dropped.
TEST_F(OnlineAcceptanceTest, TheOpenersAnnouncedBeforeTheFirstBallPutALateCreaseRight)
{
    startOnlineScene(false);
    manager()->playerStatistics->resetPlayerStatistics();
    closePickers();
    actors()->bowler->setSelectedBowler(kBowler);
    receive(MESSAGE_BOTH_BATSMEN, "0,3,1,1,1");  // the last match's crease
    ASSERT_TRUE(framesUntil(CANVAS_IDLE, 1.0f));
    closePickers();
    pitch()->startMultiplayerBowlerRunning();
    receive(MESSAGE_NEW_BATSMAN, "0,0,0");
    receive(MESSAGE_NEW_BATSMAN, "1,1,0");
    Batsman* b = actors()->batsman;
    EXPECT_EQ(b->getCurrentBatsmanDetails(0).playerId, 0);
    EXPECT_EQ(b->getCurrentBatsmanDetails(1).playerId, 1);
    EXPECT_EQ(b->getCurrentStrike(), 0);
    const PlayerStats* batting = manager()->playerStatistics->ai;
    EXPECT_EQ(batting[3].battingStatus, BATSMAN_DID_NOT_BAT);
    EXPECT_EQ(batting[0].battingStatus, BATSMAN_BATTING);

    receive(MESSAGE_SHOT, kShot);
    receive(MESSAGE_BALL_OUTCOME, kOutcome);
    canvas()->handleEvent(ballInPlay().outcome());
    ASSERT_EQ(pitch()->getTotalBallsBowled(), 1);
    receive(MESSAGE_NEW_BATSMAN, "0,3,1");
    EXPECT_EQ(b->getCurrentBatsmanDetails(0).playerId, 0);
}
}  // namespace
