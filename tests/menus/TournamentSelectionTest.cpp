// The tournament selection: locked and unlocked cards, the coin unlock (only
// for the item whose panel is open, never twice), the event states' panels,
// and the leaving guard; a picture in build/screenshots/cups/.
#include <filesystem>

#include "MenusFixture.h"
#include "menus/TournamentSelection.h"
#include "sdl/SdlBackend.h"

namespace {
// Has no backend of its own; the one test that takes pictures opens one for just that part.
class TournamentSelectionTest : public MenusTest
{
protected:
    // Sets the balance.
    void give(int coins)
    {
        // Moves the balance by the difference through the manager's own coin calls. From 5000,
        // give(1999) takes away 3001; when the balance already fits, it takes away 0.
        const int now = manager()->getUserEarnedCoins();
        if (coins > now)
            manager()->incrementCoins(coins - now);
        else
            manager()->decrementCoins(now - coins);
    }
};
}  // namespace

// One screen is kept through the whole test, so each step starts from the state the last one left:
// bought at the exact price, pressed again, pressed with no panel, refused, closed by the back
// key, then started.
TEST_F(TournamentSelectionTest, CoinUnlockOfTheItemWhosePanelIsOpen)
{
    give(3000);
    openScreen(STATE_TOURNAMENT_SELECTION);
    TournamentSelection* sel = screen<TournamentSelection>();
    ASSERT_NE(sel, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sel->isItemLocked(i));
    EXPECT_FALSE(sel->getUnlockPanel()->isVisible());

    // The Champions Trophy costs 3000: exactly the balance.
    sel->onLeagueButton(nullptr);
    // Tapping a locked card opens its panel instead of starting the cup, and the cards behind it
    // are disabled until it closes.
    EXPECT_TRUE(sel->getUnlockPanel()->isVisible());
    EXPECT_EQ(sel->getPanelTitle()->getString(), "Unlock Champions Cup");
    EXPECT_EQ(sel->getCostLabel()->getString(), "3000");
    EXPECT_FALSE(sel->getCardsMenu()->isEnabled());
    sel->onUnlockWithCoinsAsiaCup(nullptr);
    // The handler charges for the item whose panel is open, here the Champions Trophy: 3000 - 3000
    // leaves 0, so a balance equal to the price is enough.
    EXPECT_EQ(manager()->getUserEarnedCoins(), 0);
    EXPECT_FALSE(sel->isItemLocked(ITEM_CHAMPIONS_TROPHY));
    EXPECT_FALSE(sel->getLockSprite(ITEM_CHAMPIONS_TROPHY)->isVisible());
    EXPECT_TRUE(manager()->isItemPurchased(ITEM_CHAMPIONS_TROPHY));
    EXPECT_EQ(sel->getMessageLabel()->getString(), "You Have Successfully Unlocked Champions Cup");
    EXPECT_EQ(sel->getCancelLabel()->getString(), "Ok");
    EXPECT_EQ(sel->getCoinsLabel()->getString(), "0");
    // The unlock itself writes the save, since the test makes no save call. Coins and status must
    // both be there, or a reload would lose the purchase or give the coins back.
    EXPECT_EQ(savedUserStats().coins, 0);
    EXPECT_EQ(savedUserStats().itemPurchaseStatus[ITEM_CHAMPIONS_TROPHY], ITEM_UNLOCKED_WITH_COINS);
    // A second press charges nothing and stores nothing over the paid unlock.
    give(5000);
    // The panel is still open and 5000 would cover the price, so a second charge would show up as
    // 2000.
    sel->onUnlockWithCoinsAsiaCup(nullptr);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 5000);
    EXPECT_TRUE(manager()->isItemPurchased(ITEM_CHAMPIONS_TROPHY));
    sel->onCancelButton(nullptr);
    EXPECT_FALSE(sel->getUnlockPanel()->isVisible());
    EXPECT_TRUE(sel->getCardsMenu()->isEnabled());
    // With no panel open the unlock does nothing.
    sel->onUnlockWithCoinsAsiaCup(nullptr);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 5000);

    // Too few coins: refused, stored as such, nothing taken.
    give(1999);
    sel->onAsiaCupButton(nullptr);
    sel->onUnlockWithCoinsAsiaCup(nullptr);
    EXPECT_EQ(sel->getMessageLabel()->getString(), "Insufficient Coins....");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 1999);
    // A refusal changes the stored status, yet the item still counts as locked. Code that reads
    // the status must not take every value other than ITEM_LOCKED for an unlock.
    EXPECT_EQ(manager()->userStats.itemPurchaseStatus[ITEM_ASIA_CUP], ITEM_NOT_ENOUGH_COINS);
    EXPECT_EQ(savedUserStats().itemPurchaseStatus[ITEM_ASIA_CUP], ITEM_NOT_ENOUGH_COINS);
    EXPECT_EQ(savedUserStats().coins, 1999);
    EXPECT_TRUE(sel->isItemLocked(ITEM_ASIA_CUP));
    // The back key closes the panel and the screen stays.
    backKey();
    frames(1);
    // One press of the back key does one thing: it closes the panel without also starting to
    // leave.
    EXPECT_FALSE(sel->getUnlockPanel()->isVisible());
    EXPECT_FALSE(sel->getIsLeaving());

    // The unlocked card starts its cup; one tap only.
    sel->onLeagueButton(nullptr);
    // The first tap has already begun leaving, so this tap and the back button are ignored: one
    // switch to the team selection, none to the main menu.
    sel->onLeagueButton(nullptr);
    sel->onbackButton(nullptr);
    frames(30);
    EXPECT_EQ(manager()->getGamemode(), TOURNAMENT_CHAMPIONSTROPHY);
    EXPECT_EQ(switchesTo(STATE_TEAM_SELECTION), 1);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 0);
}

// Takes each card through the same round: refused one coin short, bought at the exact price, then
// started. A new card needs a row in the table.
TEST_F(TournamentSelectionTest, EveryCardHasItsPriceTitleAndMessage)
{
    struct Case
    {
        void (TournamentSelection::*tap)(engine::Ref*);
        // Also the index into itemPurchaseStatus, so it must belong to the same card as the tap
        // handler.
        int item;
        int cost;
        // Title and message are compared letter for letter and are spelled apart: "Premier League
        // -2016" in one is "Premier League 2016" in the other.
        const char* title;
        const char* message;
        int mode;
    };
    const Case cases[] = {
        {&TournamentSelection::onAsiaCupButton, ITEM_ASIA_CUP, 2000, "Unlock Asian Cup",
         "You Have Successfully Unlocked Asian Cup", TOURNAMENT_ASIACUP},
        {&TournamentSelection::ont20WorldCup2016CupButton, ITEM_T20_WORLDCUP_2016, 5000,
         "Unlock 20-20 WorldCup-2016", "You Have Successfully Unlocked 20-20 WorldCup 2016",
         TOURNAMENT_T20WORLDCUP_2016},
        {&TournamentSelection::onIplButton, ITEM_IPL_2016, 5000, "Unlock Premier League -2016",
         "You Have Successfully Unlocked Premier League 2016", TOURNMENT_IPL2016},
        {&TournamentSelection::onWorldCupButton, ITEM_WORLDCUP, 5000, "Unlock WorldCup",
         "You Have Successfully Unlocked WorldCup", TOURNAMENT_WORLDCUP},
        {&TournamentSelection::onLeagueButton, ITEM_CHAMPIONS_TROPHY, 3000, "Unlock Champions Cup",
         "You Have Successfully Unlocked Champions Cup", TOURNAMENT_CHAMPIONSTROPHY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        give(c.cost - 1);
        openScreen(STATE_TOURNAMENT_SELECTION);
        TournamentSelection* sel = screen<TournamentSelection>();
        ASSERT_NE(sel, nullptr);
        // Must hold before the tap, because an unlocked card would start its cup and open no
        // panel.
        ASSERT_TRUE(sel->isItemLocked(c.item));
        (sel->*c.tap)(nullptr);
        EXPECT_EQ(sel->getPanelTitle()->getString(), c.title);
        EXPECT_EQ(sel->getCostLabel()->getString(), std::to_string(c.cost));
        // One coin short: refused.
        sel->onUnlockWithCoinsAsiaCup(nullptr);
        EXPECT_EQ(sel->getMessageLabel()->getString(), "Insufficient Coins....");
        EXPECT_EQ(manager()->getUserEarnedCoins(), c.cost - 1);
        EXPECT_EQ(manager()->userStats.itemPurchaseStatus[c.item], ITEM_NOT_ENOUGH_COINS);
        // Closed and tapped again so that the second purchase starts from a refused item, whose
        // card must still open the panel.
        sel->onCancelButton(nullptr);
        // The exact price: unlocked, nothing left.
        give(c.cost);
        (sel->*c.tap)(nullptr);
        sel->onUnlockWithCoinsAsiaCup(nullptr);
        EXPECT_EQ(manager()->getUserEarnedCoins(), 0);
        EXPECT_EQ(sel->getMessageLabel()->getString(), c.message);
        EXPECT_EQ(manager()->userStats.itemPurchaseStatus[c.item], ITEM_UNLOCKED_WITH_COINS);
        const UserStats saved = savedUserStats();
        EXPECT_EQ(saved.coins, 0);
        EXPECT_EQ(saved.itemPurchaseStatus[c.item], ITEM_UNLOCKED_WITH_COINS);
        for (int other = 0; other < 5; ++other)
        {
            if (other != c.item)
            {
                // Earlier cards pass because each round ends by locking its item again; without
                // that, the Asia Cup would fail this check in the second round.
                EXPECT_NE(manager()->userStats.itemPurchaseStatus[other], ITEM_UNLOCKED_WITH_COINS)
                    << other;
            }
        }
        sel->onCancelButton(nullptr);
        // The card now starts its cup.
        const int before = switchesTo(STATE_TEAM_SELECTION);
        (sel->*c.tap)(nullptr);
        frames(30);
        EXPECT_EQ(manager()->getGamemode(), c.mode);
        // The count runs on over the whole loop, so it is compared with its value from just before
        // the tap.
        EXPECT_EQ(switchesTo(STATE_TEAM_SELECTION), before + 1);
        // The next card starts from a locked state of its own.
        manager()->onPurchaseItem(c.item, ITEM_LOCKED);
    }
}

TEST_F(TournamentSelectionTest, EventStatesOpenTheirPanelAndBackGoesToTheMainMenu)
{
    ASSERT_TRUE(manager()->setGameMode(TOURNAMENT_T20WORLDCUP_2016));
    openScreen(STATE_T20_WORLDCUP_EVENT);
    TournamentSelection* sel = screen<TournamentSelection>();
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(sel->getUnlockPanel()->isVisible());
    // No card was tapped: opening the screen by its event state puts up the panel for this item.
    EXPECT_EQ(sel->getPanelItem(), ITEM_T20_WORLDCUP_2016);
    EXPECT_EQ(sel->getCostLabel()->getString(), "5000");
    {
        // The backend lives only in this block and is closed before the screen is left. Closing
        // the panel between the two shots gives one picture with it and one without.
        engine::SdlBackend backend;
        ASSERT_TRUE(backend.openOffscreen(1280, 720));
        backend.attachToDirector();
        frames(2);
        const auto folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "cups";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(backend.saveScreenshot((folder / "selection_unlock_panel.png").string()));
        sel->onCancelButton(nullptr);
        frames(2);
        ASSERT_TRUE(backend.saveScreenshot((folder / "selection.png").string()));
        backend.close();
    }
    sel->onbackButton(nullptr);
    // The button and the key both ask to leave, and only one switch may follow.
    backKey();
    frames(30);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);

    // An unlocked item's event state leaves the cards as built.
    manager()->onPurchaseItem(ITEM_ASIA_CUP, ITEM_UNLOCKED);
    // Opened after the unlock, because a card's lock is decided when the screen is built.
    openScreen(STATE_LATEST_EVENT);
    TournamentSelection* latest = screen<TournamentSelection>();
    ASSERT_NE(latest, nullptr);
    EXPECT_FALSE(latest->getUnlockPanel()->isVisible());
    // A card built unlocked has no lock sprite at all, while one unlocked on an open screen keeps
    // a hidden sprite, so callers of getLockSprite must allow for null.
    EXPECT_EQ(latest->getLockSprite(ITEM_ASIA_CUP), nullptr);
}
