// The players' match figures of a saved match (two files of eleven records:
// the user's side then the computer's), read when a saved match is resumed and
// shown on the scorecards, the pickers and the match summary.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/MainstateManager.h"
#include "core/PlayerStatistics.h"
#include "core/SaveUtility.h"
#include "scoring/ScoringRules.h"

CRICKET_FUZZ_TARGET(player_statistics)
{
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();
    state->setGameMode(QUICK_PLAY);
    // The input is the user's file followed by the computer's.
    const size_t side = 11 * PlayerStats::kSize;
    size_t first = size < side ? size : side;
    fuzz::writeFile(SaveUtility::pathForKey(PlayerStatistics::userKeyForMode(QUICK_PLAY)), data,
                    first);
    fuzz::writeFile(SaveUtility::pathForKey(PlayerStatistics::aiKeyForMode(QUICK_PLAY)),
                    data + first, size - first);
    PlayerStatistics* stats = state->playerStatistics;
    stats->loadPlayerStatistics();

    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    PlayerStats user[11], ai[11];
    stats->getUserTeamStats(user);
    stats->getAiTeamStats(ai);
    for (const PlayerStats* sideStats : {user, ai})
    {
        for (int i = 0; i < 11; ++i) scoring::dismissalText(sideStats[i], names, "Not Out");
        scoring::rankBatsmen(sideStats);
        scoring::rankBowlers(sideStats);
        std::vector<bool> bowls(11, true);
        scoring::BowlerRotation rows;
        rows.packRows(bowls);
        rows.resetOvers(20);
        for (int bowler = -1; bowler < 11; ++bowler)
            scoring::resumedLastOverRow(rows, sideStats, bowler, 37);
        for (int i = 0; i < 11; ++i)
            scoring::economy(sideStats[i].runsGiven, sideStats[i].ballsBowled);
    }
    // Play goes on from the resumed figures, then they are saved.
    for (int i = 0; i < 11; ++i)
    {
        stats->updateBatsmanRuns(i, 4);
        stats->updateBowlerBalls(i, 1);
        stats->updateBowlerWicketsTaken(i);
    }
    stats->savePlayerStatistics();
    return 0;
}
