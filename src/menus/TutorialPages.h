#pragma once
// The tutorial pages opened from the main menu's options: a batting page and a
// bowling page, one shown at a time, changed with two arrows; back returns to
// the main menu.
#include "menus/TwoPageScreen.h"

class TutorialState : public TwoPageScreen
{
public:
    static TutorialState* create();
    bool init() override;

    using TwoPageScreen::hideAllSprites;
    using TwoPageScreen::hidePreviousSprite;
    using TwoPageScreen::showCurrentSprite;
};
