// The batting side's answers to the bowling side's pings for the ball in play,
// on a real match scene, as the peer's messages reach the game: the shot (15)
// and the outcome (17) go out again exactly as first sent; before the ball's
// shot nothing answers the shot ping and the outcome ping reads "none yet";
// once the next ball is bowled the last ball's shot is no answer.
#include <string>
#include <vector>

#include "OnlineInningsFixture.h"
#include "play/BallInPlay.h"

namespace {
using OnlinePingAnswerTest = OnlineInningsTest;

TEST_F(OnlinePingAnswerTest, TheBattingSideAnswersTheBallsPingsWithWhatItSent)
{
    startBattingInnings();
    ASSERT_FALSE(HasFatalFailure());
    receive(MESSAGE_DELIVERY, "520.00,0.10,3,1,1,12.00,-40.00,0");
    ASSERT_EQ(pitch()->getCurrentBallIndex(), 1);
    takeSentMessages();

    // Nothing played yet.
    receive(MESSAGE_SHOT_PING, "1");
    EXPECT_TRUE(sentOf("4:").empty());
    receive(MESSAGE_OUTCOME_PING, "1");
    EXPECT_EQ(sentOf("8:"), std::vector<std::string>{"8:14,0,0,0,0,0,0"});

    // The shot, then the dead ball: each answer is the copy first sent.
    actors()->batsman->setBattingShotMessage(1, 1, 0, 0, 0, 0);
    const std::vector<std::string> shot = sentOf("4:");
    ASSERT_EQ(shot.size(), 1u);
    receive(MESSAGE_SHOT_PING, "1");
    EXPECT_EQ(sentOf("4:"), shot);
    pitch()->setWideBall(false);
    pitch()->setIsLastBallOut(false, OUT_NONE);
    ballInPlay().setRuns(2);
    canvas()->handleEvent(ballInPlay().outcome());
    const std::vector<std::string> outcome = sentOf("8:");
    ASSERT_EQ(outcome, std::vector<std::string>{"8:3,2,0,0,2,1,0"});
    receive(MESSAGE_SHOT_PING, "1");
    EXPECT_EQ(sentOf("4:"), shot);
    receive(MESSAGE_OUTCOME_PING, "1");
    EXPECT_EQ(sentOf("8:"), outcome);

    // The next ball bowled: the last one's shot answers no ping for it.
    ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_DELIVERY, 8.0f));
    receive(MESSAGE_DELIVERY, "520.00,0.10,3,1,2,12.00,-40.00,0");
    ASSERT_EQ(pitch()->getCurrentBallIndex(), 2);
    takeSentMessages();
    receive(MESSAGE_SHOT_PING, "1");
    EXPECT_TRUE(sentOf("4:").empty());
}

}  // namespace
