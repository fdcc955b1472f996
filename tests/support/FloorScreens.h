#pragma once
// The screen table of a floor's tests: the floor's own screens as the game
// builds them, and a plain layer for every screen above the floor that they
// switch to, so a switch there still builds a real scene.
#include <utility>
#include <vector>

#include "core/GameTypes.h"
#include "core/ScreenStates.h"
#include "engine/Layer.h"

namespace floorscreens {
template <typename Screen>
engine::Layer* make()
{
    return Screen::create();
}
inline engine::Layer* plain()
{
    return engine::Layer::create();
}

// Registers `own` with a plain layer for each of `above` (the match's keeps
// its empty report name, as in the game's table).
inline void registerTable(std::vector<ScreenStateDef> own, const std::vector<int>& above)
{
    for (int state : above)
        own.push_back({state, state == STATE_INGAME ? nullptr : "Plain Screen", plain});
    screenstates::registerTable(std::move(own));
}
}  // namespace floorscreens
