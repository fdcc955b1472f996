/*
 * Teaches bowling and batting during a live match by showing hints over the pitch and pausing play
 * while some of them are up. init builds the nodes hidden, and the match then turns single steps
 * on and off with a flag. The steps check the done flags in the manager's shared tutorial record,
 * so a finished tutorial stays silent. Bowling ends with doneBowlingControls, while batting runs
 * over two practice balls counted by currentBallIndex and ends through two buttons. The index also
 * selects the delivery, the expected shot and the gesture shown.
 */
#include "match/GameTutorial.h"

#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "match/CanvasLayer.h"
#include "match/MatchFlowHost.h"
#include "play/CustomAnimation.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/tahomabd.ttf";
const char* const kHandFile = "tutorial/game_tutorial.ExportJson";

Label* centred(const std::string& text, float size, Size box = Size::ZERO)
{
    auto* label =
        Label::create(text, kFont, size, box, TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

// A reference into the manager's own record: writing through it changes the shared state at once,
// but nothing is stored until saveTutorial runs.
Tutorial& tutorialRecord()
{
    return MainstateManager::getInstance()->gameTutorialRms;
}
}  // namespace

GameTutorial* GameTutorial::create()
{
    auto* node = new GameTutorial();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

GameTutorial::GameTutorial() = default;

GameTutorial::~GameTutorial()
{
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kHandFile);
    // The animation is a child of this node and is also deleted by hand below, so the children are
    // removed first. Otherwise the node would still hold a pointer to a deleted child.
    removeAllChildrenWithCleanup(true);
    delete tutorialAnimation;
    tutorialAnimation = nullptr;
}

bool GameTutorial::init()
{
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    // The builders create the nodes that the step methods later use without null checks, so all of
    // them have to run before any step is turned on.
    buildBackdrop(win);
    buildHints(win);
    buildGestures(win);
    buildNextButtons(win);
    buildSidePanels(win);

    isTutorialActive = false;
    isLoftTutorialActive = false;
    isBatsmanMoveTutorialActive = false;
    currentBallIndex = 0;
    return true;
}

// The dark backdrop with the tutorial's title.
void GameTutorial::buildBackdrop(const Size& win)
{
    const Vec2 centre(win.width / 2, win.height / 2);
    backdrop = Sprite::create("tutorial/black_transparent_1280.png");
    backdrop->setPosition(centre);
    addChild(backdrop);
    auto* title = centred("Tutorial", 40);
    const Size bs = backdrop->getContentSize();
    title->setPosition(bs.width / 2, backdrop->getPositionY() + bs.height / 2 - 40);
    backdrop->addChild(title);
    backdrop->setVisible(false);
}

// The power button's glow and the hint texts of each step.
void GameTutorial::buildHints(const Size& win)
{
    const float W = win.width, H = win.height;
    const Vec2 centre(W / 2, H / 2);
    powerButtonGlow = Sprite::create("ingame/power_button_glow.png");
    // Half the width plus 10 leaves a gap of 10 between the glow and the left edge of the screen.
    powerButtonGlow->setPosition(powerButtonGlow->getContentSize().width / 2 + 10, H / 2 - 10);
    powerButtonGlow->setVisible(false);
    addChild(powerButtonGlow, 1);

    pitchPointLabel =
        centred("Drag Any Where on the Screen To Adjust Bowling Spot", 35, Size(400, 200));
    speedLabel = centred("Tap Screen To Set Bowling Speed", 35);
    directionLabel = centred("Tap Screen To Set Ball Direction", 35);
    loftLabel = centred("Tap on Power Button to play loft shots", 40);
    // These four hints share the same centre spot, so a step that shows one must make sure the
    // others there are hidden.
    for (Label* label : {pitchPointLabel, speedLabel, directionLabel, loftLabel})
    {
        label->setPosition(centre);
        label->setVisible(false);
        addChild(label);
    }
    hintLabel = centred("", 40);
    hintLabel->setPosition(W / 2, H / 2 - 50);
    hintLabel->setVisible(false);
    addChild(hintLabel);
}

// The gesture animation, the tapping finger and the swipe arrows.
void GameTutorial::buildGestures(const Size& win)
{
    const float W = win.width, H = win.height;
    SpriteFrameCache::getInstance()->SetColorChangeValue(false);
    // Created with plain new and not autoreleased, so this class owns it and the destructor
    // deletes it.
    tutorialAnimation = new CustomAnimation("tutorial");
    tutorialAnimation->AddtAnimFile("game_tutorial");
    tutorialAnimation->setPosition(W * 0.5f, H * 0.5f + 25);
    tutorialAnimation->setVisible(false);
    addChild(tutorialAnimation);

    fingerSprite = Sprite::create("tutorial/finger_tap_1280.png");
    fingerSprite->setVisible(false);
    addChild(fingerSprite);

    allSideArrow = Sprite::create("tutorial/all_side_arrow.png");
    allSideArrow->setScale(0.65f);
    allSideArrow->setPosition(W / 2, H / 2 + 50);
    allSideArrow->setVisible(false);
    addChild(allSideArrow);
    swipeLabel = centred("Swipe In The Direction You Want To Play", 40);
    swipeLabel->setPosition(W / 2, 180);
    swipeLabel->setVisible(false);
    addChild(swipeLabel);
}

// The next button and the two closing notices of the batting and bowling tutorials.
void GameTutorial::buildNextButtons(const Size& win)
{
    const float W = win.width, H = win.height;
    nextButton = ImageButton::create("art/selection/menu_play_active.png",
                                     "art/selection/menu_play_normal.png",
                                     [this](Ref* s) { onNextButton(s); });
    nextButton->setScale(1.3f);
    nextButton->setPosition(W * 0.5f, nextButton->getContentSize().height);
    nextButton->setVisible(false);
    auto* nextMenu = Menu::create(nextButton);
    nextMenu->setPosition(0, 0);
    addChild(nextMenu);

    // Builds a closing notice: a hidden node with a text and its own button. Hiding that one node
    // hides both. The handler is a member function pointer, so the two notices can share this code
    // and still end differently.
    auto makeDoneNode = [&](const char* text, void (GameTutorial::*handler)(Ref*)) {
        auto* node = Node::create();
        node->setPosition(0, 0);
        auto* label = centred(text, 35);
        label->setPosition(W / 2, H * 0.65f);
        node->addChild(label);
        // The button keeps its callback after this function has returned, so the handler is
        // captured by value. A reference to it would be left dangling.
        auto* button = ImageButton::create("art/selection/menu_play_active.png",
                                           "art/selection/menu_play_normal.png",
                                           [this, handler](Ref* s) { (this->*handler)(s); });
        button->setScale(1.3f);
        button->setPosition(W * 0.5f, button->getContentSize().height);
        auto* menu = Menu::create(button);
        menu->setPosition(0, 0);
        node->addChild(menu);
        node->setVisible(false);
        addChild(node);
        return node;
    };
    battingDoneNode = makeDoneNode("Tutorial Completed. Click Next To Enjoy The Game",
                                   &GameTutorial::onRunNextButton);
    bowlingDoneNode = makeDoneNode("Tutorial Completed. Click Play To Enjoy The Game",
                                   &GameTutorial::onBowlingCompleted);
}

// The bowling-side and field-setting panels with their hint.
void GameTutorial::buildSidePanels(const Size& win)
{
    const Vec2 centre(win.width / 2, win.height / 2);
    bowlingSidePanel = Sprite::create("tutorial/tutorial_bg.png");
    fieldSettingPanel = Sprite::create("art/team_selection_flags_bg.png");
    // Both panels get the same hint, placed in the middle of the panel's own space because the
    // label is its child.
    for (Sprite* panel : {bowlingSidePanel, fieldSettingPanel})
    {
        panel->setPosition(centre);
        auto* label = centred("Swipe Any Where To Adjust Bowling Spot", 25);
        label->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
        panel->addChild(label);
        panel->setVisible(false);
        addChild(panel);
    }
}

// ---- helpers ----------------------------------------------------------------------------

bool GameTutorial::bowlingDone() const
{
    // Read from the shared record each time and not cached, so a step is silenced as soon as the
    // flag is set.
    return tutorialRecord().bowlingTutorialDone;
}

bool GameTutorial::battingDone() const
{
    return tutorialRecord().battingTutorialDone;
}

bool GameTutorial::userBats() const
{
    return MainstateManager::getInstance()->getIsUserBatting();
}

void GameTutorial::setPlayPaused(bool paused)
{
    // The pause is a plain on and off switch with no count, so a step that pauses play must be
    // followed by a call that lets it run again.
    tutorialHost().setPauseGameplayUpdate(paused);
}

void GameTutorial::saveTutorial()
{
    SaveUtility::saveGameTutorialRMS(tutorialRecord(), 1);
}

void GameTutorial::showOverlayPanels(bool show)
{
    // The pause button needs a CanvasLayer as parent and is skipped without one. The field-setting
    // panel and the score bar go through the host and change in either case.
    if (auto* overlay = dynamic_cast<CanvasLayer*>(getParent()))
        overlay->enablePauseBtn(show);
    tutorialHost().showFieldSettingPanel(show);
    tutorialHost().enableScoreBar(show);
}

// ---- bowling ----------------------------------------------------------------------------

void GameTutorial::enableBowlerSelection(bool flag)
{
    if (bowlingDone())
        return;
    isTutorialActive = flag;
    // In the bowling steps this flag is kept as the opposite of isTutorialActive, so the two must
    // be set together.
    tutorialRecord().bowlingHintIdle = !flag;
}

void GameTutorial::enablePitchPointSelection(bool flag)
{
    if (bowlingDone() || tutorialHost().getIsPitchPointerMoved())
        return;
    pitchPointLabel->setVisible(flag);
    backdrop->setVisible(flag);
    isTutorialActive = flag;
    tutorialRecord().bowlingHintIdle = !flag;
}

void GameTutorial::enableSpeedTutorial(bool flag)
{
    if (bowlingDone())
        return;
    isTutorialActive = flag;
    speedLabel->setVisible(flag);
    // The speed and direction hints lie on the same spot, so each of the two steps hides the
    // other's label whatever its flag is.
    directionLabel->setVisible(false);
    tutorialRecord().bowlingHintIdle = !flag;
    tutorialHost().enableBowlingTutorial(flag);
}

void GameTutorial::enableSpinTutorial(bool flag)
{
    if (bowlingDone())
        return;
    isTutorialActive = flag;
    speedLabel->setVisible(false);
    directionLabel->setVisible(flag);
    tutorialRecord().bowlingHintIdle = !flag;
    tutorialHost().enableBowlingTutorial(flag);
}

// Ends the bowling tutorial. Play is paused behind the closing notice until onBowlingCompleted
// lets it go on. The done flag is set and saved here, before the player taps the button, so
// leaving at the notice still counts as finished. Later calls return at the guard and don't show
// the notice again.
void GameTutorial::doneBowlingControls()
{
    if (bowlingDone())
        return;
    setPlayPaused(true);
    bowlingDoneNode->setVisible(true);
    backdrop->setVisible(true);
    isTutorialActive = false;
    tutorialRecord().bowlingTutorialDone = true;
    saveTutorial();
}

void GameTutorial::onBowlingCompleted(Ref*)
{
    // Only clears the screen and resumes play, since the record was already saved when the notice
    // appeared.
    backdrop->setVisible(false);
    setPlayPaused(false);
    bowlingDoneNode->setVisible(false);
}

void GameTutorial::enableBowlingSideTutorial(bool flag)
{
    if (bowlingDone())
        return;
    isTutorialActive = flag;
    bowlingSidePanel->setVisible(flag);
    tutorialRecord().bowlingHintIdle = !flag;
}

void GameTutorial::enableFieldSettingTutorial(bool flag)
{
    if (bowlingDone())
        return;
    isTutorialActive = flag;
    fieldSettingPanel->setVisible(flag);
    tutorialRecord().bowlingHintIdle = !flag;
}

// ---- batting ----------------------------------------------------------------------------

void GameTutorial::enableBatsmanSelectionTutorial(bool flag)
{
    if (battingDone())
        return;
    // This step has no hint of its own; it only marks the tutorial as active.
    isTutorialActive = flag;
}

void GameTutorial::selectNextOpener()
{
    if (battingDone())
        return;
    isTutorialActive = true;
}

// Turns the whole step on or off with one flag: pause, backdrop, hint and finger go together. The
// call with false is what lets play run again. It does nothing while the user's side is bowling.
void GameTutorial::batsmanMoveTutorial(bool flag)
{
    if (battingDone() || !userBats())
        return;
    isBatsmanMoveTutorialActive = flag;
    isTutorialActive = flag;
    setPlayPaused(flag);
    backdrop->setVisible(flag);
    hintLabel->setVisible(flag);
    fingerSprite->setVisible(flag);
    const Size win = Director::getInstance()->getWinSize();
    // Read at each call, because the batsman on strike may have changed since the last ball and
    // the finger's place depends on the batting hand.
    const bool right = tutorialHost().getIsRightHandBatsman();
    hintLabel->setString("Tap Here To Move Batsman");
    fingerSprite->setPosition(tutorialFingerX(currentBallIndex, right, win.width),
                              win.height / 2 + 48);
    fingerSprite->setScaleX(tutorialFingerScaleX(currentBallIndex));
}

void GameTutorial::enableLoftBtnTutorial(bool flag)
{
    // The power button is taught on the second practice ball only, index 1. The user's side needs
    // no test of its own here, as incrementBallIndex raises the index just while the user bats.
    if (battingDone() || currentBallIndex < 1)
        return;
    loftLabel->setString("Tap on Power Button to play loft shots");
    powerButtonGlow->setVisible(flag);
    setPlayPaused(flag);
    isTutorialActive = flag;
    loftLabel->setVisible(flag);
    backdrop->setVisible(flag);
    isLoftTutorialActive = flag;
}

void GameTutorial::enableShotDirectionTutorial(bool flag)
{
    if (battingDone() || !userBats())
        return;
    isTutorialActive = flag;
    setPlayPaused(flag);
    tutorialAnimation->setVisible(flag);
    backdrop->setVisible(flag);
    const bool right = tutorialHost().getIsRightHandBatsman();
    // The movement is chosen from the ball index and the batting hand, so the swipe shown belongs
    // to the same delivery that the getters below describe.
    tutorialAnimation->PlayAnimtioan(0, tutorialSwipeMovement(currentBallIndex, right), false);
    hintLabel->setVisible(flag);
    // hintLabel is shared with batsmanMoveTutorial, so both steps set their text again whenever
    // they run.
    hintLabel->setString("Swipe To Play In This Direction");
}

void GameTutorial::incrementBallIndex()
{
    if (battingDone() || !userBats())
        return;
    // Counts the practice balls: the first call goes from 0 to 1, the second reaches 2, sets the
    // index back to 0 and ends the tutorial. The index therefore stays at 0 or 1 for the lookups
    // that use it.
    currentBallIndex += 1;
    if (currentBallIndex > 1)
    {
        currentBallIndex = 0;
        doneBattingTutorial();
    }
}

void GameTutorial::setCurrentBallIndex(int)
{
    // The argument is ignored: any call starts the practice balls again from the first.
    currentBallIndex = 0;
}

// Opens the closing sequence but doesn't mark batting as done yet. Play stays paused while
// onNextButton swaps the swipe summary for the closing notice, and onRunNextButton then records
// the result and resumes play.
void GameTutorial::doneBattingTutorial()
{
    if (!battingDone())
    {
        setPlayPaused(true);
        nextButton->setVisible(true);
        allSideArrow->setVisible(true);
        swipeLabel->setVisible(true);
        showOverlayPanels(false);
        backdrop->setVisible(true);
    }
    // Outside the test, so the finger is hidden even when the tutorial was already done.
    fingerSprite->setVisible(false);
}

void GameTutorial::onNextButton(Ref*)
{
    // The backdrop and the pause are left as they are, because the closing notice still needs
    // both.
    battingDoneNode->setVisible(true);
    nextButton->setVisible(false);
    allSideArrow->setVisible(false);
    swipeLabel->setVisible(false);
}

void GameTutorial::onRunNextButton(Ref*)
{
    battingDoneNode->setVisible(false);
    isTutorialActive = false;
    // The flag has to be set before saveTutorial, which writes the record as it stands. Batting is
    // recorded only at this last tap, so a player who leaves earlier gets the tutorial again.
    tutorialRecord().battingTutorialDone = true;
    saveTutorial();
    setPlayPaused(false);
    // Brings back the pause button, the field-setting panel and the score bar that
    // doneBattingTutorial hid.
    showOverlayPanels(true);
    backdrop->setVisible(false);
}

// ---- getters ------------------------------------------------------------------------------

bool GameTutorial::getIsBattingTutorialEnabled() const
{
    // Looks at the record alone, so it is also true while the user's side is bowling, until
    // batting has been completed once.
    return !tutorialRecord().battingTutorialDone;
}

Vec2 GameTutorial::getBallThrowPosition() const
{
    // The throw position, the shot, its parameters and the batsman's move all come from the entry
    // for the current ball, so they agree as long as they are read before incrementBallIndex moves
    // on.
    const TutorialDelivery d = tutorialDelivery(currentBallIndex);
    return Vec2(d.throwX, d.throwY);
}

int GameTutorial::getCurrentBattingShot() const
{
    return tutorialDelivery(currentBallIndex).shot;
}

TutorialShotParams GameTutorial::getCurrentShotParams() const
{
    const TutorialDelivery d = tutorialDelivery(currentBallIndex);
    // Filled by position, so the order here must follow the order of the fields in
    // TutorialShotParams.
    return TutorialShotParams{d.direction, d.elevation, d.velocity};
}

int GameTutorial::getBatsmanMoveDirection() const
{
    return tutorialDelivery(currentBallIndex).moveDirection;
}
