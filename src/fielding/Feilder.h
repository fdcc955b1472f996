#pragma once
// One computer fielder of the field view: its figure (an animation wrapper of
// five armatures in eight facings, made by the pitch view), its four state
// objects, and the handler that turns its animations' frame events into the
// game's events: the ball picked up, thrown, or a catch given.
//
// The fielder is not a child of any node: the fielding manager steps it.
#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "fielding/FieldingTypes.h"
#include "play/CustomAnimation.h"

class FeilderBase;
class Run;
class Pick;
class Throw;
class Caught;

class Feilder : public engine::Layer, public CollisionCallBacks
{
public:
    Feilder();
    ~Feilder() override;
    bool init() override;

    // Installs this fielder as the listener of `animation`'s frame events.
    void setcolliosnCallback();
    // The figure the four states move and animate (also kept as `animation`).
    void setTargetFeilder(CustomAnimation* figure);
    // One fixed step, from the fielding manager.
    void update(float) override;
    void ChangeFeilderState(int state);
    void setFeilderState(FeilderBase* state);
    void setFeilderTargetEvents(const engine::Vec2& target);
    void setFeilderTargetEvents(const engine::Vec2& target, float time);

    void OnCollided(bool) override {}  // empty on purpose: a fielder's figure starts no hit test
    void OnFrameEventCalled(engine::Bone* bone, const std::string& eventName, int originFrameIndex,
                            int currentFrameIndex) override;

    // Facing of the move a -> b (0 left, 1 down, 2 up, 3 up-left, 4 down-left,
    // 5 down-right, 6 up-right, 7 right).
    static int getDirection(const engine::Vec2& from, const engine::Vec2& to);

    int getCurrentStateId() const { return stateId; }
    int getNextState() const { return nextState; }
    void setNextState(int state) { nextState = state; }
    int getRunDirection() const { return runDirection; }
    int getThrowDirection() const { return throwDirection; }
    void setRunDirection(int d) { runDirection = d; }
    void setThrowDirection(int d) { throwDirection = d; }
    engine::Vec2 getHomePosition() const { return homePosition; }
    engine::Vec2 getFigurePosition() const;
    FeilderBase* getCurrentState() const { return currentState; }
    // The frame-event binder, for a second figure of the same fielder (online).
    CricketCallBack<CollisionCallBacks>* getBinder() const { return binder; }

    static const engine::Vec2 st_right;
    static const engine::Vec2 st_up;

    CustomAnimation* animation = nullptr;
    FeilderBase* currentState = nullptr;
    Run* runState = nullptr;
    Pick* pickState = nullptr;
    Throw* throwState = nullptr;
    Caught* caughtState = nullptr;

private:
    void showIdle();
    bool isCatchVoid() const;

    std::int8_t stateId = 0;
    int nextState = FEILDER_IDLE;
    int runDirection = 7;
    int throwDirection = 7;
    engine::Vec2 homePosition;
    int currentDirection = 7;
    CricketCallBack<CollisionCallBacks>* binder = nullptr;
};

// A scene node that nothing creates.
class Fielder : public engine::Node
{
public:
    bool init() override { return engine::Node::init(); }
};
