#pragma once
// The shop's rules, kept apart from its nodes: what an item costs, whether a
// purchase goes through, which pages exist, and what a video outcome says.
#include <string>

namespace shop {
// Both items (the power shot and the no-ball limit) cost the same.
constexpr int kItemPrice = 50000;
// What a watched rewarded video pays (credited by the state manager's callback).
constexpr int kVideoReward = 25;
// Frames the watch-video button waits for an outcome before it is offered
// again (10 s at the fixed step): a video that never reports back must not
// leave the button dead for the life of the screen.
constexpr int kVideoWaitFrames = 625;

enum class Purchase {
    Buy,             // charge the price and record the item
    NotEnoughCoins,  // show the message, change nothing
    AlreadyOwned,    // the item is already bought: charge nothing again
};

Purchase decidePurchase(int balance, bool alreadyOwned);

// The pages of the shop: 0 coins, 2 no ball, 3 fielder placement. Index 1 has
// no page, so it is refused like every other number.
bool isShopPage(int page);

// The message for a stored rewarded-video outcome, or empty while none is
// there yet (any value but rewarded or not rewarded).
std::string rewardMessage(int rewardStatus);

extern const char* const kNotEnoughCoins;
extern const char* const kAlreadyOwned;
}  // namespace shop
