#include "match/CanvasLayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "match/AutoPlaySelection.h"
#include "match/CommentaryRules.h"
#include "match/ConfirmationMenu.h"
#include "match/GameTutorial.h"
#include "match/GameplayLayer.h"
#include "match/HelpScreen.h"
#include "match/InningsFlow.h"
#include "match/MatchCoins.h"
#include "match/MatchFlowHost.h"
#include "match/PauseGameSelection.h"
#include "play/BattingTypes.h"
#include "prematch/TossSelectionState.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/MatchBooking.h"
#include "scoring/ScoreCard.h"

using namespace engine;

namespace {
const char* const kClick = "audio/button_sound.mp3";
const char* const kBoardFolder = "art/flipboards";
const char* const kBoardFile = "art/flipboards/flip_boards.ExportJson";
const char* const kEffectsFile = "animation/score_bords/effects.ExportJson";
constexpr float kStep = 0.016f;
}  // namespace

MainstateManager* CanvasLayer::manager()
{
    return MainstateManager::getInstance();
}

bool CanvasLayer::isOnline()
{
    return manager()->getGamemode() == MULTIPLAYER;
}

CanvasLayer* CanvasLayer::create()
{
    auto* layer = new CanvasLayer();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CanvasLayer::CanvasLayer() = default;

CanvasLayer::~CanvasLayer()
{
    // The match root removes its bindings before its parts go; a host still
    // installed (a test's) drops its pointer to this overlay.
    if (MatchFlowHost* host = installedFlowHost())
        host->forgetOverlay(this);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kEffectsFile);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kBoardFile);
    removeAllChildrenWithCleanup(true);
    if (eventBoard)
    {
        delete eventBoard->listener;
        eventBoard->listener = nullptr;
        delete eventBoard;
        eventBoard = nullptr;
    }
}

bool CanvasLayer::init()
{
    if (!Layer::init())
        return false;
    log("creating CanvasLayer");

    MainstateManager* m = manager();
    resetFlowState();
    buildEventBoard();
    buildPanels();
    celebration.build(*this);
    sixMeter.build(*this);
    pauseButton.create([this]() { onPauseBtn(nullptr); });
    notification.build(*this);
    pauseButton.attach(*this, m->getGamemode() == MULTIPLAYER);
    m->hideBannerAds();
    buildTutorial();
    if (m->getGamemode() == MULTIPLAYER)
        buildOnlineToss();
    debugLines.build(*this);
    countdown.build(*this);
    if (m->getGamemode() == MULTIPLAYER)
        buildOnlineOverlay();
    log("CanvasLayer created");
    return true;
}

// The flow's counters and flags as a new innings starts them, and whether the
// tutorial of the side the user plays in this innings runs.
void CanvasLayer::resetFlowState()
{
    MainstateManager* m = manager();
    lastOverBalls = 0;
    endOfOverFollowUp = 1;
    firstInningsStats = m->getInningStats(0);
    isWaitingForLastBallEvent = false;
    isWaitingForPlayer = true;
    isNewPlayerSelected = false;
    eventId = BALL_EVENT_NONE;
    updateCounter = 0.0f;
    canPlayCommentary = true;
    commentaryId = 0;
    lastBall.eventId = BALL_EVENT_NOT_RECEIVED;
    mCurrentState = CANVAS_IDLE;

    // The tutorial of the side the user plays in this innings, unless done.
    const bool userBatting = m->getIsUserBatting();
    isTutorialCreated = true;
    if ((userBatting && m->gameTutorialRms.battingTutorialDone) ||
        (!userBatting && m->gameTutorialRms.bowlingTutorialDone))
        isTutorialCreated = false;
}

// The in-match panels in their drawing order: the match's panels (the score
// bar, the controls, the field setting, the pickers, the runner, the
// scorecard), the pause menu, the help and the autoplay menu, the end of the
// over, and the confirmation on top.
void CanvasLayer::buildPanels()
{
    MatchFlowHost& host = flowHost();
    host.createPanels(*this, 0);
    held.pauseGameSelection = PauseGameSelection::create();
    if (held.pauseGameSelection)
    {
        addChild(held.pauseGameSelection);
        held.pauseGameSelection->setVisible(false);
    }
    held.helpScreen = HelpScreen::create();
    if (held.helpScreen)
    {
        addChild(held.helpScreen);
        held.helpScreen->setVisible(false);
    }
    held.autoPlaySelection = AutoPlaySelection::create();
    if (held.autoPlaySelection)
    {
        addChild(held.autoPlaySelection);
        held.autoPlaySelection->setVisible(false);
    }
    host.createPanels(*this, 1);
    held.confirmationMenu = ConfirmationMenu::create();
    if (held.confirmationMenu)
    {
        addChild(held.confirmationMenu);
        held.confirmationMenu->setVisible(false);
    }
}

// The tutorial overlay when this innings runs one; without it no tutorial runs.
void CanvasLayer::buildTutorial()
{
    if (isTutorialCreated)
    {
        held.gameTutorial = GameTutorial::create();
        if (held.gameTutorial)
            addChild(held.gameTutorial);
        else
            isTutorialCreated = false;
    }
}

// The online match overlay over everything else.
void CanvasLayer::buildOnlineOverlay()
{
    held.multiplayerCanvasLayer = onlineSeam().createOverlay();
    if (held.multiplayerCanvasLayer)
        addChild(held.multiplayerCanvasLayer, 50);
}

void CanvasLayer::buildEventBoard()
{
    const Size win = Director::getInstance()->getWinSize();
    SpriteFrameCache::getInstance()->SetColorChangeValue(false);
    eventBoard = new CustomAnimation(kBoardFolder);
    eventBoard->AddtAnimFile("flip_boards", Vec2(0.5f, 0.5f));
    eventBoard->listener = makeFrameEventBinder(this);
    eventBoard->setVisible(false);
    addChild(eventBoard);
    float half = 0.0f;
    if (Armature* first = eventBoard->getArmature(0))
        half = first->getContentSize().height / 2.0f;
    eventBoard->setPosition(win.width / 2.0f, win.height / 2.0f - half);
}

// ---- start and per frame ---------------------------------------------------------------

void CanvasLayer::update()
{
    setDebugInfo2("mCurrentState = " + std::to_string(mCurrentState));
    MatchFlowHost& host = flowHost();
    bool paused = host.getIsPauseGameplayUpdate();
    // Online the waiting states run while play is paused, so their pings go on.
    if (isOnline() && mCurrentState >= CANVAS_END_OF_OVER && mCurrentState <= CANVAS_REMATCH)
        paused = false;

    if (manager()->getIsUserBatting())
        host.updateBatsmanSelection();
    host.updateBowlerSelection();

    if (host.getCurrentGameplayState() == GAMEPLAY_AUTOPLAY || paused)
        return;

    host.runnerUpdate();

    switch (mCurrentState)
    {
        case CANVAS_IDLE:
            isNewPlayerSelected = false;
            break;
        case CANVAS_BATSMAN_CELEBRATION:
            if (updateCounter > 5.0f)
            {
                mCurrentState = CANVAS_IDLE;
                resetUpdateCounter();
                enablePauseBtn(true);
                hideBatsmanCelebration();
                hideAnimation();
            }
            break;
        case CANVAS_EVENT_CARD:
            if (updateCounter > 1.0f)
            {
                mCurrentState = CANVAS_IDLE;
                resetUpdateCounter();
                hideAnimation();
            }
            break;
        case CANVAS_INNINGS_BREAK:
            if (updateCounter > 7.0f)
                changeToNextInnings();
            break;
        case CANVAS_END_OF_OVER:
            if (isOnline() && updateCounter > 1.0f)
                onlineOverEnded();
            break;
        case CANVAS_WAITING_FOR_PLAYER:
            if (isOnline())
                onlineWaitForPlayers();
            break;
        default:
            // The other states wait for the peer in online play.
            if (isOnline())
                sendOnlinePing();
            break;
    }

    sixMeter.step(kStep);
    updateCounter += kStep;
    playCommentry();
}

void CanvasLayer::updateControls()
{
    if (!manager()->getIsUserBatting())
        flowHost().updateBowlingControls();
}

// ---- pause button and small panels -------------------------------------------------------

void CanvasLayer::enablePause()
{
    MatchFlowHost& host = flowHost();
    host.setPauseState(PAUSE_MENU);
    host.setPauseGameplayUpdate(true);
    enablePauseBtn(false);
    if (held.pauseGameSelection)
        held.pauseGameSelection->setVisible(true);
    host.setRunnerPause(true);
    host.enableFieldSettings(false);
    host.enableBowlingWicketSide(false);
}

void CanvasLayer::onPauseBtn(Ref*)
{
    if (isTutorialCreated && held.gameTutorial && held.gameTutorial->getIsTutorialActive())
        return;
    CricketAudio::getInstance()->playFX(kClick, false, false);
    enablePause();
    CricketAudio::getInstance()->pauseMusic();
    manager()->showInterstitialAds(0);
}

void CanvasLayer::enablePauseBtn(bool show)
{
    pauseButton.show(isOnline() ? false : show);
}

void CanvasLayer::pauseCanvasLayer(bool pause)
{
    flowHost().setRunnerPause(pause);
    if (!eventBoard)
        return;
    if (pause)
        eventBoard->pauseCurrentAnimation();
    else
        eventBoard->resumeCurrentAnimation();
}

void CanvasLayer::showNotification(int type)
{
    // Only the power shots' limit has a notice of its own; any other shows
    // the notice as it stands.
    if (type == NOTIFICATION_POWER_SHOT_LIMIT)
        notification.show(
            "You Have Limited PowerShots Per Over. Get More Power Shots From The Shop");
    else
        notification.showAsIs(true);
}

void CanvasLayer::enableWorldMapNode(bool show)
{
    notification.showAsIs(show);
}

void CanvasLayer::displayCountDownTimer(Vec2 position, bool show)
{
    countdown.display(position, show);
}

void CanvasLayer::updateCountDownTimerLabel(std::string text)
{
    countdown.setText(text);
}

void CanvasLayer::setDebugInfo(std::string text)
{
    debugLines.set(0, text);
}

void CanvasLayer::setDebugInfo2(std::string text)
{
    debugLines.set(1, text);
}

void CanvasLayer::reset()
{
    MatchFlowHost& host = flowHost();
    host.runnerReset();
    host.showBatsmanRunning(false);
    host.resetFieldSettings();
    host.resetScoreBar();
    host.enableScoreBar(true);
    host.resetBatsmanTiming();
    host.resetBowlingControls();
    host.disableBattingControls(false);
    if (mCurrentState < CANVAS_END_OF_OVER || mCurrentState > CANVAS_INNINGS_BREAK)
        mCurrentState = CANVAS_IDLE;
    if (engine::Node* shown = celebration.node())
        shown->setVisible(false);
    sixMeter.hide();
    sixMeter.stopCounting();
    eventId = BALL_EVENT_NONE;
    commentaryId = 0;
    canPlayCommentary = true;
    isWaitingForLastBallEvent = false;
    ballBooking.newBall();
}

bool CanvasLayer::checkIsTutorialActive() const
{
    if (!isTutorialCreated || !held.gameTutorial)
        return false;
    return held.gameTutorial->getIsTutorialActive();
}

void CanvasLayer::setNewPlayerSelected(bool selected)
{
    log("setNewPlayerSelected %d -> %d", isNewPlayerSelected ? 1 : 0, selected ? 1 : 0);
    isNewPlayerSelected = selected;
}

// ---- ball outcome ---------------------------------------------------------------------------

bool CanvasLayer::scoringIsOn() const
{
    MainstateManager* m = manager();
    return !(m->getIsUserBatting() && !m->gameTutorialRms.battingTutorialDone);
}

void CanvasLayer::handleEvent(const BallOutcome& ball)
{
    if (!ballBooking.tryBook())
    {
        log("handleEvent: this ball is already booked, ignored");
        return;
    }
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    if (isOnline() && !m->getIsUserBatting())
    {
        // The batting device decides the ball online; its outcome message
        // books it here, whatever this device's own flight showed.
        isWaitingForLastBallEvent = true;
        handleMultiplayerEvent();
        return;
    }

    const int runs = ball.runs;
    eventId = BALL_EVENT_NONE;
    const bool scoring = scoringIsOn();
    if (scoring)
        host.updateGameScore(runs);

    BallAnnouncement a = announceBall(ball);
    if (a.bookDismissal)
    {
        log("Last Ball Out..");
        CricketAudio::getInstance()->playFX(a.crowdSound, false, false);
        log("Last Ball Out music played..");
        if (scoring)
            host.setBatsmanOut();
    }
    else if (a.crowdSound[0] != '\0')
    {
        CricketAudio::getInstance()->playFX(a.crowdSound, false, false);
    }
    if (a.umpireSignal >= 0)
        host.playEmpireAnimation(a.umpireSignal);
    if (a.wideCommentary)
        setWideCommentary();
    eventId = static_cast<short>(a.eventId);

    showEvent(eventId);

    lastBall = ball;
    lastBall.eventId = eventId;
    if (isOnline())
        sendLastBallEvent();
}

OnlineBall CanvasLayer::lastBallEventMessage()
{
    MatchFlowHost& host = flowHost();
    return {lastBall, host.getTotalruns(), host.getTotalBallsBowled(), host.getTotalWickets()};
}

void CanvasLayer::sendLastBallEvent()
{
    onlineSeam().sendBallOutcome(lastBallEventMessage());
}

void CanvasLayer::handleMultiplayerEvent()
{
    if (lastBall.eventId == BALL_EVENT_NOT_RECEIVED)
    {
        mCurrentState = CANVAS_WAITING_FOR_OUTCOME;
        resetUpdateCounter();
        return;
    }
    if (lastBall.eventId == BALL_EVENT_USED)
        return;
    MatchFlowHost& host = flowHost();
    const BallOutcome ball = lastBall;
    eventId = static_cast<short>(ball.eventId);
    lastBall.eventId = BALL_EVENT_USED;
    isWaitingForLastBallEvent = false;
    mCurrentState = CANVAS_IDLE;
    // The dismissal is the batting side's, whatever this device's own flight
    // booked: booked here once (or taken back) before the flow reads it.
    host.settleLastBallOut(ball.out, ball.outType);
    // The per-player figures and the over's runs from the received ball, not
    // from this device's own flight; the innings totals come with the message.
    // Booked before the batsman goes, as the batting side books it: the
    // striker who is out is still at the crease to be given the ball faced.
    host.setWideBall(ball.wide);
    host.setIsNoBall(ball.noBall);
    host.updateGameScore(ball.runs);
    // The crowd, the batsman's going and the umpire's signal as the batting
    // side's own dead ball gave them: one rule for both devices.
    const BallAnnouncement a = announceBall(ball);
    if (a.crowdSound[0] != '\0')
        CricketAudio::getInstance()->playFX(a.crowdSound, false, false);
    if (a.bookDismissal)
        host.setBatsmanOut();
    if (a.umpireSignal >= 0)
        host.playEmpireAnimation(a.umpireSignal);
    if (a.wideCommentary)
        setWideCommentary();
    showEvent(eventId);
}

void CanvasLayer::setLastBallEvent(int event, int runs, int out, int wide, int totalRuns,
                                   int totalBalls, int totalWickets)
{
    if (lastBall.eventId == BALL_EVENT_USED)
    {
        log("setLastBallEvent: this ball's outcome was already used, ignored");
        return;
    }
    BallOutcome ball;
    // Not ended yet (keep asking), or fields that disagree (logged): the slot
    // keeps waiting and the pings go on.
    if (!onlineSeam().readBallOutcome(event, runs, out != 0, wide != 0, ball))
        return;
    // The dismissal (a run out too) is booked at this side's dead ball, once.
    lastBall = ball;
    if (isWaitingForLastBallEvent)
        handleMultiplayerEvent();
    flowHost().setTotals(totalRuns, totalBalls, totalWickets);
}

void CanvasLayer::onlineOverEnded()
{
    // The bowling side picks the next over's bowler; the batting side picks
    // nobody and waits for the peer's bowler (message 2).
    MatchFlowHost& host = flowHost();
    host.hideEndofTheOver();
    host.setPauseGameplayUpdate(false);
    if (!manager()->getIsUserBatting())
    {
        host.setPauseGameplayUpdate(true);
        host.enableBowlerSelection();
        isWaitingForPlayer = true;
        isNewPlayerSelected = true;
    }
    refuseLastOversBowler();
    host.changeStrike();
    mCurrentState = CANVAS_WAITING_FOR_PLAYER;
    resetUpdateCounter();
}

// The batting side waits for the next over's bowler: a message naming the
// over's bowler just ended is a late answer, unless the peer's pick came first.
void CanvasLayer::refuseLastOversBowler()
{
    refusedBowler = manager()->getIsUserBatting() && !nextOverBowlerTaken
                        ? manager()->currentMatchRms.currentBowlerId
                        : -1;
    nextOverBowlerTaken = false;
}

bool CanvasLayer::isPickerOpen() const
{
    return (held.batsmanSelection && held.batsmanSelection->isVisible()) ||
           (held.bowlerSelection && held.bowlerSelection->isVisible());
}

void CanvasLayer::onlineWaitForPlayers()
{
    OnlineOverlay* online = held.multiplayerCanvasLayer;
    if (!online)
        return;
    MatchFlowHost& host = flowHost();
    const bool userBats = manager()->getIsUserBatting();
    if (!isWaitingForPlayer && isNewPlayerSelected)
    {
        // Both picks are in: play on.
        online->hideNotification();
        mCurrentState = userBats ? CANVAS_WAITING_FOR_DELIVERY : CANVAS_IDLE;
        host.setPauseGameplayUpdate(false);
        resetUpdateCounter();
        return;
    }
    const bool noticeShown = online->getIsNotificationVisible();
    if (isPickerOpen())
    {
        // The user is choosing.
        if (noticeShown)
            online->hideNotification();
        return;
    }
    if (isNewPlayerSelected)
        return;
    if (noticeShown)
    {
        sendOnlinePing();
        return;
    }
    online->showNotification(userBats ? MULTIPLAYER_NOTIFICATION_NEW_BOWLER
                                      : MULTIPLAYER_NOTIFICATION_NEW_BATSMAN);
    host.setPauseGameplayUpdate(true);
    resetUpdateCounter();
}

void CanvasLayer::sendOnlinePing()
{
    MainstateManager* m = manager();
    OnlinePingContext c;
    c.userBats = m->getIsUserBatting();
    c.isServer = m->getIsServer();
    c.tossState = held.tossSelection ? static_cast<int>(held.tossSelection->getCurrentState()) : 0;
    // State 11 is entered by the side that asked for the rematch.
    c.userAskedRematch = true;
    c.waitingNoticeShown =
        held.multiplayerCanvasLayer && held.multiplayerCanvasLayer->getIsNotificationVisible();
    c.pickerOpen = isPickerOpen();
    c.newPlayerArrived = isNewPlayerSelected;
    if (onlineSeam().sendPingIfDue(mCurrentState, c, updateCounter))
        resetUpdateCounter();
}

void CanvasLayer::showEvent(short event)
{
    log("eventId = %d", event);
    MatchFlowHost& host = flowHost();
    eventCard = EventCard::SHOWING;
    if (event == BALL_EVENT_NONE)
    {
        runAction(Sequence::create(DelayTime::create(1.0f),
                                   CallFunc::create([this]() { hideAnimation(); })));
    }
    else
    {
        host.disableFieldSystem();
        if (eventBoard)
        {
            eventBoard->setVisible(true);
            eventBoard->PlayAnimtioan(0, event, false);
        }
    }
    host.showBatsmanRunning(false);
}

void CanvasLayer::OnFrameEventCalled(Bone* bone, const std::string& eventName, int,
                                     int currentFrameIndex)
{
    log("(%s) emit a frame event (%s) at frame index (%d).", bone ? bone->getName().c_str() : "",
        eventName.c_str(), currentFrameIndex);
    // A board whose ball was finished when the opponent left has nothing
    // more to lead to.
    if (eventName == "eventend" && eventCard != EventCard::FINISHED)
        showBatsmanCelebration();
}

void CanvasLayer::hideAnimation()
{
    MainstateManager* m = manager();
    m->hideBannerAds();
    if (eventBoard)
        eventBoard->setVisible(false);
    if (eventCard == EventCard::FINISHED)
    {
        // The opponent left while this card showed: its ball was booked then,
        // and no next ball follows.
        log("event card: its ball was finished when the opponent left");
        return;
    }
    eventCard = EventCard::NONE;
    if (scoringIsOn())
        updateInningsState();
    MatchFlowHost& host = flowHost();
    host.resetBallcycle();
    host.updateScorebar();
}

bool CanvasLayer::finishHeldBall()
{
    if (!isOnline())
        return false;
    // Bowling, the batting side's outcome may be here before this side's own
    // flight has ended the ball: it is booked now, as that dead ball would.
    const bool received = !manager()->getIsUserBatting() &&
                          lastBall.eventId != BALL_EVENT_NOT_RECEIVED &&
                          lastBall.eventId != BALL_EVENT_USED;
    if (received && ballBooking.tryBook())
    {
        log("opponent left: the ball it decided is booked first");
        isWaitingForLastBallEvent = true;
        handleMultiplayerEvent();
    }
    if (eventCard != EventCard::SHOWING)
        return false;
    // What the card's end would do now, once: the innings flow takes the
    // ball (a match it ends is settled by its result), and the card's own
    // end later does nothing.
    log("opponent left: the ball on the event card is finished first");
    eventCard = EventCard::FINISHED;
    if (eventBoard)
        eventBoard->setVisible(false);
    hideBatsmanCelebration();
    if (scoringIsOn())
        updateInningsState();
    MatchFlowHost& host = flowHost();
    host.updateScorebar();
    // No next ball is played: no picker waits (or counts down) for one.
    host.batsmanPickerDisableTouch(true);
    host.showBatsmanPicker(false);
    host.bowlerPickerDisableTouch(true);
    host.showBowlerPicker(false);
    return true;
}

void CanvasLayer::selectNewMultiplayerBowler()
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    if (m->getIsUserBatting())
    {
        host.selectNewAiBowler();
        enablePauseBtn(true);
        return;
    }
    if (batsmanStrike < 0 || batsmanStrike > 1)
        batsmanStrike = 0;
    onlineSeam().sendNewBatsman(batsmanStrike, batsmanStrike, batsmanStrike);
    host.selecteNewMultiplayerBatsman(batsmanStrike, batsmanStrike, 0);
    batsmanStrike += 1;
    host.enableBatsmanSelection();
}

bool CanvasLayer::lastInningsOutcome(OnlineBall& out) const
{
    if (!battedLastInnings)
        return false;
    out = {lastInningsBall, lastInningsTotals.runs, lastInningsTotals.balls,
           lastInningsTotals.wickets};
    return true;
}

std::optional<OnlineBall> CanvasLayer::requestLastBallEvent()
{
    if (manager()->getIsUserBatting())
        return lastBallEventMessage();
    // A bowling side ends no ball of its own. After an innings it batted, a
    // ping can only be the peer still waiting for that innings' last ball.
    OnlineBall ended;
    if (lastInningsOutcome(ended))
        return ended;
    return std::nullopt;
}

void CanvasLayer::enableBatsmanRunning(bool show)
{
    MatchFlowHost& host = flowHost();
    host.enableScoreBar(false);
    host.showBatsmanRunning(show);
    if (!manager()->getIsUserBatting() && !isOnline())
        host.startAiRunning();
}

// ---- commentary and celebrations -----------------------------------------------------------

void CanvasLayer::setBowledCommetary()
{
    commentaryId = bowledCommentary(std::rand());
}

void CanvasLayer::setCatchTakenCommentary()
{
    commentaryId = COMMENTARY_CATCH_TAKEN;
    canPlayCommentary = true;
}

void CanvasLayer::setCatchCommentary(float height)
{
    commentaryId = catchCommentary(height);
}

void CanvasLayer::setFieldingCommentary()
{
    commentaryId = fieldingCommentary();
}

void CanvasLayer::setFourCommentary(int points)
{
    const int shot = flowHost().getCurrentBatsmanShot();
    // The random draw is taken only when the shot and the path leave the
    // choice open, as the comment table reads.
    if (shot == SHOT_STRAIGHT_DRIVE || shot == SHOT_LATE_CUT || points == 2)
        commentaryId = fourCommentary(shot, points, 0);
    else
        commentaryId = fourCommentary(shot, points, std::rand());
}

void CanvasLayer::setSixCommentary(float)
{
    const int shot = flowHost().getCurrentBatsmanShot();
    commentaryId =
        shot == SHOT_OFFSIDE_LOFT ? sixCommentary(shot, 0) : sixCommentary(shot, std::rand());
}

void CanvasLayer::setWideCommentary()
{
    commentaryId = COMMENTARY_WIDE;
}

void CanvasLayer::playCommentry()
{
    if (commentaryId == COMMENTARY_NONE || !canPlayCommentary)
        return;
    const char* file = commentaryFile(commentaryId);
    if (file[0] != '\0')
        CricketAudio::getInstance()->playFX(file, false, false);
    canPlayCommentary = false;
}

void CanvasLayer::setSixDistance(float distance)
{
    if (eventId != BALL_EVENT_SIX)
        return;
    sixMeter.start(std::clamp(distance / 10.0f, 68.0f, 120.0f));
}

void CanvasLayer::getPlayerDetails()
{
    MainstateManager* m = manager();
    if (m->getIsUserBatting())
    {
        battingPlayers = m->getSelectedPlayersData();
        m->playerStatistics->getUserTeamStats(battingStats);
    }
    else
    {
        battingPlayers = m->getAiteamData();
        m->playerStatistics->getAiTeamStats(battingStats);
    }
}

void CanvasLayer::showBatsmanCelebration()
{
    getPlayerDetails();
    const int id = flowHost().getBatsmanCelebrationId();
    log("show Batsman celebration = %d", id);
    if (id < 0 || id > 10)
    {
        mCurrentState = CANVAS_EVENT_CARD;
        resetUpdateCounter();
        return;
    }
    const PlayerStats& stats = battingStats[id];
    const std::string name =
        id < static_cast<int>(battingPlayers.size()) ? battingPlayers[id].name : std::string();
    celebration.setLines(celebrationNameText(name, stats.runs, stats.ballsFaced),
                         strikeRateText(stats.runs, stats.ballsFaced));
    const int k = celebrationPicture(stats.runs);
    if (k < 0 || k > 1)
    {
        mCurrentState = CANVAS_EVENT_CARD;
        return;
    }
    celebration.show(k);
    enablePauseBtn(false);
    mCurrentState = CANVAS_BATSMAN_CELEBRATION;
    resetUpdateCounter();
}

void CanvasLayer::hideBatsmanCelebration()
{
    celebration.hide();
}

void CanvasLayer::requestForMultiplayerWaiting()
{
    flowHost().showBatsmanPicker(false);
    flowHost().showBowlerPicker(false);
    log("requestForMultiplayerWaiting");
    if (held.multiplayerCanvasLayer)
        held.multiplayerCanvasLayer->enableWaitingRoom(true);
}

void CanvasLayer::connectedMultiplayer()
{
    if (held.multiplayerCanvasLayer)
        held.multiplayerCanvasLayer->multiplayerConnected();
}

void CanvasLayer::buildOnlineToss()
{
    held.tossSelection = TossSelectionState::create();
    if (!held.tossSelection)
        return;
    held.tossSelection->setPosition(0, 0);
    held.tossSelection->setVisible(false);
    addChild(held.tossSelection);
    OnlineTossHost host;
    host.showCountdown = [this](bool show) {
        const Size win = Director::getInstance()->getWinSize();
        displayCountDownTimer(Vec2(80, win.height / 2 - 20), show);
    };
    host.setCountdownText = [this](const std::string& text) { updateCountDownTimerLabel(text); };
    host.startInnings = [this]() {
        // Both devices know who bats: the first innings starts and the pitch
        // view's main loop runs from here on.
        mCurrentState = CANVAS_IDLE;
        log("online innings: the user %s", manager()->getIsUserBatting() ? "bats" : "bowls");
        startInnings();
        if (GameplayLayer* pitch = GameplayLayer::getInstance())
            pitch->scheduleUpdate();
    };
    held.tossSelection->setOnlineHost(std::move(host));
}

void CanvasLayer::showTossSelection(bool show)
{
    log("CanvasLayer showTossSelection");
    if (!show || !held.tossSelection)
        return;
    held.tossSelection->showTossSelection();
    mCurrentState = CANVAS_TOSS_SYNC;
    resetUpdateCounter();
}

void CanvasLayer::updateTossSync()
{
    // Before the pitch view's main loop runs (the first toss of a match), the
    // online overlay steps the toss state so its pings go out all the same.
    if (mCurrentState != CANVAS_TOSS_SYNC)
        return;
    updateCounter += kStep;
    sendOnlinePing();
}
