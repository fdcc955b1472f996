#pragma once
// A thrown ball of its own (two pictures like the field ball's) that flies from
// the field ball to the striker's stumps of the bowling view. The fielders'
// throws use their own flight; nothing in the game makes one of these.
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
}

class ThrowBall : public engine::Node
{
public:
    static ThrowBall* create();
    bool init() override;

    void setInitialPosition(float x, float y, float height);
    void startBallThrow();
    // One fixed step; false once the ball has come down (the ball is then dead).
    bool updateBall();
    void enableUpdate(bool on);
    bool getIsUpdate() const { return moving; }
    float getBallHeight() const { return height; }
    void setBallNodePosition(const engine::Vec2& p);

    float getFlightTime() const { return flightTime; }
    float getApex() const { return apex; }
    float getDirection() const { return direction; }

private:
    engine::Sprite* ball = nullptr;
    engine::Sprite* shadow = nullptr;
    bool moving = false;
    float height = 5.0f;
    float time = 0.0f;
    float direction = 0.0f;
    float distance = 0.0f;
    float gravity = 9.8f;
    engine::Vec2 startPoint;
    engine::Vec2 currentPoint;
    engine::Vec2 velocity;
    float startHeight = 0.0f;
    float flightTime = 0.0f;
    float apex = 0.0f;
};
