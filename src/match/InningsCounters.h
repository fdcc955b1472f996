#pragma once
// The running score of the innings being played, as plain rules: no node, no
// singleton. The pitch view owns one and applies the effects each booking
// reports (achievements, the half-way advert, statistics of single players).
#include <string>
#include <vector>

#include "play/BallOutcome.h"
#include "play/GameplayStates.h"

struct InningStats;

// What a booking needs to know about the match.
struct CountingContext
{
    bool online = false;       // game mode 14
    bool userBatting = false;  // the local user's side bats
    int selectedOvers = 0;
    // The batting tutorial's balls score nothing, dismissals included.
    bool tutorialUnscored = false;
};

// What a booking asks the pitch view to do.
struct BookingEffects
{
    bool extraBall = false;        // a wide or no-ball (one run to the bowler)
    bool legalBall = false;        // a legal ball was bowled (a ball of the bowler's over)
    bool ballFaced = false;        // a ball faced by the striker: a legal ball or a no-ball
    bool askInterstitial = false;  // the innings' half-way ball
    std::vector<std::string> unlocks;
    std::vector<std::string> increments;  // achievements incremented by one
    bool cancelRunsInProgress = false;    // bowled or caught: runs being run count for nothing
    bool selectionPending = false;        // a new batsman must be chosen
    bool hatTrick = false;                // three wickets in a row by the user's bowlers
    bool fallOfWicketBooked = false;
};

// Achievement ids raised by the counters.
namespace achievements {
inline const char* const kThreeSixes = "ach592d193cba307";
inline const char* const kTwentyOver300 = "ach592d1af2418a6";
inline const char* const kFiftyOver500 = "ach592d1b550e03e";
inline const char* const kWicket = "ach5927c599503df";
inline const char* const kHatTrick = "ach592d178d7f683";
inline const char* const kSecondHatTrick = "ach592d17b7f2e1d";
}  // namespace achievements

class InningsCounters
{
public:
    // The first load step: everything cleared, totals taken from the stored innings.
    void load(const InningStats& stored);
    // The start of play in this scene: streaks cleared, fall of wickets from the
    // record, the over's texts emptied.
    void startInnings(const InningStats& stored);
    // A new innings in the running scene (online): the four totals back to 0.
    void resetTotals();
    // The next ball: the ending ball's no-ball makes this one a free hit.
    void newBall(bool endedOnNoBall);

    // Books one dead ball: its runs, and the extra run of a wide or no-ball.
    BookingEffects bookBall(const BallOutcome& ball, const CountingContext& ctx);
    // Books (out) or clears (not out) the dismissal of the ball just played.
    // `hatTricksBefore` is the stored hat-trick count.
    BookingEffects setIsLastBallOut(bool out, int outType, const CountingContext& ctx,
                                    int hatTricksBefore);
    // Online, the bowling side at its dead ball: the ball's dismissal becomes
    // the one the batting side's outcome message gives, booked exactly once
    // whatever this device's own flight booked (a dismissal it booked and the
    // peer did not give is taken back).
    BookingEffects settleDismissal(bool out, int outType, const CountingContext& ctx,
                                   int hatTricksBefore);
    // Marks the ball out without booking it (a batsman still to be chosen).
    void setLastballOut(bool out) { outBooked = out; }
    void onOverCompleted();

    int totalRuns = 0;
    int totalBallsBowled = 0;
    int totalWickets = 0;
    int totalExtras = 0;
    int currentOverRuns = 0;
    int currentOverWkts = 0;
    int lastWicketBall = 0;
    int fallOfWickets[10] = {};
    std::vector<std::string> ballByBallStatus;

    bool isFreeHit = false;
    // The out flag as last booked, cleared or marked: a streak of wickets ends
    // only after a ball that was not out.
    bool outBooked = false;
    // This ball's dismissal came from the peer's outcome: the pitch view books
    // nothing more for it until the next ball.
    bool dismissalSettled = false;
    int batsmanCelebrationId = -1;

    int consecutiveSixes = 0;
    // Wickets in a row by the user's bowlers outside online play; it survives the
    // new-ball reset that follows a wicket, so a hat-trick can be counted.
    int consecutiveWickets = 0;

private:
    bool runsAchievementUnlocked = false;
    int lastWicketBallBefore = 0;  // to take back a dismissal the peer did not give
};
