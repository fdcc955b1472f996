#include "competitions/CoreLink.h"

#include "core/MainstateManager.h"

namespace competitions {
int teamRank(TournamentTeamIds team)
{
    return MainstateManager::getTeamnameById(team).rank;
}

UserStats& storedUserStats()
{
    return MainstateManager::getInstance()->userStats;
}

void saveStoredUserStats()
{
    MainstateManager::getInstance()->saveUserStats();
}

void prepareMatch(int overs, TournamentTeamIds opponent)
{
    MainstateManager* state = MainstateManager::getInstance();
    state->setUserSelectedOvers(overs);
    state->setSelectedOpponentTeam(opponent);
    state->loadOpponentTeamData(opponent);
}
}  // namespace competitions
