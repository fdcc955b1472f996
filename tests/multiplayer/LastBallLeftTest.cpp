// The opponent leaves at the end of a match whose last ball this side already
// holds: the batting side's outcome waiting in the last-ball slot before this
// side's own flight has ended, or the ball's event card still showing. The
// ball is booked first and the match settled by its result (a winner twice
// the stake and its match coins, a tie its own stake, a loser nothing); the
// leaving only changes the panel's texts, and the card's end books nothing
// again. Each match is played in a real online scene reached from the main
// menu, the peer's messages received as the link delivers them.
#include <string>
#include <vector>

#include "OnlineOverlayFixture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "match/GameplayLayer.h"
#include "play/BallOutcome.h"

namespace {
constexpr int kStartCoins = 1000;
constexpr int kStake = 250;
// The first innings: 40 for 4 in five overs.
constexpr int kFirstRuns = 40;
constexpr int kFirstWickets = 4;

class LastBallLeftTest : public OnlineOverlayTest
{
protected:
    CanvasLayer* canvas() const { return GameviewLayer::getInstance()->canvasLayer; }
    MultiplayerCanvasLayer* overlay() const { return MultiplayerCanvasLayer::of(canvas()); }
    static GameplayLayer* pitch() { return GameplayLayer::getInstance(); }

    // Connected, squads exchanged and tossed so that this side bats or bowls
    // first; the first innings ends at 40/4 and the break leads to the chase.
    bool reachChase(bool userBatsFirst)
    {
        if (!startFirstInnings(userBatsFirst))
            return false;
        pitch()->setTotalRuns(kFirstRuns);
        pitch()->setTotalWicket(kFirstWickets);
        pitch()->setTotalBalls(30);
        canvas()->onInningsCompleted();
        frames(460);
        const bool chasing = manager()->getCurrentInningsIndex() == 1 &&
                             manager()->getIsUserBatting() == !userBatsFirst &&
                             manager()->getInningStats(0).runs == kFirstRuns;
        EXPECT_TRUE(chasing) << "innings " << manager()->getCurrentInningsIndex() << ", "
                             << manager()->getInningStats(0).runs << " to beat";
        return chasing;
    }

    // The chase stands at `runs`/`wickets` with the last ball of the fifth
    // over to come, both sides' players in: on the bowling side its own
    // picker chose the bowler (at the end of its countdown) and the peer's
    // openers came; on the batting side the other way round.
    void lastBallToCome(int runs, int wickets)
    {
        pitch()->setTotalRuns(runs);
        pitch()->setTotalWicket(wickets);
        pitch()->setTotalBalls(29);
        if (manager()->getIsUserBatting())
            receive(2, "10");
        else
            receive(11, "0,0,1,1,0");
        frames(1000);
    }

    // Bowling the chase at `runsBefore`/3: the last delivery has gone out and
    // nears the peer's batsman, where this side waits for the shot.
    bool lastDeliveryOnItsWay(int runsBefore)
    {
        if (!reachChase(true))
            return false;
        lastBallToCome(runsBefore, 3);
        return framesUntilCanvas(CANVAS_WAITING_FOR_SHOT);
    }

    // The link tells of the opponent leaving; what this side shows and pays
    // is checked, then QUIT leaves for the next match.
    void opponentLeaves(const char* result, const char* settled, int paid, int matchCoins)
    {
        manager()->opponentDisconnected();
        expectSettledByTheRuns(result, settled, paid, matchCoins);
        overlay()->onQuit(nullptr);
        frames(3);
    }

    // Frames until the overlay is in `state`; false when it never gets there.
    bool framesUntilCanvas(int state, int limit = 1500)
    {
        for (int i = 0; i < limit && canvas()->getCanvasState() != state; ++i) frames(1);
        return canvas()->getCanvasState() == state;
    }

    static int linesWith(const std::string& text)
    {
        int n = 0;
        for (const std::string& l : engine::logLines()) n += l.find(text) != std::string::npos;
        return n;
    }

    // After the leaving: the result of the runs settled once and paid with
    // the match coins, the panel's texts the leaving's, no rematch offered;
    // and nothing more is booked or paid as the frames go on.
    void expectSettledByTheRuns(const char* result, const char* settled, int paid, int matchCoins)
    {
        MultiplayerCanvasLayer* o = overlay();
        EXPECT_EQ(linesWith(std::string("match completed: ") + result), 1);
        EXPECT_EQ(linesWith("online stake: settled "), 1);
        EXPECT_EQ(linesWith(std::string("online stake: settled ") + settled + ", paid " +
                            std::to_string(paid) + ","),
                  1);
        EXPECT_EQ(linesWith("coins earned = "), 1);
        EXPECT_EQ(linesWith("coins earned = " + std::to_string(matchCoins)), 1);
        EXPECT_EQ(manager()->getUserEarnedCoins(), kStartCoins - kStake + paid + matchCoins);
        EXPECT_EQ(o->getResultLabel(0)->getString(), "Opponent Disconnected");
        EXPECT_TRUE(o->getMatchPanel()->isVisible());
        EXPECT_FALSE(o->getRematchButton()->isVisible());
        EXPECT_TRUE(o->getNewMatchButton()->isVisible());
        EXPECT_EQ(linesWith("ball booked: innings 2, over 5.0"), 1);

        // The card's own end, and whatever the scene does next, changes nothing.
        const int flows = linesWith("update inning stats");
        frames(400);
        EXPECT_EQ(linesWith("update inning stats"), flows);
        EXPECT_EQ(linesWith("ball booked: innings 2"), 1);
        EXPECT_EQ(linesWith("online stake: settled "), 1);
        EXPECT_EQ(linesWith("coins earned = "), 1);
        EXPECT_EQ(linesWith("match completed: "), 2);
        EXPECT_EQ(manager()->getUserEarnedCoins(), kStartCoins - kStake + paid + matchCoins);
        EXPECT_FALSE(o->getRematchButton()->isVisible());
        EXPECT_FALSE(canvas()->getEventBoard()->isVisible());
        EXPECT_EQ(pitch()->getTotalBallsBowled(), 30);
    }
};

// The bowling side of the chase: its last ball as the batting side decided
// it (message 8), for a win, a tie and a loss of this side. The match coins
// are its 40 runs and 15 a wicket its bowlers took.
struct Ending
{
    const char* name;
    int runsBefore;        // the chase after 29 balls, 3 down
    const char* lastBall;  // message 8 of the 30th
    const char* result;    // the panel's texts at the result
    const char* settled;   // the stake's result
    int paid;
};
const Ending kEndings[] = {
    {"won", 35, "12,0,0,0,35,30,3", "Congratulations!!!!!  /  You Won The Match ", "won",
     2 * kStake},
    {"tied", 36, "1,4,0,0,40,30,3", "Match Tied...  /  Win Next Match.. All The Best.", "tied",
     kStake},
    {"lost", 38, "1,4,0,0,42,30,3", "You Lost The Match...  /  Win Next Match.. All The Best.",
     "lost", 0},
};
constexpr int kBowlingMatchCoins = kFirstRuns + 15 * 3;

TEST_F(LastBallLeftTest, TheOutcomeInTheSlotIsBookedAndSettlesTheMatchByItsResult)
{
    for (const Ending& e : kEndings)
    {
        SCOPED_TRACE(e.name);
        // The batting side, a second ahead, has ended the ball, sent it, seen
        // its result and quit.
        ASSERT_TRUE(lastDeliveryOnItsWay(e.runsBefore));
        engine::clearLog();
        receive(8, e.lastBall);
        EXPECT_EQ(linesWith("ball booked: "), 0) << "the own flight has not ended";
        opponentLeaves(e.result, e.settled, e.paid, kBowlingMatchCoins);
    }
}

TEST_F(LastBallLeftTest, TheBallOnTheEventCardIsFinishedAndItsEndBooksNothingAgain)
{
    for (const Ending& e : kEndings)
    {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(lastDeliveryOnItsWay(e.runsBefore));
        // The batsman leaves it: the own flight ends at the keeper, then the
        // batting side's outcome comes and its card shows.
        receive(4, "3,0,0,0.00,0.00,0.00,0,0,0,0");
        ASSERT_TRUE(framesUntilCanvas(CANVAS_WAITING_FOR_OUTCOME));
        engine::clearLog();
        receive(8, e.lastBall);
        frames(20);
        EXPECT_EQ(linesWith("ball booked: "), 0) << "the card is still showing";
        opponentLeaves(e.result, e.settled, e.paid, kBowlingMatchCoins);
    }
}

TEST_F(LastBallLeftTest, TheBattingSidesOwnLastBallOnItsCardSettlesByTheRunsToo)
{
    // This side chases 40 and is bowled by the last ball: level (a tie, its
    // stake back) or three short (a loss). Its match coins are its runs and
    // 15 a wicket of the first innings.
    struct Chase
    {
        const char* name;
        int runs;
        const char* result;
        const char* settled;
        int paid;
    } chases[] = {
        {"tied", 40, "Match Tied...  /  Win Next Match.. All The Best.", "tied", kStake},
        {"lost", 37, "You Lost The Match...  /  Win Next Match.. All The Best.", "lost", 0},
    };
    for (const Chase& c : chases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(reachChase(false));
        lastBallToCome(c.runs, 3);
        ASSERT_TRUE(framesUntilCanvas(CANVAS_WAITING_FOR_DELIVERY));
        // A straight one that hits the stumps, left alone.
        receive(3, "520.00,0.10,3,1,1,12.00,-40.00,1");
        engine::clearLog();
        for (int i = 0; i < 1500 && linesWith("eventId = ") == 0; ++i) frames(1);
        ASSERT_EQ(linesWith("eventId = 6"), 1) << "bowled";
        frames(20);
        opponentLeaves(c.result, c.settled, c.paid, c.runs + 15 * kFirstWickets);
    }
}
}  // namespace
