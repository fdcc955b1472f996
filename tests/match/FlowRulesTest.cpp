// The match flow's rules without any node: how a dead ball is announced,
// what follows it in the innings, the simulated ball, the comments, the
// coins of a match and the tutorial's scripted deliveries.
#include <gtest/gtest.h>

#include "match/AutoplayRules.h"
#include "match/BallAnnouncement.h"
#include "match/CommentaryRules.h"
#include "match/InningsFlow.h"
#include "match/MatchCoins.h"
#include "match/TutorialScript.h"

namespace {

// Calls the match rules as plain functions: a test fills a small struct or passes bare numbers,
// then compares what comes back. The ball and innings rules run from tables of named rows, where
// several rows make two conditions hold at once to fix which one wins. Random draws are passed in
// as arguments, so results repeat exactly without a generator. The booking guard is the one object
// here that carries state from call to call; the tests share nothing and can run in any order.
struct AnnounceCase
{
    const char* name;
    // Filled by position, so the order matters: no-ball, out, kind of dismissal, wide, runs.
    // Swapping two of the flags in BallOutcome would still compile but change what the rows mean.
    BallOutcome facts;
    int event;
    int umpire;
    const char* crowd;
    // Kept apart from the event because the two can differ: a run out on a no-ball shows the
    // no-ball on the board and still books the wicket, while a bowled on a no-ball books none.
    bool dismissal;
};

TEST(FlowBallOutcome, EveryKindOfBallGetsItsBoardSignalAndCrowd)
{
    // The rows fix the order of precedence: no-ball beats out, out beats wide, and wide beats the
    // runs. So a wide with 4 runs is announced as a wide, without the cheer for a four, and five
    // runs get no board event at all.
    const AnnounceCase cases[] = {
        {"dot", {false, false, 0, false, 0}, BALL_EVENT_NONE, -1, "", false},
        {"one", {false, false, 0, false, 1}, BALL_EVENT_ONE_RUN, -1, "", false},
        {"two", {false, false, 0, false, 2}, BALL_EVENT_TWO_RUNS, -1, "", false},
        {"three", {false, false, 0, false, 3}, BALL_EVENT_THREE_RUNS, -1, "", false},
        {"four",
         {false, false, 0, false, 4},
         BALL_EVENT_FOUR,
         -1,
         "audio/crowd_cheers_four.mp3",
         false},
        {"five", {false, false, 0, false, 5}, BALL_EVENT_NONE, -1, "", false},
        {"six",
         {false, false, 0, false, 6},
         BALL_EVENT_SIX,
         -1,
         "audio/crowd_cheers_six.mp3",
         false},
        {"wide with runs", {false, false, 0, true, 4}, BALL_EVENT_WIDE, UMPIRE_WIDE, "", false},
        {"no-ball over out",
         {true, true, 6, false, 0},
         BALL_EVENT_NO_BALL,
         UMPIRE_NO_BALL,
         "",
         false},
        {"run out on a no-ball",
         {true, true, 9, false, 1},
         BALL_EVENT_NO_BALL,
         UMPIRE_NO_BALL,
         "audio/crowd_cheers_out.mp3",
         true},
        {"bowled",
         {false, true, 6, false, 0},
         BALL_EVENT_BOWLED,
         UMPIRE_OUT,
         "audio/crowd_cheers_out.mp3",
         true},
        {"caught",
         {false, true, 7, false, 2},
         BALL_EVENT_CAUGHT,
         UMPIRE_OUT,
         "audio/crowd_cheers_out.mp3",
         true},
        {"run out",
         {false, true, 9, false, 1},
         BALL_EVENT_RUN_OUT,
         UMPIRE_OUT,
         "audio/crowd_cheers_out.mp3",
         true},
        {"leg before",
         {false, true, 21, false, 0},
         BALL_EVENT_LBW,
         UMPIRE_OUT,
         "audio/crowd_cheers_out.mp3",
         true},
        {"unknown kind",
         {false, true, 3, false, 0},
         BALL_EVENT_OUT,
         UMPIRE_OUT,
         "audio/crowd_cheers_out.mp3",
         true},
        {"out over wide",
         {false, true, 9, true, 0},
         BALL_EVENT_RUN_OUT,
         UMPIRE_OUT,
         "audio/crowd_cheers_out.mp3",
         true},
    };
    for (const AnnounceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BallAnnouncement a = announceBall(c.facts);
        EXPECT_EQ(a.eventId, c.event);
        EXPECT_EQ(a.umpireSignal, c.umpire);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(a.crowdSound, c.crowd);
        EXPECT_EQ(a.bookDismissal, c.dismissal);
        // Derived from the expected event, not from the wide flag: the "out over wide" row has the
        // flag set but is announced as a run out, so it must not get the wide comment.
        EXPECT_EQ(a.wideCommentary, c.event == BALL_EVENT_WIDE);
    }
}

// The guard lets one booking through per ball and refuses the rest until newBall() arms it again,
// so a ball declared dead twice can't count twice.
TEST(FlowBallOutcome, OnlyTheFirstDeadBallDeclarationBooks)
{
    BallBookingGuard guard;
    EXPECT_TRUE(guard.tryBook());
    EXPECT_FALSE(guard.tryBook());  // a boundary after the catch
    EXPECT_FALSE(guard.tryBook());
    guard.newBall();
    EXPECT_TRUE(guard.tryBook());
}

struct FlowCase
{
    const char* name;
    InningsSnapshot s;
    InningsFlowStep step;
    // The two flags differ when an over ends together with the match or the last wicket: all out
    // on ball 6 gives overEnded true but bookOverEnd false, as does a target passed on ball 6.
    bool overEnded;
    bool bookOverEnd;
};

// Arguments go in by position, many of them ints, so check the order when adding a row.
// lastOverBalls is the ball count at the last over end already dealt with: with 6 balls bowled, 0
// there means an over has just ended, and 6 means it was handled before.
InningsSnapshot snap(int innings, int balls, int lastOverBalls, int overs, int wickets, int runs,
                     int target, bool out, bool autoplay = false)
{
    InningsSnapshot s;
    s.inningsIndex = innings;
    s.balls = balls;
    s.lastOverBalls = lastOverBalls;
    s.overs = overs;
    s.wickets = wickets;
    s.runs = runs;
    s.targetRuns = target;
    s.lastBallOut = out;
    s.autoplayStarted = autoplay;
    return s;
}

TEST(FlowInnings, BranchesAfterABall)
{
    // Where several endings hold at once, a passed target wins over a wicket and an over end, and
    // the end of the innings wins over both of these. The target must be exceeded: 31 against 30
    // wins the chase, 30 against 30 at ball 12 of a two-over innings just ends it.
    const FlowCase cases[] = {
        {"mid-over dot", snap(0, 3, 0, 2, 0, 5, 0, false), FLOW_NEXT_BALL, false, false},
        {"over end", snap(0, 6, 0, 2, 0, 9, 0, false), FLOW_OVER_END, true, true},
        {"over end already handled", snap(0, 6, 6, 2, 0, 9, 0, false), FLOW_NEXT_BALL, false,
         false},
        {"overs gone", snap(0, 12, 6, 2, 1, 20, 0, false), FLOW_INNINGS_END, true, true},
        {"wicket mid-over", snap(0, 4, 0, 2, 1, 7, 0, true), FLOW_WICKET, false, false},
        {"wicket with the over's last ball", snap(0, 6, 0, 2, 1, 7, 0, true), FLOW_WICKET_OVER_END,
         true, true},
        {"wicket with the innings' last ball", snap(0, 12, 6, 2, 3, 7, 0, true), FLOW_INNINGS_END,
         true, true},
        {"all out mid-over", snap(0, 9, 6, 2, 10, 30, 0, true), FLOW_INNINGS_END, false, false},
        {"all out at an over end", snap(0, 6, 0, 2, 10, 30, 0, true), FLOW_INNINGS_END, true,
         false},
        {"target passed mid-over", snap(1, 8, 6, 2, 2, 31, 30, false), FLOW_CHASE_WON, false,
         false},
        {"target passed with a wicket", snap(1, 6, 0, 2, 9, 31, 30, true), FLOW_CHASE_WON, true,
         false},
        {"scores level at the end", snap(1, 12, 6, 2, 2, 30, 30, false), FLOW_INNINGS_END, true,
         true},
        {"first innings never chases", snap(0, 3, 0, 2, 0, 50, 0, false), FLOW_NEXT_BALL, false,
         false},
        {"after autoplay mid-over", snap(0, 9, 6, 2, 1, 20, 0, false, true), FLOW_AUTOPLAY_DETAILS,
         false, false},
        {"after autoplay all out", snap(0, 9, 6, 2, 10, 20, 0, false, true), FLOW_INNINGS_END,
         false, false},
        {"after autoplay at an over end", snap(0, 30, 0, 10, 1, 20, 0, false, true), FLOW_OVER_END,
         true, true},
    };
    for (const FlowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        InningsFlowDecision d = decideInningsFlow(c.s);
        EXPECT_EQ(d.step, c.step);
        EXPECT_EQ(d.overEnded, c.overEnded);
        EXPECT_EQ(d.bookOverEnd, c.bookOverEnd);
    }
    EXPECT_TRUE(decideInningsFlow(snap(0, 9, 6, 2, 1, 20, 0, false, true)).clearAutoplay);
    // The autoplay flag is set here too, but the last ball was a wicket, and then the decision
    // must not ask for the flag to be cleared.
    EXPECT_FALSE(decideInningsFlow(snap(0, 4, 0, 2, 1, 7, 0, true, true)).clearAutoplay);
}

TEST(FlowAutoplay, RunsAndDismissalsFollowTheDrawsShare)
{
    // A batsman rated 50 (a = 1): the draw's share of a decides the runs.
    struct Case
    {
        // Runs follow r / a, but a dismissal follows r itself. With a = 0.5, r = 0.46 is a share
        // of 0.92 and gives six; r = 0.049 is out although its share is 0.098, and a = 0.04 with r
        // = 0.039 is out despite a share near 1. The row with both at zero must be out too, with
        // no share to work out.
        float a, r;
        int runs;
        bool out;
    } cases[] = {
        {1.0f, 0.95f, 6, false}, {1.0f, 0.80f, 4, false},  {1.0f, 0.65f, 3, false},
        {1.0f, 0.50f, 2, false}, {1.0f, 0.30f, 1, false},  {1.0f, 0.10f, 0, false},
        {1.0f, 0.04f, 0, true},  {0.5f, 0.46f, 6, false},  {0.5f, 0.06f, 0, false},
        {0.5f, 0.049f, 0, true}, {0.04f, 0.039f, 0, true}, {0.0f, 0.0f, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " r=" << c.r);
        AutoplayBall b = autoplayBallFromDraw(c.a, c.r);
        EXPECT_EQ(b.runs, c.runs);
        EXPECT_EQ(b.out, c.out);
    }

    // Over the whole range the shares are 10/15/15/15/25/20, 5 % out.
    int counts[7] = {};
    int outs = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
    {
        // Takes the midpoints of n equal steps, so the draws cover the range evenly and never land
        // on exactly 0 or 1. The counts are the same on every run.
        AutoplayBall b = autoplayBallFromDraw(1.0f, (static_cast<float>(i) + 0.5f) / n);
        // A ball that is out scores 0 and so is counted here as well as in outs. The 20 % for zero
        // therefore includes the 5 % out, leaving 15 % dot balls, and the shares for 0 to 6 add up
        // to 100 %.
        ++counts[b.runs];
        outs += b.out ? 1 : 0;
    }
    EXPECT_NEAR(counts[6] / double(n), 0.10, 0.001);
    EXPECT_NEAR(counts[4] / double(n), 0.15, 0.001);
    EXPECT_NEAR(counts[3] / double(n), 0.15, 0.001);
    EXPECT_NEAR(counts[2] / double(n), 0.15, 0.001);
    EXPECT_NEAR(counts[1] / double(n), 0.25, 0.001);
    EXPECT_NEAR(counts[0] / double(n), 0.20, 0.001);
    EXPECT_NEAR(outs / double(n), 0.05, 0.001);
}

TEST(FlowAutoplay, EndsOnTheFirstConditionThatHolds)
{
    // Names the positional arguments once, so each check below can stay on one line and differ
    // from its neighbour in the condition under test.
    auto progress = [](bool five, int simulated, int balls, int overs, int wickets, int innings,
                       int runs, int first) {
        AutoplayProgress p;
        p.fiveOvers = five;
        p.simulatedBalls = simulated;
        p.balls = balls;
        p.overs = overs;
        p.wickets = wickets;
        p.inningsIndex = innings;
        p.runs = runs;
        p.firstInningsRuns = first;
        return p;
    };
    // The five-over limit counts simulated balls: 29 go on, 30 (5 x 6) stop. The same 30 balls go
    // on when fiveOvers is false.
    EXPECT_FALSE(autoplayShouldEnd(progress(true, 29, 29, 20, 0, 0, 40, 0)));
    EXPECT_TRUE(autoplayShouldEnd(progress(true, 30, 30, 20, 0, 0, 40, 0)));
    EXPECT_FALSE(autoplayShouldEnd(progress(false, 30, 30, 20, 0, 0, 40, 0)));
    EXPECT_TRUE(autoplayShouldEnd(progress(true, 12, 12, 2, 0, 0, 40, 0)));    // overs gone
    EXPECT_TRUE(autoplayShouldEnd(progress(false, 5, 20, 20, 10, 0, 40, 0)));  // all out
    EXPECT_TRUE(autoplayShouldEnd(progress(false, 5, 20, 20, 2, 1, 41, 40)));  // chase passed
    // Level scores don't end the chase, and in the next check 90 against 40 doesn't either,
    // because innings index 0 has nothing to chase.
    EXPECT_FALSE(autoplayShouldEnd(progress(false, 5, 20, 20, 2, 1, 40, 40)));
    EXPECT_FALSE(autoplayShouldEnd(progress(false, 5, 20, 20, 2, 0, 90, 40)));
    // 13 balls are 2 overs of six and 1 ball; the digit after the point counts balls and is not a
    // decimal fraction.
    EXPECT_EQ(autoplayOversText(13), "2.1");
    EXPECT_EQ(autoplayOversText(0), "0.0");
}

TEST(FlowCommentary, ChoicesByShotAndDraw)
{
    EXPECT_EQ(bowledCommentary(0), 21);
    EXPECT_EQ(bowledCommentary(1), 22);
    EXPECT_EQ(bowledCommentary(2), 24);
    EXPECT_EQ(bowledCommentary(7), 25);
    // The limit itself belongs to the upper side: 3.0 already gives 8.
    EXPECT_EQ(catchCommentary(2.9f), 9);
    EXPECT_EQ(catchCommentary(3.0f), 8);
    EXPECT_EQ(sixCommentary(9, 3), 2);
    EXPECT_EQ(sixCommentary(1, 4), 7);
    EXPECT_EQ(fourCommentary(8, 2, 0), 16);
    EXPECT_EQ(fourCommentary(5, 2, 0), 13);
    // The second argument decides whether the draw matters: with 2 this shot gives 18, while with
    // 5 below the same shot and draw 0 give 12.
    EXPECT_EQ(fourCommentary(1, 2, 0), 18);
    // Indexed by the draw; 14 stands twice because draws 1 and 2 share a comment.
    const int fours[6] = {12, 14, 14, 11, 15, 17};
    for (int d = 0; d < 6; ++d) EXPECT_EQ(fourCommentary(1, 5, d), fours[d]);
    EXPECT_STREQ(commentaryFile(20), "audio/called_wide.mp3");
    EXPECT_STREQ(commentaryFile(0), "");
    EXPECT_STREQ(commentaryFile(26), "");
}

TEST(FlowCelebration, PictureAndStrikeRate)
{
    EXPECT_EQ(celebrationPicture(50), 0);
    EXPECT_EQ(celebrationPicture(99), 0);
    // Full hundreds get picture 1. 99 and 150 both stay at 0, so passing 100 is not enough, and a
    // negative score gives -1 for no picture.
    EXPECT_EQ(celebrationPicture(100), 1);
    EXPECT_EQ(celebrationPicture(150), 0);
    EXPECT_EQ(celebrationPicture(200), 1);
    EXPECT_EQ(celebrationPicture(-1), -1);
    EXPECT_EQ(strikeRateText(100, 60), "Strike Rate: 166.67");
    EXPECT_EQ(strikeRateText(50, 50), "Strike Rate: 100.00");
    // No balls faced must not divide by zero; this text is fixed with one decimal, where
    // worked-out rates have two.
    EXPECT_EQ(strikeRateText(12, 0), "Strike Rate: 0.0");
    EXPECT_EQ(celebrationNameText("V Sharma", 52, 31), "V Sharma*  52 (31)");
}

TEST(FlowCoins, CoinsLeaveOutExtrasAndAutoplayAndNeverGoNegative)
{
    MatchCoinsInput in;
    in.userBattingNow = true;  // the user bowled first
    in.firstInnings.runs = 120;
    in.firstInnings.wickets = 6;
    in.firstInnings.balls = 120;
    in.currentInnings.runs = 121;
    in.currentInnings.extras = 5;
    in.currentInnings.wickets = 3;
    in.currentInnings.balls = 100;
    in.autoplayRuns[1] = 40;
    in.autoplayWickets[0] = 2;
    in.fours = 7;
    in.sixes = 2;
    MatchCoins c = computeMatchCoins(in);
    // 121 runs less 5 extras and 40 from autoplay leave 76. The user bowled first, so the wickets
    // come from the first innings: 6 less 2 taken in autoplay leave 4.
    EXPECT_EQ(c.runs, 76);
    EXPECT_EQ(c.wickets, 4);
    // On top of the 76 runs come 7 fours at 2, 2 sixes at 4 and 4 wickets at 15, making 158.
    EXPECT_EQ(c.coins, 76 + 14 + 8 + 60);
    // The user's score is the reduced 76 with the autoplay runs beside it, but the computer's 6
    // wickets are shown in full, not as the 4 that pay coins.
    EXPECT_EQ(c.reportText, "U. 76-3/100 & ap-40 AI.120-6/120");

    MatchCoinsInput nothing;
    nothing.firstInnings.extras = 3;  // the user batted first and made only extras
    nothing.autoplayRuns[0] = 4;
    nothing.autoplayWickets[1] = 1;
    // Taking 3 extras, 4 autoplay runs and an autoplay wicket from an empty score would go below
    // zero; the payout stops at 0.
    EXPECT_EQ(computeMatchCoins(nothing).coins, 0);
}

TEST(FlowTutorial, ScriptedDeliveriesForBothHands)
{
    // Half of this width is 640, and the finger stands 288 (0.225 of the width) to one side.
    // Changing the hand moves it to the other side and raises the movement number by 6.
    const float w = 1280.0f;
    EXPECT_EQ(tutorialSwipeMovement(0, true), 0);
    EXPECT_EQ(tutorialSwipeMovement(1, true), 1);
    EXPECT_EQ(tutorialSwipeMovement(0, false), 6);
    EXPECT_EQ(tutorialSwipeMovement(1, false), 7);
    EXPECT_FLOAT_EQ(tutorialFingerX(0, true, w), 640.0f - 288.0f);
    EXPECT_FLOAT_EQ(tutorialFingerX(1, true, w), 640.0f + 288.0f);
    EXPECT_FLOAT_EQ(tutorialFingerX(0, false, w), 640.0f + 288.0f);
    EXPECT_FLOAT_EQ(tutorialFingerX(1, false, w), 640.0f - 288.0f);
    EXPECT_EQ(tutorialDelivery(0).shot, 2);
    EXPECT_EQ(tutorialDelivery(1).shot, 3);
    EXPECT_FLOAT_EQ(tutorialDelivery(1).velocity, 1300.0f);
}

}  // namespace
