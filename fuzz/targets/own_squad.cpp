// A cup's own team ratings ("ipl_<team>.bin"): read when a franchise cup's team
// is chosen and laid over the player data of that team.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"

CRICKET_FUZZ_TARGET(own_squad)
{
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();
    const TeamName team = MainstateManager::getTeamnameById(TEAM_INDIA);
    const std::string key = "ipl_" + team.fileName;
    fuzz::writeFile(SaveUtility::pathForKey(key), data, size);
    state->setGameMode(TOURNMENT_IPL2016);
    state->loadUserTeam(key);
    state->loadPlayerTeamData(TEAM_INDIA);
    for (int slot = -1; slot <= 30; ++slot)
    {
        state->getUserOwnedPlayerBatting(slot);
        state->getUserOwnedPlayerBowling(slot);
    }
    state->updateUserOwnedTeam(key, 3, 5, 0);
    state->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
    return 0;
}
