/*
 * Returns the live match values to their defaults, both innings included, while the chosen eleven,
 * the keeper ids and the autoplay tallies keep theirs.
 */
#include "core/MatchSettings.h"

void MatchSettings::resetLive()
{
    isUserBatting = false;
    currentInningsIndex = 0;
    userSelectedOvers = 1;
    userTeamId = TEAM_INDIA;
    opponentTeamId = TEAM_AUSTRALIA;
    totalFours = 0;
    totalSixes = 0;
    resultBooked = false;
    resetInningStats();
}

void MatchSettings::clearInningStats(InningStats& s)
{
    s.runs = s.balls = s.wickets = s.extras = 0;
    for (int& f : s.fallOfWickets) f = -1;
}

void MatchSettings::resetInningStats()
{
    clearInningStats(inningStats[0]);
    clearInningStats(inningStats[1]);
}
