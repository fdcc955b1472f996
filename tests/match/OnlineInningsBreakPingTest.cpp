// Online messages that cross an innings' end or a rematch's start, on a real
// match scene. The first innings' last ball: the side that batted books it,
// shows the break and changes innings; its one shot or outcome message may be
// lost, and the bowling side's pings for them (15, 17) may come only once this
// side bowls. It still answers them with that ball's shot, and with the ball
// and the innings' final totals, so the other side's ball leaves the bat and
// the innings ends there too instead of waiting for ever. And
// a delivery of an earlier innings or match, late, does not start a ball of
// the new one, whose ball index began again.
#include <string>
#include <vector>

#include "OnlineInningsFixture.h"
#include "core/PlayerStatistics.h"
#include "engine/Log.h"
#include "play/BallInPlay.h"
#include "play/Batsman.h"
#include "play/GameplayStates.h"
#include "play/MessageIds.h"

namespace {
class OnlineInningsBreakPingTest : public OnlineInningsTest
{
protected:
    std::vector<std::string> outcomesSent() { return sentOf("8:"); }
};

TEST_F(OnlineInningsBreakPingTest, TheSideThatBattedAnswersTheLastBallsPingFromTheNextInnings)
{
    startOnlineScene(true);
    ASSERT_FALSE(HasFatalFailure());
    manager()->setUserSelectedOvers(2);
    manager()->playerStatistics->resetPlayerStatistics();
    bringOpenersIn();
    ASSERT_FALSE(HasFatalFailure());

    // The innings' last legal ball: 11 balls bowled, 9 runs; this one goes for two.
    const int lastBall = manager()->getUserSelectedOvers() * 6;
    pitch()->setTotalBalls(lastBall - 1);
    pitch()->setTotalRuns(9);
    receive(MESSAGE_DELIVERY, "520.00,0.10,3,1,1,12.00,-40.00,0");
    ASSERT_EQ(pitch()->getCurrentBallIndex(), 1);
    pitch()->setWideBall(false);
    pitch()->setIsLastBallOut(false, OUT_NONE);
    ballInPlay().setRuns(2);
    // The shot of that ball goes out once; the peer's ball waits at the bat
    // for it when that copy is lost.
    takeSentMessages();
    actors()->batsman->setBattingShotMessage(1, 1, 0, 0, 0, 0);
    const std::vector<std::string> shotSent = sentOf("4:");
    ASSERT_EQ(shotSent.size(), 1u);
    canvas()->handleEvent(ballInPlay().outcome());
    // The one copy sent at the dead ball: the one a lossy link may lose.
    const std::vector<std::string> sentAtTheDeadBall = outcomesSent();
    ASSERT_EQ(sentAtTheDeadBall.size(), 1u);
    const std::string expected = "8:3,2,0,0,11," + std::to_string(lastBall) + ",0";
    EXPECT_EQ(sentAtTheDeadBall[0], expected);

    // The break, then the next innings, in which this side bowls.
    ASSERT_TRUE(framesUntil(CANVAS_INNINGS_BREAK, 5.0f));
    ASSERT_TRUE(framesUntil(CANVAS_INNINGS_BREAK, 7.5f, true));
    ASSERT_FALSE(manager()->getIsUserBatting());
    ASSERT_EQ(pitch()->getTotalBallsBowled(), 0);
    takeSentMessages();

    // The peer's ping, late: answered with the last innings' last ball and
    // that innings' totals, not the new innings' nothing.
    receive(MESSAGE_OUTCOME_PING, "1");
    EXPECT_EQ(outcomesSent(), std::vector<std::string>{expected});
    frames(30);
    receive(MESSAGE_OUTCOME_PING, "1");
    EXPECT_EQ(outcomesSent(), std::vector<std::string>{expected});
    // Its shot ping, as late: answered with that ball's shot.
    receive(MESSAGE_SHOT_PING, "1");
    EXPECT_EQ(sentOf("4:"), shotSent);
}

TEST_F(OnlineInningsBreakPingTest, ALateDeliveryOfTheLastMatchDoesNotStartTheNewInningsFirstBall)
{
    startBattingInnings();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(pitch()->getCurrentBallIndex(), 0);

    // Ball 37 of the match before the rematch, held up on the way.
    engine::clearLog();
    receive(MESSAGE_DELIVERY, "550.00,-0.19,0,1,37,-30.87,-160.92,0");
    EXPECT_EQ(pitch()->getCurrentBallIndex(), 0);
    EXPECT_EQ(canvas()->getCanvasState(), CANVAS_WAITING_FOR_DELIVERY);
    EXPECT_NE(pitch()->getCurrentGameplayState(), GAMEPLAY_RUN_UP);
    EXPECT_TRUE(engine::logContains("delivery 37 is not the next ball (1 awaited): dropped"));

    // The new innings' first delivery is bowled, and its repeat is not.
    receive(MESSAGE_DELIVERY, "520.00,0.10,3,1,1,12.00,-40.00,0");
    EXPECT_EQ(pitch()->getCurrentBallIndex(), 1);
    EXPECT_EQ(pitch()->getCurrentGameplayState(), GAMEPLAY_RUN_UP);
}
}  // namespace
