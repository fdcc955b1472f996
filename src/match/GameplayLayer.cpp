/*
 * Runs one ball after another as a state machine and connects the bowler, ball, batsman, fielders
 * and canvas panels at each stage. update() hands the current state to stepState(): a ball goes
 * from new ball through aim, controls, run-up, release and delivery to a struck ball, and
 * resetBallcycle() sets up the next one. Offline the computer's deliveries are drawn here; online
 * they arrive from the peer, and a ball index keeps the two devices on the same delivery. Two
 * clocks, updateTimer for the state's waits and ballcycleUpdateTime for the ball, advance by a
 * fixed step. Scoring is left to the counters, whose returned effects applyEffects() carries out.
 * Panels and actors are reached through the parent and may be absent, so callers test for null.
 */
#include "match/GameplayLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/PlayerStatistics.h"
#include "core/Records.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldSetting.h"
#include "fielding/Ground.h"
#include "fielding/PitchRunner.h"
#include "match/AutoPlaySelection.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/ConfirmationMenu.h"
#include "match/GameTutorial.h"
#include "match/GameviewLayer.h"
#include "match/HelpScreen.h"
#include "match/PauseGameSelection.h"
#include "match/PitchPointRange.h"
#include "play/Batsman.h"
#include "play/BattingControls.h"
#include "play/Bowler.h"
#include "play/BowlingBall.h"
#include "play/BowlingControls.h"
#include "play/CustomAnimation.h"
#include "play/Keeper.h"
#include "play/KitRecolour.h"
#include "play/PitchPointer.h"
#include "scoring/BallFigures.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreBar.h"
#include "scoring/ScoreCard.h"

// Points at the layer whose init() ran last. The destructor clears it only if it still names the
// dying layer, so a replacement made before the old layer is gone stays reachable.
GameplayLayer* GameplayLayer::instance = nullptr;

// Base names of the fielder armature files. The destructor builds two paths from each, one for the
// user's side and one with the opponent_ prefix, so a name added here must exist in both folders.
const char* const GameplayLayer::kFielderFiles[5] = {"fielder_run", "fielder_pick", "fielder_throw",
                                                     "fielder_caught", "fielder_idle"};

MainstateManager* GameplayLayer::manager()
{
    return MainstateManager::getInstance();
}

GameplayLayer* GameplayLayer::create()
{
    return engine::createHelper(new (std::nothrow) GameplayLayer());
}

engine::Scene* GameplayLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the layer can't be made the caller still gets a scene, just without a child.
    if (GameplayLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

GameplayLayer* GameplayLayer::getInstance()
{
    return instance;
}

GameplayLayer::GameplayLayer() = default;

bool GameplayLayer::init()
{
    if (!engine::Layer::init())
        return false;
    engine::log("creating Gameplaylayer");
    installKitRecolouring();
    // The layer starts paused: update() steps the canvas but no game state until
    // setPauseGameplayUpdate(false) or updateAutoplay() clears this flag.
    isPauseGameplayUpdate = true;
    // The mode is copied once here and the rest of the class branches on the copy, so the game
    // mode has to be set before the layer is created.
    online = manager()->getGamemode() == MULTIPLAYER;
    instance = this;
    return true;
}

GameplayLayer::~GameplayLayer()
{
    keyListener.stop();
    engine::log("GameplayLayer=> dest");
    auto* data = engine::ArmatureDataManager::getInstance();
    for (const char* name : kFielderFiles)
    {
        data->removeArmatureFileInfo(std::string("animation/Fielder/") + name + ".ExportJson");
        data->removeArmatureFileInfo(std::string("animation/Fielder_opponent/opponent_") + name +
                                     ".ExportJson");
    }
    removeAllChildren();
    for (int i = 0; i < 9; ++i)
    {
        if (!fielders[i])
            continue;
        if (CustomAnimation* figure = fielders[i]->animation)
            if (engine::Armature* armature = figure->getArmature(figure->getCurrentArmatureIndex()))
                armature->getAnimation()->stop();
        // Online a fielder's animation points into one of two sets of figures, and both sets are
        // deleted here. The pointer is cleared first so that the fielder, deleted just after,
        // doesn't hold a dead figure.
        if (online)
        {
            fielders[i]->animation = nullptr;
            delete userFielderAnimations[i];
            delete opponentFielderAnimations[i];
            userFielderAnimations[i] = opponentFielderAnimations[i] = nullptr;
        }
        delete fielders[i];
        fielders[i] = nullptr;
    }
    FeilderManager::getInstance()->ClenaUp();
    if (instance == this)
        instance = nullptr;
    engine::log("GameplayLayer=> dest completed");
}

// Looked up through the parent on each call, so the result is null until the layer has been added
// to a GameviewLayer. Code that runs before that must cope with null.
CanvasLayer* GameplayLayer::getCanvas() const
{
    auto* root = dynamic_cast<GameviewLayer*>(getParent());
    return root ? root->canvasLayer : nullptr;
}

BowlingViewLayer* GameplayLayer::getActors() const
{
    auto* root = dynamic_cast<GameviewLayer*>(getParent());
    return root ? root->bowlingViewLayer : nullptr;
}

// A true result also proves that getCanvas() and its gameTutorial panel are not null. Callers rely
// on this and use both without another test.
bool GameplayLayer::tutorialCreated() const
{
    CanvasLayer* canvas = getCanvas();
    return canvas && canvas->getIsTutorialCreated() && canvas->panels().gameTutorial;
}

// ---- start of play -------------------------------------------------------------------------

void GameplayLayer::startGameplay()
{
    counters.consecutiveSixes = 0;
    counters.consecutiveWickets = 0;
    isUserBatting = manager()->getIsUserBatting();
    CanvasLayer* canvas = getCanvas();
    // Runs only when balls have already been counted, and ahead of startInnings() below. The
    // innings index is read after this call, so any change it makes to the index is picked up
    // there.
    if (counters.totalBallsBowled > 0 && canvas)
        canvas->updateInningsState();
    counters.startInnings(manager()->getInningStats(manager()->getCurrentInningsIndex()));
    if (canvas)
        canvas->checkInningsComplete();
    if (batsman)
        batsman->resetBatsman();
    resetBallcycle();
    if (online)
    {
        BowlingViewLayer* actors = getActors();
        if (batsman)
            batsman->multiplayerStarted();
        if (actors && actors->bowler)
            actors->bowler->multiplayerStarted();
        // The fielding side is the one that isn't batting: the computer or peer team when the user
        // bats, the user's own selection when he bowls.
        fieldingPlayers =
            isUserBatting ? manager()->getAiteamData() : manager()->getSelectedPlayersData();
        for (int i = 0; i < 9; ++i)
        {
            if (!fielders[i])
                continue;
            // The old label is hidden before the pointer moves to the other side's set. Done the
            // other way round, last innings' names would stay on the field.
            if (fielderNameLabels[i])
                fielderNameLabels[i]->setVisible(false);
            fielders[i]->animation =
                isUserBatting ? opponentFielderAnimations[i] : userFielderAnimations[i];
            fielders[i]->setTargetFeilder(fielders[i]->animation);
            fielderNameLabels[i] =
                isUserBatting ? opponentFielderNameLabels[i] : userFielderNameLabels[i];
            if (fielderNameLabels[i])
                fielderNameLabels[i]->setVisible(true);
        }
        if (canvas)
            canvas->setCavasState(CANVAS_WAITING_FOR_PLAYER);
    }
    // Has to follow the online block, because it writes names from fieldingPlayers into the labels
    // that were chosen there.
    updateFielderIds();
    if (ground)
        ground->switchGroundView(BOWLING_VIEW);
    // Both devices restart at 0 for each innings, so the first online delivery carries index 1 and
    // the receiver, expecting 0 + 1, accepts it.
    currentBallIndex = 0;
    engine::log("end start gameplay");
}

// ---- the main loop -------------------------------------------------------------------------

void GameplayLayer::update(float)
{
    // The canvas is stepped before the pause test, so panels keep working while play stands still.
    CanvasLayer* canvas = getCanvas();
    if (canvas)
        canvas->update();
    if (isPauseGameplayUpdate)
        return;
    // Autoplay has no figures to move, so the batsman, fielders and keeper are skipped and only
    // the state is stepped.
    if (currentState != GAMEPLAY_AUTOPLAY)
    {
        if (batsman)
            batsman->updateBatsman();
        FeilderManager::getInstance()->UpdateFeildSystem();
        if (BowlingViewLayer* actors = getActors())
            if (actors->keeper)
                actors->keeper->updateKeeper();
    }
    stepState();
    // The frame's real duration is ignored: each unpaused update counts as kMatchStep, so the
    // waits below are in match time. As the step comes after stepState(), a timer reset inside a
    // state still has this frame's step added to it.
    updateTimer += kMatchStep;
    ballcycleUpdateTime += kMatchStep;
}

void GameplayLayer::stepState()
{
    const float T = updateTimer;
    switch (currentState)
    {
        // Resetting on each frame keeps idle time from building up, so the first real state
        // doesn't find its wait already over.
        case GAMEPLAY_NOT_STARTED:
            resetUpdateTimer();
            break;
        case GAMEPLAY_NEW_BALL:
            stepNewBall(T);
            break;
        case GAMEPLAY_AIM:
            stepAim(T);
            break;
        case GAMEPLAY_RUN_UP:
            bowlerRunning();
            break;
        case GAMEPLAY_RELEASE:
            stepRelease();
            break;
        case GAMEPLAY_DELIVERY:
            if (BowlingViewLayer* actors = getActors())
                if (actors->bowlingBall)
                    actors->bowlingBall->updateBall();
            break;
        case GAMEPLAY_STRUCK_BALL:
            stepStruckBall();
            break;
        case GAMEPLAY_CONTROLS:
            stepControls(T);
            break;
        case GAMEPLAY_AUTOPLAY:
            stepAutoplay(T);
            break;
        default:
            break;
    }
}

BattingControls* GameplayLayer::battingControls() const
{
    CanvasLayer* canvas = getCanvas();
    return canvas ? canvas->panels().battingControls : nullptr;
}

Bowler* GameplayLayer::actorsBowler() const
{
    BowlingViewLayer* actors = getActors();
    return actors ? actors->bowler : nullptr;
}

// Waits a second, then chooses a pitch point, places the field and moves on to aiming. While the
// user bats, the batting controls are brought up during the wait.
void GameplayLayer::stepNewBall(float T)
{
    BattingControls* controls = battingControls();
    if (T > 1.0f)
    {
        isPitchPointSelection = true;
        setAiPitchPointer();
        // If the user bowls and his bowling tutorial isn't done, the state stays at new ball. With
        // the timer reset below, this block then runs again after each further second until the
        // flag is set or something else changes the state.
        if (isUserBatting || manager()->gameTutorialRms.bowlingTutorialDone)
            currentState = GAMEPLAY_AIM;
        updateFielderPositions();
        resetUpdateTimer();
        if (pitchPointer)
        {
            pitchPointer->startPitchPointer();
            // resetBallcycle() hides the marker online, so the user who is about to bowl needs it
            // shown again here to aim.
            if (online && !isUserBatting)
                pitchPointer->showPitchPointer(true);
        }
    }
    if (currentState == GAMEPLAY_NEW_BALL && isUserBatting && controls && !controls->isVisible())
    {
        controls->enableBattingControls(true);
        if (pitchPointer)
            pitchPointer->startPitchPointer();
    }
}

void GameplayLayer::stepAim(float T)
{
    CanvasLayer* canvas = getCanvas();
    BattingControls* controls = battingControls();
    if (isUserBatting)
    {
        // With the controls hidden the ball moves to the controls state. The timer isn't reset, so
        // stepControls() carries on the same count: the marker drifts until 1 s and the run-up
        // starts after 3 s. If T has already reached 1 s offline, the branch below replaces this
        // state with the run-up in the same frame.
        if (controls && !controls->isVisible())
        {
            currentState = GAMEPLAY_CONTROLS;
            controls->enableBattingControls(true);
        }
        if (T < 1.0f)
        {
            if (pitchPointer)
                pitchPointer->updatePitchPointer();
        }
        else if (!online)
        {
            // Offline only. Online a batting user stays in this state past the first second, until
            // onMultiplayerBowlingParametersRecieved() brings the peer's ball and starts the
            // run-up.
            currentState = GAMEPLAY_RUN_UP;
            if (Bowler* bowler = actorsBowler())
                bowler->playAnimation();
            startBowling();
            if (tutorialCreated())
                canvas->panels().gameTutorial->batsmanMoveTutorial(true);
        }
    }
    else
    {
        // The bowling user has five seconds to place the marker. Until he moves it, it drifts by
        // itself; at the end it is fixed where it stands and the speed and spin controls take
        // over.
        if (T > 5.0f)
        {
            if (canvas && canvas->panels().bowlingControls)
                canvas->panels().bowlingControls->enableBowlingControls();
            if (controls)
                controls->enableBattingControls(false);
            currentState = GAMEPLAY_CONTROLS;
            isPitchPointSelection = false;
            if (pitchPointer)
                pitchPointer->onPitchPointerFixed();
        }
        else if (!isPitchPointerMoved && pitchPointer)
        {
            pitchPointer->updatePitchPointer();
        }
    }
    // Held at zero all through aiming, so the ball clock starts counting from the frame after the
    // aim ends.
    ballcycleUpdateTime = 0.0f;
}

// Lasts a single frame. The ball has had its speed and turn since the run-up began, but it moves
// only from here on, once its updates are enabled and the state becomes delivery.
void GameplayLayer::stepRelease()
{
    BowlingViewLayer* actors = getActors();
    BattingControls* controls = battingControls();
    if (actors && actors->bowlingBall)
        actors->bowlingBall->enableUpdate(true);
    if (isUserBatting && controls)
        controls->enableBattingControls(false);
    currentState = GAMEPLAY_DELIVERY;
    // Keeps the ball clock's reading at release, so that time in flight can be told apart from the
    // time the run-up took.
    ballUpdateStartTime = ballcycleUpdateTime;
    if (pitchPointer)
        pitchPointer->showPitchPointer(true);
}

void GameplayLayer::stepStruckBall()
{
    if (!fieldBall)
        return;
    fieldBall->updateBall();
    // The camera follows only while the ball is live; when it stops updating, the view stays where
    // it last was.
    if (fieldBall->getIsUpdate())
        setViewpointCenter(fieldBall->getPosition());
}

void GameplayLayer::stepControls(float T)
{
    CanvasLayer* canvas = getCanvas();
    Bowler* bowler = actorsBowler();
    // A computer delivery is never bowled locally online: the peer bowls it.
    if (T > 3.0f && isUserBatting && !online)
    {
        currentState = GAMEPLAY_RUN_UP;
        if (bowler)
            bowler->playAnimation();
        startBowling();
    }
    else if (T < 1.0f && isUserBatting && pitchPointer)
    {
        pitchPointer->updatePitchPointer();
    }
    // Until a delivery has been sent, the canvas is polled for the user's input. After that, T
    // counts from the send, since startMultiplayerBowlerRunning() reset the timer.
    if (!isMultiplayerDeliveryStarted)
    {
        if (canvas)
            canvas->updateControls();
    }
    else if (T > 1.0f)
    {
        if (bowler)
            bowler->playAnimation();
        currentState = GAMEPLAY_RUN_UP;
        // The receiving device zeroes the same clock when it starts its run-up, so both measure
        // the ball from the start of the bowler's run.
        ballcycleUpdateTime = 0.0f;
    }
}

void GameplayLayer::stepAutoplay(float T)
{
    // Runs autoplay about every tenth of a second of match time instead of on each update; the
    // reset below begins the next wait.
    if (!(T > 0.1f))
        return;
    CanvasLayer* canvas = getCanvas();
    if (canvas && canvas->panels().autoPlaySelection)
        canvas->panels().autoPlaySelection->updateGameAutoplay();
    resetUpdateTimer();
}

// The flag stops only this layer's stepping. The figures, the ground and the canvas have to be
// told separately, and a new animated part must be added here or it will keep moving during a
// pause.
void GameplayLayer::setPauseGameplayUpdate(bool pause)
{
    isPauseGameplayUpdate = pause;
    BowlingViewLayer* actors = getActors();
    if (actors)
    {
        if (actors->bowler)
            actors->bowler->pauseAnimation(pause);
        if (actors->batsman)
            actors->batsman->pauseAnimation(pause);
        if (actors->keeper)
            actors->keeper->pauseAnimation(pause);
    }
    if (ground)
        ground->pauseGround(pause);
    if (CanvasLayer* canvas = getCanvas())
        canvas->pauseCanvasLayer(pause);
    for (Feilder* fielder : fielders)
    {
        if (!fielder || !fielder->animation)
            continue;
        // All armatures of a figure are paused, not just the one on show. Online this covers the
        // set of figures now in the field, not the other side's hidden set.
        for (engine::Armature* armature : fielder->animation->armatures)
        {
            if (pause)
                armature->pause();
            else
                armature->resume();
        }
    }
}

// Clears what the last ball left and returns to the new ball state. It runs at the start of an
// innings as well, before startGameplay() picks the online fielders and sets the waiting state.
void GameplayLayer::resetBallcycle()
{
    engine::log("resetBallcycle");
    FeilderManager* fielding = FeilderManager::getInstance();
    fielding->resetFeildSystem();
    if (fieldBall)
    {
        fieldBall->enableUpdate(false);
        fieldBall->setInitialPosition(windowSize.width / 2, windowSize.height / 2, 0);
    }
    // Undoes the camera movement that setViewpointCenter() made by shifting this whole layer.
    setPosition(engine::Vec2(0, 0));
    if (ground)
        ground->resetGround();
    setWideBall(false);
    setIsLastBallOut(false, OUT_NONE);
    currentState = GAMEPLAY_NEW_BALL;
    isPitchPointerMoved = false;
    // The counters need to know whether the ball just finished was a no-ball, so the flag is read
    // here and cleared only on the next line. Swapping the two would report each ball as a fair
    // one.
    counters.newBall(ballInPlay().outcome().noBall);
    ballInPlay().clearNoBall();
    if (BowlingViewLayer* actors = getActors())
        actors->resetBowlingViewLayer();
    // The window height cancels out: the run-up covers 210 units, the same span that
    // bowlerRunning() clamps to, so the result is 210 * 0.016 / 2 = 1.68 on any screen.
    bowlerRunningTime =
        ((windowSize.height * 0.5f - 210) - (windowSize.height * 0.5f - 420)) * 0.016f / 2.0f;
    CanvasLayer* canvas = getCanvas();
    if (canvas)
    {
        canvas->reset();
        if (canvas->panels().battingControls)
            canvas->panels().battingControls->reset();
    }
    enableCameraNavigation(false);
    if (fielding->isActive)
        fielding->DisbaleFeildSystem();
    resetUpdateTimer();
    changeGameView(BOWLING_VIEW);
    // Moves the tutorial to its next ball before setAiPitchPointer() reads that ball's pitch
    // point, shot and loft setting a second later.
    if (tutorialCreated())
        canvas->panels().gameTutorial->incrementBallIndex();
    if (pitchPointer)
        pitchPointer->startPitchPointer();
    isMultiplayerDeliveryStarted = false;
    if (online)
    {
        if (pitchPointer)
            pitchPointer->showPitchPointer(false);
        if (canvas)
        {
            int state = canvas->getCanvasState();
            // Canvas states 3 to 6 survive the reset; any other is replaced according to who bats.
            // At the start of an innings startGameplay() then overrides the result.
            if (state < 3 || state > 6)
                canvas->setCavasState(isUserBatting ? 8 : 0);
        }
    }
    if (canvas && canvas->panels().fieldSetting)
        canvas->panels().fieldSetting->updateFieldMirroring();
}

// Sends the marker to the tutorial's scripted point when a tutorial applies, otherwise to a random
// point in a range that depends on the batsman's hand. With no batsman yet, a right-hander is
// assumed.
void GameplayLayer::setAiPitchPointer()
{
    if (!pitchPointer)
        return;
    bool rightHander = batsman ? batsman->getIsRightHandBatsman() : true;
    CanvasLayer* canvas = getCanvas();
    bool useTutorial = false;
    if (tutorialCreated())
    {
        if (!isUserBatting)
        {
            canvas->panels().gameTutorial->enablePitchPointSelection(true);
            useTutorial = true;
        }
        else
        {
            useTutorial = canvas->panels().gameTutorial->getIsBattingTutorialEnabled();
        }
    }
    isPitchPointSelection = true;
    if (useTutorial)
    {
        // The script is written for a right-hander, so its x offset from the middle is mirrored
        // for a left-hander. In a window 1280 wide, an offset of 30 gives 670 for a right-hander
        // and 610 for a left-hander; y is unchanged.
        float s = rightHander ? 1.0f : -1.0f;
        engine::Vec2 p = canvas->panels().gameTutorial->getBallThrowPosition();
        pitchPointer->setNextPoint(windowSize.width * 0.5f + s * p.x, p.y);
        if (batsman)
            batsman->setUserShotFromTutorial(
                canvas->panels().gameTutorial->getCurrentBattingShot());
        // The loft button is off for the tutorial's first ball, index 0, and on from the second.
        if (canvas->panels().battingControls)
            canvas->panels().battingControls->setEnableLoftBtn(
                canvas->panels().gameTutorial->getCurrentBallIndex() > 0);
        return;
    }
    PitchPointRange range = aiPitchPointRange(
        windowSize, rightHander, pitchPointer->getPitchPointerSize(), pitchPointerYLimits.y);
    engine::Vec2 p = drawAiPitchPoint(range);
    pitchPointer->setNextPoint(p.x, p.y);
}

// Starts the run-up at once and sends nothing to a peer. startMultiplayerBowlerRunning() is the
// online counterpart, which waits before the bowler moves.
void GameplayLayer::startBowlerRunning()
{
    BowlingViewLayer* actors = getActors();
    if (actors && actors->bowler)
        actors->bowler->playAnimation();
    currentState = GAMEPLAY_RUN_UP;
    startBowling();
    if (CanvasLayer* canvas = getCanvas())
        if (canvas->panels().scoreBar)
            canvas->panels().scoreBar->showTarget(false);
}

void GameplayLayer::startMultiplayerBowlerRunning()
{
    // Online the delivery goes to the peer and the run-up follows a second later
    // (the controls state counts the second), leaving the peer time to take it.
    resetUpdateTimer();
    isMultiplayerDeliveryStarted = true;
    // Raised before currentDeliveryMessage() copies it into the message, because the peer accepts
    // only its own index plus one.
    currentBallIndex += 1;
    CanvasLayer* canvas = getCanvas();
    if (canvas)
        canvas->newOnlineDelivery();
    BowlingViewLayer* actors = getActors();
    float speed = 500.0f;
    float turn = 0.0f;
    if (canvas && canvas->panels().bowlingControls)
    {
        speed = canvas->panels().bowlingControls->getBowlingVelocity();
        turn = canvas->panels().bowlingControls->getBowlingSpinDirection();
    }
    if (actors && actors->bowlingBall)
        actors->bowlingBall->ballThrown(speed, turn);
    // Built after ballThrown(), so the stumps flag is asked of a ball that already has this speed
    // and turn. Nothing is sent if the message comes back empty.
    if (std::optional<online::DeliveryMessage> d = currentDeliveryMessage())
        onlineSeam().sendDelivery(*d);
    clearViewForDelivery();
    if (canvas)
    {
        if (canvas->panels().scoreBar)
            canvas->panels().scoreBar->showTarget(false);
        canvas->resetLastBallEventId();
    }
    if (pitchPointer)
        pitchPointer->onPitchPointerFixed();
}

void GameplayLayer::clearViewForDelivery()
{
    // The keeper crouches; the field setting and the score bar make way.
    CanvasLayer* canvas = getCanvas();
    BowlingViewLayer* actors = getActors();
    if (actors && actors->keeper)
        actors->keeper->playKeeperAnimation(KEEPER_CROUCH);
    if (canvas && canvas->panels().fieldSetting)
        canvas->panels().fieldSetting->showFieldSettings(false);
    if (canvas && canvas->panels().scoreBar)
        canvas->panels().scoreBar->showScoreBar(false);
}

// Gathers what the peer needs to bowl the same ball. The result is empty when the bowling controls
// are missing or the user hasn't yet fixed both speed and spin.
std::optional<online::DeliveryMessage> GameplayLayer::currentDeliveryMessage() const
{
    CanvasLayer* canvas = getCanvas();
    BowlingViewLayer* actors = getActors();
    if (!canvas || !canvas->panels().bowlingControls)
        return std::nullopt;
    online::DeliveryMessage d;
    d.speed = canvas->panels().bowlingControls->getBowlingVelocity();
    d.spin = canvas->panels().bowlingControls->getBowlingSpinDirection();
    // The controls read -999 until the user has fixed speed and turn.
    if (d.speed == -999.0f || d.spin == -999.0f)
        return std::nullopt;
    d.fieldingSet =
        canvas->panels().fieldSetting ? canvas->panels().fieldSetting->getCurrentFieldingSet() : 0;
    d.overTheWicket = actors && actors->bowler && actors->bowler->getIsOverTheWicketBowling();
    d.ballIndex = currentBallIndex;
    const engine::Vec2 marker = getPitchPointerPosition();
    // Sent as an offset from the window's centre, because the two screens may differ in size. With
    // a width of 1280 and the marker at 700, dx is -60; a peer 1136 wide places it at 568 + 60 =
    // 628.
    d.markerDx = windowSize.width / 2 - marker.x;
    d.markerDy = windowSize.height / 2 - marker.y;
    d.hitsStumps = actors && actors->bowlingBall && actors->bowlingBall->getCanHitWicket();
    return d;
}

// Takes the peer's delivery and starts the run-up straight away. False means the message was
// refused and nothing was changed.
bool GameplayLayer::onMultiplayerBowlingParametersRecieved(float speed, float turn, int fieldingSet,
                                                           bool overTheWicket, int ballIndex)
{
    // Only the next ball starts a delivery: not a copy or an older one, nor
    // one of an earlier innings or match whose index is further on.
    if (ballIndex != currentBallIndex + 1)
        return false;
    // Moving the index on also shuts out repeats: after ball 5 is taken, a second copy of 5 fails
    // the test above, which now wants 6.
    currentBallIndex = ballIndex;
    ballcycleUpdateTime = 0.0f;
    currentState = GAMEPLAY_RUN_UP;
    CanvasLayer* canvas = getCanvas();
    BowlingViewLayer* actors = getActors();
    if (actors && actors->bowler)
    {
        actors->bowler->updateBowlerSide(overTheWicket);
        actors->bowler->playAnimation();
    }
    if (actors && actors->bowlingBall)
        actors->bowlingBall->ballThrown(speed, turn);
    if (canvas)
    {
        if (canvas->panels().fieldSetting)
            canvas->panels().fieldSetting->setCurrentFieldSetting(fieldingSet);
        canvas->resetLastBallEventId();
    }
    if (pitchPointer)
        pitchPointer->showPitchPointer(true);
    return true;
}

// The reverse of the subtraction in currentDeliveryMessage(), using this device's own window size.
void GameplayLayer::onMultiplayerPitchPointerRecieved(float dx, float dy)
{
    if (pitchPointer)
        pitchPointer->setPitchPointerPosition(windowSize.width / 2 - dx,
                                              windowSize.height / 2 - dy);
}

// Fixes the delivery as the run-up begins: drawn at random when the computer bowls, read from the
// controls when the user does. The ball receives its speed and turn now but is not stepped until
// stepRelease(). Without bowling controls it falls back to 500 and no turn.
void GameplayLayer::startBowling()
{
    CanvasLayer* canvas = getCanvas();
    BowlingViewLayer* actors = getActors();
    if (pitchPointer)
        pitchPointer->showPitchPointer(true);
    float speed = 500.0f;
    float turn = 0.0f;
    if (isUserBatting)
    {
        if (canvas && canvas->panels().bowlingControls)
        {
            int type = actors && actors->bowler ? actors->bowler->getBowlerType() : PACE;
            AiDelivery d =
                drawAiDelivery(canvas->panels().bowlingControls->getRanges(), type, online);
            speed = d.speed;
            turn = d.turn;
            if (d.noBall)
                setIsNoBall(true);
        }
    }
    else if (canvas && canvas->panels().bowlingControls)
    {
        speed = canvas->panels().bowlingControls->getBowlingVelocity();
        turn = canvas->panels().bowlingControls->getBowlingSpinDirection();
    }
    if (actors && actors->bowlingBall)
        actors->bowlingBall->ballThrown(speed, turn);
    // Only the computer's shot is decided here, after the ball has been given its speed and turn;
    // a batting user plays his own.
    if (!isUserBatting && batsman)
        batsman->decideAiShot();
    clearViewForDelivery();
    if (actors && actors->bowler)
        actors->bowler->showBowlerInfo(false);
    if (batsman)
        batsman->showBatsmanInfo(false);
    if (pitchPointer)
        pitchPointer->onPitchPointerFixed();
}

// Moves the bowler up the screen and stops him at the end of the run-up. In a window 720 high, y
// stays between -60 and 150. Nothing here ends the state, so he waits at the upper limit until
// another call moves play on to the release.
void GameplayLayer::bowlerRunning()
{
    BowlingViewLayer* actors = getActors();
    if (actors && actors->bowler)
    {
        Bowler* bowler = actors->bowler;
        float H = windowSize.height;
        float y = bowler->getPositionY() + bowler->getBowlerVelocity() * kMatchStep;
        y = std::clamp(y, H * 0.5f - 420, H * 0.5f - 210);
        bowler->setPosition(engine::Vec2(bowler->getPositionX(), y));
    }
    if (CanvasLayer* canvas = getCanvas())
        if (canvas->panels().scoreBar)
            canvas->panels().scoreBar->showTarget(false);
}

void GameplayLayer::playShot(float velocity, float direction, float elevation)
{
    engine::log("------------------------>shot direction = %f, vel = %f, eliv = %f", direction,
                velocity, elevation);
    if (ground)
        ground->setFieldUmpirePos(direction > 90 && direction < 270);
    setNextState(GAMEPLAY_STRUCK_BALL);
    BowlingViewLayer* actors = getActors();
    BowlingBall* ball = actors ? actors->bowlingBall : nullptr;
    // The field ball takes over from the bowled ball at the same spot and height, so the position
    // must be copied before the shot is played. The bowled ball is then stopped, leaving one ball
    // in motion.
    if (fieldBall && ball)
    {
        fieldBall->setInitialPosition(ball->getPositionX(), ball->getPositionY(),
                                      ball->getBallHeight());
        fieldBall->playShot(velocity, direction, elevation);
    }
    if (ball)
        ball->enableUpdate(false);
    int shot = batsman ? batsman->getCurrentBatsmanShot() : 12;
    // A defensive shot or no shot at all doesn't bring up the running controls.
    if (shot != SHOT_DEFENCE && shot != SHOT_IDLE)
        if (CanvasLayer* canvas = getCanvas())
            canvas->enableBatsmanRunning(true);
}

void GameplayLayer::updateAutoplay(bool)
{
    currentState = GAMEPLAY_AUTOPLAY;
    // Autoplay is stepped from update(), so it would never advance if the layer were left paused.
    isPauseGameplayUpdate = false;
}

// ---- view, camera, fielders ------------------------------------------------------------------

void GameplayLayer::changeGameView(int view)
{
    if (ground)
        ground->switchGroundView(view);
}

void GameplayLayer::setViewpointCenter(engine::Vec2 ball)
{
    if (!isCameraNavigation || !ground)
        return;
    // The layer moves opposite to the ball, which ends up 100 above the window's centre. In a 1280
    // by 720 window, a ball at (1000, 500) gives (-360, -40), which shows it at (640, 460).
    engine::Vec2 p(windowSize.width / 2 - ball.x, windowSize.height / 2 - ball.y + 100);
    engine::Vec2 h = ground->getGroundHorizantalLimits();
    engine::Vec2 v = ground->getGroundVerticalLimits();
    // The limits hold each axis as a low and high pair. If either axis is out of range the layer
    // doesn't move at all, so the view stops at the edge instead of sliding along it.
    if (h.x <= p.x && p.x <= h.y && v.x <= p.y && p.y <= v.y)
        setPosition(p);
}

engine::Vec2 GameplayLayer::getPitchPointerPosition() const
{
    return pitchPointer ? pitchPointer->getPosition() : engine::Vec2();
}

// Gives the nine fielders the squad members who neither bowl nor keep, in squad order. With bowler
// 3, keeper 0 and eleven players, the ids are 1, 2, 4, 5, 6, 7, 8, 9 and 10. It has to run again
// when the bowler or the keeper changes.
void GameplayLayer::updateFielderIds()
{
    engine::log("updateFielderIds");
    BowlingViewLayer* actors = getActors();
    int b = actors && actors->bowler ? actors->bowler->getCurrentBowlerId() : -1;
    int k = isUserBatting ? manager()->getAiTeamKeeperId() : manager()->getUserTeamKeeperId();
    int count = static_cast<int>(fieldingPlayers.size());
    int j = 0;
    for (int i = 0; i < 9; ++i)
    {
        while (j == b || j == k) j += 1;
        // A short squad leaves the remaining fielders unnamed.
        if (j < count)
        {
            if (fielderNameLabels[i])
                fielderNameLabels[i]->setString(fieldingPlayers[static_cast<std::size_t>(j)].name);
            fielderIds[i] = j;
        }
        else
        {
            if (fielderNameLabels[i])
                fielderNameLabels[i]->setString("");
            fielderIds[i] = -1;
        }
        j += 1;
    }
}

// Returns -1 for an index out of range as well as for a fielder the squad couldn't fill, so
// callers must test it before using it as a player index.
int GameplayLayer::getFielderId(int i) const
{
    return i >= 0 && i < 9 ? fielderIds[i] : -1;
}

void GameplayLayer::updateFielderPositions()
{
    CanvasLayer* canvas = getCanvas();
    if (!canvas || !canvas->panels().fieldSetting)
        return;
    int s = canvas->panels().fieldSetting->getCurrentFieldingSet();
    if (s < 0 || s > 15)
        return;
    // The size is a divisor below, so a map without a width or height leaves the fielders where
    // they are.
    engine::Size map = canvas->panels().fieldSetting->getGroundSize();
    if (map.width <= 0 || map.height <= 0)
        return;
    FeilderManager* fielding = FeilderManager::getInstance();
    // Columns 2 to 10 of the placement table belong to fielders 0 to 8, hence the shift by two.
    for (int p = 2; p <= 10; ++p)
    {
        Feilder* fielder = fielders[p - 2];
        if (!fielder || !fielder->animation)
            continue;
        engine::Vec2 point = fielding->placementTable[s][p];
        // Scales a point on the field setting map to the ground. Across, 0 to the full width
        // becomes 820 left to 820 right of centre. Down the map y is flipped: its 0 lies 530 above
        // the centre and its full height 430 below.
        fielder->animation->setPosition(
            engine::Vec2(windowSize.width / 2 - 820 + 1640 * point.x / map.width,
                         windowSize.height / 2 + 530 - 960 * point.y / map.height));
    }
}

// ---- counters ------------------------------------------------------------------------------

CountingContext GameplayLayer::countingContext() const
{
    CountingContext ctx;
    ctx.online = online;
    ctx.userBatting = isUserBatting;
    ctx.selectedOvers = manager()->getUserSelectedOvers();
    // Offline balls the user faces before his batting tutorial is done are marked so that the
    // counters can treat them as practice.
    ctx.tutorialUnscored =
        !online && isUserBatting && !manager()->gameTutorialRms.battingTutorialDone;
    return ctx;
}

// The counters only report what a ball leads to; adverts, achievements, saved statistics and the
// pitch runner are touched here. Both ways of booking a dismissal and the booking of runs pass
// through it.
void GameplayLayer::applyEffects(const BookingEffects& fx)
{
    MainstateManager* m = manager();
    if (fx.askInterstitial)
        m->showInterstitialAds(1);
    for (const std::string& id : fx.unlocks) m->onUnlockAchievement(id);
    for (const std::string& id : fx.increments) m->onIncrementAchievement(id, 1);
    if (fx.selectionPending)
        m->currentMatchRms.isSelectionPending = true;
    if (fx.hatTrick)
    {
        m->userStats.hatTrickCount += 1;
        m->saveUserStats();
    }
    if (fx.cancelRunsInProgress)
        if (CanvasLayer* canvas = getCanvas())
            if (canvas->panels().pitchRunner)
                canvas->panels().pitchRunner->setBoundary(0);
}

void GameplayLayer::updateGameScore(int runs)
{
    engine::log("updateGameScore");
    BowlingViewLayer* actors = getActors();
    // The runs the overlay books: the ball's own, or online the peer's.
    BallOutcome ball = ballInPlay().outcome();
    ball.runs = runs;
    ball.strikerId = batsman ? batsman->getBatsmanOnStrike().playerId : 0;
    ball.bowlerId = actors && actors->bowler ? actors->bowler->getCurrentBowlerId() : 0;
    BookingEffects fx = counters.bookBall(ball, countingContext());
    // Whether the ball was legal and faced is decided by bookBall(), so both answers must be
    // copied back before the players' figures are booked from this outcome.
    ball.legalBall = fx.legalBall;
    ball.ballFaced = fx.ballFaced;
    // The players' figures this ball adds, the same on both devices online.
    engine::log("ball figures: striker %d, bowler %d, runs %d, faced %d, legal %d", ball.strikerId,
                ball.bowlerId, ball.runs, ball.ballFaced ? 1 : 0, ball.legalBall ? 1 : 0);
    if (PlayerStatistics* stats = manager()->playerStatistics)
        scoring::bookBallFigures(*stats, ball);
    // The striker's id was read above, so the runs are already booked to the right player whatever
    // this call does to the strike.
    if (batsman)
        batsman->incrementRuns(runs);
    applyEffects(fx);
}

// The caller's array must have room for ten values; all ten are written, however many wickets have
// fallen.
void GameplayLayer::getFowAt(int* dst) const
{
    if (!dst)
        return;
    for (int i = 0; i < 10; ++i) dst[i] = counters.fallOfWickets[i];
}

void GameplayLayer::setIsLastBallOut(bool out, int outType)
{
    // Only a dismissal is turned away once the ball is settled. A call with out set to false still
    // goes through, which lets resetBallcycle() clear the last ball.
    if (out && counters.dismissalSettled)
    {
        engine::log("setIsLastBallOut: this ball's dismissal came with the outcome message");
        return;
    }
    ballInPlay().setOut(out, outType);
    applyEffects(counters.setIsLastBallOut(out, outType, countingContext(),
                                           manager()->userStats.hatTrickCount));
}

// Books the dismissal that comes with the outcome message, at most once per settled ball. If the
// batsman is not out, the ball in play is given OUT_NONE whatever type was passed.
void GameplayLayer::settleLastBallOut(bool out, int outType)
{
    if (counters.dismissalSettled)
        return;
    ballInPlay().setOut(out, out ? outType : OUT_NONE);
    applyEffects(counters.settleDismissal(out, outType, countingContext(),
                                          manager()->userStats.hatTrickCount));
}

void GameplayLayer::setSelectedBatsman(int playerIndex)
{
    if (PlayerStatistics* stats = manager()->playerStatistics)
        stats->updateBatsmanStatus(playerIndex, 1);
    if (batsman)
        batsman->updateNewBatsman(playerIndex);
}
