#pragma once
// What every screen of the game shares, whichever layer it lives in: the
// button click, an image button, a menu at the origin, and the guard that
// lets a screen leave only once.
#include <functional>
#include <string>
#include <vector>

#include "engine/Menu.h"

namespace screenkit {

// The click every button of the game makes.
void playButtonClick();

// An image button whose handler receives the tapped item.
inline engine::MenuItemImage* imageButton(const std::string& normal, const std::string& selected,
                                          std::function<void(engine::Ref*)> onTap)
{
    return engine::MenuItemImage::create(normal, selected, std::move(onTap));
}

// The back button every screen shows (the arrow and its glow).
inline engine::MenuItemImage* backButton(std::function<void(engine::Ref*)> onTap)
{
    return imageButton("art/selection/back_button_normal.png", "art/selection/back_button_glow.png",
                       std::move(onTap));
}

// The back button in the bottom-left corner of the screen.
inline engine::MenuItemImage* cornerBackButton(std::function<void(engine::Ref*)> onTap)
{
    engine::MenuItemImage* button = backButton(std::move(onTap));
    const engine::Size s = button->getContentSize();
    button->setPosition(s.width / 2, s.height / 2);
    return button;
}

// A menu at the origin holding the given items, so the items' own positions
// are in the parent's space.
inline engine::Menu* menuOf(const std::vector<engine::MenuItem*>& items)
{
    auto* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    return menu;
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
