#pragma once
// The player's coins and what they are spent on or earned by: the balance, the
// bonus of the moment, the stake of an online match and the rewarded video's
// status.
#include <climits>

#include "core/GameTypes.h"

struct Wallet
{
    // Adds a non-negative amount, first lifting a negative balance to 0, and
    // stops at the largest int. Returns false (nothing changes) for a negative
    // amount.
    bool add(int amount)
    {
        if (amount < 0)
            return false;
        if (coinBalance < 0)
            coinBalance = 0;
        coinBalance = amount > INT_MAX - coinBalance ? INT_MAX : coinBalance + amount;
        return true;
    }
    // Takes an amount the balance covers; returns false (nothing changes) for a
    // negative amount or one larger than the balance.
    bool take(int amount)
    {
        if (amount < 0 || amount > coinBalance)
            return false;
        coinBalance -= amount;
        return true;
    }

    int coinBalance = 0;
    int currentBonusCoins = 0;
    int multiplayerMatchCost = 250;
    RewardAdStatus rewardStatus = REWARD_AD_NONE;
    bool rewardedVideoRequested = false;
    bool isAppRateShownCompleted = false;
};
