// The field view's rules without any node or director: the struck ball's plan
// and its stepping, the boundary calls, facings, runs, throws, the chase, the
// run strip's counting, the preset placements and the manual page's glide.
#include <gtest/gtest.h>

#include <cmath>

#include "fielding/FieldRules.h"

using namespace fieldrules;
using engine::Vec2;

namespace {
// The rope is an ellipse around C that reaches 820 to either side, as far as x = 1460 on the
// right, so a ball can leave the 1280 wide window and still be in play. The y values expected
// below fit a half-axis of 480 the other way.
const FieldGeometry kField;  // 1280 x 720: C = (640, 360), O = (640, 580)

enum class Ends { STOP, FOUR, SIX };

// Sorts a plan by its first landing: a ball that ends outside is a six when even that point lies
// past the rope, and a four when it came down inside and crossed later.
Ends outcomeOf(const BallPlan& plan)
{
    if (!plan.endsOutside())
        return Ends::STOP;
    return kField.isOutside(plan.pathPoints().front()) ? Ends::SIX : Ends::FOUR;
}
}  // namespace

// A worked example. The ball starts at O and direction 90 runs along +y, so x stays 640 and the
// first landing is 580 + 100 * cos 45 * 1.2 = 664.85.
TEST(FieldBallPlan, FirstLandingsOfAKnownShot)
{
    BallPlan plan;
    plan.plan(kField, 400.0f, 90.0f, 45.0f, 0.0f);
    // Segments 0 and 1 are indexed below, so a shorter plan has to end the test here.
    ASSERT_GE(plan.segments().size(), 2u);
    // Field speed 100 at 45 degrees: 74 steps down plus the first flight's extra step.
    EXPECT_EQ(plan.segments()[0].steps, 75);
    // 75 steps of 0.016 s.
    EXPECT_NEAR(plan.pathTimes()[0], 1.2f, 1e-5f);
    EXPECT_NEAR(plan.pathPoints()[0].x, 640.0f, 1e-3f);
    EXPECT_NEAR(plan.pathPoints()[0].y, 664.85f, 0.01f);
    // The value is squared, with 1 on the rope: (664.85 - 360) / 480 = 0.635, and 0.635 * 0.635 =
    // 0.403.
    EXPECT_NEAR(kField.ellipseValue(plan.pathPoints()[0]), 0.403f, 0.001f);
    EXPECT_EQ(plan.segments()[1].steps, 30);
    // Path times count from the hit, not from the landing before: 75 + 30 = 105 steps give 1.68 s.
    // The second flight covers about 33.75 in 0.48 s, slightly slower over the ground than the
    // first.
    EXPECT_NEAR(plan.pathTimes()[1], 1.68f, 1e-5f);
    EXPECT_NEAR(plan.pathPoints()[1].y, 698.6f, 0.05f);
}

TEST(FieldBallPlan, OutcomesOfShotsAsATable)
{
    struct Case
    {
        float speed, direction, elevation, height;
        Ends ends;
    };
    // The distance from O to the rope depends on the direction: about 260 along direction 90 (580
    // to 840) but about 700 along 270 (580 to -120). The same speed can therefore be a six one way
    // and stay inside the other way.
    const Case cases[] = {
        {1200.0f, 90.0f, 30.0f, 0.0f, Ends::SIX},  // over the rope on the full
        {1300.0f, 0.0f, 35.0f, 20.0f, Ends::SIX},
        {1500.0f, 270.0f, 25.0f, 40.0f, Ends::SIX},  // straight back over the bowler
        {1500.0f, 0.0f, 8.0f, 10.0f, Ends::FOUR},    // along the ground to the side
        {1100.0f, 0.0f, 15.0f, 0.0f, Ends::FOUR},
        {400.0f, 90.0f, 45.0f, 0.0f, Ends::STOP},  // a lob that rolls to a stop
        {700.0f, 0.0f, 15.0f, 20.0f, Ends::STOP},
        {8.0f, 90.0f, 10.0f, 0.0f, Ends::STOP},  // a gentle tap stops, never rolls for four
        {0.0f, 45.0f, 0.0f, 0.0f, Ends::STOP},
    };
    for (const Case& c : cases)
    {
        BallPlan plan;
        plan.plan(kField, c.speed, c.direction, c.elevation, c.height);
        SCOPED_TRACE(testing::Message() << c.speed << " at " << c.direction << "/" << c.elevation);
        EXPECT_EQ(outcomeOf(plan), c.ends);
        // The plan's own flag and the landing point read by outcomeOf must agree, for fours and
        // stops as well as for sixes.
        EXPECT_EQ(plan.isSixOnTheFull(), c.ends == Ends::SIX);
        if (c.ends == Ends::SIX)
        {
            // The path of a six ends at the landing beyond the rope, so there is no later point a
            // fielder could plan for.
            EXPECT_EQ(plan.pathPoints().size(), 1u);
        }
    }
}

// The fielders plan on the landing points; the stepped ball must stand on each
// of them at the planned step, and never speed up.
TEST(FieldBallPlan, SteppedBallFollowsThePlannedPathForEveryKindOfShot)
{
    // 17 speeds, 16 directions and 6 elevations make 1632 plans. The range takes in speed 0 and
    // elevations below the horizontal, the inputs closest to a flight of no length.
    for (float speed = 0.0f; speed <= 1600.0f; speed += 97.0f)
        for (float direction = 0.0f; direction < 360.0f; direction += 23.0f)
            for (float elevation = -5.0f; elevation <= 60.0f; elevation += 13.0f)
            {
                BallPlan plan;
                plan.plan(kField, speed, direction, elevation, 30.0f);
                ASSERT_FALSE(plan.segments().empty());
                // Strictly below the limit: the ball came to its end by itself and not because the
                // segments ran out.
                ASSERT_LT(plan.segments().size(), static_cast<size_t>(BallPlan::kMaxSegments));
                // Seeded with the first segment's own speed, so the first comparison holds
                // trivially and the later ones compare neighbours.
                float lastSpeed = plan.segments().front().groundSpeed;
                float lastDistance = 0.0f;
                for (size_t i = 0; i < plan.segments().size(); ++i)
                {
                    const BallSegment& seg = plan.segments()[i];
                    // Segment i and path point i belong together: the point is where the ball
                    // stands on the segment's last step.
                    ASSERT_EQ(plan.pointAt(seg.endStep), plan.pathPoints()[i]);
                    ASSERT_FLOAT_EQ(plan.pathTimes()[i], BallPlan::timeOfSteps(seg.endStep));
                    ASSERT_LE(seg.groundSpeed, lastSpeed);
                    lastSpeed = seg.groundSpeed;
                }
                // Runs five steps past the end, where the distance must stay finite and must not
                // fall back.
                for (int step = 0; step <= plan.totalSteps() + 5; ++step)
                {
                    const float d = plan.distanceAt(step);
                    ASSERT_TRUE(std::isfinite(d) && std::isfinite(plan.heightAt(step)));
                    // The ball never rolls backwards; the small slack is for float rounding where
                    // one segment hands over to the next.
                    ASSERT_GE(d, lastDistance - 1e-3f);
                    lastDistance = d;
                }
                // Long after the plan has run out the ball still lies on its last point, so a
                // caller may keep stepping without checking the end.
                EXPECT_EQ(plan.pointAt(plan.totalSteps() + 100), plan.pathPoints().back());
            }
}

TEST(FieldBallPlan, BoundaryCallsFourOnTheCrossingAndSixOnTheFull)
{
    struct Case
    {
        float speed, direction, elevation;
        BoundaryCall call;
    };
    const Case cases[] = {
        {1500.0f, 0.0f, 8.0f, BoundaryCall::FOUR},
        {1200.0f, 90.0f, 30.0f, BoundaryCall::SIX},
        {400.0f, 90.0f, 45.0f, BoundaryCall::NONE},
    };
    for (const Case& c : cases)
    {
        BallPlan plan;
        plan.plan(kField, c.speed, c.direction, c.elevation, 0.0f);
        // The judge remembers that it has called, so each ball needs a fresh one.
        BoundaryJudge judge;
        int crossing = -1;
        // The loop goes on after the call and ten steps past the plan's end. A judge that repeated
        // its call on a ball still lying outside would fail on the crossing check.
        for (int step = 1; step <= plan.totalSteps() + 10; ++step)
        {
            const BoundaryCall call = judge.step(plan, kField, step);
            if (call != BoundaryCall::NONE)
            {
                EXPECT_EQ(crossing, -1) << "called twice";
                crossing = step;
                EXPECT_EQ(call, c.call);
            }
        }
        if (c.call == BoundaryCall::NONE)
        {
            EXPECT_EQ(crossing, -1);
            continue;
        }
        // Also makes crossing - 1 a valid step for the check below.
        ASSERT_GT(crossing, 0);
        // The call comes on the very first step outside: the ball is out on this step and was
        // still in on the one before.
        EXPECT_TRUE(kField.isOutside(plan.pointAt(crossing)));
        EXPECT_FALSE(kField.isOutside(plan.pointAt(crossing - 1)));
        // What separates the two calls is whether the ball has landed yet when it crosses. A six
        // is called in the air at the rope, at the latest on the landing step, and a four only
        // after the first segment is over.
        if (c.call == BoundaryCall::FOUR)
            EXPECT_GT(crossing, plan.segments()[0].endStep);
        else
            EXPECT_LE(crossing, plan.segments()[0].endStep);
    }
    // (cx + 820, cy) lies on the rope: not outside.
    EXPECT_FALSE(kField.isOutside(Vec2(640.0f + 820.0f, 360.0f)));
    // Half a unit further is outside, so the rope itself counts as inside.
    EXPECT_TRUE(kField.isOutside(Vec2(640.0f + 820.5f, 360.0f)));
}

TEST(FielderFacing, EightSymmetricSectors)
{
    struct Case
    {
        Vec2 move;
        int facing;
    };
    // The sectors are not equal slices of 45 degrees. (0.8, 0.6) lies 36.9 degrees off the x axis
    // and still gives 7, whereas 60 degrees gives the diagonal 6 and 84 degrees gives 2. Mirrored
    // moves give mirrored facings, and no move at all falls back to 1.
    const Case cases[] = {
        {{1, 0}, 7},          {{0.8f, 0.6f}, 7},   {{0.5f, 0.866f}, 6},  {{0.5f, -0.866f}, 5},
        {{0, 1}, 2},          {{0.1f, 0.995f}, 2}, {{-0.1f, 0.995f}, 2}, {{0, -1}, 1},
        {{0.1f, -0.995f}, 1}, {{-1, 0}, 0},        {{-0.5f, 0.866f}, 3}, {{-0.5f, -0.866f}, 4},
        {{0, 0}, 1},
    };
    const Vec2 from(300.0f, 200.0f);
    for (const Case& c : cases)
        EXPECT_EQ(fielderFacing(from, from + c.move * 50.0f), c.facing)
            << c.move.x << ", " << c.move.y;
}

// A run of 120 at 60 a second takes 2 s, and the release signal is due half a second before
// arrival, at 1.5 s.
TEST(FielderRun, TimesReleaseArrivalAndEdge)
{
    RunMotion run;
    run.start(Vec2(640.0f, 360.0f), Vec2(760.0f, 360.0f));
    EXPECT_FLOAT_EQ(run.time(), 2.0f);
    int steps = 0;
    float firstRelease = -1.0f;
    for (;;)
    {
        bool release = false;
        // Taken before the step, because the release is judged on the time at which the step
        // begins.
        const float before = run.elapsed();
        const RunMotion::Result r = run.step(kField, &release);
        // Keeps the first signal only; the test leaves open whether later steps raise it again.
        if (release && firstRelease < 0.0f)
            firstRelease = before;
        if (r == RunMotion::Result::ARRIVED)
            break;
        ASSERT_EQ(r, RunMotion::Result::MOVED);
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_GE(firstRelease, 1.5f);
    EXPECT_LT(firstRelease, 1.5f + kStep);
    // Arrival is reported by the step that goes past the full time, and the runner may then be
    // short of the target by no more than one step.
    EXPECT_GT(run.elapsed(), 2.0f);
    EXPECT_LE(run.target().x - run.position().x, 60.0f * kStep + 1e-3f);

    // Already on the point: arrives at once, no NaN.
    RunMotion still;
    still.start(Vec2(500.0f, 300.0f), Vec2(500.0f, 300.0f));
    // A distance of zero gives a time of zero, and normalising the direction would divide by zero,
    // which is what the finite checks below guard against.
    EXPECT_EQ(still.time(), 0.0f);
    RunMotion::Result r = RunMotion::Result::MOVED;
    for (int i = 0; i < 3 && r == RunMotion::Result::MOVED; ++i) r = still.step(kField);
    EXPECT_EQ(r, RunMotion::Result::ARRIVED);
    EXPECT_TRUE(std::isfinite(still.position().x) && std::isfinite(still.position().y));

    // Towards a point beyond the rope: stops inside.
    RunMotion edge;
    edge.start(Vec2(1440.0f, 360.0f), Vec2(1600.0f, 360.0f));
    // r still holds ARRIVED from the run before, which lets this loop start. The rope is 20 away
    // at x = 1460, a third of a second at 60 a second, so 200 steps are ample.
    for (int i = 0; i < 200 && r != RunMotion::Result::STOPPED_AT_EDGE; ++i) r = edge.step(kField);
    EXPECT_EQ(r, RunMotion::Result::STOPPED_AT_EDGE);
    // The step that would cross the rope must not leave the fielder on the far side of it.
    EXPECT_FALSE(kField.isOutside(edge.position()));
}

TEST(FielderThrow, TimesTargetsAndLanding)
{
    struct TimeCase
    {
        float x, time, apex;
    };
    // Time and apex are straight lines through the first two rows, continued beyond them without a
    // clamp. For 1000 the time is 2.5 + 350 * 1.95 / 550 = 3.741 and the apex 75 + 350 * 50 / 550
    // = 106.8; even at distance 0 a throw takes 0.1955 s.
    for (const TimeCase& c : {TimeCase{100, 0.55f, 25}, TimeCase{650, 2.5f, 75},
                              TimeCase{1000, 3.741f, 106.8f}, TimeCase{0, 0.1955f, 15.9f}})
    {
        auto [t, h] = throwTimeAndApex(c.x);
        EXPECT_NEAR(t, c.time, 0.001f);
        EXPECT_NEAR(h, c.apex, 0.1f);
    }
    struct TargetCase
    {
        Vec2 from;
        bool strikerEnd;
    };
    // W1 = (640, 580) striker's end, W2 = (640, 390) bowler's end; halfway goes to W2.
    for (const TargetCase& c : {TargetCase{{640, 800}, true}, TargetCase{{300, 200}, false},
                                TargetCase{{100, 485}, false}, TargetCase{{1100, 580}, true},
                                TargetCase{{200, 390}, false}})
    {
        ThrowFlight flight;
        // The time is always worked out from the striker's wicket, even for throws that go to the
        // other end. From (200, 390) that distance is about 479 while the target is 440 away, so
        // the flight has to fit its ground speed to the time it is given.
        auto [t, h] = throwTimeAndApex(c.from.distance(kField.strikerWicket()));
        flight.start(c.from, kField, t, h);
        EXPECT_EQ(flight.targetIsStrikerEnd(), c.strikerEnd) << c.from.x << ", " << c.from.y;
        int steps = 0;
        float peak = 0.0f;
        while (!flight.step())
        {
            peak = std::max(peak, flight.height());
            ASSERT_LT(++steps, 1000);
        }
        // The step that lands is not counted by the loop, hence a slack of two steps.
        EXPECT_NEAR(steps * kStep, t, 2 * kStep);
        // The throw leaves the hand at height 5 and the apex is measured from there.
        EXPECT_NEAR(peak, 5.0f + h, 1.0f);
        EXPECT_LT(flight.position().distance(flight.target()),
                  3.0f * flight.groundSpeed() * kStep + 1.0f);
    }
}

TEST(ChasePlanner, CatchPickUpAndOutOfReach)
{
    ChasePlanner planner;
    // A landing 60 from the nearest fielder at 1.2 s: reachable, the three nearest run.
    const std::vector<Vec2> fielders = {{100, 100}, {700, 700}, {640, 600}, {580, 664}, {640, 724}};
    const std::vector<Vec2> points = {{640, 664}, {640, 700}};
    const std::vector<float> times = {1.2f, 1.68f};
    // Fielders 3 and 4 stand 60 from the first landing, fielder 2 stands 64 and fielder 1 almost
    // 70. A run of 60 takes 1 s, and the ball lands after 1.2 s, which leaves the start delay of
    // 0.2 s.
    ChasePlan p = planner.plan(fielders, points, times);
    EXPECT_EQ(p.pathIndex, 0);
    EXPECT_TRUE(p.catchIt);
    EXPECT_EQ(p.commentary, ChaseCommentary::CATCH);
    EXPECT_FLOAT_EQ(p.commentaryTime, 1.2f);
    EXPECT_NEAR(p.startDelay, 0.2f, 1e-4f);
    ASSERT_EQ(p.chasers.size(), 3u);
    // Three at exactly 60: all kept, later ones first, as the nearest search does.
    EXPECT_EQ(p.chasers, (std::vector<int>{4, 3, 2}));

    // The first landing is out of reach, the second is not.
    const std::vector<Vec2> far = {{100, 100}, {640, 760}};
    // Fielder 1 needs 96 / 60 = 1.6 s to the first landing, too long for 1.2 s, but only 1 s to
    // the second at 1.68 s. The ball has bounced by then, so it is fielded and not caught.
    p = planner.plan(far, points, times);
    EXPECT_EQ(p.pathIndex, 1);
    EXPECT_FALSE(p.catchIt);
    EXPECT_EQ(p.commentary, ChaseCommentary::FIELDING);
    EXPECT_EQ(p.chasers.size(), 2u);  // fewer than three fielders: all chase

    // Nothing in reach: the nearest to the last landing run there, at once.
    const std::vector<Vec2> away = {{100, 100}, {200, 150}, {150, 120}, {1200, 100}};
    // The closest fielder is about 704 from the last landing, nearly 12 s of running. A path index
    // of -1 marks that no landing can be met, and the negative delay means no waiting.
    p = planner.plan(away, points, times);
    EXPECT_EQ(p.pathIndex, -1);
    EXPECT_EQ(p.commentary, ChaseCommentary::FOUR);
    EXPECT_EQ(p.landings, 2);
    EXPECT_LT(p.startDelay, 0.0f);
    EXPECT_EQ(p.point, points.back());
    EXPECT_EQ(p.chasers.size(), 3u);

    // No fielders or no path: nobody chases, nothing is read.
    EXPECT_TRUE(planner.plan({}, points, times).chasers.empty());
    EXPECT_TRUE(planner.plan(fielders, {}, {}).chasers.empty());
    // Without fielders the search returns -1, which a caller must test before using it as an
    // index.
    EXPECT_EQ(ChasePlanner::nearest({}, Vec2()), -1);
}

TEST(ChasePlannerTest, TheNearestFielderAndATieGoingToTheLaterOne)
{
    struct Case
    {
        const char* name;
        std::vector<Vec2> fielders;
        Vec2 point;
        int nearest;
    };
    const Case cases[] = {
        {"one fielder", {{300, 200}}, {0, 0}, 0},
        {"the first is nearer", {{0, 1}, {0, 2}}, {0, 0}, 0},
        {"the last is nearer", {{0, 3}, {0, 2}, {1, 1}}, {0, 0}, 2},
        {"a tie of two goes to the later", {{0, 0}, {10, 0}}, {5, 0}, 1},
        {"a tie of three goes to the last of them",
         {{0, 10}, {10, 0}, {0, -10}, {100, 100}},
         {0, 0},
         2},
        {"a tie behind a nearer fielder changes nothing", {{3, 0}, {0, 8}, {8, 0}}, {0, 0}, 0},
        {"a fielder on the point", {{4, 4}, {9, 9}, {4, 4}, {5, 5}}, {4, 4}, 2},
    };
    // A later fielder at the same distance replaces the earlier one, so the order of the list
    // decides who is picked. In the tie of three, 0, 1 and 2 are all 10 away and 2 wins.
    for (const Case& c : cases)
        EXPECT_EQ(ChasePlanner::nearest(c.fielders, c.point), c.nearest) << c.name;
}

TEST(RunningBetweenWickets, RunAndCancelRulesAsATable)
{
    using Who = RunningBetweenWickets::Who;
    // A run takes about 126 steps, so 30 is about a quarter of the pitch, 60 is nearly halfway,
    // and 200 finishes any run under way with idle steps to spare.
    enum Act { RUN, CANCEL, BOUNDARY4, STEPS_30, STEPS_60, STEPS_200 };
    struct Case
    {
        const char* name;
        Who who;
        std::vector<Act> acts;
        int runs;
        bool safe;
        bool running;
    };
    // Two rows show what a boundary does to safety: called in mid-run it stops the batsmen where
    // they are, so they stay unsafe, while called before any run it leaves them safe. The later
    // presses change nothing in either case.
    const Case cases[] = {
        {"one run", Who::USER, {RUN, STEPS_200}, 1, true, false},
        {"run then cancel halfway", Who::USER, {RUN, STEPS_60, CANCEL, STEPS_200}, 0, true, false},
        // Run again clears the cancel: reaching the crease they came back to is a run.
        {"run, cancel, run again while going back",
         Who::USER,
         {RUN, STEPS_60, CANCEL, STEPS_30, RUN, STEPS_200},
         1,
         true,
         false},
        // A second Cancel while they go back does not turn them again.
        {"cancel twice", Who::USER, {RUN, STEPS_30, CANCEL, CANCEL, STEPS_60}, 0, true, false},
        // ... and Run does not turn them: they are home 30 steps later, not 95.
        {"run again keeps them going back",
         Who::USER,
         {RUN, STEPS_60, CANCEL, STEPS_30, RUN, STEPS_60},
         1,
         true,
         false},
        // The second Cancel turns them forward again, cancelled: no run at the far crease.
        {"run, cancel, run, cancel",
         Who::USER,
         {RUN, STEPS_60, CANCEL, STEPS_30, RUN, CANCEL, STEPS_200},
         0,
         true,
         false},
        {"run, cancel, run, cancel online",
         Who::ONLINE,
         {RUN, STEPS_60, CANCEL, STEPS_30, RUN, CANCEL, STEPS_200},
         0,
         true,
         false},
        {"run, cancel, run, then one run more",
         Who::USER,
         {RUN, STEPS_60, CANCEL, STEPS_30, RUN, STEPS_200, RUN, STEPS_200},
         2,
         true,
         false},
        {"two runs by two presses", Who::USER, {RUN, STEPS_200, RUN, STEPS_200}, 2, true, false},
        {"cancel with nothing running", Who::USER, {CANCEL, STEPS_200}, 0, true, false},
        {"boundary mid-run fixes four",
         Who::USER,
         {RUN, STEPS_60, BOUNDARY4, RUN, STEPS_200},
         4,
         false,
         false},
        {"run after a boundary is ignored",
         Who::ONLINE,
         {BOUNDARY4, RUN, STEPS_200, CANCEL},
         4,
         true,
         false},
        {"online run by the peer", Who::ONLINE, {RUN, STEPS_200}, 1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunningBetweenWickets strip;
        strip.setWho(c.who);
        strip.reset();
        for (Act a : c.acts)
        {
            switch (a)
            {
                case RUN:
                    strip.run();
                    break;
                case CANCEL:
                    strip.cancel();
                    break;
                case BOUNDARY4:
                    // Fixed runs replace whatever was run and close the strip: the buttons go, and
                    // both calls report that they did nothing.
                    strip.fixRuns(4);
                    EXPECT_FALSE(strip.buttonsShown(true));
                    EXPECT_FALSE(strip.run());
                    EXPECT_FALSE(strip.cancel());
                    break;
                case STEPS_30:
                case STEPS_60:
                case STEPS_200:
                    // Steps are also taken when nobody runs, and those must not add a run.
                    for (int i = 0; i < (a == STEPS_30 ? 30 : a == STEPS_60 ? 60 : 200); ++i)
                        strip.step();
                    break;
            }
        }
        EXPECT_EQ(strip.runsTaken(), c.runs);
        EXPECT_EQ(strip.isSafe(), c.safe);
        EXPECT_EQ(strip.isRunning(), c.running);
    }
}

TEST(RunningBetweenWickets, OneRunTakesAbout126StepsAndTheComputerRunsToItsTarget)
{
    RunningBetweenWickets strip;
    strip.reset();
    strip.run();
    int steps = 0;
    while (strip.runsTaken() == 0)
    {
        strip.step();
        ASSERT_LT(++steps, 400);
    }
    // Counted from the press to the step on which the run is added.
    EXPECT_NEAR(steps, 126, 1);

    strip.setWho(RunningBetweenWickets::Who::COMPUTER);
    strip.reset();
    // The return value is the number of runs the computer sets out for. It runs them back to back
    // without another press, so the strip is busy for 2 * 126 = 252 steps and unsafe until the
    // last crease.
    EXPECT_EQ(strip.startComputer(4.5f, 0.2f), 2);
    EXPECT_FALSE(strip.isSafe());
    steps = 0;
    while (strip.isRunning())
    {
        strip.step();
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_EQ(strip.runsTaken(), 2);
    EXPECT_TRUE(strip.isSafe());
    EXPECT_NEAR(steps, 252, 2);

    strip.reset();
    // A target of 0 starts nothing, and the batsmen stay safe in their creases.
    EXPECT_EQ(strip.startComputer(1.5f, 0.3f), 0);
    EXPECT_FALSE(strip.isRunning());
    EXPECT_TRUE(strip.isSafe());
}

TEST(Placements, TableValuesAndEveryFielderInsideTheRope)
{
    EXPECT_EQ(PlacementTable::point(0, 0), Vec2(202, 147));
    EXPECT_EQ(PlacementTable::point(0, 1), Vec2(205, 259));
    EXPECT_EQ(PlacementTable::point(0, 8), Vec2(319, 241));
    EXPECT_EQ(PlacementTable::point(7, 2), Vec2(62, 105));
    EXPECT_EQ(PlacementTable::point(15, 10), Vec2(254, 103));
    const engine::Size map(400.0f, 400.0f);
    for (const engine::Size window : {engine::Size(1280, 720), engine::Size(800, 480)})
    {
        // The rope is judged for the same window the points are mapped to, so both sizes are
        // checked in their own scale.
        FieldGeometry g;
        g.window = window;
        for (int set = 0; set < PlacementTable::kSets; ++set)
        {
            // From set 1 on, the first two entries are the same in every set; set 0 has its own
            // two, checked above. The rope check below starts at entry 2 and leaves both out.
            if (set > 0)
            {
                EXPECT_EQ(PlacementTable::point(set, 0), Vec2(200, 149));
                EXPECT_EQ(PlacementTable::point(set, 1), Vec2(200, 300));
            }
            for (int e = 2; e < PlacementTable::kPoints; ++e)
            {
                const Vec2 p =
                    PlacementTable::toFieldView(PlacementTable::point(set, e), map, window);
                // 0.95 instead of 1 keeps every fielder clearly inside and not just on the rope.
                EXPECT_LT(g.ellipseValue(p), 0.95f) << "set " << set << " entry " << e;
            }
        }
    }
    EXPECT_FALSE(PlacementTable::isValidSet(-1));
    EXPECT_FALSE(PlacementTable::isValidSet(16));
    EXPECT_TRUE(PlacementTable::isValidSet(15));
}

TEST(ManualPlacementGlide, MovesAtTwoHundredStaysInsideAndEndsAZeroMove)
{
    const engine::Size picture(400.0f, 400.0f);
    MarkerGlide glide;
    glide.start(Vec2(200, 200), Vec2(300, 200));
    int steps = 0;
    while (!glide.step(picture)) ASSERT_LT(++steps, 100);
    // The step that ends the glide returns true and is not counted, hence the + 1. At 200 a second
    // a step is 3.2, and 100 / 3.2 = 31.25 rounds up to 32 steps.
    EXPECT_EQ(steps + 1, 32);
    EXPECT_FALSE(glide.isMoving());
    EXPECT_GE(glide.markerPosition().x, 300.0f);
    // The marker may pass its target by less than one step: 32 * 3.2 = 102.4 puts it at about
    // 302.4.
    EXPECT_LT(glide.markerPosition().x, 303.2f);

    glide.start(Vec2(200, 200), Vec2(200, 420));  // beyond the circle of radius 200
    while (!glide.step(picture))
        ;
    // The target is 220 from the centre, so the glide ends on the last step inside the circle: 62
    // * 3.2 = 198.4, while one more would give 201.6.
    EXPECT_LT(glide.markerPosition().distance(Vec2(200, 200)), 200.0f);
    EXPECT_GT(glide.markerPosition().distance(Vec2(200, 200)), 196.0f);

    glide.start(Vec2(50, 60), Vec2(50, 60));
    // A move of no length is over as soon as it starts, without a single step.
    EXPECT_FALSE(glide.isMoving());
    EXPECT_EQ(glide.markerPosition(), Vec2(50, 60));
}
