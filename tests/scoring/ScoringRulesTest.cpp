// The rules behind the score screens, without the director: figures, texts,
// rankings, the bowler rotation, the batting order, results and next steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "core/PlayerStatistics.h"
#include "scoring/BallFigures.h"
#include "scoring/ScoringRules.h"

using namespace scoring;

TEST(ScoringFigures, OversEconomyAndRatesUseBallsOfSixAndRealDivision)
{
    struct Case
    {
        int balls;
        const char* overs;
    } overs[] = {{0, "0.0"}, {5, "0.5"}, {6, "1.0"}, {17, "2.5"}, {120, "20.0"}, {-3, "0.0"}};
    for (const Case& c : overs) EXPECT_EQ(oversText(c.balls), c.overs) << c.balls;

    EXPECT_NEAR(economy(25, 17), 8.8235f, 1e-3f);  // 25 runs in 2.5 overs
    EXPECT_FLOAT_EQ(economy(0, 6), 0.0f);
    EXPECT_FLOAT_EQ(economy(12, 0), 0.0f);  // no ball bowled: no division by zero
    EXPECT_FLOAT_EQ(economy(7, 4), 10.5f);  // 7 off 4 balls, not 7 / (4 / 6 == 0)

    EXPECT_FLOAT_EQ(runRate(20, 9), 20.0f / 9.0f * 6.0f);
    EXPECT_FLOAT_EQ(runRate(5, 0), 0.0f);
}

TEST(ScoringFigures, TheChaseNeverShowsANegativeNeedOrRate)
{
    EXPECT_EQ(runsNeeded(150, 120), 31);
    EXPECT_EQ(runsNeeded(150, 151), 0);
    EXPECT_EQ(runsNeeded(150, 170), 0);
    EXPECT_EQ(ballsLeft(20, 60), 60);
    EXPECT_EQ(ballsLeft(1, 9), 0);  // wides and no-balls never push it below 0
    EXPECT_FLOAT_EQ(requiredRate(31, 60), 3.1f);
    EXPECT_FLOAT_EQ(requiredRate(10, 0), 0.0f);
    EXPECT_FLOAT_EQ(requiredRate(0, 12), 0.0f);

    EXPECT_EQ(chaseBannerText(19, 6), "Need 19 Run(s) From 6 Ball(s)");
    EXPECT_EQ(chaseBannerText(-4, -1), "Need 0 Run(s) From 0 Ball(s)");
    EXPECT_EQ(endOfOverTargetText(31, 60), "Need 31 Runs From 60 Balls");

    struct Banner
    {
        int need, left, last;
        bool shown;
    } banners[] = {
        {25, 6, 0, false},   // far off
        {19, 6, 0, true},    // close enough
        {19, 6, 19, false},  // unchanged since the last refresh (a new batsman or bowler)
        {30, 5, 0, true},    // five balls left
        {0, 3, 5, false},    // target reached
    };
    for (const Banner& b : banners)
        EXPECT_EQ(chaseBannerVisible(b.need, b.left, b.last), b.shown)
            << b.need << " from " << b.left;
}

TEST(ScoringFigures, OnlineSideLabelCutsCharactersNotBytes)
{
    EXPECT_EQ(sideLabelText("Alexandria", true), "Ale");
    EXPECT_EQ(sideLabelText("Al", true), "Al");
    EXPECT_EQ(sideLabelText("", true), "YOU");
    EXPECT_EQ(sideLabelText("", false), "OPP");
    EXPECT_EQ(sideLabelText("Opponent", false), "Opp");
    EXPECT_EQ(sideLabelText("\xC3\x89lodie", true), "\xC3\x89lo");  // É is two bytes
    EXPECT_EQ(sideLabelText("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE5\xAD\x97", true),
              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");  // three of four CJK
}

TEST(ScoringTexts, DismissalTextsByOutType)
{
    const std::vector<std::string> fielders = {"Bowler Zero", "Catcher One", "Keeper Two"};
    auto stats = [](int status, int outType, int bowledBy, int caughtBy) {
        PlayerStats p;
        p.battingStatus = status;
        p.outType = outType;
        p.bowledBy = bowledBy;
        p.caughtBy = caughtBy;
        return p;
    };
    struct Case
    {
        PlayerStats p;
        const char* col1;
        const char* col2;
        bool written;
    } cases[] = {
        {stats(2, 0, -1, -1), "", "", false},
        {stats(1, 0, -1, -1), "", "Not Out", true},
        {stats(0, 6, 0, -1), "", "b   Bowler Zero", true},
        {stats(0, 7, 0, 1), "c   Catcher One", "b   Bowler Zero", true},
        {stats(0, 9, 0, -1), "", "Run Out", true},
        {stats(0, 21, 0, -1), "lbw", "Bowler Zero", true},
        {stats(0, 7, -1, 2), "c   Keeper Two", "", true},  // no bowler recorded
        {stats(0, 7, 11, 40), "", "", true},               // indices past the list write nothing
        {stats(0, 6, -5, -1), "", "", true},
        {stats(0, 3, 0, 1), "", "", true},  // unknown code: no dismissal text
    };
    for (const Case& c : cases)
    {
        DismissalText d = dismissalText(c.p, fielders, "Not Out");
        EXPECT_EQ(d.catcherColumn, c.col1) << c.p.outType;
        EXPECT_EQ(d.bowlerColumn, c.col2) << c.p.outType;
        EXPECT_EQ(d.written, c.written) << c.p.outType;
    }
    EXPECT_EQ(dismissalText(stats(1, 0, -1, -1), fielders, " Not Out").bowlerColumn, " Not Out");
}

TEST(ScoringRankings, BatsmenByRunsAndBowlersByWicketsThenFewerRuns)
{
    PlayerStats side[11];
    for (int i = 0; i < 11; ++i) side[i].playerIndex = i;
    side[3].runs = 40;
    side[5].runs = 40;
    side[7].runs = 65;
    std::vector<int> bat = rankBatsmen(side);
    EXPECT_EQ(bat[0], 7);
    EXPECT_EQ(bat[1], 3);  // equal runs keep the lower slot first
    EXPECT_EQ(bat[2], 5);

    side[1].wicketsTaken = 2;
    side[1].runsGiven = 35;
    side[4].wicketsTaken = 2;
    side[4].runsGiven = 20;
    side[6].wicketsTaken = 3;
    side[6].runsGiven = 50;
    side[8].wicketsTaken = 2;
    side[8].runsGiven = 20;
    side[9].ballsBowled = 12;  // 0 for 30 ranks above those who never bowled
    side[9].runsGiven = 30;
    for (int i : {1, 4, 6, 8}) side[i].ballsBowled = 18;
    std::vector<int> bowl = rankBowlers(side);
    EXPECT_EQ(bowl[0], 6);
    EXPECT_EQ(bowl[1], 4);  // 2 for 20 before 2 for 35
    EXPECT_EQ(bowl[2], 8);  // full tie: lower slot first
    EXPECT_EQ(bowl[3], 1);
    EXPECT_EQ(bowl[4], 9);
}

TEST(ScoringBattingOrder, PickMovesThePlayerUpAndShiftsTheRest)
{
    int order[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    placeInBattingOrder(order, 2, 7);
    const int want[11] = {0, 1, 7, 2, 3, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(order[i], want[i]) << i;
    placeInBattingOrder(order, 3, 2);  // already next: unchanged
    for (int i = 0; i < 11; ++i) EXPECT_EQ(order[i], want[i]) << i;
    placeInBattingOrder(order, 4, 0);  // batted already: keeps his place
    for (int i = 0; i < 11; ++i) EXPECT_EQ(order[i], want[i]) << i;
    EXPECT_TRUE(isValidBattingOrder(order));

    int bad[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    EXPECT_FALSE(isValidBattingOrder(bad));
    int twice[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
    EXPECT_FALSE(isValidBattingOrder(twice));
}

TEST(ScoringBowlers, OverLimitAndTheLastOverRule)
{
    struct Limit
    {
        int overs, limit;
    } limits[] = {{1, 1}, {4, 1}, {9, 1}, {10, 2}, {20, 4}, {50, 10}, {0, 1}};
    for (const Limit& l : limits) EXPECT_EQ(overLimitPerBowler(l.overs), l.limit) << l.overs;

    // Five bowlers among the eleven: rows are packed at the top.
    BowlerRotation rows;
    rows.packRows({false, false, false, false, false, true, true, false, true, true, true});
    rows.resetOvers(5);
    EXPECT_EQ(rows.rowCount(), 5);
    EXPECT_EQ(rows.rowPlayer(0), 5);
    EXPECT_EQ(rows.rowPlayer(4), 10);
    EXPECT_EQ(rows.rowPlayer(5), -1);
    EXPECT_EQ(rows.rowOfPlayer(9), 3);
    EXPECT_EQ(rows.defaultRow(), 4);  // the bottom-most who may bowl

    rows.onPicked(4, false);  // offline: the limit never falls
    EXPECT_FALSE(rows.canBowl(4));
    EXPECT_EQ(rows.defaultRow(), 3);
    rows.onPicked(3, false);
    EXPECT_TRUE(rows.canBowl(4));  // he may bowl again after a break
    EXPECT_EQ(rows.oversLeft(4), 1);

    // Online with 5 overs: each bowler one over.
    rows.resetOvers(5);
    rows.setLastOverRow(-1);
    for (int over = 0; over < 5; ++over)
    {
        int r = rows.defaultRow();
        ASSERT_GE(r, 0);
        rows.onPicked(r, true);
    }
    EXPECT_EQ(rows.defaultRow(), -1);
    // The time-out still finds a bowler when nobody has overs left.
    EXPECT_GE(rows.timeoutRow(), 0);
    EXPECT_NE(rows.timeoutRow(), rows.lastOverRow());
}

TEST(ScoringBowlers, TimeoutKeepsTheLastOverRuleUnlessNobodyElseCanBowl)
{
    BowlerRotation rows;
    rows.packRows({true, true});
    rows.resetOvers(10);
    rows.onPicked(1, true);
    EXPECT_EQ(rows.timeoutRow(), 0);  // not the last over's bowler
    rows.onPicked(0, true);
    rows.onPicked(1, true);  // row 1 spent both his overs
    EXPECT_EQ(rows.timeoutRow(), 0);
    rows.onPicked(0, true);
    // Only the last over's bowler holds a player with overs? Nobody has overs: relaxed.
    EXPECT_EQ(rows.timeoutRow(), 1);

    BowlerRotation one;
    one.packRows({false, true});
    one.resetOvers(5);
    one.onPicked(0, false);
    EXPECT_EQ(one.timeoutRow(), 0);  // nobody else can bowl
    BowlerRotation none;
    none.packRows({false, false});
    EXPECT_EQ(none.timeoutRow(), -1);  // never an empty row
    EXPECT_EQ(none.defaultRow(), -1);
}

TEST(ScoringBowlers, ComputerDrawIsBoundedWithFallbacks)
{
    int calls = 0;
    auto alwaysZero = [&calls](int) {
        ++calls;
        return 0;
    };
    // Rows 0..9 hold only the last over's bowler; the eleventh row holds another.
    BowlerRotation rows;
    std::vector<bool> bowls(11, true);
    rows.packRows(bowls);
    rows.setLastOverRow(0);
    EXPECT_EQ(rows.aiRow(alwaysZero), 1);  // falls back to the first eligible row
    EXPECT_LE(calls, 50);

    BowlerRotation eleventhOnly;
    std::vector<bool> last(11, false);
    last[3] = true;
    last[10] = true;
    eleventhOnly.packRows(last);  // rows 0 and 1
    eleventhOnly.setLastOverRow(0);
    EXPECT_EQ(eleventhOnly.aiRow([](int) { return 0; }), 1);

    BowlerRotation single;
    single.packRows({true});
    single.setLastOverRow(0);
    EXPECT_EQ(single.aiRow([](int n) { return n - 1; }), 0);  // the last bowler again

    BowlerRotation nobody;
    nobody.packRows({false, false});
    EXPECT_EQ(nobody.aiRow([](int) { return 0; }), -1);

    // A fair draw never gives the last over's bowler nor an empty row.
    BowlerRotation five;
    five.packRows({true, true, true, true, true});
    five.setLastOverRow(2);
    int n = 0;
    for (int i = 0; i < 200; ++i)
    {
        int r = five.aiRow([&n](int m) { return (n++ * 7) % m; });
        EXPECT_TRUE(r >= 0 && r < 5 && r != 2) << r;
    }
}

TEST(ScoringBowlers, ResumedInningsRefusesTheBowlerOfTheLastOver)
{
    BowlerRotation rows;
    rows.packRows({false, true, true, true});
    PlayerStats side[11];
    side[2].ballsBowled = 9;  // part-way through his second over
    EXPECT_EQ(resumedLastOverRow(rows, side, 2, 15), 1);
    side[2].ballsBowled = 12;
    // Exactly at an over's end: the bowler of that over.
    EXPECT_EQ(resumedLastOverRow(rows, side, 3, 18), 2);
    EXPECT_EQ(resumedLastOverRow(rows, side, -1, 0), -1);
}

TEST(ScoringResult, WinsByRunsByWicketsAndTies)
{
    struct Case
    {
        int r0, r1, w1;
        bool userFirst;
        const char* text;
        bool userWon, tied, bigRuns, tenWickets;
    } cases[] = {
        {180, 150, 10, true, "India Won By 30  Run(s)", true, false, false, false},
        {180, 150, 10, false, "India Won By 30  Run(s)", false, false, false, false},
        {250, 120, 10, true, "India Won By 130  Run(s)", true, false, true, false},
        {250, 120, 10, false, "India Won By 130  Run(s)", false, false, false, false},
        {150, 151, 4, false, "Pakistan Won By 6  Wicket(s)", true, false, false, false},
        {150, 151, 0, false, "Pakistan Won By 10  Wicket(s)", true, false, false, true},
        {150, 151, 0, true, "Pakistan Won By 10  Wicket(s)", false, false, false, false},
        {180, 180, 7, true, "Match Tied", false, true, false, false},
        {180, 180, 7, false, "Match Tied", false, true, false, false},
    };
    for (const Case& c : cases)
    {
        MatchResult m = matchResult(c.r0, c.r1, c.w1, "India", "Pakistan", c.userFirst);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.userWon, c.userWon) << c.text;
        EXPECT_EQ(m.tied, c.tied) << c.text;
        EXPECT_EQ(m.bigRunsWinByUser, c.bigRuns) << c.text;
        EXPECT_EQ(m.tenWicketWinByUser, c.tenWickets) << c.text;
    }
    EXPECT_EQ(inningsBreakText("Pakistan", 149), "Pakistan Needs 150  Run(s) To Win");

    Milestones m;
    for (int runs : {104, 52, 99, 100, 49, 0}) countMilestone(runs, m);
    EXPECT_EQ(m.hundreds, 2);
    EXPECT_EQ(m.fifties, 2);
}

TEST(ScoringResult, NextStepForEveryMode)
{
    EXPECT_EQ(nextStepForMode(QUICK_PLAY).nextState, STATE_MAIN_MENU);
    EXPECT_EQ(nextStepForMode(QUICK_PLAY).report, ResultReport::NONE);
    for (int mode = TOURNAMENT_WC_T20; mode <= TOURNMENT_IPL2016; ++mode)
    {
        EXPECT_EQ(nextStepForMode(mode).report, ResultReport::TOURNAMENT) << mode;
        EXPECT_EQ(nextStepForMode(mode).nextState, STATE_TOURNAMENT_MENU) << mode;
    }
    for (int mode = SERIES_INDIA_SOUTHAFRICA; mode <= SERIES_AFGHANISTAN_ZIMBABWE; ++mode)
    {
        EXPECT_EQ(nextStepForMode(mode).report, ResultReport::SERIES) << mode;
        EXPECT_EQ(nextStepForMode(mode).nextState, STATE_MAIN_MENU) << mode;
    }
    EXPECT_EQ(nextStepForMode(WORLD_TOUR).report, ResultReport::WORLD_TOUR);
    EXPECT_EQ(nextStepForMode(MULTIPLAYER).report, ResultReport::NONE);
    EXPECT_EQ(nextStepForMode(MULTIPLAYER).nextState, -1);
}

TEST(ScoringBallFigures, EachKindOfBallBooksTheStrikerAndTheBowler)
{
    struct Case
    {
        const char* name;
        BallOutcome ball;
        int faced, batsmanRuns, bowled, runsGiven;
    } cases[] = {
        // noBall, out, outType, wide, runs, striker, bowler, legal, faced
        {"a dot ball", {false, false, OUT_NONE, false, 0, 3, 9, true, true}, 1, 0, 1, 0},
        {"a four", {false, false, OUT_NONE, false, 4, 3, 9, true, true}, 1, 4, 1, 4},
        {"a wide run for one", {false, false, OUT_NONE, true, 1, 3, 9, false, false}, 0, 1, 0, 2},
        {"a no-ball hit for two", {true, false, OUT_NONE, false, 2, 3, 9, false, true}, 1, 2, 0, 3},
    };
    MainstateManager* m = MainstateManager::getInstance();
    m->setIsUserBatting(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerStatistics stats;
        scoring::bookBallFigures(stats, c.ball);
        EXPECT_EQ(stats.user[3].ballsFaced, c.faced);
        EXPECT_EQ(stats.user[3].runs, c.batsmanRuns);
        EXPECT_EQ(stats.ai[9].ballsBowled, c.bowled);
        EXPECT_EQ(stats.ai[9].runsGiven, c.runsGiven);
        // Nobody else's figures move.
        EXPECT_EQ(stats.user[9].runs + stats.ai[3].runsGiven, 0);
    }
}
