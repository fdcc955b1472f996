// The online match-completed panel's rules: texts, buttons, the submitted
// score and the coins, for each way a match ends and on both devices.
#include <gtest/gtest.h>

#include "TestPurse.h"
#include "engine/Log.h"
#include "multiplayer/OnlineMatchEnd.h"

namespace {

// Arguments run runs, balls, wickets, the same order in which gatherOnlineMatchFigures takes the
// live totals, so innings(58, 30, 4) reads as 58 for 4 in 30 balls.
InningStats innings(int runs, int balls, int wickets)
{
    InningStats s;
    s.runs = runs;
    s.balls = balls;
    s.wickets = wickets;
    return s;
}

TEST(OnlineMatchEnd, TheFiguresComeFromTheLiveTotalsAndTheFirstInnings)
{
    // Second innings, the user chasing 58/4 and now at 60/5 in 30 balls.
    OnlineMatchFigures f = gatherOnlineMatchFigures(true, 1, innings(58, 30, 4), 60, 30, 5);
    // With the user batting second, the live 60/5 becomes the own side and the stored 58/4 the
    // opponent's.
    EXPECT_EQ(f.ownRuns, 60);
    EXPECT_EQ(f.ownWickets, 5);
    EXPECT_EQ(f.opponentRuns, 58);
    EXPECT_EQ(f.opponentWickets, 4);
    // The same match on the other device.
    f = gatherOnlineMatchFigures(false, 1, innings(58, 30, 4), 60, 30, 5);
    // Only the batting flag differs from the call before, so the same two innings must swap sides.
    EXPECT_EQ(f.ownRuns, 58);
    EXPECT_EQ(f.opponentRuns, 60);
    // A disconnection in the first innings: zeros for the side yet to bat.
    f = gatherOnlineMatchFigures(false, 0, innings(99, 9, 9), 12, 7, 1);
    // The innings index is 0, so the 99/9 passed as a first innings must be ignored; it is
    // deliberately nonzero so that any leak into the figures would show.
    EXPECT_EQ(f.ownRuns, 0);
    EXPECT_EQ(f.ownBalls, 0);
    EXPECT_EQ(f.opponentRuns, 12);
    EXPECT_EQ(f.opponentBalls, 7);
}

TEST(OnlineMatchEnd, EachEndHasItsTextsButtonsScoreAndSettlement)
{
    // Figures list the own runs, balls and wickets first, then the opponent's three.
    const OnlineMatchFigures won{60, 30, 5, 58, 30, 4};
    const OnlineMatchFigures tied{58, 30, 5, 58, 30, 4};
    const OnlineMatchFigures lost{50, 30, 9, 58, 30, 4};
    struct Row
    {
        const char* what;
        int type;
        OnlineMatchFigures f;
        // Whether the result panel was already up when the end arrived; for types 1 and 2 it
        // selects different texts.
        bool panelVisible;
        const char* first;
        const char* second;
        // The two button flags are compared only when buttonsChanged is set, and the stake result
        // only when settles is set, so the last row's false, false and Lost are fillers.
        bool rematch, newMatch, buttonsChanged, settles;
        StakeResult result;
        int score;  // -1: none submitted
    } rows[] = {
        {"win", 0, won, false, "Congratulations!!!!! ", " You Won The Match ", true, false, true,
         true, StakeResult::Won, 125},
        {"tie", 0, tied, false, "Match Tied... ", " Win Next Match.. All The Best.", true, false,
         true, true, StakeResult::Tied, -1},
        {"loss", 0, lost, false, "You Lost The Match... ", " Win Next Match.. All The Best.", true,
         false, true, true, StakeResult::Lost, -1},
        {"opponent left", 1, tied, false, "Opponent Declared Win & Disconnected",
         "You Won The Match", false, true, true, true, StakeResult::OpponentLeft, -1},
        {"opponent left after the result", 1, won, true, "Opponent Disconnected", "", false, true,
         true, true, StakeResult::OpponentLeft, -1},
        {"own side left", 2, won, false, "You Are Disconnected From Multiplayer",
         "Opponent Won The Match", false, true, true, true, StakeResult::OwnSideLeft, -1},
        {"own side left after the result", 2, won, true, "", "", false, true, true, true,
         StakeResult::OwnSideLeft, -1},
        {"another type", 7, won, false, "", "", false, false, false, false, StakeResult::Lost, -1},
    };
    for (const Row& r : rows)
    {
        // The type is looked at before the runs: the tied figures under type 1 still give
        // OpponentLeft, and the won figures under type 2 submit no score although type 0 submits
        // 125 for them.
        const MatchEndDecision d = decideMatchEnd(r.type, r.f, r.panelVisible, 5);
        EXPECT_EQ(d.firstText, r.first) << r.what;
        EXPECT_EQ(d.secondText, r.second) << r.what;
        EXPECT_EQ(d.buttonsChanged, r.buttonsChanged) << r.what;
        if (r.buttonsChanged)
        {
            EXPECT_EQ(d.showRematch, r.rematch) << r.what;
            EXPECT_EQ(d.showNewMatch, r.newMatch) << r.what;
        }
        EXPECT_EQ(d.settles, r.settles) << r.what;
        if (r.settles)
        {
            EXPECT_EQ(d.result, r.result) << r.what;
        }
        // A score of -1 in the row means that none may be submitted; a win is the one end here
        // that submits.
        EXPECT_EQ(d.submitScore, r.score >= 0) << r.what;
        if (r.score >= 0)
        {
            EXPECT_EQ(d.score, r.score) << r.what;
        }
    }
}

TEST(OnlineMatchEnd, AWinARematchAndALateDisconnectionPayWhatTheyShould)
{
    engine::setLogToStderr(false);
    TestPurse winner(300), loser(300);
    OnlineStake w(winner), l(loser);
    ASSERT_TRUE(w.takeStake(OnlineStake::kFirstStake));
    ASSERT_TRUE(l.takeStake(OnlineStake::kFirstStake));
    const OnlineMatchFigures f{60, 30, 5, 58, 30, 4};
    // The same match as the loser's device sees it, with the own and opponent halves exchanged.
    const OnlineMatchFigures mirrored{58, 30, 4, 60, 30, 5};
    // The stake took 250 of the 300 coins, leaving 50; the win pays twice the stake, 500, which
    // makes the 550 checked below.
    EXPECT_EQ(settleMatchEnd(w, decideMatchEnd(0, f, false, 5)), 500);
    EXPECT_EQ(settleMatchEnd(l, decideMatchEnd(0, mirrored, false, 5)), 0);
    // The loser quits after the result: the winner's panel says so, and no
    // second payment follows.
    EXPECT_EQ(settleMatchEnd(w, decideMatchEnd(1, f, true, 5)), 0);
    EXPECT_EQ(winner.balance(), 550);
    EXPECT_EQ(loser.balance(), 50);

    // The rematch buttons test the balance; the loser cannot afford one.
    EXPECT_TRUE(canAskRematch(winner.balance()));
    EXPECT_FALSE(canAskRematch(loser.balance()));
    // The limit is inclusive: exactly 100 coins are enough, 99 are not.
    EXPECT_TRUE(canAskRematch(100));
    EXPECT_FALSE(canAskRematch(99));

    // A rematch takes its own stake when it starts, refused when short.
    engine::clearLog();
    // A refused stake logs the message and must leave the balance at 50, with nothing partly
    // deducted.
    EXPECT_FALSE(takeRematchStake(l));
    EXPECT_TRUE(engine::logContains(kNotEnoughCoinsText));
    EXPECT_EQ(loser.balance(), 50);
    TestPurse second(100);
    OnlineStake s(second);
    ASSERT_TRUE(takeRematchStake(w));
    ASSERT_TRUE(takeRematchStake(s));
    // The rematch costs 100, not the first stake again: 550 falls to 450, and the second purse is
    // emptied.
    EXPECT_EQ(winner.balance(), 450);
    EXPECT_EQ(second.balance(), 0);
    // The second player holds the winning figures this time and gets twice the 100 stake. The
    // earlier winner's stake pays 0 for this loss, so its first payout must not carry over into
    // the rematch.
    EXPECT_EQ(settleMatchEnd(s, decideMatchEnd(0, f, false, 5)), 200);
    EXPECT_EQ(settleMatchEnd(w, decideMatchEnd(0, mirrored, false, 5)), 0);
    EXPECT_EQ(second.balance(), 200);
    EXPECT_EQ(winner.balance(), 450);
}
}  // namespace
