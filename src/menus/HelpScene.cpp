#include "menus/HelpScene.h"

MenuHelpScene* MenuHelpScene::create()
{
    auto* layer = new MenuHelpScene();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MenuHelpScene::init()
{
    return initWithPages("art/batting_help.png", "art/bowling_help.png",
                         BackPlacement::ScreenCorner);
}
