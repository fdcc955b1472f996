/*
 * Builds a hidden board with a label on it, then counts the label up to the given distance, frame
 * by frame, once start has shown it.
 */
#include "match/SixMeterPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

void SixMeterPanel::build(Node& overlay)
{
    meter = Sprite::create("art/selection/six_meter.png");
    const Size ms = meter->getContentSize();
    meter->setPosition(ms.width, 150);
    overlay.addChild(meter);
    distanceLabel = Label::create("108 mts", "fonts/tahomabd.ttf", 30);
    distanceLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    distanceLabel->setPosition(0.8f * ms.width, 0.45f * ms.height);
    meter->addChild(distanceLabel);
    meter->setVisible(false);
}

void SixMeterPanel::start(float metres)
{
    distance = metres;
    shown = 0.0f;
    if (meter)
        meter->setVisible(true);
    counting = true;
}

void SixMeterPanel::step(float dt)
{
    if (!counting)
        return;
    // The pace grows with the distance, so a count lasts half a second whatever its length: for 90
    // metres, a frame of 0.1 seconds adds 18.
    shown += distance * dt * 2.0f;
    // Without the clamp the last frame could print more than the real distance.
    shown = std::clamp(shown, 0.0f, distance);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f mts", static_cast<double>(shown));
    distanceLabel->setString(text);
    if (shown >= distance)
        counting = false;
}

void SixMeterPanel::hide()
{
    if (meter)
        meter->setVisible(false);
}
