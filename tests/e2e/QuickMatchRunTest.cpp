// The real program plays a 2-over quick match headless from the splash to the
// match summary, driven by a script of taps and swipes alone
// (quick_match.script): the screens follow one another as a player sees them,
// the final scorecard is on the screen, the saved records hold the finished
// match, and a second run with the same seed and script repeats it exactly. A
// match left at a ball of either innings resumes at that ball.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "core/Records.h"
#include "core/SaveUtility.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;

namespace {
const std::string kProgram = std::string(CRICKET_BINARY_DIR) + "/host/cricket-desktop";
const std::string kScript = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/quick_match.script";
// The frame at which the final scorecard shows, and the run's length.
constexpr int kScorecardFrame = 5090;
constexpr int kFrames = 5400;

int runProgram(const std::string& args)
{
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' " +
                            args + " > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::vector<std::string> readLines(const fs::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lines that report real time differ from run to run by nature.
bool isTimingLine(const std::string& line)
{
    return line.find("Total Loading Time") != std::string::npos;
}

struct Rgb
{
    int r, g, b;
};

Rgb pixel(const engine::Image& image, int x, int yFromTop)
{
    const unsigned char* p =
        image.getData() + (static_cast<std::size_t>(yFromTop) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
}

class QuickMatchRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kProgram))
            GTEST_SKIP() << kProgram << " is not built";
        dir_ = fs::temp_directory_path() / ("e2e_quick_match_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    // One scripted run into its own data folder; `shot` adds the scorecard's screenshot.
    int play(const std::string& name, bool shot)
    {
        const fs::path data = dir_ / name;
        fs::create_directories(data);
        std::string args = "--headless --fast --seed 1 --frames " + std::to_string(kFrames) +
                           " --data '" + data.string() + "' --script '" + kScript + "' --log '" +
                           (dir_ / (name + ".log")).string() + "'";
        if (shot)
            args += " --screenshot '" + (dir_ / "scorecard.png").string() + "' --at " +
                    std::to_string(kScorecardFrame);
        return runProgram(args);
    }

    // The match script's lines before `frame`, then the app sent to the background.
    fs::path cutScript(int frame, int backgroundFrame)
    {
        const fs::path out = dir_ / ("cut_" + std::to_string(frame) + ".script");
        std::ofstream o(out);
        for (const std::string& l : readLines(kScript))
            if (!l.empty() && l[0] != '#' && std::stoi(l) < frame)
                o << l << "\n";
        o << backgroundFrame << " background\n";
        return out;
    }

    static SingleMatchRms savedMatch(const fs::path& data)
    {
        engine::FileUtils::getInstance()->setWritablePath(data.string());
        SingleMatchRms match;
        EXPECT_TRUE(SaveUtility::ReadCurrentMatchRms("quick_match_rms", match, 1));
        return match;
    }

    fs::path dir_;
};
}  // namespace

TEST_F(QuickMatchRun, APlayerPlaysAQuickMatchFromTheSplashToTheSummary)
{
    ASSERT_EQ(play("first", true), 0);
    const std::vector<std::string> log = readLines(dir_ / "first.log");

    // The screens in the order a player meets them: splash, menu, teams, toss,
    // the first innings, the break, the second innings, the result, the menu.
    std::vector<std::string> switches;
    int coinsEarned = -1, coinLines = 0;
    for (const std::string& l : log)
    {
        if (l.rfind("switchState to ", 0) == 0)
            switches.push_back(l.substr(15));
        if (l.rfind("coins earned = ", 0) == 0)
        {
            coinsEarned = std::stoi(l.substr(15));
            ++coinLines;
        }
    }
    EXPECT_EQ(switches,
              (std::vector<std::string>{"0", "28", "29", "8", "9", "10", "9", "10", "28"}));
    EXPECT_EQ(coinLines, 1);  // the coins are credited once, at the match's end
    ASSERT_GE(coinsEarned, 0);

    // The final scorecard on the screen: its rows, its totals bar and its next button.
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile((dir_ / "scorecard.png").string()));
    ASSERT_EQ(shot.getWidth(), 1280);
    ASSERT_EQ(shot.getHeight(), 720);
    const Rgb next = pixel(shot, 1055, 690);
    EXPECT_GT(next.g, next.r + 30) << "the next button is green";
    const Rgb row = pixel(shot, 640, 118);
    EXPECT_GT(row.b, row.r) << "a batting row";
    EXPECT_LT(row.r + row.g + row.b, 200) << "a batting row";
    const Rgb totals = pixel(shot, 600, 500);
    EXPECT_GT(totals.b, totals.r + 40) << "the totals bar";

    // The saved records: both tutorials done, the coins credited, the finished
    // match leaves nothing to resume, and the innings' figures add up.
    engine::FileUtils::getInstance()->setWritablePath((dir_ / "first").string());
    Tutorial tutorial;
    ASSERT_TRUE(SaveUtility::ReadGameTutorialRMS(tutorial, 1));
    EXPECT_TRUE(tutorial.bowlingTutorialDone);
    EXPECT_TRUE(tutorial.battingTutorialDone);
    UserStats stats;
    ASSERT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
    EXPECT_EQ(stats.coins, 5000 + coinsEarned);
    SingleMatchRms match;
    ASSERT_TRUE(SaveUtility::ReadCurrentMatchRms("quick_match_rms", match, 1));
    EXPECT_FALSE(match.isAvailable);

    // The same seed and script again: the same records, byte for byte, and the same log.
    ASSERT_EQ(play("second", false), 0);
    for (const char* record :
         {"game_tutorial.bin", "user_stats_rms.bin", "quick_match_rms.bin",
          "match_quick_user_statics_rms.bin", "match_quick_ai_statics_rms.bin"})
    {
        ASSERT_TRUE(fs::exists(dir_ / "first" / record)) << record;
        EXPECT_EQ(readFile(dir_ / "first" / record), readFile(dir_ / "second" / record)) << record;
    }
    std::vector<std::string> a, b;
    for (const std::string& l : log)
        if (!isTimingLine(l) && l.rfind("host: screenshot", 0) != 0)
            a.push_back(l);
    for (const std::string& l : readLines(dir_ / "second.log"))
        if (!isTimingLine(l))
            b.push_back(l);
    EXPECT_EQ(a, b);
}

TEST_F(QuickMatchRun, AMatchLeftAtABallResumesThereInEitherInnings)
{
    struct Case
    {
        const char* name;
        int cut;         // the match script runs up to here
        int background;  // then the app goes to the background (and the run ends)
        int innings;
    } cases[] = {
        {"first innings", 1800, 1810, 0},
        {"second innings", 4800, 5150, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path data = dir_ / (std::string("resume_") + std::to_string(c.innings));
        fs::create_directories(data);
        const std::string common = "--headless --fast --data '" + data.string() + "'";
        ASSERT_EQ(runProgram(common + " --seed 1 --frames " + std::to_string(c.background + 20) +
                             " --script '" + cutScript(c.cut, c.background).string() + "'"),
                  0);
        const SingleMatchRms left = savedMatch(data);
        ASSERT_TRUE(left.isAvailable);
        ASSERT_EQ(left.currentInningsIndex, c.innings);
        const InningStats at = left.inningStats[c.innings];
        ASSERT_GE(at.balls, 1);

        // A new start: splash, exhibition, the resume menu's resume, the match
        // loads and plays on; then the background again.
        const fs::path resume = dir_ / "resume.script";
        std::ofstream(resume) << "140 tap 640 60\n210 tap 428 430\n300 tap 640 400\n"
                                 "650 background\n";
        const fs::path log = dir_ / (std::string("resume_") + c.name + ".log");
        ASSERT_EQ(runProgram(common + " --seed 2 --frames 670 --script '" + resume.string() +
                             "' --log '" + log.string() + "'"),
                  0);
        EXPECT_EQ(e2e::switchesIn(log), (std::vector<std::string>{"0", "28", "2", "9"}));
        // The resumed innings carried on from the ball it was left at.
        const SingleMatchRms resumed = savedMatch(data);
        EXPECT_TRUE(resumed.isAvailable);
        EXPECT_EQ(resumed.currentInningsIndex, c.innings);
        EXPECT_EQ(resumed.inningStats[c.innings].runs, at.runs);
        EXPECT_EQ(resumed.inningStats[c.innings].balls, at.balls);
        EXPECT_EQ(resumed.inningStats[c.innings].wickets, at.wickets);
        if (c.innings == 1)
        {
            EXPECT_EQ(resumed.inningStats[0].runs, left.inningStats[0].runs);
        }
    }
}

// The game stopped (killed, not sent to the background) while the final
// scorecard is up: the finished match was saved before its coins were paid, so
// the next start offers no match to resume and the coins stay paid once.
TEST_F(QuickMatchRun, AMatchStoppedOnItsFinalScorecardIsNeitherResumedNorPaidAgain)
{
    const fs::path data = dir_ / "stopped";
    fs::create_directories(data);
    const std::string common = "--headless --fast --data '" + data.string() + "'";
    const fs::path firstLog = dir_ / "stopped_first.log";
    ASSERT_EQ(runProgram(common + " --seed 1 --frames " + std::to_string(kScorecardFrame + 5) +
                         " --script '" + kScript + "' --log '" + firstLog.string() + "'"),
              0);
    const std::vector<int> earned = e2e::coinsEarnedIn(firstLog);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_FALSE(savedMatch(data).isAvailable);
    UserStats paid;
    ASSERT_TRUE(SaveUtility::ReadUserStatsRMS(paid, 1));
    EXPECT_EQ(paid.coins, 5000 + earned[0]);

    // A new start: the splash, then the exhibition button leads to the team
    // selection, not to the resume menu.
    const fs::path again = dir_ / "again.script";
    std::ofstream(again) << "140 tap 640 60\n210 tap 428 430\n";
    const fs::path log = dir_ / "stopped_again.log";
    ASSERT_EQ(runProgram(common + " --seed 2 --frames 320 --script '" + again.string() +
                         "' --log '" + log.string() + "'"),
              0);
    EXPECT_EQ(e2e::switchesIn(log), (std::vector<std::string>{"0", "28", "29"}));
    EXPECT_TRUE(e2e::coinsEarnedIn(log).empty());
    UserStats after;
    ASSERT_TRUE(SaveUtility::ReadUserStatsRMS(after, 1));
    EXPECT_EQ(after.coins, paid.coins);
}
