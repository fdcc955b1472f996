// The batting rules without a director: swipes to shots, timing, reach and
// height, wides and pads, the computer's choices and the crease.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "play/BattingRules.h"

using namespace batting;

namespace {

constexpr float kCentre = 640.0f;

// Draws from scripted values and records the order they were asked for.
class ScriptedRandom : public BattingRandom
{
public:
    std::deque<int> crands;
    std::deque<int> ints;
    std::deque<float> reals;
    std::vector<std::string> order;

    int crand() override
    {
        order.push_back("crand");
        int v = crands.empty() ? 0 : crands.front();
        if (!crands.empty())
            crands.pop_front();
        return v;
    }
    int engineInt(int lo, int hi) override
    {
        order.push_back("int " + std::to_string(lo) + ".." + std::to_string(hi));
        int v = ints.empty() ? lo : ints.front();
        if (!ints.empty())
            ints.pop_front();
        return v;
    }
    float engineReal(float lo, float hi) override
    {
        order.push_back("real");
        lastRange = {lo, hi};
        ranges.push_back(lastRange);
        float v = reals.empty() ? lo : reals.front();
        if (!reals.empty())
            reals.pop_front();
        return v;
    }
    std::pair<float, float> lastRange;
    std::vector<std::pair<float, float>> ranges;
};

}  // namespace

TEST(BattingSwipe, AngleOfADragAsTheControlsMeasureIt)
{
    struct Case
    {
        float dx, dy, angle;
    } cases[] = {
        {30, 30, 45},    {-30, 0, 180},  {0, -40, 270},
        {30, 0, 0},      {0, 30, 90},    {30, -30, 315},
        {-30, -30, 225}, {-30, 30, 135}, {-10, -40, 255.9638f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(swipeAngle(c.dx, c.dy), c.angle, 0.01f) << c.dx << "," << c.dy;
}

TEST(WorkingSpeeds, SwipeAngleToSectorAndShotForBothHands)
{
    struct Case
    {
        float angle;
        bool right;
        int sector;
        int stroke;
        int loft;
    } cases[] = {
        {20, true, 0, SHOT_SWEEP, SHOT_PULL},
        {24.9f, true, 0, SHOT_SWEEP, SHOT_PULL},
        {25, true, 1, SHOT_LEG_GLANCE, SHOT_PULL},
        {100, true, 2, SHOT_LATE_CUT, SHOT_UPPERCUT_LOW},
        {125, true, 3, SHOT_SQUARE_DRIVE, SHOT_OFFSIDE_LOFTED_SIX},
        {200, true, 4, SHOT_OFF_DRIVE, SHOT_OFFSIDE_LOFT},
        {270, true, 5, SHOT_STRAIGHT_DRIVE, SHOT_STRAIGHT_LOFT},
        {300, true, 6, SHOT_ON_DRIVE, SHOT_SLOG_SWEEP},
        {340, true, 7, SHOT_SWEEP, SHOT_SLOG_SWEEP},
        {355, true, 0, SHOT_SWEEP, SHOT_PULL},
        {359.9f, true, 0, SHOT_SWEEP, SHOT_PULL},
        // A left-hander's swipe is mirrored: 160 reads as 20, 0 as 180,
        // 270 (straight back) stays 270, 200 reads as 340.
        {160, false, 0, SHOT_SWEEP, SHOT_PULL},
        {0, false, 3, SHOT_SQUARE_DRIVE, SHOT_OFFSIDE_LOFTED_SIX},
        {270, false, 5, SHOT_STRAIGHT_DRIVE, SHOT_STRAIGHT_LOFT},
        {200, false, 7, SHOT_SWEEP, SHOT_SLOG_SWEEP},
        {-20 + 360, false, 4, SHOT_OFF_DRIVE, SHOT_OFFSIDE_LOFT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.angle << (c.right ? " R" : " L"));
        const int sector = directionSector(c.angle, c.right);
        EXPECT_EQ(sector, c.sector);
        EXPECT_EQ(userShotFor(sector, 1, 0, SectorSpeeds()).shot, c.stroke);
        EXPECT_EQ(userShotFor(sector, 2, 0, SectorSpeeds()).shot, c.loft);
        const UserShot defence = userShotFor(sector, 0, 0, SectorSpeeds());
        EXPECT_EQ(defence.shot, SHOT_DEFENCE);
        EXPECT_FLOAT_EQ(defence.velocity, 100.0f);
        EXPECT_FALSE(defence.setsElevation);
    }
}

TEST(WorkingSpeeds, RepeatedStrokeSlowsItsSectorUntilANewBatsmanArrives)
{
    SectorSpeeds speeds;
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 0, speeds).velocity, 1300.0f);
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 0, speeds).elevation, 10.0f);
    speeds.cut(0, 1, 4);  // judged at the swipe
    speeds.cut(0, 1, 4);  // and again at the arrival
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 0, speeds).velocity, 1300.0f * 0.81f);
    EXPECT_FLOAT_EQ(userShotFor(4, 2, 0, speeds).velocity, 1430.0f) << "lofts keep their own row";
    EXPECT_FLOAT_EQ(userShotFor(3, 1, 0, speeds).velocity, 1300.0f) << "other sectors untouched";
    // Slot 1 is empty until a batsman arrives there; a strike outside 0..1
    // reads the base table and is never cut.
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 1, speeds).velocity, 0.0f);
    speeds.cut(7, 1, 4);
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 7, speeds).velocity, 1300.0f);
    speeds.reset(1);
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 1, speeds).velocity, 1300.0f);
    speeds.reset(0);
    EXPECT_FLOAT_EQ(userShotFor(4, 1, 0, speeds).velocity, 1300.0f);
    speeds.cut(0, 2, 6);
    EXPECT_FLOAT_EQ(userShotFor(6, 2, 0, speeds).velocity, 1560.0f * 0.9f);
}

TEST(BattingContact, TablesAndCheckedShotIds)
{
    ContactTables t;
    t.load();
    EXPECT_FLOAT_EQ(t.contactX(SHOT_OFF_DRIVE), 35.0f);
    EXPECT_FLOAT_EQ(t.padReachOf(SHOT_SWEEP), -26.0f);
    EXPECT_FLOAT_EQ(t.contactX(SHOT_OFFSIDE_LOFTED_SIX), 20.0f);
    // An id from outside reads the idle stance, whose bat reaches nowhere.
    for (int bad : {-1, 15, 17, 1000})
    {
        EXPECT_FLOAT_EQ(t.contactX(bad), 999.0f);
        EXPECT_FLOAT_EQ(t.padOffset(bad), 25.0f);
    }
    // Pull: meets at 140 within 60.
    EXPECT_TRUE(t.heightMet(SHOT_PULL, 81.0f, 0.0f));
    EXPECT_FALSE(t.heightMet(SHOT_PULL, 80.0f, 0.0f));
    EXPECT_TRUE(t.heightMet(SHOT_PULL, 0.0f, -100.0f)) << "quick play widens the window";
}

TEST(BattingBands, WidesAtArrivalAndAtTheSwipe)
{
    struct Case
    {
        float offset;
        bool right;
        bool wide;
    } arrival[] = {
        {-91, true, true}, {-90, true, false}, {49, true, false},   {51, true, true},
        {91, false, true}, {90, false, false}, {-49, false, false}, {-51, false, true},
    };
    for (const Case& c : arrival)
        EXPECT_EQ(isWideAtArrival(kCentre + c.offset, kCentre, c.right), c.wide)
            << c.offset << (c.right ? " R" : " L");

    // At the swipe the leg line is 20 beyond the centre or the batsman,
    // whichever is further to the leg.
    SwipeWide w = wideAtSwipe(kCentre + 25, kCentre, kCentre, true);
    EXPECT_TRUE(w.wide);
    EXPECT_FLOAT_EQ(w.legLine, kCentre);
    w = wideAtSwipe(kCentre + 25, kCentre, kCentre + 30, true);
    EXPECT_FALSE(w.wide) << "the batsman stepped across to the leg";
    w = wideAtSwipe(kCentre - 91, kCentre, kCentre - 80, true);
    EXPECT_TRUE(w.wide);
    EXPECT_FLOAT_EQ(w.legLine, kCentre);
    w = wideAtSwipe(kCentre - 25, kCentre, kCentre - 30, false);
    EXPECT_FALSE(w.wide);
    EXPECT_FLOAT_EQ(w.legLine, kCentre - 30);
    EXPECT_TRUE(wideAtSwipe(kCentre - 25, kCentre, kCentre, false).wide);
    EXPECT_TRUE(wideAtSwipe(kCentre + 91, kCentre, kCentre, false).wide);
}

TEST(BattingBands, PadAppealAndLegBefore)
{
    struct Case
    {
        float padOffset;  // pads from the centre line
        float ballOffset;
        float height;
        float reach;
        bool forced;
        bool noBall;
        bool contact, appeal, lbw;
    } cases[] = {
        {25, 25, 30, 10, false, false, true, true, false},  // appeal only
        {15, 15, 30, 10, false, false, true, true, true},   // leg before
        {15, 15, 44, 10, false, false, true, true, true},
        {15, 15, 45, 10, false, false, true, true, false},  // too high for leg before
        {15, 15, 74, 10, false, false, true, true, false},
        {15, 15, 75, 10, false, false, false, false, false},  // over the pads
        {15, 15, 30, 10, false, true, true, true, false},     // no-ball or free hit
        {-12, -12, 30, 10, false, false, true, true, false},  // appeal band -15..30
        {-16, -16, 30, 10, false, false, true, false, false},
        {30, 30, 30, 10, false, false, true, false, false},
        {15, 26, 30, 10, false, false, false, false, false},  // missed the pads
        {15, 15, 30, -2, false, false, false, false, false},  // negative reach: never by position
        {15, 200, 300, -2, true, false, true, true, false},   // forced miss onto the body
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.padOffset << " " << c.ballOffset << " h" << c.height);
        PadVerdict v = padTest(kCentre + c.padOffset, kCentre + c.ballOffset, c.height, c.reach,
                               c.forced, kCentre, c.noBall);
        EXPECT_EQ(v.contact, c.contact);
        EXPECT_EQ(v.appeal, c.appeal);
        EXPECT_EQ(v.lbw, c.lbw);
    }
}

TEST(BattingTiming, ReachAndHeightPerMode)
{
    struct Case
    {
        int mode;
        int strength;
        float skill;
        int defences;
        float swipeReach, swipeAdjust, arrivalReach, arrivalAdjust;
    } cases[] = {
        {0, 100, 40, 0, 100, -100, 100, -100}, {0, 30, 40, 0, 50, -30, 50, -30},
        {0, 0, 40, 0, 50, 0, 50, 0},           {3, 100, 40, 0, 50, 0, 50, 0},
        {7, 100, 40, 0, 40, 30, 50, 10},       {14, 100, 40, 0, 20, 0, 50, 0},
        {15, 100, 40, 1, 20, 0, 50, 0},        {15, 100, 40, 2, 40, 0, 50, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " strength " << c.strength);
        ReachRule s = swipeReachRule(c.mode, c.strength, c.skill, c.defences);
        ReachRule a = arrivalReachRule(c.mode, c.strength, c.skill);
        EXPECT_FLOAT_EQ(s.reach, c.swipeReach);
        EXPECT_FLOAT_EQ(s.heightAdjust, c.swipeAdjust);
        EXPECT_FLOAT_EQ(a.reach, c.arrivalReach);
        EXPECT_FLOAT_EQ(a.heightAdjust, c.arrivalAdjust);
    }
    EXPECT_FLOAT_EQ(onlineMaxTiming(100), 0.25f);
    EXPECT_FLOAT_EQ(onlineMaxTiming(0), 0.1f);
}

namespace {
SwipeInput swipeOn(int shot, float signedError, float ballOffset, float height)
{
    SwipeInput in;
    in.mode = 3;  // a cup: reach 50, no height widening
    in.shot = shot;
    in.velocity = 1300;
    in.signedError = signedError;
    in.batsmanX = kCentre;
    in.centre = kCentre;
    in.predicted = engine::Vec2(kCentre + ballOffset, height);
    return in;
}
}  // namespace

TEST(BattingTiming, TheSwipeTimingWindowAndItsVerdicts)
{
    ContactTables t;
    t.load();
    struct Case
    {
        const char* what;
        int shot;
        float error;
        float ballOffset;  // predicted x from the centre
        float height;
        SwipeVerdict::Outcome outcome;
        bool late;
        float batsman = 0;  // the batsman's step from the centre
    } cases[] = {
        // The off drive meets the ball 35 to the off side at height 50.
        {"perfect", SHOT_OFF_DRIVE, 0.0f, -35, 50, SwipeVerdict::CONNECTED, true},
        {"early within the window", SHOT_OFF_DRIVE, -0.25f, -35, 50, SwipeVerdict::CONNECTED,
         false},
        {"late within the window", SHOT_OFF_DRIVE, 0.2f, -35, 50, SwipeVerdict::CONNECTED, true},
        {"too early", SHOT_OFF_DRIVE, -0.26f, -35, 50, SwipeVerdict::TIMING_MISS, false},
        {"out of reach", SHOT_OFF_DRIVE, 0.0f, 20, 50, SwipeVerdict::OUT_OF_REACH, true},
        {"over the bat", SHOT_OFF_DRIVE, 0.0f, -35, 120, SwipeVerdict::MISSED_PAD_TEST, true},
        {"wide and missed", SHOT_OFF_DRIVE, 0.0f, -95, 130, SwipeVerdict::MISSED_WIDE, true, -40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwipeInput in = swipeOn(c.shot, c.error, c.ballOffset, c.height);
        in.batsmanX += c.batsman;
        SwipeVerdict v = judgeSwipe(in, t);
        EXPECT_EQ(v.outcome, c.outcome);
        EXPECT_EQ(v.late, c.late);
        EXPECT_FLOAT_EQ(v.err, std::fabs(c.error));
    }
    // A connected shot loses speed in proportion to its error; a connected
    // shot is never a wide.
    SwipeVerdict v = judgeSwipe(swipeOn(SHOT_OFF_DRIVE, -0.1f, -35, 50), t);
    EXPECT_FLOAT_EQ(v.velocity, 1300.0f - 1300.0f * 0.1f * 0.25f / 0.25f);
    EXPECT_FALSE(v.wide);
    EXPECT_TRUE(v.inReach);
}

TEST(BattingTiming, SwipeTimePadTestUsesThePredictedHeight)
{
    ContactTables t;
    t.load();
    // A low upper cut (meets at 110) against a ball predicted at height 10,
    // 5 to the off side, with the pads 5 to the leg side of the centre: it
    // misses the bat and is leg before. The ball's screen y, hundreds of
    // points, must not be what decides it.
    SwipeInput in = swipeOn(SHOT_UPPERCUT_LOW, 0.0f, -5, 10);
    in.batsmanX = kCentre + 5;
    SwipeVerdict v = judgeSwipe(in, t);
    EXPECT_EQ(v.outcome, SwipeVerdict::MISSED_PAD_TEST);
    EXPECT_TRUE(v.pad.contact);
    EXPECT_TRUE(v.pad.appeal);
    EXPECT_TRUE(v.pad.lbw);
    in.noBallOrFreeHit = true;
    EXPECT_FALSE(judgeSwipe(in, t).pad.lbw);
    in.predicted.y = 80;  // over the pads
    EXPECT_FALSE(judgeSwipe(in, t).pad.contact);
}

TEST(BattingTiming, OnlineSwipeWindowFromSkillAndLenientStumpsBall)
{
    ContactTables t;
    t.load();
    SwipeInput in = swipeOn(SHOT_OFF_DRIVE, 0.12f, 60, 50);  // far out of reach
    in.mode = 14;
    in.skill = 10;  // window 0.115
    EXPECT_EQ(judgeSwipe(in, t).outcome, SwipeVerdict::TIMING_MISS);
    EXPECT_FLOAT_EQ(judgeSwipe(in, t).maxTiming, onlineMaxTiming(10));
    in.canHitWicket = true;  // error halved and the bat always reaches
    SwipeVerdict v = judgeSwipe(in, t);
    EXPECT_EQ(v.outcome, SwipeVerdict::CONNECTED);
    EXPECT_FLOAT_EQ(v.velocity, 1300.0f - 1300.0f * 0.06f * 0.25f / onlineMaxTiming(10));
}

TEST(BattingTiming, ArrivalJudgementTutorialAndLateFlag)
{
    ContactTables t;
    t.load();
    ArrivalInput in;
    in.mode = 3;
    in.shot = SHOT_OFF_DRIVE;
    in.velocity = 1000;
    in.shotStartTime = 1.0f;
    in.now = 1.0f + kPerfectFrameTime + 0.1f;  // the ball came 0.1 after the contact pose
    in.batsmanX = kCentre;
    in.ball = engine::Vec2(kCentre - 35, 400);
    in.height = 50;
    ArrivalVerdict v = judgeArrival(in, t);
    EXPECT_TRUE(v.hit);
    EXPECT_FALSE(v.late);
    EXPECT_NEAR(v.err, 0.1f, 1e-5f);
    EXPECT_NEAR(v.velocity, 1000.0f - 1000.0f * 0.1f, 0.05f);

    in.height = 200;  // sails over the bat
    EXPECT_FALSE(judgeArrival(in, t).hit);
    in.tutorialDone = false;
    v = judgeArrival(in, t);
    EXPECT_TRUE(v.hit) << "every tutorial shot connects";
    EXPECT_FALSE(v.connected);

    in = ArrivalInput{};
    in.mode = 3;
    in.shot = SHOT_OFF_DRIVE;
    in.shotStartTime = 1.0f;
    in.now = 1.0f;  // swiped at the arrival itself: the shot ends late
    in.batsmanX = kCentre;
    in.ball = engine::Vec2(kCentre - 35, 400);
    in.height = 50;
    v = judgeArrival(in, t);
    EXPECT_TRUE(v.hit);
    EXPECT_TRUE(v.late);
    in.now = 1.0f - 0.1f;  // too late: beyond the window
    EXPECT_FALSE(judgeArrival(in, t).hit);
    // A left-hander's bat reaches to the other side.
    in.now = 1.0f;
    in.rightHanded = false;
    EXPECT_FALSE(judgeArrival(in, t).hit);
    in.ball.x = kCentre + 35;
    EXPECT_TRUE(judgeArrival(in, t).hit);
}

// ---- the computer's batting -----------------------------------------------------

namespace {
AiBattingSituation aiBall(float offset, float height, bool right = true)
{
    AiBattingSituation s;
    s.centre = kCentre;
    s.predicted = engine::Vec2(kCentre + offset, height);
    s.rightHanded = right;
    s.overs = 5;
    s.ballsBowled = 0;
    s.guessFactor = 0.0f;  // skill 50: maxFactor 1
    s.skill = 50;
    s.recentShots[0] = s.recentShots[1] = s.recentShots[2] = SHOT_ON_DRIVE;
    return s;
}
}  // namespace

TEST(BattingComputer, ShotTableWithScriptedDraws)
{
    struct Case
    {
        const char* what;
        float offset, height;
        bool right;
        int a, r, b, c;
        int ballsBowled;
        int shot;
        float direction;
    } cases[] = {
        // Leg side of a right-hander (x > centre); loft false while r >= progress.
        {"leg high", 40, 60, true, 0, 100, -1, -1, 0, SHOT_ON_DRIVE, 280 + 30 * 40 / 85.0f},
        {"leg mid a=6", 40, 40, true, 6, 100, -1, -1, 0, SHOT_LEG_GLANCE, 45 - 30 * 40 / 85.0f},
        {"leg mid a=9", 40, 40, true, 9, 100, -1, -1, 0, SHOT_ON_DRIVE, 280 + 30 * 40 / 85.0f},
        {"leg mid a=3", 40, 40, true, 3, 100, -1, -1, 0, SHOT_SQUARE_DRIVE, 190 - 45 * 40 / 85.0f},
        {"leg low sweep", 40, 10, true, 0, 100, -1, 2, 0, SHOT_SWEEP, 45 - 45 * 40 / 85.0f},
        {"leg low c=1", 40, 10, true, 0, 100, -1, 1, 0, SHOT_ON_DRIVE, 280 + 30 * 40 / 85.0f},
        {"leg low c=0", 40, 10, true, 0, 100, -1, 0, 0, SHOT_SLOG_SWEEP, 360 - 45 * 40 / 85.0f},
        // The last over of five: progress 48, r 10 lofts.
        {"leg high loft", 40, 60, true, 0, 10, -1, -1, 29, SHOT_PULL, 15 - 15 * 40 / 85.0f},
        // Off side, band 1 (60 out), at height 40, by b.
        {"band 1 b=3", -60, 40, true, 0, 100, 3, -1, 0, SHOT_LATE_CUT, 145 - 35 * 25 / 85.0f},
        {"band 1 b=7", -60, 40, true, 0, 100, 7, -1, 0, SHOT_SQUARE_DRIVE, 190 - 45 * 25 / 85.0f},
        {"band 1 b=12", -60, 40, true, 0, 100, 12, -1, 0, SHOT_OFF_DRIVE, 180 + 90 * 25 / 85.0f},
        {"band 1 high", -60, 60, true, 0, 100, 12, -1, 0, SHOT_SQUARE_DRIVE, 180 - 90 * 25 / 85.0f},
        // The same ball to a left-hander, 60 to the right of the centre.
        {"band 1 left", 60, 40, false, 0, 100, 3, -1, 0, SHOT_LATE_CUT,
         180 - (145 - 35 * 25 / 85.0f)},
        // Band 2 needs a >= 5; with a = 3 a ball 10 out is band 3.
        {"band 2 defence", -10, 20, true, 6, 100, 4, -1, 0, SHOT_DEFENCE, 270 + 5 * 75 / 85.0f},
        {"band 3 a=3", -10, 20, true, 3, 100, 4, -1, 0, SHOT_OFF_DRIVE, 190 + 65 * 75 / 85.0f},
        {"band 3 low b=8", -30, 10, true, 0, 100, 8, -1, 0, SHOT_STRAIGHT_DRIVE,
         260 + 20 * 55 / 85.0f},
        {"band 3 high b=2", -30, 40, true, 0, 100, 2, -1, 0, SHOT_LATE_CUT, 145 - 35 * 55 / 85.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedRandom rng;
        rng.crands.push_back(c.a);
        if (c.b >= 0)
            rng.crands.push_back(c.b);
        if (c.c >= 0)
            rng.crands.push_back(c.c);
        rng.ints.push_back(c.r);
        rng.reals = {0.9f, 0.9f};  // a batsman in form: no forced miss
        AiBattingSituation s = aiBall(c.offset, c.height, c.right);
        s.ballsBowled = c.ballsBowled;
        s.lastWicketBall = -1000;  // long settled
        AiShotDecision d = decideAiShot(s, rng);
        EXPECT_EQ(d.shot, c.shot);
        EXPECT_NEAR(d.direction, c.direction, 0.01f);
        EXPECT_FALSE(d.forcedPadHit);
        EXPECT_FALSE(d.leftAlone);
        EXPECT_TRUE(rng.crands.empty()) << "every scripted draw was taken";
    }
}

TEST(BattingComputer, DrawsComeInTheirOrder)
{
    ScriptedRandom rng;
    rng.crands = {0, 12};  // a, then b for the off side
    rng.ints = {50};
    rng.reals = {0.9f, 0.1f};
    AiBattingSituation s = aiBall(-60, 40);
    decideAiShot(s, rng);
    ASSERT_GE(rng.order.size(), 4u);
    EXPECT_EQ(rng.order[0], "crand");
    EXPECT_EQ(rng.order[1], "int 0..100");
    EXPECT_EQ(rng.order[2], "crand");
    EXPECT_EQ(rng.order[3], "real");
}

TEST(BattingComputer, BallsOutsideTheWindowsAreLeft)
{
    for (float offset : {0.0f, 85.0f, -85.0f, 120.0f})
    {
        ScriptedRandom rng;
        rng.reals = {0.9f, 0.9f};
        AiShotDecision d = decideAiShot(aiBall(offset, 40), rng);
        EXPECT_TRUE(d.leftAlone) << offset;
        EXPECT_EQ(d.shot, SHOT_IDLE);
        EXPECT_FLOAT_EQ(d.direction, 270.0f);
    }
}

TEST(BattingComputer, GuessSettlingAndTheForcedMiss)
{
    // Settled (the quota of balls since the last wicket is used up): a good
    // guess is drawn again low, so he misses onto the pads...
    ScriptedRandom rng;
    rng.crands = {0};
    rng.ints = {100};
    rng.reals = {0.9f, 0.1f};
    AiBattingSituation s = aiBall(40, 60);
    s.ballsBowled = 20;
    s.lastWicketBall = 0;  // settle quota 30 / 10 = 3 balls
    AiShotDecision d = decideAiShot(s, rng);
    EXPECT_TRUE(d.forcedPadHit);
    EXPECT_FLOAT_EQ(rng.ranges[1].second, 0.2f);
    EXPECT_FLOAT_EQ(d.velocity, 1300.0f) << "a forced miss keeps the shot's values";

    // ...unless he defended within his last three balls: then the shot loses
    // speed and climbs.
    rng = ScriptedRandom();
    rng.crands = {0};
    rng.ints = {100};
    rng.reals = {0.9f, 0.1f};
    s.recentShots[2] = SHOT_DEFENCE;
    d = decideAiShot(s, rng);
    EXPECT_FALSE(d.forcedPadHit);
    EXPECT_NEAR(d.velocity, 1300.0f - 0.9f * 1300.0f * 0.2f, 0.01f);
    EXPECT_NEAR(d.elevation, 10.0f + 10.0f * 0.9f, 0.01f);

    // A guess below 0.05 always plays too early, also after a forced miss.
    rng = ScriptedRandom();
    rng.crands = {0};
    rng.ints = {100};
    rng.reals = {0.9f, 0.01f};
    s.recentShots[2] = SHOT_ON_DRIVE;
    d = decideAiShot(s, rng);
    EXPECT_FALSE(d.forcedPadHit);
    EXPECT_TRUE(d.lateShot);

    // While settling the guess is drawn again from maxFactor / 4 up to 1.
    rng = ScriptedRandom();
    rng.crands = {0};
    rng.ints = {100};
    rng.reals = {0.1f, 0.8f};
    s.ballsBowled = 1;
    d = decideAiShot(s, rng);
    EXPECT_FLOAT_EQ(rng.ranges[1].first, 0.25f);
    EXPECT_FLOAT_EQ(rng.ranges[1].second, 1.0f);
    EXPECT_FLOAT_EQ(d.guess, 0.8f);
}

TEST(BattingComputer, SettlingBatsmanDefendsAFastOverAndTheOverStartHasNoDivision)
{
    AiBattingSituation s = aiBall(40, 60);
    s.lastWicketBall = 0;
    struct Case
    {
        int balls, overRuns;
        bool freeHit;
        bool defends;
    } cases[] = {
        {2, 4, false, true},   // 12 an over, target 0.4 an over
        {2, 4, true, false},   // never on a free hit
        {2, 1, false, false},  // 3 an over
        {0, 1, false, true},   // a wide before the first legal ball: infinite rate
        {0, 0, false, false},  // nothing yet: no rate at all
        {6, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.balls << " balls " << c.overRuns << " runs");
        ScriptedRandom rng;
        rng.crands = {0};
        rng.ints = {100};
        rng.reals = {0.9f, 0.9f};
        s.ballsBowled = c.balls;
        s.currentOverRuns = c.overRuns;
        s.freeHit = c.freeHit;
        AiShotDecision d = decideAiShot(s, rng);
        EXPECT_EQ(d.defended, c.defends);
        if (c.defends)
        {
            EXPECT_EQ(d.shot, SHOT_DEFENCE);
        }
    }
    EXPECT_FALSE(overRate(0, 12).hasRate);
    EXPECT_TRUE(std::isinf(overRate(3, 12).rate));
    EXPECT_FLOAT_EQ(overRate(3, 14).rate, 9.0f);
}

TEST(BattingComputer, CompetitionCapSpreadsTheWickets)
{
    // 10th match of 10: wicketsLeft is capped at 2, so a new batsman settles
    // for half the balls left at the last wicket (30 - 10) / 2 = 10.
    AiBattingSituation s = aiBall(40, 60);
    s.mode = 3;
    s.competitionLevels = 10;
    s.competitionLevel = 10;
    s.lastWicketBall = 10;
    for (int balls : {19, 20})
    {
        ScriptedRandom rng;
        rng.crands = {0};
        rng.ints = {100};
        rng.reals = {0.9f, 0.5f};
        s.ballsBowled = balls;
        decideAiShot(s, rng);
        ASSERT_EQ(rng.ranges.size(), 2u);
        const bool settling = rng.ranges[1].first > 0.0f;
        EXPECT_EQ(settling, balls < 20) << balls;
    }
    // A mode without matches has no cap and divides by nothing.
    s.competitionLevels = 0;
    s.competitionLevel = 3;
    s.tournamentMatches = 0;
    s.tournamentMatchIndex = 2;
    ScriptedRandom rng;
    rng.reals = {0.9f, 0.5f};
    AiShotDecision d = decideAiShot(s, rng);
    EXPECT_TRUE(std::isfinite(d.velocity));
}

TEST(BattingComputer, FieldFollowsTheUsersShots)
{
    struct Case
    {
        int shots[3];
        int preset;
    } cases[] = {
        {{SHOT_STRAIGHT_LOFT, SHOT_STRAIGHT_LOFT, SHOT_STRAIGHT_LOFT}, 4},
        {{SHOT_OFFSIDE_LOFTED_SIX, SHOT_PULL, SHOT_DEFENCE}, 5},  // all different: most recent
        {{SHOT_PULL, SHOT_UPPERCUT_LOW, SHOT_UPPERCUT_LOW}, 5},   // the repeated one
        {{SHOT_DEFENCE, SHOT_DEFENCE, SHOT_DEFENCE}, 0},
        {{SHOT_IDLE, SHOT_PULL, SHOT_OFFSIDE_LOFT}, 0},
        {{SHOT_OFF_DRIVE, SHOT_IDLE, SHOT_OFF_DRIVE}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(aiFieldPreset(c.shots), c.preset) << c.shots[0];
}

// ---- the crease ------------------------------------------------------------------

TEST(BattingCrease, RunsMilestonesAndStrike)
{
    Crease crease;
    PLayerDetails opener{"Opener", 40, 10, "R", "R", "BA", "NA"};
    PLayerDetails partner{"Partner", 60, 10, "L", "R", "BA", "NA"};
    crease.fill(crease.firstFreeSlot(), 3, opener);
    crease.fill(crease.firstFreeSlot(), 5, partner);
    EXPECT_EQ(crease.slots[1].playerId, 5);
    EXPECT_FLOAT_EQ(crease.slots[0].guessFactor, 0.2f);
    EXPECT_FLOAT_EQ(crease.slots[1].guessFactor, 0.0f);

    crease.slots[0].runs = 49;
    EXPECT_EQ(crease.incrementRuns(1), 3) << "49 + 1 celebrates the fifty";
    EXPECT_EQ(crease.strike, 1) << "and the single changes the strike";
    crease.slots[1].runs = 48;
    EXPECT_EQ(crease.incrementRuns(4), 5) << "48 + 4 celebrates too";
    EXPECT_FLOAT_EQ(crease.milestone[1], 100.0f);
    EXPECT_EQ(crease.strike, 1);
    EXPECT_EQ(crease.incrementRuns(2), -1);
    EXPECT_EQ(crease.strike, 1) << "two runs keep the strike";
    EXPECT_EQ(crease.incrementRuns(3), -1);
    EXPECT_EQ(crease.strike, 0) << "three runs change it";

    crease.empty(0);
    EXPECT_EQ(crease.firstFreeSlot(), 0);
    crease.fill(0, 7, opener);
    EXPECT_EQ(crease.slots[0].runs, 0);
    EXPECT_FLOAT_EQ(crease.milestone[0], 50.0f);
}

TEST(BattingCrease, ResumedMilestoneIsTheNextFifty)
{
    struct Case
    {
        int runs;
        float milestone;
    } cases[] = {{0, 50}, {49, 50}, {50, 100}, {120, 150}, {199, 200}, {200, 250}, {263, 300}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(milestoneAfterResume(c.runs), c.milestone) << c.runs;
}

TEST(BattingCrease, DismissalBookingsAndAchievements)
{
    struct Case
    {
        int outType;
        bool known, bowledBy, bowlerWicket, catcher;
    } cases[] = {
        {6, true, true, true, false},    {7, true, true, true, true},
        {9, true, false, false, false},  {21, true, true, true, false},
        {0, false, false, false, false}, {5, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        DismissalBooking b = dismissalFor(c.outType);
        EXPECT_EQ(b.known, c.known) << c.outType;
        EXPECT_EQ(b.bowledBy, c.bowledBy) << c.outType;
        EXPECT_EQ(b.bowlerWicket, c.bowlerWicket) << c.outType;
        EXPECT_EQ(b.catcher, c.catcher) << c.outType;
    }
    EXPECT_EQ(achievementForRuns(49), "");
    EXPECT_EQ(achievementForRuns(75), "ach592d19ec48585");
    EXPECT_EQ(achievementForRuns(100), "ach592d1a22a0e33");
}
