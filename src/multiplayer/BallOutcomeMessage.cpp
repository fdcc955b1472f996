/*
 * Turns a ball and the innings totals into message 8's fields and back, and judges whether a
 * received message can be used. ballOfOutcome first sets aside messages with no outcome yet, then
 * refuses unknown events and contradicting fields, and only then fills the ball.
 * isOutcomeOfABookedBall is a separate check on the totals, which ballOfOutcome does not look at.
 * No state is kept between calls.
 */
#include "multiplayer/BallOutcomeMessage.h"

#include "engine/Log.h"

namespace online {
namespace {

// The runs a runs event stands for (0 for any other event).
int runsOfEvent(int eventId)
{
    switch (eventId)
    {
        case BALL_EVENT_SIX:
            return 6;
        case BALL_EVENT_FOUR:
            return 4;
        case BALL_EVENT_THREE_RUNS:
            return 3;
        case BALL_EVENT_TWO_RUNS:
            return 2;
        case BALL_EVENT_ONE_RUN:
            return 1;
        default:
            return 0;
    }
}

// Relies on the runs events having adjacent ids, from six as the lowest to one run as the highest.
bool isRunsEvent(int eventId)
{
    return eventId >= BALL_EVENT_SIX && eventId <= BALL_EVENT_ONE_RUN;
}

bool isOutEvent(int eventId)
{
    return eventId >= BALL_EVENT_OUT && eventId <= BALL_EVENT_RUN_OUT;
}

// The runs that have their own event: a ball of these runs never shows "none".
bool hasRunsEvent(int runs)
{
    // Five has no event of its own, so five runs agree with "none" while four runs with "none" do
    // not.
    return runs == 1 || runs == 2 || runs == 3 || runs == 4 || runs == 6;
}

bool noOutcomeYet(int eventId)
{
    return eventId == BALL_EVENT_NOT_RECEIVED || eventId == BALL_EVENT_USED;
}

int outTypeOfEvent(int eventId)
{
    switch (eventId)
    {
        case BALL_EVENT_BOWLED:
            return OUT_BOWLED;
        case BALL_EVENT_CAUGHT:
            return OUT_CAUGHT;
        case BALL_EVENT_LBW:
            return OUT_LBW;
        case BALL_EVENT_RUN_OUT:
        case BALL_EVENT_NO_BALL:  // the only dismissal a no-ball can carry
            return OUT_RUN_OUT;
        default:
            return OUT_NONE;  // a plain "out": the message does not say how
    }
}

}  // namespace

bool outcomeFieldsAgree(const OutcomeMessage& m)
{
    if (noOutcomeYet(m.eventId) || m.eventId == BALL_EVENT_NO_BALL)
        return true;
    // Runs and wide are not compared for a dismissal: a run out with one run completed agrees.
    if (isOutEvent(m.eventId))
        return m.out;
    // The order of the tests matters: from here on the event is no dismissal, so a set `out`
    // contradicts it, even on a wide.
    if (m.out)
        return false;
    if (m.eventId == BALL_EVENT_WIDE)
        return m.wide;
    if (m.wide)
        return false;
    if (isRunsEvent(m.eventId))
        return m.runs == runsOfEvent(m.eventId);
    return m.eventId == BALL_EVENT_NONE && !hasRunsEvent(m.runs);
}

OutcomeMessage outcomeOfBall(const BallOutcome& ball, const InningsTotals& totals)
{
    OutcomeMessage o;
    o.eventId = ball.eventId;
    o.runs = ball.runs;
    o.out = ball.out;
    o.wide = ball.wide;
    o.inningsRuns = totals.runs;
    o.balls = totals.balls;
    o.wickets = totals.wickets;
    return o;
}

ReceivedOutcome ballOfOutcome(const OutcomeMessage& m, BallOutcome& ball)
{
    if (noOutcomeYet(m.eventId))
        return ReceivedOutcome::NOT_YET;
    if (m.eventId < BALL_EVENT_SIX || m.eventId > BALL_EVENT_NONE || !outcomeFieldsAgree(m))
    {
        engine::log("ball outcome dropped: event %d, runs %d, out %d, wide %d do not agree",
                    m.eventId, m.runs, m.out ? 1 : 0, m.wide ? 1 : 0);
        return ReceivedOutcome::CONTRADICTED;
    }
    // Starts from a fresh ball so nothing of the caller's old value survives; on the two earlier
    // returns `ball` is left untouched.
    ball = BallOutcome();
    ball.eventId = m.eventId;
    ball.runs = m.runs;
    ball.out = m.out;
    ball.outType = m.out ? outTypeOfEvent(m.eventId) : OUT_NONE;
    ball.wide = m.wide;
    ball.noBall = m.eventId == BALL_EVENT_NO_BALL;
    return ReceivedOutcome::BALL;
}

bool isOutcomeOfABookedBall(const OutcomeMessage& m, const InningsTotals& booked)
{
    // With 35 runs after 20 balls booked, 21 balls is the ball in play whatever its runs, and 20
    // balls with 36 runs is a wide or no-ball. 20 balls with 35 runs, 19 balls or 22 balls all
    // count as already booked.
    if (m.balls == booked.balls + 1)
        return false;
    return m.balls != booked.balls || m.inningsRuns <= booked.runs;
}

}  // namespace online
