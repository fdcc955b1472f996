// One headless frame of the field view while all nine fielders chase a struck
// ball: the fielding step, the ball's step, the run strip, the armatures and the
// scene's visit (nothing drawn). Target: at most 20 µs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/fielding/FieldingRig.h"
#include "core/MainstateManager.h"
#include "engine/Engine.h"

namespace {
int chasing()
{
    int n = 0;
    for (Feilder* f : FeilderManager::getInstance()->chasers) n += f->getCurrentStateId() == 1;
    return n;
}
}  // namespace

static void BM_FieldViewFrameNineChasing(benchmark::State& state)
{
    namespace fs = std::filesystem;
    engine::setLogToStderr(false);
    const fs::path data = fs::temp_directory_path() / "cricket-field-bench";
    fs::create_directories(data);
    engine::FileUtils::getInstance()->setWritablePath(data.string());
    engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
    engine::Director::getInstance()->reset();
    {
        auto rig = std::make_unique<fieldingrig::Rig>(false);
        FeilderManager::getInstance()->extraChasers = 8;
        rig->shotAnimationFrames = 1;
        const auto newChase = [&] {
            rig->newBall(4);
            // A low drive into the deep: out of everyone's reach, so all nine run.
            rig->hit(900.0f, 200.0f, 6.0f, 10.0f, true);
            rig->frames(2);
        };
        newChase();
        double frames = 0;
        double chases = 1;
        for (auto _ : state)
        {
            rig->frames(1);
            ++frames;
            if (rig->host.deadBalls > 0 || chasing() < 9)
            {
                state.PauseTiming();
                newChase();
                ++chases;
                state.ResumeTiming();
            }
        }
        state.counters["frames"] = frames;
        state.counters["framesPerChase"] = frames / chases;
        FeilderManager::getInstance()->extraChasers = 2;
    }
    engine::Director::getInstance()->reset();
    MainstateManager::resetInstanceForTests();
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_FieldViewFrameNineChasing)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
