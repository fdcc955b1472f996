#pragma once
// What the end-to-end runs share: the built desktop program started headless
// with its arguments, the lines of its log, and the pixels of its screenshots.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace e2e {
inline const std::string& program()
{
    static const std::string p = std::string(CRICKET_BINARY_DIR) + "/host/cricket-desktop";
    return p;
}

// Runs the program with `args` (its output dropped); the exit status, or -1.
inline int runProgram(const std::string& args)
{
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program() + "' " +
                            args + " > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::vector<std::string> readLines(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The screen states a run switched to, in order, from its log.
inline std::vector<std::string> switchesIn(const std::filesystem::path& log)
{
    std::vector<std::string> states;
    for (const std::string& l : readLines(log))
        if (l.rfind("switchState to ", 0) == 0)
            states.push_back(l.substr(15));
    return states;
}

// The amounts of a run's "coins earned = N" lines, in order.
inline std::vector<int> coinsEarnedIn(const std::filesystem::path& log)
{
    std::vector<int> amounts;
    for (const std::string& l : readLines(log))
        if (l.rfind("coins earned = ", 0) == 0)
            amounts.push_back(std::stoi(l.substr(15)));
    return amounts;
}

struct Rgb
{
    int r, g, b;
};

inline Rgb pixel(const engine::Image& image, int x, int yFromTop)
{
    const unsigned char* p =
        image.getData() + (static_cast<std::size_t>(yFromTop) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
}
}  // namespace e2e
