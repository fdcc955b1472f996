// The outcome the delivered ball hands on when it ends a ball: at the stumps
// it writes the bowled dismissal into the ball in play (not on a no-ball or a
// free hit, whose no-ball the bowling side wrote) and clears a wide; a ball
// that misses them ends at the keeper with nothing written.
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "play/BallInPlay.h"
#include "play/BowlingBall.h"
#include "play/BowlingMatch.h"

namespace {
class FakeBowlingMatch : public BowlingMatchDefaults
{
public:
    engine::Vec2 pitchPoint;
    bool noBall = false;
    bool freeHit = false;
    std::vector<BallOutcome> ended;
    std::vector<int> booked;  // out types booked through the pitch view

    engine::Vec2 pitchPointerPosition() const override { return pitchPoint; }
    bool isNoBall() const override { return noBall; }
    bool isFreeHit() const override { return freeHit; }
    void setIsLastBallOut(bool out, int type) override
    {
        if (out)
            booked.push_back(type);
    }
    void handleEvent(const BallOutcome& ball) override { ended.push_back(ball); }
};
}  // namespace

class BowlingBallEndTest : public GameTestBase
{
protected:
    BowlingBallEndTest() : GameTestBase("play") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        setBowlingMatchesForTests(bowlingMatchesOf(match));
        scene = engine::Scene::create();
        scene->retain();
        engine::Director::getInstance()->runWithScene(scene);
        ball = BowlingBall::create();
        scene->addChild(ball);
    }

    void TearDown() override
    {
        setBowlingMatchesForTests(BowlingMatches());
        if (scene)
            scene->release();
        GameTestBase::TearDown();
    }

    FakeBowlingMatch match;
    engine::Scene* scene = nullptr;
    BowlingBall* ball = nullptr;
};

TEST_F(BowlingBallEndTest, TheBallEndsWithTheOutcomeItWrote)
{
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    struct Case
    {
        const char* name;
        float pitchX;  // straight at the stumps, or well wide of them
        bool noBall, freeHit;
        bool out;
    };
    const Case cases[] = {
        {"bowled", win.width / 2, false, false, true},
        {"at the stumps off a no-ball", win.width / 2, true, false, false},
        {"at the stumps on a free hit", win.width / 2, false, true, false},
        {"past the stumps to the keeper", win.width / 2 - 150, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ballInPlay().clear();
        if (c.noBall)
            ballInPlay().setNoBall(true);
        // A wide written earlier in the ball: the stumps undo it.
        ballInPlay().setWide(true);
        match.noBall = c.noBall;
        match.freeHit = c.freeHit;
        match.ended.clear();
        match.booked.clear();
        // A full length: pitched just short of the batsman.
        match.pitchPoint = engine::Vec2(c.pitchX, win.height / 2 + 160);
        ball->setInitialPosition(win.width / 2, win.height / 2 - 210, 300.0f);
        ball->resetBowlingBall();
        const bool atTheStumps = ball->ballThrown(600.0f, 0.0f);
        ASSERT_EQ(atTheStumps, c.pitchX == win.width / 2);
        ball->enableUpdate(true);
        for (int i = 0; i < 600 && match.ended.empty(); ++i) ball->updateBall();
        ASSERT_EQ(match.ended.size(), 1u);
        const BallOutcome& ended = match.ended[0];
        EXPECT_EQ(ended.out, c.out);
        EXPECT_EQ(ended.outType, c.out ? OUT_BOWLED : OUT_NONE);
        EXPECT_EQ(ended.noBall, c.noBall);
        EXPECT_EQ(ended.wide, !(atTheStumps && !c.noBall && !c.freeHit));
        EXPECT_EQ(ended.runs, 0);
        EXPECT_EQ(match.booked, c.out ? std::vector<int>{OUT_BOWLED} : std::vector<int>{});
    }
}
