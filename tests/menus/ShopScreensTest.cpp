// Pictures of the shop, the squad editor, the leaderboard and the daily bonus
// at 1280x720 (or 800x480), with long names and full balances, for a person to look at:
// set CRICKET_SCREENSHOT_DIR to a folder to have them written there.
#include <cstdlib>

#include "MenusFixture.h"
#include "core/SaveUtility.h"
#include "menus/DailyRewardsMenu.h"
#include "menus/FacebookLeaderboard.h"
#include "menus/ManagePlayers.h"
#include "menus/ShopMenu.h"
#include "sdl/SdlBackend.h"

namespace {
// Walks the shop, the squad editor, the leaderboard and the daily bonus in one run and saves a PNG
// at each stop, checking that screens open and files get written but not what the pictures show.
// SetUp chooses the size, opens an offscreen backend and raises the balance; the test body then
// prepares each screen's data and calls shot(). The stops build on each other: the edit made for
// one squad picture is what the next one tries to save, so their order matters.
class ShopScreensTest : public MenusTest
{
protected:
    void SetUp() override
    {
        MenusTest::SetUp();
        const char* dir = std::getenv("CRICKET_SCREENSHOT_DIR");
        // A skip here ends SetUp and the test body never runs, but TearDown still does, so close()
        // is also reached with a backend that was never opened.
        if (!dir || !*dir)
            GTEST_SKIP() << "set CRICKET_SCREENSHOT_DIR to write the pictures";
        dir_ = dir;
        // CRICKET_SCREENSHOT_SMALL=1: an 800x480 device, whose design size is 1280x768.
        const char* small = std::getenv("CRICKET_SCREENSHOT_SMALL");
        small_ = small && *small == '1';
        const int w = small_ ? 800 : 1280, h = small_ ? 480 : 720;
        director()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        // 800/1280 and 480/768 are both 0.625, so SHOW_ALL fills the frame without bars.
        if (small_)
            director()->setDesignResolutionSize(1280, 768, engine::ResolutionPolicy::SHOW_ALL);
        ASSERT_TRUE(backend_.openOffscreen(w, h));
        backend_.attachToDirector();
        manager()->incrementCoins(2147483647);
    }
    void TearDown() override
    {
        backend_.close();
        MenusTest::TearDown();
    }
    // Runs two frames first so that changes made just before the call are drawn. The size suffix
    // lets both sizes share one folder.
    void shot(const std::string& name)
    {
        frames(2);
        EXPECT_TRUE(
            backend_.saveScreenshot(dir_ + "/" + name + (small_ ? "_800x480" : "") + ".png"));
    }
    engine::SdlBackend backend_;
    std::string dir_;
    bool small_ = false;
};

TEST_F(ShopScreensTest, Pictures)
{
    manager()->switchState(STATE_SHOP_MENU, TRANSITION_NONE, -1);
    frames(1);
    ShopMenu* shop = screen<ShopMenu>();
    ASSERT_NE(shop, nullptr);
    shot("shop_coins");
    shop->onBowlingControlsShopButton(nullptr);
    shot("shop_no_ball");
    shop->onFieldSelectionButton(nullptr);
    shot("shop_fielder");
    shop->onPowerShotButton(nullptr);
    shot("shop_power_shot");
    shop->showNotification("You Do Not Have Enough Coins");
    shot("shop_message");

    MultiplayerUserOwnedTeam team = MainstateManager::defaultOwnedTeam();
    records::setSlotName(team, 0, "WWWWWWWWWW");
    records::setSlotName(team, 1, "Abhimanyu M");
    SaveUtility::saveUserOwnedMultiplayerPlayersData("multiplayer_user_team_data", team, 1);
    manager()->setInternetConnectionAvailable(true);
    openScreen(STATE_MAIN_MENU);
    screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
    frames(1);
    ManagePlayers* editor = screen<ManagePlayers>();
    ASSERT_NE(editor, nullptr);
    shot("squad_list");
    editor->getScrollView()->jumpToBottom();
    shot("squad_list_bottom");
    editor->getScrollView()->jumpToTop();
    editor->onUpdatePlayerButton(editor->getUpdateButton(0));
    // Eight steps of 5 take the default 50 to 90, a wide skill bar and a four-digit price.
    for (int i = 0; i < 8; ++i) editor->onUpdateBattingSkillsButton(nullptr);
    editor->onSetBowlerTypeOffSpinButton(nullptr);
    shot("squad_edit");
    // Leaves exactly 100 coins, less than even an edit without upgrades costs, so Done opens the
    // popup instead of saving.
    manager()->decrementCoins(manager()->getUserEarnedCoins() - 100);
    editor->onDoneButton(nullptr);
    shot("squad_popup");

    openScreen(STATE_MAIN_MENU);
    auto* board = FacebookLeaderboard::create();
    std::vector<FacebookScores> scores(4);
    const char* names[] = {"Rohit", "Bhuvaneshwar Kumar", "Ravichandran A", "Z"};
    for (int i = 0; i < 4; ++i)
    {
        scores[i].name = names[i];
        // The largest int lands in row 1, beside the longest name.
        scores[i].score = i == 1 ? 2147483647 : 1000 * (i + 1);
    }
    board->updateScores(scores);
    auto* scene = engine::Scene::create();
    scene->addChild(board);
    director()->replaceScene(scene);
    shot("leaderboard");

    openScreen(STATE_MAIN_MENU);
    auto* panel = DailyRewardsMenu::create();
    manager()->userStats.dailyRewardStreak = 3;
    panel->checkRewardDayStatus();
    screen<MainMenuSelection>()->addChild(panel, 20);
    shot("daily_reward");
}
}  // namespace
