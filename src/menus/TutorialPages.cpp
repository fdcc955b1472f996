#include "menus/TutorialPages.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menus/BackToMainMenu.h"
#include "menus/MainMenuKeys.h"

using namespace engine;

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

TutorialState::~TutorialState()
{
    menus::removeKeyListener(keyListener);
}

bool TutorialState::init()
{
    if (!Layer::init())
        return false;

    pageIndex = 0;
    isLeaving = false;

    const Size win = Director::getInstance()->getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;

    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(cx, cy);
    addChild(background);

    pages[0] = Sprite::create("art/selection/batting_tutorial_menu.png");
    pages[0]->setPosition(cx, cy);
    addChild(pages[0]);

    pages[1] = Sprite::create("art/selection/bowling_tutorial_menu.png");
    pages[1]->setPosition(cx, cy);
    pages[1]->setVisible(false);
    addChild(pages[1]);

    const Node* p = pages[0];
    const Size ps = p->getContentSize();

    backButton = MenuItemImage::create("art/selection/back_button_normal.png",
                                       "art/selection/back_button_glow.png",
                                       [this](Ref* sender) { onBackButton(sender); });
    backButton->setScale(1.3f);
    const Size bs = backButton->getContentSize();
    // Just left of the page's lower left corner.
    backButton->setPosition(p->getPositionX() - ps.width / 2 - 0.65f * bs.width * 1.3f,
                            p->getPositionY() - ps.height / 2 + 0.5f * bs.height * 1.3f);

    leftArrow = menus::createPageArrow(false, cx - ps.width / 2 - 100, cy,
                                       [this](Ref* sender) { onLeftArrowButton(sender); });
    rightArrow = menus::createPageArrow(true, cx + ps.width / 2 + 100, cy,
                                        [this](Ref* sender) { onRightArrowButton(sender); });

    auto* menu = Menu::create(backButton, leftArrow, rightArrow, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);

    pages[0]->setVisible(true);
    shownPage = pages[0];

    keyListener = menus::addKeyListener(
        [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    return true;
}

void TutorialState::onExit()
{
    menus::removeKeyListener(keyListener);
    Layer::onExit();
}

void TutorialState::onBackButton(Ref*)
{
    menus::leaveForMainMenu(isLeaving, keyListener);
}

void TutorialState::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (menus::isBackKey(code) && menus::acceptsKeys(this))
        onBackButton(nullptr);
}

void TutorialState::onLeftArrowButton(Ref*)
{
    pageIndex = menus::turnPage(pageIndex, -1);
    hidePreviousSprite();
    showCurrentSprite();
}

void TutorialState::onRightArrowButton(Ref*)
{
    pageIndex = menus::turnPage(pageIndex, +1);
    hidePreviousSprite();
    showCurrentSprite();
}

void TutorialState::hidePreviousSprite()
{
    if (shownPage)
        shownPage->setVisible(false);
}

void TutorialState::showCurrentSprite()
{
    shownPage = pages[pageIndex];
    shownPage->setVisible(true);
}

void TutorialState::hideAllSprites()
{
    pages[0]->setVisible(false);
    pages[1]->setVisible(false);
}
