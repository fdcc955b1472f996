// The tutorial record ("game_tutorial.bin"), read with the profile when the
// state manager is first used and written back when a tutorial ends.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"

CRICKET_FUZZ_TARGET(tutorial)
{
    fuzz::beginInput();
    fuzz::writeFile(SaveUtility::pathForKey("game_tutorial"), data, size);
    MainstateManager* state = MainstateManager::getInstance();
    Tutorial t = state->gameTutorialRms;
    SaveUtility::saveGameTutorialRMS(t, 1);
    SaveUtility::ReadGameTutorialRMS(t, 1);
    return 0;
}
