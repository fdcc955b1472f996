// The real program started drawn (a window on SDL's dummy video driver) on an
// empty data folder and stopped after its first drawn frame: the wall time from
// exec to exit, and the time from main() to the end of that frame as the program
// itself logs it ("host: first frame drawn N ms after start"). The same program
// asked for --help (loaded, linked and gone without starting the game) is
// measured beside it: the cost of loading and linking. Target: main() to the end
// of the first drawn frame at most 12 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path& program()
{
    static const fs::path p = fs::path(CRICKET_ASSETS).parent_path() / "host" / "cricket-desktop";
    return p;
}

// Seconds of wall time of one run of the program with `args`; negative when it
// failed.
double timedRun(const std::string& args)
{
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program().string() +
                            "' " + args + " > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return rc == 0 ? took.count() : -1.0;
}

void runTimed(benchmark::State& state, const std::string& args)
{
    if (!fs::exists(program()))
    {
        state.SkipWithError("the host is not built");
        return;
    }
    const fs::path data =
        fs::temp_directory_path() / ("bench_host_start_" + std::to_string(::getpid()));
    int failures = 0;
    for (auto _ : state)
    {
        fs::remove_all(data);
        const double s = timedRun(args + " --data '" + data.string() + "'");
        failures += s < 0 ? 1 : 0;
        state.SetIterationTime(s < 0 ? 0.0 : s);
    }
    fs::remove_all(data);
    state.counters["failures"] = failures;
}

// Milliseconds from main() to the end of the first drawn frame, from the log the
// program wrote to `log`; negative when it is not there.
double firstFrameMs(const fs::path& log)
{
    std::ifstream in(log);
    const std::string mark = "host: first frame drawn ";
    for (std::string line; std::getline(in, line);)
    {
        const std::size_t at = line.find(mark);
        if (at != std::string::npos)
            return std::atof(line.c_str() + at + mark.size());
    }
    return -1.0;
}
}  // namespace

static void BM_HostMainToFirstDrawnFrame(benchmark::State& state)
{
    if (!fs::exists(program()))
    {
        state.SkipWithError("the host is not built");
        return;
    }
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("bench_host_first_" + tag);
    const fs::path log = fs::temp_directory_path() / ("bench_host_first_" + tag + ".log");
    int failures = 0;
    for (auto _ : state)
    {
        fs::remove_all(data);
        fs::remove(log);
        const double s = timedRun("--fast --frames 1 --data '" + data.string() + "' --log '" +
                                  log.string() + "'");
        const double ms = s < 0 ? -1.0 : firstFrameMs(log);
        failures += ms < 0 ? 1 : 0;
        state.SetIterationTime(ms < 0 ? 0.0 : ms / 1000.0);
    }
    fs::remove_all(data);
    fs::remove(log);
    state.counters["failures"] = failures;
}
BENCHMARK(BM_HostMainToFirstDrawnFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

static void BM_HostStartToFirstDrawnFrame(benchmark::State& state)
{
    runTimed(state, "--fast --frames 1");
}
BENCHMARK(BM_HostStartToFirstDrawnFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The baseline: the program loaded and linked, its flags listed, nothing started.
static void BM_HostStartOnlyHelp(benchmark::State& state)
{
    runTimed(state, "--help");
}
BENCHMARK(BM_HostStartOnlyHelp)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
