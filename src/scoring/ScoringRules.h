#pragma once
// The rules behind the score screens, kept apart from the nodes: the figures a
// player reads (overs, economy, rates, what is still needed), the dismissal
// texts, the performer rankings, the bowler rotation, the batting order, the
// match result and what each game mode does with it. No node, no singleton: the
// screens feed these with the match's figures.
#include <functional>
#include <string>
#include <vector>

#include "core/Records.h"

namespace scoring {

// ---- figures ---------------------------------------------------------------------------
// Overs in balls-of-six notation: 17 legal balls are "2.5".
std::string oversText(int balls);
// Runs conceded per six balls (real division); 0 before a ball is bowled.
float economy(int runsGiven, int ballsBowled);
// Runs per six balls; 0 before a ball is bowled.
float runRate(int runs, int balls);
// What the chase still needs: target (first innings + 1) less the runs, never below 0.
int runsNeeded(int firstInningsRuns, int runs);
// Balls left in an innings of `overs`, never below 0.
int ballsLeft(int overs, int ballsBowled);
// The rate the chase needs per six balls: 0 when nothing is needed or no ball is left.
float requiredRate(int need, int ballsLeft);

// The chase banner of the score bar: "Need N Run(s) From B Ball(s)".
std::string chaseBannerText(int need, int ballsLeft);
// The banner shows only when the chase is close (need below 20 or at most five
// balls left), the need changed since the last refresh, and something is still needed.
bool chaseBannerVisible(int need, int ballsLeft, int lastNeedShown);
// The end-of-over panel's target line: "Need N Runs From B Balls".
std::string endOfOverTargetText(int need, int ballsLeft);

// The online side label: the first three characters (not bytes) of the name;
// "YOU" or "OPP" for an empty name.
std::string sideLabelText(const std::string& name, bool userBats);
// The first `count` UTF-8 characters of the text.
std::string firstCharacters(const std::string& text, size_t count);

// ---- dismissals --------------------------------------------------------------------------
// Columns 1 and 2 of a batting-card row.
struct DismissalText
{
    std::string catcherColumn;  // column 1: "c   NAME" or "lbw"
    std::string bowlerColumn;   // column 2: "b   NAME", the bowler alone, "Run Out", "Not Out"
    bool written = false;       // false for a player who did not bat
};
// `fielders` is the fielding side's eleven names; a bowler or catcher index
// outside the list writes nothing for that part. `notOutText` is "Not Out" on
// the card of the innings in progress and " Not Out" on the first-innings card.
DismissalText dismissalText(const PlayerStats& batsman, const std::vector<std::string>& fielders,
                            const std::string& notOutText);

// ---- rankings ----------------------------------------------------------------------------
// The player slots 0..10 of one side, best first.
// Batsmen by runs, most first; equal runs keep the lower slot first.
std::vector<int> rankBatsmen(const PlayerStats* side);
// Bowlers by wickets, most first; equal wickets by fewer runs conceded (those
// who bowled before those who did not); full ties keep the lower slot first.
std::vector<int> rankBowlers(const PlayerStats* side);

// ---- batting order -----------------------------------------------------------------------
// Puts `player` at position `next` of the order, moving the entries from `next`
// up to his old position one place later (entries after it stay).
void placeInBattingOrder(int* order, int next, int player);
// True when all eleven entries are player indices 0..10.
bool isValidBattingOrder(const int* order);

// ---- bowler rotation ---------------------------------------------------------------------
// The overs one bowler may bowl in an innings: a fifth of the overs, at least one.
int overLimitPerBowler(int inningsOvers);

// The bowler picker's rows: row k holds the k-th player of the bowling side who
// bowls, the bowler of the last over is refused for the next, and (online) each
// row's overs left are counted down.
class BowlerRotation
{
public:
    static constexpr int kRows = 11;

    // `bowls[i]`: player i of the eleven bowls (his type is not "NA").
    void packRows(const std::vector<bool>& bowls);
    void resetOvers(int inningsOvers);

    int rowCount() const { return rowCount_; }
    int rowPlayer(int row) const;
    int rowOfPlayer(int player) const;
    int oversLeft(int row) const;
    int lastOverRow() const { return lastOverRow_; }
    void setLastOverRow(int row) { lastOverRow_ = row; }

    bool holdsPlayer(int row) const { return rowPlayer(row) >= 0; }
    // The user may pick the row: it holds a bowler with overs left who did not bowl the last over.
    bool canBowl(int row) const;
    // Records the pick: the row becomes the last over's row and, when
    // `countOvers` (online), spends one of its overs.
    void onPicked(int row, bool countOvers);

    // The picker's default: the bottom-most row that may bowl; -1 when none.
    int defaultRow() const;
    // The online time-out's choice: the bottom-most row that may bowl; when
    // nobody else can, the last over's bowler; when nobody has overs left, the
    // bottom-most bowler whatever his overs (the limit gives way rather than
    // stalling the match); -1 only when no row holds a bowler.
    int timeoutRow() const;
    // The computer's choice: `draw(n)` gives a whole number 0..n-1. Up to 50
    // draws among rows 0..9 for a bowler other than the last over's; then any
    // row (the eleventh included) other than the last over's; then the last
    // over's bowler; -1 only when no row holds a bowler (the caller then takes
    // any player). Never loops without end.
    int aiRow(const std::function<int(int)>& draw) const;

private:
    int rowPlayer_[kRows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int oversLeft_[kRows] = {};
    int rowCount_ = 0;
    int lastOverRow_ = -1;
};

// The row a resumed innings refuses for the next over: the row of the bowler
// part-way through an over, or, when the innings stands exactly at an over's
// end, the row of the bowler of that over (`currentBowler`, -1 for none).
int resumedLastOverRow(const BowlerRotation& rows, const PlayerStats* bowlingSide,
                       int currentBowler, int inningsBalls);

// ---- the result --------------------------------------------------------------------------
enum class Outcome { FIRST_SIDE_WON, SECOND_SIDE_WON, TIE };

struct MatchResult
{
    Outcome outcome = Outcome::TIE;
    std::string text;  // the result line
    bool userWon = false;
    bool tied = false;
    int runsMargin = 0;     // first side's win
    int wicketsMargin = 0;  // second side's win
    // The margin achievements count only when the user's side won by them.
    bool bigRunsWinByUser = false;    // by 100 runs or more
    bool tenWicketWinByUser = false;  // without losing a wicket
};

// r0, r1: the innings' runs, w1: the second innings' wickets; the names are the
// first and second side's display names; `userBattedFirst` says which side is the user's.
MatchResult matchResult(int r0, int r1, int w1, const std::string& firstName,
                        const std::string& secondName, bool userBattedFirst);
// The line at the innings break.
std::string inningsBreakText(const std::string& secondName, int r0);

// Hundreds and fifties: a score of 100 or more is a hundred, 50 to 99 a fifty.
struct Milestones
{
    int hundreds = 0;
    int fifties = 0;
};
void countMilestone(int runs, Milestones& m);

// ---- what each mode does with the result ----------------------------------------------------
enum class ResultReport { NONE, TOURNAMENT, SERIES, WORLD_TOUR };
struct NextStep
{
    ResultReport report = ResultReport::NONE;
    int nextState = -1;  // -1: no screen to go to
};
NextStep nextStepForMode(int gameMode);

}  // namespace scoring
