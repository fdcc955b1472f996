// The end of a cup match looked at from every point where the game could be
// stopped: after each record written, the coins are never paid while the match
// can still be resumed or the cup has not booked it, and the cup never books a
// match that could still be resumed and played again.
#include <vector>

#include "FlowFixture.h"
#include "competitions/CompetitionRecords.h"
#include "competitions/TournamentManager.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "scoring/MatchBooking.h"

namespace {
struct Stop
{
    int coins;
    bool resumable;  // the match record still offers the match
    int cupMatch;    // the cup record's next match
};
}  // namespace

TEST_F(FlowTest, ACupMatchIsBookedBeforeItPays)
{
    MainstateManager* m = manager();
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createAsiaCupSchedule();
    ASSERT_TRUE(m->setGameMode(TOURNAMENT_ASIACUP));
    tm->loadTournamentRms();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(2);
    tm->startTournament();
    const int match = tm->getCurrentMatchIndex();
    // The second innings of the user's match, saved as it is played.
    m->loadCurrentMatchRms();
    m->setUserSelectedOvers(2);
    m->setIsUserBatting(true);
    m->incrementInningIndex();
    m->saveCurrentMatchRms();
    CanvasLayer* overlay = makeOverlay();
    const int before = m->getUserEarnedCoins();

    std::vector<Stop> stops;
    recordio::setWriteObserver([&](const std::string&) {
        Stop s{};
        UserStats stats;
        SingleMatchRms rms;
        TournamentRMS cup;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
        EXPECT_TRUE(SaveUtility::ReadCurrentMatchRms("match_asia_cup_rms", rms, 1));
        EXPECT_TRUE(SaveUtility::ReadTournamentRms("tournament_asia_cup_rms", cup, 1));
        s.coins = stats.coins;
        s.resumable = rms.isAvailable;
        s.cupMatch = cup.currentMatchIndex;
        stops.push_back(s);
    });
    // The chase passes the computer's 0 runs.
    host.balls = 4;
    host.runs = 7;
    host.wickets = 1;
    overlay->updateInningsState();
    recordio::setWriteObserver(nullptr);

    ASSERT_FALSE(stops.empty());
    for (size_t i = 0; i < stops.size(); ++i)
    {
        const Stop& s = stops[i];
        if (s.coins != before)
        {
            EXPECT_FALSE(s.resumable) << "stop " << i;
            EXPECT_GT(s.cupMatch, match) << "stop " << i;
        }
        if (s.cupMatch > match)
        {
            EXPECT_FALSE(s.resumable) << "stop " << i;
        }
    }
    EXPECT_GT(stops.back().coins, before);
    EXPECT_TRUE(m->isMatchResultBooked());
    // The summary's Next later hands nothing on again.
    const int booked = tm->getCurrentMatchIndex();
    EXPECT_GT(booked, match);
    scoring::bookFinishedMatch();
    EXPECT_EQ(tm->getCurrentMatchIndex(), booked);
}
