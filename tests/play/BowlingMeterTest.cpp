// The bowling meters as plain rules: the fill and needle swing, two taps fix
// speed and turn, the top of the meter is a no-ball, and the ranges follow the
// bowler's skill and type; the computer's delivery is drawn from them.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "play/BowlingMeter.h"

namespace {
BowlingMeter freshMeter(const BowlingRanges& r)
{
    BowlingMeter m;
    m.fillMax = 90.0f;
    m.noBallThreshold = 90.0f * 0.75f;
    m.needleMin = r.needleMin;
    m.needleMax = r.needleMax;
    m.reset();
    m.enable();
    return m;
}
}  // namespace

TEST(BowlingMeterTest, RangesByTypeAndSkill)
{
    struct Case
    {
        int type;
        float vMin, vMax, spin, needleMin, needleMax;
    };
    const Case cases[] = {
        {0, 400, 500, 30, 0, 50},
        {1, 400, 500, 30, -50, 0},
        {3, 500, 600, 20, -50, 50},
        {4, 450, 550, 20, -50, 50},
    };
    for (const Case& c : cases)
    {
        BowlingRanges r;
        r.updateBowlingFactors(50.0f, c.type);
        EXPECT_FLOAT_EQ(r.minBowlingSpeed, c.vMin) << c.type;
        EXPECT_FLOAT_EQ(r.maxBowlingSpeed, c.vMax) << c.type;
        EXPECT_FLOAT_EQ(r.spinFactor, c.spin) << c.type;
        EXPECT_FLOAT_EQ(r.needleMin, c.needleMin) << c.type;
        EXPECT_FLOAT_EQ(r.needleMax, c.needleMax) << c.type;
        EXPECT_FLOAT_EQ(r.aiNoBallSpeed, c.vMin + (c.vMax - c.vMin) * 0.95f) << c.type;
    }
}

TEST(BowlingMeterTest, TwoTapsFixSpeedThenTurnAndNoMore)
{
    BowlingRanges r;
    r.updateBowlingFactors(50.0f, 3);
    BowlingMeter m = freshMeter(r);
    // The fill rises 100 points a second and turns back at the top.
    for (int i = 0; i < 30; ++i) m.step(false);
    EXPECT_NEAR(m.speedFill, 48.0f, 0.01f);
    EXPECT_EQ(m.tap(), MeterTap::SPEED_FIXED);
    float fixed = m.speedFill;
    for (int i = 0; i < 20; ++i) m.step(false);
    EXPECT_FLOAT_EQ(m.speedFill, fixed);
    EXPECT_NEAR(m.needleAngle, -50.0f + 32.0f, 0.01f);
    EXPECT_EQ(m.tap(), MeterTap::DELIVERY_SET);
    EXPECT_EQ(m.tap(), MeterTap::NOTHING);
    EXPECT_FALSE(m.setBowlingParameters(r, false));
    // Speed within the bowler's range: the 90-point fill gives [vMin + half, vMax].
    EXPECT_NEAR(m.bowlingVelocity, (48.0f + 90.0f) / 180.0f * 100.0f + 500.0f, 0.01f);
    EXPECT_NEAR(m.bowlingSpinDirection, -(-18.0f * 20.0f / 90.0f * 0.017453292f), 1e-5f);
}

TEST(BowlingMeterTest, TheTopOfTheMeterIsANoBallOutsideOnlinePlay)
{
    BowlingRanges r;
    r.updateBowlingFactors(50.0f, 3);
    struct Case
    {
        float fill;
        bool online;
        bool noBall;
    };
    const Case cases[] = {
        {90.0f, false, true}, {67.5f, false, false}, {68.0f, false, true}, {90.0f, true, false}};
    for (const Case& c : cases)
    {
        BowlingMeter m = freshMeter(r);
        m.speedFill = c.fill;
        EXPECT_EQ(m.setBowlingParameters(r, c.online), c.noBall) << c.fill;
        EXPECT_LE(m.bowlingVelocity, r.maxBowlingSpeed + 1e-3f);
        EXPECT_GE(m.bowlingVelocity, r.minBowlingSpeed);
    }
}

TEST(BowlingMeterTest, OnlineTheMetersTapThemselves)
{
    BowlingRanges r;
    r.updateBowlingFactors(50.0f, 1);  // leg-spin: needle -50..0
    BowlingMeter m = freshMeter(r);
    int firstTapStep = -1, secondTapStep = -1;
    for (int i = 0; i < 2000 && secondTapStep < 0; ++i)
    {
        MeterTap t = m.step(true);
        if (t == MeterTap::SPEED_FIXED)
            firstTapStep = i;
        if (t == MeterTap::DELIVERY_SET)
            secondTapStep = i;
    }
    ASSERT_GT(firstTapStep, 0);
    ASSERT_GT(secondTapStep, firstTapStep);
    // Four fill reversals (a climb of 90 points takes 57 steps), then five of the needle.
    EXPECT_NEAR(firstTapStep, 4 * 57, 8);
    EXPECT_TRUE(m.isSpinSelected);
    EXPECT_GE(m.needleAngle, -50.0f);
    EXPECT_LE(m.needleAngle, 0.0f);
}

TEST(BowlingMeterTest, OnlineTheSecondTapComesAfterTheFifthNeedleReversal)
{
    // Per 0.016 s step the fill moves 1.6 of its 90 points (57 steps a way) and the
    // needle 1.6 degrees (32 steps over 50 degrees, 63 over 100). A self-tap comes
    // in the step after the reversal that completes its count.
    struct Case
    {
        const char* what;
        int type;
        int ownFirstTapAt;  // the user's own speed tap before that step, -1 none
        int firstTap, secondTap;
    };
    const Case cases[] = {
        // Fill reversals at steps 56, 113, 170, 227; the needle turns every 32 steps.
        {"fast: needle 0 to 50", 0, -1, 228, 228 + 31 + 4 * 32 + 1},
        {"leg spin: needle -50 to 0", 1, -1, 228, 228 + 31 + 4 * 32 + 1},
        {"off spin: needle -50 to 50", 3, -1, 228, 228 + 62 + 4 * 63 + 1},
        {"medium: needle -50 to 50", 4, -1, 228, 228 + 62 + 4 * 63 + 1},
        // The user fixed the speed himself: the needle still taps itself.
        {"own speed tap, leg spin", 1, 100, -1, 100 + 31 + 4 * 32 + 1},
        {"own speed tap, off spin", 3, 40, -1, 40 + 62 + 4 * 63 + 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BowlingRanges r;
        r.updateBowlingFactors(50.0f, c.type);
        BowlingMeter m = freshMeter(r);
        for (int ball = 0; ball < 2; ++ball)  // the next ball counts afresh
        {
            SCOPED_TRACE(ball);
            if (ball > 0)
            {
                m.reset();
                m.enable();
            }
            int first = -1, second = -1;
            for (int i = 0; i < 2000 && second < 0; ++i)
            {
                if (i == c.ownFirstTapAt)
                {
                    ASSERT_EQ(m.tap(), MeterTap::SPEED_FIXED);
                }
                const MeterTap t = m.step(true);
                if (t == MeterTap::SPEED_FIXED)
                    first = i;
                if (t == MeterTap::DELIVERY_SET)
                    second = i;
            }
            EXPECT_EQ(first, c.firstTap);
            EXPECT_EQ(second, c.secondTap);
            EXPECT_TRUE(m.isSpinSelected);
            EXPECT_EQ(m.step(true), MeterTap::NOTHING) << "no third tap";
        }
    }
}

TEST(BowlingMeterTest, TheComputersSpinnersTurnTheirOwnWay)
{
    engine::seedRandom(7);
    for (int type : {0, 1, 3})
    {
        BowlingRanges r;
        r.updateBowlingFactors(40.0f, type);
        for (int i = 0; i < 50; ++i)
        {
            AiDelivery d = drawAiDelivery(r, type, false);
            EXPECT_GE(d.speed, r.minBowlingSpeed);
            EXPECT_LE(d.speed, r.maxBowlingSpeed);
            EXPECT_EQ(d.noBall, d.speed > r.aiNoBallSpeed);
            if (type == 0)
            {
                EXPECT_LE(d.turn, 0.0f);
            }
            else
            {
                EXPECT_GE(d.turn, 0.0f);
            }
        }
    }
    // Online the computer's speed never makes a no-ball.
    BowlingRanges r;
    r.updateBowlingFactors(50.0f, 3);
    r.aiNoBallSpeed = r.minBowlingSpeed;
    EXPECT_FALSE(drawAiDelivery(r, 3, true).noBall);
}
