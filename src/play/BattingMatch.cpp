/*
 * Keeps two sets of ports, the test's and the running match's, and looks up the one in force on
 * each call. A set can therefore be swapped between calls, but a reference kept from an earlier
 * call still points at the old port.
 */
#include "play/BattingMatch.h"

#include "core/PortAnswer.h"

namespace {
BattingMatches testMatches;
BattingMatches runningMatches;
bool missingLogged = false;

bool empty(const BattingMatches& m)
{
    return !m.pitchView && !m.delivery && !m.overlay && !m.controls && !m.timing;
}

// The test's port, else the running match's, else the defaults.
template <class Port>
Port& answer(Port* test, Port* running)
{
    // The choice is made port by port: a test that sets only the controls still reaches the
    // running match's pitch view.
    static BattingMatchDefaults defaults;
    return answerOrDefaults<Port>(
        test ? test : running, defaults, missingLogged,
        "BattingMatch: no match installed; the batting side gets the defaults");
}
}  // namespace

BatsmanPitchView& batsmanPitchView()
{
    return answer<BatsmanPitchView>(testMatches.pitchView, runningMatches.pitchView);
}

BatsmanDelivery& batsmanDelivery()
{
    return answer<BatsmanDelivery>(testMatches.delivery, runningMatches.delivery);
}

BatsmanOverlay& batsmanOverlay()
{
    return answer<BatsmanOverlay>(testMatches.overlay, runningMatches.overlay);
}

BattingControlsMatch& battingControlsMatch()
{
    return answer<BattingControlsMatch>(testMatches.controls, runningMatches.controls);
}

TimingDialMatch& timingDialMatch()
{
    return answer<TimingDialMatch>(testMatches.timing, runningMatches.timing);
}

void setBattingMatchesForTests(const BattingMatches& matches)
{
    testMatches = matches;
    if (!empty(matches))
        missingLogged = false;
}

void installBattingMatches(const BattingMatches& matches)
{
    runningMatches = matches;
    // Removing a set does not re-arm the log line.
    if (!empty(matches))
        missingLogged = false;
}

const BattingMatches& installedBattingMatches()
{
    return runningMatches;
}
