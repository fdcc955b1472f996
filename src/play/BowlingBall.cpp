/*
 * Carries one delivery from the bowler's release to its outcome, leaving the arithmetic to the
 * flight object and acting on the moments it reports. ballThrown gathers where the batsman, stumps
 * and keeper stand and launches the flight. updateBall then steps it and compares the elapsed time
 * with the flight's stored times, entering at most one branch per call: bat, wide check, stumps or
 * keeper. A pad hit switches to the after-shot movement, which reports the outcome itself.
 * resetBowlingBall arms the flags again for the next ball.
 */
#include "play/BowlingBall.h"

#include <algorithm>
#include <cmath>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "play/BallInPlay.h"
#include "play/Batsman.h"
#include "play/BattingControls.h"
#include "play/Bowler.h"
#include "play/BowlingMatch.h"
#include "play/GameplayStates.h"
#include "play/Keeper.h"

namespace {
bool isOnline()
{
    return MainstateManager::getInstance()->getGamemode() == MULTIPLAYER;
}
bool userBats()
{
    return MainstateManager::getInstance()->getIsUserBatting();
}
}  // namespace

BowlingBall* BowlingBall::create()
{
    return engine::createHelper(new (std::nothrow) BowlingBall());
}

bool BowlingBall::init()
{
    if (!engine::Node::init())
        return false;
    shadowSprite = engine::Sprite::create("ingame/ball_shadow.png");
    addChild(shadowSprite);
    ballSprite = engine::Sprite::create("ingame/ball.png");
    addChild(ballSprite);
    isBallInPlay = true;
    flight.ballHeight = 5.0f;
    flight.segmentStartHeight = 150.0f;
    flight.releaseHeight = 150.0f;
    flight.gravity = 450.0f;
    flight.turn = 0.628f;
    flight.heightSign = 1;
    ballScale = 0.9f;
    flight.lastballSpeed = 100.0f;
    setVisible(false);
    return true;
}

// The start point is kept because resetBowlingBall returns the node to it and the drawing scale is
// measured from it. The release height is only stored; enableUpdate raises the sprite to it.
void BowlingBall::setInitialPosition(float x, float y, float height)
{
    flight.startPosition = engine::Vec2(x, y);
    setBallNodePosition(flight.startPosition);
    flight.releaseHeight = height;
}

void BowlingBall::setBallNodePosition(engine::Vec2 point)
{
    flight.groundPosition = point;
    ballSprite->setPosition(engine::Vec2(0, flight.ballHeight));
    setPosition(point);
}

bool BowlingBall::ballThrown(float speed, float turn)
{
    DeliveryMatch& match = deliveryMatch();
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    FlightSetup setup;
    setup.windowWidth = win.width;
    setup.windowHeight = win.height;
    setup.pitchPoint = match.pitchPointerPosition();
    // The batsman's position is taken as an offset from mid-screen. On a 720-high view the
    // fallback of 180 puts the batting line at 360 + 180 = 540.
    float batsmanY = 180.0f;
    if (Batsman* batsman = match.batsman())
        batsmanY = batsman->getBatsmanAnimationPosition().y;
    setup.batsmanLineY = win.height / 2 + batsmanY;
    setup.wicketLineY = win.height * 0.5f + match.wicketPosition();
    Keeper* keeper = match.keeper();
    if (keeper)
    {
        setup.keeperLineY = win.height * 0.5f + keeper->getKeeperAnimationPosition().y -
                            keeper->getKeeperSize().height * 0.5f;
        flight.keeperCatchTime = keeper->getKeeperCatchTime();
    }
    else
    {
        setup.keeperLineY = win.height - 60.0f;
    }
    bool hits = flight.launch(speed, turn, setup);
    if (keeper)
        keeper->moveKeeper(flight.keeperX, flight.keeperMoveTime);
    return hits;
}

void BowlingBall::enableUpdate(bool enable)
{
    updateEnabled = enable;
    setVisible(enable);
    ballSprite->setPosition(engine::Vec2(0, flight.releaseHeight));
}

// Adds a tenth to the arrival time, so 1.0 becomes 1.1, and a second call would give 1.21. Taking
// the shot away through setCanHitShot also arms the wide check, which leads to passBatWithNoShot.
void BowlingBall::setLateShot()
{
    flight.timeToReachBatsman += flight.timeToReachBatsman / 10.0f;
    setCanHitShot(false);
}

void BowlingBall::setMultiplayerParametersRecieved(int pad, int appeal, int lbw, int wide)
{
    DeliveryMatch& match = deliveryMatch();
    BattingControls* controls = match.battingControls();
    // With the batting controls already disabled the whole message is dropped, wide flag included.
    if (controls && controls->getIsBattingControlsDisabled())
        return;
    // On the bowling device the arrival is armed again, so updateBall can enter reachBatsman once
    // more, now with the peer's verdict in the flags. Clearing waitingForPeerShot lets the held
    // flight move on.
    if (!userBats())
        arrivalPending = true;
    peerShotReceived = true;
    waitingForPeerShot = false;
    flight.isAnimationPlayed = false;
    padCollision = pad != 0;
    canAppealLbw = appeal != 0;
    isLbwBowl = lbw != 0;
    ballInPlay().setWide(wide != 0);
}

engine::Rect BowlingBall::getBallBoundingBox() const
{
    engine::Vec2 p = getPosition();
    engine::Node* ground = deliveryMatch().groundNode();
    if (ground && getParent())
        p = ground->convertToNodeSpace(getParent()->convertToWorldSpace(p));
    return engine::Rect(p.x, p.y + flight.ballHeight, 10, 10);
}

void BowlingBall::updateBall()
{
    DeliveryMatch& match = deliveryMatch();
    Batsman* batsman = match.batsman();
    BattingControls* controls = match.battingControls();
    bool online = isOnline();

    // While the peer's shot is awaited, the bowling device returns before flight.step, which holds
    // the ball still. The batting device asks for a defensive shot instead and lets the flight
    // continue.
    if (waitingForPeerShot)
    {
        if (!userBats())
        {
            match.waitForPeerShot();
            return;
        }
        if (batsman)
            batsman->playUserShot(0, SWIPE_DEFENCE, false);
    }
    if (!updateEnabled)
    {
        if (flight.afterShotUpdate)
            updateAfterShot();
        return;
    }

    float perfectFrame = batsman ? batsman->getPerfectFrameTime() : 0.21666667f;
    FlightStep step = flight.step(perfectFrame);
    setBallNodePosition(step.position);
    ballSprite->setPosition(engine::Vec2(0, flight.ballHeight));

    if (step.animationMoment)
    {
        if (canPlayAnimation && batsman)
            batsman->playAnimation();
        match.enableShotDirectionTutorial(true);
    }
    if (step.keeperStart)
        if (Keeper* keeper = match.keeper())
            keeper->enableKeeper(true);

    // The order of the branches matters. A ball with no shot first uses up arrivalPending, and a
    // later call does the wide check, since one call takes one branch. Stumps come before the
    // keeper, and hitWicket clears isBallInPlay so that the keeper branch cannot report the same
    // ball again.
    float elapsed = flight.elapsedTime;
    if (elapsed > flight.timeToReachBatsman && arrivalPending)
    {
        reachBatsman(match, batsman, controls, online);
    }
    else if (elapsed > flight.timeToReachBatsman && checkWidePending && isBallInPlay)
    {
        passBatWithNoShot(batsman, controls, online);
    }
    else if (elapsed >= flight.timeToReachWicket && flight.canHitWicket)
    {
        hitWicket(match, controls);
    }
    else if (elapsed > flight.timeToReachKeeper && isBallInPlay)
    {
        Keeper* keeper = match.keeper();
        float keeperY = keeper ? keeper->getPosition().y : 0.0f;
        engine::log("came here and (%f, %f), keeper pos = %f", getPosition().x, getPosition().y,
                    keeperY);
        // Stopping the update keeps this branch from running on the next call and reporting the
        // outcome twice.
        enableUpdate(false);
        match.handleEvent(ballInPlay().outcome());
    }

    flight.advanceClocks();
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The ball shrinks with distance, from 1.5 at the start point to 0.9 at the top edge. With a
    // start at 120 and a height of 720, y = 420 gives 300 * -0.6 / 600 + 1.5 = 1.2. A zero span
    // skips the division and keeps 1.5.
    float span = win.height - flight.startPosition.y;
    float scale =
        span != 0.0f ? (step.position.y - flight.startPosition.y) * (-0.6f) / span + 1.5f : 1.5f;
    ballScale = std::clamp(scale, 0.9f, 1.5f);
    ballSprite->setScale(ballScale);
    shadowSprite->setScale(ballScale);
}

void BowlingBall::reachBatsman(DeliveryMatch& match, Batsman* batsman, BattingControls* controls,
                               bool online)
{
    // The ball reaches the batsman: his shot is played, or online the pads'
    // contact and the appeal the peer's verdict gave.
    arrivalPending = false;
    // Offline, a ball with no shot needs nothing here: checkWidePending is still set, and a
    // following update runs passBatWithNoShot.
    if (!canHitShot)
    {
        if (online && !peerShotReceived && !userBats())
        {
            waitingForPeerShot = true;
            match.waitForPeerShot();
        }
    }
    else
    {
        if (online && !peerShotReceived)
        {
            waitingForPeerShot = true;
            if (!userBats())
                match.waitForPeerShot();
        }
        if (controls)
            controls->disableBattingControls(true);
        engine::log("ball is at batsman");
        if (online)
        {
            if (!padCollision)
            {
                if (batsman)
                    batsman->playBattingShot();
            }
            else
            {
                // A pad hit ends the normal flight, so the stumps and keeper branches cannot
                // follow. Appeal and dismissal are separate flags, and an lbw set here is reported
                // only when the rolling ball stops.
                enableUpdateAfterShot(200, 70);
                if (canAppealLbw)
                {
                    CricketAudio::getInstance()->playFX("audio/sound_appeal.mp3", false, false);
                    if (Bowler* bowler = match.bowler())
                        bowler->playLbwAnimation();
                }
                if (isLbwBowl)
                {
                    ballInPlay().setOut(true, OUT_LBW);
                    match.setIsLastBallOut(true, OUT_LBW);
                }
            }
        }
        else if (batsman)
        {
            bool hit = batsman->getCanHitShot();
            batsman->updateUserPlayedShots();
            if (hit)
                batsman->playBattingShot();
            // Cleared directly, not through setCanHitShot, which would arm the wide check for a
            // ball already dealt with here.
            canHitShot = false;
        }
    }
}

void BowlingBall::passBatWithNoShot(Batsman* batsman, BattingControls* controls, bool online)
{
    // The ball passed the bat with no shot played: the wide and the body's contact.
    if (controls)
        controls->disableBattingControls(true);
    bool wide = batsman ? batsman->checkForWide(getPosition()) : false;
    checkWidePending = false;
    if (online)
    {
        // Only the batting device tells the peer about the ball at the bat,
        // and only when its user played no shot: a swipe already sent this
        // ball's shot, and a second message with this check's wide flag
        // would disagree with the one the peer's flight follows.
        if (userBats() && batsman && !batsman->hasSentShotForThisBall())
            batsman->setBattingShotMessage(canHitShot, canPlayAnimation, 0, 0, 0, wide);
    }
    else if (batsman)
    {
        if (!wide)
            batsman->checkForBodyCollision(getPosition());
        batsman->updateUserPlayedShots();
    }
}

void BowlingBall::hitWicket(DeliveryMatch& match, BattingControls* controls)
{
    // The ball hits the stumps: bowled, unless a no-ball or free hit.
    if (controls)
        controls->disableBattingControls(true);
    engine::log("ball is at wicket");
    CricketAudio::getInstance()->playFX("audio/wicket_hit.mp3", false, false);
    flight.canHitWicket = false;
    isBallInPlay = false;
    match.playWicketAnimation();
    // On a no-ball or free hit the stumps still fall and the outcome is still reported, but no
    // dismissal is recorded here. Otherwise a wide noted earlier is cleared, so the ball counts as
    // bowled alone.
    if (!match.isNoBall() && !match.isFreeHit())
    {
        ballInPlay().setOut(true, OUT_BOWLED);
        match.setIsLastBallOut(true, OUT_BOWLED);
        ballInPlay().setWide(false);
    }
    match.handleEvent(ballInPlay().outcome());
    match.setBowledCommetary();
}

void BowlingBall::enableUpdateAfterShot(float speed, float elevationDegrees)
{
    // The flag is cleared directly because enableUpdate(false) would also hide the ball, which has
    // to stay in view while it rolls.
    updateEnabled = false;
    flight.startAfterShot(speed, elevationDegrees);
}

void BowlingBall::updateAfterShot()
{
    bool stopped = flight.stepAfterShot();
    setBallNodePosition(flight.groundPosition);
    if (stopped)
    {
        deliveryMatch().handleEvent(ballInPlay().outcome());
    }
    ballSprite->setPosition(engine::Vec2(0, flight.ballHeight));
}

void BowlingBall::resetBowlingBall()
{
    if (isOnline())
    {
        waitingForPeerShot = false;
        peerShotReceived = false;
    }
    isBallInPlay = true;
    flight.afterShotUpdate = false;
    setCanPlayAnimation(false);
    // This leaves checkWidePending set, so a delivery with no shot gets its wide check.
    setCanHitShot(false);
    setPosition(flight.startPosition);
    enableUpdate(false);
    padCollision = false;
    isLbwBowl = false;
    arrivalPending = true;
}
