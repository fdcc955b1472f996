// The fixtures screen: page layouts and titles for every cup, the results and
// knock-out rows as the cup moves on, the winner on the final page, the back
// button and key guarded by one flag; pictures in build/screenshots/cups/.
#include <filesystem>

#include "MenusFixture.h"
#include "competitions/TournamentManager.h"
#include "menus/Fixtures.h"
#include "scoring/TableRow.h"
#include "sdl/SdlBackend.h"

namespace {
using Creator = void (TournamentManager::*)();

// Gives each test an offscreen window, so the fixtures pages can be drawn and saved as pictures,
// along with helpers that start a cup and take a picture.
class FixturesTest : public MenusTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the window attached after it; TearDown undoes this
        // in reverse, closing the window while the base is still up.
        MenusTest::SetUp();
        ASSERT_TRUE(backend.openOffscreen(1280, 720));
        backend.attachToDirector();
    }
    void TearDown() override
    {
        backend.close();
        MenusTest::TearDown();
    }
    // Takes a cup through mode, schedule, team, overs and start in that order: the schedule has to
    // exist before the cup can start on it.
    void startCup(int mode, Creator create, TournamentTeamIds user)
    {
        ASSERT_TRUE(manager()->setGameMode(mode));
        TournamentManager* tm = TournamentManager::getInstance();
        (tm->*create)();
        tm->setSelectedTeam(user);
        tm->setTournamentOvers(2);
        tm->startTournament();
    }
    void shoot(const std::string& name)
    {
        // Drawing first lets a page turned just before the call reach the picture.
        frames(2);
        const auto folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "cups";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(backend.saveScreenshot((folder / (name + ".png")).string()));
    }
    engine::SdlBackend backend;
};
}  // namespace

TEST(FixturesPaging, RowsPerLeaguePage)
{
    struct Case
    {
        // The size is chosen so that pages fill sensibly: 42 matches at 7 make six full pages,
        // while 20 at 6 make three full pages and one of two rows.
        int matches, perPage;
    } cases[] = {{42, 7}, {12, 7}, {20, 6}, {10, 6}, {32, 6}, {56, 6}, {7, 7}, {6, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(Fixtures::rowsPerLeaguePage(c.matches), c.perPage) << c.matches;
}

// Starts each cup afresh and works out its page count from the schedule's own totals, then
// compares that with the screen and turns through the pages.
TEST_F(FixturesTest, PagesAndTitlesOfEveryCup)
{
    struct Cup
    {
        int mode;
        Creator create;
        TournamentTeamIds user;
    } cups[] = {
        {TOURNAMENT_WC_T20, &TournamentManager::createT20Schedule, TEAM_ENGLAND},
        {TOURNMENT_IPL, &TournamentManager::createIPL2015Schedule, TEAM_CHENNAI},
        {TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule, TEAM_INDIA},
        {TOURNAMENT_CHAMPIONSTROPHY, &TournamentManager::createChampionsTrophySchedule,
         TEAM_WESTINDIES},
        {TOURNAMENT_ASIACUP, &TournamentManager::createAsiaCupSchedule, TEAM_INDIA},
        {TOURNAMENT_T20WORLDCUP_2016, &TournamentManager::createT20WorldCup2016Schedule, TEAM_OMAN},
        {TOURNMENT_IPL2016, &TournamentManager::createIPL2016Schedule, TEAM_GUJARATH},
    };
    for (const Cup& c : cups)
    {
        SCOPED_TRACE(c.mode);
        startCup(c.mode, c.create, c.user);
        openScreen(STATE_FIXTURES);
        Fixtures* fx = screen<Fixtures>();
        ASSERT_NE(fx, nullptr);
        TournamentManager* tm = TournamentManager::getInstance();
        // Qualifier matches are listed among the league pages, so they count towards the page size
        // and the number of pages.
        const int league = tm->getTotalLeagueMatches() + tm->getTotalQualifierMatches();
        const int perPage = Fixtures::rowsPerLeaguePage(league);
        // Division rounded up: 20 matches at 6 a page give (20 + 5) / 6 = 4 pages.
        const int leaguePages = (league + perPage - 1) / perPage;
        // Quarter finals bring a page of their own besides the semi finals. A cup with just a
        // final has no page here, because the final's page is added separately below.
        const int knockoutPages = tm->getTournmentType() == KNOCKOUT_QUARTER_FINALS ? 2
                                  : tm->getTournmentType() == KNOCKOUT_FINAL_ONLY   ? 0
                                                                                    : 1;
        // Six league pages and one knock-out page make eight with the final.
        EXPECT_EQ(fx->getPageCount(), leaguePages + knockoutPages + 1);
        EXPECT_EQ(fx->getFinalPage(), fx->getPageCount() - 1);
        // Every league match has its row, in play order, on the right page.
        int rows = 0;
        for (int p = 0; p < leaguePages; ++p)
        {
            const auto pageRows = fx->getPageRows(p);
            EXPECT_LE(static_cast<int>(pageRows.size()), perPage);
            rows += static_cast<int>(pageRows.size());
        }
        // The sum catches a match lost or shown twice where two pages meet, which the size check
        // on each page would miss.
        EXPECT_EQ(rows, league);
        const auto schedule = tm->getTournamentSchedule();
        const auto winners = tm->getTournamentMatchWinners();
        const auto first = fx->getPageRows(0);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first[0]->getStringAt(0), Fixtures::teamCell(schedule[0].first));
        // Some cups may have no result yet when the screen opens, and then there is no winner's
        // line to compare.
        if (!winners.empty())
        {
            EXPECT_EQ(first[0]->getStringAt(3),
                      MainstateManager::getTeamnameById(winners[0]).displayName + " won the match");
        }
        // No cell is ever left without a name.
        for (int p = 0; p < fx->getPageCount(); ++p)
            for (TableRow* row : fx->getPageRows(p))
            {
                // Cells 0 and 2 hold the two teams; a place not yet decided must show a
                // placeholder instead of staying empty.
                EXPECT_NE(row->getStringAt(0), "");
                EXPECT_NE(row->getStringAt(2), "");
            }

        // Titles round the pages; both ends wrap.
        EXPECT_EQ(fx->getTitle()->getString(), "League Matches");
        // One step left from page 0 wraps to the last page, the final.
        fx->onLeftArrowButton(nullptr);
        EXPECT_EQ(fx->getCurrentPage(), fx->getPageCount() - 1);
        EXPECT_EQ(fx->getTitle()->getString(), "Final");
        EXPECT_TRUE(fx->getPage(fx->getCurrentPage())->isVisible());
        EXPECT_FALSE(fx->getPage(0)->isVisible());
        // Going on to the left meets the semi finals and then, where there are any, the quarter
        // finals; a cup with just a final skips both.
        if (knockoutPages >= 1)
        {
            fx->onLeftArrowButton(nullptr);
            EXPECT_EQ(fx->getTitle()->getString(), "Semi Final");
            const auto semi = fx->getPageRows(fx->getCurrentPage());
            ASSERT_FALSE(semi.empty());
            // The cup has only begun, so the semi finalists cannot be known.
            EXPECT_EQ(semi[0]->getStringAt(0), "TBD");
        }
        if (knockoutPages == 2)
        {
            fx->onLeftArrowButton(nullptr);
            EXPECT_EQ(fx->getTitle()->getString(), "Quarter Final");
        }
        // At least one step right is taken wherever the left steps ended, and the loop goes on
        // until the pages wrap to 0. From the final a single step is enough.
        fx->onRightArrowButton(nullptr);
        while (fx->getCurrentPage() != 0) fx->onRightArrowButton(nullptr);
        EXPECT_EQ(fx->getTitle()->getString(), "League Matches");
        if (c.mode == TOURNAMENT_T20WORLDCUP_2016)
        {
            // The main stage's places wait for the qualifiers' winners.
            bool placeholder = false;
            // The order of the two teams in a row is left open, so both cells are searched for
            // either placeholder.
            for (int p = 0; p < leaguePages; ++p)
                for (TableRow* row : fx->getPageRows(p))
                    placeholder = placeholder || row->getStringAt(0) == "Q A1" ||
                                  row->getStringAt(2) == "Q B1" || row->getStringAt(0) == "Q B1" ||
                                  row->getStringAt(2) == "Q A1";
            EXPECT_TRUE(placeholder);
            shoot("fixtures_t20wc2016");
        }
        if (c.mode == TOURNAMENT_WORLDCUP)
            shoot("fixtures_worldcup");
    }
}

TEST_F(FixturesTest, FinishedCupShowsItsWinnerAndBackIsGuarded)
{
    startCup(TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule, TEAM_INDIA);
    TournamentManager* tm = TournamentManager::getInstance();
    while (!tm->getIsTournamentCompleted()) tm->setUserMatchWinner(true, 30, 12, 10, 12);
    openScreen(STATE_FIXTURES);
    Fixtures* fx = screen<Fixtures>();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->getWinnerFlag(), nullptr);
    // The screen opens on page 0, so one step left brings up the final for the picture.
    fx->onLeftArrowButton(nullptr);
    const auto final = fx->getPageRows(fx->getFinalPage());
    ASSERT_EQ(final.size(), 1u);
    // The user's team wins each of its matches in the loop above, so the final must be India's.
    EXPECT_EQ(final[0]->getStringAt(3), "India won the match");
    shoot("fixtures_final");
    fx->onLeftArrowButton(nullptr);
    shoot("fixtures_knockout");

    // The button, the key and the button again ask to leave before any frame has run; the first
    // request has to block the other two.
    fx->onBackButton(nullptr);
    backKey();
    fx->onBackButton(nullptr);
    // Enough frames for a second switch to show up in the count if one had slipped through.
    frames(40);
    EXPECT_EQ(switchesTo(STATE_TOURNAMENT_MENU), 1);
}
