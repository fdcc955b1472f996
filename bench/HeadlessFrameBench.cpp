// One headless frame (update + visit, nothing drawn) of a busy screen: 300 sprites,
// 40 labels and 20 running actions.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"

using namespace engine;

namespace {
// Expects a freshly reset director with its search paths already set, since the sprites and labels
// name their assets by relative path.
void buildScene()
{
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60.0f);
    for (int i = 0; i < 300; ++i)
    {
        Sprite* s = Sprite::create(i % 2 ? "test/red_64.png" : "test/round_48.png");
        // The multipliers scatter the sprites while the remainders keep them inside 1280x720:
        // sprite 35 lands at x = 1295 % 1280 = 15, y = 1855 % 720 = 415.
        s->setPosition(
            Vec2(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720)));
        s->setLocalZOrder(i % 5);
        s->setRotation(static_cast<float>(i % 90));
        scene->addChild(s);
        // Each action repeats a one-second shrink and regrow forever, so all 20 are still running
        // however many frames get timed.
        if (i < 20)
            s->runAction(RepeatForever::create(
                Sequence::create(EaseInOut::create(ScaleTo::create(0.5f, 0.9f), 2.0f),
                                 EaseInOut::create(ScaleTo::create(0.5f, 1.0f), 2.0f), nullptr)));
    }
    for (int i = 0; i < 40; ++i)
    {
        Label* l = Label::create("Player " + std::to_string(i), "fonts/ms_gothic.ttf", 20);
        // Eight labels to a row, the row from integer division: label 39 is in column 7, row 4, at
        // (1080, 500).
        l->setPosition(Vec2(100.0f + (i % 8) * 140.0f, 100.0f + (i / 8) * 100.0f));
        scene->addChild(l, 10);
    }
    // Runs one frame with everything added before timing starts, so first-frame work stays out of
    // the measurement.
    d->mainLoop(1.0f / 60.0f);
}
}  // namespace

static void BM_HeadlessFrame(benchmark::State& state)
{
    setLogToStderr(false);
    Director::getInstance()->reset();
    FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
    buildScene();
    Director* d = Director::getInstance();
    for (auto _ : state) d->mainLoop(1.0f / 60.0f);
    state.counters["drawCalls"] = static_cast<double>(d->getRenderer()->getDrawCalls());
    Director::getInstance()->reset();
}
BENCHMARK(BM_HeadlessFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
