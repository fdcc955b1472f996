#include "fielding/FieldBall.h"

#include <algorithm>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/FieldingHost.h"
#include "fielding/FieldingTypes.h"
#include "fielding/PitchRunner.h"
#include "play/BallInPlay.h"
#include "play/BattingTypes.h"

namespace {
constexpr float kPushLasts = 2.0f;
}  // namespace

FieldBall* FieldBall::create()
{
    return engine::createHelper(new (std::nothrow) FieldBall());
}

bool FieldBall::init()
{
    if (!engine::Node::init())
        return false;
    shadow = engine::Sprite::create("ingame/ball_shadow.png");
    addChild(shadow);
    ball = engine::Sprite::create("ingame/ball.png");
    addChild(ball);
    height = 5.0f;
    moving = false;
    return true;
}

void FieldBall::setInitialPosition(float x, float y, float h)
{
    engine::log("posX = %f, posY = %f, height = %f", x, y, h);
    moving = false;
    bowlingStart = engine::Vec2(x, y);
    setPosition(bowlingStart);
    startHeight = h;
}

void FieldBall::playShot(float speed, float direction, float elevation)
{
    CricketAudio::getInstance()->playFX("audio/ball_hit.mp3", false, false);
    fieldView = false;
    ended = false;
    shotPlayed = true;
    steps = 0;
    elapsedTime = 0.0f;
    judge.reset();
    plan.plan(currentFieldGeometry(), speed, direction, elevation, startHeight);
    pathPoints = plan.pathPoints();
    pathTimes = plan.pathTimes();

    const int shot = fieldBallHost().getCurrentBatsmanShot();
    pushShot = shot == SHOT_DEFENCE || shot == SHOT_IDLE;
    FeilderManager* manager = FeilderManager::getInstance();
    manager->setFieldBall(this);
    if (!pushShot)
    {
        manager->pathPoints = &pathPoints;
        manager->pathTimes = &pathTimes;
        manager->InitiateFeildSystem();
    }
    enableUpdate(true);
    if (plan.isSixOnTheFull())
        fieldBallHost().setSixCommentary(direction);
    updateWithBowlingView();
}

void FieldBall::updateWithBowlingView()
{
    fieldView = false;
    if (ball)
        ball->setScale(1.0f);
    if (shadow)
        shadow->setScale(1.0f);
    placeForCurrentView();
}

bool FieldBall::updateWithFieldView()
{
    fieldView = true;
    if (ball)
        ball->setScale(0.8f);
    if (shadow)
        shadow->setScale(0.8f);
    // The ground track carries on from where the plan has it: the distance
    // flown so far is kept across the switch.
    if (isVisible() || moving)
        placeForCurrentView();
    // A ball that came to lie beyond the rope while the bowling view was shown
    // is judged now, so it never waits for a step that will not come.
    if (!moving && shotPlayed && !ended && !pushShot && isVisible())
        judgeBoundary();
    return true;
}

void FieldBall::enableUpdate(bool on)
{
    moving = on;
    setVisible(on);
}

void FieldBall::setBallNodePosition(const engine::Vec2& p)
{
    if (ball)
        ball->setPosition(engine::Vec2(0.0f, height));
    setPosition(p);
}

void FieldBall::placeForCurrentView()
{
    const float d = plan.distanceAt(steps);
    const float h = plan.heightAt(steps);
    if (fieldView)
    {
        height = h;
        setBallNodePosition(plan.origin() + plan.unit() * d);
    }
    else
    {
        height = 4.0f * (h - 2.5f) + 2.5f;
        setBallNodePosition(bowlingStart + plan.unit() * (4.0f * d));
    }
}

void FieldBall::updateBall()
{
    if (!moving)
        return;
    ++steps;
    elapsedTime = fieldrules::BallPlan::timeOfSteps(steps);
    placeForCurrentView();

    if (pushShot)
    {
        // A push starts no chase: it ends once it leaves the window or after 2 s,
        // even when it has come to rest before that.
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Vec2 p = getPosition();
        const bool left = p.x < 0.0f || p.y > win.height || p.x > win.width || p.y < 0.0f;
        if (left || elapsedTime > kPushLasts)
            endBall();
        return;
    }

    if (fieldView)
        judgeBoundary();
    if (ended)
        return;
    if (steps >= plan.totalSteps())
    {
        // The path has run out: the ball lies on its last point until a fielder
        // reaches it (or, beyond the rope, until the field view judges it).
        moving = false;
    }
}

void FieldBall::judgeBoundary()
{
    const fieldrules::BoundaryCall call = judge.step(plan, currentFieldGeometry(), steps);
    if (call != fieldrules::BoundaryCall::NONE)
    {
        engine::log("boundary");
        const bool six = call == fieldrules::BoundaryCall::SIX;
        if (PitchRunner* runner = fieldBallHost().getPitchRunner())
            runner->setBoundary(six ? 6 : 4);
        // The user's boundary tallies count only balls that are scored: not the
        // batting tutorial's.
        MainstateManager* state = MainstateManager::getInstance();
        if (state->getIsUserBatting() && state->gameTutorialRms.battingTutorialDone)
        {
            if (six)
                state->incrementSixes();
            else
                state->incrementFours();
        }
        if (Feilder* main = FeilderManager::getInstance()->mainFielder)
            main->ChangeFeilderState(FEILDER_IDLE);
    }
    if (!judge.hasCrossed() || ended)
        return;
    // A four ends on the crossing step; a six flies on to its first landing.
    const bool landedBeyond = !plan.segments().empty() && steps >= plan.segments().front().endStep;
    if (judge.call() == fieldrules::BoundaryCall::FOUR || landedBeyond)
    {
        const float distance = plan.distanceAt(steps);
        ended = true;
        enableUpdate(false);
        engine::log("ballTravelDistance = %f", distance);
        fieldBallHost().handleEvent(ballInPlay().outcome());
        fieldBallHost().setSixDistance(distance);
    }
}

void FieldBall::endBall()
{
    ended = true;
    enableUpdate(false);
    fieldBallHost().handleEvent(ballInPlay().outcome());
}
