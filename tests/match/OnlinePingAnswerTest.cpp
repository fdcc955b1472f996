// The batting side's answers to the bowling side's pings for the ball in play,
// on a real match scene, as the peer's messages reach the game: the shot (15)
// and the outcome (17) go out again exactly as first sent; before the ball's
// shot nothing answers the shot ping and the outcome ping reads "none yet";
// once the next ball is bowled the last ball's shot is no answer.
#include <string>
#include <vector>

#include "MatchSceneFixture.h"
#include "SentMessages.h"
#include "core/PlayerStatistics.h"
#include "play/BallInPlay.h"
#include "play/Batsman.h"
#include "play/GameplayStates.h"
#include "play/MessageIds.h"

namespace {
class OnlinePingAnswerTest : public MatchSceneTest
{
protected:
    CanvasLayer* canvas() { return root->canvasLayer; }
    void receive(int id, const std::string& payload) { root->onMessageRecieved(id, payload); }

    bool framesUntil(int state, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.016f); ++i)
        {
            frames(1);
            if (canvas()->getCanvasState() == state)
                return true;
        }
        return false;
    }

    // The messages of one id among what was sent since the last look.
    static std::vector<std::string> sentOf(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& t : takeSentMessages())
            if (t.rfind(prefix, 0) == 0)
                found.push_back(t);
        return found;
    }
};

TEST_F(OnlinePingAnswerTest, TheBattingSideAnswersTheBallsPingsWithWhatItSent)
{
    startOnlineScene(true);
    ASSERT_FALSE(HasFatalFailure());
    manager()->setUserSelectedOvers(2);
    manager()->playerStatistics->resetPlayerStatistics();
    for (engine::Node* picker : {static_cast<engine::Node*>(canvas()->panels().bowlerSelection),
                                 static_cast<engine::Node*>(canvas()->panels().batsmanSelection)})
        if (picker)
            picker->setVisible(false);
    canvas()->setIsWaitingForPlayer(false);
    actors()->batsman->selecteNewMultiplayerBatsman(0, 0, 0);
    actors()->batsman->selecteNewMultiplayerBatsman(1, 1, 0);
    receive(MESSAGE_NEW_BOWLER, "10");
    ASSERT_TRUE(framesUntil(CANVAS_WAITING_FOR_DELIVERY, 1.0f));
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
