// The tournament record through a cup's life, damaged records, and the
// team-unlock list stored in the user stats.
#include <functional>

#include "CompetitionFixture.h"
#include "competitions/CompetitionRecords.h"
#include "competitions/SeriesManager.h"
#include "competitions/TournamentManager.h"

namespace {
const char* const kWorldCup = "tournament_worldcup_rms";

TournamentRMS readRecord(const std::string& key)
{
    TournamentRMS rms;
    EXPECT_TRUE(SaveUtility::ReadTournamentRms(key, rms, 1));
    return rms;
}
}  // namespace

using TournamentRecord = CompetitionTest;

TEST_F(TournamentRecord, FollowsTheCupFromFirstLoadToRestart)
{
    TournamentManager* tm = TournamentManager::getInstance();
    tm->createT20Schedule();
    // First start: no file; loading writes one that is not available.
    tm->loadTournamentRms();
    ASSERT_EQ(fileBytes("tournament_wc_t20_rms").size(), 1700u);
    TournamentRMS rms = readRecord("tournament_wc_t20_rms");
    EXPECT_FALSE(rms.isAvailable);
    EXPECT_FALSE(tm->isTournamentRmsAvailable());
    EXPECT_EQ(rms.currentMatchIndex, 0);
    for (int w : rms.matchWinners) EXPECT_EQ(w, 34);
    EXPECT_EQ(rms.standings[0].played, 0);

    // Team selection's Play makes it available before the first match.
    tm->setSelectedTeam(TEAM_ENGLAND);
    EXPECT_TRUE(readRecord("tournament_wc_t20_rms").isAvailable);
    tm->setTournamentOvers(5);
    EXPECT_EQ(readRecord("tournament_wc_t20_rms").overs, 5);
    tm->startTournament();
    // England's first match is match 2: two results so far; then three more.
    ASSERT_EQ(tm->getCurrentMatchIndex(), 2);
    tm->setUserMatchWinner(true, 50, 30, 40, 30);
    while (tm->getCurrentMatchIndex() < 5) tm->setUserMatchWinner(true, 50, 30, 40, 30);
    rms = readRecord("tournament_wc_t20_rms");
    EXPECT_EQ(rms.currentMatchIndex, tm->getCurrentMatchIndex());
    EXPECT_EQ(rms.userTeam, TEAM_ENGLAND);
    for (int i = 0; i < 100; ++i)
    {
        int expected = i < rms.currentMatchIndex ? tm->getTournamentMatchWinners()[i] : 34;
        EXPECT_EQ(rms.matchWinners[i], expected) << i;
    }

    // Choosing the cup again finds it available.
    tm->createT20Schedule();
    tm->loadTournamentRms();
    EXPECT_TRUE(tm->isTournamentRmsAvailable());

    // Restart from the hub: reset, save as not available, build.
    tm->resetTournament();
    tm->saveTournamentRms(false);
    tm->createT20Schedule();
    rms = readRecord("tournament_wc_t20_rms");
    EXPECT_FALSE(rms.isAvailable);
    EXPECT_EQ(rms.currentMatchIndex, 0);
    EXPECT_EQ(rms.matchWinners[0], 34);
    EXPECT_EQ(rms.standings[0].points, 0);
}

// The series modes reload the record of the cup built last and never write
// the 1700-byte image under a series name.
TEST_F(TournamentRecord, SeriesModesNeverTouchTheSeriesFiles)
{
    SeriesManager* sm = SeriesManager::getInstance();
    sm->create_IndiaSouthAfrica_Series();
    sm->loadSeriesRMS();
    sm->setSelectedTeam(TEAM_INDIA);
    sm->onMatchCompleted(true);

    TournamentManager* tm = TournamentManager::getInstance();
    tm->createWorldCup2015Schedule();
    ASSERT_TRUE(MainstateManager::getInstance()->setGameMode(SERIES_INDIA_SOUTHAFRICA));
    tm->loadTournamentRms();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->startTournament();

    EXPECT_EQ(fileBytes("series_india_southafrica_rms").size(), 40u);
    EXPECT_EQ(fileBytes(kWorldCup).size(), 1700u);
    sm->loadSeriesRMS();
    EXPECT_TRUE(sm->getIsRMSAvailable());
}

// Damaged records of every kind: the cup is not offered for resuming, the
// schedule starts afresh, the file is rewritten as not available and the
// damaged file is kept aside.
TEST_F(TournamentRecord, DamagedRecordsStartTheCupAfresh)
{
    TournamentManager* tm = TournamentManager::getInstance();
    // A valid record to damage: the World Cup with India after a few results.
    tm->createWorldCup2015Schedule();
    tm->setSelectedTeam(TEAM_INDIA);
    tm->setTournamentOvers(10);
    tm->startTournament();
    tm->setUserMatchWinner(true, 100, 60, 90, 60);
    const TournamentRMS good = readRecord(kWorldCup);
    ASSERT_TRUE(good.isAvailable);
    ASSERT_GT(good.currentMatchIndex, 4);
    const int played = good.currentMatchIndex;

    struct Case
    {
        const char* what;
        std::function<void(TournamentRMS&)> damage;
    };
    const Case cases[] = {
        {"index below zero", [](TournamentRMS& r) { r.currentMatchIndex = -1; }},
        {"index past the end", [](TournamentRMS& r) { r.currentMatchIndex = 50; }},
        {"huge index", [](TournamentRMS& r) { r.currentMatchIndex = 1 << 30; }},
        {"winner id out of range", [](TournamentRMS& r) { r.matchWinners[1] = 35; }},
        {"negative winner", [](TournamentRMS& r) { r.matchWinners[0] = -4; }},
        {"winner who did not play", [](TournamentRMS& r) { r.matchWinners[0] = TEAM_KOLKATA; }},
        {"winner from the same group",
         [](TournamentRMS& r) { r.matchWinners[0] = TEAM_AUSTRALIA; }},
        {"gap in the winners", [=](TournamentRMS& r) { r.matchWinners[played - 2] = 34; }},
        {"winner after the index", [=](TournamentRMS& r) { r.matchWinners[played + 3] = 6; }},
        {"user team not taking part", [](TournamentRMS& r) { r.userTeam = TEAM_OMAN; }},
        {"user team out of range", [](TournamentRMS& r) { r.userTeam = 250; }},
        {"zero overs", [](TournamentRMS& r) { r.overs = 0; }},
        {"completed before the final", [](TournamentRMS& r) { r.isCompleted = true; }},
        {"negative standings", [](TournamentRMS& r) { r.standings[2].runsScored = -5; }},
        {"points without wins", [](TournamentRMS& r) { r.standings[3].points += 2; }},
        {"overflowing tally",
         [](TournamentRMS& r) { r.qualifierStandings[0].runsConceded = 0x7fffffff; }},
        // Sums of stored counts that would overflow before they are compared.
        {"wins and losses past the largest int",
         [](TournamentRMS& r) {
             r.standings[0].won = 0x7fffffff;
             r.standings[0].lost = 1;
         }},
        {"points of a huge win count", [](TournamentRMS& r) { r.standings[1].won = 0x40000000; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TournamentRMS bad = good;
        c.damage(bad);
        writeBytes(kWorldCup, competitions::encodeTournamentRms(bad));
        engine::clearLog();

        tm->createWorldCup2015Schedule();
        tm->loadTournamentRms();
        EXPECT_FALSE(tm->isTournamentRmsAvailable());
        EXPECT_EQ(tm->getCurrentMatchIndex(), 0);
        EXPECT_TRUE(engine::logContains("does not fit the cup"));
        EXPECT_TRUE(exists(pathOf(kWorldCup) + ".bad"));
        TournamentRMS rewritten = readRecord(kWorldCup);
        EXPECT_FALSE(rewritten.isAvailable);
        EXPECT_EQ(rewritten.currentMatchIndex, 0);

        // A caller that resumes anyway gets a playable cup.
        tm->resumeTournament();
        EXPECT_EQ(static_cast<int>(tm->getTournamentMatchWinners().size()),
                  tm->getCurrentMatchIndex());
    }

    // Short and long files are not read at all.
    for (size_t size : {size_t(0), size_t(1000), size_t(1699), size_t(1701)})
    {
        SCOPED_TRACE(size);
        writeBytes(kWorldCup, std::vector<uint8_t>(size, 0));
        tm->createWorldCup2015Schedule();
        tm->loadTournamentRms();
        EXPECT_FALSE(tm->isTournamentRmsAvailable());
        EXPECT_EQ(fileBytes(kWorldCup).size(), 1700u);
    }

    // The undamaged record still resumes.
    writeBytes(kWorldCup, competitions::encodeTournamentRms(good));
    tm->createWorldCup2015Schedule();
    tm->loadTournamentRms();
    EXPECT_TRUE(tm->isTournamentRmsAvailable());
    tm->resumeTournament();
    EXPECT_EQ(tm->getCurrentMatchIndex(), played);
}

// The pairs a profile stored for its cup come back into the cup's unlock
// list when the cup is built; nothing in the game writes them any more.
TEST_F(TournamentRecord, UnlockedTeamsComeBackFromTheUserStats)
{
    TournamentManager* tm = TournamentManager::getInstance();
    auto statusOf = [tm](int team) {
        for (const TeamUnlockStatus& entry : tm->getTeamUnlockStatus())
            if (entry.teamId == team)
                return entry.status;
        return -1;
    };
    tm->createT20WorldCup2016Schedule();
    // Qualifier teams 2 7 10 29 0 5 13 18, then main teams 15 14 17 4 6 12 1 11.
    ASSERT_EQ(tm->getTeamUnlockStatus()[4].teamId, TEAM_AFGHANISTAN);
    ASSERT_EQ(tm->getTeamUnlockStatus()[12].teamId, TEAM_INDIA);

    // A fresh profile's pairs are all (0, 0): nothing changes.
    tm->loadTeamUnlockStatus(TOURNAMENT_T20WORLDCUP_2016);
    EXPECT_EQ(tm->getTeamUnlockStatus()[0].teamId, TEAM_BANGLADESH);
    EXPECT_EQ(statusOf(TEAM_INDIA), 0);

    // Pairs saved in the user stats, read back from the data folder.
    UserStats& stats = MainstateManager::getInstance()->userStats;
    stats.t20WorldCup2016Teams[4] = TeamUnlockStatus{TEAM_AFGHANISTAN, 2};  // team 0 is real
    stats.t20WorldCup2016Teams[12] = TeamUnlockStatus{TEAM_INDIA, 2};
    // A pair that names another team than its position's is ignored.
    stats.t20WorldCup2016Teams[13] = TeamUnlockStatus{TEAM_KOLKATA, 2};
    stats.ipl2016Teams[5] = TeamUnlockStatus{TEAM_PUNE, 2};
    MainstateManager::getInstance()->saveUserStats();
    MainstateManager::resetInstanceForTests();
    tm->createT20WorldCup2016Schedule();
    tm->loadTeamUnlockStatus(TOURNAMENT_T20WORLDCUP_2016);
    EXPECT_EQ(statusOf(TEAM_AFGHANISTAN), 2);
    EXPECT_EQ(statusOf(TEAM_INDIA), 2);
    EXPECT_EQ(statusOf(TEAM_PAKISTAN), 0);
    EXPECT_EQ(tm->getTeamUnlockStatus()[13].teamId, TEAM_PAKISTAN);
    EXPECT_EQ(tm->getTeamUnlockStatus()[13].status, 0);

    // The 2016 franchise league keeps its eight pairs; other modes ignore theirs.
    tm->createIPL2016Schedule();
    tm->loadTeamUnlockStatus(TOURNMENT_IPL2016);
    EXPECT_EQ(statusOf(TEAM_PUNE), 2);
    tm->createIPL2016Schedule();
    ASSERT_EQ(statusOf(TEAM_PUNE), 0);
    tm->loadTeamUnlockStatus(TOURNAMENT_WORLDCUP);
    EXPECT_EQ(statusOf(TEAM_PUNE), 0);
}
