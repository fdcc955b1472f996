// Two real programs play online on one machine: one listens on a free port,
// the other joins it, each driven by a script of taps (MULTIPLAYER, the squad
// editor's Next, then the toss). Both take the stake once, exchange their
// elevens, toss and start the first innings with opposite batting sides. A
// second and a third run kill the joiner during the exchange and during the
// toss: the listener shows the opponent-left notice and its stake comes back
// once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HostRun.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {
const std::string kScripts = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/scripts/";

// A port nobody listens on right now, chosen by the kernel.
int freePort()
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

// One running program: its data folder and its log.
struct Player
{
    fs::path data;
    fs::path log;
    pid_t pid = -1;

    void start(const std::vector<std::string>& args)
    {
        fs::remove_all(data);
        fs::remove(log);
        fs::create_directories(data);
        std::vector<std::string> all = {e2e::program(), "--headless", "--data",
                                        data.string(),  "--log",      log.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
    }
    bool logHas(const std::string& text) const
    {
        for (const std::string& l : e2e::readLines(log))
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& l : e2e::readLines(log))
            if (l.find(text) != std::string::npos)
                ++n;
        return n;
    }
    // The exit status, waiting at most `seconds`; -1 when it had to be killed.
    int wait(int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < until)
        {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

bool waitFor(const std::function<bool()>& done, int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A listening and a joining program with their folders and a free port.
struct Pair
{
    fs::path folder;
    Player host, guest;
    int port = 0;

    explicit Pair(const std::string& name)
    {
        folder =
            fs::temp_directory_path() / ("online_run_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        host.data = folder / "host";
        host.log = folder / "host.log";
        guest.data = folder / "guest";
        guest.log = folder / "guest.log";
        port = freePort();
    }
    ~Pair()
    {
        host.kill();
        guest.kill();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The host runs `hostExtra` frames longer than the guest.
    void start(int frames, int hostExtra = 0)
    {
        host.start({"--frames", std::to_string(frames + hostExtra), "--seed", "3", "--script",
                    kScripts + "online_host.txt", "--listen", std::to_string(port)});
        guest.start({"--frames", std::to_string(frames), "--seed", "4", "--script",
                     kScripts + "online_guest.txt", "--join", "127.0.0.1:" + std::to_string(port)});
    }
};
}  // namespace

TEST(OnlineRun, TwoProgramsExchangeSquadsTossAndStartTheFirstInnings)
{
    Pair run("full");
    ASSERT_NE(run.port, 0);
    Player& host = run.host;
    Player& guest = run.guest;
    // The guest ends first; the host, still in its match, then sees it leave.
    run.start(1500, 150);
    EXPECT_EQ(guest.wait(120), 0);
    EXPECT_EQ(host.wait(120), 0);
    for (const Player* p : {&host, &guest})
    {
        SCOPED_TRACE(p->log.string());
        EXPECT_TRUE(p->logHas("peer link: both games are ready"));
        EXPECT_GE(p->count("sending msg =6:"), 11);
        for (int i = 0; i <= 10; ++i)
            EXPECT_TRUE(p->logHas("index = " + std::to_string(i) + ", name = Player " +
                                  std::to_string(i + 1)));
        EXPECT_TRUE(p->logHas("onPlayerDataSent"));
        EXPECT_TRUE(p->logHas("TossSelection showTossSelection"));
        EXPECT_TRUE(p->logHas("go to ingame"));
    }
    // The stake of a fresh profile, taken once and saved; the host, whose
    // opponent left, got its own stake back once.
    EXPECT_EQ(guest.savedCoins(), 4750);
    EXPECT_EQ(host.savedCoins(), 5000);
    EXPECT_EQ(host.count("match completed: Opponent Declared Win & Disconnected"), 1);
    EXPECT_EQ(guest.count("match completed:"), 0);
    // The server called and lost, the other side won and chose to bat.
    EXPECT_TRUE(host.logHas("sending msg =0:0"));
    EXPECT_TRUE(host.logHas("online innings: the user bowls"));
    EXPECT_TRUE(guest.logHas("online innings: the user bats"));
}

TEST(OnlineRun, TheOpponentVanishingDuringTheExchangeOrTheTossRefundsTheStakeOnce)
{
    // Both moments at once, each pair on its own port: the joiner is killed as
    // soon as the link is up (the exchange) or once its toss shows.
    Pair exchange("exchange"), toss("toss");
    ASSERT_NE(exchange.port, 0);
    ASSERT_NE(toss.port, 0);
    exchange.start(3000);
    toss.start(3000);
    struct Moment
    {
        Pair& pair;
        const char* trigger;
        bool killed;
    };
    Moment moments[] = {{exchange, "peer link: both games are ready", false},
                        {toss, "TossSelection showTossSelection", false}};
    ASSERT_TRUE(waitFor(
        [&] {
            bool all = true;
            for (Moment& m : moments)
            {
                if (!m.killed && m.pair.guest.logHas(m.trigger))
                {
                    m.pair.guest.kill();
                    m.killed = true;
                }
                all = all && m.killed;
            }
            return all;
        },
        90));
    for (Moment& m : moments)
    {
        SCOPED_TRACE(m.trigger);
        Player& host = m.pair.host;
        ASSERT_TRUE(
            waitFor([&] { return host.logHas("Opponent Declared Win & Disconnected"); }, 30));
        // The stake came back once, whatever follows.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(host.savedCoins(), 5000);
        EXPECT_EQ(host.count("match completed:"), 1);
        host.kill();
    }
}
