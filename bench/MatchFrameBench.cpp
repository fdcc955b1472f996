// One frame of a match during a delivery: the pitch view's fixed-step update
// with the ball in flight, the figures' armatures, the overlay, then (for the
// drawn cases) the bowling view drawn by the compositor at the output's size:
// BM_DrawnMatchFrame as a player's frames are (only what changed drawn again),
// BM_DrawnMatchFrameWhole with every frame drawn whole, off-screen, and
// BM_DrawnMatchFrameWindow as shown in a window without a GPU (SDL's dummy
// video driver: the frame drawn into the window's own surface), the present
// included. Goals: headless at most 5 us median; at 1920x1080 as shown at most
// 0.3 ms (0.5 ms in the window) and whole at most 1.0 ms; at 2400x1080 at most
// 0.35 ms and 1.3 ms. Counter redrawn_share: the share of the output drawn again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "../engine/backends/sdl/SdlBackend.h"
#include "../engine/backends/sdl/SdlRenderer.h"
#include "app/CricketApplication.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "core/ScreenStates.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreCard.h"

namespace {
class MatchForBench
{
public:
    bool start()
    {
        engine::setLogToStderr(false);
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
        folder = std::filesystem::temp_directory_path() / "cricket_match_bench";
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        registerGameScreens();
        registerGameHooks();
        engine::seedRandom(99);
        MainstateManager* m = MainstateManager::getInstance();
        m->setGameMode(QUICK_PLAY);
        m->setSelectedPlayerTeam(6);
        m->setSelectedOpponentTeam(12);
        m->fetchPlayerDetails(6, 12);
        int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        m->setSelectedPlayers(eleven);
        m->updateWithSelectedPlayers();
        m->setUserSelectedOvers(50);
        m->setIsUserBatting(true);
        m->gameTutorialRms.bowlingTutorialDone = true;
        m->gameTutorialRms.battingTutorialDone = true;
        m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        for (int i = 0; i < 400; ++i)
        {
            frame();
            GameviewLayer* root = GameviewLayer::getInstance();
            if (root && root->getIsPlaying())
                return true;
        }
        return false;
    }

    // Frames (not timed) until a delivery is in flight.
    void toDelivery()
    {
        GameplayLayer* pitch = GameplayLayer::getInstance();
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            for (int i = 0; i < 600; ++i)
            {
                if (pitch->getCurrentGameplayState() == GAMEPLAY_DELIVERY)
                    return;
                frame();
            }
            // A panel of the match flow holds play: start the next ball by hand.
            openPlay();
            pitch->resetBallcycle();
        }
    }

    void openPlay()
    {
        GameviewLayer* root = GameviewLayer::getInstance();
        CanvasLayer* canvas = root->canvasLayer;
        if (canvas->panels().bowlerSelection)
        {
            canvas->panels().bowlerSelection->disableTouch(true);
            canvas->panels().bowlerSelection->setVisible(false);
        }
        if (canvas->panels().batsmanSelection)
        {
            canvas->panels().batsmanSelection->disableTouch(true);
            canvas->panels().batsmanSelection->setVisible(false);
        }
        // The innings' scorecard (the batting side all out) and the end of the
        // over board would stand over the pitch for the rest of the run.
        if (canvas->panels().scoreCard)
            canvas->panels().scoreCard->setVisible(false);
        if (canvas->panels().endOfTheOver)
            canvas->panels().endOfTheOver->setVisible(false);
        GameplayLayer::getInstance()->setPauseGameplayUpdate(false);
    }

    void frame() { engine::Director::getInstance()->mainLoop(0.016f); }

    void stop()
    {
        engine::Director::getInstance()->reset();
        MainstateManager::resetInstanceForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
};

// `beforeFrame` (when given) runs before each timed frame, `afterFrame` after it.
void runDeliveryFrames(benchmark::State& state, MatchForBench& match,
                       const std::function<void()>& beforeFrame = {},
                       const std::function<void()>& afterFrame = {})
{
    match.openPlay();
    match.toDelivery();
    GameplayLayer* pitch = GameplayLayer::getInstance();
    for (auto _ : state)
    {
        if (pitch->getCurrentGameplayState() != GAMEPLAY_DELIVERY)
        {
            state.PauseTiming();
            match.toDelivery();
            state.ResumeTiming();
        }
        if (beforeFrame)
            beforeFrame();
        match.frame();
        if (afterFrame)
            afterFrame();
    }
}

void BM_HeadlessMatchFrame(benchmark::State& state)
{
    MatchForBench match;
    if (!match.start())
    {
        state.SkipWithError("the match did not start");
        return;
    }
    runDeliveryFrames(state, match);
    match.stop();
}
BENCHMARK(BM_HeadlessMatchFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Drawn frames; with `whole` every frame is drawn whole (none of the last frame
// kept), as the first frame of a screen is; with `window` into a window.
void drawnMatchFrames(benchmark::State& state, bool whole, bool window = false)
{
    const float w = static_cast<float>(state.range(0));
    const float h = static_cast<float>(state.range(1));
    MatchForBench match;
    if (!match.start())
    {
        state.SkipWithError("the match did not start");
        return;
    }
    float dw, dh;
    CricketApplication::chooseDesignResolution(w, h, dw, dh);
    engine::SdlBackend backend;
    if (window)
    {
        // A window with no GPU behind it, wherever the benchmark runs.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!backend.openWindow(static_cast<int>(w), static_cast<int>(h), "bench"))
        {
            state.SkipWithError("no window");
            return;
        }
    }
    else if (!backend.openOffscreen(static_cast<int>(w), static_cast<int>(h)))
    {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    backend.attachToDirector();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(w, h);
    director->setDesignResolutionSize(dw, dh, engine::ResolutionPolicy::SHOW_ALL);
    engine::SdlRenderer* renderer = backend.getRenderer();
    double redrawn = 0;
    runDeliveryFrames(
        state, match,
        [&] {
            if (whole)
                renderer->invalidate();
        },
        [&] { redrawn += static_cast<double>(renderer->getRedrawnPixels()); });
    state.counters["redrawn_share"] =
        redrawn / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) /
        (static_cast<double>(w) * static_cast<double>(h));
    match.stop();
}

void BM_DrawnMatchFrame(benchmark::State& state)
{
    drawnMatchFrames(state, false);
}
BENCHMARK(BM_DrawnMatchFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_DrawnMatchFrameWhole(benchmark::State& state)
{
    drawnMatchFrames(state, true);
}
BENCHMARK(BM_DrawnMatchFrameWhole)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_DrawnMatchFrameWindow(benchmark::State& state)
{
    drawnMatchFrames(state, false, true);
}
BENCHMARK(BM_DrawnMatchFrameWindow)
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
}  // namespace
