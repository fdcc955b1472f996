// The peak resident memory of the real program playing the scripted 2-over quick
// match (tests/e2e/quick_match.script) headless at --fast, from the splash to the
// summary: drawn every frame into the off-screen framebuffer as a window is
// (--draw-every-frame, no file written), drawn for a screenshot of every 25th
// frame (each a whole frame drawn through the compositor), and not drawn. Reported as counters in
// MB (the iteration time is the run's wall time). Targets: drawn every frame at most 40 MB at
// 1280x720 and 48 MB at 2400x1080, not drawn at most 20 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Runs the program with `args` and returns its peak resident memory in KB (its
// own, from the kernel's accounting of the child), or -1 when it failed.
long peakKb(const fs::path& program, const std::vector<std::string>& args)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Quiet: the program logs every frame's events.
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            ::_exit(127);
        ::execv(name.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

enum class Drawing { None, Shots, EveryFrame };

void runMatch(benchmark::State& state, Drawing drawing, const std::string& frameSize = "1280x720")
{
    const fs::path program = fs::path(CRICKET_ASSETS).parent_path() / "host" / "cricket-desktop";
    const fs::path script = fs::path(CRICKET_SOURCE_DIR) / "tests" / "e2e" / "quick_match.script";
    if (!fs::exists(program) || !fs::exists(script))
    {
        state.SkipWithError("the host or the script is missing");
        return;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("bench_host_memory_" + std::to_string(::getpid()));
    long peak = 0;
    int failures = 0;
    for (auto _ : state)
    {
        fs::remove_all(dir);
        fs::create_directories(dir / "shots");
        std::vector<std::string> args = {
            "--headless", "--fast",        "--seed",       "1",
            "--frames",   "5400",          "--data",       (dir / "data").string(),
            "--script",   script.string(), "--frame-size", frameSize};
        if (drawing == Drawing::EveryFrame)
            args.push_back("--draw-every-frame");
        if (drawing == Drawing::Shots)
            for (int frame = 25; frame < 5400; frame += 25)
            {
                args.push_back("--screenshot");
                args.push_back((dir / "shots" / (std::to_string(frame) + ".png")).string());
                args.push_back("--at");
                args.push_back(std::to_string(frame));
            }
        const long kb = peakKb(program, args);
        failures += kb < 0 ? 1 : 0;
        peak = std::max(peak, kb);
    }
    fs::remove_all(dir);
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["failures"] = failures;
}
}  // namespace

// At 1280x720 and at 2400x1080 (the frame drawn at the output's size).
static void BM_HostQuickMatchPeakMemoryDrawnEveryFrame(benchmark::State& state)
{
    runMatch(state, Drawing::EveryFrame,
             std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_HostQuickMatchPeakMemoryDrawnEveryFrame)
    ->Args({1280, 720})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

static void BM_HostQuickMatchPeakMemoryDrawn(benchmark::State& state)
{
    runMatch(state, Drawing::Shots);
}
BENCHMARK(BM_HostQuickMatchPeakMemoryDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_HostQuickMatchPeakMemoryNotDrawn(benchmark::State& state)
{
    runMatch(state, Drawing::None);
}
BENCHMARK(BM_HostQuickMatchPeakMemoryNotDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);
