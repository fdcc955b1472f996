/*
 * Runs the shop screen: tabs that switch pages, two items sold for coins, a rewarded video and a
 * message panel laid over the pages. init builds the parts in a fixed order, because later
 * builders read positions and buttons made by earlier ones. currentTab and the pages' visibility
 * are the shared state, changed by the tab handlers and consulted by the message panel and the
 * touch handlers. A purchase goes from a Buy button through buyItem to the saved profile and back
 * to the coins label. Waiting for a video is done by polling in update, which is scheduled only
 * between a tap and its outcome or timeout.
 */
#include "menus/ShopMenu.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Log.h"
#include "fielding/ManualFieldSetting.h"
#include "menus/BackToMainMenu.h"
#include "menus/ScreenHelpers.h"
#include "menus/ShopRules.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/ms_gothic.ttf";
const char* const kRes = "art/shop_menu_res/";

std::string res(const char* name)
{
    return std::string(kRes) + name;
}

// A tab's name, written across its picture.
void caption(Node* tab, const char* text)
{
    // The caption becomes a child of the picture it names, so it shows and hides with it. Centred
    // and limited to the width less 20, it keeps 10 free on either side.
    auto* label = Label::create(text, "fonts/tahomabd.ttf", 22);
    label->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
    menus::fitLabelWidth(label, tab->getContentSize().width - 20);
    tab->addChild(label);
}
}  // namespace

ShopMenu* ShopMenu::create()
{
    return engine::createHelper(new (std::nothrow) ShopMenu());
}

ShopMenu::~ShopMenu()
{
    // The listener's callback holds a bare this pointer, so it must be stopped before the object
    // goes. onExit normally has done so already, and this covers a shop that never got that far.
    keyListener.stop();
    // Gives back the reference taken by retain in buildTabs. The pointer can still be null if init
    // stopped before the tabs were built.
    if (powerShotTab)
        powerShotTab->release();
}

bool ShopMenu::init()
{
    if (!Layer::init())
        return false;
    // This agrees with the builders: the coins page is the one page not hidden at creation, and
    // its highlight is the one created visible.
    currentTab = PAGE_COINS;

    const Size win = Director::getInstance()->getWinSize();
    auto* background = Sprite::create("art/fixtures_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    buildHeader();

    // The pages, the message panel and the tabs are all placed relative to the container, so it
    // comes before them.
    container = Sprite::create(res("shop_menu_container_bg.png"));
    container->setPosition(win.width / 2 + 80, win.height / 2 - 50);
    addChild(container);

    buildCoinsPage();
    buildPowerShotPage();
    buildNoBallPage();
    buildFielderPage();
    // It comes after the pages so that the panel is drawn over them, and before buildTabs, which
    // puts the panel's close button into the common menu.
    buildNotification();
    buildTabs();

    keyListener.listen(
        [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    touchListener = screenkit::touchListenerFor(this, false);
    Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);

    // The slot not assigned below stays null, so code walking this list has to test for null. The
    // power-shot page is not in the list and is handled separately wherever pages are hidden.
    pages.assign(4, nullptr);
    pages[PAGE_COINS] = coinsPage;
    pages[PAGE_NO_BALL] = noBallPage;
    pages[PAGE_FIELDER] = fielderPage;
    return true;
}

void ShopMenu::onExit()
{
    // Stopped as the screen leaves, so a key released afterwards no longer reaches it.
    keyListener.stop();
    Layer::onExit();
}

// ---- builders ------------------------------------------------------------------------------

void ShopMenu::buildHeader()
{
    const Size win = Director::getInstance()->getWinSize();
    header = Sprite::create("art/fixtures_header.png");
    const Size hs = header->getContentSize();
    // The centre stands four header heights above the middle: in a window 720 high, a header of 80
    // lies at 680 and just touches the top edge.
    header->setPosition(win.width / 2, win.height / 2 + 4 * hs.height);
    addChild(header);

    auto* title = Label::create("Shop", kFont, 40);
    title->setPosition(hs.width / 2, hs.height / 2);
    header->addChild(title);

    auto* display = Sprite::create("art/main_menu/tovi_mainmenu_coins_button_normal.png");
    const Size ds = display->getContentSize();
    // Lines up the right edges: a header 1280 wide at x 640 and a display 200 wide put the display
    // at 1180, so both end at 1280.
    display->setPosition(header->getPositionX() + hs.width / 2 - ds.width / 2,
                         header->getPositionY() + 5);
    addChild(display);

    coinsLabel = Label::create(" ", kFont, 35);
    coinsLabel->setAnchorPoint(Vec2(0, 0.5f));
    coinsLabel->setPosition(120, ds.height / 2 - 5);
    // The number starts at 120 and must stop 12 before the display's right edge, so a display 300
    // wide leaves 168. This has to be set before updateCoins, which fits the text to it.
    coinsLabelMaxWidth = ds.width - 120 - 12;
    display->addChild(coinsLabel);
    updateCoins();
}

void ShopMenu::buildTabs()
{
    const Vec2 c = container->getPosition();
    const Size cs = container->getContentSize();

    earnCoinsTab =
        menus::imageButton(res("shop_menu_earncoins_btn.png"), res("shop_menu_earncoins_glow.png"),
                           [this](Ref* s) { onCoinsButton(s); });
    const Size t0 = earnCoinsTab->getContentSize();
    // The first tab sits flush in the container's top left corner, and the other tabs are chained
    // from it.
    earnCoinsTab->setPosition(c.x - cs.width / 2 + t0.width / 2,
                              c.y + cs.height / 2 - t0.height / 2);

    // A tab right of another: on its line, at the neighbour's x + half its
    // width + 0.44 of its own width.
    auto rightOf = [](MenuButton* left, MenuButton* tab) {
        // A factor of 0.5 would make the tabs touch; 0.44 lets them overlap by 6 percent of the
        // tab's width. With a left tab 200 wide at x 100, an equally wide tab goes to 100 + 100 +
        // 88 = 288 and starts at 188, 12 inside its neighbour.
        tab->setPosition(left->getPositionX() + left->getContentSize().width / 2 +
                             0.44f * tab->getContentSize().width,
                         left->getPositionY());
    };
    noBallTab =
        menus::imageButton(res("shop_menu_no_ball_normal.png"), res("shop_menu_no_ball_glow.png"),
                           [this](Ref* s) { onBowlingControlsShopButton(s); });
    rightOf(earnCoinsTab, noBallTab);
    fielderTab =
        menus::imageButton(res("shop_menu_no_ball_normal.png"), res("shop_menu_no_ball_glow.png"),
                           [this](Ref* s) { onFieldSelectionButton(s); });
    rightOf(noBallTab, fielderTab);
    backButton = screenkit::cornerBackButton([this](Ref* s) { onBackButton(s); });

    // Built but put in no menu: nothing shows the power-shot tab.
    powerShotTab =
        menus::imageButton(res("shop_menu_powershot_btn.png"), res("shop_menu_powershot_glow.png"),
                           [this](Ref* s) { onPowerShotButton(s); });
    // It still needs a position although no menu holds it, because its highlight below copies it.
    powerShotTab->setPosition(noBallTab->getPosition());
    powerShotTab->retain();  // kept by the screen itself, released with it

    addChild(
        menus::menuOf({earnCoinsTab, noBallTab, fielderTab, backButton, closeNotificationButton}));

    // Makes the glow of a selected tab as a sprite of its own. It is added after the menu and so
    // covers the tab beneath, which is why the glows need captions too.
    auto highlight = [this](const char* picture, MenuButton* tab, bool shown) {
        auto* glow = Sprite::create(res(picture));
        glow->setPosition(tab->getPosition());
        glow->setVisible(shown);
        addChild(glow);
        return glow;
    };
    earnCoinsHighlight = highlight("shop_menu_earncoins_glow.png", earnCoinsTab, true);
    powerShotHighlight = highlight("shop_menu_powershot_glow.png", powerShotTab, false);
    noBallHighlight = highlight("shop_menu_no_ball_glow.png", noBallTab, false);
    fielderHighlight = highlight("shop_menu_powershot_glow.png", fielderTab, false);
    // The fielder tab wears the no-ball tab's pictures and its glow is the
    // power-shot one, so every tab and glow says in words what it is.
    caption(earnCoinsTab, "EARN COINS");
    caption(noBallTab, "NO BALL");
    caption(fielderTab, "FIELDERS");
    caption(powerShotTab, "POWER SHOT");
    caption(earnCoinsHighlight, "EARN COINS");
    caption(powerShotHighlight, "POWER SHOT");
    caption(noBallHighlight, "NO BALL");
    caption(fielderHighlight, "FIELDERS");
}

// Adds a titled panel to a page and returns it, so that the caller can place its contents. The
// returned sprite's content size is unscaled: a caller working in page coordinates has to multiply
// it by the scale.
Sprite* ShopMenu::addPagePanel(Node* page, const char* title, float x, float y, float scale)
{
    auto* panel = Sprite::create(res("shop_menu_content_bg.png"));
    panel->setPosition(x, y);
    panel->setScale(scale);
    page->addChild(panel);
    const Size ps = panel->getContentSize();

    // The header lies along the panel's top edge, inside it, at the panel's scale.
    auto* strip = Sprite::create(res("shop_menu_header.png"));
    const Size hs = strip->getContentSize();
    strip->setPosition(ps.width / 2, ps.height - hs.height / 2);
    // The strip must remain the panel's first child, since buildCoinsPage fetches it as the front
    // of the child list.
    panel->addChild(strip);
    auto* text = Label::create(title, kFont, 25);
    text->setTextColor(Rgba(0, 0, 0, 255));
    text->setPosition(hs.width / 2 - 50, hs.height / 2 + 3);
    strip->addChild(text);
    return panel;
}

void ShopMenu::buildCoinsPage()
{
    const Vec2 c = container->getPosition();
    const Size cs = container->getContentSize();
    coinsPage = Node::create();
    // Page and layer share the same origin, so positions taken from the container can be used
    // unchanged for the page's children.
    coinsPage->setPosition(0, 0);
    addChild(coinsPage);

    // Never added to the scene: it only supplies the panel picture's width, which is needed to
    // work out the x at which the real panel is created.
    auto* probe = Sprite::create(res("shop_menu_content_bg.png"));
    const float pw = probe->getContentSize().width;
    // The 0.65 leaves a margin of 0.15 panel widths at the container's right edge. For a container
    // 900 wide at 720 and a panel 400 wide, x is 720 + 450 - 260 = 910 and the panel ends at 1110,
    // 60 short of 1170.
    Sprite* panel =
        addPagePanel(coinsPage, "Get Free Coins", c.x + cs.width / 2 - 0.65f * pw, c.y, 1.0f);
    const Size ps = panel->getContentSize();

    auto* icon = Sprite::create(res("shop_menu_getcoins_icon.png"));
    auto* strip = panel->getChildren().front();
    // Strip and icon are both children of the panel, so the icon can be measured from the strip's
    // right end in the same coordinates.
    icon->setPosition(strip->getPositionX() + strip->getContentSize().width / 2 -
                          0.75f * icon->getContentSize().width,
                      strip->getPositionY());
    panel->addChild(icon);
    (void)ps;

    watchVideoButton = menus::imageButton(res("shop_menu_watch_video_btn.png"),
                                          res("shop_menu_watch_video_glow.png"),
                                          [this](Ref* s) { onWatchVideoButton(s); });
    watchVideoButton->setPosition(
        panel->getPositionX(),
        panel->getPositionY() - 0.1f * watchVideoButton->getContentSize().height);
    coinsPage->addChild(menus::menuOf({watchVideoButton}));
}

void ShopMenu::buildPowerShotPage()
{
    // The page starts hidden, and onPowerShotButton is the handler that selects it.
    const Vec2 c = container->getPosition();
    powerShotPage = Node::create();
    powerShotPage->setPosition(0, 0);
    powerShotPage->setVisible(false);
    addChild(powerShotPage);

    const float scale = 1.3f;
    Sprite* panel = addPagePanel(powerShotPage, "Power Shot", c.x, c.y - 20, scale);
    const Size ps = panel->getContentSize();

    auto* card = Sprite::create(res("power_shot_with_coins.png"));
    const Size cs = card->getContentSize();
    // The first two terms give the left edge of the scaled panel. For a panel 800 wide at 720 with
    // scale 1.3 that is 720 - 520 = 200, and a card 200 wide then lies at 200 + 100 + 368 = 668.
    card->setPosition(
        panel->getPositionX() - ps.width / 2 * scale + cs.width / 2 + 1.84f * cs.width,
        panel->getPositionY() - 20);
    powerShotPage->addChild(card);

    powerShotBuyButton =
        menus::imageButton(res("shop_menu_buy_now_btn.png"), res("shop_menu_buy_now_glow.png"),
                           [this](Ref* s) { onBuyPowerShotButton(s); });
    powerShotBuyButton->setScale(scale);
    const Size bs = powerShotBuyButton->getContentSize();
    powerShotBuyButton->setPosition(card->getPositionX(),
                                    card->getPositionY() - cs.height / 2 + 0.85f * bs.height);
    // Tag 0, the tag the purchase handler acts on: should the page ever be
    // shown, its Buy Now button buys the power shot.
    powerShotBuyButton->setTag(0);
    powerShotPage->addChild(menus::menuOf({powerShotBuyButton}));

    auto* icon = Sprite::create(res("shop_menu_buycoins_icon.png"));
    icon->setPosition(
        powerShotBuyButton->getPositionX() - bs.width / 2 + 0.75f * icon->getContentSize().width,
        powerShotBuyButton->getPositionY());
    powerShotPage->addChild(icon);
}

void ShopMenu::buildNoBallPage()
{
    const Vec2 c = container->getPosition();
    noBallPage = Node::create();
    noBallPage->setPosition(0, 0);
    noBallPage->setVisible(false);
    addChild(noBallPage);

    const float scale = 1.3f;
    Sprite* panel = addPagePanel(noBallPage, "No Ball", c.x, c.y - 20, scale);
    const Size ps = panel->getContentSize();

    const char* cards[2] = {"shop_menu_no_ball_default.png", "shop_menu_no_ball_coins.png"};
    // Lays the cards side by side, the first with a margin of 0.15 of its width. From a panel edge
    // at 200, cards 200 wide get the centres 330 and 530.
    for (int k = 0; k < 2; ++k)
    {
        noBallCards[k] = Sprite::create(res(cards[k]));
        const Size cs = noBallCards[k]->getContentSize();
        noBallCards[k]->setPosition(
            panel->getPositionX() - ps.width / 2 * scale + 0.65f * cs.width + k * cs.width,
            panel->getPositionY() - 20);
        noBallPage->addChild(noBallCards[k]);
    }

    noBallBuyButton =
        menus::imageButton(res("shop_menu_buy_now_btn.png"), res("shop_menu_buy_now_glow.png"),
                           [this](Ref* s) { onBuyNoBallLimitButton(s); });
    // buyItem ignores a sender whose tag is not 0, so without this line's value the button would
    // do nothing.
    noBallBuyButton->setTag(0);
    const Size bs = noBallBuyButton->getContentSize();
    const Size c1 = noBallCards[1]->getContentSize();
    // The button belongs to the second card, the one with the coins, and stands just above its
    // lower edge.
    noBallBuyButton->setPosition(
        noBallCards[1]->getPositionX(),
        noBallCards[1]->getPositionY() - c1.height / 2 + 0.65f * bs.height);
    auto* icon = Sprite::create(res("shop_menu_buycoins_icon.png"));
    icon->setScale(0.8f);
    icon->setPosition(0.85f * icon->getContentSize().width, bs.height / 2);
    // As a child of the button the icon is placed in the button's own coordinates and moves with
    // it.
    noBallBuyButton->addChild(icon);
    noBallPage->addChild(menus::menuOf({noBallBuyButton}));
}

void ShopMenu::buildFielderPage()
{
    const Vec2 c = container->getPosition();
    // This page is a screen element with touch handling of its own; the shop's touch handlers pass
    // touches on to it while its tab is selected.
    fielderPage = ManualFieldSetting::create();
    fielderPage->setPosition(0, 0);
    fielderPage->setVisible(false);
    addChild(fielderPage);
    fielderPage->getGroundSprite()->setPosition(c.x, c.y - 30);
    // The panel goes under the ground picture (which stands at z 1).
    addPagePanel(fielderPage, "Set Fielder Position", c.x, c.y - 20, 1.3f);
}

void ShopMenu::buildNotification()
{
    notificationPanel = Sprite::create("tutorial/tutorial_transparent_bg.png");
    notificationPanel->setPosition(container->getPosition());
    notificationPanel->setVisible(false);
    addChild(notificationPanel);
    const Size ps = notificationPanel->getContentSize();

    // The fixed text box keeps 40 free on each side of the panel. The first text hardly matters,
    // as showNotification sets the message each time it opens the panel.
    notificationLabel = Label::create("You do not have enough coins", kFont, 35,
                                      Size(ps.width - 80, ps.height - 80), TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
    notificationLabel->setPosition(ps.width / 2, ps.height / 2);
    notificationPanel->addChild(notificationLabel);

    // The button gets no parent here; buildTabs adds it to the menu later in the same init. It is
    // therefore placed in the layer's coordinates and must be shown and hidden separately from the
    // panel.
    closeNotificationButton =
        menus::imageButton("art/close_button_glow.png", "art/close_button.png",
                           [this](Ref* s) { onCloseNotification(s); });
    const float scale = 0.85f;
    closeNotificationButton->setScale(scale);
    const Size bs = closeNotificationButton->getContentSize();
    // The content size ignores the scale, hence the factor: a button 100 wide at 0.85 is centred
    // 42.5 inside the panel's right edge, so the two edges meet.
    closeNotificationButton->setPosition(
        notificationPanel->getPositionX() + ps.width / 2 - bs.width * scale / 2,
        notificationPanel->getPositionY() + ps.height / 2 - bs.height * scale / 2);
    closeNotificationButton->setVisible(false);
}

// ---- pages and tabs --------------------------------------------------------------------------

Node* ShopMenu::getPageOnShow() const
{
    // onPowerShotButton stores PAGE_NO_BALL as the current tab as well, so only the page's
    // visibility tells the two apart.
    if (currentTab == PAGE_NO_BALL && powerShotPage->isVisible())
        return powerShotPage;
    // The index is checked against the list, but the slot found may itself be null; both callers
    // test the result.
    if (currentTab >= 0 && currentTab < static_cast<int>(pages.size()))
        return pages[currentTab];
    return nullptr;
}

void ShopMenu::hideAllNodes()
{
    for (Node* page : pages)
        if (page)
            page->setVisible(false);
}

// Switches page by number and keeps page, currentTab and highlights in step. The number is checked
// before anything is hidden, so a bad one leaves the screen as it was.
void ShopMenu::showCurrentNode(int page)
{
    if (!shop::isShopPage(page))
    {
        engine::log("ShopMenu: no page %d, the shop stays on page %d", page, currentTab);
        return;
    }
    hideAllNodes();
    // hideAllNodes does not reach this page, because it is not in the list.
    powerShotPage->setVisible(false);
    pages[page]->setVisible(true);
    currentTab = page;
    earnCoinsHighlight->setVisible(page == PAGE_COINS);
    powerShotHighlight->setVisible(false);
    noBallHighlight->setVisible(page == PAGE_NO_BALL);
    fielderHighlight->setVisible(page == PAGE_FIELDER);
}

// Shows the page and the glow that match the given pointers and hides the others in the same pass.
// The tab number comes separately because two pages share one.
void ShopMenu::selectTab(int tab, Node* page, Sprite* highlight)
{
    currentTab = tab;
    // The cast gives the braced list a single element type, which the loop needs to deduce it. The
    // pages are named here because the pages list lacks the power-shot one.
    for (Node* p : {coinsPage, powerShotPage, noBallPage, static_cast<Node*>(fielderPage)})
        p->setVisible(p == page);
    for (Sprite* h : {earnCoinsHighlight, powerShotHighlight, noBallHighlight, fielderHighlight})
        h->setVisible(h == highlight);
}

void ShopMenu::onCoinsButton(Ref*)
{
    selectTab(PAGE_COINS, coinsPage, earnCoinsHighlight);
}

void ShopMenu::onBowlingControlsShopButton(Ref*)
{
    selectTab(PAGE_NO_BALL, noBallPage, noBallHighlight);
}

void ShopMenu::onFieldSelectionButton(Ref*)
{
    selectTab(PAGE_FIELDER, fielderPage, fielderHighlight);
}

void ShopMenu::onPowerShotButton(Ref*)
{
    selectTab(PAGE_NO_BALL, powerShotPage, powerShotHighlight);
}

// ---- coins and items ---------------------------------------------------------------------------

void ShopMenu::updateCoins()
{
    // Reads the balance anew rather than keeping a count here, so it must be called after whatever
    // changes the coins.
    coinsText =
        MainstateManager::convertIntToString(MainstateManager::getInstance()->getUserEarnedCoins());
    menus::setFittedString(coinsLabel, coinsText, coinsLabelMaxWidth);
}

void ShopMenu::buyItem(Ref* sender, bool powerShot)
{
    auto* item = dynamic_cast<Node*>(sender);
    // A null sender fails the cast and is ignored, as is a button whose tag is not 0.
    if (!item || item->getTag() != 0)
        return;
    MainstateManager* state = MainstateManager::getInstance();
    // A status of 1 means owned, the same value the purchase below writes.
    const bool owned =
        powerShot ? state->userStats.powerShotStatus == 1 : state->userStats.noBallLimitStatus == 1;
    switch (shop::decidePurchase(state->getUserEarnedCoins(), owned))
    {
        case shop::Purchase::Buy:
            // The item and its price in one save of the profile.
            state->buyWithCoins(shop::kItemPrice, [powerShot](UserStats& stats) {
                // The callback only marks the item as owned; the price is handed to buyWithCoins
                // beside it and is not subtracted here.
                if (powerShot)
                    stats.powerShotStatus = 1;
                else
                    stats.noBallLimitStatus = 1;
            });
            // The label does not follow the balance by itself, so it is refreshed after the
            // purchase.
            updateCoins();
            break;
        case shop::Purchase::NotEnoughCoins:
            showNotification(shop::kNotEnoughCoins);
            break;
        case shop::Purchase::AlreadyOwned:
            // Bought once is bought: nothing is charged again.
            showNotification(shop::kAlreadyOwned);
            break;
    }
}

void ShopMenu::onBuyNoBallLimitButton(Ref* sender)
{
    buyItem(sender, false);
}

void ShopMenu::onBuyPowerShotButton(Ref* sender)
{
    buyItem(sender, true);
}

// ---- rewarded video ----------------------------------------------------------------------------

void ShopMenu::onWatchVideoButton(Ref*)
{
    // Disabled while waiting, so a second tap cannot ask for another video or restart the count.
    watchVideoButton->setEnabled(false);
    // Counts the update calls of this wait only. With a limit of 3 the wait would end in the third
    // call that finds no outcome.
    videoWaitFrames = 0;
    // update needs to run only during the wait; stopAwaitingVideo unschedules it again.
    scheduleUpdate();
    MainstateManager::getInstance()->onShowRewardedVideoAd();
}

void ShopMenu::stopAwaitingVideo()
{
    // The common end of a wait, used for an outcome and for a timeout, so that the button is never
    // offered while polling goes on.
    unscheduleUpdate();
    watchVideoButton->setEnabled(true);
}

void ShopMenu::update(float)
{
    MainstateManager* state = MainstateManager::getInstance();
    // The outcome is not delivered by a call to the shop; it is read from the state once per
    // update. An empty message means there is nothing to report yet.
    const int status = state->getIsRewardStatus();
    const std::string message = shop::rewardMessage(status);
    if (!message.empty())
    {
        showNotification(message);
        // This re-reads the balance for the label; no coins are added here.
        if (status == REWARD_AD_SUCCESS)
            updateCoins();
        // Marks the outcome as consumed. Left in place, it would be reported again at the first
        // update after the next tap.
        state->setRewardStatus(REWARD_AD_NONE);
        stopAwaitingVideo();
        return;
    }
    // A video that never reports back gives the button back after a while; an
    // outcome that comes later is shown after the next tap.
    if (++videoWaitFrames >= shop::kVideoWaitFrames)
    {
        engine::log("ShopMenu: no video outcome, the watch-video button is offered again");
        // The status is left alone here, which is what lets a late outcome be found after the next
        // tap.
        stopAwaitingVideo();
    }
}

// ---- message panel
// -------------------------------------------------------------------------------

void ShopMenu::showNotification(const std::string& text)
{
    // The page is hidden under the message while currentTab stays unchanged, because
    // hideNotification looks the page up through it again.
    if (Node* page = getPageOnShow())
        page->setVisible(false);
    notificationPanel->setVisible(true);
    closeNotificationButton->setVisible(true);
    notificationLabel->setString(text);
}

void ShopMenu::hideNotification()
{
    if (Node* page = getPageOnShow())
        page->setVisible(true);
    notificationPanel->setVisible(false);
    closeNotificationButton->setVisible(false);
}

void ShopMenu::onCloseNotification(Ref*)
{
    hideNotification();
}

// ---- touches and leaving
// ---------------------------------------------------------------------------

bool ShopMenu::onTouchBegan(Touch* touch, Event* event)
{
    // Only the fielder page uses touches. The moved and ended handlers have no tab check of their
    // own and rely on this refusal.
    if (currentTab != PAGE_FIELDER)
        return false;
    // The page's own answer is not used: on this tab the touch is claimed in any case, so its
    // moves and its end are passed on too.
    fielderPage->onTouchBegan(touch, event);
    return true;
}

void ShopMenu::onTouchMoved(Touch* touch, Event* event)
{
    fielderPage->onTouchMoved(touch, event);
}

void ShopMenu::onTouchEnded(Touch* touch, Event* event)
{
    fielderPage->onTouchEnded(touch, event);
}

void ShopMenu::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // The key counts only while this screen is the one taking keys. It then takes the same way out
    // as the button, which does not look at its sender.
    if (engine::isBackKey(code) && engine::screenTakesKeys(this))
        onBackButton(nullptr);
}

void ShopMenu::onBackButton(Ref*)
{
    // One leaving flag for the button and the key; the shop returns to the main menu.
    menus::leaveForMainMenu(leaving, keyListener);
}
