// Purchases and rewards looked at from every point where the game could be
// stopped: after each record put in place, the folder must hold either nothing
// of the purchase or all of it (the item with its price taken, the reward's coins
// with its claim), never the item, the player or the reward for nothing.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenusFixture.h"
#include "RecordCuts.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "menus/DailyRewardRules.h"
#include "menus/DailyRewardsMenu.h"
#include "menus/ManagePlayers.h"
#include "menus/ShopMenu.h"
#include "menus/TournamentSelection.h"

namespace {
// What the folder says about one purchase: the stored balance and whether the
// thing bought (or claimed) is stored.
using Stored = std::pair<int, bool>;

class PurchaseStopTest : public MenusTest
{
protected:
    void TearDown() override
    {
        recordio::setWriteObserver(nullptr);
        MenusTest::TearDown();
    }
    static UserStats storedStats()
    {
        UserStats stats;
        EXPECT_TRUE(SaveUtility::ReadUserStatsRMS(stats, 1));
        return stats;
    }
    // Runs `act` and reads the folder with `look` after every record it writes.
    static std::vector<Stored> stopsDuring(const std::function<void()>& act,
                                           const std::function<Stored()>& look)
    {
        std::vector<Stored> seen;
        recordio::waitUntilOnDisk();
        recordio::setWriteObserver([&](const std::string&) { seen.push_back(look()); });
        act();
        recordio::waitUntilOnDisk();
        recordio::setWriteObserver(nullptr);
        return seen;
    }
    // Each stop holds the balance before with nothing bought, or the balance
    // after with the purchase; the last one the purchase.
    static void expectWhole(const std::vector<Stored>& stops, int before, int after)
    {
        ASSERT_FALSE(stops.empty());
        for (size_t i = 0; i < stops.size(); ++i)
        {
            const Stored& s = stops[i];
            EXPECT_TRUE(s == Stored(before, false) || s == Stored(after, true))
                << "stop " << i << ": " << s.first << " coins, bought " << s.second;
        }
        EXPECT_EQ(stops.back(), Stored(after, true));
    }
};
}  // namespace

TEST_F(PurchaseStopTest, TheShopsItemAndItsPriceAreOneSave)
{
    setCoins(60000);
    manager()->switchState(STATE_SHOP_MENU, TRANSITION_NONE, 2);
    frames(1);
    ShopMenu* shop = screen<ShopMenu>();
    ASSERT_NE(shop, nullptr);
    const auto stops = stopsDuring([&] { tapItem(shop->getNoBallBuyButton()); },
                                   [] {
                                       const UserStats s = storedStats();
                                       return Stored(s.coins, s.noBallLimitStatus == 1);
                                   });
    expectWhole(stops, 60000, 10000);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(PurchaseStopTest, ADailyRewardsCoinsAndItsClaimAreOneSave)
{
    openScreen(STATE_MAIN_MENU);
    DailyRewardsMenu* panel = DailyRewardsMenu::create();
    ASSERT_NE(panel, nullptr);
    screen<MainMenuSelection>()->addChild(panel, 20);
    const int today = daily::civilDate(2026, 3, 9);
    panel->setToday(today);
    const int start = manager()->getUserEarnedCoins();
    const auto stops = stopsDuring(
        [&] { tapItem(panel->getCollectButton()); },
        [&] {
            const UserStats s = storedStats();
            return Stored(s.coins, s.dailyRewardDay == today && s.dailyRewardStreak == 1);
        });
    expectWhole(stops, start, start + 50);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(PurchaseStopTest, ACupsUnlockAndItsPriceAreOneSave)
{
    setCoins(3000);
    openScreen(STATE_TOURNAMENT_SELECTION);
    TournamentSelection* selection = screen<TournamentSelection>();
    ASSERT_NE(selection, nullptr);
    selection->onLeagueButton(nullptr);  // the Champions Trophy, 3000 coins
    const auto stops =
        stopsDuring([&] { selection->onUnlockWithCoinsAsiaCup(nullptr); },
                    [] {
                        const UserStats s = storedStats();
                        return Stored(s.coins, s.itemPurchaseStatus[ITEM_CHAMPIONS_TROPHY] ==
                                                   ITEM_UNLOCKED_WITH_COINS);
                    });
    expectWhole(stops, 3000, 0);
    EXPECT_EQ(stops.size(), 1u);
}

// The own squad and the coins are two records, saved as one step: stopped after
// every file call of its saves, the next start finds the new player with his
// price paid, or neither.
TEST_F(PurchaseStopTest, ANewOwnPlayerIsWholeOrNotAtAllWhereverTheGameStops)
{
    auto stored = [] {
        recordio::waitUntilOnDisk();
        MultiplayerUserOwnedTeam team;
        EXPECT_TRUE(SaveUtility::readUserOwnedMultiplayerPlayersData("multiplayer_user_team_data",
                                                                     team, 1));
        return Stored(storedStats().coins, records::slotName(team, 10) == "Newcomer");
    };
    int cut = 0;
    for (;; ++cut)
    {
        SCOPED_TRACE("cut after file call " + std::to_string(cut));
        recordio::waitUntilOnDisk();
        recordio::forgetUnsavedForTests();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        MainstateManager::resetInstanceForTests();
        setCoins(5000);
        manager()->setInternetConnectionAvailable(true);
        openScreen(STATE_MAIN_MENU);
        screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
        frames(1);
        ASSERT_NE(screen<ManagePlayers>(), nullptr);
        freeTheLastSquadRow();
        ManagePlayers* editor = ManagePlayers::create();
        ASSERT_NE(editor, nullptr);
        editor->nodeSwitch(1);
        editor->getNameField()->setString("Newcomer");
        ASSERT_EQ(stored(), Stored(5000, false));

        TestFileCalls calls(cut);
        recordio::setFileCalls(&calls);
        editor->onDoneButton(nullptr);
        stopTheGame();

        MainstateManager::resetInstanceForTests();
        manager();  // the next start
        const Stored after = stored();
        EXPECT_TRUE(after == Stored(5000, false) || after == Stored(4800, true))
            << after.first << " coins, player stored " << after.second;
        if (!calls.wasCut())
        {
            EXPECT_EQ(after, Stored(4800, true));
            break;
        }
    }
    EXPECT_GT(cut, 10);
}
