// A whole 20-over quick match played headless by the autoplay simulation, from
// the toss's hand-over to the match summary: both innings load, the pickers
// choose, each innings is simulated from the pause menu, and the scorecard and
// the summary lead on. Target: at most 200 ms a match; the first match of a run
// (its files loaded) at most 1.15 times the second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/SceneFactory.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "match/AutoPlaySelection.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "match/PauseGameSelection.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/MatchSummaryState.h"
#include "scoring/ScoreCard.h"

using namespace engine;

namespace {
void frame()
{
    Director::getInstance()->mainLoop(1.0f / 60.0f);
}

template <typename T>
T* runningScreen()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    return nullptr;
}

// Frames until `ready` holds, at most `limit`; false when it never did.
template <typename F>
bool until(F ready, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (ready())
            return true;
        frame();
    }
    return ready();
}

// One innings from its match scene's first frame to the match summary.
bool playInnings()
{
    CanvasLayer* canvas = nullptr;
    if (!until(
            [&] {
                auto* root = runningScreen<GameviewLayer>();
                canvas = root ? root->canvasLayer : nullptr;
                return canvas && canvas->isVisible() && GameplayLayer::getInstance();
            },
            400))
        return false;
    frame();
    MainstateManager* m = MainstateManager::getInstance();
    if (m->getIsUserBatting())
        canvas->panels().batsmanSelection->autoSelectBatsman();
    else
        canvas->panels().bowlerSelection->autoSelectBowler();
    until([] { return !GameplayLayer::getInstance()->getIsPauseGameplayUpdate(); }, 60);
    canvas->enablePause();
    PauseGameSelection* pause = canvas->panels().pauseGameSelection;
    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_AUTOPLAY));
    AutoPlaySelection* autoplay = canvas->panels().autoPlaySelection;
    autoplay->onSimulateInningsButton(nullptr);
    autoplay->onYesButton(nullptr);
    if (!until([&] { return autoplay->tapPrompt->isVisible(); }, 20000))
        return false;
    autoplay->onTapToContinue(nullptr);
    frame();
    canvas->panels().scoreCard->onNextBtn(nullptr);
    return until([] { return runningScreen<MatchSummaryState>() != nullptr; }, 60);
}

// A fresh match's records and random seed, then the toss's hand-over to the match.
bool playQuickMatch()
{
    MainstateManager::resetInstanceForTests();
    CricketAudio::resetInstanceForTests();
    seedRandom(7);
    MainstateManager* m = MainstateManager::getInstance();
    m->gameTutorialRms.bowlingTutorialDone = true;
    m->gameTutorialRms.battingTutorialDone = true;
    m->setGameMode(QUICK_PLAY);
    m->setSelectedPlayerTeam(TEAM_ENGLAND);
    m->setSelectedOpponentTeam(TEAM_AFGHANISTAN);
    m->fetchPlayerDetails(TEAM_ENGLAND, TEAM_AFGHANISTAN);
    m->resetCurrentMatchRms();
    m->setUserSelectedOvers(20);
    m->setIsUserBatting(false);
    m->switchState(STATE_INGAME, 0, -1);
    bool ok = playInnings();
    if (ok)
    {
        runningScreen<MatchSummaryState>()->onNextBtn(nullptr);
        ok = playInnings();
    }
    return ok;
}

// The benchmarks' own writable folder and asset paths, removed when done.
struct BenchFolder
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench_match_" + std::to_string(::getpid()));
    BenchFolder()
    {
        setLogToStderr(false);
        std::filesystem::create_directories(dir);
        FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
        FileUtils::getInstance()->setWritablePath(dir.string());
        AudioEngine::getInstance()->setOutputEnabled(false);
        registerGameScreens();
    }
    ~BenchFolder()
    {
        Director::getInstance()->reset();
        // The saving thread may still be writing there: let it finish first.
        recordio::waitUntilOnDisk();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
}  // namespace

// Each match from an engine whose caches were emptied (the first match of a run).
static void BM_AutoplayQuickMatch20Overs(benchmark::State& state)
{
    BenchFolder folder;
    int completed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Director::getInstance()->reset();
        state.ResumeTiming();
        completed += playQuickMatch() ? 1 : 0;
    }
    state.counters["completed"] = static_cast<double>(completed);
}
BENCHMARK(BM_AutoplayQuickMatch20Overs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The first match of a run (caches emptied) against the second, played right after
// it: what loading the match's files costs the first time, as a ratio. The
// process's own first match (its code paged in, the font's glyphs rendered: the
// glyph cache lasts as long as the process, which the emptied caches do not
// change) is played once before any repetition and reported apart, so that each
// repetition's cold match is the same kind of match as every other's.
static void BM_AutoplayQuickMatch20OversColdThenWarm(benchmark::State& state)
{
    BenchFolder folder;
    static double processFirst = -1.0;
    if (processFirst < 0.0)
    {
        Director::getInstance()->reset();
        const auto start = std::chrono::steady_clock::now();
        playQuickMatch();
        processFirst = msSince(start);
    }
    double cold = 0.0, warm = 0.0;
    int completed = 0;
    for (auto _ : state)
    {
        Director::getInstance()->reset();
        auto start = std::chrono::steady_clock::now();
        completed += playQuickMatch() ? 1 : 0;
        const double first = msSince(start);
        start = std::chrono::steady_clock::now();
        completed += playQuickMatch() ? 1 : 0;
        const double second = msSince(start);
        cold += first;
        warm += second;
        state.SetIterationTime((first + second) / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cold_ms"] = cold / n;
    state.counters["warm_ms"] = warm / n;
    state.counters["cold_vs_warm"] = warm > 0.0 ? cold / warm : 0.0;
    state.counters["process_first_ms"] = processFirst;
    state.counters["completed"] = static_cast<double>(completed);
}
BENCHMARK(BM_AutoplayQuickMatch20OversColdThenWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
