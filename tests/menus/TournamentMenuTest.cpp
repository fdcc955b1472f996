// The tournament hub: its tables for each cup, the result notice, Play,
// Restart, the exit confirmation and the leaving guard, with pictures at
// 1280x720 written to build/screenshots/cups/.
#include <filesystem>

#include "MenusFixture.h"
#include "competitions/TournamentManager.h"
#include "core/SaveUtility.h"
#include "menus/TournamentMenu.h"
#include "scoring/TableRow.h"
#include "sdl/SdlBackend.h"

namespace {
using Creator = void (TournamentManager::*)();

// Every test here draws through the fixture's own offscreen backend. The usual path is startCup,
// perhaps playOn, then openScreen with the hub fetched by screen<TournamentMenu>(). GoogleTest
// builds a new fixture object per test, so no backend is carried from one test to the next.
class TournamentMenuTest : public MenusTest
{
protected:
    // Brings the TournamentManager singleton to a started cup. The schedule builder arrives as a
    // member pointer, so one helper serves all the cups. It returns void because ASSERT_TRUE needs
    // that of the function it stands in.
    void startCup(int mode, Creator create, TournamentTeamIds user)
    {
        ASSERT_TRUE(manager()->setGameMode(mode));
        TournamentManager* tm = TournamentManager::getInstance();
        (tm->*create)();
        // Team and overs are set before startTournament. The 2 comes back in the Play tests, which
        // expect getUserSelectedOvers() to be 2.
        tm->setSelectedTeam(user);
        tm->setTournamentOvers(2);
        tm->startTournament();
    }
    // Plays the user's matches until the cup is over (or `matches` of them).
    void playOn(bool userWins, int matches = 1000)
    {
        TournamentManager* tm = TournamentManager::getInstance();
        // The cap of 1000 ends the loop even if the cup never completes, so callers assert
        // getIsTournamentCompleted() afterwards. The scores swap with the flag, 30 against 10 for
        // a win and 10 against 30 for a loss, and the 12s fit two overs of six balls.
        for (int i = 0; i < matches && !tm->getIsTournamentCompleted(); ++i)
            tm->setUserMatchWinner(userWins, userWins ? 30 : 10, 12, userWins ? 10 : 30, 12);
    }
    void shoot(const std::string& name)
    {
        // Frames run first so that the picture shows the changes made just before the call.
        frames(2);
        const auto folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "cups";
        // Creates missing parent folders too, and an existing folder is no error, so repeated
        // shots can share it.
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(backend.saveScreenshot((folder / (name + ".png")).string()));
    }
    void SetUp() override
    {
        // The base fixture is set up before the backend is opened and attached to the director;
        // TearDown undoes this in the opposite order.
        MenusTest::SetUp();
        ASSERT_TRUE(backend.openOffscreen(1280, 720));
        backend.attachToDirector();
    }
    void TearDown() override
    {
        backend.close();
        MenusTest::TearDown();
    }
    engine::SdlBackend backend;
};
}  // namespace

// Runs four cups one after another on the same manager singleton and compares the hub's tables
// with the manager's groups. The steps for stages and table switching run for the T20 World Cup
// alone, which has four tables.
TEST_F(TournamentMenuTest, TablesForEachCup)
{
    struct Cup
    {
        int mode;
        Creator create;
        TournamentTeamIds user;
        // Expected number of tables, qualifier groups and main groups counted together.
        int tables;
    } cups[] = {
        {TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule, TEAM_INDIA, 2},
        {TOURNAMENT_ASIACUP, &TournamentManager::createAsiaCupSchedule, TEAM_INDIA, 1},
        // Oman plays the qualifiers, so the main groups still wait for their winners.
        {TOURNAMENT_T20WORLDCUP_2016, &TournamentManager::createT20WorldCup2016Schedule, TEAM_OMAN,
         4},
        {TOURNMENT_IPL2016, &TournamentManager::createIPL2016Schedule, TEAM_GUJARATH, 1},
    };
    for (const Cup& c : cups)
    {
        SCOPED_TRACE(c.mode);
        startCup(c.mode, c.create, c.user);
        openScreen(STATE_TOURNAMENT_MENU);
        TournamentMenu* hub = screen<TournamentMenu>();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->getTableCount(), c.tables);
        // The arrow and the table name show only when there is something to switch between:
        // visible for the World Cup's 2 tables, hidden for the Asia Cup's 1.
        EXPECT_EQ(hub->getLeftArrow()->isVisible(), c.tables >= 2);
        EXPECT_EQ(hub->getTableNameLabel()->isVisible(), c.tables >= 2);
        EXPECT_FALSE(hub->getNoticeNode()->isVisible());
        // Every team of each group has a row; played = won + lost, points = 2 won.
        TournamentManager* tm = TournamentManager::getInstance();
        const auto q = tm->getQualifierGroupTeams();
        const auto g = tm->getTournamentGroupTeams();
        for (int t = 0; t < c.tables; ++t)
        {
            // The hub numbers the qualifier groups first and the main groups after them, so a main
            // group's index is t less the number of qualifier groups. With two qualifier groups,
            // table 3 is g[3 - 2], the second main group. The subtraction cannot wrap, as this
            // branch is taken only when t is at least q.size().
            const size_t n = t < static_cast<int>(q.size()) ? q[static_cast<size_t>(t)].size()
                                                            : g[t - q.size()].size();
            ASSERT_EQ(hub->getTableRowCount(t), static_cast<int>(n));
            // Starts high so that the first row passes, and is reset for each table because the
            // order holds only within one. Teams level on points may follow each other.
            int lastPoints = 1000;
            for (int r = 0; r < hub->getTableRowCount(t); ++r)
            {
                TableRow* row = hub->getTableRow(t, r);
                // Columns are read by position: 0 the name, 1 played, 2 won, 3 lost, 4 points.
                // std::stoi throws on text that does not start with a number, which also fails the
                // test.
                const int points = std::stoi(row->getStringAt(4));
                EXPECT_LE(points, lastPoints) << "best team on top";
                lastPoints = points;
                EXPECT_EQ(std::stoi(row->getStringAt(1)),
                          std::stoi(row->getStringAt(2)) + std::stoi(row->getStringAt(3)));
            }
        }
        if (c.mode == TOURNAMENT_T20WORLDCUP_2016)
        {
            EXPECT_TRUE(hub->getStageLabel()->isVisible());
            // The group tables hold the qualifier places until they are decided.
            bool placeholder = false;
            // Tables 2 and 3 are the main groups here. One placeholder in either of them is
            // enough.
            for (int t = 2; t < 4; ++t)
                for (int r = 0; r < hub->getTableRowCount(t); ++r)
                {
                    const std::string name = hub->getTableRow(t, r)->getStringAt(0);
                    placeholder = placeholder || name == "Q A1" || name == "Q B1";
                }
            EXPECT_TRUE(placeholder);
            hub->onStandingsButton(nullptr);
            EXPECT_TRUE(hub->getLeftArrow()->isVisible());  // usable with the standings open
            EXPECT_EQ(hub->getStageLabel()->getString(), "Qualifier");
            // Index 0 steps left to 3, and the right arrow below steps from 3 back to 0. The shown
            // name counts from one, so index 3 reads "Group - 4", and the stage label follows the
            // table.
            hub->onLeftArrowButton(nullptr);  // wraps to the last table
            EXPECT_EQ(hub->getCurrentTable(), 3);
            EXPECT_EQ(hub->getTableNameLabel()->getString(), "Group - 4");
            EXPECT_EQ(hub->getStageLabel()->getString(), "Super-10");
            EXPECT_TRUE(hub->getTableNode(3)->isVisible());
            EXPECT_FALSE(hub->getTableNode(0)->isVisible());
            hub->onRightArrowButton(nullptr);
            EXPECT_EQ(hub->getCurrentTable(), 0);
            shoot("hub_standings_t20wc2016");
            hub->onStandingsBackButton(nullptr);
        }
        if (c.mode == TOURNAMENT_WORLDCUP)
        {
            shoot("hub_worldcup");
            hub->onStandingsButton(nullptr);
            shoot("hub_standings_worldcup");
        }
    }
}

TEST_F(TournamentMenuTest, ResultNoticeAndRestart)
{
    startCup(TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule, TEAM_INDIA);
    playOn(true);
    ASSERT_TRUE(TournamentManager::getInstance()->getIsTournamentCompleted());
    openScreen(STATE_TOURNAMENT_MENU);
    TournamentMenu* hub = screen<TournamentMenu>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getNoticeNode()->isVisible());
    EXPECT_EQ(hub->getNoticeLabel()->getString(), "You Won The Tournament");
    EXPECT_EQ(hub->getWinnerLabel()->getString(), "congratulations !!!!!");
    // Play is both dimmed, 155 out of a full 255, and disabled, since a finished cup has no match
    // left to start.
    EXPECT_EQ(hub->getPlayButton()->getOpacity(), 155);
    EXPECT_FALSE(hub->getPlayButton()->isEnabled());
    shoot("hub_won");
    // The back key closes the notice and leaves Restart at hand.
    backKey();
    frames(1);
    EXPECT_FALSE(hub->getNoticeNode()->isVisible());
    EXPECT_TRUE(hub->getRestartButton()->isVisible());
    shoot("hub_finished");
}

TEST_F(TournamentMenuTest, LostCupNamesTheWinnerAndRestartGoesToTeamSelection)
{
    startCup(TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule, TEAM_INDIA);
    playOn(false);
    TournamentManager* tm = TournamentManager::getInstance();
    ASSERT_TRUE(tm->getIsTournamentCompleted());
    openScreen(STATE_TOURNAMENT_MENU);
    TournamentMenu* hub = screen<TournamentMenu>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getNoticeLabel()->getString(), "You are out of tournament");
    // The expected text is built from the manager's winner, so the check holds whichever team
    // takes the cup.
    EXPECT_EQ(
        hub->getWinnerLabel()->getString(),
        "Winner : " + MainstateManager::getTeamnameById(tm->getTournamentWinner()).displayName);
    shoot("hub_lost");
    hub->onOkButton(nullptr);
    hub->onRestartButton(nullptr);
    hub->onRestartButton(nullptr);  // the second tap does nothing
    // Time for the screen change to finish; the count of 1 below then covers both taps.
    frames(30);
    EXPECT_EQ(switchesTo(STATE_TEAM_SELECTION), 1);
    // Restart clears the finished cup and its saved record, so nothing is left to resume when the
    // team selection opens.
    EXPECT_FALSE(tm->getIsTournamentCompleted());
    EXPECT_FALSE(tm->isTournamentRmsAvailable());
}

TEST_F(TournamentMenuTest, PlayOpensThePlayingElevenOnceAndExitAsksFirst)
{
    startCup(TOURNAMENT_ASIACUP, &TournamentManager::createAsiaCupSchedule, TEAM_INDIA);
    openScreen(STATE_TOURNAMENT_MENU);
    TournamentMenu* hub = screen<TournamentMenu>();
    ASSERT_NE(hub, nullptr);
    hub->onExitButton(nullptr);
    // The flag is set at once while the menu becomes visible only after its slide, so the two are
    // checked on either side of the 30 frames.
    EXPECT_TRUE(hub->isConfirmationShown());
    EXPECT_FALSE(hub->getConfirmationMenu()->isVisible());  // still sliding
    frames(30);
    EXPECT_TRUE(hub->getConfirmationMenu()->isVisible());
    shoot("hub_exit_confirmation");
    hub->onNoButton(nullptr);
    frames(60);
    EXPECT_TRUE(hub->getHubMenu()->isVisible());
    EXPECT_FALSE(hub->getConfirmationNode()->isVisible());

    // The first Play claims the exit. The second Play and the Fixtures tap come before any frame
    // has run and must be ignored, giving one switch to the player selection and none to the
    // fixtures.
    hub->onPlayButton(nullptr);
    hub->onPlayButton(nullptr);
    hub->onFixturesButton(nullptr);
    frames(30);
    EXPECT_EQ(switchesTo(STATE_PLAYER_SELECTION), 1);
    EXPECT_EQ(switchesTo(STATE_FIXTURES), 0);
    TournamentManager* tm = TournamentManager::getInstance();
    EXPECT_EQ(manager()->getSelectedPlayerTeam(), tm->getSelectedUserTeam());
    EXPECT_EQ(manager()->getSelectedOpponentTeam(), tm->getSelectedOpponentTeam());
    EXPECT_EQ(manager()->getUserSelectedOvers(), 2);
}

TEST_F(TournamentMenuTest, PlayResumesASavedMatchOfTheCupStraightIntoTheMatch)
{
    startCup(TOURNAMENT_ASIACUP, &TournamentManager::createAsiaCupSchedule, TEAM_INDIA);
    TournamentManager* tm = TournamentManager::getInstance();
    // The user's match against the next opponent, stopped in its second innings.
    SingleMatchRms saved;
    saved.isAvailable = true;
    saved.selectedPlayerTeam = TEAM_INDIA;
    saved.selectedOpponentTeam = tm->getSelectedOpponentTeam();
    for (int i = 0; i < 11; ++i)
    {
        // The eleven is stored in reverse, 10 down to 0, so that the last loop can tell the saved
        // selection from a plain 0 to 10 order.
        saved.selectedPlayers[i] = 10 - i;
        saved.battingOrder[i] = i;
    }
    saved.isUserBatting = true;
    // Innings count from zero: entry 0 is the finished one, 23 off 12 balls, and entry 1 stands at
    // 9 off 5.
    saved.currentInningsIndex = 1;
    saved.inningStats[0].runs = 23;
    saved.inningStats[0].balls = 12;
    saved.inningStats[1].runs = 9;
    saved.inningStats[1].balls = 5;
    saved.creasePlayerIds[0] = 0;
    saved.creasePlayerIds[1] = 1;
    saved.currentBowlerId = 3;
    saved.userSelectedOvers = 5;  // the cup's own overs (2) are played
    // The record reaches the manager only through this save, as nothing here hands it over
    // directly. The manager is reset before the hub opens.
    ASSERT_TRUE(SaveUtility::saveCurrentMatchRms("match_asia_cup_rms", saved, 1));
    manager()->resetMainstateManager();

    openScreen(STATE_TOURNAMENT_MENU);
    TournamentMenu* hub = screen<TournamentMenu>();
    ASSERT_NE(hub, nullptr);
    hub->onPlayButton(nullptr);
    hub->onPlayButton(nullptr);
    frames(1);
    // A saved match skips the player selection, and two taps still make one switch.
    EXPECT_EQ(switchesTo(STATE_INGAME), 1);
    EXPECT_EQ(switchesTo(STATE_PLAYER_SELECTION), 0);
    MainstateManager* m = manager();
    EXPECT_EQ(m->getCurrentInningsIndex(), 1);
    EXPECT_TRUE(m->getIsUserBatting());
    EXPECT_EQ(m->getInningStats(0).runs, 23);
    EXPECT_EQ(m->getInningStats(1).runs, 9);
    EXPECT_EQ(m->getSelectedPlayerTeam(), TEAM_INDIA);
    EXPECT_EQ(m->getSelectedOpponentTeam(), tm->getSelectedOpponentTeam());
    EXPECT_EQ(m->getUserSelectedOvers(), 2);
    int eleven[11];
    m->getSelectedPlayers(eleven);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(eleven[i], 10 - i) << i;
}
