#pragma once
// The coins of one online match: the stake taken from the player when the link
// comes up and the settlement when the match ends.
//
// Both players put in the same stake, so a win pays both stakes (2 x stake), a
// tie gives each side its own stake back and a loss pays nothing. When the
// opponent leaves, the player left behind gets his own stake back; when the own
// side leaves, nothing is paid. A match is settled at most once and only when
// its stake was taken, so a late disconnection after the result, a stale one
// after a new search, or a second result pays nothing. The ordinary match coins
// (runs, boundaries, wickets) are paid by the in-match overlay at the match end
// in every mode; they are not part of the stake.

// Where the coins are kept. The game's purse is the state manager's balance,
// saved at every change; tests use a purse of their own.
class StakePurse
{
public:
    virtual ~StakePurse() = default;
    virtual int balance() const = 0;
    // Takes an amount the balance covers; false (nothing changes) otherwise.
    virtual bool take(int amount) = 0;
    virtual void pay(int amount) = 0;
};

// The player's own coins, through the state manager.
StakePurse& playerPurse();

// How an online match ended, as far as its coins go.
enum class StakeResult {
    Won,
    Lost,
    Tied,
    OpponentLeft,  // the opponent disconnected or vanished: the user wins
    OwnSideLeft,   // this side lost its link or signed out: the opponent wins
};

// The result of a match played to its end: the runs decide.
StakeResult resultByRuns(int ownRuns, int opponentRuns);

class OnlineStake
{
public:
    static constexpr int kFirstStake = 250;     // a match reached from the main menu
    static constexpr int kRematchStake = 100;   // a rematch in the same scene
    static constexpr int kNewMatchStake = 150;  // a new search from the match panel

    explicit OnlineStake(StakePurse& purse = playerPurse()) : purse(purse) {}

    // True when the balance covers a stake of this size (searching, Retry,
    // rematch and New match ask this first).
    bool canAfford(int stake) const;

    // Takes the stake of the match now starting. True when the match holds its
    // stake: taken now, or taken earlier in this match (then nothing more is
    // taken). False, with a log line and nothing taken, when the balance is
    // short, the stake is negative, or the match was already settled.
    bool takeStake(int stake);

    // Pays out the match's result and returns the coins paid. Only the first
    // settlement of a match that holds its stake pays; every other call pays 0
    // and logs why.
    int settle(StakeResult result);

    // Starts the ledger of the next match in the scene (a rematch or a new
    // search): no stake held, nothing settled. A stake still held by an
    // unsettled match is forfeited, with a log line.
    void startNextMatch();

    bool isStakeTaken() const { return taken; }
    bool isSettled() const { return settled; }
    int heldStake() const { return taken ? stake : 0; }

private:
    StakePurse& purse;
    int stake = 0;
    bool taken = false;
    bool settled = false;
};
