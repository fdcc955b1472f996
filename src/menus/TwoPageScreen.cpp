/*
 * Builds a screen of two stacked pictures with one visible, and turns between them. Both pictures
 * stay children of the layer, so a turn only flips visibility: an arrow changes `pageIndex`, hides
 * `shownPage`, then shows the picture the index names. The back button and the back key end in the
 * same handler.
 */
#include "menus/TwoPageScreen.h"

#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "menus/BackToMainMenu.h"

using namespace engine;

bool TwoPageScreen::initWithPages(const char* firstPage, const char* secondPage,
                                  BackPlacement placement)
{
    if (!Layer::init())
        return false;

    pageIndex = 0;

    const Size win = Director::getInstance()->getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;

    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(cx, cy);
    addChild(background);

    const char* files[2] = {firstPage, secondPage};
    for (int i = 0; i < 2; ++i)
    {
        pages[i] = Sprite::create(files[i]);
        pages[i]->setPosition(cx, cy);
        pages[i]->setVisible(i == 0);
        addChild(pages[i]);
    }
    shownPage = pages[0];
    // The first picture's size alone places the arrows and the back button; a second picture of
    // another size would not move them.
    const Size ps = pages[0]->getContentSize();

    backButton = screenkit::backButton([this](Ref* sender) { onBackButton(sender); });
    const Size bs = backButton->getContentSize();
    if (placement == BackPlacement::BesidePage)
    {
        // For a button 100 wide the scaled width is 130 and its centre lies 84.5 left of the
        // page's edge, which leaves a gap of 19.5; the bottom edges line up.
        const float scale = 1.3f;
        backButton->setScale(scale);
        backButton->setPosition(cx - ps.width / 2 - 0.65f * bs.width * scale,
                                cy - ps.height / 2 + 0.5f * bs.height * scale);
    }
    else
    {
        backButton->setPosition(bs.width / 2, bs.height / 2);
    }

    leftArrow = menus::createPageArrow(false, cx - ps.width / 2 - 100, cy,
                                       [this](Ref* sender) { onLeftArrowButton(sender); });
    rightArrow = menus::createPageArrow(true, cx + ps.width / 2 + 100, cy,
                                        [this](Ref* sender) { onRightArrowButton(sender); });

    auto* menu = Menu::create(backButton, leftArrow, rightArrow, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);

    keys.listen([this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    return true;
}

void TwoPageScreen::onExit()
{
    // The listener's callback holds a bare `this`, so it must not outlive the layer's time on
    // screen.
    keys.stop();
    Layer::onExit();
}

void TwoPageScreen::onBackButton(Ref*)
{
    menus::leaveForMainMenu(leaving, keys);
}

void TwoPageScreen::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (engine::isBackKey(code) && engine::screenTakesKeys(this))
        onBackButton(nullptr);
}

void TwoPageScreen::onLeftArrowButton(Ref*)
{
    pageIndex = menus::turnPage(pageIndex, -1);
    // Hiding comes first because showCurrentSprite overwrites `shownPage`; the other way round the
    // new page would be hidden and the old one left showing.
    hidePreviousSprite();
    showCurrentSprite();
}

void TwoPageScreen::onRightArrowButton(Ref*)
{
    pageIndex = menus::turnPage(pageIndex, +1);
    hidePreviousSprite();
    showCurrentSprite();
}

void TwoPageScreen::hidePreviousSprite()
{
    if (shownPage)
        shownPage->setVisible(false);
}

void TwoPageScreen::showCurrentSprite()
{
    // The index is not checked here, so `pageIndex` must be 0 or 1.
    shownPage = pages[pageIndex];
    shownPage->setVisible(true);
}

// Leaves `pageIndex` and `shownPage` as they are, so showCurrentSprite brings the same page back.
void TwoPageScreen::hideAllSprites()
{
    pages[0]->setVisible(false);
    pages[1]->setVisible(false);
}
