// The scripted 2-over quick match (tests/e2e/quick_match.script) played by the
// real program, headless at --fast, from the splash to the summary: its wall
// time. Target: at most 2 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

static void BM_HostScriptedQuickMatch(benchmark::State& state)
{
    const fs::path program = fs::path(CRICKET_ASSETS).parent_path() / "host" / "cricket-desktop";
    const fs::path script = fs::path(CRICKET_SOURCE_DIR) / "tests" / "e2e" / "quick_match.script";
    // Checked up front so that a missing file is reported as such rather than as a failed run with
    // a meaningless time.
    if (!fs::exists(program) || !fs::exists(script))
    {
        state.SkipWithError("the host or the script is missing");
        return;
    }
    const fs::path data =
        fs::temp_directory_path() / ("bench_host_match_" + std::to_string(::getpid()));
    int failures = 0;
    for (auto _ : state)
    {
        // Every run starts without the records an earlier one saved; the removal falls inside the
        // timed loop.
        fs::remove_all(data);
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program.string() +
                                "' --headless --fast --seed 1 --frames 5400 --data '" +
                                data.string() + "' --script '" + script.string() +
                                "' > /dev/null 2>&1";
        // A failed run still contributes its time, perhaps a very short one, so read the timing
        // only when the failures counter is 0.
        failures += std::system(cmd.c_str()) == 0 ? 0 : 1;
    }
    fs::remove_all(data);
    state.counters["failures"] = failures;
}
// One iteration is one whole match. The match runs in a child process, so the wall time is the
// figure to read, not this process's CPU time.
BENCHMARK(BM_HostScriptedQuickMatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
