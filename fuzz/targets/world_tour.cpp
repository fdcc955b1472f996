// The world tour's saved progress (the world-tour mode's competition record):
// read when the tour opens, then its next matches are started and played.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "competitions/WorldTourManager.h"
#include "core/GameModeTable.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"

CRICKET_FUZZ_TARGET(world_tour)
{
    fuzz::beginInput(false);
    MainstateManager::getInstance();
    WorldTourManager* tour = WorldTourManager::getInstance();
    tour->intializeWorldTour();
    fuzz::writeFile(SaveUtility::pathForKey(gameModeDef(WORLD_TOUR)->competitionRecord), data,
                    size);
    tour->loadWorldTourRms();
    tour->getWolrdTourLevels();
    bool win = true;
    for (int match = 0; match < 64; ++match)
    {
        tour->startWorldTourGame();
        tour->onMatchCompleted(win);
        win = match % 3 != 2;
        if (tour->getWorldTourLevel() >= static_cast<int>(tour->getWolrdTourLevels().size()))
            break;
    }
    return 0;
}
