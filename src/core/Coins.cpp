// Coins, item statuses, the rewarded video and the number formats.
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

bool MainstateManager::saveUserStats()
{
    return SaveUtility::saveUserStatsRMS(userStats, 1);
}

void MainstateManager::incrementCoins(int amount)
{
    if (!wallet.add(amount))
        return;
    userStats.coins = wallet.coinBalance;
    saveUserStats();
}

bool MainstateManager::decrementCoins(int amount)
{
    if (!wallet.take(amount))
    {
        engine::log("decrementCoins: %d refused with a balance of %d", amount, wallet.coinBalance);
        return false;
    }
    userStats.coins = wallet.coinBalance;
    saveUserStats();
    return true;
}

bool MainstateManager::buyWithCoins(int price, const std::function<void(UserStats&)>& grant)
{
    if (!wallet.take(price))
    {
        engine::log("buyWithCoins: %d refused with a balance of %d", price, wallet.coinBalance);
        return false;
    }
    if (grant)
        grant(userStats);
    userStats.coins = wallet.coinBalance;
    saveUserStats();
    return true;
}

void MainstateManager::onPurchaseItem(int itemId, int status)
{
    if (itemId >= 0 && itemId <= 4)
        userStats.itemPurchaseStatus[itemId] = status;
    saveUserStats();
}

bool MainstateManager::isItemPurchased(int itemId) const
{
    if (itemId < 0 || itemId > 4)
        return false;
    int s = userStats.itemPurchaseStatus[itemId];
    return s == ITEM_UNLOCKED_WITH_COINS || s == ITEM_UNLOCKED;
}

void MainstateManager::onPowerShotUnlocked()
{
    userStats.powerShotStatus = 1;
    saveUserStats();
}

void MainstateManager::onNoBallLimitPurchasedWithCoins()
{
    userStats.noBallLimitStatus = 1;
    saveUserStats();
}

void MainstateManager::onRewardSuccess(bool rewarded)
{
    // An outcome counts only for a video that was asked for, once.
    if (!wallet.rewardedVideoRequested)
    {
        engine::log("rewardSuccess(%d) without a requested video ignored", rewarded ? 1 : 0);
        return;
    }
    wallet.rewardedVideoRequested = false;
    if (rewarded)
    {
        // The coins first: whoever sees the status sees the new balance too.
        incrementCoins(25);
        wallet.rewardStatus = REWARD_AD_SUCCESS;
    }
    else
    {
        wallet.rewardStatus = REWARD_AD_FAILED;
    }
}

std::string MainstateManager::convertIntToString(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

std::string MainstateManager::convertFloatToString(float value)
{
    // Written by hand so the decimal point is always '.', whatever the locale.
    // The screens and the online messages both write their two decimals here.
    if (std::isnan(value))
        return "0.00";
    bool negative = std::signbit(value);
    double mag = std::fabs(static_cast<double>(value));
    if (mag > 1e15)
        mag = 1e15;
    // A float times 100 is exact in a double, so this rounds the value itself to
    // the nearest hundredth, a half to the even one (0.125 is 0.12, 0.375 is
    // 0.38): digit for digit what printf's "%.2f" writes, which the online
    // messages have always carried.
    long long hundredths = std::llrint(mag * 100.0);
    long long whole = hundredths / 100;
    int frac = static_cast<int>(hundredths % 100);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02d", negative ? "-" : "", whole, frac);
    return buf;
}
