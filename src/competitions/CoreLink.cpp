/*
 * Forwards the competition models' requests to the MainstateManager singleton and gives the core a
 * hook that loads cup progress.
 */
#include "competitions/CoreLink.h"

#include "competitions/TournamentManager.h"
#include "core/CompetitionLink.h"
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

void installCoreHooks()
{
    competitionlink::Hooks hooks;
    // The lambda looks up the manager when the hook runs, so installing hooks does not itself
    // create the TournamentManager. The load applies to whichever cup is built at that moment.
    hooks.loadCupProgress = [] { TournamentManager::getInstance()->loadTournamentRms(); };
    competitionlink::setHooks(hooks);
}
}  // namespace competitions
