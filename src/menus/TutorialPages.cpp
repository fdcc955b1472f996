/*
 * Hands the batting and bowling pictures to the shared two-page screen, which does the rest.
 */
#include "menus/TutorialPages.h"

TutorialState* TutorialState::create()
{
    return engine::createHelper(new (std::nothrow) TutorialState());
}

bool TutorialState::init()
{
    return initWithPages("art/selection/batting_tutorial_menu.png",
                         "art/selection/bowling_tutorial_menu.png", BackPlacement::BesidePage);
}
