// The faults the fuzzers found, each shown on a small record: the load checks
// now refuse what used to overflow the game's sums further on.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "core/Records.h"

namespace {
// A sound saved quick match: first innings under way.
SingleMatchRms soundMatch()
{
    SingleMatchRms r;
    r.isAvailable = true;
    r.selectedPlayerTeam = 5;
    r.selectedOpponentTeam = 9;
    for (int i = 0; i < 11; ++i) r.selectedPlayers[i] = r.battingOrder[i] = i;
    r.userSelectedOvers = 5;
    r.inningStats[0].runs = 41;
    r.inningStats[0].balls = 19;
    r.inningStats[0].wickets = 2;
    r.inningStats[0].extras = 3;
    return r;
}
}  // namespace

TEST(FoundFaults, StoredInningsTotalsAreCheckedOnLoad)
{
    ASSERT_EQ(records::checkSingleMatchRms(soundMatch()), "");
    struct Case
    {
        const char* what;
        std::function<void(SingleMatchRms&)> damage;
        const char* fault;
    };
    const Case cases[] = {
        // Found: 30 - INT_MIN in the balls left of the chase.
        {"balls INT_MIN", [](SingleMatchRms& r) { r.inningStats[0].balls = INT_MIN; },
         "innings balls"},
        {"balls huge", [](SingleMatchRms& r) { r.inningStats[1].balls = INT_MAX; },
         "innings balls"},
        {"runs INT_MAX", [](SingleMatchRms& r) { r.inningStats[0].runs = INT_MAX; },
         "innings runs"},
        {"runs negative", [](SingleMatchRms& r) { r.inningStats[1].runs = -1; }, "innings runs"},
        {"extras negative", [](SingleMatchRms& r) { r.inningStats[0].extras = INT_MIN; },
         "innings runs"},
        // The match's coins take autoplay's share off the user's runs and wickets.
        {"autoplay runs", [](SingleMatchRms& r) { r.autoplayRuns[1] = INT_MIN; },
         "autoplay totals"},
        {"autoplay wickets", [](SingleMatchRms& r) { r.autoplayWickets[0] = 11; },
         "autoplay totals"},
    };
    for (const Case& c : cases)
    {
        SingleMatchRms r = soundMatch();
        c.damage(r);
        EXPECT_EQ(records::checkSingleMatchRms(r), c.fault) << c.what;
    }
}
