/*
 * Checks, frame by frame, when the scheduler calls updates, timers and queued functions. The tests
 * set work up on nodes or on the scheduler itself, advance time with frames() or mainLoop(), then
 * compare counters or a list of names with what that many frames should give. Recorded results
 * change only while a frame runs, so an expectation placed between two advances sees a settled
 * state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

using SchedulerTest = EngineTest;

namespace {
// Counts its updates and, when out is set, appends its name, so several tickers sharing one list
// record the order in which they were called. A null out leaves only the count.
struct Ticker : Node
{
    std::vector<std::string>* out = nullptr;
    int updates = 0;
    void update(float) override
    {
        ++updates;
        if (out)
            out->push_back(getName());
    }
};

Ticker* makeTicker(const char* name, std::vector<std::string>* out)
{
    auto* t = createHelper(new Ticker());
    t->setName(name);
    t->out = out;
    return t;
}
}  // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersThenActions)
{
    std::vector<std::string> order;
    Scene* scene = startScene();
    Ticker* late = makeTicker("late", &order);
    Ticker* early = makeTicker("early", &order);
    Ticker* plain = makeTicker("plain", &order);
    for (Node* n : {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(plain)})
        scene->addChild(n);
    // Priorities are given in an order that differs from both the expected order and the order of
    // adding, so early, plain, late can come only from sorting: -5 first, the plain update
    // between, 5 last.
    late->scheduleUpdateWithPriority(5);
    plain->scheduleUpdate();
    early->scheduleUpdateWithPriority(-5);
    plain->schedule([&](float) { order.push_back("timer"); }, "t");
    plain->runAction(
        Sequence::create(CallFunc::create([&] { order.push_back("action"); }), nullptr));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "plain", "late", "timer", "action"}));

    // Scheduling an update twice is harmless: it still runs once a frame.
    order.clear();
    plain->scheduleUpdate();
    frames(1);
    // One update from each of the two frames; a second registration would have made it 3.
    EXPECT_EQ(plain->updates, 2);
}

TEST_F(SchedulerTest, TimedCallbacksFollowIntervalRepeatAndDelay)
{
    // The repeat count excludes the first call: repeat 2 with delay 0.5 and interval 0.1 fires at
    // about 0.5, 0.6 and 0.7 s, three calls well within the 2 s of 120 frames.
    struct Case
    {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedCalls;
    };
    // 1/60-s frames; accumulated in single precision as the engine does.
    const Case cases[] = {
        {"every frame forever", 0.0f, Node::REPEAT_FOREVER, 0.0f, 10, 10},
        {"every 0.25 s over 1 s", 0.25f, Node::REPEAT_FOREVER, 0.0f, 60, 4},
        {"once after 0.05 s (not before)", 0.0f, 0, 0.05f, 3, 1},
        {"once after 0.05 s, too early", 0.0f, 0, 0.05f, 2, 0},
        {"delay then 2 repeats", 0.1f, 2, 0.5f, 120, 3},
        {"interval 1 s, three times, then stops", 1.0f, 2, 0.0f, 600, 3},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a reset engine, so the timer "k" of the case before cannot add to
        // this count.
        resetForTests();
        FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
        Scene* scene = startScene();
        int calls = 0;
        scene->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "k");
        frames(c.frames, 1.0f / 60.0f);
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnTheFrameItsDelayIsReached)
{
    Scene* scene = startScene();
    int firedAt = -1;
    // Declared outside the loop because the callback captures it by reference and reads the number
    // of the frame in progress when it fires.
    int frame = 0;
    scene->scheduleOnce([&](float) { firedAt = frame; }, 0.05f, "pick");
    for (frame = 1; frame <= 10; ++frame) director()->mainLoop(0.016f);
    // 0.016 × 4 = 0.064 ≥ 0.05, 0.048 < 0.05.
    EXPECT_EQ(firedAt, 4);
    EXPECT_FALSE(scene->isScheduled("pick"));
}

TEST_F(SchedulerTest, PausedAndDetachedNodesWait)
{
    Scene* scene = startScene();
    Ticker* t = makeTicker("t", nullptr);
    t->retain();          // kept by the test while it is outside the tree
    t->scheduleUpdate();  // not in a scene yet: allowed, waits
    frames(3);
    EXPECT_EQ(t->updates, 0);
    scene->addChild(t);
    frames(3);
    EXPECT_EQ(t->updates, 3);
    t->pause();
    int timer = 0;
    // Scheduled while the node is already paused: the new timer must wait for resume() as the
    // update does, then count the same two frames.
    t->schedule([&](float) { ++timer; }, "x");
    frames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(timer, 0);
    t->resume();
    frames(2);
    EXPECT_EQ(t->updates, 5);
    EXPECT_EQ(timer, 2);
    // Removal with cleanup drops the schedules for good.
    t->removeFromParent();
    scene->addChild(t);
    frames(2);
    EXPECT_EQ(t->updates, 5);
    t->release();
}

TEST_F(SchedulerTest, UnschedulingDuringATickTakesEffectAtOnce)
{
    Scene* scene = startScene();
    std::vector<std::string> order;
    Ticker* a = makeTicker("a", &order);
    Ticker* b = makeTicker("b", &order);
    scene->addChild(a);
    scene->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    a->schedule([&](float) {}, "noop");
    // a's update removes b: b must not be called later in the same tick, and b's
    // destruction must leave the scheduler sound.
    struct Remover : Node
    {
        Node* victim = nullptr;
        void update(float) override
        {
            if (victim)
                victim->removeFromParent();
            // Cleared after the first removal, since the victim may be destroyed by then and the
            // second frame must not touch it.
            victim = nullptr;
        }
    };
    auto* r = createHelper(new Remover());
    r->victim = b;
    scene->addChild(r);
    // Priority -1 runs ahead of the plain updates of a and b, so b is removed before its turn in
    // the very first frame.
    r->scheduleUpdateWithPriority(-1);
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a"}));
}

TEST_F(SchedulerTest, EngineThreadQueueKeepsOrderAcrossThreads)
{
    Scheduler* s = director()->getScheduler();
    std::vector<int> seen;
    // Posted before any frame has run.
    runOnEngineThread([&] { seen.push_back(-1); });
    constexpr int kThreads = 4, kEach = 250;
    std::vector<std::thread> threads;
    // Sized before the threads start, so the posted functions can hold references to its elements;
    // they write to them only when the queue is drained.
    std::vector<std::vector<int>> perThread(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                s->runOnEngineThread([&, t, i] { perThread[t].push_back(i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(seen.empty());  // nothing runs outside a frame
    frames(1);
    ASSERT_EQ(seen, std::vector<int>{-1});
    // Order is checked within each posting thread only; how the threads interleave is left open.
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(perThread[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(perThread[t][i], i);
    }

    // A call posted while draining waits for the next frame; a stopped loop
    // drains nothing.
    int late = 0;
    // The first frame runs the outer function, which merely posts the inner one; late becomes 1
    // only in the first frame after the loop restarts.
    s->runOnEngineThread([&] { s->runOnEngineThread([&] { ++late; }); });
    frames(1);
    EXPECT_EQ(late, 0);
    director()->stopAnimation();
    frames(3);
    EXPECT_EQ(late, 0);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(late, 1);
}
