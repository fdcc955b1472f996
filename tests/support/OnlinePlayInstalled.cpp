// Every test and benchmark program has online play installed before main, as
// the game's start-up installs it, so a scene made without the app's start-up
// plays online too.
#include "multiplayer/OnlinePlay.h"

namespace {
const bool installed = [] {
    installOnlinePlay();
    return true;
}();
}  // namespace
