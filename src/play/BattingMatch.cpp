#include "play/BattingMatch.h"

namespace {
BattingMatch* testMatch = nullptr;
}

// Set by the binding to the running match (play/BattingMatchBinding.cpp) when
// it is built; until then every question gets the quiet default answer.
BattingMatch* runningBattingMatch();

BattingMatch* battingMatch()
{
    if (testMatch)
        return testMatch;
    return runningBattingMatch();
}

void setBattingMatchForTests(BattingMatch* match)
{
    testMatch = match;
}
