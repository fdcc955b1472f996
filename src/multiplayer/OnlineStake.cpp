#include "multiplayer/OnlineStake.h"

#include <climits>

#include "core/MainstateManager.h"
#include "engine/Log.h"

namespace {
class MainstatePurse : public StakePurse
{
public:
    int balance() const override { return MainstateManager::getInstance()->getUserEarnedCoins(); }
    bool take(int amount) override
    {
        return MainstateManager::getInstance()->decrementCoins(amount);
    }
    void pay(int amount) override { MainstateManager::getInstance()->incrementCoins(amount); }
};

const char* resultName(StakeResult result)
{
    switch (result)
    {
        case StakeResult::Won:
            return "won";
        case StakeResult::Lost:
            return "lost";
        case StakeResult::Tied:
            return "tied";
        case StakeResult::OpponentLeft:
            return "opponent left";
        case StakeResult::OwnSideLeft:
            return "own side left";
    }
    return "unknown";
}
}  // namespace

StakePurse& playerPurse()
{
    static MainstatePurse purse;
    return purse;
}

StakeResult resultByRuns(int ownRuns, int opponentRuns)
{
    if (ownRuns > opponentRuns)
        return StakeResult::Won;
    return ownRuns == opponentRuns ? StakeResult::Tied : StakeResult::Lost;
}

bool OnlineStake::canAfford(int amount) const
{
    return amount >= 0 && purse.balance() >= amount;
}

bool OnlineStake::takeStake(int amount)
{
    if (taken)
        return true;
    if (settled)
    {
        engine::log("online stake: match already settled, no stake taken");
        return false;
    }
    if (!canAfford(amount) || !purse.take(amount))
    {
        engine::log("online stake: %d refused with a balance of %d", amount, purse.balance());
        return false;
    }
    stake = amount;
    taken = true;
    engine::log("online stake: %d taken, balance %d", stake, purse.balance());
    return true;
}

int OnlineStake::settle(StakeResult result)
{
    if (settled)
    {
        engine::log("online stake: already settled, %s pays nothing", resultName(result));
        return 0;
    }
    if (!taken)
    {
        engine::log("online stake: no stake taken, %s pays nothing", resultName(result));
        return 0;
    }
    settled = true;
    int paid = 0;
    switch (result)
    {
        case StakeResult::Won:
            paid = stake > INT_MAX / 2 ? INT_MAX : 2 * stake;
            break;
        case StakeResult::Tied:
        case StakeResult::OpponentLeft:
            paid = stake;
            break;
        case StakeResult::Lost:
        case StakeResult::OwnSideLeft:
            break;
    }
    if (paid > 0)
        purse.pay(paid);
    engine::log("online stake: settled %s, paid %d, balance %d", resultName(result), paid,
                purse.balance());
    return paid;
}

void OnlineStake::startNextMatch()
{
    if (taken && !settled)
        engine::log("online stake: %d of an unsettled match forfeited", stake);
    stake = 0;
    taken = false;
    settled = false;
}
