#include "core/MatchLink.h"

namespace matchlink {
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

bool pitchViewExists()
{
    return storage().pitchViewExists && storage().pitchViewExists();
}
}  // namespace matchlink
