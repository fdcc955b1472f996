#pragma once
// The timing dial of the overlay: its pointer sits at the centre for a
// perfectly timed shot and moves right for a late one, left for an early one,
// in proportion to the error, up to the dial's edge.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class BatsmanTiming : public engine::Layer
{
public:
    static BatsmanTiming* create();
    bool init() override;

    // error in seconds (not negative); the batsman's timing window scales it.
    void setTimer(float error, bool late);
    void resetBatsmanTiming();

    // The pointer's offset for an error within a window.
    static float pointerOffset(float halfWidth, float error, float maxTiming);

    engine::Sprite* getPointer() const { return pointer; }
    engine::Sprite* getDial() const { return dial; }
    engine::Vec2 getPointerRestPosition() const { return pointerRestPosition; }
    float getHalfWidth() const { return halfWidth; }

private:
    float halfWidth = 0.0f;
    engine::Vec2 pointerRestPosition;
    engine::Sprite* pointer = nullptr;
    engine::Sprite* dial = nullptr;
};
