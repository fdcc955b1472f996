/*
 * Runs one fielder as a state machine: run, pick, throw and catch objects live as long as the
 * fielder, and currentState points at one of them. A state can end when its UpdateFeilder returns
 * false, which leads to nextState, or when a named event of the figure's animation arrives through
 * the binder. State changes go through ChangeFeilderState, which picks the facing and often the
 * follow-up state. The figure must be set before the target, because setting the target also
 * records the figure's position as home.
 */
#include "fielding/Feilder.h"

#include "engine/Log.h"
#include "fielding/FeilderManager.h"
#include "fielding/FeilderStates.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/FieldingHost.h"
#include "fielding/FieldingTypes.h"
#include "play/BallInPlay.h"

namespace {
constexpr int kOutCaught = 7;
}  // namespace

const engine::Vec2 Feilder::st_right(1.0f, 0.0f);
const engine::Vec2 Feilder::st_up(0.0f, 1.0f);

Feilder::Feilder()
{
    runState = new Run();
    pickState = new Pick();
    throwState = new Throw();
    caughtState = new Caught();
    currentState = runState;
}

Feilder::~Feilder()
{
    delete runState;
    delete pickState;
    delete throwState;
    delete caughtState;
    // The binder is deleted before the figure, so the figure must not keep pointing at it. A
    // listener set by someone else is left alone.
    if (animation && animation->listener == binder)
        animation->listener = nullptr;
    delete binder;
    delete animation;
}

bool Feilder::init()
{
    return true;
}

// Works before or after setTargetFeilder: whichever of the two runs second connects the binder to
// the figure.
void Feilder::setcolliosnCallback()
{
    if (!binder)
        binder = new CricketCallBack<CollisionCallBacks>(this, &CollisionCallBacks::OnCollided,
                                                         &CollisionCallBacks::OnFrameEventCalled);
    if (animation)
        animation->listener = binder;
}

// Each state keeps its own pointer to the figure, so all of them have to be changed together with
// the fielder's.
void Feilder::setTargetFeilder(CustomAnimation* figure)
{
    animation = figure;
    runState->animation = figure;
    pickState->animation = figure;
    throwState->animation = figure;
    caughtState->animation = figure;
    if (figure && binder)
        figure->listener = binder;
}

engine::Vec2 Feilder::getFigurePosition() const
{
    return animation ? animation->getPosition() : engine::Vec2();
}

int Feilder::getDirection(const engine::Vec2& from, const engine::Vec2& to)
{
    return fieldrules::fielderFacing(from, to);
}

void Feilder::showIdle()
{
    if (animation)
        animation->PlayAnimtioan(FEILDER_ARM_IDLE, runDirection, false);
}

void Feilder::ChangeFeilderState(int state)
{
    // Stored in eight bits although the switch tests the full int, so state ids have to fit -128
    // to 127.
    stateId = static_cast<std::int8_t>(state);
    switch (state)
    {
        case FEILDER_IDLE:
            // currentState keeps pointing at the state just left, and the next setFeilderState
            // calls its ExitState again, so ExitState must bear being called twice.
            if (currentState)
                currentState->ExitState();
            showIdle();
            break;
        // The run does not choose its successor; nextState must already hold what follows when the
        // run ends.
        case FEILDER_RUN:
            currentDirection = runDirection;
            setFeilderState(runState);
            break;
        case FEILDER_PICK:
            setFeilderState(pickState);
            currentDirection = runDirection;
            nextState = FEILDER_THROW;
            break;
        case FEILDER_THROW:
            currentDirection = throwDirection;
            setFeilderState(throwState);
            nextState = FEILDER_IDLE;
            break;
        case FEILDER_CATCH:
            currentDirection = runDirection;
            setFeilderState(caughtState);
            fielderHost().setCatchTakenCommentary();
            nextState = FEILDER_IDLE;
            break;
        default:
            // Home: whatever it was doing, the fielder stands idle on its spot.
            showIdle();
            if (animation)
                animation->setPosition(homePosition);
            break;
    }
}

void Feilder::setFeilderState(FeilderBase* state)
{
    if (currentState)
        currentState->ExitState();
    currentState = state;
    if (currentState)
        currentState->InitState();
}

void Feilder::update(float)
{
    if (stateId == FEILDER_IDLE || !currentState)
        return;
    // False means the state has finished. A pick normally goes on to FEILDER_THROW, but with
    // stopFlag set the fielder goes idle instead.
    if (!currentState->UpdateFeilder())
    {
        if (currentState->stopFlag)
            nextState = FEILDER_IDLE;
        ChangeFeilderState(nextState);
    }
}

// The run and throw directions must be set before this call, because the states receive copies and
// do not see later changes.
void Feilder::setFeilderTargetEvents(const engine::Vec2& target)
{
    homePosition = getFigurePosition();
    if (currentState)
    {
        currentState->target = target;
        currentState->Init(currentDirection);
    }
    // The throw is sized by the distance from the target to the striker's wicket, not from where
    // the fielder stands now.
    const float x = currentFieldGeometry().strikerWicket().distance(target);
    const auto [time, apex] = fieldrules::throwTimeAndApex(x);
    throwState->flightTime = time;
    throwState->apex = apex;
    runState->direction = runDirection;
    pickState->direction = runDirection;
    throwState->direction = throwDirection;
    caughtState->direction = throwDirection;
}

// Gives the current state a time as well as a target; the throw's flight and the states'
// directions stay as they were.
void Feilder::setFeilderTargetEvents(const engine::Vec2& target, float time)
{
    homePosition = getFigurePosition();
    if (currentState)
    {
        currentState->target = target;
        currentState->time = time;
        currentState->Init(time);
    }
}

// In cricket a catch off a no-ball or a free hit does not dismiss the batsman, so play goes on
// with a throw.
bool Feilder::isCatchVoid() const
{
    FielderHost& host = fielderHost();
    return host.getIsNoBall() || host.getIsFreeHit();
}

void Feilder::OnFrameEventCalled(engine::Bone*, const std::string& eventName, int, int)
{
    engine::log("event = %s", eventName.c_str());
    // Each event means something only in the state whose animation carries it,
    // so a late event of an armature left behind changes nothing.
    if (eventName == "done")
    {
        if (stateId != FEILDER_PICK)
            return;
        if (FieldBall* ball = FeilderManager::getInstance()->getFieldBall())
            ball->enableUpdate(false);
        // Only the animation changes here; the state stays FEILDER_PICK until "thr" arrives.
        if (animation)
            animation->PlayAnimtioan(FEILDER_ARM_THROW, throwDirection, false);
    }
    else if (eventName == "thr")
    {
        // Pick and catch are the states in which this method starts the throw animation. After the
        // change the state is FEILDER_THROW, so a repeated "thr" is ignored.
        if (stateId != FEILDER_PICK && stateId != FEILDER_CATCH)
            return;
        ChangeFeilderState(FEILDER_THROW);
    }
    else if (eventName == "celeb")
    {
        if (stateId != FEILDER_CATCH)
            return;
        if (isCatchVoid())
        {
            ChangeFeilderState(FEILDER_THROW);
        }
        else
        {
            // The wicket must be recorded first, as the outcome passed to the host is read from
            // the same ball in play.
            ballInPlay().setOut(true, kOutCaught);
            fielderHost().setIsLastBallOut(true, kOutCaught);
            fielderHost().handleEvent(ballInPlay().outcome());
        }
    }
    else if (eventName == "taken")
    {
        // A void catch turns into a throw here and its "thr" then changes the state. A valid catch
        // is left to play on until "celeb".
        if (stateId == FEILDER_CATCH && isCatchVoid() && animation)
            animation->PlayAnimtioan(FEILDER_ARM_THROW, throwDirection, false);
    }
}
