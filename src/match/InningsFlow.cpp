/*
 * Picks the next step by testing the cases in order of priority, the first match deciding; it
 * reads only the snapshot and changes nothing outside its result.
 */
#include "match/InningsFlow.h"

InningsFlowDecision decideInningsFlow(const InningsSnapshot& s)
{
    InningsFlowDecision d;
    // The first test stops one over end from being handled twice: after 6 balls with lastOverBalls
    // at 6, a wide leaves balls at 6 and overEnded false.
    d.overEnded = s.balls != s.lastOverBalls && s.balls % 6 == 0;

    if (s.inningsIndex > 0 && s.runs > s.targetRuns)
    {
        d.step = FLOW_CHASE_WON;
        return d;
    }

    const bool allOut = s.wickets >= 10;
    const bool gone = oversGone(s.balls, s.overs);

    if (s.lastBallOut)
    {
        if (allOut)
        {
            d.step = FLOW_INNINGS_END;
            return d;
        }
        if (d.overEnded)
        {
            d.bookOverEnd = true;
            d.step = gone ? FLOW_INNINGS_END : FLOW_WICKET_OVER_END;
            return d;
        }
        d.step = FLOW_WICKET;
        return d;
    }

    if (!d.overEnded)
    {
        if (s.autoplayStarted)
        {
            d.clearAutoplay = true;
            d.step = (!gone && !allOut) ? FLOW_AUTOPLAY_DETAILS : FLOW_INNINGS_END;
        }
        return d;
    }

    d.bookOverEnd = true;
    d.clearAutoplay = true;
    d.step = (gone || allOut) ? FLOW_INNINGS_END : FLOW_OVER_END;
    return d;
}
