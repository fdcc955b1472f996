#pragma once
// What the core needs of a running match scene, supplied by the match scene
// itself. The match root (or its pitch view) installs these when it is built
// and clears them when it is torn down; while none is installed the core acts
// as if no match scene runs.
#include <functional>

#include "core/HookSlot.h"

struct InningStats;
class MultiplayerManager;

namespace matchlink {
struct Hooks
{
    // True while the match's pitch view exists.
    std::function<bool()> pitchViewExists;
    // Fills the running innings' runs, balls bowled, wickets, extras and the
    // ten fall-of-wicket entries from the pitch view.
    std::function<void(InningStats&)> copyPitchTotals;
    // The listener part of the running match root (null when none).
    std::function<MultiplayerManager*()> runningMatchListener;
    // The own side lost its sign-in during an online match: the match ends as
    // this side leaving.
    std::function<void()> ownSideLeft;
};

inline void setHooks(const Hooks& hooks)
{
    HookSlot<Hooks>::set(hooks);
}
inline void clearHooks()
{
    HookSlot<Hooks>::clear();
}
inline const Hooks& hooks()
{
    return HookSlot<Hooks>::get();
}

bool pitchViewExists();
}  // namespace matchlink
