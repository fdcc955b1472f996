// Coins, item statuses, the rewarded video, number formats and the players'
// statistics.
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>

#include "CoreFixture.h"

// Checks the player's coins, item statuses, rewarded video, number texts and match statistics.
// Changes are made through the manager and then compared both in memory and in the record files,
// whose bytes the fixture's helpers read at fixed offsets once pending saves have landed. Some
// tests edit a record file and load it again to see how bad stored values are handled. The number
// tests need no manager and compare the static converters with fixed texts and with printf.
class CoinsTest : public CoreTest
{
protected:
    // The balance is the first four bytes of the profile. A missing or short file gives INT32_MIN,
    // so it cannot pass for a balance of 0.
    int storedCoins() const { return i32At(bytesOf("user_stats_rms"), 0); }
};

TEST_F(CoinsTest, IncrementIgnoresNegativesAndCannotOverflow)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->decrementCoins(4900));
    EXPECT_EQ(m->getUserEarnedCoins(), 100);
    // With the file gone, its return would betray a save. pathOf waits for pending writes first,
    // so the save of the 100 coins cannot land after the removal.
    std::filesystem::remove(pathOf("user_stats_rms"));
    m->incrementCoins(-50);
    EXPECT_EQ(m->getUserEarnedCoins(), 100);
    EXPECT_FALSE(exists("user_stats_rms"));  // nothing saved
    m->incrementCoins(25);
    EXPECT_EQ(m->getUserEarnedCoins(), 125);
    EXPECT_EQ(storedCoins(), 125);

    // 125 + INT_MAX does not fit an int, so the balance must stop at INT_MAX instead of wrapping
    // to a negative number.
    m->incrementCoins(INT_MAX);
    EXPECT_EQ(m->getUserEarnedCoins(), INT_MAX);
    EXPECT_EQ(m->userStats.coins, INT_MAX);
}

// A stored negative balance is read as 0: never shown, never a debt that the
// next coins earned would pay off first.
TEST_F(CoinsTest, AStoredDebtIsReadAsNoCoins)
{
    manager();  // writes the fresh profile
    std::vector<uint8_t> profile = bytesOf("user_stats_rms");
    // putI32 writes four bytes without checking the size, so the profile must hold at least that
    // many.
    ASSERT_GE(profile.size(), 4u);
    putI32(profile, 0, -50);
    writeBytes("user_stats_rms", profile);
    // Drops the loaded manager, so the next manager() call has to read the edited file.
    MainstateManager::resetInstanceForTests();
    MainstateManager* m = manager();
    EXPECT_EQ(m->getUserEarnedCoins(), 0);
    EXPECT_TRUE(engine::logContains("record: stored coins -50 out of range; 0 taken"));
    m->incrementCoins(10);
    // 10 and not -40: the debt was dropped on loading, not merely hidden from view.
    EXPECT_EQ(m->getUserEarnedCoins(), 10);
    EXPECT_EQ(storedCoins(), 10);
    EXPECT_FALSE(m->decrementCoins(11));
}

TEST_F(CoinsTest, DecrementRefusesToOverdraw)
{
    MainstateManager* m = manager();
    EXPECT_FALSE(m->decrementCoins(5001));
    // Taking away a negative amount would add coins, so it is refused as well.
    EXPECT_FALSE(m->decrementCoins(-10));
    EXPECT_EQ(m->getUserEarnedCoins(), 5000);
    EXPECT_TRUE(engine::logContains("decrementCoins: 5001 refused"));
    // The exact balance may be spent; 5001 above was one too many.
    EXPECT_TRUE(m->decrementCoins(5000));
    EXPECT_EQ(m->getUserEarnedCoins(), 0);
    EXPECT_EQ(storedCoins(), 0);
}

// Both unlocked statuses count as purchased. Ids 7 and -1 have no item, so even ITEM_UNLOCKED
// leaves them unpurchased.
TEST_F(CoinsTest, ItemStatuses)
{
    MainstateManager* m = manager();
    struct Case
    {
        int id;
        int status;
        bool purchased;
    } cases[] = {{3, ITEM_NOT_ENOUGH_COINS, false},   {3, ITEM_UNLOCKED, true},
                 {0, ITEM_UNLOCKED_WITH_COINS, true}, {4, ITEM_LOCKED, false},
                 {7, ITEM_UNLOCKED, false},           {-1, ITEM_UNLOCKED, false}};
    for (const Case& c : cases)
    {
        // Removed before each row, so the file's existence proves that this very call saved it.
        std::filesystem::remove(pathOf("user_stats_rms"));
        m->onPurchaseItem(c.id, c.status);
        EXPECT_TRUE(exists("user_stats_rms")) << c.id;  // saved for any id
        EXPECT_EQ(m->isItemPurchased(c.id), c.purchased) << c.id << "/" << c.status;
    }
    // The statuses follow the four bytes of coins, four bytes each, so item 3 is at 4 + 3 * 4 =
    // 16.
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 4 + 3 * 4), ITEM_UNLOCKED);
    m->onPowerShotUnlocked();
    m->onNoBallLimitPurchasedWithCoins();
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 376), 1);
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 404), 1);
}

// A request arms one payment of 25 coins, and the first report, success or failure, settles it.
TEST_F(CoinsTest, RewardedVideoPaysOncePerRequest)
{
    MainstateManager* m = manager();
    m->onRewardSuccess(true);  // nothing was asked for
    EXPECT_EQ(m->getUserEarnedCoins(), 5000);
    EXPECT_EQ(m->getIsRewardStatus(), REWARD_AD_NONE);

    m->onShowRewardedVideoAd();
    EXPECT_EQ(callsTo("showRequestedRewardVideo").size(), 1u);
    m->onRewardSuccess(true);
    // The second report finds no open request and pays nothing, and the status stays
    // REWARD_AD_SUCCESS.
    m->onRewardSuccess(true);
    EXPECT_EQ(m->getUserEarnedCoins(), 5025);
    EXPECT_EQ(m->getIsRewardStatus(), REWARD_AD_SUCCESS);
    EXPECT_EQ(storedCoins(), 5025);

    m->setRewardStatus(REWARD_AD_NONE);
    m->onShowRewardedVideoAd();
    m->onRewardSuccess(false);
    EXPECT_EQ(m->getUserEarnedCoins(), 5025);
    EXPECT_EQ(m->getIsRewardStatus(), REWARD_AD_FAILED);
}

TEST(NumberFormat, IntsAndFloatsWhateverTheLocale)
{
    // A comma-decimal locale must not change the texts the peers parse.
    struct RestoreLocale
    {
        // A copy, because a later setlocale call may overwrite the text it returned. The
        // destructor puts the locale back even when the test skips or an assertion ends it early.
        std::string saved;
        ~RestoreLocale() { std::setlocale(LC_ALL, saved.c_str()); }
    } restore{std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C"};
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup makes it)";
    // Proves that the comma is really in force; otherwise the checks below would pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    struct IntCase
    {
        int v;
        const char* text;
    } ints[] = {{0, "0"}, {-12, "-12"}, {250, "250"}, {INT_MIN, "-2147483648"}};
    // INT_MIN has no positive counterpart in an int, so a converter that negates first would fail
    // on it.
    for (const IntCase& c : ints) EXPECT_EQ(MainstateManager::convertIntToString(c.v), c.text);
    struct FloatCase
    {
        // Values that round to zero keep their sign: -0.004f gives "-0.00".
        float v;
        const char* text;
    } floats[] = {{1.5f, "1.50"},     {12, "12.00"},      {-3.25f, "-3.25"}, {0.004f, "0.00"},
                  {-0.004f, "-0.00"}, {132.5f, "132.50"}, {7.5f, "7.50"},    {-10.0f, "-10.00"}};
    for (const FloatCase& c : floats)
        EXPECT_EQ(MainstateManager::convertFloatToString(c.v), c.text) << c.v;
}

// The screens and the online messages write floats through one formatter: an
// exact binary half goes to the even hundredth, as printf's "%.2f" rounds (the
// messages' own form), and every other value matches "%.2f" digit for digit.
TEST(NumberFormat, TwoDecimalsRoundAsPrintfDoes)
{
    // The first six values are exact halves: 0.125 goes down to 0.12 and 0.375 up to 0.38, both to
    // an even last digit. 1.005f gives "1.00" because the nearest float lies just below 1.005.
    struct FloatCase
    {
        float v;
        const char* text;
    } cases[] = {{0.125f, "0.12"},    {0.375f, "0.38"},   {0.625f, "0.62"},   {0.875f, "0.88"},
                 {6.125f, "6.12"},    {-2.625f, "-2.62"}, {-0.005f, "-0.00"}, {1.005f, "1.00"},
                 {99.995f, "100.00"}, {-0.0f, "-0.00"}};
    for (const FloatCase& c : cases)
        EXPECT_EQ(MainstateManager::convertFloatToString(c.v), c.text) << c.v;
    // A fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-5000.0f, 5000.0f);
    for (int i = 0; i < 20000; ++i)
    {
        // Whole eighths are the values that sit exactly on a half.
        const float v = (i % 2) ? any(random) : std::round(any(random) * 8.0f) / 8.0f;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
        ASSERT_EQ(MainstateManager::convertFloatToString(v), text) << v;
    }
}

// Adds nothing to the core fixture; it gives the statistics tests a suite of their own.
class StatisticsTest : public CoreTest
{
};

// The side that bats takes the batsman figures and the other side the bowler figures, so one call
// writes to user or ai depending on setIsUserBatting.
TEST_F(StatisticsTest, UpdatesGoToTheBattingOrBowlingSide)
{
    MainstateManager* m = manager();
    PlayerStatistics* s = m->playerStatistics;
    m->setIsUserBatting(true);
    s->updateBatsmanRuns(3, 4);
    s->updateBowlerRunsGiven(5, 4);
    s->updateBowlerWicketsTaken(5);
    EXPECT_EQ(s->user[3].runs, 4);
    EXPECT_EQ(s->ai[5].runsGiven, 4);
    EXPECT_EQ(s->ai[5].wicketsTaken, 1);
    m->setIsUserBatting(false);
    s->updateBatsmanRuns(3, 6);
    s->updateBatsmanBallsPlayed(3, 2);
    s->updateBowlerBalls(5, 1);
    EXPECT_EQ(s->ai[3].runs, 6);
    EXPECT_EQ(s->ai[3].ballsFaced, 2);
    EXPECT_EQ(s->user[5].ballsBowled, 1);
    // Indices outside 0..10 change nothing.
    PlayerStats before[11];
    // The AI side is batting now, so a stray batsman update would show up in its figures.
    s->getAiTeamStats(before);
    s->updateBatsmanRuns(11, 50);
    s->updateBatsmanStatus(-1, 0);
    PlayerStats after[11];
    s->getAiTeamStats(after);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(after[i].runs, before[i].runs);
}

// Figures, status, bowler and batting position go back to their starting values, while outType,
// caughtBy and spare survive the reset.
TEST_F(StatisticsTest, ResetRestoresTheFiguresAndKeepsTheDismissalDetails)
{
    PlayerStatistics* s = manager()->playerStatistics;
    manager()->setIsUserBatting(true);
    s->updateBatsmanRuns(2, 31);
    s->updateBatsmanBallsPlayed(2, 20);
    s->updateBatsmanStatus(2, BATSMAN_OUT);
    s->updateBatsmanOutType(2, 7);
    s->updateBatsmanCaughtBy(2, 6);
    s->updateBatsmanBowledBy(2, 4);
    s->updateBowlerBalls(2, 12);
    s->updateBowlerRunsGiven(2, 18);
    s->updateBowlerWicketsTaken(2);
    s->user[2].battingPosition = 5;
    s->user[2].spare[0] = 9;
    s->resetPlayerStatistics();
    EXPECT_EQ(s->user[2].battingStatus, BATSMAN_DID_NOT_BAT);
    EXPECT_EQ(s->user[2].runs, 0);
    EXPECT_EQ(s->user[2].ballsFaced, 0);
    EXPECT_EQ(s->ai[2].ballsBowled, 0);
    EXPECT_EQ(s->ai[2].runsGiven, 0);
    EXPECT_EQ(s->ai[2].wicketsTaken, 0);
    EXPECT_EQ(s->user[2].outType, 7);
    EXPECT_EQ(s->user[2].caughtBy, 6);
    EXPECT_EQ(s->user[2].bowledBy, -1);
    EXPECT_EQ(s->user[2].playerIndex, 2);
    // The position returns to the player's own index, 2, and not to the 5 set above.
    EXPECT_EQ(s->user[2].battingPosition, 2);
    EXPECT_EQ(s->user[2].spare[0], 9);
}

// Mode 15 has no keys of its own and falls back to the quick match pair.
TEST_F(StatisticsTest, KeysByModeAndBadFilesAreRefused)
{
    struct Case
    {
        int mode;
        const char* user;
        const char* ai;
    } cases[] = {{0, "match_quick_user_statics_rms", "match_quick_ai_statics_rms"},
                 {1, "match_wc_t20_statics_user_rms", "match_wc_t20_statics_ai_rms"},
                 {7, "match_ipl2016_statistics_user_rms", "match_ipl2016_statistics_ai_rms"},
                 {12, "match_afghanistan_zimbabwe_statistics_user_rms",
                  "match_afghanistan_zimbabwe_statistics_ai_rms"},
                 {15, "match_quick_user_statics_rms", "match_quick_ai_statics_rms"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(PlayerStatistics::userKeyForMode(c.mode), c.user);
        EXPECT_STREQ(PlayerStatistics::aiKeyForMode(c.mode), c.ai);
    }

    MainstateManager* m = manager();
    m->playerStatistics->ai[4].runs = 23;
    m->playerStatistics->savePlayerStatistics();
    // Eleven players of 116 bytes each: 11 * 116 = 1276.
    EXPECT_EQ(sizeOf("match_quick_ai_statics_rms"), 1276u);
    std::vector<uint8_t> b = bytesOf("match_quick_ai_statics_rms");
    // Player 4 starts at 4 * 116 = 464, and the runs lie 4 bytes into the entry.
    EXPECT_EQ(i32At(b, 4 * 116 + 4), 23);

    // A stored bowler index of 40 would index past an eleven: that side is reset.
    putI32(b, 2 * 116 + 16, 40);
    writeBytes("match_quick_ai_statics_rms", b);
    // The edited file still holds 23 runs for this player, so finding 0 after the load shows that
    // the whole side was refused, not just the bad entry.
    m->playerStatistics->ai[4].runs = 0;
    m->playerStatistics->user[1].runs = 8;
    m->playerStatistics->loadPlayerStatistics();
    EXPECT_EQ(m->playerStatistics->ai[4].runs, 0);
    EXPECT_EQ(m->playerStatistics->ai[2].bowledBy, -1);
    EXPECT_TRUE(engine::logContains("bad bowler or fielder index"));
}
