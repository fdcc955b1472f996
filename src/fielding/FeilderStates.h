#pragma once
// The four things a fielder does: run to the ball, pick it up, throw it at the
// nearer stumps, catch it. Each is a state object of its fielder; every step
// is the match's fixed 0.016 s.
#include "engine/Types.h"
#include "fielding/FieldRules.h"

class CustomAnimation;

class FeilderBase
{
public:
    virtual ~FeilderBase() = default;
    // Set up towards the target (the argument is not read).
    virtual bool Init(int);
    // Set up with a given run time, stored in `time` first (the argument is not read).
    virtual bool Init(float);
    // One step; false when the state has finished.
    virtual bool UpdateFeilder() { return true; }
    virtual void InitState() = 0;
    virtual void ExitState() = 0;

    CustomAnimation* animation = nullptr;
    engine::Vec2 unitDirection;
    engine::Vec2 target;
    float time = 0.0f;
    float speed = fieldrules::RunMotion::kSpeed;
    float elapsed = 0.0f;
    bool active = false;
    engine::Vec2 startPosition;
    int direction = 7;
    bool stopFlag = false;

protected:
    engine::Vec2 nodePosition() const;
    void playArmature(int armature) const;
};

class Run : public FeilderBase
{
public:
    bool Init(int) override;
    bool Init(float) override;
    bool UpdateFeilder() override;
    void InitState() override;
    void ExitState() override;
    float getTimeToTarget() const { return time; }

private:
    fieldrules::RunMotion motion;
};

class Pick : public FeilderBase
{
public:
    bool Init(int) override { return true; }
    bool Init(float) override;
    void InitState() override;
    void ExitState() override {}  // empty on purpose: the state leaves nothing behind
};

class Caught : public FeilderBase
{
public:
    bool Init(int) override { return true; }
    bool Init(float) override;
    void InitState() override;
    void ExitState() override {}  // empty on purpose: the state leaves nothing behind
};

class Throw : public FeilderBase
{
public:
    bool Init(int) override { return true; }
    bool Init(float) override;
    bool UpdateFeilder() override;
    void InitState() override;
    void ExitState() override;
    void setBallNodePosition(const engine::Vec2& p);

    float flightTime = 0.55f;
    float apex = 25.0f;
    const fieldrules::ThrowFlight& getFlight() const { return flight; }

private:
    fieldrules::ThrowFlight flight;
    bool flying = false;
};
