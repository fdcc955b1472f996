// The delivery's flight as plain geometry: it pitches at the marker, reaches the
// batsman's line where it was predicted, and is judged against the stumps, for
// pace and both spins, over and around the wicket.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/DeliveryFlight.h"

namespace {
constexpr float W = 1280.0f;
constexpr float H = 720.0f;

struct Bowling
{
    const char* name;
    float startX;  // bowler's run-up x plus the release offset
    float height;  // release height
    float speed;
    float turn;  // radians
};

// Right-arm bowlers (release offset mirrored), over and around the wicket.
const Bowling kBowlers[] = {
    {"pace over", W / 2 - 105 + 81.25f, 300.0f, 600.0f, 0.05f},
    {"pace around", W / 2 + 75 + 81.25f, 300.0f, 560.0f, -0.05f},
    {"leg-spin over", W / 2 - 105 - 18.75f, 281.25f, 440.0f, 0.10f},
    {"leg-spin around", W / 2 + 75 - 18.75f, 281.25f, 430.0f, 0.12f},
    {"off-spin over", W / 2 - 105 + 6.25f, 243.75f, 420.0f, -0.10f},
    {"off-spin around", W / 2 + 75 + 6.25f, 243.75f, 450.0f, -0.08f},
};

FlightSetup setupFor(engine::Vec2 pitch)
{
    FlightSetup s;
    s.windowWidth = W;
    s.windowHeight = H;
    s.pitchPoint = pitch;
    s.batsmanLineY = H / 2 + 180;
    s.wicketLineY = H / 2 + 185;
    s.keeperLineY = H / 2 + (H / 2 - 60) - 113 / 2.0f;
    return s;
}

DeliveryFlight flightFrom(const Bowling& b)
{
    DeliveryFlight f;
    f.startPosition = engine::Vec2(b.startX, H / 2 - 210);
    f.releaseHeight = b.height;
    return f;
}

// The point where the straight line from the release through x at the stumps
// pitches at y.
engine::Vec2 pitchOnLine(const Bowling& b, float xAtStumps, float y)
{
    float y0 = H / 2 - 210, y1 = H / 2 + 185;
    float t = (y - y0) / (y1 - y0);
    return engine::Vec2(b.startX + (xAtStumps - b.startX) * t, y);
}

struct Track
{
    bool bounced = false;
    engine::Vec2 atBounce;
    float heightAtBounce = 0;
    engine::Vec2 atBatsman;
    float heightAtBatsman = 0;
    bool reachedBatsman = false;
};

Track fly(DeliveryFlight& f, float seconds)
{
    Track t;
    for (int i = 0; i < static_cast<int>(seconds / 0.016f); ++i)
    {
        FlightStep s = f.step(0.21666667f);
        if (s.bounced && !t.bounced)
        {
            t.bounced = true;
            t.atBounce = s.position;
            t.heightAtBounce = f.ballHeight;
        }
        if (!t.reachedBatsman && f.elapsedTime >= f.timeToReachBatsman)
        {
            t.reachedBatsman = true;
            t.atBatsman = s.position;
            t.heightAtBatsman = f.ballHeight;
        }
        f.advanceClocks();
    }
    return t;
}
}  // namespace

TEST(DeliveryFlightTest, PitchesAtTheMarkerAndArrivesWherePredicted)
{
    for (const Bowling& b : kBowlers)
    {
        DeliveryFlight f = flightFrom(b);
        engine::Vec2 pitch = pitchOnLine(b, W / 2, H / 2 + 120);
        f.launch(b.speed, b.turn, setupFor(pitch));
        EXPECT_FALSE(f.isTossBall) << b.name;
        Track t = fly(f, f.timeToReachBatsman + 0.1f);
        ASSERT_TRUE(t.bounced) << b.name;
        // The stepped flight runs up to two steps past its exact points (the
        // distance is stepped before the clock, and the bounce is seen on the
        // first step below the ground).
        float stepLength = 2 * b.speed * 0.016f;
        EXPECT_NEAR(t.atBounce.x, pitch.x, stepLength) << b.name;
        EXPECT_NEAR(t.atBounce.y, pitch.y, stepLength) << b.name;
        ASSERT_TRUE(t.reachedBatsman) << b.name;
        EXPECT_NEAR(t.atBatsman.x, f.perfectBallPosition.x, stepLength) << b.name;
        EXPECT_NEAR(t.atBatsman.y, H / 2 + 180, 1.5f * stepLength) << b.name;
        EXPECT_NEAR(t.heightAtBatsman, f.perfectBallPosition.y, 8.0f) << b.name;
        EXPECT_GT(f.perfectBallPosition.y, 5.0f) << b.name;
    }
}

TEST(DeliveryFlightTest, StumpsAreHitOnlyOnTheirLine)
{
    for (const Bowling& b : kBowlers)
    {
        struct Case
        {
            float xAtStumps;
            bool hits;
        };
        const Case cases[] = {{W / 2, true},
                              {W / 2 + 15, true},
                              {W / 2 - 15, true},
                              {W / 2 + 25, false},
                              {W / 2 - 120, false}};
        for (const Case& c : cases)
        {
            DeliveryFlight f = flightFrom(b);
            // A full length: pitched just short of the batsman, it is still
            // below the stumps' top when it reaches them.
            bool hits =
                f.launch(b.speed, b.turn, setupFor(pitchOnLine(b, c.xAtStumps, H / 2 + 160)));
            EXPECT_EQ(hits, c.hits) << b.name << " aimed at " << c.xAtStumps;
            EXPECT_NEAR(f.stumpsX, c.xAtStumps, 1.0f) << b.name;
            if (hits)
            {
                EXPECT_LT(f.stumpsHeight, 50.0f) << b.name;
            }
        }
    }
}

TEST(DeliveryFlightTest, AWideBallPassesOutsideTheBatsmansReach)
{
    for (const Bowling& b : kBowlers)
    {
        DeliveryFlight f = flightFrom(b);
        f.launch(b.speed, 0.0f, setupFor(pitchOnLine(b, W / 2 - 150, H / 2 + 120)));
        EXPECT_FALSE(f.canHitWicket) << b.name;
        EXPECT_LT(f.perfectBallPosition.x, W / 2 - 90) << b.name;
    }
}

TEST(DeliveryFlightTest, TheKeeperTakesItOnHisLine)
{
    for (const Bowling& b : kBowlers)
    {
        DeliveryFlight f = flightFrom(b);
        FlightSetup s = setupFor(pitchOnLine(b, W / 2 - 60, H / 2 + 120));
        f.launch(b.speed, b.turn, s);
        EXPECT_GT(f.timeToReachKeeper, f.timeToReachWicket) << b.name;
        EXPECT_NEAR(f.keeperEnableTime, f.timeToReachKeeper - 0.25f, 1e-4f) << b.name;
        EXPECT_GT(f.keeperMoveTime, 0.0f) << b.name;
        // Where the flight is when the keeper takes it: on his line, near his x.
        DeliveryFlight g = f;
        engine::Vec2 at;
        while (g.elapsedTime <= g.timeToReachKeeper)
        {
            at = g.step(0.21666667f).position;
            g.advanceClocks();
        }
        EXPECT_NEAR(at.y, s.keeperLineY, 40.0f) << b.name;
        EXPECT_NEAR(at.x, f.keeperX, 25.0f) << b.name;
    }
}

TEST(DeliveryFlightTest, FullTossIsJudgedOnItsFlightBeforeTheBounce)
{
    const Bowling& b = kBowlers[0];
    // Pitched beyond the batsman and the stumps: a full toss at the stumps.
    DeliveryFlight f = flightFrom(b);
    bool hits = f.launch(b.speed, 0.0f, setupFor(pitchOnLine(b, W / 2, H / 2 + 260)));
    EXPECT_TRUE(f.isTossBall);
    EXPECT_LT(f.timeToReachWicket, f.timeToReachPitch);
    // Judged on the descending flight: the height where it meets the stumps'
    // line is the height the flight really has there.
    DeliveryFlight g = f;
    float heightAtStumps = 0;
    while (g.elapsedTime < g.timeToReachWicket)
    {
        g.step(0.21666667f);
        heightAtStumps = g.ballHeight;
        g.advanceClocks();
    }
    EXPECT_NEAR(f.stumpsHeight, heightAtStumps, 10.0f);
    EXPECT_EQ(hits, heightAtStumps < 50.0f);
}

TEST(DeliveryFlightTest, SpeedFigureAndLateShot)
{
    DeliveryFlight f = flightFrom(kBowlers[0]);
    f.launch(400.0f, 0.0f, setupFor(engine::Vec2(W / 2, H / 2 + 120)));
    EXPECT_FLOAT_EQ(f.lastballSpeed, 70.0f);
    f.launch(600.0f, 0.0f, setupFor(engine::Vec2(W / 2, H / 2 + 120)));
    EXPECT_FLOAT_EQ(f.lastballSpeed, 160.0f);
}

TEST(DeliveryFlightTest, AfterThePadTheBallRollsBackAndStops)
{
    DeliveryFlight f = flightFrom(kBowlers[0]);
    f.launch(600.0f, 0.0f, setupFor(engine::Vec2(W / 2, H / 2 + 120)));
    fly(f, f.timeToReachBatsman);
    float y0 = f.groundPosition.y;
    f.startAfterShot(200.0f, 70.0f);
    int steps = 0;
    while (!f.stepAfterShot() && steps < 2000) ++steps;
    EXPECT_LT(steps, 2000);
    EXPECT_LT(f.groundPosition.y, y0);
    EXPECT_FALSE(f.afterShotUpdate);

    // Already slower than 50 along the ground: stops on the first step.
    DeliveryFlight g = flightFrom(kBowlers[0]);
    g.startAfterShot(100.0f, 70.0f);
    EXPECT_TRUE(g.stepAfterShot());
}
