#pragma once
// The help scene: a batting help picture and a bowling help picture, one shown
// at a time, changed with two arrows; back returns to the main menu.
#include "menus/TwoPageScreen.h"

class MenuHelpScene : public TwoPageScreen
{
public:
    static MenuHelpScene* create();
    bool init() override;

    using TwoPageScreen::hidePreviousSprite;
    using TwoPageScreen::showCurrentSprite;

    // For tests.
    engine::Sprite* getBattingHelp() const { return getPage(0); }
    engine::Sprite* getBowlingHelp() const { return getPage(1); }
    int getCurrentPage() const { return getPageIndex(); }
};
