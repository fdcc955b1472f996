/*
 * Makes the pause button and later puts it on screen, as two steps: create must come before
 * attach, which uses the button unchecked, while show tolerates a missing one.
 */
#include "match/PauseButtonPanel.h"

#include "engine/Director.h"
#include "engine/Menu.h"

using namespace engine;

void PauseButtonPanel::create(std::function<void()> onTap)
{
    const Size win = Director::getInstance()->getWinSize();
    pause = ImageButton::create("art/pause_btn.png", "art/pause_btn.png",
                                [tap = std::move(onTap)](Ref*) { tap(); });
    const Size ps = pause->getContentSize();
    // Moving the centre in by half the button's size puts its edges flush with the top right
    // corner of the window.
    pause->setPosition(win.width - ps.width / 2, win.height - ps.height / 2);
}

void PauseButtonPanel::attach(Node& overlay, bool online)
{
    auto* menu = Menu::create(pause, nullptr);
    menu->setPosition(0, 0);
    overlay.addChild(menu);
    if (online)
        pause->setVisible(false);
}

void PauseButtonPanel::show(bool visible)
{
    if (pause)
        pause->setVisible(visible);
}
