#pragma once
// The table of screen states the state manager switches between: for each
// state its report name, the function that builds its layer and the step it
// takes with the switch's extra value. The application registers the game's
// table at start-up (src/app/SceneFactory.cpp), so the core switches screens
// without knowing any of them.
#include <functional>
#include <vector>

namespace engine {
class Layer;
}

struct ScreenStateDef
{
    int state = -1;
    // The screen report sent to the Java side; null for the match, whose
    // report names the game mode.
    const char* reportName = nullptr;
    // Builds the state's layer; null for a state whose scene stays empty.
    engine::Layer* (*create)() = nullptr;
    // The state's work on its freshly made layer with the switch's extra value
    // (the shop's page, the tournament selection's unlock check); may be null.
    void (*extraStep)(engine::Layer* layer, int extra) = nullptr;
};

namespace screenstates {
// Replaces the table. States missing from it have no screen.
void registerTable(std::vector<ScreenStateDef> table);
// The state's row, or null when the state has no screen.
const ScreenStateDef* find(int state);
// The state's layer: its row's create(), or the test override's. Null when the
// state has no screen, keeps an empty scene, or its create() failed.
engine::Layer* createLayer(int state);
}  // namespace screenstates

// Tests only: make every screen through this function instead (an empty
// function restores the table).
void setSceneFactoryOverride(std::function<engine::Layer*(int)> factory);
