/*
 * Shows a countdown as two sibling nodes, a dial and a label. build must run first, since the
 * other methods use both pointers unchecked.
 */
#include "match/CountdownPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

void CountdownPanel::build(Node& overlay)
{
    dial = Sprite::create("art/selection/count_down_timer_bg.png");
    overlay.addChild(dial);
    dial->setVisible(false);
    seconds = Label::create("1", "fonts/ms_gothic.ttf", 45);
    seconds->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The label isn't a child of the dial, so it stays upright while the dial turns, and display
    // has to move both.
    seconds->setPosition(dial->getPosition());
    seconds->setVisible(false);
    overlay.addChild(seconds);
}

void CountdownPanel::display(Vec2 position, bool show)
{
    dial->setPosition(position);
    seconds->setPosition(position);
    dial->setVisible(show);
    seconds->setVisible(show);
    // Each call adds 10 degrees, so 36 calls make a full turn.
    dial->setRotation(dial->getRotation() + 10.0f);
}

void CountdownPanel::setText(const std::string& text)
{
    seconds->setString(text);
}
