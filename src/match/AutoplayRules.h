#pragma once
// The rules of a simulated ball and of the end of a simulation. The draw is
// made by the caller (one uniform real per ball, in [0, a)), so a seeded run
// repeats and tests can pick the draw.
#include <string>

struct AutoplayBall
{
    int runs = 0;
    bool out = false;
};

// a = the batsman's ability (1 - his guess factor, so 0..1); r = the draw in
// [0, a). Runs by the share of a the draw passes; out when the draw falls
// below 0.05 whatever a is (a weak batsman is out more often).
AutoplayBall autoplayBallFromDraw(float a, float r);

struct AutoplayProgress
{
    bool fiveOvers = false;
    int simulatedBalls = 0;  // including the ball just simulated
    int balls = 0;           // legal balls of the innings
    int overs = 1;
    int wickets = 0;
    int inningsIndex = 0;
    int runs = 0;
    int firstInningsRuns = 0;
};

// True once 30 balls of a five-over simulation are done, the innings' overs
// are used up, ten wickets are down, or the chase has passed the target.
bool autoplayShouldEnd(const AutoplayProgress& p);

// "overs.balls" of the progress panel (13 legal balls read "2.1").
std::string autoplayOversText(int balls);
