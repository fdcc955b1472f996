#pragma once
// The game's screen-state table, registered with the state manager at start-up.

// Registers every screen state of the game (idempotent).
void registerGameScreens();
