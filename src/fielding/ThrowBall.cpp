/*
 * Flies a thrown ball along a straight ground line to the stumps while its height follows a
 * parabola. startBallThrow() works out direction, duration and arc, and each updateBall() call
 * advances them by 0.016 seconds until the ball drops below 5, when the host receives the ball's
 * outcome. The node moves along the ground and the ball sprite is raised inside it.
 */
#include "fielding/ThrowBall.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldingHost.h"
#include "fielding/Ground.h"
#include "play/BallInPlay.h"

ThrowBall* ThrowBall::create()
{
    return engine::createHelper(new (std::nothrow) ThrowBall());
}

bool ThrowBall::init()
{
    if (!engine::Node::init())
        return false;
    shadow = engine::Sprite::create("ingame/ball_shadow.png");
    addChild(shadow);
    ball = engine::Sprite::create("ingame/ball.png");
    addChild(ball);
    height = 5.0f;
    gravity = 9.8f;
    startHeight = 0.0f;
    return true;
}

void ThrowBall::setInitialPosition(float x, float y, float h)
{
    moving = false;
    startPoint = engine::Vec2(x, y);
    setPosition(startPoint);
    startHeight = h;
}

void ThrowBall::startBallThrow()
{
    FieldBall* fieldBall = FeilderManager::getInstance()->getFieldBall();
    // The field ball's position replaces the start point from setInitialPosition(), but
    // startHeight stays and lifts the whole arc.
    startPoint = fieldBall ? fieldBall->getPosition() : getPosition();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Ground* ground = fieldBallHost().getGround();
    const engine::Vec2 target(win.width / 2.0f,
                              win.height / 2.0f + (ground ? ground->getWicketPosition() : 185.0f));
    const engine::Vec2 d = target - startPoint;
    direction = std::atan2(d.y, d.x);
    if (direction < 0.0f)
        direction += 2.0f * 3.14159265f;
    const float degrees = direction / 0.0174532924f;
    engine::log("direction1111 = %f", degrees);
    engine::log("direction2222 = %f", degrees);
    engine::log("direction = %f", degrees);
    const float length = d.length();
    // Time and apex grow with distance between fixed bounds: a length of 1550 gives 1.625 seconds
    // and an apex of 112.5. The lower bound also keeps the divisions below off zero.
    flightTime =
        std::clamp((length - 100.0f) * (2.5f - 0.75f) / (3000.0f - 100.0f) + 0.75f, 0.75f, 2.5f);
    apex = std::clamp((length - 100.0f) * (150.0f - 75.0f) / (3000.0f - 100.0f) + 75.0f, 75.0f,
                      150.0f);
    // With these two values the arc peaks at apex halfway through flightTime and is back at its
    // starting height at the end.
    velocity = engine::Vec2(length / flightTime, 4.0f * apex / flightTime);
    gravity = 8.0f * apex / (flightTime * flightTime);
    time = 0.0f;
    distance = 0.0f;
    moving = true;
}

bool ThrowBall::updateBall()
{
    distance += velocity.x * 0.016f;
    currentPoint = startPoint + engine::Vec2(std::cos(direction), std::sin(direction)) * distance;
    // Must come before setBallNodePosition(), which reads height.
    height = startHeight + 5.0f + velocity.y * time - gravity / 2.0f * time * time;
    setBallNodePosition(currentPoint);
    if (height < 5.0f)
    {
        // Cleared before the event, so a throw started by the handler would keep its flag.
        moving = false;
        fieldBallHost().handleEvent(ballInPlay().outcome());
        return false;
    }
    time += 0.016f;
    return true;
}

void ThrowBall::enableUpdate(bool on)
{
    moving = on;
    setVisible(on);
}

void ThrowBall::setBallNodePosition(const engine::Vec2& p)
{
    if (ball)
        ball->setPosition(engine::Vec2(0.0f, height));
    setPosition(p);
}
