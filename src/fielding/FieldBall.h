#pragma once
// The struck ball. At the hit it plans its whole ground path (every landing
// point and time) and from then on it is stepped along exactly that plan, by
// the match's fixed step, until a fielder stops it, it crosses the rope, or,
// for a push that starts no chase, it leaves the window or runs for 2 s.
//
// It lives in two scales: while the batsman's shot animation plays it is drawn
// in the bowling view from the bat, four times as far and as high; from the
// switch to the field view on it is drawn on the top-down ground from the
// striker's wicket. Both draw the same planned flight.
#include <vector>

#include "engine/Node.h"
#include "fielding/FieldRules.h"

namespace engine {
class Sprite;
}

class FieldBall : public engine::Node
{
public:
    static FieldBall* create();
    bool init() override;

    void setInitialPosition(float x, float y, float height);
    // speed in the bowling view's scale; direction and elevation in degrees.
    void playShot(float speed, float direction, float elevation);
    // One fixed step; nothing while not moving.
    void updateBall();
    // The switch to the field view (the batsman's shot animation has ended).
    bool updateWithFieldView();
    void updateWithBowlingView();
    void enableUpdate(bool on);
    bool getIsUpdate() const { return moving; }
    void setBallNodePosition(const engine::Vec2& p);
    void setBallNodePosition(float x, float y) { setBallNodePosition(engine::Vec2(x, y)); }

    float getElapsedTime() const { return elapsedTime; }
    float getBallDirection() const { return plan.direction(); }
    float getBallHeight() const { return height; }
    const std::vector<float>& getBallBouncingTime() const { return plan.bounceTimes(); }
    int getRunsTaken() const { return runsTaken; }

    const fieldrules::BallPlan& getPlan() const { return plan; }
    bool getIsFieldView() const { return fieldView; }
    // The ball has been dead from its own side (boundary, or the end of a push).
    bool getHasEnded() const { return ended; }
    // The planned path ran out inside the rope: the ball lies still, shown,
    // waiting for a fielder.
    bool getIsResting() const { return !moving && isVisible() && !ended && shotPlayed; }
    // The ball's ground position in the field view, whatever view is shown.
    engine::Vec2 getFieldPosition() const { return plan.pointAt(steps); }
    int getSteps() const { return steps; }

    // Read by the fielding manager; rebuilt only by the next playShot.
    std::vector<engine::Vec2> pathPoints;
    std::vector<float> pathTimes;
    float elapsedTime = 0.0f;

private:
    void placeForCurrentView();
    void judgeBoundary();
    void endBall();

    fieldrules::BallPlan plan;
    fieldrules::BoundaryJudge judge;
    engine::Sprite* ball = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::Vec2 bowlingStart;  // the bat, where the bowling view's track starts
    float startHeight = 0.0f;
    float height = 5.0f;
    int steps = 0;
    int runsTaken = 0;
    bool moving = false;
    bool fieldView = false;
    bool ended = false;
    bool shotPlayed = false;
    bool pushShot = false;  // defence or the idle stance: no chase, no boundary
};
