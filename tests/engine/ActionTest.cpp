#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"

using namespace engine;

using ActionTest = EngineTest;

TEST_F(ActionTest, DelayThenCallFiresOnAKnownFrame)
{
    // An action's first step comes in the frame it starts, with no time elapsed;
    // then each frame adds dt. Frames of 0.016 s summed in single precision.
    struct Case
    {
        float delay;
        int frame;
    };
    const Case cases[] = {{0.05f, 5}, {0.25f, 17}, {1.0f, 64}, {0.0f, 1}};
    for (const Case& c : cases)
    {
        Scene* scene = startScene();
        int frame = 0, firedAt = -1;
        scene->runAction(Sequence::create(DelayTime::create(c.delay),
                                          CallFunc::create([&] { firedAt = frame; }), nullptr));
        for (frame = 1; frame <= 80 && firedAt < 0; ++frame) director()->mainLoop(0.016f);
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
        EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, IntervalActionsEndOnExactValues)
{
    Scene* scene = startScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->setOpacity(255);
    n->runAction(Spawn::create(MoveTo::create(0.3f, Vec2(100, 50)), ScaleTo::create(0.3f, 2.0f),
                               RotateBy::create(0.3f, 90.0f), FadeTo::create(0.3f, 100),
                               TintTo::create(0.3f, 10, 20, 30), nullptr));
    frames(10, 0.05f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n->getRotation(), 90.0f);
    EXPECT_EQ(n->getOpacity(), 100);
    EXPECT_EQ(n->getColor(), Rgb(10, 20, 30));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // Halfway through a move.
    n->runAction(MoveBy::create(1.0f, Vec2(-100, 0)));
    frames(1, 0.25f);  // first step: nothing elapsed
    frames(2, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-4);
}

TEST_F(ActionTest, MovesOnOneNodeAddUp)
{
    // Two moves at once, and a hand move during them: each keeps what the others
    // did. Frames of 0.25 s; an action's first step comes with no time elapsed.
    Scene* scene = startScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 20);
    n->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    n->runAction(MoveBy::create(0.5f, Vec2(0, 40)));
    frames(1, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(10, 20));
    frames(1, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 35.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 40.0f, 1e-4);
    frames(1, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 60.0f, 1e-4);  // the short move is done
    n->setPosition(n->getPosition() + Vec2(-30, 5));
    frames(2, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 80.0f, 1e-4);  // 10 + 100 - 30
    EXPECT_NEAR(n->getPositionY(), 65.0f, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // A move to a point with a move by beside it: the target plus the offset.
    n->setPosition(0, 0);
    n->runAction(MoveTo::create(1.0f, Vec2(200, 0)));
    n->runAction(MoveBy::create(1.0f, Vec2(0, 50)));
    frames(1, 0.25f);
    frames(2, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 100.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 25.0f, 1e-4);
    frames(2, 0.25f);
    EXPECT_NEAR(n->getPositionX(), 200.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 50.0f, 1e-4);
}

TEST_F(ActionTest, RepeatForeverPulseKeepsItsPeriod)
{
    // The keeper notice's pulse: scale to 0.9 and back, 0.5 s each, eased with rate 2.
    Scene* scene = startScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(ScaleTo::create(0.5f, 0.9f), 2.0f),
                         EaseInOut::create(ScaleTo::create(0.5f, 1.0f), 2.0f), nullptr)));
    const float dt = 0.125f;  // exact in binary
    frames(1, dt);            // t = 0
    frames(2, dt);            // t = 0.25: a quarter of the way eased to half: 1 - 0.05
    EXPECT_NEAR(n->getScaleX(), 0.95f, 1e-5);
    frames(2, dt);  // t = 0.5
    EXPECT_NEAR(n->getScaleX(), 0.9f, 1e-5);
    frames(4, dt);  // t = 1.0
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-5);
    frames(80, dt);  // ten more periods
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-5);
    frames(4, dt);
    EXPECT_NEAR(n->getScaleX(), 0.9f, 1e-5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // Easing: the middle of an ease-in-out is the middle of the move.
    Node* m = Node::create();
    scene->addChild(m);
    m->runAction(EaseInOut::create(MoveTo::create(1.0f, Vec2(100, 0)), 2.0f));
    frames(1, dt);
    frames(2, dt);
    EXPECT_NEAR(m->getPositionX(), 12.5f, 1e-4);  // 0.5 × (0.5)^2 × 100
    frames(2, dt);
    EXPECT_NEAR(m->getPositionX(), 50.0f, 1e-4);
}

TEST_F(ActionTest, ActionsThatEndTheirOwnNodeAreSafe)
{
    Scene* scene = startScene();
    static int destroyed;  // outlives the test: b is freed by the fixture's reset
    destroyed = 0;
    struct Watched : Node
    {
        int* flag = nullptr;
        ~Watched() override { ++*flag; }
    };
    auto* a = createHelper(new Watched());
    a->flag = &destroyed;
    scene->addChild(a);
    a->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), nullptr));
    auto* b = createHelper(new Watched());
    b->flag = &destroyed;
    scene->addChild(b);
    b->runAction(Sequence::create(
        CallFunc::create([b] { b->stopAllActions(); }),
        CallFunc::create([] { ADD_FAILURE() << "ran after its node stopped its actions"; }),
        nullptr));
    auto* c = createHelper(new Watched());
    c->flag = &destroyed;
    scene->addChild(c);
    c->runAction(CallFunc::create([c] { c->removeFromParent(); }));
    frames(20);
    EXPECT_EQ(destroyed, 2);  // a and c gone, b still there
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsPausedOrOffStage)
{
    Scene* scene = startScene();
    Node* n = Node::create();
    n->retain();
    n->runAction(MoveBy::create(0.1f, Vec2(10, 0)));  // not running yet
    frames(10);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n);
    n->pause();
    frames(10);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    n->resume();
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f);

    // Removed with cleanup: its actions are gone for good.
    n->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

TEST_F(ActionTest, WobbleStopsWhereTheGameLeavesIt)
{
    Scene* scene = startScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.1f, -2.0f), RotateTo::create(0.1f, 2.0f), nullptr)));
    frames(1, 0.05f);
    frames(2, 0.05f);
    EXPECT_NEAR(n->getRotation(), -2.0f, 1e-4);
    frames(2, 0.05f);
    EXPECT_NEAR(n->getRotation(), 2.0f, 1e-4);
    n->stopAllActions();
    n->setRotation(0);
    frames(5, 0.05f);
    EXPECT_EQ(n->getRotation(), 0.0f);

    // Repeat runs its inner action a set number of times.
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr), 3));
    frames(40, 0.05f);
    EXPECT_EQ(calls, 3);
}
