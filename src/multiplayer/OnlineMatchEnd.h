#pragma once
// What the online match-completed panel shows and pays at the end of a match:
// the result texts, which of the rematch and new-match buttons is offered, the
// score submitted to the friends' leaderboard after a win, and the settlement
// of the stake (through OnlineStake, which pays a match once at most).
//
// The rules are plain functions of the match figures, so both devices can be
// checked without a scene; the online overlay applies them to its panel.
#include <string>

#include "core/Records.h"
#include "match/OnlineSeam.h"
#include "multiplayer/OnlineStake.h"

// The six figures of the result. The side batting now has the live totals; the
// other side its first innings when this is the second one, else zeros.
struct OnlineMatchFigures
{
    int ownRuns = 0;
    int ownBalls = 0;
    int ownWickets = 0;
    int opponentRuns = 0;
    int opponentBalls = 0;
    int opponentWickets = 0;
};

OnlineMatchFigures gatherOnlineMatchFigures(bool userBattingNow, int inningsIndex,
                                            const InningStats& firstInnings, int liveRuns,
                                            int liveBalls, int liveWickets);

// The leaderboard score of a win: own runs + 10 x opponent wickets
// + 5 x (10 - own wickets) + 5 x (6 x overs - own balls).
int onlineWinScore(const OnlineMatchFigures& f, int overs);

struct MatchEndDecision
{
    std::string firstText;
    std::string secondText;
    bool buttonsChanged = false;  // false: the buttons stay as they are
    bool showRematch = false;
    bool showNewMatch = false;
    bool submitScore = false;
    int score = 0;
    bool settles = false;
    StakeResult result = StakeResult::Lost;
};

// `panelVisible`: the match-completed panel is already up (a disconnection
// after the result).
MatchEndDecision decideMatchEnd(int type, const OnlineMatchFigures& f, bool panelVisible,
                                int overs);

// Settles the stake as decided; the coins paid (0 for a match already settled
// or without a stake).
int settleMatchEnd(OnlineStake& ledger, const MatchEndDecision& d);

// The rematch button's balance test (New match tests its own stake through
// the overlay's ledger).
constexpr int kRematchMinimumCoins = OnlineStake::kRematchStake;  // 100 allowed, 99 refused
constexpr const char* kNotEnoughCoinsText = "You Do Not Have Enough Coins";
inline bool canAskRematch(int coins)
{
    return coins >= kRematchMinimumCoins;
}

// Starts the rematch's ledger: the finished match stays settled, the rematch
// takes its own stake of 100 now. False (nothing taken, one log line) when the
// balance no longer covers it; the overlay then shows kNotEnoughCoinsText.
bool takeRematchStake(OnlineStake& ledger);
