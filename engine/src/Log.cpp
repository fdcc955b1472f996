/*
 * Writes log lines to stderr, an optional file and an optional observer, and keeps the latest ones
 * in memory for listing and searching. Everything shares one LogState, and each function that
 * touches it first locks its mutex. log formats its text and passes it to logLine, the single
 * place where lines go out.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
constexpr size_t kMaxKeptLines = 20000;

struct LogState
{
    std::mutex mutex;
    std::deque<std::string> lines;
    FILE* file = nullptr;
    bool toStderr = true;
    std::function<void(const std::string&)> observer;
};

LogState& state()
{
    static LogState s;
    return s;
}
}  // namespace

void logLine(const std::string& line)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file)
    {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Flushed per line, so the file is up to date even if the program dies right after.
        std::fflush(s.file);
    }
    // The observer runs with the mutex held, so it must not call a function here that locks it
    // again.
    if (s.observer)
        s.observer(line);
    s.lines.push_back(line);
    if (s.lines.size() > kMaxKeptLines)
        s.lines.pop_front();
}

void log(const char* format, ...)
{
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 2047 characters plus the terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

bool setLogFile(const std::string& path)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    s.file = nullptr;
    if (path.empty())
        return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setLogObserver(std::function<void(const std::string&)> observer)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.observer = std::move(observer);
}

void setLogToStderr(bool on)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = on;
}

std::vector<std::string> logLines()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void clearLog()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

bool logContains(const std::string& text)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const std::string& line : s.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
}  // namespace engine
