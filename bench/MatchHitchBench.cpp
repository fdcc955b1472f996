// The scripted 2-over quick match (tests/e2e/quick_match.script, seed 1, an
// empty data folder) played in this process as the desktop program plays it
// headless with --draw-every-frame: the script's input before each frame, the
// desktop Java side, one director frame, drawn off-screen at the output's size
// by the compositor. Every frame is timed (the thread's CPU time, and the wall
// time beside it). The goal figures are the match's own frames, from the end
// of its loading screen to the next screen: `match_max_ms` and `match_p99_ms`
// (goal: the slowest at most 4 ms at 1280x720 and at 2400x1080). `other_max_ms`
// and `other_p99_ms` are every other frame of the run but the match's loading
// screens (menus, pickers, the summary: each new screen's first frame decodes
// what it shows). `match_frames` counts the match's frames, `match_wall_max_ms`
// is the slowest of them by the wall clock. `fade_max_ms` is the slowest of the
// match's frames that begin before its play does: the loading screen fading
// out (each redraws the whole frame, the fading screen over black) and the
// frame after it, the first of the innings' first picker; they are counted
// among the match's frames.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine/backends/sdl/SdlBackend.h"
#include "DesktopJavaSide.h"
#include "HostOptions.h"
#include "ScriptPlayer.h"
#include "app/AppEntry.h"
#include "app/CricketApplication.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/GameviewLayer.h"

namespace fs = std::filesystem;

namespace {
double threadMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The script's touches as the desktop program hands them over (its own ids,
// apart from the mouse's touch 0); the quick match's script has nothing else.
void playTouch(const host::ScriptEvent& ev)
{
    using Kind = host::ScriptEvent::Kind;
    using Q = engine::EventDispatcher::QueuedKind;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 point(ev.x, ev.y);
    if (ev.kind == Kind::TouchBegan)
        events->queueTouch(Q::TOUCH_BEGAN, 1 + ev.touchId, point);
    else if (ev.kind == Kind::TouchMoved)
        events->queueTouch(Q::TOUCH_MOVED, 1 + ev.touchId, point);
    else if (ev.kind == Kind::TouchEnded)
        events->queueTouch(Q::TOUCH_ENDED, 1 + ev.touchId, point);
}

struct FrameTimes
{
    std::vector<double> match, other;
    double matchWallMax = 0.0;
    double fadeMax = 0.0;
    bool finished = false;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

// One scripted run from the splash to the main menu again.
FrameTimes playScriptedMatch(int w, int h, const fs::path& data, std::string& error)
{
    FrameTimes times;
    const fs::path script = fs::path(CRICKET_SOURCE_DIR) / "tests" / "e2e" / "quick_match.script";
    host::HostOptions options;
    std::vector<std::string> args = {"--headless", "--fast",      "--seed",   "1",
                                     "--data",     data.string(), "--script", script.string()};
    std::string message;
    if (host::parseHostOptions(args, options, message) != host::ParseStatus::Ok)
    {
        error = message;
        return times;
    }
    host::ScriptPlayer player;
    if (!player.load(options.scriptFile, message))
    {
        error = message;
        return times;
    }
    engine::setLogToStderr(false);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    MainstateManager::resetInstanceForTests();
    CricketAudio::resetInstanceForTests();
    engine::seedRandom(options.seed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({CRICKET_ASSETS});
    files->setWritablePath(data.string());
    engine::AudioEngine::getInstance()->setOutputEnabled(false);

    engine::SdlBackend backend;
    if (!backend.openOffscreen(w, h))
    {
        error = "no SDL software renderer";
        return times;
    }
    backend.attachToDirector();
    director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    host::DesktopJavaSide::Settings settings;
    host::DesktopJavaSide javaSide(settings, host::DesktopJavaSide::bridgeIncoming(), nullptr);
    javaSide.setProfile({options.profileId, options.userName, options.profileUrlBase});
    javaSide.install();
    cricketStartHook();
    CricketApplication* app = CricketApplication::getInstance();
    app->setContextAttributes();
    if (!app->onLaunchFinished())
    {
        error = "the game did not launch";
        javaSide.uninstall();
        return times;
    }
    javaSide.reportNetworkStatus();
    javaSide.reportProfile();
    const float dt = static_cast<float>(director->getAnimationInterval());
    for (long frame = 1; frame <= 5400; ++frame)
    {
        for (const host::ScriptEvent& ev : player.take(frame)) playTouch(ev);
        javaSide.poll();
        // A frame of the match's loading screen, or of the match itself: the
        // match's screen as this frame begins.
        GameviewLayer* root = GameviewLayer::getInstance();
        const bool loading = root && root->getIsLoading();
        const bool fading = root && !loading && !root->getIsPlaying();
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = threadMs();
        director->mainLoop(dt);
        const double took = threadMs() - cpu;
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall)
                .count();
        // The frame that ends the loading screen belongs to it.
        root = GameviewLayer::getInstance();
        if (loading || (root && root->getIsLoading()))
            continue;
        if (root)
        {
            times.match.push_back(took);
            times.matchWallMax = std::max(times.matchWallMax, wallMs);
            if (fading)
                times.fadeMax = std::max(times.fadeMax, took);
        }
        else
        {
            times.other.push_back(took);
        }
        if (director->isEnding())
            break;
    }
    times.finished = player.finished();
    javaSide.uninstall();
    director->reset();
    recordio::waitUntilOnDisk();
    return times;
}

void BM_DrawnScriptedMatchSlowestFrame(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const fs::path data =
        fs::temp_directory_path() / ("bench_match_hitch_" + std::to_string(::getpid()));
    FrameTimes last;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        state.ResumeTiming();
        std::string error;
        last = playScriptedMatch(w, h, data, error);
        if (!error.empty())
        {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    state.counters["match_max_ms"] =
        last.match.empty() ? 0.0 : *std::max_element(last.match.begin(), last.match.end());
    state.counters["match_p99_ms"] = percentile(last.match, 0.99);
    state.counters["match_wall_max_ms"] = last.matchWallMax;
    state.counters["match_frames"] = static_cast<double>(last.match.size());
    state.counters["fade_max_ms"] = last.fadeMax;
    state.counters["other_max_ms"] =
        last.other.empty() ? 0.0 : *std::max_element(last.other.begin(), last.other.end());
    state.counters["other_p99_ms"] = percentile(last.other, 0.99);
    state.counters["script_finished"] = last.finished ? 1.0 : 0.0;
}
BENCHMARK(BM_DrawnScriptedMatchSlowestFrame)
    ->Args({1280, 720})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
}  // namespace
