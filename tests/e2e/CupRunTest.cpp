// The real program plays the Asia Cup headless from the main menu to the
// champion's notice, driven by a script of taps and swipes (cup_asia.txt) with
// the pause menu's autoplay for each innings: India wins its four league
// matches and the final. The run is cut at each stage (the hub before the first
// match and after every match of the user's): the saved cup record then holds
// exactly the results so far, and the hub, built again from that record as a
// player resuming from the main menu meets it, shows the same tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "HostRun.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "competitions/CompetitionRecords.h"
#include "competitions/TournamentManager.h"
#include "core/Records.h"
#include "core/SaveUtility.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "menus/TournamentMenu.h"
#include "scoring/TableRow.h"

namespace fs = std::filesystem;
using e2e::pixel;
using e2e::readLines;
using e2e::Rgb;
using e2e::runProgram;

namespace {
const std::string kScript = std::string(CRICKET_SOURCE_DIR) + "/tests/e2e/scripts/cup_asia.txt";
constexpr unsigned kSeed = 3;
// The champion's notice is on the screen from the last match summary's next on.
constexpr int kNoticeFrame = 17500;
constexpr int kFrames = 17520;
// The hub's standings, looked at after the league (the script opens them at 14730).
constexpr int kStandingsFrame = 14745;
const char* const kRecord = "tournament_asia_cup_rms.bin";

TournamentRMS readRecord(const fs::path& data)
{
    std::ifstream in(data / kRecord, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.size(), TournamentRMS::kSize);
    TournamentRMS rms;
    competitions::decodeTournamentRms(bytes.data(), bytes.size(), rms);
    return rms;
}

// The cup's sides in the order of its table lines.
const int kSides[5] = {TEAM_SRILANKA, TEAM_BANGLADESH, TEAM_INDIA, TEAM_PAKISTAN, TEAM_UAE};
constexpr int kIndiaLine = 2;

struct Stage
{
    const char* name;
    int frame;  // the run is cut here, with the hub on the screen
    int matchIndex;
    std::vector<int> winners;  // of every match so far, in the order of the fixtures
    int opponent;              // the user's next opponent
    int summaryFrame;          // the last match's summary is on the screen (0: none yet)
};

const std::vector<Stage>& stages()
{
    static const std::vector<Stage> s = {
        {"the hub before the first match", 690, 0, {}, TEAM_BANGLADESH, 0},
        {"after the first match", 5790, 3, {6, 15, 16}, TEAM_PAKISTAN, 5650},
        {"after the second match", 8790, 6, {6, 15, 16, 6, 2, 16}, TEAM_SRILANKA, 8650},
        {"after the third match", 11790, 8, {6, 15, 16, 6, 2, 16, 6, 12}, TEAM_UAE, 11650},
        // Pakistan and the UAE are level on points: Pakistan stands first in the table.
        {"after the league", 14790, 10, {6, 15, 16, 6, 2, 16, 6, 12, 6, 12}, TEAM_PAKISTAN, 14650},
    };
    return s;
}

// White text somewhere along a row of the picture, between x0 and x1.
bool whiteTextOnRow(const engine::Image& image, int x0, int x1, int yFromTop)
{
    for (int x = x0; x < x1; ++x)
    {
        const Rgb c = pixel(image, x, yFromTop);
        if (c.r > 220 && c.g > 220 && c.b > 220)
            return true;
    }
    return false;
}

class CupRun : public GameTestBase
{
protected:
    CupRun() : GameTestBase("e2e") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        if (!fs::exists(e2e::program()))
            GTEST_SKIP() << e2e::program() << " is not built";
        registerGameScreens();
        registerGameHooks();
    }

    // A run of the cup's script into its own data folder, up to `frames`.
    fs::path play(const std::string& name, int frames, const std::string& extra = "")
    {
        const fs::path data = folder_ / name;
        fs::create_directories(data);
        const std::string args = "--headless --fast --seed " + std::to_string(kSeed) +
                                 " --frames " + std::to_string(frames) + " --data '" +
                                 data.string() + "' --script '" + kScript + "' --log '" +
                                 (folder_ / (name + ".log")).string() + "' " + extra;
        EXPECT_EQ(runProgram(args), 0) << name;
        return data;
    }

    // The hub as a player resuming the saved cup from the main menu meets it.
    TournamentMenu* resumedHub(const fs::path& data)
    {
        engine::FileUtils::getInstance()->setWritablePath(data.string());
        MainstateManager* m = MainstateManager::getInstance();
        m->setGameMode(TOURNAMENT_ASIACUP);
        TournamentManager* tm = TournamentManager::getInstance();
        tm->createAsiaCupSchedule();
        tm->loadTournamentRms();
        EXPECT_TRUE(tm->isTournamentRmsAvailable());
        tm->resumeTournament();
        m->switchState(STATE_TOURNAMENT_MENU, 0, -1);
        engine::Director::getInstance()->mainLoop();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* hub = dynamic_cast<TournamentMenu*>(child))
                return hub;
        return nullptr;
    }

    // The table's lines add up to the results booked so far, and the hub shows
    // them best first, India on top with every match won.
    static void checkTables(const TournamentRMS& rms, TournamentMenu* hub, int userMatches)
    {
        int played = 0, won = 0, lost = 0;
        for (int i = 0; i < 5; ++i)
        {
            const TournamentStandings& s = rms.standings[i];
            EXPECT_EQ(s.points, 2 * s.won) << "line " << i;
            EXPECT_EQ(s.won + s.lost, s.played) << "line " << i;
            played += s.played;
            won += s.won;
            lost += s.lost;
        }
        const int league = std::min(rms.currentMatchIndex, 10);
        EXPECT_EQ(played, 2 * league);
        EXPECT_EQ(won, league);
        EXPECT_EQ(lost, league);
        const TournamentStandings& india = rms.standings[kIndiaLine];
        EXPECT_EQ(india.played, userMatches);
        EXPECT_EQ(india.won, userMatches);
        // Every booked result adds the same runs and balls to one side's scored
        // and faced as to the other side's conceded and bowled.
        int scored = 0, conceded = 0, faced = 0, bowled = 0;
        for (const TournamentStandings& s : rms.standings)
        {
            scored += s.runsScored;
            conceded += s.runsConceded;
            faced += s.ballsFaced;
            bowled += s.ballsBowled;
        }
        EXPECT_EQ(scored, conceded);
        EXPECT_EQ(faced, bowled);

        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(hub->getTableCount(), 1);
        ASSERT_EQ(hub->getTableRowCount(0), 5);
        int previousPoints = 1000;
        for (int r = 0; r < 5; ++r)
        {
            TableRow* row = hub->getTableRow(0, r);
            ASSERT_NE(row, nullptr);
            int line = -1;
            for (int i = 0; i < 5; ++i)
                if (row->getStringAt(0) == MainstateManager::getTeamnameById(kSides[i]).displayName)
                    line = i;
            ASSERT_GE(line, 0) << row->getStringAt(0);
            const TournamentStandings& s = rms.standings[line];
            EXPECT_EQ(row->getStringAt(1), std::to_string(s.played));
            EXPECT_EQ(row->getStringAt(2), std::to_string(s.won));
            EXPECT_EQ(row->getStringAt(3), std::to_string(s.lost));
            EXPECT_EQ(row->getStringAt(4), std::to_string(s.points));
            EXPECT_LE(s.points, previousPoints) << "the table is ranked best first";
            previousPoints = s.points;
            if (r == 0)
            {
                EXPECT_EQ(s.points, india.points) << "India is at the top of the table";
            }
        }
    }
};
}  // namespace

TEST_F(CupRun, IndiaWinsTheAsiaCupFromTheMainMenuToTheChampionsNotice)
{
    // The screenshots in the order of their frames.
    const fs::path data =
        play("whole", kFrames,
             "--screenshot '" + (folder_ / "standings.png").string() + "' --at " +
                 std::to_string(kStandingsFrame) + " --screenshot '" +
                 (folder_ / "notice.png").string() + "' --at " + std::to_string(kNoticeFrame));
    const std::vector<std::string> log = readLines(folder_ / "whole.log");

    // The screens in the order a player meets them: splash, menu, the team
    // selection, the hub; then for each of the five matches the playing eleven,
    // the toss, both innings with the break between them, and the hub again.
    std::vector<std::string> switches, expected = {"0", "28", "29", "14"};
    for (int match = 0; match < 5; ++match)
        for (const char* s : {"6", "8", "9", "10", "9", "10", "14"}) expected.push_back(s);
    int winnerLines = 0;
    for (const std::string& l : log)
    {
        if (l.rfind("switchState to ", 0) == 0)
            switches.push_back(l.substr(15));
        if (l.rfind("tournamentWinner", 0) == 0)
        {
            ++winnerLines;
            EXPECT_EQ(l, "tournamentWinner  = " + std::to_string(TEAM_INDIA));
        }
    }
    EXPECT_EQ(switches, expected);
    EXPECT_EQ(winnerLines, 1) << "the cup is won once, at the final";

    // The saved cup: finished, every match with its winner, India's last.
    const TournamentRMS rms = readRecord(data);
    EXPECT_TRUE(rms.isAvailable);
    EXPECT_TRUE(rms.isCompleted);
    EXPECT_EQ(rms.userTeam, TEAM_INDIA);
    EXPECT_EQ(rms.overs, 2);
    EXPECT_EQ(rms.currentMatchIndex, 11);
    std::vector<int> winners = stages().back().winners;
    winners.push_back(TEAM_INDIA);
    for (int i = 0; i < TournamentRMS::kMaxMatches; ++i)
    {
        EXPECT_EQ(rms.matchWinners[i],
                  i < 11 ? winners[static_cast<size_t>(i)] : TournamentRMS::kNoWinner)
            << "match " << i;
    }

    // The hub resumed from it: the final table and the champion's notice, the
    // way to play on closed.
    TournamentMenu* hub = resumedHub(data);
    checkTables(rms, hub, 4);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getNoticeNode()->isVisible());
    EXPECT_TRUE(TournamentManager::getInstance()->getIsTournamentCompleted());
    EXPECT_EQ(TournamentManager::getInstance()->getTournamentWinner(), TEAM_INDIA);

    // The notice on the screen of the run: its dark box with the two white
    // lines of the winner's greeting, and the blue OK under it.
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile((folder_ / "notice.png").string()));
    ASSERT_EQ(shot.getWidth(), 1280);
    ASSERT_EQ(shot.getHeight(), 720);
    const Rgb box = pixel(shot, 400, 250);
    EXPECT_LT(box.r + box.g + box.b, 100) << "the notice's box";
    EXPECT_TRUE(whiteTextOnRow(shot, 450, 830, 335)) << "congratulations";
    EXPECT_TRUE(whiteTextOnRow(shot, 490, 790, 445)) << "You Won The Tournament";
    const Rgb ok = pixel(shot, 560, 585);
    EXPECT_GT(ok.b, ok.r + 30) << "the OK button";

    // The standings the player looked at after the league: the blue header bar
    // and five rows with their white names.
    engine::Image standings;
    ASSERT_TRUE(standings.initWithImageFile((folder_ / "standings.png").string()));
    const Rgb header = pixel(standings, 400, 170);
    EXPECT_GT(header.b, header.r + 40) << "the header bar";
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(whiteTextOnRow(standings, 345, 480, 258 + 52 * r)) << "row " << r;
}

// India's runs and balls and the opponents' in the user's matches, summed from
// each match's own record as it stands while the match's summary is on the
// screen: India's line of the cup holds exactly these sums.
struct UserMatchTotals
{
    int runs = 0, balls = 0, conceded = 0, bowled = 0;
};

TEST_F(CupRun, EachStageIsSavedAndTheHubShowsItsTables)
{
    UserMatchTotals booked;  // India's, summed over the matches so far
    for (const Stage& stage : stages())
    {
        SCOPED_TRACE(stage.name);
        if (stage.summaryFrame > 0)
        {
            const fs::path at =
                play("summary_" + std::to_string(stage.matchIndex), stage.summaryFrame);
            engine::FileUtils::getInstance()->setWritablePath(at.string());
            SingleMatchRms match;
            ASSERT_TRUE(SaveUtility::ReadCurrentMatchRms("match_asia_cup_rms", match, 1));
            ASSERT_EQ(match.currentInningsIndex, 1) << "the second innings is over";
            const InningStats& india = match.inningStats[match.isUserBatting ? 1 : 0];
            const InningStats& other = match.inningStats[match.isUserBatting ? 0 : 1];
            EXPECT_GT(india.runs, other.runs) << "India wins every league match";
            EXPECT_GT(india.balls, 0);
            EXPECT_LE(india.balls, 12);
            booked.runs += india.runs;
            booked.balls += india.balls;
            booked.conceded += other.runs;
            booked.bowled += other.balls;
        }
        const fs::path data = play("stage_" + std::to_string(stage.matchIndex), stage.frame);
        const TournamentRMS rms = readRecord(data);
        EXPECT_TRUE(rms.isAvailable);
        EXPECT_FALSE(rms.isCompleted);
        EXPECT_EQ(rms.userTeam, TEAM_INDIA);
        EXPECT_EQ(rms.overs, 2);
        ASSERT_EQ(rms.currentMatchIndex, stage.matchIndex);
        for (int i = 0; i < TournamentRMS::kMaxMatches; ++i)
        {
            const int expected = i < static_cast<int>(stage.winners.size())
                                     ? stage.winners[static_cast<size_t>(i)]
                                     : TournamentRMS::kNoWinner;
            EXPECT_EQ(rms.matchWinners[i], expected) << "match " << i;
        }
        // No match is left half played between two stages.
        engine::FileUtils::getInstance()->setWritablePath(data.string());
        SingleMatchRms current;
        if (SaveUtility::ReadCurrentMatchRms("match_asia_cup_rms", current, 1))
        {
            EXPECT_FALSE(current.isAvailable);
        }

        TournamentMenu* hub = resumedHub(data);
        int userMatches = 0;
        for (size_t i = 0; i < stage.winners.size(); ++i)
            if (stage.winners[i] == TEAM_INDIA)
                ++userMatches;
        checkTables(rms, hub, userMatches);
        const TournamentStandings& india = rms.standings[kIndiaLine];
        EXPECT_EQ(india.runsScored, booked.runs);
        EXPECT_EQ(india.ballsFaced, booked.balls);
        EXPECT_EQ(india.runsConceded, booked.conceded);
        EXPECT_EQ(india.ballsBowled, booked.bowled);
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->getNoticeNode()->isVisible());
        EXPECT_EQ(TournamentManager::getInstance()->getSelectedOpponentTeam(), stage.opponent);
    }
}

// The game stopped on the first match's final scorecard or on its summary, as
// long as the player leaves them up: the result is in the cup record already
// (booked before the coins were paid), so the restarted cup's hub knows the
// match, its Play goes on to the next opponent's playing eleven instead of
// playing the match again, and the coins stay paid once.
TEST_F(CupRun, AStopOnTheFinalScorecardOrTheSummaryKeepsTheResultAndPaysOnce)
{
    struct Case
    {
        const char* name;
        int frame;
        const char* lastSwitch;  // the screen the run is stopped on
    } cases[] = {{"final scorecard", 5495, "9"}, {"summary", 5650, "10"}};
    const Stage& after = stages()[1];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("stopped_") + std::to_string(c.frame);
        const fs::path data = play(name, c.frame);
        const std::vector<int> earned = e2e::coinsEarnedIn(folder_ / (name + ".log"));
        ASSERT_EQ(earned.size(), 1u);
        const int coinsEarned = earned[0];
        ASSERT_EQ(e2e::switchesIn(folder_ / (name + ".log")).back(), c.lastSwitch);

        const TournamentRMS rms = readRecord(data);
        EXPECT_EQ(rms.currentMatchIndex, after.matchIndex);
        for (size_t i = 0; i < after.winners.size(); ++i)
            EXPECT_EQ(rms.matchWinners[i], after.winners[i]) << "match " << i;

        // The restart: the profile and the cup read again, the hub's Play.
        MainstateManager::resetInstanceForTests();
        TournamentMenu* hub = resumedHub(data);
        ASSERT_NE(hub, nullptr);
        checkTables(rms, hub, 1);
        MainstateManager* m = MainstateManager::getInstance();
        EXPECT_EQ(m->getUserEarnedCoins(), 5000 + coinsEarned);
        hub->onPlayButton(nullptr);
        engine::Director::getInstance()->mainLoop();
        EXPECT_EQ(m->getCurrentGameState(), STATE_PLAYER_SELECTION);
        EXPECT_EQ(m->getSelectedOpponentTeam(), after.opponent);
        EXPECT_EQ(m->getUserEarnedCoins(), 5000 + coinsEarned);
    }
}

// Named pipes in the places of the records the way to the cup's hub reads, and
// at their temporary names: the game neither hangs at start-up, at the resume
// check, at the hub nor at its Play; each pipe is kept aside and a fresh record
// made.
TEST_F(CupRun, NamedPipesInTheRecordsPlacesDoNotHangTheWayToTheHub)
{
    const fs::path data = folder_ / "pipes";
    fs::create_directories(data);
    const char* records[] = {"user_stats_rms", "game_tutorial", "match_asia_cup_rms",
                             "tournament_asia_cup_rms"};
    for (const char* r : records)
        for (const std::string& name : {std::string(r) + ".bin", std::string(r) + ".bin.tmp"})
            ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0) << name;
    const fs::path log = folder_ / "pipes.log";
    // Bounded from outside too: a pipe that blocks must fail the test, not hang it.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" +
                            e2e::program() + "' --headless --fast --seed 3 --frames 710 --data '" +
                            data.string() + "' --script '" + kScript + "' --log '" + log.string() +
                            "' > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_EQ(e2e::switchesIn(log), (std::vector<std::string>{"0", "28", "29", "14", "6"}));
    for (const char* r : records)
    {
        const fs::path record = data / (std::string(r) + ".bin");
        EXPECT_TRUE(fs::is_fifo(fs::path(record.string() + ".bad"))) << r;
        EXPECT_TRUE(fs::is_regular_file(record)) << r;
        EXPECT_FALSE(fs::exists(fs::path(record.string() + ".tmp"))) << r;
    }
}
