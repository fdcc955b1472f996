/*
 * Turns one ball's outcome into statistics calls. The tests are independent, so one ball can
 * charge the bowler an extra's run as well as the runs scored.
 */
#include "scoring/BallFigures.h"

#include "core/PlayerStatistics.h"

namespace scoring {
void bookBallFigures(PlayerStatistics& stats, const BallOutcome& ball)
{
    if (ball.extras() != EXTRAS_NONE)
        stats.updateBowlerRunsGiven(ball.bowlerId, 1);
    if (ball.legalBall)
        stats.updateBowlerBalls(ball.bowlerId, 1);
    if (ball.ballFaced)
        stats.updateBatsmanBallsPlayed(ball.strikerId, 1);
    stats.updateBatsmanRuns(ball.strikerId, ball.runs);
    stats.updateBowlerRunsGiven(ball.bowlerId, ball.runs);
}
}  // namespace scoring
