// Drawn frames through the compositor (SdlRenderer) into an off-screen
// framebuffer of the output's size, each beside the same frame drawn by plain
// SDL software blits (SdlBlitRenderer: the same pictures and text scaled into the
// same output, one clear a frame, as a plain SDL program draws) in the same run,
// so each ratio sets like against like:
//  - BM_SdlSoftwareFrame: a busy screen (300 pictures, 40 labels, 20 moving) at
//    1280x720 and 1920x1080; goal: drawn whole at most 0.15 of the plain SDL frame;
//  - BM_BusyScreenMoving: the busy screen with 150 and 276 of its 300 pictures
//    moving; goal: as shown (only what changed drawn again) no slower than drawn
//    whole;
//  - BM_SdlMatchFrame: the pitch view with the game's art at 1280x720, 1920x1080
//    and 2400x1080;
//  - BM_DrawScaling: the busy screen with 150 to 1200 pictures at outputs from
//    960x540 to 2560x1440, the same 3.8 % of the output redrawn at each; goal:
//    1200 pictures as shown at most twice 150; ns_per_pixel shows the cost
//    following the pixels.
// Counters (each timed by the thread's CPU time, so a loaded machine weighs on
// neither side of a ratio): plain_sdl_ms (the blits' frame), vs_plain_sdl (ours as shown /
// theirs), redrawn_share (the share of the output our frames drew again: the
// rest was kept from the frame before), whole_ms and whole_vs_plain_sdl (ours
// with every frame drawn whole, as the first frame of a screen is; drawn in
// blocks between blocks of frames as shown, in the same run), and for
// BM_DrawScaling ns_per_drawn_pixel (a whole frame's time over the output pixels
// of all its pictures: flat or falling as pictures are added, the cost grows no
// faster than what is drawn).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "../engine/backends/sdl/SdlBackend.h"
#include "../engine/backends/sdl/SdlBlitRenderer.h"
#include "../engine/backends/sdl/SdlRenderer.h"
#include "../tests/support/DrawScenes.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace {
// This thread's CPU time, as a clock.
struct ThreadClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// The design points the scene's visible nodes cover.
double coveredPoints(const engine::Node* node)
{
    double sum = 0;
    for (const engine::Node* child : node->getChildren())
    {
        if (!child->isVisible())
            continue;
        const engine::Size& size = child->getContentSize();
        sum += static_cast<double>(size.width * size.height * std::fabs(child->getScaleX()) *
                                   std::fabs(child->getScaleY())) +
               coveredPoints(child);
    }
    return sum;
}

// Runs the benchmark's frames through the compositor, then as many (at most 200)
// through SDL's blitters, and reports the two and their ratio. `between` runs
// after every frame of both (to keep an animation going).
void drawBoth(benchmark::State& state, int outW, int outH,
              const std::function<bool(engine::Scene*)>& build,
              const std::function<void()>& between = {})
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->addSearchPath(CRICKET_ASSETS);
    director->setFrameSize(static_cast<float>(outW), static_cast<float>(outH));
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    engine::SdlBackend backend;
    if (!backend.openOffscreen(outW, outH))
    {
        state.SkipWithError("no off-screen output");
        return;
    }
    backend.attachToDirector();
    engine::Scene* scene = engine::Scene::create();
    if (!build(scene))
    {
        state.SkipWithError("the built assets lack the scene's art");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);  // scene change and first uploads
    director->mainLoop(1.0f / 60.0f);

    // The three are timed by this thread's CPU time: on a shared machine the
    // time others take from it would otherwise weigh on one side of a ratio.
    using Clock = ThreadClock;
    engine::SdlRenderer* ours = backend.getRenderer();
    auto frame = [&] {
        director->mainLoop(1.0f / 60.0f);
        if (between)
            between();
    };
    // Frames as shown, with a block of frames drawn whole after every block of
    // them, so neither kind is measured first on colder caches or later on a
    // machine that has got busier, while most frames as shown follow one as
    // shown, as in play; the benchmark's time is the frames as shown.
    constexpr long kBlock = 16;
    double redrawn = 0, oursMsSum = 0, wholeMsSum = 0;
    long shownFrames = 0, wholeFrames = 0;
    auto wholeBlock = [&] {
        const auto whole0 = Clock::now();
        for (long i = 0; i < kBlock; ++i)
        {
            ours->invalidate();
            frame();
        }
        wholeMsSum += std::chrono::duration<double, std::milli>(Clock::now() - whole0).count();
        wholeFrames += kBlock;
    };
    for (auto _ : state)
    {
        const auto shown0 = Clock::now();
        frame();
        const double shownMs =
            std::chrono::duration<double, std::milli>(Clock::now() - shown0).count();
        redrawn += static_cast<double>(ours->getRedrawnPixels());
        oursMsSum += shownMs;
        state.SetIterationTime(shownMs / 1e3);
        if (++shownFrames % kBlock == 0)
            wholeBlock();
    }
    if (wholeFrames == 0)
        wholeBlock();
    const double frames = static_cast<double>(std::max(1L, shownFrames));
    const double oursMs = oursMsSum / frames;
    const double wholeMs = wholeMsSum / static_cast<double>(wholeFrames);
    state.counters["draw_calls"] = static_cast<double>(ours->getDrawCalls());
    state.counters["ns_per_pixel"] = oursMs * 1e6 / (static_cast<double>(outW) * outH);
    state.counters["redrawn_share"] =
        redrawn / frames / (static_cast<double>(outW) * static_cast<double>(outH));
    const int n = static_cast<int>(std::min(shownFrames, 200L));
    state.counters["whole_ms"] = wholeMs;
    // Design points to output pixels: the show-all scale squared.
    const double scale = std::min(outW / 1280.0, outH / 720.0);
    const double points = coveredPoints(scene) * scale * scale;
    if (points > 0)
        state.counters["ns_per_drawn_pixel"] = wholeMs * 1e6 / points;

    engine::SdlBlitRenderer blits(outW, outH);
    if (blits.isOpen())
    {
        director->setRenderer(&blits);
        director->mainLoop(1.0f / 60.0f);  // their uploads
        const auto theirs0 = Clock::now();
        for (int i = 0; i < n; ++i)
        {
            director->mainLoop(1.0f / 60.0f);
            if (between)
                between();
        }
        const double theirsMs =
            std::chrono::duration<double, std::milli>(Clock::now() - theirs0).count() /
            std::max(1, n);
        state.counters["plain_sdl_ms"] = theirsMs;
        state.counters["vs_plain_sdl"] = theirsMs > 0 ? oursMs / theirsMs : 0.0;
        state.counters["whole_vs_plain_sdl"] = theirsMs > 0 ? wholeMs / theirsMs : 0.0;
        director->setRenderer(nullptr);
    }
    backend.close();
    engine::ArmatureDataManager::getInstance()->removeAll();
    director->reset();
}

void BM_SdlSoftwareFrame(benchmark::State& state)
{
    drawBoth(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
             [](engine::Scene* scene) {
                 drawscenes::buildBusyScreen(scene);
                 return true;
             });
}
BENCHMARK(BM_SdlSoftwareFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Many pictures moving at once: the changed region is most of the frame, or of
// many pieces, and is drawn as its extents or whole.
void BM_BusyScreenMoving(benchmark::State& state)
{
    const int moving = static_cast<int>(state.range(0));
    drawBoth(state, 1280, 720, [moving](engine::Scene* scene) {
        drawscenes::buildBusyScreen(scene, 300, moving);
        return true;
    });
}
BENCHMARK(BM_BusyScreenMoving)
    ->Arg(150)
    ->Arg(276)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_SdlMatchFrame(benchmark::State& state)
{
    engine::Armature* bowler = nullptr;
    drawBoth(
        state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
        [&](engine::Scene* scene) {
            return (bowler = drawscenes::buildPitchView(scene)) != nullptr;
        },
        [&] {
            // Keep the run-up going, as a delivery does.
            if (bowler->getAnimation()->isComplete())
                bowler->getAnimation()->playWithIndex(0);
        });
}
BENCHMARK(BM_SdlMatchFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same six pictures move at every count (the busy screen's pictures stand in
// the same places whatever their number), so every count redraws the same 3.8 %
// of the output, and what the added pictures cost is drawing those that stand in
// it and passing over those that do not change.
void BM_DrawScaling(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    drawBoth(state, w, w * 9 / 16, [count](engine::Scene* scene) {
        drawscenes::buildBusyScreen(scene, count, 6, 150);
        return true;
    });
}
BENCHMARK(BM_DrawScaling)
    ->ArgsProduct({{150, 300, 600, 1200}, {960, 1280, 1920, 2560}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
}  // namespace
