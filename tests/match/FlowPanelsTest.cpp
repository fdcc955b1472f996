// The pause menu, the confirmation popup and the options panel: the buttons
// each mode shows and where they sit, what each one opens, and how each panel
// hands back to the pause menu.
#include "FlowFixture.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/AutoPlaySelection.h"
#include "match/ConfirmationMenu.h"
#include "match/GameTutorial.h"
#include "match/HelpScreen.h"
#include "match/PauseGameSelection.h"

namespace {
// Keeps the order of the button list, which is also the order down the column, so comparing the
// result checks both the choice of buttons and their places.
std::vector<int> tags(PauseGameSelection* pause)
{
    std::vector<int> t;
    for (engine::ImageButton* b : pause->ingameButton) t.push_back(b->getTag());
    return t;
}

// Counts lines that start with the prefix, so text can follow it. A short prefix also matches
// longer numbers: "switchState to 2" would count "switchState to 28".
int logCount(const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : engine::logLines())
        if (l.rfind(prefix, 0) == 0)
            ++n;
    return n;
}
}  // namespace

TEST_F(FlowTest, ThePauseMenuShowsTheModesButtonsInAColumn)
{
    CanvasLayer* overlay = makeOverlay();
    PauseGameSelection* pause = overlay->panels().pauseGameSelection;
    EXPECT_EQ(tags(pause), (std::vector<int>{4001, 4002, 4003, 4004, 4006, 4007}));
    // Position plus half the height is the upper edge, taking the background as placed by its
    // centre. The first button sits 150 below that edge.
    const float top = pause->pauseBackground->getPositionY() +
                      pause->pauseBackground->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(pause->ingameButton[0]->getPositionY(), top - 150);
    // Each button is placed from the one above it: that button's height plus 10 further down.
    // After a button 60 high, the next is 70 lower.
    for (std::size_t i = 1; i < pause->ingameButton.size(); ++i)
        EXPECT_FLOAT_EQ(pause->ingameButton[i]->getPositionY(),
                        pause->ingameButton[i - 1]->getPositionY() -
                            pause->ingameButton[i - 1]->getContentSize().height - 10);
    // A tag the mode does not show gives null, so a test may pass on only the tags that belong to
    // its mode.
    EXPECT_EQ(pause->getButtonByTag(4005), nullptr);

    // The first scene is let go before makeOverlay stores another in the same pointer.
    scene->release();
    scene = nullptr;
    ASSERT_TRUE(manager()->setGameMode(TOURNAMENT_WORLDCUP));
    overlay = makeOverlay();
    // This mode has one button fewer, and 4006 moves up to second place, so position alone does
    // not identify a button.
    EXPECT_EQ(tags(overlay->panels().pauseGameSelection),
              (std::vector<int>{4001, 4006, 4003, 4004, 4007}));
}

TEST_F(FlowTest, PauseAndResumeThroughTheMenu)
{
    CanvasLayer* overlay = makeOverlay();
    host.paused = false;
    // The handler is given no sender here, so it has to work without one.
    overlay->onPauseBtn(nullptr);
    EXPECT_TRUE(host.paused);
    EXPECT_EQ(host.pauseState, 1);
    EXPECT_TRUE(overlay->panels().pauseGameSelection->isVisible());
    EXPECT_FALSE(overlay->pauseButtonPanel().button()->isVisible());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->wasCalled("pauseBackgroundMusic"));

    // Resuming by itself leaves the music alone; the resume button restarts it.
    engine::AudioEngine::getInstance()->clearCalls();
    overlay->panels().pauseGameSelection->resumeGame();
    EXPECT_FALSE(engine::AudioEngine::getInstance()->wasCalled("resumeBackgroundMusic"));
    EXPECT_FALSE(host.paused);
    EXPECT_EQ(host.pauseState, 0);
    EXPECT_TRUE(overlay->pauseButtonPanel().button()->isVisible());
    EXPECT_FALSE(overlay->panels().pauseGameSelection->isVisible());

    // Opens the menu again without the pause button. The audio record was cleared earlier and
    // stayed free of a resume, so the one found below comes from this tap.
    overlay->enablePause();
    PauseGameSelection* pause = overlay->panels().pauseGameSelection;
    // The handler picks its action from the tag of the button it receives.
    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_RESUME));
    EXPECT_TRUE(engine::AudioEngine::getInstance()->wasCalled("resumeBackgroundMusic"));
    EXPECT_FALSE(host.paused);
}

TEST_F(FlowTest, ThePauseButtonDoesNothingWhileATutorialHintShows)
{
    // The flag and the side are set before the overlay is built, so that it starts with the
    // bowling tutorial.
    manager()->gameTutorialRms.bowlingTutorialDone = false;
    manager()->setIsUserBatting(false);
    CanvasLayer* overlay = makeOverlay();
    ASSERT_TRUE(overlay->getIsTutorialCreated());
    // It is the visible hint that blocks the pause, not the unfinished tutorial: once the hint is
    // hidden the same tap opens the menu, although the tutorial is still not done.
    overlay->panels().gameTutorial->enableBowlerSelection(true);
    overlay->onPauseBtn(nullptr);
    EXPECT_FALSE(overlay->panels().pauseGameSelection->isVisible());
    overlay->panels().gameTutorial->enableBowlerSelection(false);
    overlay->onPauseBtn(nullptr);
    EXPECT_TRUE(overlay->panels().pauseGameSelection->isVisible());
}

TEST_F(FlowTest, EachPauseButtonOpensItsPanelWhichBringsTheMenuBack)
{
    // host.pauseState follows the panel in front: 1 for the pause menu, 2 for the popup, 4 for the
    // autoplay page and 5 for its confirmation. Going back has to restore the number of the panel
    // underneath as well as show it again.
    CanvasLayer* overlay = makeOverlay();
    PauseGameSelection* pause = overlay->panels().pauseGameSelection;
    ConfirmationMenu* popup = overlay->panels().confirmationMenu;

    overlay->enablePause();
    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_RESTART));
    EXPECT_FALSE(pause->isVisible());
    // The background has a visible flag of its own, so hiding or showing the menu must be checked
    // on both.
    EXPECT_FALSE(pause->pauseBackground->isVisible());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getQuestionLabel()->getString(), "Are You Sure You Want To Restart?");
    EXPECT_EQ(host.pauseState, 2);
    popup->onNoButton(nullptr);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_TRUE(pause->pauseBackground->isVisible());
    EXPECT_EQ(host.pauseState, 1);

    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_MAIN_MENU));
    EXPECT_EQ(popup->getQuestionLabel()->getString(), "Are You Sure You Want To Exit?");
    // Takes the same way back as the No button, without a button press.
    popup->hideConfirmation();  // the back key
    EXPECT_EQ(host.pauseState, 1);

    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_BOWLING_DETAILS));
    // The first number is where the scorecard was opened from, the second which page it shows. The
    // same 3 is passed to updateFromScorecard below, and that is what brings the pause menu back.
    EXPECT_TRUE(host.called("scorecard 3,1"));
    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_BATTING_DETAILS));
    EXPECT_TRUE(host.called("scorecard 3,0"));
    overlay->updateFromScorecard(false, 3);  // the scorecard's back
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(host.pauseState, 1);

    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_AUTOPLAY));
    AutoPlaySelection* autoplay = overlay->panels().autoPlaySelection;
    EXPECT_TRUE(autoplay->isVisible());
    EXPECT_TRUE(autoplay->fiveOversButton->isVisible());
    EXPECT_FALSE(autoplay->tutorialNoticeLabel->isVisible());
    EXPECT_EQ(host.pauseState, 4);
    // Asks before it simulates: the choice is held in simulateFiveOvers while the confirmation is
    // open.
    autoplay->onSimulateOversButton(nullptr);
    EXPECT_EQ(autoplay->confirmationLabel->getString(), "Are You Sure To Simulate 5 Overs?");
    EXPECT_EQ(host.pauseState, 5);
    autoplay->hideAutoplayConfirmation();  // the back key
    // Backing out has to drop the choice, or it would outlive the question it belonged to.
    EXPECT_FALSE(autoplay->simulateFiveOvers);
    EXPECT_EQ(host.pauseState, 4);
    // The way back goes one level at a time, from 5 to 4 and then to 1.
    autoplay->hideAutoplayMenu();
    EXPECT_FALSE(autoplay->isVisible());
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(host.pauseState, 1);
}

// Autoplay is refused only while the user bats with the batting tutorial not
// done: a user who bowls may hand his innings to it whatever the tutorial.
TEST_F(FlowTest, AutoplayIsRefusedOnlyWhileTheUserBatsBeforeTheBattingTutorial)
{
    // offered is true when the user bowls or the tutorial is done, so only the first of the four
    // combinations is refused.
    struct Case
    {
        bool userBats, tutorialDone, offered;
    };
    const Case cases[] = {
        {true, false, false},
        {true, true, true},
        {false, false, true},
        {false, true, true},
    };
    // A single overlay serves all four rows, so the panel has to decide each time it opens. The
    // second row also shows that buttons hidden by a refusal come back.
    CanvasLayer* overlay = makeOverlay();
    PauseGameSelection* pause = overlay->panels().pauseGameSelection;
    AutoPlaySelection* autoplay = overlay->panels().autoPlaySelection;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.userBats ? "batting" : "bowling") +
                     (c.tutorialDone ? ", tutorial done" : ", tutorial not done"));
        manager()->gameTutorialRms.battingTutorialDone = c.tutorialDone;
        manager()->setIsUserBatting(c.userBats);
        pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_AUTOPLAY));
        EXPECT_TRUE(autoplay->isVisible());
        EXPECT_EQ(autoplay->fiveOversButton->isVisible(), c.offered);
        EXPECT_EQ(autoplay->inningsButton->isVisible(), c.offered);
        // Exactly one of the two is on view: the buttons or the notice.
        EXPECT_EQ(autoplay->tutorialNoticeLabel->isVisible(), !c.offered);
        if (!c.offered)
        {
            EXPECT_EQ(autoplay->tutorialNoticeLabel->getString(), "Please Complete The Tutorial..");
        }
        // A refusal still opens the page, with the same state, so there is always a page to go
        // back from.
        EXPECT_EQ(host.pauseState, 4);
        // Closes the page so that the next row opens it afresh.
        autoplay->hideAutoplayMenu();
    }
}

TEST_F(FlowTest, ExitStoresTheInningsAndOpensTheMainMenu)
{
    CanvasLayer* overlay = makeOverlay();
    // Sets the purpose that the Yes button acts on.
    overlay->panels().confirmationMenu->updateMenuFrom(CONFIRMATION_FOR_EXIT);
    // Keeps lines written while the scene was built out of the two counts below.
    engine::clearLog();
    overlay->panels().confirmationMenu->onYesButton(nullptr);
    EXPECT_EQ(logCount("set inning stats"), 1);
    EXPECT_EQ(logCount("switchState to 28"), 1);
    // Either file extension of the menu music is accepted.
    EXPECT_TRUE(engine::AudioEngine::getInstance()->wasCalled("playBackgroundMusic",
                                                              "audio/main_menu_bgm.wav") ||
                engine::AudioEngine::getInstance()->wasCalled("playBackgroundMusic",
                                                              "audio/main_menu_bgm.mp3"));
}

TEST_F(FlowTest, ARestartInTheSecondInningsBatsTheFirstSideAgain)
{
    manager()->setSelectedPlayerTeam(TEAM_PAKISTAN);
    manager()->setSelectedOpponentTeam(TEAM_ENGLAND);
    manager()->setUserSelectedOvers(5);
    manager()->setIsUserBatting(true);  // the user chases: the computer batted first
    // Places the user in the chase. As he bats now, the other side batted first, so after the
    // restart he has to bowl in innings 0.
    manager()->incrementInningIndex();
    manager()->currentMatchRms.isAvailable = true;
    CanvasLayer* overlay = makeOverlay();
    overlay->panels().confirmationMenu->updateMenuFrom(CONFIRMATION_FOR_RESTART);
    engine::clearLog();
    overlay->panels().confirmationMenu->onYesButton(nullptr);
    // A new match scene is asked for (the match tests run without the app's
    // screen table, so the switch itself falls back to the menu).
    EXPECT_EQ(logCount("switchState to 9") + logCount("switchState: state 9 has no screen"), 1);
    EXPECT_FALSE(manager()->getIsUserBatting());
    EXPECT_EQ(manager()->getCurrentInningsIndex(), 0);
    // The restart goes back to the first ball but keeps the teams and the overs that were chosen.
    EXPECT_EQ(manager()->getSelectedPlayerTeam(), TEAM_PAKISTAN);
    EXPECT_EQ(manager()->getSelectedOpponentTeam(), TEAM_ENGLAND);
    EXPECT_EQ(manager()->getUserSelectedOvers(), 5);
}

TEST_F(FlowTest, TheUnusedPurposeLeavesThePopupOpen)
{
    CanvasLayer* overlay = makeOverlay();
    overlay->panels().confirmationMenu->updateMenuFrom(CONFIRMATION_FOR_QUIT);
    // Shown by hand, so that finding it still visible afterwards means Yes did not close it.
    overlay->panels().confirmationMenu->setVisible(true);
    engine::clearLog();
    overlay->panels().confirmationMenu->onYesButton(nullptr);
    EXPECT_TRUE(overlay->panels().confirmationMenu->isVisible());
    // The prefix carries no number, so a switch to any state would be counted.
    EXPECT_EQ(logCount("switchState to"), 0);
}

TEST_F(FlowTest, OptionsSwitchesAndHelpPages)
{
    // Done before the overlay is built, so the panel starts with music off and sound on, and both
    // switches have a known starting point.
    CricketAudio::getInstance()->stopMusic(true);
    CanvasLayer* overlay = makeOverlay();
    HelpScreen* help = overlay->panels().helpScreen;
    EXPECT_TRUE(help->musicOffButton->isVisible());
    EXPECT_FALSE(help->musicOnButton->isVisible());
    EXPECT_TRUE(help->soundOnButton->isVisible());
    // Works as a toggle: with music off, this tap turns it on and swaps which of the two buttons
    // is visible. The sound button below does the same in the other direction.
    help->onAudioMuteButton(nullptr);
    EXPECT_FALSE(CricketAudio::getInstance()->getIsMusicDisabled());
    EXPECT_FALSE(help->musicOffButton->isVisible());
    EXPECT_TRUE(help->musicOnButton->isVisible());
    help->onFxPlayButton(nullptr);
    EXPECT_TRUE(CricketAudio::getInstance()->getIsSoundDisabled());
    EXPECT_TRUE(help->soundOffButton->isVisible());

    help->onHelpButton(nullptr);
    EXPECT_EQ(host.pauseState, 8);
    EXPECT_TRUE(help->helpNode->isVisible());
    // There are two pages and no end stop, so either arrow swaps them: left gives bowling, right
    // gives batting, and a second right wraps round to bowling.
    help->onLeftArrowButton(nullptr);
    EXPECT_TRUE(help->bowlingHelp->isVisible());
    EXPECT_FALSE(help->battingHelp->isVisible());
    help->onRightArrowButton(nullptr);
    EXPECT_TRUE(help->battingHelp->isVisible());
    EXPECT_FALSE(help->bowlingHelp->isVisible());
    help->onRightArrowButton(nullptr);
    EXPECT_TRUE(help->bowlingHelp->isVisible());
    // Leaves the help pages for the options page, 8 to 7; hideOptions then goes on to the pause
    // menu, 7 to 1.
    help->hideOptionsHelp();  // the back key on the help pages
    EXPECT_EQ(host.pauseState, 7);
    EXPECT_TRUE(help->optionsNode->isVisible());
    help->hideOptions();  // the back key on the options page
    EXPECT_EQ(host.pauseState, 1);
    EXPECT_TRUE(overlay->panels().pauseGameSelection->isVisible());
}
