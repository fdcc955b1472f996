// The desktop program itself: flags it refuses, and a headless run that writes a
// screenshot and repeats itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostOptions.h"

namespace fs = std::filesystem;

namespace {
const std::string kProgram = std::string(CRICKET_BINARY_DIR) + "/host/cricket-desktop";

struct RunResult
{
    int status = -1;
    std::string output;
};

RunResult runProgram(const std::string& args)
{
    std::string cmd =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    RunResult r;
    char buf[1024];
    while (p && fgets(buf, sizeof buf, p)) r.output += buf;
    int rc = p ? pclose(p) : -1;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class HostRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kProgram))
            GTEST_SKIP() << kProgram << " is not built";
        dir_ = fs::temp_directory_path() / ("host_run_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }
    fs::path dir_;
};
}  // namespace

TEST_F(HostRun, BadFlagsExitWithCodeTwo)
{
    const char* bad[] = {"--bogus",
                         "--frames zero",
                         "--frame-size 12",
                         "--screenshot a.png",
                         "--listen 1 --join h:2",
                         "--assets /nonexistent/assets --headless --frames 1"};
    for (const char* args : bad)
    {
        RunResult r = runProgram(std::string(args) + " --data '" + dir_.string() + "'");
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("cricket-desktop: "), std::string::npos) << r.output;
    }
    fs::path script = dir_ / "bad.txt";
    std::ofstream(script) << "5 tap 1 2\n7 wiggle\n";
    RunResult r = runProgram("--headless --frames 1 --script '" + script.string() + "' --data '" +
                             dir_.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("bad.txt:2:"), std::string::npos) << r.output;
}

TEST_F(HostRun, HeadlessRunWritesARepeatableScreenshot)
{
    fs::path script = dir_ / "play.txt";
    std::ofstream(script) << "# a tap, the back key and a trip to the background\n"
                             "20 tap 640 360\n30 key back\n40 background\n45 foreground\n";
    auto args = [&](const std::string& tag) {
        return "--headless --fast --frames 90 --seed 7 --frame-size 800x480 --script '" +
               script.string() + "' --data '" + (dir_ / ("data_" + tag)).string() + "' --log '" +
               (dir_ / (tag + ".log")).string() + "' --screenshot '" +
               (dir_ / (tag + "_10.png")).string() + "' --at 10 --screenshot '" +
               (dir_ / (tag + "_90.png")).string() + "' --at 90";
    };
    RunResult a = runProgram(args("a"));
    ASSERT_EQ(a.status, 0) << a.output;
    RunResult b = runProgram(args("b"));
    ASSERT_EQ(b.status, 0) << b.output;
    for (const char* at : {"_10.png", "_90.png"})
    {
        std::string pa = readFile(dir_ / (std::string("a") + at));
        ASSERT_GT(pa.size(), 24u) << at;
        EXPECT_EQ(pa.compare(1, 3, "PNG"), 0);
        // The frame size the game was given is the picture's size.
        auto be = [&](size_t o) {
            return (static_cast<unsigned char>(pa[o]) << 24) |
                   (static_cast<unsigned char>(pa[o + 1]) << 16) |
                   (static_cast<unsigned char>(pa[o + 2]) << 8) |
                   static_cast<unsigned char>(pa[o + 3]);
        };
        EXPECT_EQ(be(16), 800u);
        EXPECT_EQ(be(20), 480u);
        // Same flags, same frames: the same picture.
        EXPECT_EQ(pa, readFile(dir_ / (std::string("b") + at))) << at;
    }
    std::string log = readFile(dir_ / "a.log");
    EXPECT_NE(log.find("screenshot of frame 90 written"), std::string::npos) << log;
}

TEST_F(HostRun, SplashMenuAndQuitThroughTheProgram)
{
    // The splash leaves by itself for the main menu; the back key there opens the
    // quit panel, and its Yes ends the program cleanly before the frame limit.
    fs::path script = dir_ / "quit.txt";
    std::ofstream(script) << "500 key back\n540 tap 540 330\n";
    fs::path data = dir_ / "data";
    RunResult r = runProgram("--headless --fast --frames 900 --script '" + script.string() +
                             "' --data '" + data.string() + "' --screenshot '" +
                             (dir_ / "late.png").string() + "' --at 800");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("sendScreenReport \"Splash Screen\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sendScreenReport \"Main Menu Selection Screen\""), std::string::npos);
    EXPECT_NE(r.output.find("host: the game ended at frame 54"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no screenshot"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "late.png"));
    // The records a fresh start writes are there, at their sizes.
    EXPECT_EQ(fs::file_size(data / "user_stats_rms.bin"), 420u);
    EXPECT_EQ(fs::file_size(data / "game_tutorial.bin"), 8u);
}

TEST_F(HostRun, BackgroundAndForegroundAlternate)
{
    // A repeated background or a foreground while in front is not passed on: the
    // game sees the life cycle a device gives it.
    fs::path script = dir_ / "life.txt";
    std::ofstream(script) << "2 foreground\n3 background\n4 background\n5 foreground\n";
    RunResult r = runProgram("--headless --fast --frames 6 --script '" + script.string() +
                             "' --data '" + dir_.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = r.output.find(what); at != std::string::npos;
             at = r.output.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("enterd into background"), 1u) << r.output;
    EXPECT_EQ(count("host: already in the foreground, the script's foreground ignored"), 1u);
    EXPECT_EQ(count("host: already in the background, the script's background ignored"), 1u);
}

// The flags as the README's table of "Running the game" lists them ("`--frames N`"),
// and as --help lists them ("  --frames N   ..."), each in its order.
std::vector<std::string> readmeFlags()
{
    std::istringstream in(readFile(fs::path(CRICKET_SOURCE_DIR) / "README.md"));
    std::vector<std::string> flags;
    bool inSection = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Running the game";
        else if (inSection && line.rfind("| `--", 0) == 0)
            flags.push_back(line.substr(3, line.find('`', 3) - 3));
    }
    return flags;
}

std::vector<std::string> helpFlags(const std::string& help)
{
    std::istringstream in(help);
    std::vector<std::string> flags;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  --", 0) == 0)
        {
            // The label ends where two spaces start the help, or at the line's end.
            const std::size_t end = line.find("  ", 2);
            flags.push_back(line.substr(2, end == std::string::npos ? end : end - 2));
        }
    return flags;
}

TEST_F(HostRun, TheReadmeAndHelpListTheFlagsOfTheTable)
{
    std::vector<std::string> table;
    for (const host::HostFlag& f : host::hostFlags())
        table.push_back(*f.argument ? std::string(f.name) + " " + f.argument : f.name);
    ASSERT_FALSE(table.empty());
    RunResult help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(helpFlags(help.output), table) << help.output;
    EXPECT_EQ(readmeFlags(), table);
    // Every flag of the table is read: none is refused as unknown.
    for (const host::HostFlag& f : host::hostFlags())
    {
        host::HostOptions o;
        std::string msg;
        host::parseHostOptions({f.name}, o, msg, [](const char*) { return "/home/p"; });
        EXPECT_EQ(msg.find("unknown flag"), std::string::npos) << f.name << ": " << msg;
    }
}
