#pragma once
// What follows a ball once its announcement is over: the next ball, the end
// of an over, a wicket, the end of an innings or the match won in a chase.
// Plain rules: the overlay gathers the counters, asks decideInningsFlow and
// carries the answer out with its panels.

struct InningsSnapshot
{
    int inningsIndex = 0;  // 0 first innings, 1 the chase
    bool userBatting = false;
    int balls = 0;          // legal balls of the innings
    int lastOverBalls = 0;  // legal balls when the last over end was handled
    int overs = 1;          // overs per innings
    int wickets = 0;
    int runs = 0;
    int targetRuns = 0;  // the first innings' runs
    bool lastBallOut = false;
    bool autoplayStarted = false;  // a simulation has just handed back
};

enum InningsFlowStep {
    FLOW_NEXT_BALL = 0,         // nothing to show
    FLOW_CHASE_WON = 1,         // the chase passed the target: the match is over at once
    FLOW_INNINGS_END = 2,       // all out, or the overs are gone
    FLOW_WICKET_OVER_END = 3,   // a wicket with the over's last ball, overs left
    FLOW_WICKET = 4,            // a wicket within the over
    FLOW_OVER_END = 5,          // the over ended, not out, overs left
    FLOW_AUTOPLAY_DETAILS = 6,  // a simulation ended mid-over with overs and wickets left
};

struct InningsFlowDecision
{
    InningsFlowStep step = FLOW_NEXT_BALL;
    // The over ended with this ball (balls moved on to a multiple of six):
    // the power shots are given back and lastOverBalls moves on.
    bool overEnded = false;
    // The over's end is booked (over counters cleared, the overlay parked in
    // its end-of-over state, a new computer bowler owed when the user bats)
    // even when the innings ends with it. Not for an all-out innings end.
    bool bookOverEnd = false;
    // The autoplay hand-back flag is cleared.
    bool clearAutoplay = false;
};

// The overs are gone: balls / 6 (whole overs) reached the overs per innings.
inline bool oversGone(int balls, int overs)
{
    return balls / 6 >= overs;
}

// Order: over end noted; the chase passed (strictly more runs than the
// target); a wicket (ten down, over end, within the over); after a
// simulation; the over's end. A wicket on the innings' last ball ends the
// innings without an end-of-over panel under the final scorecard.
InningsFlowDecision decideInningsFlow(const InningsSnapshot& s);
