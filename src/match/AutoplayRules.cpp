/*
 * Turns a draw into the result of one ball, decides after each ball whether the simulation is
 * over, and writes ball counts as overs, all without keeping state.
 */
#include "match/AutoplayRules.h"

AutoplayBall autoplayBallFromDraw(float a, float r)
{
    AutoplayBall ball;
    if (r > 0.9f * a)
        ball.runs = 6;
    else if (r > 0.75f * a)
        ball.runs = 4;
    else if (r > 0.6f * a)
        ball.runs = 3;
    else if (r > 0.45f * a)
        ball.runs = 2;
    else if (r > 0.2f * a)
        ball.runs = 1;
    // Tested last so that it overrides the runs: with a = 0.1, a draw of 0.04 first gives 1 run,
    // then becomes a wicket with 0.
    if (r < 0.05f)
    {
        ball.runs = 0;
        ball.out = true;
    }
    return ball;
}

bool autoplayShouldEnd(const AutoplayProgress& p)
{
    if (p.fiveOvers && p.simulatedBalls > 29)
        return true;
    if (p.balls >= p.overs * 6)
        return true;
    if (p.wickets >= 10)
        return true;
    return p.inningsIndex == 1 && p.runs > p.firstInningsRuns;
}

std::string autoplayOversText(int balls)
{
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}
