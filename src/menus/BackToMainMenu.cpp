/*
 * Two helpers for the small menu screens: one leaves for the main menu, the other builds a
 * page-turning arrow.
 */
#include "menus/BackToMainMenu.h"

#include "core/MainstateManager.h"
#include "engine/KeyListenerOwner.h"

namespace menus {
void leaveForMainMenu(screenkit::LeaveOnce& leaving, engine::KeyListenerOwner& keys)
{
    // Claiming first means a press during the slide neither clicks again nor starts another
    // switch.
    if (!leaving.claim())
        return;
    screenkit::playButtonClick();
    // Back to the main menu: there is no screen for any other return state.
    MainstateManager::getInstance()->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
    keys.stop();
}

engine::MenuButton* createPageArrow(bool pointsRight, float x, float y,
                                    std::function<void(engine::Ref*)> onTap)
{
    auto* arrow = engine::ImageButton::create("art/fixtures_back.png", "art/fixtures_back_glow.png",
                                              std::move(onTap));
    arrow->setPosition(x, y);
    // Minus one flips both axes, which equals a turn of 180 degrees.
    if (pointsRight)
        arrow->setScale(-1.0f);
    return arrow;
}
}  // namespace menus
