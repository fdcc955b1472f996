/*
 * Shows how early or late a shot was by sliding a pointer across a dial. init places both sprites
 * and stores the rest position and half width that setTimer needs. setTimer scales the error by
 * the batsman's timing window, and resetBatsmanTiming recentres the pointer.
 */
#include "play/BatsmanTiming.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "play/Batsman.h"
#include "play/BattingMatch.h"

BatsmanTiming* BatsmanTiming::create()
{
    return engine::createHelper(new (std::nothrow) BatsmanTiming());
}

bool BatsmanTiming::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    dial = engine::Sprite::create("ingame/timer.png");
    // A missing picture still counts as success, so the layer exists without a dial.
    if (!dial)
        return true;
    const engine::Size size = dial->getContentSize();
    dial->setPosition(engine::Vec2(window.width - size.width - 30.0f,
                                   window.height - size.height * 1.5f - 10.0f));
    addChild(dial);
    pointerRestPosition = engine::Vec2(size.width / 2.0f, size.height / 2.0f + 5.0f);
    pointer = engine::Sprite::create("ingame/timer_pointer.png");
    if (pointer)
    {
        pointer->setPosition(pointerRestPosition);
        dial->addChild(pointer);
    }
    halfWidth = size.width * 0.5f;
    return true;
}

float BatsmanTiming::pointerOffset(float halfWidth, float error, float maxTiming)
{
    // Written as a negation so that a NaN window also gives full deflection.
    if (!(maxTiming > 0.0f) || !std::isfinite(error))
        return halfWidth;
    // With half width 100, an error of 0.1 in a 0.25 window gives 40; negative errors give 0.
    return std::clamp(halfWidth * error / maxTiming, 0.0f, halfWidth);
}

void BatsmanTiming::setTimer(float error, bool late)
{
    engine::log("time = %f", error);
    if (!pointer)
        return;
    float window = 0.25f;
    if (Batsman* batsman = timingDialMatch().batsman())
        window = batsman->getBatsmanMaxTiming();
    const float offset = pointerOffset(halfWidth, error, window);
    // Measured from the rest position, so repeated calls do not add up.
    pointer->setPositionX(late ? pointerRestPosition.x + offset : pointerRestPosition.x - offset);
}

void BatsmanTiming::resetBatsmanTiming()
{
    if (pointer)
        pointer->setPosition(pointerRestPosition);
}
