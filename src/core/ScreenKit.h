#pragma once
// What every screen of the game shares, whichever layer it lives in: the
// button click, image and back buttons, a menu at the origin, a touch listener
// bound to the screen's own handlers, and the guard that lets a screen leave
// only once.
#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"

namespace screenkit {

// The click every button of the game makes.
void playButtonClick();

// An image button whose handler receives the tapped item.
inline engine::ImageButton* imageButton(const std::string& normal, const std::string& selected,
                                        std::function<void(engine::Ref*)> onTap)
{
    return engine::ImageButton::create(normal, selected, std::move(onTap));
}

// The back button every screen shows (the arrow and its glow).
inline engine::ImageButton* backButton(std::function<void(engine::Ref*)> onTap)
{
    return imageButton("art/selection/back_button_normal.png", "art/selection/back_button_glow.png",
                       std::move(onTap));
}

// The back button in the bottom-left corner of the screen.
inline engine::ImageButton* cornerBackButton(std::function<void(engine::Ref*)> onTap)
{
    engine::ImageButton* button = backButton(std::move(onTap));
    const engine::Size s = button->getContentSize();
    button->setPosition(s.width / 2, s.height / 2);
    return button;
}

// A label never wider than `maxWidth`: a long name or a large balance is drawn
// smaller rather than over its neighbours. Call again after each setString.
inline void fitLabelWidth(engine::Label* label, float maxWidth)
{
    const float w = label->getContentSize().width;
    label->setScale(w > maxWidth && w > 0 && maxWidth > 0 ? maxWidth / w : 1.0f);
}

// A label that ends at least `gap` points before the left edge of the text
// drawn to its right in the same parent (a name before its figures): drawn
// smaller when its text would reach it. Call after both texts are set.
inline void fitLabelBefore(engine::Label* label, const engine::Label* next, float gap)
{
    const float nextLeft = next->getPositionX() - next->getAnchorPoint().x *
                                                      next->getContentSize().width *
                                                      next->getScaleX();
    const float rightShare = 1.0f - label->getAnchorPoint().x;
    if (rightShare <= 0)
        return;
    fitLabelWidth(label, (nextLeft - gap - label->getPositionX()) / rightShare);
}

// A menu at the origin holding the given items, so the items' own positions
// are in the parent's space.
inline engine::Menu* menuOf(const std::vector<engine::MenuButton*>& items)
{
    auto* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    return menu;
}

// A one-by-one touch listener that hands began, moved and ended to the
// target's own onTouchBegan, onTouchMoved and onTouchEnded. The caller adds
// it to the dispatcher.
template <typename T>
engine::TouchListener* touchListenerFor(T* target, bool swallow)
{
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [target](engine::Touch* t, engine::Event* e) {
        return target->onTouchBegan(t, e);
    };
    listener->onTouchMoved = [target](engine::Touch* t, engine::Event* e) {
        target->onTouchMoved(t, e);
    };
    listener->onTouchEnded = [target](engine::Touch* t, engine::Event* e) {
        target->onTouchEnded(t, e);
    };
    return listener;
}

// A screen that has asked for its next state ignores every further way out:
// its buttons, its back key and its timers all claim the same guard.
class LeaveOnce
{
public:
    // True the first time only.
    bool claim()
    {
        if (left)
            return false;
        left = true;
        return true;
    }
    bool hasLeft() const { return left; }

private:
    bool left = false;
};

}  // namespace screenkit
