// The profile record ("user_stats_rms.bin"): read when the state manager is
// first used, then read by the coins, the shop's items, the cups' team unlocks
// and the daily reward.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "competitions/TournamentManager.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "menus/DailyRewardRules.h"

CRICKET_FUZZ_TARGET(user_stats)
{
    fuzz::beginInput();
    fuzz::writeFile(SaveUtility::pathForKey("user_stats_rms"), data, size);
    MainstateManager* state = MainstateManager::getInstance();
    for (int item = -1; item <= 5; ++item) state->isItemPurchased(item);
    state->incrementCoins(250);
    state->decrementCoins(100);
    const UserStats& stats = state->userStats;
    daily::decideClaim(stats.dailyRewardDay, stats.dailyRewardStreak, stats.dailyRewardDay + 1);
    daily::markerBox(stats.dailyRewardStreak);
    TournamentManager* cups = TournamentManager::getInstance();
    cups->createT20WorldCup2016Schedule();
    cups->loadTeamUnlockStatus(TOURNAMENT_T20WORLDCUP_2016);
    cups->createIPL2016Schedule();
    cups->loadTeamUnlockStatus(TOURNMENT_IPL2016);
    state->saveUserStats();
    return 0;
}
