// Late copies of online messages that a lossy link repeats or delays: the
// bowling side must book each ball's outcome once, and only for its own ball.
#include <gtest/gtest.h>

#include "multiplayer/BallOutcomeMessage.h"

using online::InningsTotals;
using online::isOutcomeOfABookedBall;
using online::OutcomeMessage;

TEST(LateMessages, AnOutcomeIsTakenOnlyForTheBallInPlay)
{
    struct Case
    {
        const char* name;
        InningsTotals booked;  // runs, legal balls, wickets booked so far
        int runs, balls, wickets;
        bool stale;
    };
    const Case cases[] = {
        {"a dot ball adds a legal ball", {6, 19, 1}, 6, 20, 1, false},
        {"a four", {6, 19, 1}, 10, 20, 1, false},
        {"a wicket", {6, 19, 1}, 6, 20, 2, false},
        {"a wide adds runs but no legal ball", {6, 19, 1}, 7, 19, 1, false},
        {"a no-ball hit for four", {6, 19, 1}, 11, 19, 1, false},
        {"the first ball of an innings", {0, 0, 0}, 0, 1, 0, false},
        {"a wide first ball", {0, 0, 0}, 1, 0, 0, false},
        {"a copy of the ball just booked", {6, 19, 1}, 6, 19, 1, true},
        {"a copy of a wide just booked", {7, 19, 1}, 7, 19, 1, true},
        {"a copy of an older ball", {10, 21, 1}, 6, 19, 1, true},
        {"the first innings' last ball in the second", {0, 0, 0}, 24, 30, 2, true},
        {"... and after its first ball", {1, 1, 0}, 24, 30, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OutcomeMessage m;
        m.inningsRuns = c.runs;
        m.balls = c.balls;
        m.wickets = c.wickets;
        EXPECT_EQ(isOutcomeOfABookedBall(m, c.booked), c.stale);
    }
}
