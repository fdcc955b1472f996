/*
 * Keeps one hook set in a function-local static, built on first use, empty until something is
 * installed.
 */
#include "core/CompetitionLink.h"

namespace competitionlink {
namespace {
Hooks& storage()
{
    static Hooks h;
    return h;
}
}  // namespace

void setHooks(const Hooks& hooks)
{
    storage() = hooks;
}

void clearHooks()
{
    storage() = Hooks();
}

const Hooks& hooks()
{
    return storage();
}
}  // namespace competitionlink
