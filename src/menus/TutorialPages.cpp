#include "menus/TutorialPages.h"

TutorialState* TutorialState::create()
{
    auto* layer = new TutorialState();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TutorialState::init()
{
    return initWithPages("art/selection/batting_tutorial_menu.png",
                         "art/selection/bowling_tutorial_menu.png", BackPlacement::BesidePage);
}
