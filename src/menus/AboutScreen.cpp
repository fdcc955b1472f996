/*
 * Shows a still background with a back button, and sends both the button and the back key through
 * one leaving routine.
 */
#include "menus/AboutScreen.h"

#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Sprite.h"
#include "menus/BackToMainMenu.h"

using namespace engine;

About* About::create()
{
    return engine::createHelper(new (std::nothrow) About());
}

bool About::init()
{
    if (!Layer::init())
        return false;

    const Size win = Director::getInstance()->getWinSize();

    auto* background = Sprite::create("art/about_bg.png");
    // Half the window size puts the picture's position at the centre: a 1280 by 720 window gives
    // (640, 360).
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    // Back button in the screen's bottom-left corner.
    backButton = screenkit::cornerBackButton([this](Ref* sender) { onBackButton(sender); });
    auto* menu = Menu::create(backButton, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);

    keys.listen([this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    return true;
}

void About::onExit()
{
    // The key callback captures this, so listening ends before the base class takes the layer off
    // the stage.
    keys.stop();
    Layer::onExit();
}

void About::onBackButton(Ref*)
{
    menus::leaveForMainMenu(leaving, keys);
}

void About::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // The key counts only while this screen is the one taking keys. Passing null is fine because
    // onBackButton ignores its sender.
    if (engine::isBackKey(code) && engine::screenTakesKeys(this))
        onBackButton(nullptr);
}
