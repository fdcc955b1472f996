#include "play/BowlingMatch.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace {
BowlingMatch* testMatch = nullptr;
BowlingMatch* runningMatch = nullptr;
bool missingLogged = false;
}  // namespace

engine::Vec2 BowlingMatch::pitchPointerPosition() const
{
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(win.width / 2, win.height / 2 + 120);
}

BowlingMatch& bowlingMatch()
{
    if (testMatch)
        return *testMatch;
    if (runningMatch)
        return *runningMatch;
    if (!missingLogged)
    {
        engine::log("BowlingMatch: no match installed; the bowling side gets the defaults");
        missingLogged = true;
    }
    static BowlingMatch defaults;
    return defaults;
}

void setBowlingMatchForTests(BowlingMatch* match)
{
    testMatch = match;
    if (match)
        missingLogged = false;
}

void installBowlingMatch(BowlingMatch* match)
{
    runningMatch = match;
    if (match)
        missingLogged = false;
}

BowlingMatch* installedBowlingMatch()
{
    return runningMatch;
}
