// The match summary: the break, the result line, the rankings, the user's
// achievements (never for a tie nor for the computer's feats), and what Next
// does in each mode, a tie in a cup included.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "competitions/SeriesManager.h"
#include "competitions/TournamentManager.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/JavaCall.h"
#include "engine/Log.h"
#include "scoring/MatchSummaryState.h"

namespace {
// The achievement ids sent to the Java side, in order.
std::vector<std::string> achievements()
{
    // Goes through the string arguments of every recorded call, whichever method was called, and
    // keeps those that begin with "ach". setMatch clears the record, so the list covers just the
    // latest match.
    std::vector<std::string> ids;
    for (const auto& call : engine::JavaCall::recordedCalls())
        for (const auto& arg : call.args)
            if (const auto* s = std::get_if<std::string>(&arg))
                if (s->rfind("ach", 0) == 0)
                    ids.push_back(*s);
    return ids;
}
bool has(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Counts log lines that match as a whole, so a switch to state 12 is not taken for one to state 1.
// Lines add up until the log is cleared, which is why tests with several cases clear it for each.
int switches(int state)
{
    const std::string line = "switchState to " + std::to_string(state);
    int n = 0;
    for (const auto& l : engine::logLines())
        if (l == line)
            ++n;
    return n;
}
const char* const kWins = "ach592d16d9d16f8";
const char* const kQuickWin = "ach592d174f3ef81";
const char* const kHundreds = "ach592d1a8659574";
const char* const kBigWin = "ach592d18ae24b26";
const char* const kTenWickets = "ach592d18f959681";
}  // namespace

class MatchSummaryTest : public ScoringTest
{
protected:
    // The record of a match at the break (innings 0) or at its end (innings 1),
    // loaded as a resumed match would be; the players' figures are set after.
    void setMatch(int mode, int innings, bool userBattedFirst, int r0, int w0, int b0, int r1,
                  int w1, int b1)
    {
        ASSERT_TRUE(manager()->setGameMode(mode));
        SingleMatchRms& rms = manager()->currentMatchRms;
        rms.selectedPlayerTeam = TEAM_INDIA;
        rms.selectedOpponentTeam = TEAM_PAKISTAN;
        for (int i = 0; i < 11; ++i) rms.selectedPlayers[i] = i;
        rms.userSelectedOvers = 20;
        rms.currentInningsIndex = innings;
        // The record says who bats in the current innings, not who batted first. A user who batted
        // first is batting at the break and fielding in innings 1.
        rms.isUserBatting = innings == 0 ? userBattedFirst : !userBattedFirst;
        // Both innings start from a fresh InningStats, so nothing but the runs, wickets and balls
        // given here carries over from an earlier match of the same test.
        rms.inningStats[0] = InningStats();
        rms.inningStats[0].runs = r0;
        rms.inningStats[0].wickets = w0;
        rms.inningStats[0].balls = b0;
        rms.inningStats[1] = InningStats();
        rms.inningStats[1].runs = r1;
        rms.inningStats[1].wickets = w1;
        rms.inningStats[1].balls = b1;
        rms.isAvailable = true;
        manager()->loadCurrentMatchRms();
        // Read back through the manager to show that the record was really loaded. A failed ASSERT
        // leaves only setMatch, and the test that called it goes on.
        ASSERT_EQ(manager()->getCurrentInningsIndex(), innings);
        ASSERT_EQ(manager()->getInningStats(1).runs, r1);
        // Cleared last, so that calls made while loading are not counted among those of the
        // summary screen.
        engine::JavaCall::clearRecordedCalls();
    }
};

TEST_F(MatchSummaryTest, InningsBreakStartsTheChaseOnNext)
{
    // India is all out for 212, so the chase needs one more, the 213 in the label.
    setMatch(QUICK_PLAY, 0, true, 212, 10, 113, 0, 0, 0);
    userStats()[2].runs = 64;
    aiStats()[6].ballsBowled = 24;
    aiStats()[6].wicketsTaken = 2;
    aiStats()[6].runsGiven = 20;
    aiStats()[8].ballsBowled = 24;
    aiStats()[8].wicketsTaken = 2;
    aiStats()[8].runsGiven = 35;
    MatchSummaryState* screen = MatchSummaryState::create();
    show(screen);
    EXPECT_FALSE(screen->isMatchOver());
    EXPECT_EQ(screen->getResultLabel()->getString(), "Pakistan Needs 213  Run(s) To Win");
    const std::vector<std::string> ai = longNames("Gurbazkhel");
    ASSERT_EQ(screen->getBowlingLines(0).size(), 2u);
    // Both bowlers took 2 wickets in 24 balls, so the runs given decide: 20 comes before 35.
    EXPECT_EQ(screen->getBowlingLines(0)[0], ai[6] + "| 2 / 20");  // fewer runs first
    EXPECT_EQ(screen->getBattingLines(0).size(), 1u);
    EXPECT_TRUE(achievements().empty());

    screen->onNextBtn(nullptr);
    EXPECT_EQ(manager()->getCurrentInningsIndex(), 1);
    // The user batted first, so moving on to innings 1 puts the computer in to bat.
    EXPECT_FALSE(manager()->getIsUserBatting());
    screen->onNextBtn(nullptr);  // a second tap does nothing
    frames(2);
    // Covers both taps: a second one that got through would have logged a second switch.
    EXPECT_EQ(switches(STATE_INGAME), 1);
}

TEST_F(MatchSummaryTest, QuickPlayWinLossAndTie)
{
    // Margins come from the scores: 180 against 150 is a win by 30 runs, while 151 for 3 passes
    // 150 with 10 - 3 = 7 wickets left. The tie is run with each side batting first.
    struct Case
    {
        int r0, r1, w1;
        bool userFirst;
        const char* text;
        bool win;
        int marker;  // the match-won marker, set on a win or a tie
    } cases[] = {
        {180, 150, 10, true, "India Won By 30  Run(s)", true, 4},
        {150, 151, 3, true, "Pakistan Won By 7  Wicket(s)", false, 0},
        {180, 180, 8, false, "Match Tied", false, 4},
        {180, 180, 8, true, "Match Tied", false, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        setMatch(QUICK_PLAY, 1, c.userFirst, c.r0, 5, 120, c.r1, c.w1, 118);
        // Marker, bonus and log are set anew for each case. A marker of 4 left by the case before
        // would otherwise hide that a win or tie had failed to set it.
        manager()->userStats.matchWonMarker = 0;
        manager()->setCurrentBonusCoins(7);
        engine::clearLog();
        MatchSummaryState* screen = MatchSummaryState::create();
        show(screen);
        EXPECT_EQ(screen->getResultLabel()->getString(), c.text);
        EXPECT_EQ(screen->getUserWon(), c.win);
        const auto ids = achievements();
        EXPECT_EQ(has(ids, kWins), c.win);
        EXPECT_EQ(has(ids, kQuickWin), c.win);
        // The marker reaches the file with the profile's next save; a match the
        // user did not win keeps no bonus.
        manager()->saveUserStats();
        // The save may still be on its way to the disk when saveUserStats returns, so the test
        // waits before it reads the file.
        recordio::waitUntilOnDisk();
        // Read into a separate object, so the marker checked is the one in the file and not the
        // one in memory.
        UserStats stored;
        ASSERT_TRUE(SaveUtility::ReadUserStatsRMS(stored, 1));
        EXPECT_EQ(stored.matchWonMarker, c.marker);
        EXPECT_EQ(manager()->getCurrentBonusCoins(), c.win ? 7 : 0);

        screen->onNextBtn(nullptr);
        frames(2);
        EXPECT_EQ(switches(STATE_MAIN_MENU), 1);
        EXPECT_FALSE(manager()->isMatchRmsAvailable());  // the match records are reset
        EXPECT_EQ(manager()->getCurrentInningsIndex(), 0);
    }
}

TEST_F(MatchSummaryTest, MilestonesAndMarginsCountOnlyForTheUser)
{
    // The computer batted first with a hundred and a fifty and won by 120 runs.
    setMatch(QUICK_PLAY, 1, false, 250, 4, 120, 130, 10, 100);
    aiStats()[0].runs = 104;
    aiStats()[1].runs = 101;
    aiStats()[2].runs = 52;
    MatchSummaryState* lost = MatchSummaryState::create();
    show(lost);
    // The computer has two scores over a hundred, 104 and 101, and won by 250 - 130 = 120 runs.
    // Counting either for the user would show here or in the two checks below.
    EXPECT_EQ(lost->getHundredsCounted(), 0);
    auto ids = achievements();
    EXPECT_FALSE(has(ids, kHundreds));
    EXPECT_FALSE(has(ids, kBigWin));

    // The user batted second: 104 and 120 of his own, a ten-wicket chase.
    setMatch(QUICK_PLAY, 1, false, 200, 9, 120, 230, 0, 110);
    userStats()[0].runs = 104;
    userStats()[1].runs = 120;
    aiStats()[0].runs = 150;
    MatchSummaryState* won = MatchSummaryState::create();
    show(won);
    EXPECT_EQ(won->getResultLabel()->getString(), "India Won By 10  Wicket(s)");
    // The innings of 104 and 120 count; the computer's 150 in the same match would make it 3.
    EXPECT_EQ(won->getHundredsCounted(), 2);
    ids = achievements();
    EXPECT_TRUE(has(ids, kHundreds));
    EXPECT_TRUE(has(ids, kTenWickets));

    // The computer chases without losing a wicket: no achievement for the user.
    setMatch(QUICK_PLAY, 1, true, 120, 10, 120, 121, 0, 80);
    MatchSummaryState* chased = MatchSummaryState::create();
    show(chased);
    // The same kind of chase as the one before, 121 for 0, but by the computer. The id sent for
    // the user's win is gone, since setMatch cleared the recorded calls.
    EXPECT_FALSE(has(achievements(), kTenWickets));
}

TEST_F(MatchSummaryTest, AWinByAHundredRunsOrMoreUnlocksItsAchievement)
{
    // The margins 99, 100 and 101 stand on both sides of the limit and on it. The fourth row
    // reaches 100 against a side out for 0, and the last has the computer batting first, so the
    // same margin belongs to it.
    struct Case
    {
        int r0, r1;
        bool userFirst;
        const char* text;
        bool unlocked;
    } cases[] = {
        {250, 151, true, "India Won By 99  Run(s)", false},
        {250, 150, true, "India Won By 100  Run(s)", true},
        {250, 149, true, "India Won By 101  Run(s)", true},
        {100, 0, true, "India Won By 100  Run(s)", true},
        {250, 150, false, "Pakistan Won By 100  Run(s)", false},  // the computer's margin
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        setMatch(QUICK_PLAY, 1, c.userFirst, c.r0, 5, 120, c.r1, 10, 110);
        MatchSummaryState* screen = MatchSummaryState::create();
        show(screen);
        EXPECT_EQ(screen->getResultLabel()->getString(), c.text);
        EXPECT_EQ(has(achievements(), kBigWin), c.unlocked);
    }
}

TEST_F(MatchSummaryTest, CupResultsReachTheTournamentAndATieIsAPointEach)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createWorldCup2015Schedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(20);
    tm->startTournament();
    ASSERT_EQ(tm->getCurrentMatchIndex(), 3);
    ASSERT_EQ(tm->getSelectedOpponentTeam(), TEAM_PAKISTAN);
    const int india = tm->getTeamIndex(TEAM_INDIA);
    const int pakistan = tm->getTeamIndex(TEAM_PAKISTAN);
    // A copy, not a reference, because the table changes when Next hands in the result. The
    // reference to India's row further down is taken after that change.
    const TournamentStandings pakBefore = tm->getTournamentStandings()[pakistan];

    setMatch(TOURNAMENT_WORLDCUP, 1, true, 180, 6, 120, 180, 9, 120);
    engine::clearLog();
    MatchSummaryState* screen = MatchSummaryState::create();
    show(screen);
    EXPECT_FALSE(has(achievements(), kWins));
    screen->onNextBtn(nullptr);
    frames(2);
    // Next leads back to the cup's menu here, where quick play goes to the main menu.
    EXPECT_EQ(switches(STATE_TOURNAMENT_MENU), 1);
    const TournamentStandings& ind = tm->getTournamentStandings()[india];
    EXPECT_EQ(ind.points, 1);
    EXPECT_EQ(ind.played, 1);
    EXPECT_EQ(ind.won, 0);
    EXPECT_EQ(ind.lost, 0);
    EXPECT_EQ(ind.runsScored, 180);
    // At least one point more, not exactly one: the schedule moves on past match 3, and Pakistan
    // may gain from other matches on the way.
    EXPECT_GE(tm->getTournamentStandings()[pakistan].points, pakBefore.points + 1);
    EXPECT_GT(tm->getCurrentMatchIndex(), 3);

    // The saved cup with its tie resumes.
    const int index = tm->getCurrentMatchIndex();
    // Building the schedule anew wipes the cup in memory, so the index and the tie's point checked
    // below can only come from the saved record.
    tm->createWorldCup2015Schedule();
    tm->loadTournamentRms();
    ASSERT_TRUE(tm->isTournamentRmsAvailable());
    tm->resumeTournament();
    EXPECT_EQ(tm->getCurrentMatchIndex(), index);
    EXPECT_EQ(tm->getTournamentStandings()[india].points, 1);
}

TEST_F(MatchSummaryTest, AKnockoutTieTakesTheUserOnAndASeriesTieIsNoWin)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createWorldCup2015Schedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(20);
    tm->startTournament();
    int guard = 0;
    // Wins every league match by 200 to 100 to bring the user into the knockouts. The guard ends
    // the loop after 100 rounds if the index stops moving, and the check on knockout then fails
    // instead of the test hanging.
    while (tm->getCurrentMatchIndex() < tm->getTotalLeagueMatches() && guard++ < 100)
        tm->setUserMatchWinner(true, 200, 120, 100, 120);
    ASSERT_FALSE(tm->getIsTournamentCompleted());
    const int knockout = tm->getCurrentMatchIndex();
    ASSERT_GE(knockout, tm->getTotalLeagueMatches());
    tm->setUserMatchTied(170, 120, 170, 120);
    // Makes sure that the list reaches the knockout match before it is indexed on the next line.
    ASSERT_GT(static_cast<int>(tm->getTournamentMatchWinners().size()), knockout);
    // Level at 170, the knockout still needs a side that goes on, and the user's team is recorded
    // as its winner.
    EXPECT_EQ(tm->getTournamentMatchWinners()[static_cast<size_t>(knockout)], TEAM_INDIA);

    SeriesManager* series = SeriesManager::getInstance();
    // The manager is a single shared instance, so matches left from an earlier series would upset
    // the counts of 1 below.
    series->resetSeries();
    series->create_IndiaSouthAfrica_Series();
    setMatch(SERIES_INDIA_SOUTHAFRICA, 1, true, 160, 7, 120, 160, 9, 120);
    MatchSummaryState* screen = MatchSummaryState::create();
    show(screen);
    screen->onNextBtn(nullptr);
    frames(2);
    // The two formats are added up, so the check holds whichever one the first match of the series
    // has.
    EXPECT_EQ(series->getCompletedT20Matches() + series->getCompletedODIMatches(), 1);
    ASSERT_EQ(series->getSeriesMatchWinners().size(), 1u);
    // The list keeps one flag for each match played, true for a win by the user. The tie at 160
    // counts as played and is stored as false.
    EXPECT_FALSE(series->getSeriesMatchWinners()[0]);
    EXPECT_EQ(switches(STATE_MAIN_MENU), 1);
}
