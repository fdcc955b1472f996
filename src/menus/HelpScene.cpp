#include "menus/HelpScene.h"

#include "engine/Director.h"
#include "menus/BackToMainMenu.h"
#include "menus/MainMenuKeys.h"

using namespace engine;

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

MenuHelpScene::~MenuHelpScene()
{
    menus::removeKeyListener(keyListener);
}

bool MenuHelpScene::init()
{
    if (!Layer::init())
        return false;

    currentPage = 0;
    isLeaving = false;

    const Size win = Director::getInstance()->getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;

    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(cx, cy);
    addChild(background);

    battingHelp = Sprite::create("art/batting_help.png");
    battingHelp->setPosition(cx, cy);
    addChild(battingHelp);
    previousSprite = battingHelp;

    bowlingHelp = Sprite::create("art/bowling_help.png");
    bowlingHelp->setPosition(cx, cy);
    bowlingHelp->setVisible(false);
    addChild(bowlingHelp);

    backButton = MenuItemImage::create("art/selection/back_button_normal.png",
                                       "art/selection/back_button_glow.png",
                                       [this](Ref* sender) { onBackButton(sender); });
    const Size bs = backButton->getContentSize();
    backButton->setPosition(bs.width / 2, bs.height / 2);

    const float helpWidth = bowlingHelp->getContentSize().width;
    leftArrow = menus::createPageArrow(false, cx - helpWidth / 2 - 100, cy,
                                       [this](Ref* sender) { onLeftArrowButton(sender); });
    rightArrow = menus::createPageArrow(true, cx + helpWidth / 2 + 100, cy,
                                        [this](Ref* sender) { onRightArrowButton(sender); });

    auto* menu = Menu::create(backButton, leftArrow, rightArrow, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);

    keyListener = menus::addKeyListener(
        [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    return true;
}

void MenuHelpScene::onExit()
{
    menus::removeKeyListener(keyListener);
    Layer::onExit();
}

void MenuHelpScene::onBackButton(Ref*)
{
    menus::leaveForMainMenu(isLeaving, keyListener);
}

void MenuHelpScene::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (menus::isBackKey(code) && menus::acceptsKeys(this))
        onBackButton(nullptr);
}

void MenuHelpScene::onLeftArrowButton(Ref*)
{
    currentPage = menus::turnPage(currentPage, -1);
    showCurrentSprite();
    hidePreviousSprite();
}

void MenuHelpScene::onRightArrowButton(Ref*)
{
    currentPage = menus::turnPage(currentPage, +1);
    showCurrentSprite();
    hidePreviousSprite();
}

void MenuHelpScene::showCurrentSprite()
{
    if (currentPage == 0)
    {
        battingHelp->setVisible(true);
        previousSprite = bowlingHelp;
    }
    else
    {
        bowlingHelp->setVisible(true);
        previousSprite = battingHelp;
    }
}

void MenuHelpScene::hidePreviousSprite()
{
    if (previousSprite)
        previousSprite->setVisible(false);
}
