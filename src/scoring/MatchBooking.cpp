/*
 * Turns the totals of both innings into the user's view of the result and passes it to the
 * competition that the game mode belongs to. bookFinishedMatch first rules out online play, a
 * match already booked and one still in its first innings, then stores the second innings, calls
 * userMatchResult and reports by mode.
 */
#include "scoring/MatchBooking.h"

#include "competitions/SeriesManager.h"
#include "competitions/TournamentManager.h"
#include "competitions/WorldTourManager.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Log.h"

namespace scoring {
// Sorts the totals by side. If the opponent made 150 first and the user 151 in reply,
// userBattedFirst is false, so userRuns is 151 and opponentRuns 150. The team names are passed
// empty because only the outcome is used.
UserMatchResult userMatchResult(const InningStats& first, const InningStats& second,
                                bool userBattedFirst)
{
    UserMatchResult r;
    r.result = matchResult(first.runs, second.runs, second.wickets, "", "", userBattedFirst);
    r.userRuns = userBattedFirst ? first.runs : second.runs;
    r.userBalls = userBattedFirst ? first.balls : second.balls;
    r.opponentRuns = userBattedFirst ? second.runs : first.runs;
    r.opponentBalls = userBattedFirst ? second.balls : first.balls;
    return r;
}

void bookFinishedMatch()
{
    MainstateManager* m = MainstateManager::getInstance();
    if (m->getGamemode() == MULTIPLAYER || m->isMatchResultBooked())
        return;
    // Returns before the booked flag is set, so a call made too early does not block the real
    // booking later.
    if (m->getCurrentInningsIndex() != 1)
    {
        engine::log("bookFinishedMatch: the match is in its first innings; nothing booked");
        return;
    }
    m->setMatchResultBooked();
    // The finished match and its competition's result reach the disk together.
    recordio::SaveGroup booking;
    m->currentMatchRms.isAvailable = false;
    // Must precede the reading of getInningStats(1) below, which needs the second innings' final
    // totals.
    m->setInningStatistics();

    // The flag still tells who batted in the innings just finished, the second.
    const UserMatchResult r =
        userMatchResult(m->getInningStats(0), m->getInningStats(1), !m->getIsUserBatting());
    engine::log("match booked: user %s, %d/%d balls against %d/%d balls",
                r.result.tied ? "tied" : (r.result.userWon ? "won" : "lost"), r.userRuns,
                r.userBalls, r.opponentRuns, r.opponentBalls);
    switch (nextStepForMode(m->getGamemode()).report)
    {
        case ResultReport::TOURNAMENT:
            // A tie has its own call, since the winner's call can only say won or lost.
            if (r.result.tied)
                TournamentManager::getInstance()->setUserMatchTied(r.userRuns, r.userBalls,
                                                                   r.opponentRuns, r.opponentBalls);
            else
                TournamentManager::getInstance()->setUserMatchWinner(
                    r.result.userWon, r.userRuns, r.userBalls, r.opponentRuns, r.opponentBalls);
            break;
        case ResultReport::SERIES:
            SeriesManager::getInstance()->onMatchCompleted(r.result.userWon);
            break;
        case ResultReport::WORLD_TOUR:
            WorldTourManager::getInstance()->onMatchCompleted(r.result.userWon);
            break;
        case ResultReport::NONE:
            break;
    }
}
}  // namespace scoring
