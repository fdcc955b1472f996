#include "play/BattingMatch.h"

#include "engine/Log.h"

namespace {
BattingMatch* testMatch = nullptr;
BattingMatch* runningMatch = nullptr;
bool missingLogged = false;
}  // namespace

BattingMatch* battingMatch()
{
    if (testMatch)
        return testMatch;
    if (runningMatch)
        return runningMatch;
    if (!missingLogged)
    {
        engine::log("BattingMatch: no match installed; the batting side gets the defaults");
        missingLogged = true;
    }
    static BattingMatch defaults;
    return &defaults;
}

void setBattingMatchForTests(BattingMatch* match)
{
    testMatch = match;
    if (match)
        missingLogged = false;
}

void installBattingMatch(BattingMatch* match)
{
    runningMatch = match;
    if (match)
        missingLogged = false;
}

BattingMatch* installedBattingMatch()
{
    return runningMatch;
}
