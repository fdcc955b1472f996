/*
 * Builds a hidden notice under the overlay and ties its visibility to the gameplay pause. One root
 * node carries the picture, text and buttons, so showing or hiding that node is enough for the
 * whole panel. build must run before the other methods, which use root and message unchecked. Both
 * show methods set the pause, and the close button lifts it.
 */
#include "match/NotificationPanel.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/MatchFlowHost.h"

using namespace engine;

void NotificationPanel::build(Node& overlay)
{
    const Size win = Director::getInstance()->getWinSize();
    root = Node::create();
    overlay.addChild(root);
    root->setVisible(false);
    auto* picture = Sprite::create("art/selection_bg.png");
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(0.7f);
    root->addChild(picture);
    const Size ps = picture->getContentSize();
    // The text box is 65% by 50% of the picture's unscaled size; the label hangs on root, not on
    // the picture, so the 0.7 scale does not shrink it.
    message = Label::create("WorldTour Notification", "fonts/ms_gothic.ttf", 35,
                            Size(0.65f * ps.width, 0.5f * ps.height), TextHAlignment::CENTER,
                            TextVAlignment::CENTER);
    message->setAnchorPoint(Vec2(0.5f, 0.5f));
    message->setPosition(picture->getPosition());
    root->addChild(message);

    auto* shop = ImageButton::create("art/world_map_menu_button_normal.png",
                                     "art/world_map_menu_button_glow.png",
                                     [this](Ref* sender) { onShopBtn(sender); });
    shop->setPosition(picture->getPositionX(), picture->getPositionY() - 100);
    auto* shopLabel = Label::create("Goto Shop", "fonts/ms_gothic.ttf", 25);
    shopLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    shopLabel->setPosition(shop->getContentSize().width / 2, shop->getContentSize().height / 2);
    shop->addChild(shopLabel);

    // The close button sits on the scaled panel's top right corner.
    auto* close = ImageButton::create("art/close_button.png", "art/close_button_glow.png",
                                      [this](Ref* sender) { onCloseNotification(sender); });
    close->setScale(0.8f);
    // getContentSize ignores scale, so the picture's 0.7 is applied by hand to find its visible
    // edges.
    const float sw = ps.width * 0.7f, sh = ps.height * 0.7f;
    const Size cs = close->getContentSize();
    // The button's centre sits a quarter of its scaled size inside the corner. With a picture 1000
    // wide and a button 80 wide, that is 350 - 16 = 334 to the right of the picture's centre.
    close->setPosition(picture->getPositionX() + sw / 2 - 0.25f * cs.width * 0.8f,
                       picture->getPositionY() + sh / 2 - 0.25f * cs.height * 0.8f);
    auto* menu = Menu::create(shop, close, nullptr);
    menu->setPosition(0, 0);
    root->addChild(menu);
}

void NotificationPanel::show(const std::string& text)
{
    flowHost().setPauseGameplayUpdate(true);
    root->setVisible(true);
    message->setString(text);
}

// The pause is set even when hiding, so a caller that passes false still has to let play go on by
// another route.
void NotificationPanel::showAsIs(bool show)
{
    flowHost().setPauseGameplayUpdate(true);
    root->setVisible(show);
}

// Leaves the pause and the notice as they are and goes straight to the shop state.
void NotificationPanel::onShopBtn(Ref*)
{
    CricketAudio::getInstance()->playFX("audio/button_sound.mp3", false, false);
    MainstateManager::getInstance()->switchState(STATE_SHOP_MENU, 0, 2);
}

void NotificationPanel::onCloseNotification(Ref*)
{
    flowHost().setPauseGameplayUpdate(false);
    root->setVisible(false);
}
