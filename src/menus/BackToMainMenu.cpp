#include "menus/BackToMainMenu.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "menus/MainMenuKeys.h"

namespace menus {
void leaveForMainMenu(bool& isLeaving, engine::KeyListenerOwner& keys)
{
    if (isLeaving)
        return;
    isLeaving = true;
    CricketAudio::getInstance()->playFX("audio/button_sound.mp3", false, false);
    // Back to the main menu: there is no screen for any other return state.
    MainstateManager::getInstance()->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
    keys.stop();
}

engine::MenuItem* createPageArrow(bool pointsRight, float x, float y,
                                  std::function<void(engine::Ref*)> onTap)
{
    auto* arrow = engine::MenuItemImage::create("art/fixtures_back.png",
                                                "art/fixtures_back_glow.png", std::move(onTap));
    arrow->setPosition(x, y);
    if (pointsRight)
        arrow->setScale(-1.0f);
    return arrow;
}
}  // namespace menus
