#pragma once
// The match's bindings: the objects that answer the parts' ports (the match
// flow's host, the field view's host, the batting side's match, the score
// screens' port) and the core's hooks from the running match scene. The match
// root installs them all when it builds its parts and removes them when it is
// torn down; no part falls back to the scene on its own.
#include <functional>
#include <string>

class GameviewLayer;
struct FlowHosts;
struct FieldingHosts;
struct BattingMatches;
struct BowlingMatches;

// Installs every binding for `root`'s match.
void installBindings(GameviewLayer& root);
// Removes every binding, when `root` is the one that installed them.
void removeBindings(GameviewLayer& root);

// Which of the bindings are in place now (the installed ones are the match's
// own, the hooks are set).
struct BindingsInPlace
{
    bool flowHost = false;
    bool fieldingHost = false;
    bool battingMatch = false;
    bool bowlingMatch = false;
    bool scoringPort = false;
    bool matchHooks = false;

    bool all() const
    {
        return flowHost && fieldingHost && battingMatch && bowlingMatch && scoringPort &&
               matchHooks;
    }
    bool none() const
    {
        return !flowHost && !fieldingHost && !battingMatch && !bowlingMatch && !scoringPort &&
               !matchHooks;
    }
};
BindingsInPlace bindingsInPlace();

// The binding objects, one of each (GameFlowHost.cpp, MatchFieldingHost.cpp,
// BattingMatchBinding.cpp, BowlingMatchBinding.cpp).
const FlowHosts& gameFlowHosts();
const FieldingHosts& matchFieldingHosts();
const BattingMatches& runningBattingMatches();
const BowlingMatches& runningBowlingMatches();

// Hands `watcher` the name of each step of the online innings change as it
// runs (the match flow's changeOnlineInnings), so a test can see which steps a
// start made and in what order; an empty function stops.
void watchOnlineInningsSteps(std::function<void(const std::string&)> watcher);
