#pragma once
// The settings and running tallies of the current match: teams, overs, the
// batting side, the innings, the chosen eleven and its keepers, boundaries,
// the innings totals and the autoplay tallies. The state manager owns one and
// mirrors each setting into the current-match record when it is set.
#include "core/GameTypes.h"
#include "core/Records.h"

class MatchSettings
{
public:
    MatchSettings() { resetInningStats(); }

    // Back to the values of a new match (the record is left alone).
    void resetLive();
    // Empties both innings' totals (no fall of wickets yet).
    void resetInningStats();
    static void clearInningStats(InningStats& s);

    int userTeamId = TEAM_INDIA;
    int opponentTeamId = TEAM_AUSTRALIA;
    int selectedPlayers[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    bool isUserBatting = false;
    int userSelectedOvers = 1;
    int userKeeperId = 0;
    int aiKeeperId = 0;
    int currentInningsIndex = 0;
    int totalFours = 0;
    int totalSixes = 0;
    InningStats inningStats[2];
    int autoplayRuns[2] = {};
    int autoplayWickets[2] = {};
    // The finished match's result has been booked (saved and handed on).
    bool resultBooked = false;
};
