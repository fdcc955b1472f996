// The coins of an online match between two players: every way a match can end,
// each side's ledger fed the events that side sees, and both balances checked.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "TestPurse.h"
#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "multiplayer/OnlineStake.h"

namespace {

// Drives two stake ledgers through scripted event lists and compares the purses with hand-worked
// end balances. A path is a list of steps built by small helpers; the parameterized test replays
// it in order, sending a step to one side's ledger and checking both purses after it. A ledger
// remembers its stake between steps, so the order within a list is part of the case. The later
// tests cover refusal, the result by runs, forfeiture, and the same ledger working on the game's
// own saved coins.
enum Op { TAKE, SETTLE, NEXT };

// One event for one side. TAKE reads the stake and SETTLE reads the result; the defaults fill
// whichever field the operation ignores.
struct Step
{
    char side;  // 'A' or 'B'
    Op op;
    int stake = 0;
    StakeResult result = StakeResult::Won;
};

Step take(char side, int stake)
{
    return {side, TAKE, stake};
}
Step settle(char side, StakeResult r)
{
    return {side, SETTLE, 0, r};
}
Step next(char side)
{
    return {side, NEXT};
}

// One case: the steps in the order they happen, and the balance each purse must hold after the
// last one.
struct Path
{
    const char* name;
    std::vector<Step> steps;
    int endA;
    int endB;
};

// Large enough that no path runs short: the worst case, losing the first stake and then the
// rematch's, still leaves 650.
constexpr int kStart = 1000;
constexpr int kFirst = OnlineStake::kFirstStake;
constexpr int kRematch = OnlineStake::kRematchStake;
using R = StakeResult;

// The first match of a session: both sides connected and staked.
std::vector<Step> staked(std::vector<Step> rest)
{
    // Both stakes go in ahead of the given steps. A path that needs an event before any stake must
    // list its steps without this helper.
    std::vector<Step> s = {take('A', kFirst), take('B', kFirst)};
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

// A first match that A won, then whatever follows.
std::vector<Step> afterAWon(std::vector<Step> rest)
{
    // The lambda is called on the spot, so capturing rest by reference is sound. Both sides are
    // settled here, so the steps that follow meet ledgers with no open stake.
    return staked([&] {
        std::vector<Step> s = {settle('A', R::Won), settle('B', R::Lost)};
        s.insert(s.end(), rest.begin(), rest.end());
        return s;
    }());
}

// End balances are written as sums of stakes to show where the coins went. In the rematch won by
// the first loser, A goes 1000, 750, 1250, 1150 and stays there, while B goes 1000, 750, 650, 850.
// An opponent leaving returns just the own stake, so the leaver's coins go to nobody.
const Path kPaths[] = {
    {"win pays both stakes, loss pays nothing", staked({settle('A', R::Won), settle('B', R::Lost)}),
     kStart + kFirst, kStart - kFirst},
    {"tie gives each side its own stake back", staked({settle('A', R::Tied), settle('B', R::Tied)}),
     kStart, kStart},
    {"opponent killed before the first ball", staked({settle('A', R::OpponentLeft)}), kStart,
     kStart - kFirst},
    {"opponent's link lost mid-ball",
     staked({settle('B', R::OwnSideLeft), settle('A', R::OpponentLeft)}), kStart, kStart - kFirst},
    {"opponent left in the waiting room, before any stake",
     {settle('A', R::OpponentLeft)},
     kStart,
     kStart},
    {"opponent left after the result pays nothing more",
     afterAWon({settle('A', R::OpponentLeft), settle('B', R::OwnSideLeft)}), kStart + kFirst,
     kStart - kFirst},
    {"loser's opponent leaving after the result is no refund",
     afterAWon({settle('B', R::OpponentLeft)}), kStart + kFirst, kStart - kFirst},
    {"opponent left during the rematch wait", afterAWon({settle('A', R::OpponentLeft)}),
     kStart + kFirst, kStart - kFirst},
    {"stale opponent-left after a new search", afterAWon({next('A'), settle('A', R::OpponentLeft)}),
     kStart + kFirst, kStart - kFirst},
    {"rematch won by the first match's loser",
     afterAWon({next('A'), next('B'), take('A', kRematch), take('B', kRematch), settle('B', R::Won),
                settle('A', R::Lost)}),
     kStart + kFirst - kRematch, kStart - kFirst + kRematch},
    {"opponent left during the rematch",
     afterAWon({next('A'), next('B'), take('A', kRematch), take('B', kRematch),
                settle('A', R::OpponentLeft), settle('B', R::OwnSideLeft)}),
     kStart + kFirst, kStart - kFirst - kRematch},
    {"both sides lose the link at once",
     staked({settle('A', R::OpponentLeft), settle('B', R::OpponentLeft)}), kStart, kStart},
    {"a second connection takes no second stake",
     staked({take('A', kFirst), take('B', kFirst), settle('A', R::Tied), settle('B', R::Tied)}),
     kStart, kStart},
    {"a second result pays nothing",
     staked({settle('A', R::Won), settle('A', R::Won), settle('A', R::Tied), settle('B', R::Lost),
             settle('B', R::OpponentLeft)}),
     kStart + kFirst, kStart - kFirst},
    {"a stale opponent-left in the waiting room leaves the next stake to be taken",
     {settle('A', R::OpponentLeft), take('A', kFirst), take('B', kFirst), settle('A', R::Won),
      settle('B', R::Lost)},
     kStart + kFirst,
     kStart - kFirst},
    {"a late connection after the result takes no stake",
     afterAWon({take('A', kFirst), take('B', kFirst)}), kStart + kFirst, kStart - kFirst},
};

class OnlineStakePaths : public ::testing::TestWithParam<Path>
{
};

TEST_P(OnlineStakePaths, BothSidesEndWithTheCoinsOfTheirResult)
{
    const Path& path = GetParam();
    engine::setLogToStderr(false);
    // Separate purses, so a payment credited to the wrong side shows up in a balance.
    TestPurse purseA(kStart), purseB(kStart);
    OnlineStake a(purseA), b(purseB);
    for (const Step& s : path.steps)
    {
        OnlineStake& ledger = s.side == 'A' ? a : b;
        switch (s.op)
        {
            case TAKE:
                // The return value is dropped on purpose: some paths expect a refusal, and the
                // balances reveal whether coins moved.
                ledger.takeStake(s.stake);
                break;
            case SETTLE:
                ledger.settle(s.result);
                break;
            case NEXT:
                ledger.startNextMatch();
                break;
        }
        // Checked after every step, because a dip below zero or a double payment could be
        // cancelled out by a later step.
        EXPECT_GE(purseA.balance(), 0);
        EXPECT_GE(purseB.balance(), 0);
        // Coins move between the players or are lost with a leaver's stake;
        // no path creates any.
        EXPECT_LE(purseA.balance() + purseB.balance(), 2 * kStart);
    }
    EXPECT_EQ(purseA.balance(), path.endA) << path.name;
    EXPECT_EQ(purseB.balance(), path.endB) << path.name;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "mid-ball" becomes "mid_ball". Two path names differing only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(EveryEnd, OnlineStakePaths, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& info) {
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// The rows sit on both sides of each limit, such as 249 and 250 for the first stake. A negative
// stake is refused even with 500 coins in hand, since taking it would add coins.
TEST(OnlineStake, ShortBalanceIsRefusedAndTakesNothing)
{
    engine::setLogToStderr(false);
    struct Row
    {
        int balance;
        int stake;
        bool taken;
    } rows[] = {
        {249, kFirst, false},
        {250, kFirst, true},
        {99, kRematch, false},
        {100, kRematch, true},
        {149, OnlineStake::kNewMatchStake, false},
        {150, OnlineStake::kNewMatchStake, true},
        {0, kFirst, false},
        {500, -1, false},
    };
    for (const Row& r : rows)
    {
        // Without this, a "refused" line from an earlier row would satisfy the check below.
        engine::clearLog();
        TestPurse purse(r.balance);
        OnlineStake ledger(purse);
        // Asked before the stake is taken: with 250 coins the answer is yes, but afterwards the
        // purse holds 0.
        EXPECT_EQ(ledger.canAfford(r.stake), r.taken) << r.balance << " for " << r.stake;
        EXPECT_EQ(ledger.takeStake(r.stake), r.taken) << r.balance << " for " << r.stake;
        EXPECT_EQ(ledger.isStakeTaken(), r.taken);
        EXPECT_EQ(purse.balance(), r.taken ? r.balance - r.stake : r.balance);
        if (!r.taken)
        {
            EXPECT_TRUE(engine::logContains("refused")) << r.balance << " for " << r.stake;
            // Nothing was staked, so no result pays.
            EXPECT_EQ(ledger.settle(StakeResult::Won), 0);
            EXPECT_EQ(purse.balance(), r.balance);
        }
    }
}

// The first argument is the own side's runs, the second the opponent's.
TEST(OnlineStake, TheRunsDecideAMatchPlayedToItsEnd)
{
    EXPECT_EQ(resultByRuns(60, 58), StakeResult::Won);
    EXPECT_EQ(resultByRuns(58, 60), StakeResult::Lost);
    EXPECT_EQ(resultByRuns(58, 58), StakeResult::Tied);
    EXPECT_EQ(resultByRuns(0, 0), StakeResult::Tied);
}

// Starting the next match drops an open stake without a refund: 300 less 250 leaves 50, and a win
// reported afterwards pays 0.
TEST(OnlineStake, UnsettledStakeIsForfeitedByTheNextMatch)
{
    engine::setLogToStderr(false);
    engine::clearLog();
    TestPurse purse(300);
    OnlineStake ledger(purse);
    ASSERT_TRUE(ledger.takeStake(kFirst));
    ledger.startNextMatch();
    EXPECT_TRUE(engine::logContains("forfeited"));
    EXPECT_FALSE(ledger.isStakeTaken());
    EXPECT_EQ(ledger.settle(StakeResult::Won), 0);
    EXPECT_EQ(purse.balance(), 50);
}

class OnlineStakeGame : public GameTestBase
{
protected:
    OnlineStakeGame() : GameTestBase("online_stake") {}
};

TEST_F(OnlineStakeGame, ThePlayersCoinsAreStakedAndPaidThroughTheStateManager)
{
    MainstateManager* m = MainstateManager::getInstance();
    // Coins are changed by amounts, not set. A balance of 1000 drops by 700 and then gains 0; one
    // of 120 skips the decrement and gains 180.
    if (m->getUserEarnedCoins() > 300)
        m->decrementCoins(m->getUserEarnedCoins() - 300);
    m->incrementCoins(300 - m->getUserEarnedCoins());
    ASSERT_EQ(m->getUserEarnedCoins(), 300);
    // Built without a purse, this ledger works on the state manager's coins.
    OnlineStake ledger;
    ASSERT_TRUE(ledger.takeStake(m->getMultiplayerMatchCost()));
    EXPECT_EQ(m->getUserEarnedCoins(), 50);
    EXPECT_EQ(savedUserStats().coins, 50);
    // The payout is both stakes, twice 250, which brings 50 up to 550 in memory and in the saved
    // stats.
    EXPECT_EQ(ledger.settle(StakeResult::Won), 500);
    EXPECT_EQ(m->getUserEarnedCoins(), 550);
    EXPECT_EQ(m->userStats.coins, 550);
    EXPECT_EQ(savedUserStats().coins, 550);
}
}  // namespace
