// The shop: its pages and tabs, the coin items, the rewarded video as the
// desktop Java side grants or refuses it, the message panel and leaving.
#include "MenusFixture.h"
#include "core/JavaBridge.h"
#include "fielding/ManualFieldSetting.h"
#include "menus/ShopMenu.h"
#include "menus/ShopRules.h"

namespace {
class ShopTest : public MenusTest
{
protected:
    ShopMenu* openShop(int extra = -1)
    {
        manager()->switchState(STATE_SHOP_MENU, TRANSITION_NONE, extra);
        frames(1);
        ShopMenu* s = screen<ShopMenu>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // The visible pages, as letters: C coins, P power shot, N no ball, F fielder.
    static std::string shownPages(ShopMenu* s)
    {
        std::string out;
        if (s->getCoinsPage()->isVisible())
            out += "C";
        if (s->getPowerShotPage()->isVisible())
            out += "P";
        if (s->getNoBallPage()->isVisible())
            out += "N";
        if (s->getFielderPage()->isVisible())
            out += "F";
        return out;
    }
    static std::string litHighlights(ShopMenu* s)
    {
        std::string out;
        if (s->getEarnCoinsHighlight()->isVisible())
            out += "C";
        if (s->getPowerShotHighlight()->isVisible())
            out += "P";
        if (s->getNoBallHighlight()->isVisible())
            out += "N";
        if (s->getFielderHighlight()->isVisible())
            out += "F";
        return out;
    }
};

TEST(ShopRulesTest, PurchasesAndPages)
{
    struct Case
    {
        int balance;
        bool owned;
        shop::Purchase expected;
    };
    const Case cases[] = {
        {50000, false, shop::Purchase::Buy},         {49999, false, shop::Purchase::NotEnoughCoins},
        {0, false, shop::Purchase::NotEnoughCoins},  {2000000000, false, shop::Purchase::Buy},
        {50000, true, shop::Purchase::AlreadyOwned},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shop::decidePurchase(c.balance, c.owned), c.expected) << c.balance;
    // The shop has the coins page (0), the no-ball page (2) and the fielder page (3).
    const struct
    {
        int page;
        bool shown;
    } pages[] = {{-2, false}, {-1, false}, {0, true},  {1, false},
                 {2, true},   {3, true},   {4, false}, {5, false}};
    for (const auto& c : pages) EXPECT_EQ(shop::isShopPage(c.page), c.shown) << c.page;
    EXPECT_EQ(shop::rewardMessage(REWARD_AD_SUCCESS), "You Earned 25 Coins");
    EXPECT_EQ(shop::rewardMessage(REWARD_AD_FAILED), "Video Not Available");
    EXPECT_EQ(shop::rewardMessage(REWARD_AD_NONE), "");
}

TEST_F(ShopTest, OpensOnTheCoinsPageAndTheTabsSwitchPagesAndHighlights)
{
    ShopMenu* s = openShop();
    EXPECT_EQ(s->getCurrentTab(), 0);
    EXPECT_EQ(shownPages(s), "C");
    EXPECT_EQ(litHighlights(s), "C");
    EXPECT_EQ(s->getCoinsLabel()->getString(),
              MainstateManager::convertIntToString(manager()->getUserEarnedCoins()));
    EXPECT_GE(javaCalls("sendScreenReport"), 1);

    tapItem(s->getNoBallTab());
    EXPECT_EQ(s->getCurrentTab(), 2);
    EXPECT_EQ(shownPages(s), "N");
    EXPECT_EQ(litHighlights(s), "N");
    tapItem(s->getFielderTab());
    EXPECT_EQ(s->getCurrentTab(), 3);
    EXPECT_EQ(shownPages(s), "F");
    EXPECT_EQ(litHighlights(s), "F");
    tapItem(s->getEarnCoinsTab());
    EXPECT_EQ(shownPages(s), "C");
    EXPECT_EQ(clicks(), 0);  // tabs are silent
}

TEST_F(ShopTest, TheSwitchExtraPicksAPageAndNumbersWithoutOneAreIgnored)
{
    struct Case
    {
        int extra;
        int tab;
        const char* page;
    };
    const Case cases[] = {{2, 2, "N"}, {0, 0, "C"}, {1, 0, "C"}, {3, 0, "C"}, {-1, 0, "C"}};
    for (const Case& c : cases)
    {
        ShopMenu* s = openShop(c.extra);
        EXPECT_EQ(s->getCurrentTab(), c.tab) << c.extra;
        EXPECT_EQ(shownPages(s), c.page) << c.extra;
        EXPECT_EQ(litHighlights(s), c.page) << c.extra;
    }
    // Called directly, the fielder page exists too; page 1 does not.
    ShopMenu* s = openShop();
    s->showCurrentNode(3);
    EXPECT_EQ(shownPages(s), "F");
    s->showCurrentNode(1);
    EXPECT_EQ(shownPages(s), "F");
    EXPECT_EQ(s->getCurrentTab(), 3);
}

TEST_F(ShopTest, BuyingTheNoBallLimitChargesOnceAndOnlyWithEnoughCoins)
{
    setCoins(49999);
    ShopMenu* s = openShop(2);
    tapItem(s->getNoBallBuyButton());
    EXPECT_EQ(manager()->userStats.noBallLimitStatus, 0);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 49999);
    EXPECT_TRUE(s->getNotificationPanel()->isVisible());
    EXPECT_EQ(s->getNotificationLabel()->getString(), "You Do Not Have Enough Coins");
    EXPECT_FALSE(s->getNoBallPage()->isVisible());  // the page hides under the message
    tapItem(s->getCloseNotificationButton());
    EXPECT_FALSE(s->getNotificationPanel()->isVisible());
    EXPECT_TRUE(s->getNoBallPage()->isVisible());

    setCoins(100000);
    tapItem(s->getNoBallBuyButton());
    EXPECT_EQ(manager()->userStats.noBallLimitStatus, 1);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 50000);
    EXPECT_EQ(s->getCoinsLabel()->getString(), "50000");
    EXPECT_FALSE(s->getNotificationPanel()->isVisible());  // a purchase shows no message

    // Bought once is bought: no second charge.
    tapItem(s->getNoBallBuyButton());
    EXPECT_EQ(manager()->getUserEarnedCoins(), 50000);
    EXPECT_EQ(s->getNotificationLabel()->getString(), "You Already Own This Item");

    // Saved with the user stats.
    MainstateManager::resetInstanceForTests();
    EXPECT_EQ(manager()->userStats.noBallLimitStatus, 1);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 50000);
}

TEST_F(ShopTest, PurchaseHandlersActOnlyForTagZero)
{
    setCoins(60000);
    ShopMenu* s = openShop();
    engine::Node* other = engine::Node::create();
    other->setTag(2);
    s->onBuyPowerShotButton(other);
    s->onBuyNoBallLimitButton(other);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 60000);
    // A balance of exactly the price buys the power shot and leaves nothing.
    setCoins(50000);
    s->onBuyPowerShotButton(s->getPowerShotBuyButton());
    EXPECT_EQ(manager()->userStats.powerShotStatus, 1);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 0);
    // As the next run reads it.
    EXPECT_EQ(savedUserStats().powerShotStatus, 1);
    EXPECT_EQ(savedUserStats().coins, 0);
}

TEST_F(ShopTest, RewardedVideoAsTheJavaSideGrantsOrRefusesIt)
{
    struct Case
    {
        bool granted;
        const char* message;
        int coins;
    };
    const Case cases[] = {{true, "You Earned 25 Coins", 25}, {false, "Video Not Available", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        MainstateManager::resetInstanceForTests();
        setCoins(0);
        // The Java side's answer to the video, as the desktop stand-in gives it:
        // through the bridge's reward callback.
        engine::JavaCall::setHandler([&c](const engine::JavaCallInfo& call) {
            if (call.method == "showRequestedRewardVideo")
                javabridge::rewardSuccess(c.granted);
            return engine::JavaResult{};
        });
        ShopMenu* s = openShop();
        tapItem(s->getWatchVideoButton());
        EXPECT_FALSE(s->getWatchVideoButton()->isEnabled());
        EXPECT_TRUE(s->isAwaitingVideo());
        EXPECT_EQ(javaCalls("showRequestedRewardVideo"), 1);
        frames(2);  // the answer reaches the engine thread, then the shop's poll
        EXPECT_EQ(s->getNotificationLabel()->getString(), c.message);
        EXPECT_TRUE(s->getNotificationPanel()->isVisible());
        EXPECT_FALSE(s->getCoinsPage()->isVisible());
        EXPECT_EQ(manager()->getUserEarnedCoins(), c.coins);
        EXPECT_EQ(s->getCoinsLabel()->getString(), std::to_string(c.coins));
        EXPECT_EQ(manager()->getIsRewardStatus(), REWARD_AD_NONE);
        EXPECT_TRUE(s->getWatchVideoButton()->isEnabled());
        EXPECT_FALSE(s->isAwaitingVideo());
        engine::JavaCall::setHandler({});
        engine::JavaCall::clearRecordedCalls();
    }
}

TEST_F(ShopTest, AVideoThatNeverAnswersGivesTheButtonBackAndALateOutcomeIsShownAfterTheNextTap)
{
    // No Java side answers the video call.
    ShopMenu* s = openShop();
    s->onFieldSelectionButton(nullptr);
    s->onWatchVideoButton(nullptr);
    frames(shop::kVideoWaitFrames - 2);
    EXPECT_FALSE(s->getWatchVideoButton()->isEnabled());
    frames(3);
    EXPECT_TRUE(s->getWatchVideoButton()->isEnabled());
    EXPECT_FALSE(s->isAwaitingVideo());

    // An outcome stored meanwhile is reported at the first frame after the tap,
    // over the page of the tab then selected.
    manager()->setRewardStatus(REWARD_AD_FAILED);
    frames(1);
    EXPECT_FALSE(s->getNotificationPanel()->isVisible());
    s->onWatchVideoButton(nullptr);
    frames(1);
    EXPECT_EQ(s->getNotificationLabel()->getString(), "Video Not Available");
    EXPECT_FALSE(s->getFielderPage()->isVisible());
    // Switching tabs under the message shows the new page; closing keeps it.
    s->onBowlingControlsShopButton(nullptr);
    s->onCloseNotification(nullptr);
    EXPECT_EQ(shownPages(s), "N");
}

TEST_F(ShopTest, TouchesAreClaimedOnlyOnTheFielderTabAndMoveAMarker)
{
    ShopMenu* s = openShop();
    auto* touch = new engine::Touch();
    EXPECT_FALSE(s->onTouchBegan(touch, nullptr));
    tapItem(s->getFielderTab());
    EXPECT_TRUE(s->onTouchBegan(touch, nullptr));
    touch->release();

    ManualFieldSetting* page = s->getFielderPage();
    engine::Sprite* marker = page->getMarker(4);
    const engine::Vec2 before = marker->getPosition();
    tapItem(marker);  // picks marker 4
    EXPECT_EQ(page->getSelectedFielder(), 4);
    const engine::Vec2 target =
        page->getGroundSprite()->convertToWorldSpace(before + engine::Vec2(60, 0));
    tap(target);
    EXPECT_TRUE(page->isMoving());
    frames(30);
    EXPECT_FALSE(page->isMoving());
    EXPECT_GT(page->getStoredPosition(4).x, before.x + 55);
}

TEST_F(ShopTest, BackButtonAndBackKeyLeaveOnceForTheMainMenu)
{
    ShopMenu* s = openShop();
    engine::clearLog();
    backKey();
    backKey();
    tapItem(s->getBackButton());
    EXPECT_TRUE(s->getIsLeaving());
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_EQ(clicks(), 1);
    seconds(0.5f);
    ASSERT_NE(screen<MainMenuSelection>(), nullptr);
    // The shop's key listeners (its own and the fielder page's) went with it: the
    // back key now reaches only the main menu, which opens its quit panel.
    backKey();
    EXPECT_TRUE(screen<MainMenuSelection>()->getQuitPanel()->isVisible());
    EXPECT_EQ(allSwitches(), 1);
}
}  // namespace
