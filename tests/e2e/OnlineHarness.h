#pragma once
// What the two-program online runs share: a free loopback port, one running
// program with its data folder and its log, and a wait for a condition with a
// time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HostRun.h"

extern char** environ;

namespace e2e {
inline const std::string& onlineScripts()
{
    static const std::string p = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/scripts/";
    return p;
}

// A port nobody listens on right now, chosen by the kernel.
inline int freePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    {
        close(fd);
        return 0;
    }
    close(fd);
    return ntohs(a.sin_port);
}

inline bool waitFor(const std::function<bool()>& done, int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// Starts a program (the game, the relay) with its output dropped; its pid, or -1.
inline pid_t spawnQuietly(std::vector<std::string> all)
{
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// One running program: its data folder and its log.
struct Player
{
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    std::filesystem::path data;
    std::filesystem::path log;
    pid_t pid = -1;

    ~Player() { kill(); }

    // The game, headless, with `args` after its data folder and log; its
    // output is dropped.
    void start(const std::vector<std::string>& args)
    {
        std::filesystem::remove_all(data);
        std::filesystem::remove(log);
        std::filesystem::create_directories(data);
        std::vector<std::string> all = {program(),     "--headless", "--data",
                                        data.string(), "--log",      log.string()};
        all.insert(all.end(), args.begin(), args.end());
        pid = spawnQuietly(all);
        ASSERT_GT(pid, 0);
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> game;
        for (std::string& l : readLines(log))
            if (l.rfind("script: ", 0) != 0)
                game.push_back(std::move(l));
        return game;
    }
    bool logHas(const std::string& text) const { return count(text) > 0; }
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& l : lines())
            if (l.find(text) != std::string::npos)
                ++n;
        return n;
    }
    // The lines that contain `text`, in order.
    std::vector<std::string> linesWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& l : lines())
            if (l.find(text) != std::string::npos)
                found.push_back(l);
        return found;
    }
    // The exit status, waiting at most `seconds`; -1 when it had to be killed.
    int wait(int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (pid > 0 && std::chrono::steady_clock::now() < until)
        {
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill();
        return -1;
    }
    void kill()
    {
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    // The balance in the saved user stats (its first four bytes).
    int savedCoins() const
    {
        std::ifstream in(data / "user_stats_rms.bin", std::ios::binary);
        unsigned char b[4] = {};
        in.read(reinterpret_cast<char*>(b), 4);
        return static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24));
    }
};

// A listening and a joining program, each in its own folder below a fresh
// temporary folder `prefix` + pid + `name`, and a free port for the listener.
struct PairFolders
{
    std::filesystem::path folder;
    Player host, guest;
    int port = 0;

    PairFolders(const std::string& prefix, const std::string& name)
    {
        folder = std::filesystem::temp_directory_path() /
                 (prefix + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.data = folder / "host";
        host.log = folder / "host.log";
        guest.data = folder / "guest";
        guest.log = folder / "guest.log";
        port = freePort();
    }
};
}  // namespace e2e
