// How a dead ball reaches the innings, the crease and the players' figures in
// a running match scene: a run out on a no-ball, a no-ball faced by the
// striker, and the hat-trick streak through the autoplay simulation.
#include <string>

#include "MatchSceneFixture.h"
#include "core/PlayerStatistics.h"
#include "engine/JavaCall.h"
#include "match/AutoPlaySelection.h"
#include "match/InningsCounters.h"
#include "match/MatchFlowHost.h"
#include "play/BallInPlay.h"
#include "play/Batsman.h"

class BallBookingTest : public MatchSceneTest
{
protected:
    // Play has started with players 0 and 1 of the batting side at the crease,
    // player 0 on strike.
    Batsman* startWithOpeners(bool userBatting)
    {
        startPlay(userBatting);
        Batsman* batsman = pitch()->getBatsman();
        EXPECT_NE(batsman, nullptr);
        for (int slot = 0; slot < 2; ++slot)
            if (batsman->getCurrentBatsmanDetails(slot).playerId < 0)
                pitch()->setSelectedBatsman(slot);
        return batsman;
    }

    PlayerStats battingFigures(int playerIndex)
    {
        PlayerStats side[11];
        if (manager()->getIsUserBatting())
            manager()->playerStatistics->getUserTeamStats(side);
        else
            manager()->playerStatistics->getAiTeamStats(side);
        return side[playerIndex];
    }
};

// A run out stands on a no-ball: the run-out batsman leaves with his out type,
// so the wicket the counters book is also a batsman out, and the next batsman
// takes his place, not the non-striker's.
TEST_F(BallBookingTest, ARunOutOnANoBallDismissesTheBatsman)
{
    Batsman* batsman = startWithOpeners(true);
    ASSERT_NE(batsman, nullptr);
    const int striker = batsman->getBatsmanOnStrike().playerId;
    const int strikeSlot = batsman->getCurrentStrike();
    const int partner = batsman->getCurrentBatsmanDetails(1 - strikeSlot).playerId;
    ASSERT_GE(striker, 0);
    ASSERT_GE(partner, 0);

    pitch()->setIsNoBall(true);
    pitch()->setIsLastBallOut(true, 9);
    root->canvasLayer->handleEvent(ballInPlay().outcome());

    EXPECT_EQ(pitch()->getTotalWickets(), 1);
    EXPECT_EQ(pitch()->getTotalExtras(), 1);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(strikeSlot).playerId, -1);
    EXPECT_EQ(manager()->currentMatchRms.creasePlayerIds[strikeSlot], -1);
    const PlayerStats out = battingFigures(striker);
    EXPECT_EQ(out.outType, 9);
    EXPECT_EQ(out.battingStatus, BATSMAN_OUT);

    pitch()->setSelectedBatsman(5);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(strikeSlot).playerId, 5);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(1 - strikeSlot).playerId, partner);
}

// A no-ball is a ball faced by the striker but not a ball of the bowler's
// over; a wide is neither.
TEST_F(BallBookingTest, ANoBallIsFacedAndAWideIsNot)
{
    struct Case
    {
        const char* name;
        bool noBall, wide;
        int faced, bowled;
    };
    const Case cases[] = {
        {"legal ball", false, false, 1, 1},
        {"no-ball", true, false, 1, 0},
        {"wide", false, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Batsman* batsman = startWithOpeners(true);
        ASSERT_NE(batsman, nullptr);
        manager()->playerStatistics->resetPlayerStatistics();
        const int striker = batsman->getBatsmanOnStrike().playerId;
        const int bowler = actors()->bowler->getCurrentBowlerId();
        ASSERT_GE(bowler, 0);
        pitch()->setIsNoBall(c.noBall);
        pitch()->setWideBall(c.wide);
        pitch()->updateGameScore(2);
        EXPECT_EQ(battingFigures(striker).ballsFaced, c.faced);
        EXPECT_EQ(battingFigures(striker).runs, 2);
        PlayerStats bowling[11];
        manager()->playerStatistics->getAiTeamStats(bowling);
        EXPECT_EQ(bowling[bowler].ballsBowled, c.bowled);
        EXPECT_EQ(pitch()->getTotalBallsBowled(), c.bowled);
        manager()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
        frames(2);
    }
}

// Simulated wickets make a hat-trick only when they fall on three balls in a
// row: a simulated ball that is not out ends the streak, as a played one does.
TEST_F(BallBookingTest, AutoplayCountsOnlyThreeWicketsInARowAsAHatTrick)
{
    startWithOpeners(false);
    manager()->setUserSelectedOvers(20);
    manager()->userStats.hatTrickCount = 0;
    engine::seedRandom(50);  // a simulation with three wickets in a row
    engine::JavaCall::clearRecordedCalls();
    AutoPlaySelection* autoplay = root->canvasLayer->panels().autoPlaySelection;
    ASSERT_NE(autoplay, nullptr);
    autoplay->onSimulateInningsButton(nullptr);
    autoplay->onYesButton(nullptr);

    int streak = 0, hatTricks = 0, wickets = 0;
    for (int ball = 0; ball < 200 && !pitch()->getIsPauseGameplayUpdate(); ++ball)
    {
        const int before = pitch()->getTotalWickets();
        autoplay->updateGameAutoplay();
        streak = pitch()->getTotalWickets() > before ? streak + 1 : 0;
        if (streak == 3)
            ++hatTricks;
    }
    wickets = pitch()->getTotalWickets();
    ASSERT_GE(wickets, 3) << "the seeded simulation takes too few wickets to show a streak";
    EXPECT_EQ(manager()->userStats.hatTrickCount, hatTricks);
    ASSERT_GE(hatTricks, 1) << "the seeded simulation shows no hat-trick to count";
    EXPECT_EQ(savedUserStats().hatTrickCount, hatTricks) << "each hat-trick is saved";
    EXPECT_EQ(achievementCalls(achievements::kHatTrick), hatTricks);
}
