// A whole cup through its screens: the hub, Play, the match's result through
// the match summary and back to the hub, match after match, until the
// champion's notice; the saved record resumes at every stage.
#include "MenusFixture.h"
#include "competitions/TournamentManager.h"
#include "menus/Fixtures.h"
#include "menus/TournamentMenu.h"
#include "scoring/MatchSummaryState.h"
#include "scoring/TableRow.h"

namespace {
class TournamentCupRunTest : public MenusTest
{
protected:
    // The current-match record of a finished match of the user's: he batted
    // first and won (or lost) by 20 runs.
    void finishMatch(bool userWins)
    {
        SingleMatchRms& rms = manager()->currentMatchRms;
        TournamentManager* tm = TournamentManager::getInstance();
        rms.selectedPlayerTeam = tm->getSelectedUserTeam();
        rms.selectedOpponentTeam = tm->getSelectedOpponentTeam();
        for (int i = 0; i < 11; ++i) rms.selectedPlayers[i] = i;
        rms.userSelectedOvers = 2;
        rms.currentInningsIndex = 1;
        rms.isUserBatting = false;
        rms.inningStats[0] = InningStats();
        rms.inningStats[0].runs = userWins ? 40 : 20;
        rms.inningStats[0].balls = 12;
        rms.inningStats[1] = InningStats();
        rms.inningStats[1].runs = 20;
        rms.inningStats[1].balls = 12;
        rms.inningStats[1].wickets = userWins ? 10 : 0;
        if (!userWins)
            rms.inningStats[1].runs = 41;
        rms.isAvailable = true;
        manager()->loadCurrentMatchRms();
    }
};
}  // namespace

TEST_F(TournamentCupRunTest, WorldCupPlayedToTheChampionsNotice)
{
    ASSERT_TRUE(manager()->setGameMode(TOURNAMENT_WORLDCUP));
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createWorldCup2015Schedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(2);
    tm->startTournament();

    int matches = 0;
    while (!tm->getIsTournamentCompleted() && matches < 20)
    {
        SCOPED_TRACE(tm->getCurrentMatchIndex());
        openScreen(STATE_TOURNAMENT_MENU);
        TournamentMenu* hub = screen<TournamentMenu>();
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->getNoticeNode()->isVisible());
        // The tables add up: every match of the league is booked on two lines.
        int played = 0;
        for (int t = 0; t < hub->getTableCount(); ++t)
            for (int r = 0; r < hub->getTableRowCount(t); ++r)
                played += std::stoi(hub->getTableRow(t, r)->getStringAt(1));
        EXPECT_EQ(played, 2 * std::min(tm->getCurrentMatchIndex(), tm->getTotalLeagueMatches()));

        // The fixtures list the results so far.
        hub->onFixturesButton(nullptr);
        frames(30);
        Fixtures* fx = screen<Fixtures>();
        ASSERT_NE(fx, nullptr);
        fx->onBackButton(nullptr);
        frames(30);
        hub = screen<TournamentMenu>();
        ASSERT_NE(hub, nullptr);

        hub->onPlayButton(nullptr);
        frames(30);
        EXPECT_EQ(manager()->getSelectedPlayerTeam(), TEAM_INDIA);
        EXPECT_EQ(manager()->getSelectedOpponentTeam(), tm->getSelectedOpponentTeam());

        // The match is over: its summary books the result and goes back to the hub.
        const int index = tm->getCurrentMatchIndex();
        finishMatch(true);
        openScreen(STATE_MATCH_SUMMARY);
        MatchSummaryState* summary = screen<MatchSummaryState>();
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(summary->isMatchOver());
        EXPECT_TRUE(summary->getUserWon());
        summary->onNextBtn(nullptr);
        frames(2);
        EXPECT_GT(tm->getCurrentMatchIndex(), index);
        EXPECT_TRUE(tm->getTournamentMatchWinners()[static_cast<size_t>(index)] == TEAM_INDIA);

        // The saved cup resumes where it stands.
        const int now = tm->getCurrentMatchIndex();
        const bool done = tm->getIsTournamentCompleted();
        tm->createWorldCup2015Schedule();
        tm->loadTournamentRms();
        ASSERT_TRUE(tm->isTournamentRmsAvailable());
        tm->resumeTournament();
        EXPECT_EQ(tm->getCurrentMatchIndex(), now);
        EXPECT_EQ(tm->getIsTournamentCompleted(), done);
        ++matches;
    }
    ASSERT_TRUE(tm->getIsTournamentCompleted());
    EXPECT_EQ(tm->getTournamentWinner(), TEAM_INDIA);
    openScreen(STATE_TOURNAMENT_MENU);
    TournamentMenu* hub = screen<TournamentMenu>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getNoticeNode()->isVisible());
    EXPECT_EQ(hub->getNoticeLabel()->getString(), "You Won The Tournament");
}
