// The field view played through: catches, pick-ups and throws to both ends,
// run-outs, boundaries, pushes, the still-ball watchdog, and a seeded sweep
// over a thousand shots in which every ball ends.
#include <random>

#include "FieldingFixture.h"
#include "fielding/FeilderStates.h"
#include "fielding/FieldingTypes.h"

using engine::Vec2;

namespace {
constexpr int kBallFrameLimit = 60 * 60;  // a minute of play: every ball ends well before
}

// The fielder has about 45 to run, roughly 0.75 s at 60 a second, and is under the ball well
// before it lands at 1.2 s. Both passes play the same catch; only the answer about the no-ball
// differs.
TEST_F(FieldingTest, ACatchIsGivenOnTheCelebrationAndNotOnANoBall)
{
    for (bool noBall : {false, true})
    {
        SCOPED_TRACE(noBall ? "no-ball" : "fair ball");
        rig->newBall(0);
        // (400, 90, 45) lands first at (640, 664.85) after 1.2 s: fielder 0 stands 45 short.
        onlyFielderAt(Vec2(640.0f, 620.0f));
        // Set before the hit, so the answer is in place whenever the fielder asks during the ball.
        host().noBall = noBall;
        rig->hit(400.0f, 90.0f, 45.0f, 0.0f, true);
        FeilderManager* manager = FeilderManager::getInstance();
        EXPECT_EQ(manager->firstChaserIndex, 0);
        EXPECT_EQ(manager->mainFielder, fielder(0));
        // The state after the run is chosen when the ball is struck: the fielder runs first and
        // turns to the catch on arrival.
        EXPECT_EQ(fielder(0)->getNextState(), FEILDER_CATCH);
        EXPECT_FLOAT_EQ(host().catchHangTime, 1.2f);
        const int used = rig->playOut(kBallFrameLimit);
        EXPECT_LT(used, kBallFrameLimit);
        EXPECT_EQ(host().deadBalls, 1);
        EXPECT_EQ(host().out, !noBall);
        EXPECT_EQ(host().outType, noBall ? 0 : 7);
        // The catch is reported for the no-ball too; what the no-ball takes away is only the
        // dismissal.
        EXPECT_NE(std::find(host().calls.begin(), host().calls.end(), "catchTaken"),
                  host().calls.end());
        EXPECT_FALSE(rig->ball->isVisible());
        host().noBall = false;
    }
}

TEST_F(FieldingTest, PickUpAndThrowGoToTheNearerEndAndJudgeRunOuts)
{
    struct Case
    {
        const char* name;
        float direction;
        bool strikerEnd;
        bool running;
    };
    // Direction 0 keeps the ball level with the striker's wicket at y = 580. Direction 275 sends
    // it almost straight along -y, past the halfway line at y = 485, where the bowler's wicket at
    // y = 390 is nearer.
    for (const Case& c : {Case{"to the side, keeper's end, batsmen home", 0.0f, true, false},
                          Case{"to the side, keeper's end, batsmen running", 0.0f, true, true},
                          Case{"down the ground, bowler's end, running", 275.0f, false, true}})
    {
        SCOPED_TRACE(c.name);
        rig->newBall(0);
        rig->hit(700.0f, c.direction, 15.0f, 20.0f, true);
        FeilderManager* manager = FeilderManager::getInstance();
        ASSERT_NE(manager->mainFielder, nullptr);
        // Held from the hit onwards, so that the checks after the ball look at the fielder who
        // threw.
        Feilder* main = manager->mainFielder;
        int frames = 0;
        // Stepped frame by frame because the run has to be pressed at the moment the throw state
        // begins. A run needs about 126 steps, which leaves the batsmen between the creases when
        // the throw comes in.
        while (host().deadBalls == 0 && frames < kBallFrameLimit)
        {
            // The batsmen set off as the throw leaves the fielder's hand.
            if (c.running && main->getCurrentStateId() == FEILDER_THROW &&
                !rig->runner->getRules().isRunning())
                rig->runner->onRunBtn(nullptr);
            rig->frames(1);
            ++frames;
        }
        ASSERT_EQ(host().deadBalls, 1);
        // The flight can still be read after the ball has ended, which shows which end was chosen.
        EXPECT_EQ(main->throwState->getFlight().targetIsStrikerEnd(), c.strikerEnd);
        EXPECT_EQ(host().out, c.running);
        EXPECT_EQ(host().outType, c.running ? 9 : 0);
        EXPECT_FALSE(rig->host.throwBall->isVisible());
        EXPECT_EQ(main->getCurrentStateId(), FEILDER_IDLE);
    }
}

TEST_F(FieldingTest, BoundariesSetTheRunsAndCountForTheUserOnly)
{
    struct Case
    {
        float speed, direction, elevation;
        int runs;
        bool userBats;
        bool tutorial;  // the batting tutorial scores nothing
    };
    for (const Case& c :
         {Case{1200.0f, 90.0f, 30.0f, 6, true, false}, Case{1200.0f, 90.0f, 30.0f, 6, false, false},
          Case{1200.0f, 90.0f, 30.0f, 6, true, true}, Case{1500.0f, 0.0f, 8.0f, 4, true, false},
          Case{1500.0f, 0.0f, 8.0f, 4, false, false}, Case{1500.0f, 0.0f, 8.0f, 4, true, true}})
    {
        MainstateManager* state = MainstateManager::getInstance();
        state->setIsUserBatting(c.userBats);
        state->gameTutorialRms.battingTutorialDone = !c.tutorial;
        // The totals live in a singleton and carry on from case to case, so only the difference
        // made by this ball is compared.
        const int fours = state->getTotalFours();
        const int sixes = state->getTotalSixes();
        rig->newBall(0);
        // The batsmen are already running when the ball crosses the rope, and the result must
        // still be exactly 4 or 6, with nothing added for the run.
        rig->runner->onRunBtn(nullptr);
        rig->hit(c.speed, c.direction, c.elevation, 10.0f, true);
        rig->playOut(kBallFrameLimit);
        EXPECT_EQ(host().deadBalls, 1);
        EXPECT_EQ(rig->runner->getRunsTaken(), c.runs);
        // The runs are given in all six cases, but the career of fours and sixes grows only when
        // the user bats outside the tutorial.
        const bool counted = c.userBats && !c.tutorial;
        EXPECT_EQ(state->getTotalSixes() - sixes, c.runs == 6 && counted ? 1 : 0);
        EXPECT_EQ(state->getTotalFours() - fours, c.runs == 4 && counted ? 1 : 0);
        EXPECT_GT(host().sixDistance, 0.0f);
        // Once the runs are fixed Run does nothing and is hidden.
        rig->runner->onRunBtn(nullptr);
        EXPECT_FALSE(rig->runner->getRules().isRunning());
        EXPECT_FALSE(rig->runner->getRunButton()->isVisible());
    }
}

TEST_F(FieldingTest, APushEndsWithinTwoSecondsWithoutAChase)
{
    for (int shot : {4, 12})
    {
        rig->newBall(0);
        // Set before the hit, which is where the shot decides that nobody is sent after the ball.
        host().shot = shot;
        rig->hit(150.0f, 250.0f, 2.0f, 20.0f, true);
        EXPECT_TRUE(FeilderManager::getInstance()->chasers.empty());
        const int used = rig->playOut(kBallFrameLimit);
        EXPECT_EQ(host().deadBalls, 1);
        EXPECT_LE(used, 127);
        EXPECT_EQ(rig->ground->getCurrentGroundView(), BOWLING_VIEW);
    }
    host().shot = 0;
}

TEST_F(FieldingTest, AStillBallThatNobodyChasesIsFetched)
{
    rig->newBall(0);
    rig->hit(700.0f, 0.0f, 15.0f, 20.0f, true);
    // Every chaser gives up while the ball is still rolling.
    rig->frames(60);
    // Leaves the ball without any fielder on his way, so it can only end if someone is sent again.
    for (Feilder* f : FeilderManager::getInstance()->chasers) f->ChangeFeilderState(FEILDER_IDLE);
    const int used = rig->playOut(kBallFrameLimit);
    EXPECT_LT(used, kBallFrameLimit);
    EXPECT_EQ(host().deadBalls, 1);
    // Proves that the ball ended through this rescue and not in some other way.
    EXPECT_TRUE(engine::logContains("sent to a still ball"));
}

TEST_F(FieldingTest, FieldersGoHomeIdleAndAZeroRunGivesNoNaN)
{
    rig->newBall(3);
    // Read right after the new ball, while the fielder still stands on his placement.
    const Vec2 home = fielder(2)->getFigurePosition();
    fielder(2)->setRunDirection(0);
    fielder(2)->ChangeFeilderState(FEILDER_RUN);
    fielder(2)->setFeilderTargetEvents(home + Vec2(50.0f, 0.0f));
    // 30 updates of 0.016 s are 0.48 s, too short for a run of 50, so he is still away from his
    // place when the state changes.
    for (int i = 0; i < 30; ++i) fielder(2)->update(0.016f);
    fielder(2)->ChangeFeilderState(FEILDER_THROW);
    fielder(2)->ChangeFeilderState(FEILDER_HOME);
    // Going home has to undo both the distance run and the figure left by the run and the throw.
    EXPECT_EQ(fielder(2)->getFigurePosition(), home);
    EXPECT_EQ(fielder(2)->animation->getCurrentArmatureIndex(), FEILDER_ARM_IDLE);

    // A chase to the very spot the fielder stands on.
    fielder(3)->ChangeFeilderState(FEILDER_RUN);
    fielder(3)->setFeilderTargetEvents(fielder(3)->getFigurePosition());
    // The next state is what he takes up on arrival. With no distance to run, five updates are
    // enough to get there.
    fielder(3)->setNextState(FEILDER_IDLE);
    for (int i = 0; i < 5; ++i) fielder(3)->update(0.016f);
    const Vec2 p = fielder(3)->getFigurePosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(fielder(3)->getCurrentStateId(), FEILDER_IDLE);
}

// Every kind of shot, both sides batting, every placement: every ball ends
// within a minute of play, exactly once, and no live ball lies still with
// nobody on his way to it.
TEST_F(FieldingTest, SeededSweepOfAThousandShotsEveryBallEnds)
{
    // Fixed seeds for the test's generator and the engine's own make a failing shot repeatable.
    // The standard fixes the numbers of mt19937 but not those of the distributions, so another
    // standard library plays other shots.
    std::mt19937 gen(20261231);
    engine::seedRandom(7);
    std::uniform_real_distribution<float> speed(0.0f, 1600.0f), direction(0.0f, 360.0f),
        elevation(-5.0f, 60.0f), height(0.0f, 60.0f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> set(0, 15), animation(20, 70);
    int longest = 0;
    int sixes = 0, fours = 0, catches = 0, runOuts = 0;
    for (int shotIndex = 0; shotIndex < 1000; ++shotIndex)
    {
        const bool userBats = unit(gen) < 0.5f;
        MainstateManager::getInstance()->setIsUserBatting(userBats);
        rig->newBall(set(gen));
        const float kind = unit(gen);
        host().shot = kind < 0.08f ? 4 : 0;
        host().noBall = unit(gen) < 0.05f;
        rig->shotAnimationFrames = animation(gen);
        // Separate initialisers are evaluated in order. Drawn as arguments of hit, the four
        // numbers could come in any order.
        const float s = speed(gen), d = direction(gen), e = elevation(gen), h = height(gen);
        SCOPED_TRACE(testing::Message()
                     << "shot " << shotIndex << ": " << s << ", " << d << ", " << e << ", " << h);
        rig->hit(s, d, e, h, userBats);
        // The second number is drawn only when the user bats, so any change to the draws shifts
        // all the shots after it.
        const bool userRuns = userBats && unit(gen) < 0.5f;
        int frames = 0;
        int stillAndAlone = 0;
        while (host().deadBalls == 0 && frames < kBallFrameLimit)
        {
            if (userRuns && frames == 30)
                rig->runner->onRunBtn(nullptr);
            rig->frames(1);
            ++frames;
            bool someoneComing = false;
            // Any chaser who is not idle counts as coming, whatever he is doing.
            for (Feilder* f : FeilderManager::getInstance()->chasers)
                someoneComing = someoneComing || f->getCurrentStateId() != FEILDER_IDLE;
            if (rig->ball->getIsResting() && rig->ball->getIsFieldView() && !someoneComing)
                ++stillAndAlone;
            else
                stillAndAlone = 0;
            // Two frames of grace give the watchdog time to send somebody; the count starts again
            // as soon as the ball moves or a fielder sets off.
            ASSERT_LE(stillAndAlone, 2) << "a live ball lies still and nobody fetches it";
        }
        ASSERT_EQ(host().deadBalls, 1) << "after " << frames << " frames";
        longest = std::max(longest, frames);
        // A few more frames: nothing books the ball twice.
        rig->frames(90);
        ASSERT_EQ(host().deadBalls, 1);
        const int runs = rig->runner->getRunsTaken();
        // Each comparison adds 1 or 0, so these are plain counts over the whole sweep.
        sixes += runs == 6;
        fours += runs == 4;
        catches += host().outType == 7;
        runOuts += host().outType == 9;
    }
    host().shot = 0;
    EXPECT_LT(longest, kBallFrameLimit);
    // The sweep covers every way a ball ends.
    EXPECT_GT(sixes, 0);
    EXPECT_GT(fours, 0);
    EXPECT_GT(catches, 0);
    EXPECT_GT(runOuts, 0);
    // Goes into the test report, where a slow growth of the longest ball can be seen long before
    // the limit is reached.
    RecordProperty("longest_ball_frames", longest);
}
