#pragma once
// The marker on the pitch where the next delivery bounces: it glides to the
// point the pitch view chooses (fixed 0.016 s steps), can be placed directly,
// and once the point is fixed it freezes and shrinks a hundredth per engine
// frame down to 0.65.
#include "engine/Node.h"

class CustomAnimation;

class PitchPointer : public engine::Node
{
public:
    static PitchPointer* create();
    ~PitchPointer() override;
    bool init() override;
    void update(float dt) override;

    void setNextPoint(float x, float y);
    void updatePitchPointer();
    void setPitchPointerPosition(float x, float y) { setPosition(engine::Vec2(x, y)); }
    engine::Size getPitchPointerSize() const { return pointerSize; }
    void onPitchPointerFixed();
    void startPitchPointer();
    void showPitchPointer(bool show);

    engine::Vec2 getTargetPoint() const { return targetPoint; }
    engine::Vec2 getPointerVelocity() const { return pointerVelocity; }
    CustomAnimation* getPointerAnimation() const { return pointerAnimation; }

private:
    engine::Vec2 pointerVelocity;
    engine::Vec2 targetPoint;
    engine::Size pointerSize;
    CustomAnimation* pointerAnimation = nullptr;
};
