#pragma once
// The layer of every screen state, made in one place.
#include <functional>

namespace engine {
class Layer;
}

// The screen's layer for the state: the screen's create(), or a placeholder
// with the screen's name for a screen not built yet. Null for a state without
// a screen, or when the screen's create() failed.
engine::Layer* createLayerForState(int state);

// The state's work on its freshly made layer (the shop's page, the tournament
// selection's unlock check), given the switch's extra value.
void applyStateExtra(int state, engine::Layer* layer, int extra);

// True for the states that have a screen.
bool stateHasScreen(int state);

// Tests only: make every screen through this function instead (an empty
// function restores the table).
void setSceneFactoryOverride(std::function<engine::Layer*(int)> factory);
