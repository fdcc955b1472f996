#pragma once
// The end of a single-play match, booked once and in the step that ends it:
// the finished match record is saved (no longer offered for resuming) and the
// result is handed to the mode's competition, which saves its own record. The
// records are saved as one step (recordio::SaveGroup), which the overlay
// widens to the match's coins: a game stopped anywhere in it, or a save that
// fails, leaves all of it or none of it on the disk, so the match is never
// resumed once booked, never booked twice and never paid without its booking.
#include "core/Records.h"
#include "scoring/ScoringRules.h"

namespace scoring {
// The user's side of a finished match, from both innings' totals.
struct UserMatchResult
{
    MatchResult result;  // its text is left empty
    int userRuns = 0, userBalls = 0, opponentRuns = 0, opponentBalls = 0;
};
UserMatchResult userMatchResult(const InningStats& first, const InningStats& second,
                                bool userBattedFirst);

// Books the finished match of the current mode: the running innings' totals
// and the finished flag saved in the match record, then the result handed to
// the cup, series or world tour. Runs once per match (later calls do nothing
// until the match state is reset); nothing in online play.
void bookFinishedMatch();
}  // namespace scoring
