// The end of a quick match and of a cup match, stopped at every file call of
// the booking's saves and with those saves failing: after the next start (and,
// where the match is still offered, its last ball played again) every match is
// booked once: its result in its cup once, its coins paid once, never lost.
// Everything is read back from the data folder.
#include <filesystem>
#include <string>

#include "FlowFixture.h"
#include "RecordCuts.h"
#include "competitions/CompetitionRecords.h"
#include "competitions/TournamentManager.h"
#include "core/SaveUtility.h"
#include "scoring/MatchBooking.h"

namespace {
constexpr int kStartCoins = 5000;
constexpr int kMatchCoins = 7;  // the chase's 7 runs, no boundaries, no wickets

// What the data folder holds of the match.
struct Stored
{
    int coins = 0;
    bool resumable = false;  // the match record still offers the match
    int cupPlayed = 0;       // the cup matches booked for the user's team
};

class MatchEndStopTest : public FlowTest
{
protected:
    void TearDown() override
    {
        recordio::setFileCalls(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(snapshot(), ec);
        FlowTest::TearDown();
    }

    static bool isCup(GameModes mode) { return mode != QUICK_PLAY; }
    static const char* matchRecord(GameModes mode)
    {
        return isCup(mode) ? "match_asia_cup_rms" : "quick_match_rms";
    }
    std::filesystem::path snapshot() const { return folder_.string() + "_second_innings"; }

    // The mode chosen as the main menu does: for the cup, its record read.
    static void chooseMode(GameModes mode)
    {
        TournamentManager* cup = TournamentManager::getInstance();
        if (isCup(mode))
            cup->createAsiaCupSchedule();
        ASSERT_TRUE(manager()->setGameMode(mode));
        if (isCup(mode))
            cup->loadTournamentRms();
    }

    // In an empty folder, a 2-over match of `mode` (for the cup, the user's
    // first match) saved in its second innings as it is played, the user
    // chasing the computer's 0; the folder is kept as it is then.
    void saveSecondInnings(GameModes mode)
    {
        recordio::waitUntilOnDisk();
        recordio::forgetUnsavedForTests();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        start(QUICK_PLAY);  // a first start: the default records
        MainstateManager* m = manager();
        TournamentManager* cup = TournamentManager::getInstance();
        chooseMode(mode);
        if (isCup(mode))
        {
            cup->setSelectedTeam(TEAM_INDIA);
            cup->setTournamentOvers(2);
            cup->startTournament();
        }
        m->loadCurrentMatchRms();
        m->setUserSelectedOvers(2);
        m->setIsUserBatting(true);
        m->incrementInningIndex();
        m->saveCurrentMatchRms();
        copyFolder(folder_, snapshot());
    }

    // A start of the game: the records read from the folder, the cup and a
    // match still offered resumed.
    void start(GameModes mode)
    {
        if (scene)
        {
            scene->release();
            scene = nullptr;
        }
        engine::Director::getInstance()->reset();
        MainstateManager::resetInstanceForTests();
        MainstateManager* m = manager();
        m->gameTutorialRms.bowlingTutorialDone = true;
        m->gameTutorialRms.battingTutorialDone = true;
        TournamentManager* cup = TournamentManager::getInstance();
        chooseMode(mode);
        if (isCup(mode))
        {
            ASSERT_TRUE(cup->isTournamentRmsAvailable());
            cup->resumeTournament();
        }
        if (m->isMatchRmsAvailable())
            m->loadCurrentMatchRms();
    }

    // The chase passes the target: the match ends and is booked.
    void playTheLastBall()
    {
        CanvasLayer* overlay = makeOverlay();
        host.balls = 4;
        host.runs = 7;
        host.wickets = 1;
        overlay->updateInningsState();
    }

    // The next start, and the match played to its end again if it is offered.
    void startAgainAndFinish(GameModes mode)
    {
        start(mode);
        if (manager()->isMatchRmsAvailable())
            playTheLastBall();
        recordio::waitUntilOnDisk();
    }

    Stored stored(GameModes mode) const
    {
        recordio::waitUntilOnDisk();
        Stored s;
        UserStats stats;
        SingleMatchRms match;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
        EXPECT_TRUE(SaveUtility::ReadCurrentMatchRms(matchRecord(mode), match, 1));
        s.coins = stats.coins;
        s.resumable = match.isAvailable;
        if (isCup(mode))
        {
            TournamentRMS cup;
            EXPECT_TRUE(SaveUtility::ReadTournamentRms("tournament_asia_cup_rms", cup, 1));
            const int india = TournamentManager::getInstance()->getTeamIndex(TEAM_INDIA);
            EXPECT_GE(india, 0);
            if (india >= 0)
                s.cupPlayed = cup.standings[india].played;
        }
        return s;
    }

    void expectBookedOnce(GameModes mode)
    {
        const Stored s = stored(mode);
        EXPECT_EQ(s.coins, kStartCoins + kMatchCoins);
        EXPECT_FALSE(s.resumable);
        if (isCup(mode))
        {
            EXPECT_EQ(s.cupPlayed, 1);
        }
    }
};
}  // namespace

TEST_F(MatchEndStopTest, AMatchStoppedAnywhereInItsBookingIsBookedOnce)
{
    for (GameModes mode : {QUICK_PLAY, TOURNAMENT_ASIACUP})
    {
        SCOPED_TRACE(matchRecord(mode));
        saveSecondInnings(mode);
        int cut = 0;
        for (;; ++cut)
        {
            SCOPED_TRACE("cut after file call " + std::to_string(cut));
            copyFolder(snapshot(), folder_);
            start(mode);
            ASSERT_TRUE(manager()->isMatchRmsAvailable());
            ASSERT_EQ(manager()->getUserEarnedCoins(), kStartCoins);
            TestFileCalls calls(cut);
            recordio::setFileCalls(&calls);
            playTheLastBall();
            stopTheGame();
            startAgainAndFinish(mode);
            expectBookedOnce(mode);
            if (!calls.wasCut())
                break;  // the booking's saves all went through: every point was tried
        }
        // The booking writes several records together: many points to stop at.
        EXPECT_GT(cut, 20);
    }
}

// A finished match whose saves fail (the match record alone, or every file as
// on a full disk) pays nothing on the disk; the step is kept and tried again,
// and the match is paid once: when the disk works again, or at the next start.
TEST_F(MatchEndStopTest, AFailedSaveOfTheFinishedMatchPaysNothingAndThenOnce)
{
    struct Case
    {
        const char* failing;  // the files whose calls fail
        bool diskRecovers;    // the disk works again before the game stops
    } cases[] = {{"quick_match_rms", false}, {"", false}, {"", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("failing \"") + c.failing + "\"" +
                     (c.diskRecovers ? ", recovering" : ""));
        saveSecondInnings(QUICK_PLAY);
        start(QUICK_PLAY);
        engine::clearLog();
        TestFileCalls calls;
        calls.failFilesHolding(c.failing);
        recordio::setFileCalls(&calls);
        playTheLastBall();
        recordio::waitUntilOnDisk();
        EXPECT_TRUE(engine::logContains("kept to be tried again"));
        // The game goes on with the coins it was paid.
        EXPECT_EQ(manager()->getUserEarnedCoins(), kStartCoins + kMatchCoins);
        if (c.diskRecovers)
        {
            calls.failNothing();
            recordio::waitUntilOnDisk();
            recordio::setFileCalls(nullptr);
            EXPECT_TRUE(engine::logContains("failed tries"));
            expectBookedOnce(QUICK_PLAY);
            continue;
        }
        stopTheGame();
        const Stored left = stored(QUICK_PLAY);
        EXPECT_EQ(left.coins, kStartCoins);
        EXPECT_TRUE(left.resumable);
        startAgainAndFinish(QUICK_PLAY);
        expectBookedOnce(QUICK_PLAY);
    }
}

// The summary's Next after the booking hands nothing on again.
TEST_F(MatchEndStopTest, ABookedCupMatchIsNotHandedOnAgain)
{
    saveSecondInnings(TOURNAMENT_ASIACUP);
    start(TOURNAMENT_ASIACUP);
    TournamentManager* cup = TournamentManager::getInstance();
    const int match = cup->getCurrentMatchIndex();
    playTheLastBall();
    EXPECT_TRUE(manager()->isMatchResultBooked());
    const int booked = cup->getCurrentMatchIndex();
    EXPECT_GT(booked, match);
    scoring::bookFinishedMatch();
    EXPECT_EQ(cup->getCurrentMatchIndex(), booked);
    expectBookedOnce(TOURNAMENT_ASIACUP);
}
