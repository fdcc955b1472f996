/*
 * Takes a simulation from the player's choice to the closing tap. init builds three panels once,
 * and the handlers afterwards only switch their visibility: an option sets one of
 * simulateFiveOvers and simulateInnings and opens the confirmation, Yes resets the counters and
 * starts, No and Back step back. Each updateGameAutoplay call then draws one ball, books it
 * through the AutoplayHost and MainstateManager and refreshes the strips. When autoplayShouldEnd
 * is true, enableTaptoContinue sets hasEnded, and later calls do nothing until the next Yes. Apart
 * from the closing tap, the handlers that change panels also set the host's pause state.
 */
#include "match/AutoPlaySelection.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "match/AutoplayRules.h"
#include "match/CanvasLayer.h"
#include "match/MatchFlowHost.h"
#include "match/PauseGameSelection.h"

using namespace engine;

namespace {
const char* const kClick = "audio/button_sound.mp3";
const char* const kOptionFont = "fonts/ms_gothic.ttf";
const char* const kInfoFont = "fonts/tahomabd.ttf";

void click()
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
}

// The anchor is the middle of the text, so the confirmation question stays centred when it changes
// between 5 Overs and Innings.
Label* centredLabel(const std::string& text, const char* font, float size)
{
    auto* label = Label::create(text, font, size);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

// The anchor is the left edge, so the text grows to the right from a fixed x: a score going from
// 9/0 to 10/0 keeps its start.
Label* leftLabel(const std::string& text, float size)
{
    auto* label = Label::create(text, kInfoFont, size);
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    return label;
}
}  // namespace

// Gives null when init fails, after deleting the half-built node. On success the autorelease pool
// holds the creation reference, so the caller has to add the node to a parent to keep it.
AutoPlaySelection* AutoPlaySelection::create()
{
    auto* node = new AutoPlaySelection();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool AutoPlaySelection::init()
{
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    auto* panel = Sprite::create("art/ingame_autoplay_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);

    // The panels come after the two background pictures so that they are drawn over them. Only the
    // menu panel starts visible; the other two are hidden by their own builders.
    buildMenuPanel();
    buildConfirmationPanel();
    buildProgressPanel();
    return true;
}

void AutoPlaySelection::buildMenuPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    menuPanel = Node::create();
    menuPanel->setPosition(0, 0);
    addChild(menuPanel);

    fiveOversButton = ImageButton::create("art/strips/simulate_innings_btn.png",
                                          "art/strips/simulate_innings_btn_glow.png",
                                          [this](Ref* s) { onSimulateOversButton(s); });
    // The options sit on either side of the screen's middle. With pictures 100 high, the five-over
    // button spans H/2 to H/2 + 100 and the innings button H/2 - 120 to H/2 - 20.
    const Size fs = fiveOversButton->getContentSize();
    fiveOversButton->setPosition(W / 2, H / 2 + fs.height / 2);
    auto* fiveLabel = centredLabel("5 Overs", kOptionFont, 50);
    fiveLabel->setPosition(fs.width / 2, fs.height / 2);
    fiveOversButton->addChild(fiveLabel);

    inningsButton = ImageButton::create("art/strips/simulate_overs_btn.png",
                                        "art/strips/simulate_overs_btn_glow.png",
                                        [this](Ref* s) { onSimulateInningsButton(s); });
    const Size is = inningsButton->getContentSize();
    inningsButton->setPosition(W / 2, H / 2 - is.height / 2 - 20);
    auto* inningsLabel = centredLabel("Innings", kOptionFont, 50);
    inningsLabel->setPosition(is.width / 2, is.height / 2);
    inningsButton->addChild(inningsLabel);

    // The back button sits in the lower left corner of the autoplay panel, inside
    // its frame (the picture's frame is 16 wide).
    auto* back = ImageButton::create("art/selection/back_button_normal.png",
                                     "art/selection/back_button_glow.png",
                                     [this](Ref* s) { onBackButton(s); });
    // This copy of the panel picture is only measured and never added to the scene. init has
    // placed the drawn one at the same centre, so the corner worked out here fits it: with a panel
    // 800 wide and a button 100 wide, the button's centre lies at W/2 - 400 + 24 + 50, or W/2 -
    // 326.
    auto* panel = Sprite::create("art/ingame_autoplay_bg.png");
    const Size ps = panel->getContentSize();
    const Size bs = back->getContentSize();
    const float inset = 24;
    back->setPosition(W / 2 - ps.width / 2 + inset + bs.width / 2,
                      H / 2 - ps.height / 2 + inset + bs.height / 2);

    // The menu is moved to the origin so that button positions worked out in screen coordinates
    // hold unchanged. The other two menus are placed at the origin for the same reason.
    auto* menu = Menu::create(fiveOversButton, inningsButton, back);
    menu->setPosition(0, 0);
    menuPanel->addChild(menu);

    tutorialNoticeLabel = centredLabel("Please Complete The Tutorial..", kInfoFont, 50);
    tutorialNoticeLabel->setPosition(W / 2, H / 2);
    tutorialNoticeLabel->setVisible(false);
    menuPanel->addChild(tutorialNoticeLabel);
}

void AutoPlaySelection::buildConfirmationPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    confirmationPanel = Node::create();
    confirmationPanel->setPosition(0, 0);
    addChild(confirmationPanel);
    confirmationPanel->setVisible(false);

    confirmationLabel = centredLabel("Are You Sure To Simulate Innings?", kOptionFont, 45);
    confirmationLabel->setPosition(win.width / 2, win.height / 2 + 50);
    confirmationPanel->addChild(confirmationLabel);
    yesButton = ImageButton::create("art/btn_yes.png", "art/btn_yes_glow.png",
                                    [this](Ref* s) { onYesButton(s); });
    noButton = ImageButton::create("art/btn_no.png", "art/btn_no_glow.png",
                                   [this](Ref* s) { onNoButton(s); });
    const Vec2 q = confirmationLabel->getPosition();
    // The offsets use the full picture size although the buttons are drawn at half scale. A button
    // 200 wide sits 70 from the middle and is drawn 100 wide, so it covers 20 to 120 from the
    // middle, and two equal buttons keep a gap of 40.
    yesButton->setPosition(q.x - 0.35f * yesButton->getContentSize().width,
                           q.y - yesButton->getContentSize().height);
    noButton->setPosition(q.x + 0.35f * noButton->getContentSize().width,
                          yesButton->getPositionY());
    yesButton->setScale(0.5f);
    noButton->setScale(0.5f);
    auto* menu = Menu::create(yesButton, noButton);
    menu->setPosition(0, 0);
    confirmationPanel->addChild(menu);
}

void AutoPlaySelection::buildProgressPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    progressPanel = Node::create();
    progressPanel->setPosition(0, 0);
    addChild(progressPanel);
    progressPanel->setVisible(false);

    // The full-screen tap target lies behind the panel's other items.
    tapToContinueButton = ImageButton::create("art/selection/main_menu_selection_bg.png",
                                              "art/selection/main_menu_selection_bg.png",
                                              [this](Ref* s) { onTapToContinue(s); });
    tapToContinueButton->setPosition(W / 2, H / 2);
    // Stays off until enableTaptoContinue, so a tap while balls are still being simulated cannot
    // close the panel.
    tapToContinueButton->setEnabled(false);
    auto* tapMenu = Menu::create(tapToContinueButton);
    tapMenu->setPosition(0, 0);
    progressPanel->addChild(tapMenu);

    auto* panel = Sprite::create("art/ingame_autoplay_bg.png");
    panel->setPosition(W / 2, H / 2);
    progressPanel->addChild(panel);

    MainstateManager* m = MainstateManager::getInstance();
    const int battingTeam =
        m->getIsUserBatting() ? m->getSelectedPlayerTeam() : m->getSelectedOpponentTeam();
    const std::string code = MainstateManager::getTeamnameById(battingTeam).shortCode;

    // Three strips from the top: score and overs, the batsmen, the last over.
    auto* scoreStrip = Sprite::create("art/strips/autoplay_info.png");
    // The height of this strip is the unit of the whole column: centres 1.3 heights apart leave
    // 0.3 of a height between strips of that height, and the tap prompt goes 2.8 heights below the
    // middle.
    const Size ss = scoreStrip->getContentSize();
    scoreStrip->setPosition(W / 2, H / 2 + ss.height * 1.3f);
    progressPanel->addChild(scoreStrip);
    teamLabel = leftLabel(code, 30);
    teamLabel->setPosition(0.06f * ss.width, ss.height / 2);
    scoreStrip->addChild(teamLabel);
    scoreLabel = leftLabel("0/0", 30);
    scoreLabel->setPosition(0.25f * ss.width, ss.height / 2);
    scoreStrip->addChild(scoreLabel);
    auto* oversTitle = leftLabel("Overs", 30);
    oversTitle->setPosition(0.55f * ss.width, ss.height / 2);
    scoreStrip->addChild(oversTitle);
    oversLabel = leftLabel("0.0", 30);
    oversLabel->setPosition(0.78f * ss.width, ss.height / 2);
    scoreStrip->addChild(oversLabel);

    auto* crease = Sprite::create("art/strips/autoplay_info.png");
    crease->setPosition(W / 2, H / 2);
    progressPanel->addChild(crease);
    const Size cs = crease->getContentSize();
    for (int i = 0; i < 2; ++i)
    {
        // Slot 0 starts at 0.06 of the strip's width and slot 1 at 0.53. The runs follow 0.34
        // further on, at 0.40 and 0.87, so each batsman keeps to his own half. refreshProgress
        // uses the same slot numbers.
        const float x0 = i == 0 ? 0.06f : 0.53f;
        batsmanNameLabels[i] = leftLabel(" ", 30);
        batsmanNameLabels[i]->setPosition(x0 * cs.width, cs.height / 2);
        crease->addChild(batsmanNameLabels[i]);
        batsmanRunsLabels[i] = leftLabel(" ", 30);
        batsmanRunsLabels[i]->setPosition((x0 + 0.34f) * cs.width, cs.height / 2);
        crease->addChild(batsmanRunsLabels[i]);
    }

    auto* lastOver = Sprite::create("art/strips/autoplay_info_2.png");
    const Size ls = lastOver->getContentSize();
    lastOver->setPosition(W / 2, H / 2 - ss.height * 1.3f);
    progressPanel->addChild(lastOver);
    auto* lastTitle = leftLabel("Last Over :", 30);
    lastTitle->setPosition(0.06f * ls.width, ls.height / 2);
    lastOver->addChild(lastTitle);
    bowlerNameLabel = leftLabel(" ", 30);
    bowlerNameLabel->setPosition(0.36f * ls.width, ls.height / 2);
    lastOver->addChild(bowlerNameLabel);
    lastOverLabel = leftLabel(" ", 30);
    lastOverLabel->setPosition(0.8f * ls.width, ls.height / 2);
    lastOver->addChild(lastOverLabel);

    tapPrompt = Sprite::create("art/strips/tap_normal.png");
    tapPrompt->setPosition(W / 2, H / 2 - ss.height * 2.8f);
    tapPrompt->setVisible(false);
    progressPanel->addChild(tapPrompt);
}

// The notice lies where the two option buttons meet, so it is shown only when they are hidden. The
// back button is left alone and stays usable in both cases.
void AutoPlaySelection::showOptions(bool offered)
{
    fiveOversButton->setVisible(offered);
    inningsButton->setVisible(offered);
    tutorialNoticeLabel->setVisible(!offered);
}

// Only records the choice and asks for confirmation; no ball is simulated before Yes. One flag is
// set and the other cleared because the 30-ball limit applies only with simulateFiveOvers, while
// simulateInnings is what the host is told.
void AutoPlaySelection::onSimulateOversButton(Ref*)
{
    click();
    simulateFiveOvers = true;
    simulateInnings = false;
    menuPanel->setVisible(false);
    confirmationPanel->setVisible(true);
    yesButton->setVisible(true);
    noButton->setVisible(true);
    confirmationLabel->setString("Are You Sure To Simulate 5 Overs?");
    autoplayHost().setPauseState(PAUSE_AUTOPLAY_CONFIRMATION);
}

// Mirrors the five-over handler with the flags the other way round. The question is written on
// each choice because both options share one label, which would otherwise keep the text of the
// previous choice.
void AutoPlaySelection::onSimulateInningsButton(Ref*)
{
    click();
    simulateInnings = true;
    simulateFiveOvers = false;
    menuPanel->setVisible(false);
    confirmationPanel->setVisible(true);
    yesButton->setVisible(true);
    noButton->setVisible(true);
    confirmationLabel->setString("Are You Sure To Simulate Innings?");
    autoplayHost().setPauseState(PAUSE_AUTOPLAY_CONFIRMATION);
}

void AutoPlaySelection::onBackButton(Ref*)
{
    click();
    hideAutoplayMenu();
}

void AutoPlaySelection::onNoButton(Ref*)
{
    click();
    hideAutoplayConfirmation();
}

void AutoPlaySelection::onYesButton(Ref*)
{
    // Both resets matter for a second simulation. With hasEnded still true, updateGameAutoplay
    // would return at once; with the count left at 30, a new five-over run would end after its
    // first ball.
    simulatedBallCount = 0;
    autoplayStarted = true;
    hasEnded = false;
    click();
    CricketAudio::getInstance()->resumeMusic();
    AutoplayHost& host = autoplayHost();
    // Every simulated ball is a legal delivery: a wide or no-ball on the pitch
    // when the simulation starts must not make each of them an extra.
    host.setWideBall(false);
    host.setIsNoBall(false);
    // The host gets just this flag: true for the rest of the innings, false for five overs. The
    // five-over limit itself is kept in this class through simulatedBallCount.
    host.updateAutoplay(simulateInnings);
    progressPanel->setVisible(true);
    confirmationPanel->setVisible(false);
    tapToContinueButton->setEnabled(false);
    tapPrompt->setVisible(false);
    host.setPauseState(PAUSE_AUTOPLAY_RUNNING);
    MainstateManager::getInstance()->hideBannerAds();
}

void AutoPlaySelection::onTapToContinue(Ref*)
{
    click();
    AutoplayHost& host = autoplayHost();
    host.updateScorebar();
    // The panels go back to their opening state while the overlay is hidden, so the next time it
    // is shown it starts at the options. The innings flow is called last, once this overlay is out
    // of the way.
    setVisible(false);
    confirmationPanel->setVisible(false);
    progressPanel->setVisible(false);
    menuPanel->setVisible(true);
    tapToContinueButton->setEnabled(false);
    if (auto* overlay = dynamic_cast<CanvasLayer*>(getParent()))
        overlay->updateInningsState();
}

// Returns to the pause menu that lies beside this overlay under the same parent. Without a
// CanvasLayer parent, or without that panel, only the showing of the menu is skipped; the pause
// state still changes.
void AutoPlaySelection::hideAutoplayMenu()
{
    setVisible(false);
    if (auto* overlay = dynamic_cast<CanvasLayer*>(getParent()))
        if (overlay->panels().pauseGameSelection)
            overlay->panels().pauseGameSelection->setVisible(true);
    autoplayHost().setPauseState(PAUSE_MENU);
}

void AutoPlaySelection::hideAutoplayConfirmation()
{
    confirmationPanel->setVisible(false);
    menuPanel->setVisible(true);
    // The option handlers leave exactly one flag set, so clearing that one leaves both false for
    // the next choice.
    if (simulateFiveOvers)
        simulateFiveOvers = false;
    else
        simulateInnings = false;
    autoplayHost().setPauseState(PAUSE_AUTOPLAY_MENU);
}

void AutoPlaySelection::updateGameAutoplay()
{
    // A call that comes after the end must not book another ball on top of the final score.
    if (hasEnded)
        return;
    MainstateManager* m = MainstateManager::getInstance();
    AutoplayHost& host = autoplayHost();

    // a shrinks as the guess factor grows. At a factor of 1 there is no range to draw from, so r
    // is 0, and autoplayBallFromDraw makes that ball a wicket.
    const float a = 1.0f - host.getGuessFactor();
    const float r = a > 0.0f ? engine::random(0.0f, a) : 0.0f;
    const AutoplayBall ball = autoplayBallFromDraw(a, r);

    if (ball.out)
    {
        // The ball is booked while the dismissal stands, so the over's ball
        // texts read "W"; only then does the next batsman come in.
        host.setIsLastBallOut(true, OUT_BOWLED);
        host.updateGameScore(0);
        m->incrementAutoplayRuns(0);
        host.setBatsmanOut();
        // Read after setBatsmanOut so that this wicket counts. Up to the ninth a new batsman comes
        // in and the out flag is cleared; at the tenth neither happens, and the end test below
        // stops the simulation.
        const int wickets = host.getTotalWickets();
        log("Autoplay OUT, wickets = %d", wickets);
        if (wickets <= 9)
        {
            host.autoplayBatsmanSelection();
            host.setIsLastBallOut(false, OUT_NONE);
        }
        m->incrementAutoplayWickets();
    }
    else
    {
        // A ball that is not out ends the wickets-in-a-row streak, as the new
        // ball's reset does in played overs; without it wickets however far
        // apart would make a hat-trick.
        host.setIsLastBallOut(false, OUT_NONE);
        host.updateGameScore(ball.runs);
        m->incrementAutoplayRuns(ball.runs);
    }

    // The strip's "Last Over" shows the over this ball belongs to: read before
    // an over's end clears its totals and brings the next bowler.
    const std::string overFigures =
        std::to_string(host.getCurrentOverRuns()) + "/" + std::to_string(host.getCurrentOverWkts());
    const std::string overBowler = host.getBowlerName();
    // Kept in a local so that the end test below uses the count from before the over is closed. A
    // count of 12 closes the second over; the test for more than 0 is there because 0 also divides
    // by six.
    const int balls = host.getTotalBallsBowled();
    if (balls > 0 && balls % 6 == 0)
    {
        host.selectNewAiBowler();
        host.onOverCompleted();
    }

    // Comes after the over's end so that the strips show the strike and totals as they stand for
    // the next ball. It leaves the last-over and bowler labels alone, so these are filled from the
    // strings saved above.
    refreshProgress();
    lastOverLabel->setString(overFigures);
    bowlerNameLabel->setString(overBowler);
    screenkit::fitLabelBefore(bowlerNameLabel, lastOverLabel, 14);
    // Raised before the snapshot is filled, so the count includes this ball and a five-over run
    // ends with its 30th.
    simulatedBallCount += 1;

    AutoplayProgress p;
    p.fiveOvers = simulateFiveOvers;
    p.simulatedBalls = simulatedBallCount;
    p.balls = balls;
    p.overs = m->getUserSelectedOvers();
    p.wickets = host.getTotalWickets();
    p.inningsIndex = m->getCurrentInningsIndex();
    p.runs = host.getTotalruns();
    p.firstInningsRuns = m->getInningStats(0).runs;
    if (autoplayShouldEnd(p))
        enableTaptoContinue();
}

void AutoPlaySelection::refreshProgress()
{
    AutoplayHost& host = autoplayHost();
    scoreLabel->setString(std::to_string(host.getTotalruns()) + "/" +
                          std::to_string(host.getTotalWickets()));
    oversLabel->setString(autoplayOversText(host.getTotalBallsBowled()));
    // The star after a name marks the batsman on strike. Both names are rewritten on each refresh,
    // so the star moves when the strike does.
    const int strike = host.getCurrentStrike();
    for (int slot = 0; slot < 2; ++slot)
    {
        const CreaseBatsman b = host.getCurrentBatsmanDetails(slot);
        batsmanNameLabels[slot]->setString(b.name + (slot == strike ? "*" : ""));
        batsmanRunsLabels[slot]->setString(std::to_string(b.runs));
        screenkit::fitLabelBefore(batsmanNameLabels[slot], batsmanRunsLabels[slot], 14);
    }
}

void AutoPlaySelection::enableTaptoContinue()
{
    // Set first to shut out further balls. The ball cycle is then reset and the gameplay update
    // paused before the tap target goes live, since the next step belongs to onTapToContinue.
    hasEnded = true;
    MainstateManager::getInstance()->showInterstitialAds(1);
    AutoplayHost& host = autoplayHost();
    host.resetBallcycle();
    host.setPauseGameplayUpdate(true);
    tapToContinueButton->setEnabled(true);
    tapPrompt->setVisible(true);
}
