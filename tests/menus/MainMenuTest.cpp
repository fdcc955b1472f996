// The main menu: the back-key order, the ways of playing (exhibition, cups,
// online), the internet notice, the options and the quit panel.
#include <functional>

#include "MenusFixture.h"
#include "competitions/TournamentManager.h"
#include "core/SaveUtility.h"
#include "menus/MainMenu.h"
#include "menus/TutorialPages.h"

namespace {
// Which of the four panels is on show, as one letter each ("M", "O", "Q", "T"), in that order.
std::string shownPanels(MainMenuSelection* m)
{
    std::string s;
    if (m->getMainPanel()->isVisible())
        s += "M";
    if (m->getOptionsPanel()->isVisible())
        s += "O";
    if (m->getQuitPanel()->isVisible())
        s += "Q";
    if (m->getTournamentPanel()->isVisible())
        s += "T";
    return s;
}
}  // namespace

class MainMenuTest : public MenusTest
{
protected:
    MainMenuSelection* openMenu()
    {
        openScreen(STATE_MAIN_MENU);
        MainMenuSelection* m = screen<MainMenuSelection>();
        EXPECT_NE(m, nullptr);
        engine::AudioEngine::getInstance()->clearCalls();
        engine::JavaCall::clearRecordedCalls();
        engine::clearLog();
        return m;
    }
};

TEST_F(MainMenuTest, OpensOnTheMainPanelWithTheStoredSwitchesAndBalance)
{
    manager()->incrementCoins(1234);
    const int balance = manager()->getUserEarnedCoins();
    MainMenuSelection* m = openMenu();
    EXPECT_EQ(shownPanels(m), "M");
    EXPECT_TRUE(m->getQuitButton()->isVisible());
    EXPECT_FALSE(m->getShopButton()->isVisible());
    EXPECT_FALSE(m->getCoinsButton()->isEnabled());
    EXPECT_EQ(m->getCoinLabel()->getString(), std::to_string(balance));
    // The label shows the balance the menu was built with.
    manager()->incrementCoins(1);
    EXPECT_EQ(m->getCoinLabel()->getString(), std::to_string(balance));
    EXPECT_FALSE(m->getNoticeBoard()->isVisible());
    EXPECT_FALSE(m->getDimPicture()->isVisible());
    // Music and sound on, not signed in.
    EXPECT_TRUE(m->getMusicOnItem()->isVisible());
    EXPECT_FALSE(m->getMusicOffItem()->isVisible());
    EXPECT_TRUE(m->getSoundOnItem()->isVisible());
    EXPECT_FALSE(m->getSoundOffItem()->isVisible());
    EXPECT_TRUE(m->getSignInItem()->isVisible());
    EXPECT_FALSE(m->getSignOutItem()->isVisible());
    // Building the menu starts no music and leaves the banner alone.
    EXPECT_EQ(engine::AudioEngine::getInstance()->countCalls("playBackgroundMusic"), 0u);
}

// The back key, from each situation, in the order the menu tests them.
struct BackKeyCase
{
    const char* name;
    std::function<void(MainMenuSelection*)> setup;
    std::string panelsAfter;
    int clicksFromKey;
    int networkChecks;
    bool noticeAfter;
};

class MainMenuBackKey : public MainMenuTest, public ::testing::WithParamInterface<BackKeyCase>
{
};

TEST_P(MainMenuBackKey, FollowsTheOrderOfTests)
{
    const BackKeyCase& c = GetParam();
    MainMenuSelection* m = openMenu();
    c.setup(m);
    const int clicksBefore = clicks();
    backKey();
    EXPECT_EQ(shownPanels(m), c.panelsAfter);
    EXPECT_EQ(clicks() - clicksBefore, c.clicksFromKey);
    EXPECT_EQ(javaCalls("checkNetworkAvailability"), c.networkChecks);
    EXPECT_EQ(m->isNoticeShown(), c.noticeAfter);
    EXPECT_EQ(m->getQuitButton()->isVisible(), c.panelsAfter != "Q");
    EXPECT_EQ(allSwitches(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Order, MainMenuBackKey,
    ::testing::Values(
        BackKeyCase{"MainPanelOpensQuit", [](MainMenuSelection*) {}, "Q", 0, 0, false},
        BackKeyCase{"QuitPanelReturnsToMain",
                    [](MainMenuSelection* m) { m->onExitButton(nullptr); }, "M", 0, 0, false},
        // Quit opened from the options panel still returns to the main panel.
        BackKeyCase{"QuitFromOptionsReturnsToMain",
                    [](MainMenuSelection* m) {
                        m->onOptionsButton(nullptr);
                        m->onExitButton(nullptr);
                    },
                    "M", 0, 0, false},
        BackKeyCase{"NoticeIsDismissedAndAChecksIsAskedFor",
                    [](MainMenuSelection* m) { m->onMultiplayerButton(nullptr); }, "M", 0, 1,
                    false},
        BackKeyCase{"OptionsReturnSilently",
                    [](MainMenuSelection* m) { m->onOptionsButton(nullptr); }, "M", 0, 0, false},
        BackKeyCase{"TournamentReturnsWithAClick",
                    [](MainMenuSelection* m) { m->onTournamentButton(nullptr); }, "M", 1, 0,
                    false}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, BackKeyTwiceOnTheMainPanelOpensAndClosesTheQuitPanel)
{
    MainMenuSelection* m = openMenu();
    backKey();
    EXPECT_EQ(shownPanels(m), "Q");
    EXPECT_EQ(m->getQuestionLabel()->getString(), "Quit Game?");
    backKey();
    EXPECT_EQ(shownPanels(m), "M");
    // Other keys do nothing.
    dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(shownPanels(m), "M");
}

TEST_F(MainMenuTest, QuitThroughTheButtonsEndsTheProgramCleanly)
{
    MainMenuSelection* m = openMenu();
    // Touch the buttons where they are drawn.
    tapItem(m->getQuitButton());
    EXPECT_EQ(shownPanels(m), "Q");
    EXPECT_FALSE(m->getQuitButton()->isVisible());
    tapItem(m->getNoButton());
    EXPECT_EQ(shownPanels(m), "M");
    tapItem(m->getQuitButton());
    EXPECT_FALSE(director()->isEnding());
    tapItem(m->getYesButton());
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ(clicks(), 4);
    EXPECT_EQ(allSwitches(), 0);
}

TEST_F(MainMenuTest, ExhibitionGoesToTeamSelectionOnceAndSilentlyIgnoresASecondTap)
{
    MainMenuSelection* m = openMenu();
    tapItem(m->getExhibitionButton());
    m->onExhibitionButton(nullptr);
    EXPECT_EQ(manager()->getGamemode(), QUICK_PLAY);
    EXPECT_EQ(switchesTo(STATE_TEAM_SELECTION), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(javaCalls("hideBannerAd"), 0);
    // The team selection slides in from the right.
    EXPECT_EQ(manager()->getCurrentGameState(), STATE_TEAM_SELECTION);
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
}

TEST_F(MainMenuTest, ExhibitionWithASavedMatchOffersTheResumeScreen)
{
    ASSERT_TRUE(manager()->setGameMode(QUICK_PLAY));
    manager()->setIsUserBatting(true);  // the toss marks the record available
    manager()->saveCurrentMatchRms();
    MainMenuSelection* m = openMenu();
    m->onExhibitionButton(nullptr);
    EXPECT_EQ(switchesTo(STATE_RESUME_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
}

struct CupCase
{
    const char* name;
    engine::MenuButton* (MainMenuSelection::*button)() const;
    GameModes mode;
    void (TournamentManager::*create)();
};

class MainMenuCups : public MainMenuTest, public ::testing::WithParamInterface<CupCase>
{
};

TEST_P(MainMenuCups, DoubleTapBuildsOnceAndOpensTeamSelection)
{
    const CupCase& c = GetParam();
    MainMenuSelection* m = openMenu();
    tapItem(m->getTournamentButton());
    ASSERT_EQ(shownPanels(m), "T");
    engine::MenuButton* cup = (m->*c.button)();
    tapItem(cup);
    tapItem(cup);
    EXPECT_EQ(manager()->getGamemode(), c.mode);
    EXPECT_EQ(switchesTo(STATE_TEAM_SELECTION), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_EQ(clicks(), 2);  // the tournament button and the first cup tap
    EXPECT_EQ(javaCalls("hideBannerAd"), 1);

    // The schedule is the cup's own, fresh from match 0.
    TournamentManager* reference = TournamentManager::getInstance();
    const auto built = reference->getTournamentSchedule();
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(reference->getCurrentMatchIndex(), 0);
    (reference->*c.create)();
    EXPECT_EQ(reference->getTournamentSchedule(), built);
}

TEST_P(MainMenuCups, ASavedCupOffersTheResumeScreenAndLeavesTheBanner)
{
    const CupCase& c = GetParam();
    TournamentManager* tm = TournamentManager::getInstance();
    ASSERT_TRUE(manager()->setGameMode(c.mode));
    (tm->*c.create)();
    tm->setSelectedTeam(TEAM_INDIA);  // team selection's Play saves it as available
    MainMenuSelection* m = openMenu();
    ((m->*c.button)())->activate();
    EXPECT_EQ(switchesTo(STATE_RESUME_MENU), 1);
    EXPECT_EQ(javaCalls("hideBannerAd"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cups, MainMenuCups,
    ::testing::Values(CupCase{"WorldCup", &MainMenuSelection::getWorldCupButton,
                              TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule},
                      CupCase{"T20WorldCup2016", &MainMenuSelection::getT20WorldCupButton,
                              TOURNAMENT_T20WORLDCUP_2016,
                              &TournamentManager::createT20WorldCup2016Schedule},
                      CupCase{"AsiaCup", &MainMenuSelection::getAsiaCupButton, TOURNAMENT_ASIACUP,
                              &TournamentManager::createAsiaCupSchedule},
                      CupCase{"ChampionsTrophy", &MainMenuSelection::getChampionsTrophyButton,
                              TOURNAMENT_CHAMPIONSTROPHY,
                              &TournamentManager::createChampionsTrophySchedule}),
    [](const ::testing::TestParamInfo<CupCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, MultiplayerWithoutAConnectionShowsTheNoticeUntilOkThenProceeds)
{
    MainMenuSelection* m = openMenu();
    tapItem(m->getMultiplayerButton());
    EXPECT_TRUE(m->isNoticeShown());
    EXPECT_TRUE(m->getNoticeBoard()->isVisible());
    EXPECT_TRUE(m->getDimPicture()->isVisible());
    EXPECT_EQ(m->getNoticeLabel()->getString(),
              "Please Check Your Internet Connection And Try Again");
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(manager()->getGamemode(), QUICK_PLAY);
    EXPECT_FALSE(m->isBusy());
    EXPECT_EQ(allSwitches(), 0);

    // The main and top menus are off while the notice shows.
    EXPECT_FALSE(m->getMainMenu()->isEnabled());
    EXPECT_FALSE(m->getTopMenu()->isEnabled());
    tapItem(m->getExhibitionButton());
    tapItem(m->getQuitButton());
    EXPECT_EQ(allSwitches(), 0);
    EXPECT_EQ(shownPanels(m), "M");

    tapItem(m->getOkButton());
    EXPECT_FALSE(m->isNoticeShown());
    EXPECT_FALSE(m->getNoticeBoard()->isVisible());
    EXPECT_TRUE(m->getMainMenu()->isEnabled());
    EXPECT_TRUE(m->getTopMenu()->isEnabled());
    EXPECT_EQ(javaCalls("checkNetworkAvailability"), 1);
    EXPECT_EQ(clicks(), 1);

    // The Java side answers; the next tap goes online.
    manager()->setInternetConnectionAvailable(true);
    tapItem(m->getMultiplayerButton());
    EXPECT_EQ(manager()->getGamemode(), MULTIPLAYER);
    EXPECT_EQ(manager()->getUserSelectedOvers(), 5);
    EXPECT_EQ(switchesTo(STATE_MANAGE_PLAYERS), 1);
    EXPECT_TRUE(manager()->gameTutorialRms.battingTutorialDone);
    EXPECT_TRUE(manager()->gameTutorialRms.bowlingTutorialDone);
    EXPECT_TRUE(engine::logContains("loadUserOwnedMultiplayerPlayers completed"));
    // The own squad's first eleven became the user's players.
    const auto team = manager()->getUserOwnedMultiplayerData();
    const auto squad = manager()->getUserteamData();
    ASSERT_GE(squad.size(), 11u);
    EXPECT_EQ(squad[0].name, std::string(team.name[0]));
    // No transition into the squad editor.
    frames(1);
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(MainMenuTest, OnlineTutorialFlagsLastForTheOnlineSessionOnly)
{
    manager()->setInternetConnectionAvailable(true);
    MainMenuSelection* m = openMenu();
    m->onMultiplayerButton(nullptr);
    ASSERT_TRUE(manager()->gameTutorialRms.battingTutorialDone);
    ASSERT_TRUE(MainMenuSelection::isOnlineTutorialOverrideActive());

    // The squad editor's Done saves the tutorial record during the session: the
    // file keeps the player's own flags, so a run that ends here loses nothing.
    manager()->gameTutorialRms.squadTutorialStep = 99;
    ASSERT_TRUE(MainMenuSelection::saveGameTutorial());
    Tutorial saved;
    ASSERT_TRUE(SaveUtility::ReadGameTutorialRMS(saved, 1));
    EXPECT_FALSE(saved.battingTutorialDone);
    EXPECT_FALSE(saved.bowlingTutorialDone);
    EXPECT_EQ(saved.squadTutorialStep, 99);
    EXPECT_TRUE(manager()->gameTutorialRms.battingTutorialDone);

    // A save that writes the session's flags directly is undone at the main menu.
    ASSERT_TRUE(SaveUtility::saveGameTutorialRMS(manager()->gameTutorialRms, 1));

    // Back at the main menu the player's own flags return, in memory and on disk.
    openScreen(STATE_MAIN_MENU);
    EXPECT_FALSE(MainMenuSelection::isOnlineTutorialOverrideActive());
    EXPECT_FALSE(manager()->gameTutorialRms.battingTutorialDone);
    EXPECT_FALSE(manager()->gameTutorialRms.bowlingTutorialDone);
    Tutorial stored;
    ASSERT_TRUE(SaveUtility::ReadGameTutorialRMS(stored, 1));
    EXPECT_FALSE(stored.battingTutorialDone);
    EXPECT_FALSE(stored.bowlingTutorialDone);
    EXPECT_EQ(stored.squadTutorialStep, 99);
}

TEST_F(MainMenuTest, OnlineTutorialOverrideKeepsTutorialsThePlayerHadFinished)
{
    manager()->gameTutorialRms.battingTutorialDone = true;  // bowling still to do
    ASSERT_TRUE(SaveUtility::saveGameTutorialRMS(manager()->gameTutorialRms, 1));
    manager()->setInternetConnectionAvailable(true);
    openMenu()->onMultiplayerButton(nullptr);
    openScreen(STATE_MAIN_MENU);
    EXPECT_TRUE(manager()->gameTutorialRms.battingTutorialDone);
    EXPECT_FALSE(manager()->gameTutorialRms.bowlingTutorialDone);
}

TEST_F(MainMenuTest, MusicSwitchIsSavedAtOnceAndRestartsTheMenuMusic)
{
    MainMenuSelection* m = openMenu();
    tapItem(m->getOptionsButton());
    ASSERT_EQ(shownPanels(m), "O");

    tapItem(m->getMusicOnItem());  // music off
    EXPECT_TRUE(CricketAudio::getInstance()->getIsMusicDisabled());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->wasCalled("pauseBackgroundMusic"));
    EXPECT_TRUE(m->getMusicOffItem()->isVisible());
    EXPECT_FALSE(m->getMusicOnItem()->isVisible());

    // Saved: a fresh run reads it back and the menu shows the off item.
    CricketAudio::resetInstanceForTests();
    MainstateManager::resetInstanceForTests();
    EXPECT_TRUE(CricketAudio::getInstance()->getIsMusicDisabled());
    m = openMenu();
    ASSERT_TRUE(m->getMusicOffItem()->isVisible());

    m->onOptionsButton(nullptr);
    tapItem(m->getMusicOffItem());  // music on again
    EXPECT_FALSE(CricketAudio::getInstance()->getIsMusicDisabled());
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getCurrentMusic(), "audio/main_menu_bgm.mp3");
    EXPECT_TRUE(m->getMusicOnItem()->isVisible());
    EXPECT_FALSE(m->getMusicOffItem()->isVisible());
}

TEST_F(MainMenuTest, SoundSwitchClicksOnlyWhileEffectsAreOn)
{
    MainMenuSelection* m = openMenu();
    m->onOptionsButton(nullptr);
    const int before = clicks();
    tapItem(m->getSoundOnItem());  // effects off: its own click still plays
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(CricketAudio::getInstance()->getIsSoundDisabled());
    EXPECT_TRUE(m->getSoundOffItem()->isVisible());
    EXPECT_FALSE(m->getSoundOnItem()->isVisible());

    tapItem(m->getSoundOffItem());  // effects on: silent
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(CricketAudio::getInstance()->getIsSoundDisabled());

    m->onSoundOnButton(nullptr);
    CricketAudio::resetInstanceForTests();
    MainstateManager::resetInstanceForTests();
    EXPECT_TRUE(CricketAudio::getInstance()->getIsSoundDisabled());
}

TEST_F(MainMenuTest, OptionButtonsReachTheJavaSide)
{
    MainMenuSelection* m = openMenu();
    m->onOptionsButton(nullptr);
    tapItem(m->getShareButton());
    tapItem(m->getAchievementsButton());
    tapItem(m->getSignInItem());
    EXPECT_EQ(javaCalls("shareToFriends"), 1);
    EXPECT_EQ(javaCalls("showAllAchievements"), 1);
    EXPECT_EQ(javaCalls("makeTamberSignIn"), 1);
    // The answer comes later; the pair shows the status the menu knows.
    EXPECT_TRUE(m->getSignInItem()->isVisible());
    EXPECT_FALSE(m->getSignOutItem()->isVisible());

    manager()->onGoogleSignInSuccess(true);
    m = openMenu();
    EXPECT_TRUE(m->getSignOutItem()->isVisible());
    EXPECT_FALSE(m->getSignInItem()->isVisible());
    m->onOptionsButton(nullptr);
    tapItem(m->getSignOutItem());
    EXPECT_EQ(javaCalls("signOutFromTamber"), 1);
}

TEST_F(MainMenuTest, TutorialButtonSlidesToTheTutorialPagesOnce)
{
    MainMenuSelection* m = openMenu();
    m->onOptionsButton(nullptr);
    tapItem(m->getTutorialButton());
    m->onTutorialButton(nullptr);
    EXPECT_EQ(switchesTo(STATE_TUTORIAL), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_EQ(clicks(), 2);  // options and tutorial
    seconds(0.5f);
    EXPECT_NE(screen<TutorialState>(), nullptr);
}

TEST_F(MainMenuTest, AMenuReplacedFromOutsideTakesItsBackKeyWithIt)
{
    MainMenuSelection* old = openMenu();
    old->retain();  // keep it alive to see whether it still hears the key
    // Another part of the game switches screens without the menu's handlers.
    manager()->switchState(STATE_TUTORIAL, 0, -1);
    frames(2);
    ASSERT_NE(screen<TutorialState>(), nullptr);
    engine::clearLog();
    backKey();  // must reach the tutorial pages only
    EXPECT_EQ(shownPanels(old), "M");
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
    old->release();
}
