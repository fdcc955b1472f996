/*
 * Answers the shop's questions from the arguments alone and keeps no state, so callers charge
 * coins and show messages themselves.
 */
#include "menus/ShopRules.h"

#include "core/GameTypes.h"

namespace shop {
const char* const kNotEnoughCoins = "You Do Not Have Enough Coins";
const char* const kAlreadyOwned = "You Already Own This Item";

Purchase decidePurchase(int balance, bool alreadyOwned)
{
    // Ownership comes before the balance, so an owned item is never reported as too dear.
    if (alreadyOwned)
        return Purchase::AlreadyOwned;
    // Exactly 50000 coins are enough.
    return balance >= kItemPrice ? Purchase::Buy : Purchase::NotEnoughCoins;
}

bool isShopPage(int page)
{
    return page == 0 || page == 2 || page == 3;
}

std::string rewardMessage(int rewardStatus)
{
    if (rewardStatus == REWARD_AD_SUCCESS)
        return "You Earned 25 Coins";
    if (rewardStatus == REWARD_AD_FAILED)
        return "Video Not Available";
    return {};
}
}  // namespace shop
