// The current-match record of a mode ("quick_match_rms.bin" and the cups' and
// series' like it): read when the mode is chosen, resumed from the resume
// screen, then read by the score screens and written back at the background.
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/MainstateManager.h"
#include "core/Records.h"
#include "core/SaveUtility.h"
#include "match/MatchCoins.h"
#include "scoring/ScoringRules.h"

CRICKET_FUZZ_TARGET(current_match)
{
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();
    fuzz::writeFile(SaveUtility::pathForKey("quick_match_rms"), data, size);
    state->setGameMode(QUICK_PLAY);
    if (!state->isMatchRmsAvailable())
        return 0;
    state->loadCurrentMatchRms();
    const SingleMatchRms& r = state->currentMatchRms;
    scoring::isValidBattingOrder(r.battingOrder);
    int order[11];
    for (int i = 0; i < 11; ++i) order[i] = r.battingOrder[i];
    if (scoring::isValidBattingOrder(order))
        scoring::placeInBattingOrder(order, r.nextBattingOrderIndex, r.creasePlayerIds[0]);
    for (int innings = 0; innings < 2; ++innings)
    {
        InningStats s = state->getInningStats(innings);
        scoring::oversText(s.balls);
        scoring::ballsLeft(state->getUserSelectedOvers(), s.balls);
        scoring::runsNeeded(state->getInningStats(0).runs, s.runs);
        state->getAutoplayRuns(innings);
        state->getAutoplayWickets(innings);
    }
    state->getSelectedPlayersData();
    // The match ends from the resumed figures: its coins are counted.
    for (bool userBatting : {false, true})
    {
        MatchCoinsInput coins;
        coins.userBattingNow = userBatting;
        coins.firstInnings = state->getInningStats(0);
        coins.currentInnings = state->getInningStats(1);
        for (int i = 0; i < 2; ++i)
        {
            coins.autoplayRuns[i] = state->getAutoplayRuns(i);
            coins.autoplayWickets[i] = state->getAutoplayWickets(i);
        }
        coins.fours = state->getTotalFours();
        coins.sixes = state->getTotalSixes();
        state->incrementCoins(computeMatchCoins(coins).coins);
    }
    // The background during the resumed match writes the record and the figures back.
    state->setInningStatistics();
    return 0;
}
