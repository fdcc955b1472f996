// Online, a dismissal on both devices: the batting side decides the ball and
// sends it (message 8); the bowling side books that dismissal at its own dead
// ball whatever its own flight showed, once, so both scorecards agree.
#include <string>
#include <vector>

#include "MatchSceneFixture.h"
#include "SentMessages.h"
#include "core/PlayerStatistics.h"
#include "match/InningsCounters.h"
#include "play/BallInPlay.h"
#include "play/Batsman.h"

namespace {

// What a side's scorecard says of the batting innings after one ball.
struct Card
{
    int wickets = 0;
    int overWickets = 0;
    int fallOfWickets[10] = {};
    int strikerStatus = 0, strikerOutType = 0, strikerBowledBy = 0;
    int bowlerWickets = 0;
    int crease[2] = {-1, -1};
    bool lastBallOut = false;
    std::string ballText;
};

class OnlineDismissalTest : public MatchSceneTest
{
protected:
    static constexpr int kBowler = 10;
    static constexpr int kNotOut = -1;

    // The scene as the online toss leaves it, the openers 0 and 1 in, the
    // bowler on.
    void startOnline(bool userBatting)
    {
        startOnlineScene(userBatting);
        manager()->playerStatistics->resetPlayerStatistics();
        actors()->batsman->selecteNewMultiplayerBatsman(0, 0, 0);
        actors()->batsman->selecteNewMultiplayerBatsman(1, 1, 0);
        if (userBatting)
            actors()->bowler->setMultiplayerOpponentBowler(kBowler);
        else
            actors()->bowler->setSelectedBowler(kBowler);
        pitch()->resetBallcycle();
        takeSentMessages();
    }

    // This device's own flight ended the ball: out of `outType` (kNotOut for
    // not out; 0 a dismissal of no known kind), on a no-ball or not.
    void ownFlightEnds(int outType, bool noBall)
    {
        pitch()->setIsNoBall(noBall);
        if (outType != kNotOut)
            pitch()->setIsLastBallOut(true, outType);
        root->canvasLayer->handleEvent(ballInPlay().outcome());
    }

    Card card(bool userBatting)
    {
        Card c;
        c.wickets = pitch()->getTotalWickets();
        c.overWickets = pitch()->getCurrentOverWkts();
        pitch()->getFowAt(c.fallOfWickets);
        PlayerStatistics* stats = manager()->playerStatistics;
        const PlayerStats& striker = (userBatting ? stats->user : stats->ai)[0];
        c.strikerStatus = striker.battingStatus;
        c.strikerOutType = striker.outType;
        c.strikerBowledBy = striker.bowledBy;
        c.bowlerWickets = (userBatting ? stats->ai : stats->user)[kBowler].wicketsTaken;
        c.crease[0] = actors()->batsman->getCurrentBatsmanDetails(0).playerId;
        c.crease[1] = actors()->batsman->getCurrentBatsmanDetails(1).playerId;
        c.lastBallOut = pitch()->getIsLastBallOut();
        const std::vector<std::string> texts = pitch()->getBallByBallStatus();
        c.ballText = texts.empty() ? "" : texts.back();
        return c;
    }
};

TEST_F(OnlineDismissalTest, TheBowlingSideBooksTheBattingSidesDismissalOnce)
{
    struct Row
    {
        const char* name;
        int outType;  // the batting side's ball
        bool noBall;
        int ownOutType;  // what the bowling side's own flight booked
    } rows[] = {
        {"bowled, own not out", OUT_BOWLED, false, kNotOut},
        {"caught, own not out", OUT_CAUGHT, false, kNotOut},
        {"leg before, own not out", OUT_LBW, false, kNotOut},
        {"run out, own not out", OUT_RUN_OUT, false, kNotOut},
        {"plain out, own not out", OUT_NONE, false, kNotOut},
        {"run out off a no-ball, own not out", OUT_RUN_OUT, true, kNotOut},
        {"bowled, own bowled", OUT_BOWLED, false, OUT_BOWLED},
        {"caught, own caught", OUT_CAUGHT, false, OUT_CAUGHT},
        {"leg before, own leg before", OUT_LBW, false, OUT_LBW},
        {"run out, own run out", OUT_RUN_OUT, false, OUT_RUN_OUT},
        {"run out off a no-ball, own run out", OUT_RUN_OUT, true, OUT_RUN_OUT},
        {"caught, own bowled", OUT_CAUGHT, false, OUT_BOWLED},
        {"not out, own caught", kNotOut, false, OUT_CAUGHT},
        {"not out, own run out", kNotOut, false, OUT_RUN_OUT},
        {"not out off a no-ball, own run out", kNotOut, true, OUT_RUN_OUT},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        const bool out = r.outType != kNotOut;
        // The batting side ends the ball and sends it.
        startOnline(true);
        ownFlightEnds(r.outType, r.noBall);
        std::vector<std::string> sentTexts = takeSentMessages();
        std::string outcome;
        for (const std::string& t : sentTexts)
            if (t.rfind("8:", 0) == 0)
                outcome = t.substr(2);
        ASSERT_FALSE(outcome.empty());
        const Card batting = card(true);
        ASSERT_EQ(batting.lastBallOut, out) << outcome;

        // The bowling side's own flight ends, then the message arrives.
        startOnline(false);
        ownFlightEnds(r.ownOutType, r.noBall);
        root->onMessageRecieved(8, outcome);
        const Card bowling = card(false);

        EXPECT_EQ(bowling.wickets, batting.wickets) << outcome;
        EXPECT_EQ(bowling.overWickets, batting.overWickets) << outcome;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(bowling.fallOfWickets[i], batting.fallOfWickets[i]);
        EXPECT_EQ(bowling.strikerStatus, batting.strikerStatus) << outcome;
        EXPECT_EQ(bowling.strikerOutType, batting.strikerOutType) << outcome;
        EXPECT_EQ(bowling.strikerBowledBy, batting.strikerBowledBy) << outcome;
        EXPECT_EQ(bowling.bowlerWickets, batting.bowlerWickets) << outcome;
        EXPECT_EQ(bowling.crease[0], batting.crease[0]) << outcome;
        EXPECT_EQ(bowling.crease[1], batting.crease[1]) << outcome;
        EXPECT_EQ(bowling.lastBallOut, batting.lastBallOut) << outcome;
        EXPECT_EQ(bowling.ballText, batting.ballText) << outcome;
        // The flow takes the wicket's path (waiting for the new batsman) only
        // for a dismissal.
        frames(200);
        EXPECT_EQ(root->canvasLayer->getCanvasState() == CANVAS_WAITING_FOR_PLAYER, out)
            << outcome << ", state " << root->canvasLayer->getCanvasState();
        // A repeated copy books nothing more.
        root->onMessageRecieved(8, outcome);
        EXPECT_EQ(card(false).overWickets, bowling.overWickets);
        EXPECT_EQ(card(false).bowlerWickets, bowling.bowlerWickets);
    }
}

}  // namespace
