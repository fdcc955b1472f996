#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

using DirectorTest = EngineTest;

namespace {
// A scene that writes its life-cycle events into a shared list.
struct ProbeScene : Scene
{
    std::vector<std::string>* out = nullptr;
    void onEnter() override
    {
        out->push_back(getName() + " enter");
        Scene::onEnter();
    }
    void onExit() override
    {
        out->push_back(getName() + " exit");
        Scene::onExit();
    }
    void onEnterTransitionDidFinish() override
    {
        out->push_back(getName() + " slideDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        out->push_back(getName() + " slideStart");
        Scene::onExitTransitionDidStart();
    }
    ~ProbeScene() override { out->push_back(getName() + " released"); }
};

ProbeScene* probe(const char* name, std::vector<std::string>* out)
{
    auto* s = new ProbeScene();
    s->out = out;
    s->init();
    s->setName(name);
    s->autorelease();
    return s;
}
}  // namespace

TEST_F(DirectorTest, ReplaceAtOnceTakesEffectNextFrame)
{
    static std::vector<std::string> ev;  // the fixture's reset frees the last scene after the test
    ev.clear();
    director()->runWithScene(probe("A", &ev));
    EXPECT_EQ(director()->getRunningScene(), nullptr);  // not before the frame
    frames(1);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");
    ev.clear();
    director()->replaceScene(probe("B", &ev));
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");  // still A for the rest of this frame
    frames(1);
    EXPECT_EQ(ev, (std::vector<std::string>{"A exit", "A released", "B enter", "B slideDone"}));

    // Two replacements in one frame: the last one wins, the first never enters
    // (and goes with the frame's autorelease pool).
    ev.clear();
    director()->replaceScene(probe("C", &ev));
    director()->replaceScene(probe("D", &ev));
    frames(1);
    EXPECT_EQ(ev, (std::vector<std::string>{"B exit", "B released", "D enter", "D slideDone",
                                            "C released"}));
}

TEST_F(DirectorTest, SlideTransitionOrderAndRelease)
{
    static std::vector<std::string> ev;  // the fixture's reset frees the last scene after the test
    ev.clear();
    director()->runWithScene(probe("A", &ev));
    frames(1);
    ev.clear();
    ProbeScene* b = probe("B", &ev);
    director()->replaceScene(TransitionSlideInR::create(0.25f, b));
    frames(1);  // the slide starts: B enters, A is told
    EXPECT_EQ(ev, (std::vector<std::string>{"A slideStart", "B enter"}));
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FLOAT_EQ(b->getPositionX(), 1280.0f);  // at the right edge

    // Both scenes run meanwhile; touches are held back.
    int touches = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    events()->addListenerForNode(l, b);
    events()->tapAtDesign(Vec2(10, 10));
    EXPECT_EQ(touches, 0);

    frames(7, 1.0f / 60.0f);
    EXPECT_GT(b->getPositionX(), 0.0f);
    EXPECT_LT(b->getPositionX(), 1280.0f);
    ev.clear();
    frames(8, 1.0f / 60.0f);  // 15 frames of 1/60 s: the slide's time is used up
    EXPECT_TRUE(ev.empty());
    EXPECT_FLOAT_EQ(b->getPositionX(), 0.0f);
    frames(1);  // the next frame hands over
    EXPECT_EQ(ev, (std::vector<std::string>{"A exit", "A released", "B slideDone"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(director()->isInTransition());
    events()->tapAtDesign(Vec2(10, 10));
    EXPECT_EQ(touches, 1);

    // From the left, and cut short by another replacement.
    ev.clear();
    director()->replaceScene(TransitionSlideInL::create(0.25f, probe("C", &ev)));
    frames(1);
    EXPECT_FLOAT_EQ(director()->getRunningScene()->isTransition() ? 1.0f : 0.0f, 1.0f);
    director()->replaceScene(probe("D", &ev));
    frames(1);
    EXPECT_EQ(ev, (std::vector<std::string>{"B slideStart", "C enter", "B exit", "B released",
                                            "C slideDone", "C exit", "C released", "D enter",
                                            "D slideDone"}));
}

TEST_F(DirectorTest, ShowAllMapsFramePixelsToDesignPoints)
{
    struct Case
    {
        Size frame, design;
        float scale;
        Vec2 framePoint, designPoint;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 1.0f, {0, 0}, {0, 720}},            // top left → top of design
        {{1400, 900}, {1280, 720}, 1.09375f, {700, 450}, {640, 360}},  // letterbox, centre
        {{1400, 900}, {1280, 720}, 1.09375f, {0, 56.25f}, {0, 720}},   // top edge of the picture
        {{1280, 720}, {960, 640}, 1.125f, {100, 720}, {0, 0}},         // pillarbox, bottom left
        {{1280, 720}, {960, 640}, 1.125f, {1180, 0}, {960, 640}},
    };
    for (const Case& c : cases)
    {
        director()->setFrameSize(c.frame.width, c.frame.height);
        director()->setDesignResolutionSize(c.design.width, c.design.height,
                                            ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(director()->getViewportScale(), c.scale);
        EXPECT_EQ(director()->getVisibleSize(), c.design);
        Vec2 d = director()->frameToDesign(c.framePoint);
        EXPECT_NEAR(d.x, c.designPoint.x, 1e-3);
        EXPECT_NEAR(d.y, c.designPoint.y, 1e-3);
        Vec2 back = director()->designToFrame(d);
        EXPECT_NEAR(back.x, c.framePoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.framePoint.y, 1e-3);
    }

    // A touch given in frame pixels reaches listeners in design points.
    director()->setFrameSize(1400, 900);
    director()->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
    Scene* scene = startScene();
    Vec2 got;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return true;
    };
    events()->addListenerForNode(l, scene);
    events()->dispatchTouchBegan(0, Vec2(700 + 109.375f, 450));
    events()->dispatchTouchEnded(0, Vec2(700 + 109.375f, 450));
    EXPECT_NEAR(got.x, 740.0f, 1e-3);
    EXPECT_NEAR(got.y, 360.0f, 1e-3);
}

TEST_F(DirectorTest, FrameOrderAndPool)
{
    std::vector<std::string> order;
    Scene* scene = startScene();
    struct Updater : Node
    {
        std::vector<std::string>* out;
        void update(float) override { out->push_back("update"); }
    };
    auto* u = createHelper(new Updater());
    u->out = &order;
    scene->addChild(u);
    u->scheduleUpdate();
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("touch");
        return false;
    };
    events()->addListenerForNode(l, scene);
    runOnEngineThread([&] { order.push_back("handoff"); });
    events()->queueTouch(EventDispatcher::QueuedKind::TOUCH_BEGAN, 0, Vec2(5, 5));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"handoff", "touch", "update"}));

    // The pool drains at the end of every frame.
    Node::create();
    EXPECT_GT(AutoreleasePool::getInstance()->size(), 0u);
    frames(1);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);

    // end() is seen by the host; reset() restores the defaults.
    director()->end();
    EXPECT_TRUE(director()->isEnding());
    director()->reset();
    EXPECT_FALSE(director()->isEnding());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}
