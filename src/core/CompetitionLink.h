#pragma once
// What the core asks of the competitions (a higher layer), through a hook the
// application installs at start-up. While none is installed, choosing a cup
// mode reads no competition progress.
#include <functional>

namespace competitionlink {
struct Hooks
{
    // Reads the chosen cup's saved progress (called when a cup mode is chosen).
    std::function<void()> loadCupProgress;
};

void setHooks(const Hooks& hooks);
void clearHooks();
const Hooks& hooks();
}  // namespace competitionlink
