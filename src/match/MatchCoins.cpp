/*
 * Turns a finished match's two innings into the user's coins and a one-line report, first settling
 * which innings he batted in, then taking off what was not his own play.
 */
#include "match/MatchCoins.h"

#include <algorithm>

MatchCoins computeMatchCoins(const MatchCoinsInput& in)
{
    MatchCoins c;
    const InningStats& userInnings = in.userBattingNow ? in.currentInnings : in.firstInnings;
    const InningStats& aiInnings = in.userBattingNow ? in.firstInnings : in.currentInnings;
    const int userInningsIndex = in.userBattingNow ? 1 : 0;
    if (in.userBattingNow)
    {
        // The user batted second here, so index 1 holds autoplay's runs from his batting, while
        // his wickets fell in the first innings, index 0.
        c.runs = in.currentInnings.runs - in.currentInnings.extras - in.autoplayRuns[1];
        c.wickets = in.firstInnings.wickets - in.autoplayWickets[0];
    }
    else
    {
        c.runs = in.firstInnings.runs - in.firstInnings.extras - in.autoplayRuns[0];
        c.wickets = in.currentInnings.wickets - in.autoplayWickets[1];
    }
    c.fours = in.fours;
    c.sixes = in.sixes;
    // Each figure is clamped before the sum, so a negative one cannot eat into coins earned by the
    // others.
    c.runs = std::max(0, c.runs);
    c.wickets = std::max(0, c.wickets);
    c.fours = std::max(0, c.fours);
    c.sixes = std::max(0, c.sixes);
    // For example, 30 runs, 3 fours, 1 six and 2 wickets give 30 + 6 + 4 + 30 = 70.
    c.coins = c.runs + 2 * c.fours + 4 * c.sixes + 15 * c.wickets;

    c.reportText = "U. " + std::to_string(c.runs) + "-" + std::to_string(userInnings.wickets) +
                   "/" + std::to_string(userInnings.balls) + " & ap-" +
                   std::to_string(in.autoplayRuns[userInningsIndex]) + " AI." +
                   std::to_string(aiInnings.runs) + "-" + std::to_string(aiInnings.wickets) + "/" +
                   std::to_string(aiInnings.balls);
    return c;
}
