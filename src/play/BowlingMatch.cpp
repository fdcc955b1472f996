/*
 * Picks the object that answers each of the three bowling ports, looking it up afresh at every
 * call. The test's pointer wins over the running match's port by port, so a test may replace one
 * and leave the others in place. Both sets hold borrowed pointers; whoever installs a match must
 * install an empty set before that match is destroyed.
 */
#include "play/BowlingMatch.h"

#include "core/PortAnswer.h"
#include "engine/Director.h"

namespace {
BowlingMatches testMatches;
BowlingMatches runningMatches;
// Shared by the three ports; setting an empty set leaves it as it is.
bool missingLogged = false;

bool empty(const BowlingMatches& m)
{
    return !m.bowler && !m.delivery && !m.controls;
}

// The test's port, else the running match's, else the defaults.
template <class Port>
Port& answer(Port* test, Port* running)
{
    static BowlingMatchDefaults defaults;
    return answerOrDefaults<Port>(
        test ? test : running, defaults, missingLogged,
        "BowlingMatch: no match installed; the bowling side gets the defaults");
}
}  // namespace

engine::Vec2 defaultPitchPointerPosition()
{
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(win.width / 2, win.height / 2 + 120);
}

BowlerMatch& bowlerMatch()
{
    return answer<BowlerMatch>(testMatches.bowler, runningMatches.bowler);
}

DeliveryMatch& deliveryMatch()
{
    return answer<DeliveryMatch>(testMatches.delivery, runningMatches.delivery);
}

BowlingControlsMatch& bowlingControlsMatch()
{
    return answer<BowlingControlsMatch>(testMatches.controls, runningMatches.controls);
}

void setBowlingMatchesForTests(const BowlingMatches& matches)
{
    testMatches = matches;
    if (!empty(matches))
        missingLogged = false;
}

void installBowlingMatches(const BowlingMatches& matches)
{
    runningMatches = matches;
    if (!empty(matches))
        missingLogged = false;
}

const BowlingMatches& installedBowlingMatches()
{
    return runningMatches;
}
