// The daily bonus: claims judged on whole dates, over month and year ends, the
// streak's eight steps and the marker.
#include "MenusFixture.h"
#include "menus/DailyRewardRules.h"
#include "menus/DailyRewardsMenu.h"

namespace {
using daily::civilDate;

// The rules take the stored day, the stored streak and today as plain numbers, so the table needs
// neither a saved record nor the clock.
TEST(DailyRewardRulesTest, ClaimsOverATableOfDates)
{
    struct Case
    {
        const char* what;
        // Days are whole-day numbers counted from 1 January 1970, and the streak is the number of
        // steps already claimed.
        int storedDay, storedStreak, today;
        bool granted;
        // The step counts from 0, so a streak that goes on gives a step equal to the stored
        // streak: 3 stored gives step 3 and 500 coins. A refused claim has step -1 and no coins.
        int step, coins;
    };
    const int d9 = civilDate(2026, 3, 9);
    // A claim goes on when today is exactly one day after the stored day. 9 March to 9 April is 31
    // days, so it starts again although the day of the month matches; a bare 9 from an old record
    // counts as a day in January 1970 and starts again too.
    const Case cases[] = {
        {"never claimed", 0, 0, d9, true, 0, 50},
        {"next day goes on", d9, 3, d9 + 1, true, 3, 500},
        {"step 6 after step 5", d9, 5, d9 + 1, true, 5, 2500},
        {"step 7 after step 6", d9, 6, d9 + 1, true, 6, 5000},
        {"same day grants nothing", d9, 3, d9, false, -1, 0},
        {"clock went back", d9, 3, d9 - 1, false, -1, 0},
        {"a missed day starts again", d9, 5, d9 + 3, true, 0, 50},
        {"the 31st, then the 1st", civilDate(2026, 1, 31), 2, civilDate(2026, 2, 1), true, 2, 250},
        {"the 31st, then a later month", civilDate(2026, 1, 31), 2, civilDate(2026, 3, 5), true, 0,
         50},
        {"the 28th of February, then 1 March", civilDate(2026, 2, 28), 4, civilDate(2026, 3, 1),
         true, 4, 1000},
        {"leap day", civilDate(2028, 2, 28), 1, civilDate(2028, 2, 29), true, 1, 100},
        {"new year", civilDate(2026, 12, 31), 7, civilDate(2027, 1, 1), true, 7, 10000},
        {"after step 8 it starts again", d9, 8, d9 + 1, true, 0, 50},
        {"a month later on the same day", d9, 3, civilDate(2026, 4, 9), true, 0, 50},
        {"an old day-of-month record", 9, 3, civilDate(2026, 4, 10), true, 0, 50},
        {"a bad stored streak", d9, 99, d9 + 1, true, 0, 50},
        {"a negative stored streak", d9, -4, d9, true, 0, 50},
    };
    for (const Case& c : cases)
    {
        const daily::Claim claim = daily::decideClaim(c.storedDay, c.storedStreak, c.today);
        EXPECT_EQ(claim.granted, c.granted) << c.what;
        EXPECT_EQ(claim.stepIndex, c.step) << c.what;
        EXPECT_EQ(claim.coins, c.coins) << c.what;
    }
    EXPECT_EQ(civilDate(1970, 1, 1), 0);
    // 2026 has 365 days, so its first and last day lie 364 apart.
    EXPECT_EQ(civilDate(2026, 12, 31) - civilDate(2026, 1, 1), 364);
    // Streaks 1 to 7 put the marker on the box of the next claim. A full streak of 8 goes back to
    // box 0, and so does 9, which is out of range.
    const int expectedMarkers[] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 0};
    for (int s = 0; s <= 9; ++s) EXPECT_EQ(daily::markerBox(s), expectedMarkers[s]) << s;
}

class DailyRewardTest : public MenusTest
{
};

TEST_F(DailyRewardTest, TheCollectButtonGrantsOncePerDayAndSavesTheClaim)
{
    openScreen(STATE_MAIN_MENU);
    DailyRewardsMenu* panel = DailyRewardsMenu::create();
    ASSERT_NE(panel, nullptr);
    screen<MainMenuSelection>()->addChild(panel, 20);
    // Checked before setToday replaces the date; from there on the test no longer depends on the
    // clock.
    EXPECT_EQ(panel->getToday(), daily::localToday());
    // The last day of a month, so that the second claim has to cross into February.
    const int today = civilDate(2026, 1, 31);
    const int start = manager()->getUserEarnedCoins();
    panel->setToday(today);

    tapItem(panel->getCollectButton());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(manager()->getUserEarnedCoins(), start + 50);
    EXPECT_EQ(manager()->userStats.dailyRewardStreak, 1);
    EXPECT_EQ(manager()->userStats.dailyRewardDay, today);
    EXPECT_TRUE(manager()->userStats.dailyRewardTaken);
    // With a streak of 1 the marker moves to box 1, the step the next claim will pay.
    panel->checkRewardDayStatus();
    EXPECT_EQ(panel->getMarker()->getPosition(), panel->getDayBox(1)->getPosition());

    // Calling the handler itself shows that the claim is refused by its date and not just because
    // the panel was hidden.
    panel->onCollectRewardButton(nullptr);  // the same day again
    EXPECT_EQ(manager()->getUserEarnedCoins(), start + 50);

    // The next day, in the next month, the streak goes on; all of it was saved.
    MainstateManager::resetInstanceForTests();
    // The manager was dropped just above, so this day can only come from the saved record.
    EXPECT_EQ(manager()->userStats.dailyRewardDay, today);
    panel->setToday(today + 1);
    panel->onCollectRewardButton(nullptr);
    // Step 0 paid 50 and step 1 pays 100, which makes 150 over the starting balance.
    EXPECT_EQ(manager()->getUserEarnedCoins(), start + 150);
    EXPECT_EQ(manager()->userStats.dailyRewardStreak, 2);
    panel->checkRewardDayStatus();
    EXPECT_EQ(panel->getMarker()->getPosition(), panel->getDayBox(2)->getPosition());
}
}  // namespace
