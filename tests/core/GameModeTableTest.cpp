// Which modes count as cups and as series with progress of their own: the
// pre-match screens index their schedule builders by these, so a mode let
// through by mistake would read past the builders' table.
#include <gtest/gtest.h>

#include "core/GameModeTable.h"

TEST(GameModeTableTest, CupsAndSeriesWithProgressAreExactlyTheirModes)
{
    struct Case
    {
        int mode;
        bool cup;
        bool series;
    };
    const Case cases[] = {
        {-1, false, false},
        {QUICK_PLAY, false, false},
        {TOURNAMENT_WC_T20, true, false},
        {TOURNMENT_IPL2016, true, false},
        {SERIES_INDIA_SOUTHAFRICA, false, true},
        {SERIES_AFGHANISTAN_ZIMBABWE, false, true},
        // The sixth series has only a name: nothing to resume or restart.
        {SERIES_INDIA_AUSTRALIA, false, false},
        {MULTIPLAYER, false, false},
        {WORLD_TOUR, false, false},
        {kGameModeCount, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(isCupMode(c.mode), c.cup) << "mode " << c.mode;
        EXPECT_EQ(isSeriesWithProgress(c.mode), c.series) << "mode " << c.mode;
    }
    int cups = 0, series = 0;
    for (int m = 0; m < kGameModeCount; ++m)
    {
        cups += isCupMode(m);
        series += isSeriesWithProgress(m);
    }
    EXPECT_EQ(cups, TOURNMENT_IPL2016 - TOURNAMENT_WC_T20 + 1);
    EXPECT_EQ(series, SERIES_AFGHANISTAN_ZIMBABWE - SERIES_INDIA_SOUTHAFRICA + 1);
}
