// Resume or restart: for a quick match and for the cups, resume carries on
// from the saved progress and a confirmed new game throws it away; the
// question page, Back, the back key and the guards against double taps.
#include "PrematchFixture.h"
#include "competitions/SeriesManager.h"
#include "core/RecordIO.h"
#include "prematch/ResumeMenu.h"

class ResumeMenuTest : public PrematchTest
{
protected:
    ResumeMenu* openResume()
    {
        openScreen(STATE_RESUME_MENU);
        ResumeMenu* r = screen<ResumeMenu>();
        EXPECT_NE(r, nullptr);
        return r;
    }
    // A quick match saved half-way, as the match leaves it, read back by a
    // fresh start of the game as the main menu's quick-match button does.
    void saveQuickMatch()
    {
        setUpQuickMatch(TEAM_IRELAND, TEAM_PAKISTAN);
        manager()->setUserSelectedOvers(5);
        int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
        manager()->setSelectedPlayers(eleven);
        manager()->setIsUserBatting(true);
        manager()->saveCurrentMatchRms();
        MainstateManager::resetInstanceForTests();
        manager()->setGameMode(QUICK_PLAY);
        ASSERT_TRUE(manager()->isMatchRmsAvailable());
    }
    void saveCupProgress(int mode = TOURNAMENT_WORLDCUP, int team = TEAM_INDIA)
    {
        if (mode == TOURNMENT_IPL2016)
            cup()->createIPL2016Schedule();
        else if (mode == TOURNAMENT_T20WORLDCUP_2016)
            cup()->createT20WorldCup2016Schedule();
        else
            cup()->createWorldCup2015Schedule();
        manager()->setGameMode(mode);
        cup()->setSelectedTeam(static_cast<TournamentTeamIds>(team));
        cup()->setTournamentOvers(10);
        cup()->startTournament();
        // A fresh start of the game finds the record as the main menu does.
        cup()->resetTournament();
        cup()->loadTournamentRms();
        ASSERT_TRUE(cup()->isTournamentRmsAvailable());
    }
};

TEST_F(ResumeMenuTest, OpensOnItsMainPageAndAsksForTheBanner)
{
    manager()->setGameMode(QUICK_PLAY);
    engine::JavaCall::clearRecordedCalls();
    manager()->switchState(STATE_RESUME_MENU, 0, -1);
    frames(1);
    ResumeMenu* r = screen<ResumeMenu>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(javaCalls("showBannerAd"), 1);
    EXPECT_TRUE(r->getMainPage()->isVisible());
    EXPECT_TRUE(r->getHeader()->isVisible());
    EXPECT_FALSE(r->getConfirmationPage()->isVisible());
    EXPECT_EQ(r->getQuestion()->getString(), "Are You Sure To Start New Game ?");
}

TEST_F(ResumeMenuTest, ResumingAQuickMatchGoesStraightIntoTheSavedMatch)
{
    saveQuickMatch();
    ResumeMenu* r = openResume();
    tapItem(r->getResumeButton());
    EXPECT_EQ(manager()->getSelectedPlayerTeam(), TEAM_IRELAND);
    EXPECT_EQ(manager()->getSelectedOpponentTeam(), TEAM_PAKISTAN);
    EXPECT_EQ(manager()->getUserSelectedOvers(), 5);
    EXPECT_TRUE(manager()->getIsUserBatting());
    const auto squad = manager()->getUserteamData();
    ASSERT_EQ(manager()->getSelectedPlayersData().size(), 11u);
    EXPECT_EQ(manager()->getSelectedPlayersData()[10].name, squad[13].name);
    EXPECT_EQ(javaCalls("hideBannerAd"), 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(r->getResumeButton()->isEnabled());
    // Back in the same frame, and the back key, switch nothing more.
    tapItem(r->getBackButton());
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_INGAME});
}

TEST_F(ResumeMenuTest, ANewQuickMatchForgetsTheSavedOneAndOpensTeamSelection)
{
    saveQuickMatch();
    ResumeMenu* r = openResume();
    tapItem(r->getNewGameButton());
    EXPECT_FALSE(r->getMainPage()->isVisible());
    EXPECT_FALSE(r->getHeader()->isVisible());
    EXPECT_TRUE(r->getConfirmationPage()->isVisible());
    tapItem(r->getYesButton());
    tapItem(r->getYesButton());
    r->onYesButton(nullptr);
    EXPECT_EQ(switches(), std::vector<int>{STATE_TEAM_SELECTION});
    EXPECT_EQ(javaCalls("hideBannerAd"), 1);
    // The saved match is gone from storage too.
    MainstateManager::resetInstanceForTests();
    manager()->setGameMode(QUICK_PLAY);
    EXPECT_FALSE(manager()->isMatchRmsAvailable());
}

TEST_F(ResumeMenuTest, ResumingACupOpensItsHubWithTheProgressRestored)
{
    saveCupProgress();
    const int index = cup()->getCurrentMatchIndex();
    ResumeMenu* r = openResume();
    tapItem(r->getResumeButton());
    EXPECT_EQ(cup()->getSelectedUserTeam(), TEAM_INDIA);
    EXPECT_EQ(cup()->getTournamentOvers(), 10);
    EXPECT_EQ(cup()->getCurrentMatchIndex(), index);
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOURNAMENT_MENU});
}

TEST_F(ResumeMenuTest, ANewCupClearsItsRecordAndStartsFromTeamSelection)
{
    saveCupProgress();
    ResumeMenu* r = openResume();
    tapItem(r->getNewGameButton());
    tapItem(r->getYesButton());
    EXPECT_EQ(switches(), std::vector<int>{STATE_TEAM_SELECTION});
    EXPECT_FALSE(cup()->isTournamentRmsAvailable());
    EXPECT_EQ(cup()->getCurrentMatchIndex(), 0);
    cup()->loadTournamentRms();
    EXPECT_FALSE(cup()->isTournamentRmsAvailable());
    // The cup's schedule stands again, so team selection lists its teams.
    EXPECT_FALSE(cup()->getParticipants().empty());
}

TEST_F(ResumeMenuTest, ANewCupWithTeamUnlocksTakesTheStoredUnlocksIntoItsList)
{
    struct Case
    {
        int mode;
        int team;
        int pairs;  // stored pairs of the mode's list
    };
    const Case cases[] = {{TOURNAMENT_T20WORLDCUP_2016, TEAM_INDIA, 20},
                          {TOURNMENT_IPL2016, TEAM_MUMBAI, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        saveCupProgress(c.mode, c.team);
        const std::vector<TeamUnlockStatus> built = cup()->getTeamUnlockStatus();
        ASSERT_GE(built.size(), 6u);
        // The player unlocked the teams at places 2 and 5; the pair at place 4 names
        // another team than the list has there and is no unlock of that place.
        UserStats& stats = manager()->userStats;
        TeamUnlockStatus* stored =
            c.mode == TOURNMENT_IPL2016 ? stats.ipl2016Teams : stats.t20WorldCup2016Teams;
        for (int i = 0; i < c.pairs; ++i) stored[i] = TeamUnlockStatus{};
        stored[2] = TeamUnlockStatus{built[2].teamId, 2};
        stored[5] = TeamUnlockStatus{built[5].teamId, 2};
        stored[4] = TeamUnlockStatus{built[1].teamId, 2};
        manager()->saveUserStats();

        ResumeMenu* r = openResume();
        tapItem(r->getNewGameButton());
        tapItem(r->getYesButton());
        EXPECT_EQ(switches(), std::vector<int>{STATE_TEAM_SELECTION});
        EXPECT_FALSE(cup()->isTournamentRmsAvailable());
        const std::vector<TeamUnlockStatus> list = cup()->getTeamUnlockStatus();
        ASSERT_EQ(list.size(), built.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ(list[i].teamId, built[i].teamId) << i;
            EXPECT_EQ(list[i].status, i == 2 || i == 5 ? 2 : built[i].status) << i;
        }
    }
}

TEST_F(ResumeMenuTest, TheFranchiseCupLoadsItsOwnTeamBeforeTheHubOpens)
{
    saveCupProgress(TOURNMENT_IPL2016, TEAM_MUMBAI);
    ResumeMenu* r = openResume();
    tapItem(r->getResumeButton());
    recordio::waitUntilOnDisk();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "ipl_mumbai.bin"));
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOURNAMENT_MENU});
}

TEST_F(ResumeMenuTest, NoAndTheBackKeyLeaveTheQuestion)
{
    saveQuickMatch();
    ResumeMenu* r = openResume();
    tapItem(r->getNewGameButton());
    tapItem(r->getNoButton());
    EXPECT_TRUE(r->getMainPage()->isVisible());
    EXPECT_TRUE(r->getHeader()->isVisible());
    EXPECT_FALSE(r->getConfirmationPage()->isVisible());
    EXPECT_EQ(javaCalls("showBannerAd"), 1);
    EXPECT_TRUE(switches().empty());

    // From the question the back key builds this screen again, on its main page.
    tapItem(r->getNewGameButton());
    backKey();
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_RESUME_MENU});
    // Asked for by the back key and by the rebuilt screen.
    EXPECT_EQ(javaCalls("showBannerAd"), 3);
    frames(1);
    ResumeMenu* again = screen<ResumeMenu>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, r);
    EXPECT_TRUE(again->getMainPage()->isVisible());
}

struct ResumeBackCase
{
    int mode;
    bool byKey;
    int shows, hides;
};

class ResumeMenuBack : public ResumeMenuTest, public ::testing::WithParamInterface<ResumeBackCase>
{
};

TEST_P(ResumeMenuBack, LeavesForTheMainMenuOnce)
{
    const ResumeBackCase c = GetParam();
    if (c.mode == QUICK_PLAY)
        saveQuickMatch();
    else
        saveCupProgress(c.mode);
    ResumeMenu* r = openResume();
    if (c.byKey)
        backKey();
    else
        tapItem(r->getBackButton());
    backKey();
    tapItem(r->getResumeButton());
    EXPECT_EQ(switches(), std::vector<int>{STATE_MAIN_MENU});
    EXPECT_EQ(javaCalls("showBannerAd"), c.shows);
    EXPECT_EQ(javaCalls("hideBannerAd"), c.hides);
    EXPECT_EQ(clicks(), c.byKey ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ResumeMenuBack,
                         ::testing::Values(ResumeBackCase{QUICK_PLAY, false, 0, 1},
                                           ResumeBackCase{TOURNAMENT_WORLDCUP, false, 1, 0},
                                           ResumeBackCase{QUICK_PLAY, true, 0, 0},
                                           ResumeBackCase{TOURNAMENT_WORLDCUP, true, 0, 0}));

TEST_F(ResumeMenuTest, ASeriesResumesOrRestartsThroughItsOwnRecord)
{
    SeriesManager* series = SeriesManager::getInstance();
    series->create_PakistanEngland_Series();
    manager()->setGameMode(SERIES_PAKISTAN_ENGLAND);
    series->saveSeriesRMS(true);

    ResumeMenu* r = openResume();
    tapItem(r->getNewGameButton());
    tapItem(r->getYesButton());
    // The series screens do not exist: the screen switch shows the main menu.
    EXPECT_TRUE(logged("switchState: state 13 has no screen; showing the main menu"));
    EXPECT_EQ(switches(), std::vector<int>{STATE_MAIN_MENU});
    series->loadSeriesRMS();
    EXPECT_FALSE(series->getIsRMSAvailable());
    EXPECT_EQ(series->getSeriesMode(), SERIES_PAKISTAN_ENGLAND);
}
