#pragma once
// The coins a finished match earns and the "Match Completed" report. The
// user's runs leave out extras and what autoplay scored for him; his wickets
// leave out autoplay's wickets.
#include <string>

#include "core/Records.h"

struct MatchCoinsInput
{
    bool userBattingNow = false;  // the user bats the innings that just ended
    InningStats firstInnings;
    InningStats currentInnings;
    int autoplayRuns[2] = {};
    int autoplayWickets[2] = {};
    int fours = 0;
    int sixes = 0;
};

struct MatchCoins
{
    int runs = 0;
    int wickets = 0;
    int fours = 0;
    int sixes = 0;
    int coins = 0;           // runs + 2 fours + 4 sixes + 15 wickets, never negative
    std::string reportText;  // "U. r-w/b & ap-x AI. r-w/b"
};

MatchCoins computeMatchCoins(const MatchCoinsInput& in);
