/*
 * Carries out a fielder's run, pick-up, catch and throw, and reports the play's outcome when a
 * throw lands. Init works out the way to the target, InitState starts what the state shows, and
 * UpdateFeilder returns false once the state is over. Run moves the figure by a RunMotion, while
 * Throw moves a separate ball sprite and its shadow by a ThrowFlight. The states reach the struck
 * ball through FeilderManager, and the camera, sprites and match events through fielderHost.
 */
#include "fielding/FeilderStates.h"

#include "core/MainstateManager.h"
#include "engine/Sprite.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/FieldingHost.h"
#include "fielding/FieldingTypes.h"
#include "fielding/PitchRunner.h"
#include "play/BallInPlay.h"
#include "play/CustomAnimation.h"

namespace {
constexpr int kOutRunOut = 9;

// Stopping the ball also hides it and freezes its clock. Hidden, it no longer counts as resting,
// so the manager sends nobody else after it.
void stopFieldBall()
{
    if (FieldBall* ball = FeilderManager::getInstance()->getFieldBall())
        ball->enableUpdate(false);
}
}  // namespace

engine::Vec2 FeilderBase::nodePosition() const
{
    return animation ? animation->getPosition() : engine::Vec2();
}

void FeilderBase::playArmature(int armature) const
{
    if (animation)
        animation->PlayAnimtioan(armature, direction, false);
}

bool FeilderBase::Init(int)
{
    elapsed = 0.0f;
    if (!animation)
        return false;
    const engine::Vec2 d = target - nodePosition();
    const float len = d.length();
    // A target closer than 0.001 gives a zero direction, which avoids dividing by a length of
    // zero.
    unitDirection = len > 1.0e-3f ? d / len : engine::Vec2();
    // Here speed is given and time follows: 30 units at speed 60 take 0.5 s.
    time = len / speed;
    return true;
}

bool FeilderBase::Init(float)
{
    elapsed = 0.0f;
    if (!animation)
        return false;
    const engine::Vec2 d = target - nodePosition();
    const float len = d.length();
    unitDirection = len > 1.0e-3f ? d / len : engine::Vec2();
    // The reverse of the other Init: 30 units in 0.5 s set speed to 60. A time of zero keeps the
    // old speed. The new speed stays in the state and, for the first fielder, also feeds
    // FeilderManager::gettime.
    if (time > 0.0f)
        speed = len / time;
    return true;
}

// ---- run ----------------------------------------------------------------------------

bool Run::Init(int dir)
{
    elapsed = 0.0f;
    if (!FeilderBase::Init(dir))
        return false;
    motion.start(nodePosition(), target, speed);
    // The motion's own run time replaces the plain length / speed that the base Init stored.
    time = motion.time();
    playArmature(FEILDER_ARM_RUN);
    if (animation)
        animation->ChangeAnimationSpeed(FEILDER_ARM_RUN, 0, 1.0f);
    active = true;
    stopFlag = false;
    return true;
}

bool Run::Init(float t)
{
    elapsed = 0.0f;
    if (!FeilderBase::Init(t))
        return false;
    // Has to follow the base Init, which has just derived speed from the given time.
    motion.start(nodePosition(), target, speed);
    active = true;
    return true;
}

void Run::InitState()
{
    stopFlag = false;
    startPosition = nodePosition();
    elapsed = 0.0f;
}

void Run::ExitState()
{
    stopFlag = false;
    elapsed = 0.0f;
}

// False can mean that the run is inactive, stopped at the edge or arrived; stopFlag marks the edge
// case. On a finishing step the figure keeps the position of the step before.
bool Run::UpdateFeilder()
{
    if (!active || !animation)
        return false;
    bool releaseOthers = false;
    const fieldrules::RunMotion::Result r = motion.step(currentFieldGeometry(), &releaseOthers);
    elapsed = motion.elapsed();
    if (r == fieldrules::RunMotion::Result::STOPPED_AT_EDGE)
    {
        stopFlag = true;
        return false;
    }
    // Tested before arrival, so the other chasers are released even when both happen on the same
    // step.
    if (releaseOthers)
        FeilderManager::getInstance()->DisableNearestFeilders();
    if (r == fieldrules::RunMotion::Result::ARRIVED)
        return false;
    animation->setPosition(motion.position());
    return true;
}

// ---- pick up and catch ----------------------------------------------------------------

bool Pick::Init(float t)
{
    elapsed = 0.0f;
    // The result is ignored: without a figure the state still counts as set up, and playArmature
    // then does nothing.
    FeilderBase::Init(t);
    active = true;
    return true;
}

void Pick::InitState()
{
    stopFlag = false;
    stopFieldBall();
    playArmature(FEILDER_ARM_PICK);
}

bool Caught::Init(float t)
{
    elapsed = 0.0f;
    FeilderBase::Init(t);
    active = false;
    return true;
}

void Caught::InitState()
{
    stopFlag = false;
    playArmature(FEILDER_ARM_CAUGHT);
    stopFieldBall();
}

// ---- throw ----------------------------------------------------------------------------

bool Throw::Init(float t)
{
    elapsed = 0.0f;
    FeilderBase::Init(t);
    active = true;
    return true;
}

void Throw::InitState()
{
    stopFlag = false;
    fielderHost().enableCameraNavigation(true);
    FieldBall* ball = FeilderManager::getInstance()->getFieldBall();
    // The throw leaves from where the struck ball was stopped, or from the figure if there is no
    // ball.
    const engine::Vec2 from = ball ? ball->getPosition() : nodePosition();
    flight.start(from, currentFieldGeometry(), flightTime, apex);
    flying = true;
    if (engine::Sprite* b = fielderHost().getThrowBall())
        b->setVisible(true);
    if (engine::Sprite* s = fielderHost().getThrowBallShadow())
        s->setVisible(true);
    // Places both sprites before the first step, so they don't show at the end of an earlier
    // throw. It needs flight.start first because it reads the flight's height.
    setBallNodePosition(from);
}

void Throw::ExitState()
{
    flying = false;
    if (engine::Sprite* b = fielderHost().getThrowBall())
        b->setVisible(false);
    if (engine::Sprite* s = fielderHost().getThrowBallShadow())
        s->setVisible(false);
}

void Throw::setBallNodePosition(const engine::Vec2& p)
{
    if (engine::Sprite* s = fielderHost().getThrowBallShadow())
        s->setPosition(p);
    // The shadow marks the ground point and the ball is drawn above it: at (100, 50) with height
    // 25 the ball is at (100, 75).
    if (engine::Sprite* b = fielderHost().getThrowBall())
        b->setPosition(p + engine::Vec2(0.0f, flight.height()));
}

bool Throw::UpdateFeilder()
{
    if (!flying)
        return false;
    const bool landed = flight.step();
    setBallNodePosition(flight.position());
    fielderHost().setViewpointCenter(flight.position());
    if (!landed)
        return true;
    // Cleared before the events go out, so further steps return at once and the outcome is
    // reported once per throw.
    flying = false;
    // Online only the batting side's device gives the run-out; the other one
    // waits for its message.
    PitchRunner* runner = fielderHost().getPitchRunner();
    // With no runner the batsman counts as safe, so no run-out is given.
    const bool safe = runner ? runner->getIsBatsmanSafe() : true;
    MainstateManager* state = MainstateManager::getInstance();
    if (!safe && (state->getGamemode() != MULTIPLAYER || state->getIsUserBatting()))
    {
        ballInPlay().setOut(true, kOutRunOut);
        fielderHost().setIsLastBallOut(true, kOutRunOut);
    }
    // Comes after setOut because the outcome is read from the same ballInPlay object. It is sent
    // for a safe throw too.
    fielderHost().handleEvent(ballInPlay().outcome());
    return false;
}
