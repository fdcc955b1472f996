#pragma once
// The players' figures of one ball: the bowler's balls and runs given (the
// extra's run among them), the striker's balls faced and runs, booked from the
// ball's outcome into the side's statistics.
#include "play/BallOutcome.h"

class PlayerStatistics;

namespace scoring {
// Books `ball` for its striker and bowler, in the order the figures were always
// booked: the extra's run, the ball of the over, the ball faced, then the runs.
void bookBallFigures(PlayerStatistics& stats, const BallOutcome& ball);
}  // namespace scoring
