#pragma once
// Installs the hooks through which the lower layers of the game reach the higher
// ones (the core asking the competitions for a cup's progress, for example,
// or the match asking online play for its overlay and messages).
void registerGameHooks();
