// The innings counters as plain rules: what each dead ball adds to the totals,
// the over and the ball-by-ball texts, the dismissals and their bookkeeping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Records.h"
#include "match/InningsCounters.h"

namespace {
CountingContext single(bool userBatting, int overs = 10)
{
    CountingContext c;
    c.userBatting = userBatting;
    c.selectedOvers = overs;
    return c;
}
CountingContext online(bool userBatting)
{
    CountingContext c;
    c.online = true;
    c.userBatting = userBatting;
    c.selectedOvers = 5;
    return c;
}
// A dead ball of these runs and facts.
BallOutcome ballOf(int runs, bool wide = false, bool noBall = false, bool out = false)
{
    BallOutcome b;
    b.runs = runs;
    b.wide = wide;
    b.noBall = noBall;
    b.out = out;
    return b;
}
bool has(const std::vector<std::string>& list, const char* id)
{
    for (const std::string& s : list)
        if (s == id)
            return true;
    return false;
}
}  // namespace

TEST(CountersTest, EachKindOfBallAddsWhatItShould)
{
    struct Case
    {
        const char* name;
        bool wide, noBall, out;
        int runs;
        CountingContext ctx;
        int totalRuns, balls, extras, overRuns;
        const char* text;
    };
    const Case cases[] = {
        {"dot ball", false, false, false, 0, single(true), 0, 1, 0, 0, "0"},
        {"four", false, false, false, 4, single(true), 4, 1, 0, 4, "4"},
        {"no-ball hit for four", false, true, false, 4, single(true), 5, 0, 1, 5, "Nb"},
        {"wide", true, false, false, 0, single(false), 1, 0, 1, 1, "wd"},
        {"wicket", false, false, true, 0, single(false), 0, 1, 0, 0, "W"},
        {"online, user bowls: peer counts runs and balls", false, false, false, 3, online(false), 0,
         0, 0, 3, "3"},
        {"online, user bowls, wide: extras still counted", true, false, false, 0, online(false), 0,
         0, 1, 1, "wd"},
    };
    for (const Case& c : cases)
    {
        InningsCounters k;
        BookingEffects fx = k.bookBall(ballOf(c.runs, c.wide, c.noBall, c.out), c.ctx);
        EXPECT_EQ(k.totalRuns, c.totalRuns) << c.name;
        EXPECT_EQ(k.totalBallsBowled, c.balls) << c.name;
        EXPECT_EQ(k.totalExtras, c.extras) << c.name;
        EXPECT_EQ(k.currentOverRuns, c.overRuns) << c.name;
        ASSERT_EQ(k.ballByBallStatus.size(), 1u) << c.name;
        EXPECT_EQ(k.ballByBallStatus[0], c.text) << c.name;
        EXPECT_EQ(fx.extraBall, c.wide || c.noBall) << c.name;
        EXPECT_EQ(fx.ballFaced, !c.wide) << c.name;
    }
}

TEST(CountersTest, FreeHitFollowsOnlyANoBall)
{
    InningsCounters k;
    k.newBall(true);
    EXPECT_TRUE(k.isFreeHit);
    k.newBall(false);
    EXPECT_FALSE(k.isFreeHit);
}

TEST(CountersTest, HalfWayAdvertOutsideOnlinePlayOnly)
{
    InningsCounters k;
    int askedAt = -1;
    for (int ball = 1; ball <= 60; ++ball)
        if (k.bookBall(ballOf(1), single(true, 10)).askInterstitial)
            askedAt = ball;
    EXPECT_EQ(askedAt, 30);

    InningsCounters o;
    for (int ball = 1; ball <= 30; ++ball)
        EXPECT_FALSE(o.bookBall(ballOf(1), online(true)).askInterstitial);
}

TEST(CountersTest, ThreeSixesInARowUnlockOnce)
{
    InningsCounters k;
    std::vector<int> sequence = {6, 6, 1, 6, 6, 6, 6};
    int unlocks = 0;
    for (int runs : sequence)
        if (has(k.bookBall(ballOf(runs), single(true)).unlocks, achievements::kThreeSixes))
            ++unlocks;
    EXPECT_EQ(unlocks, 1);
}

TEST(CountersTest, BigInningsAchievementIsAskedForOnce)
{
    InningsCounters k;
    k.totalRuns = 298;
    int unlocks = 0;
    for (int i = 0; i < 5; ++i)
        if (has(k.bookBall(ballOf(2), single(false, 20)).unlocks, achievements::kTwentyOver300))
            ++unlocks;
    EXPECT_EQ(unlocks, 1);
    k.resetTotals();
    k.totalRuns = 299;
    EXPECT_TRUE(
        has(k.bookBall(ballOf(1), single(false, 20)).unlocks, achievements::kTwentyOver300));
}

TEST(CountersTest, DismissalsAreBookedWithTheirFallOfWicket)
{
    InningsCounters k;
    k.totalRuns = 42;
    k.totalBallsBowled = 17;
    BookingEffects fx = k.setIsLastBallOut(true, OUT_CAUGHT, single(true), 0);
    EXPECT_EQ(k.totalWickets, 1);
    EXPECT_EQ(k.fallOfWickets[0], 42);
    EXPECT_EQ(k.currentOverWkts, 1);
    EXPECT_EQ(k.lastWicketBall, 17);
    EXPECT_TRUE(fx.selectionPending);
    EXPECT_TRUE(fx.cancelRunsInProgress);

    // A run out keeps the runs being run; the user bowling earns the wicket
    // achievement for every dismissal but a run out.
    fx = k.setIsLastBallOut(true, OUT_RUN_OUT, single(false), 0);
    EXPECT_FALSE(fx.cancelRunsInProgress);
    EXPECT_FALSE(fx.selectionPending);
    EXPECT_TRUE(fx.increments.empty());
    fx = k.setIsLastBallOut(true, OUT_BOWLED, single(false), 0);
    EXPECT_TRUE(has(fx.increments, achievements::kWicket));

    // Online nothing is kept in the fall of wickets; the bowling side counts nothing.
    InningsCounters o;
    o.setIsLastBallOut(true, OUT_BOWLED, online(false), 0);
    EXPECT_EQ(o.totalWickets, 0);
    o.setIsLastBallOut(true, OUT_BOWLED, online(true), 0);
    EXPECT_EQ(o.totalWickets, 1);
    EXPECT_EQ(o.fallOfWickets[0], 0);
}

TEST(CountersTest, NoEleventhWicketIsBooked)
{
    InningsCounters k;
    for (int i = 0; i < 12; ++i)
    {
        k.totalRuns = 10 * i;
        k.setIsLastBallOut(true, OUT_BOWLED, single(true), 0);
    }
    EXPECT_EQ(k.totalWickets, 10);
    EXPECT_EQ(k.fallOfWickets[9], 90);
}

TEST(CountersTest, HatTrickCountsWicketsAcrossTheNewBallReset)
{
    // Each ball of a sequence: W bowled, C caught, L leg before, R run out, . not out,
    // B a dismissal while the user bats. Every ball is followed by the next ball's
    // reset call, as in a match. The expectation marks the ball that makes the
    // hat-trick with 'H'.
    struct Case
    {
        const char* balls;
        const char* hatTricks;
    };
    const Case cases[] = {
        {"WCL", "..H"},                          // three in a row, of three kinds
        {"WWWW", "..H."},                        // the fourth starts no second hat-trick
        {"WW.W", "...."},                        // a not-out ball ends the streak
        {"WWR", "..."},                          // a run out is no third wicket
        {"WWRW", "...."},                        // ... and the streak starts again after it
        {"WWRWWW", ".....H"},                    // three wickets after the run out make it
        {"RWWW", "...H"},     {"WWBW", "...."},  // a dismissal while the user bats ends the streak
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.balls);
        InningsCounters k;
        k.setIsLastBallOut(false, OUT_NONE, single(false), 1);  // the first ball's reset
        for (size_t i = 0; c.balls[i] != '\0'; ++i)
        {
            char b = c.balls[i];
            BookingEffects fx;
            if (b == '.')
                fx = k.setIsLastBallOut(false, OUT_NONE, single(false), 1);
            else if (b == 'B')
                fx = k.setIsLastBallOut(true, OUT_BOWLED, single(true), 1);
            else
                fx = k.setIsLastBallOut(true,
                                        b == 'W'   ? OUT_BOWLED
                                        : b == 'C' ? OUT_CAUGHT
                                        : b == 'L' ? OUT_LBW
                                                   : OUT_RUN_OUT,
                                        single(false), 1);
            EXPECT_EQ(fx.hatTrick, c.hatTricks[i] == 'H') << "ball " << i;
            EXPECT_EQ(has(fx.unlocks, achievements::kHatTrick), c.hatTricks[i] == 'H')
                << "ball " << i;
            k.setIsLastBallOut(false, OUT_NONE, single(false), 1);  // the next ball's reset
        }
    }
}

TEST(CountersTest, TheSecondHatTrickAchievementNeedsAnEarlierOne)
{
    for (int before : {0, 1, 5})
    {
        SCOPED_TRACE(before);
        InningsCounters k;
        BookingEffects fx;
        for (int i = 0; i < 3; ++i)
        {
            fx = k.setIsLastBallOut(true, OUT_BOWLED, single(false), before);
            k.setIsLastBallOut(false, OUT_NONE, single(false), before);
        }
        EXPECT_TRUE(fx.hatTrick);
        EXPECT_EQ(has(fx.unlocks, achievements::kSecondHatTrick), before > 0);
    }
}

TEST(CountersTest, LoadTakesTheStoredInnings)
{
    InningStats stored;
    stored.runs = 120;
    stored.balls = 61;
    stored.wickets = 4;
    stored.extras = 7;
    stored.fallOfWickets[0] = 12;
    InningsCounters k;
    k.isFreeHit = true;
    k.load(stored);
    EXPECT_EQ(k.totalRuns, 120);
    EXPECT_EQ(k.totalBallsBowled, 61);
    EXPECT_EQ(k.totalWickets, 4);
    EXPECT_EQ(k.totalExtras, 7);
    EXPECT_FALSE(k.isFreeHit);
    EXPECT_EQ(k.batsmanCelebrationId, -1);
    k.startInnings(stored);
    EXPECT_EQ(k.fallOfWickets[0], 12);
}

TEST(CountersTest, TheBattingTutorialBooksNoDismissal)
{
    InningsCounters k;
    k.totalRuns = 8;
    CountingContext ctx = single(true);
    ctx.tutorialUnscored = true;
    BookingEffects fx = k.setIsLastBallOut(true, OUT_CAUGHT, ctx, 0);
    EXPECT_TRUE(k.outBooked);
    EXPECT_EQ(k.totalWickets, 0);
    EXPECT_EQ(k.currentOverWkts, 0);
    EXPECT_EQ(k.fallOfWickets[0], 0);
    EXPECT_FALSE(fx.selectionPending);
    EXPECT_FALSE(fx.cancelRunsInProgress);
}
