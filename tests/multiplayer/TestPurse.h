#pragma once
// A purse for the stake tests: the state manager's coin arithmetic, no saving.
#include "core/Wallet.h"
#include "multiplayer/OnlineStake.h"

class TestPurse : public StakePurse
{
public:
    explicit TestPurse(int coins) { wallet.coinBalance = coins; }
    int balance() const override { return wallet.coinBalance; }
    bool take(int amount) override { return wallet.take(amount); }
    void pay(int amount) override { wallet.add(amount); }
    Wallet wallet;
};
