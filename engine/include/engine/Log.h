#pragma once
// The engine log: free text lines, no levels. Every line goes to stderr, to an
// optional log file set by the host, and to an in-memory sink that tests read.
#include <functional>
#include <string>
#include <vector>

namespace engine {
// printf-style: engine::log("switchState to %d", state);
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// Also write every line to this file (appending). Empty path: stop.
bool setLogFile(const std::string& path);
// Silence stderr (tests that expect many log lines keep the output short).
void setLogToStderr(bool on);

// Also hand every line to `observer` (the host's script waits for lines), from
// the thread that logs it and under the log's lock: it must not log itself.
// An empty function stops.
void setLogObserver(std::function<void(const std::string&)> observer);

// The lines logged since the last clear, oldest first (kept up to a bound).
std::vector<std::string> logLines();
void clearLog();
// True when some line logged since the last clear contains `text`.
bool logContains(const std::string& text);
}  // namespace engine
