/*
 * Declares a layer that keeps its pages as sibling nodes and remembers which one is chosen.
 * Builders fill the widget pointers, the tab handlers and showCurrentNode change the page, and
 * both buy handlers have buyItem to share. The inherited update schedule doubles as the sign that
 * a rewarded video is awaited, so the wait needs no flag of its own. The accessors hand out plain
 * pointers and state for inspection and change nothing.
 */
#pragma once
// The shop: two coin items for matches (the power shot and the no-ball limit),
// free coins for a watched rewarded video, and the manual fielder-placement map
// on a page of its own. Tabs switch the pages; a message panel reports failed
// purchases and video outcomes; back returns to the main menu.
#include <string>
#include <vector>

#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// A forward declaration is enough here because the header holds and returns just a pointer. Code
// that calls methods on the fielder page, or uses it as a Node, must include the class's own
// header.
class ManualFieldSetting;

class ShopMenu : public engine::Layer
{
public:
    // Page indices of `pages` and of showCurrentNode (1 has no page).
    enum ShopPage {
        // These numbers are indices and must agree with shop::isShopPage, which accepts 0, 2 and
        // 3. Renumbering one side alone would make a tab's page count as nonexistent.
        PAGE_COINS = 0,
        PAGE_NO_BALL = 2,
        PAGE_FIELDER = 3,
    };

    static ShopMenu* create();
    ~ShopMenu() override;

    void update(float dt) override;
    bool init() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // Selects a page as its tab does; numbers without a page are ignored.
    void showCurrentNode(int page);
    void hideAllNodes();
    void updateCoins();
    void showNotification(const std::string& text);
    void hideNotification();

    void onCoinsButton(engine::Ref* sender);
    void onBowlingControlsShopButton(engine::Ref* sender);
    void onFieldSelectionButton(engine::Ref* sender);
    void onPowerShotButton(engine::Ref* sender);
    void onBuyNoBallLimitButton(engine::Ref* sender);
    void onBuyPowerShotButton(engine::Ref* sender);
    void onWatchVideoButton(engine::Ref* sender);
    void onCloseNotification(engine::Ref* sender);
    void onBackButton(engine::Ref* sender);

    // ---- for tests and screenshots ----------------------------------------------------
    int getCurrentTab() const { return currentTab; }
    // True once the screen has begun to leave; it reads the same guard that keeps a second exit
    // from starting.
    bool getIsLeaving() const { return leaving.hasLeft(); }
    // Reads the layer's own update schedule. Scheduling update for another purpose, such as an
    // animation, would make this report a video wait that is not there.
    bool isAwaitingVideo() const { return isScheduledUpdate(); }
    engine::Node* getPageOnShow() const;
    engine::Node* getCoinsPage() const { return coinsPage; }
    engine::Node* getPowerShotPage() const { return powerShotPage; }
    engine::Node* getNoBallPage() const { return noBallPage; }
    // The type is incomplete in this header, so the pointer cannot be converted to Node here as
    // the other page getters' results are.
    ManualFieldSetting* getFielderPage() const { return fielderPage; }
    engine::Sprite* getNotificationPanel() const { return notificationPanel; }
    engine::Label* getNotificationLabel() const { return notificationLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Sprite* getEarnCoinsHighlight() const { return earnCoinsHighlight; }
    engine::Sprite* getPowerShotHighlight() const { return powerShotHighlight; }
    engine::Sprite* getNoBallHighlight() const { return noBallHighlight; }
    engine::Sprite* getFielderHighlight() const { return fielderHighlight; }
    engine::MenuButton* getNoBallBuyButton() const { return noBallBuyButton; }
    engine::MenuButton* getPowerShotBuyButton() const { return powerShotBuyButton; }
    engine::MenuButton* getWatchVideoButton() const { return watchVideoButton; }
    engine::MenuButton* getCloseNotificationButton() const { return closeNotificationButton; }
    engine::MenuButton* getBackButton() const { return backButton; }
    engine::MenuButton* getEarnCoinsTab() const { return earnCoinsTab; }
    engine::MenuButton* getNoBallTab() const { return noBallTab; }
    engine::MenuButton* getFielderTab() const { return fielderTab; }

private:
    // One builder per part of the screen.
    void buildHeader();
    void buildTabs();
    engine::Sprite* addPagePanel(engine::Node* page, const char* title, float x, float y,
                                 float scale);
    void buildCoinsPage();
    void buildPowerShotPage();
    void buildNoBallPage();
    void buildFielderPage();
    void buildNotification();
    // Takes number, page and highlight together because the three have to change as one; a
    // highlight left behind would mark a tab whose page is not shown.
    void selectTab(int tab, engine::Node* page, engine::Sprite* highlight);
    // One path for both items, which share the price of 50000; the flag tells them apart.
    void buyItem(engine::Ref* sender, bool powerShot);
    void stopAwaitingVideo();

    // Indexed by ShopPage, whose values have a gap at 1, so check a number with shop::isShopPage
    // before using it as an index.
    std::vector<engine::Node*> pages;
    // The first claim wins and later ones are refused, so a button and the back key arriving
    // together cannot both switch the state.
    screenkit::LeaveOnce leaving;
    std::string coinsText;
    // Starts at 0, which is PAGE_COINS.
    int currentTab = 0;
    // The widget pointers start as null, so the getters return null until the builders have run.
    engine::Sprite* earnCoinsHighlight = nullptr;
    engine::Sprite* powerShotHighlight = nullptr;
    engine::Sprite* noBallHighlight = nullptr;
    engine::Sprite* fielderHighlight = nullptr;
    engine::Sprite* notificationPanel = nullptr;
    // The empty braces set both entries to null.
    engine::Sprite* noBallCards[2] = {};
    engine::Label* coinsLabel = nullptr;
    engine::Label* notificationLabel = nullptr;
    engine::Node* coinsPage = nullptr;
    engine::Node* powerShotPage = nullptr;
    engine::Node* noBallPage = nullptr;
    ManualFieldSetting* fielderPage = nullptr;
    engine::MenuButton* powerShotBuyButton = nullptr;
    engine::MenuButton* noBallBuyButton = nullptr;
    engine::MenuButton* closeNotificationButton = nullptr;
    engine::MenuButton* watchVideoButton = nullptr;
    engine::KeyListenerOwner keyListener;
    engine::TouchListener* touchListener = nullptr;

    // Placement and the other widgets.
    engine::Sprite* container = nullptr;
    engine::Sprite* header = nullptr;
    engine::MenuButton* earnCoinsTab = nullptr;
    engine::MenuButton* noBallTab = nullptr;
    engine::MenuButton* fielderTab = nullptr;
    engine::MenuButton* powerShotTab = nullptr;
    engine::MenuButton* backButton = nullptr;
    float coinsLabelMaxWidth = 0.0f;
    // Counted in frames, not seconds: the limit of 625 in ShopRules.h comes to 10 s at a step of
    // 0.016 s.
    int videoWaitFrames = 0;
};
