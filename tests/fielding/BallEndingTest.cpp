// The outcome the field view hands on when it ends a ball: the catcher and the
// run-out throw write the dismissal into the ball in play, the run strip its
// runs (the batsmen's or the boundary's), and the no-ball the delivery wrote
// stays. Each ball kind is played through the real fielders, field ball and
// run strip.
#include "FieldingFixture.h"
#include "fielding/FeilderStates.h"
#include "fielding/FieldingTypes.h"
#include "play/BallInPlay.h"

using engine::Vec2;

namespace {
constexpr int kBallFrameLimit = 60 * 60;

enum class Kind { FAIR, NO_BALL, FREE_HIT };
enum class Play { CATCH, RUN_OUT, ONE_RUN, FOUR, SIX, PUSH };

const char* kindName(Kind k)
{
    return k == Kind::FAIR ? "fair ball" : k == Kind::NO_BALL ? "no-ball" : "free hit";
}
}  // namespace

TEST_F(FieldingTest, TheBallEndsWithTheOutcomeEachPartWrote)
{
    struct Case
    {
        const char* name;
        Play play;
        bool out;
        int outType;
        int runs;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {"caught", Play::CATCH, true, OUT_CAUGHT, 0, {Kind::FAIR}},
        {"a catch off a no-ball or a free hit",
         Play::CATCH,
         false,
         OUT_NONE,
         0,
         {Kind::NO_BALL, Kind::FREE_HIT}},
        {"run out",
         Play::RUN_OUT,
         true,
         OUT_RUN_OUT,
         0,
         {Kind::FAIR, Kind::NO_BALL, Kind::FREE_HIT}},
        {"one run, home before the throw", Play::ONE_RUN, false, OUT_NONE, 1, {Kind::FAIR}},
        {"four", Play::FOUR, false, OUT_NONE, 4, {Kind::FAIR, Kind::NO_BALL}},
        {"six", Play::SIX, false, OUT_NONE, 6, {Kind::FAIR}},
        {"a push, no run", Play::PUSH, false, OUT_NONE, 0, {Kind::FAIR}},
    };
    MainstateManager::getInstance()->setIsUserBatting(true);
    for (const Case& c : cases)
    {
        for (Kind kind : c.kinds)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + kindName(kind));
            ballInPlay().clear();
            rig->newBall(0);
            host().shot = c.play == Play::PUSH ? 12 : 0;
            // The delivery wrote its no-ball; the pitch view answers the
            // fielders' question about the catch.
            if (kind == Kind::NO_BALL)
                ballInPlay().setNoBall(true);
            host().noBall = kind == Kind::NO_BALL;
            host().freeHit = kind == Kind::FREE_HIT;
            switch (c.play)
            {
                case Play::CATCH:
                    onlyFielderAt(Vec2(640.0f, 620.0f));
                    rig->hit(400.0f, 90.0f, 45.0f, 0.0f, true);
                    break;
                case Play::RUN_OUT:
                case Play::ONE_RUN:
                    rig->hit(700.0f, 0.0f, 15.0f, 20.0f, true);
                    break;
                case Play::FOUR:
                    rig->runner->onRunBtn(nullptr);
                    rig->hit(1500.0f, 0.0f, 8.0f, 10.0f, true);
                    break;
                case Play::SIX:
                    rig->runner->onRunBtn(nullptr);
                    rig->hit(1200.0f, 90.0f, 30.0f, 10.0f, true);
                    break;
                case Play::PUSH:
                    rig->hit(150.0f, 250.0f, 2.0f, 20.0f, true);
                    break;
            }
            if (c.play == Play::ONE_RUN)
                rig->runner->onRunBtn(nullptr);
            Feilder* main = FeilderManager::getInstance()->mainFielder;
            int frames = 0;
            while (host().deadBalls == 0 && frames < kBallFrameLimit)
            {
                // Run out: the batsmen set off as the throw leaves the hand.
                if (c.play == Play::RUN_OUT && main && main->getCurrentStateId() == FEILDER_THROW &&
                    !rig->runner->getRules().isRunning())
                    rig->runner->onRunBtn(nullptr);
                rig->frames(1);
                ++frames;
            }
            ASSERT_EQ(host().deadBalls, 1);
            const BallOutcome& ended = host().ended;
            EXPECT_EQ(ended.out, c.out);
            EXPECT_EQ(ended.outType, c.outType);
            EXPECT_EQ(ended.runs, c.runs);
            EXPECT_EQ(ended.noBall, kind == Kind::NO_BALL);
            EXPECT_FALSE(ended.wide);
            // The booking the pitch view is asked for matches what was written.
            EXPECT_EQ(host().out, c.out);
        }
    }
}
