/*
 * Sets up TwoPageScreen with batting as page 0, then bowling as page 1.
 */
#include "menus/HelpScene.h"

MenuHelpScene* MenuHelpScene::create()
{
    return engine::createHelper(new (std::nothrow) MenuHelpScene());
}

bool MenuHelpScene::init()
{
    return initWithPages("art/batting_help.png", "art/bowling_help.png",
                         BackPlacement::ScreenCorner);
}
