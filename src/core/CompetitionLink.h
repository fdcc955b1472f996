#pragma once
// What the core asks of the competitions (a higher layer), through a hook the
// application installs at start-up. While none is installed, choosing a cup
// mode reads no competition progress.
#include <functional>

#include "core/HookSlot.h"

namespace competitionlink {
struct Hooks
{
    // Reads the chosen cup's saved progress (called when a cup mode is chosen).
    std::function<void()> loadCupProgress;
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
}  // namespace competitionlink
