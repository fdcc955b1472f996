/*
 * Works out the figures, texts, rankings and results that scoring needs, from values the caller
 * passes in rather than from the running match. The bowler rotation is the part with state:
 * packRows assigns players to rows, resetOvers sets each row's quota, and onPicked then records
 * the last row used and spends its overs. The functions that choose a row read that state without
 * changing it, so a choice takes effect only when onPicked is called with it.
 */
#include "scoring/ScoringRules.h"

#include <algorithm>

#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "play/GameplayStates.h"

namespace scoring {

namespace {
std::string num(int v)
{
    return MainstateManager::convertIntToString(v);
}

// The innings' rows 0..9 are the ones the computer draws from first.
constexpr int kAiDrawRows = 10;
// Limits the random draws in aiRow, so that it ends even when few rows or none can be accepted.
constexpr int kAiDrawTries = 50;
}  // namespace

// ---- figures ---------------------------------------------------------------------------

std::string oversText(int balls)
{
    if (balls < 0)
        balls = 0;
    // The digit after the point counts balls and is not a decimal fraction: 23 balls give "3.5",
    // three overs and five balls.
    return num(balls / 6) + "." + num(balls % 6);
}

float economy(int runsGiven, int ballsBowled)
{
    if (ballsBowled <= 0)
        return 0.0f;
    // Balls become fractional overs first: 45 runs off 33 balls is 45 / 5.5, about 8.18 an over.
    return static_cast<float>(runsGiven) / (static_cast<float>(ballsBowled) / 6.0f);
}

float runRate(int runs, int balls)
{
    if (balls <= 0)
        return 0.0f;
    return static_cast<float>(runs) / static_cast<float>(balls) * 6.0f;
}

int runsNeeded(int firstInningsRuns, int runs)
{
    // Winning takes one run more than the first innings. Against 150, a side on 148 needs 3, and
    // from 151 onwards the answer stays 0.
    return std::max(0, firstInningsRuns + 1 - runs);
}

int ballsLeft(int overs, int ballsBowled)
{
    return std::max(0, overs * 6 - ballsBowled);
}

float requiredRate(int need, int left)
{
    if (need <= 0 || left <= 0)
        return 0.0f;
    return static_cast<float>(need) / static_cast<float>(left) * 6.0f;
}

std::string chaseBannerText(int need, int left)
{
    return "Need " + num(std::max(0, need)) + " Run(s) From " + num(std::max(0, left)) + " Ball(s)";
}

bool chaseBannerVisible(int need, int left, int lastNeedShown)
{
    if (need <= 0)
        return false;
    // The banner waits until the chase is close in runs or in balls: 24 from 30 is hidden, while
    // 24 from 5 and 19 from 30 both pass.
    if (need > 19 && left > 5)
        return false;
    // A ball that leaves the need unchanged does not bring the banner up again; the caller has to
    // keep the last need shown.
    return need != lastNeedShown;
}

std::string endOfOverTargetText(int need, int left)
{
    return "Need " + num(std::max(0, need)) + " Runs From " + num(std::max(0, left)) + " Balls";
}

std::string firstCharacters(const std::string& text, size_t count)
{
    size_t i = 0;
    size_t chars = 0;
    while (i < text.size() && chars < count)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of a UTF-8 character, so the cut never falls inside a
        // well-formed one. A byte that fits no lead pattern counts as one character, which keeps
        // the loop moving forward.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
        // A sequence cut short by the end of the text is dropped whole.
        if (i + len > text.size())
            break;
        i += len;
        ++chars;
    }
    return text.substr(0, i);
}

std::string sideLabelText(const std::string& name, bool userBats)
{
    std::string cut = firstCharacters(name, 3);
    if (cut.empty())
        return userBats ? "YOU" : "OPP";
    return cut;
}

// ---- dismissals --------------------------------------------------------------------------

DismissalText dismissalText(const PlayerStats& p, const std::vector<std::string>& fielders,
                            const std::string& notOutText)
{
    // An index outside the fielders' list leaves its column empty, yet written is still set for
    // anyone batting or out. For any other status it keeps its initial value.
    DismissalText d;
    auto nameAt = [&fielders](int index, std::string& out) {
        if (index >= 0 && index < static_cast<int>(fielders.size()))
        {
            out = fielders[static_cast<size_t>(index)];
            return true;
        }
        return false;
    };
    if (p.battingStatus == BATSMAN_BATTING)
    {
        d.bowlerColumn = notOutText;
        d.written = true;
    }
    else if (p.battingStatus == BATSMAN_OUT)
    {
        d.written = true;
        std::string name;
        switch (p.outType)
        {
            case OUT_BOWLED:
                if (nameAt(p.bowledBy, name))
                    d.bowlerColumn = "b   " + name;
                break;
            case OUT_CAUGHT:
                if (nameAt(p.bowledBy, name))
                    d.bowlerColumn = "b   " + name;
                if (nameAt(p.caughtBy, name))
                    d.catcherColumn = "c   " + name;
                break;
            case OUT_RUN_OUT:
                d.bowlerColumn = "Run Out";
                break;
            case OUT_LBW:
                d.catcherColumn = "lbw";
                if (nameAt(p.bowledBy, name))
                    d.bowlerColumn = name;
                break;
            default:
                break;
        }
    }
    return d;
}

// ---- rankings ----------------------------------------------------------------------------

std::vector<int> rankBatsmen(const PlayerStats* side)
{
    std::vector<int> slots(11);
    for (int i = 0; i < 11; ++i) slots[static_cast<size_t>(i)] = i;
    // The stable sort keeps players with equal runs in slot order, so the ranking does not vary
    // between calls.
    std::stable_sort(slots.begin(), slots.end(),
                     [side](int a, int b) { return side[a].runs > side[b].runs; });
    return slots;
}

std::vector<int> rankBowlers(const PlayerStats* side)
{
    std::vector<int> slots(11);
    for (int i = 0; i < 11; ++i) slots[static_cast<size_t>(i)] = i;
    // More wickets rank first, and fewer runs given settles a tie: 2 for 20 comes before 2 for 31,
    // and both before 1 for 5.
    std::stable_sort(slots.begin(), slots.end(), [side](int a, int b) {
        if (side[a].wicketsTaken != side[b].wicketsTaken)
            return side[a].wicketsTaken > side[b].wicketsTaken;
        // A player who never bowled conceded nothing, but ranks after every bowler.
        const bool aBowled = side[a].ballsBowled > 0, bBowled = side[b].ballsBowled > 0;
        if (aBowled != bBowled)
            return aBowled;
        return side[a].runsGiven < side[b].runsGiven;
    });
    return slots;
}

// ---- batting order -----------------------------------------------------------------------

void placeInBattingOrder(int* order, int next, int player)
{
    if (next < 0 || next > 10)
        return;
    if (order[next] == player)
        return;
    // Stays -1 when the player is not in the order, and the test against next then leaves the
    // order untouched.
    int old = -1;
    for (int i = 0; i < 11; ++i)
        if (order[i] == player)
            old = i;
    // A player already placed higher up (he has batted) keeps his place.
    if (old < next)
        return;
    // Shifts from the back so that no entry is overwritten before it is copied. With 0 to 10 in
    // sequence, placing player 5 at position 2 gives 0, 1, 5, 2, 3, 4, 6 and so on.
    for (int i = old; i > next; --i) order[i] = order[i - 1];
    order[next] = player;
}

bool isValidBattingOrder(const int* order)
{
    bool seen[11] = {};
    for (int i = 0; i < 11; ++i)
    {
        // The range test must come before the lookup in seen. Eleven distinct values from 0 to 10
        // mean that each player appears exactly once.
        if (order[i] < 0 || order[i] > 10 || seen[order[i]])
            return false;
        seen[order[i]] = true;
    }
    return true;
}

// ---- bowler rotation ---------------------------------------------------------------------

int overLimitPerBowler(int inningsOvers)
{
    // A fifth of the innings, rounded down but at least one: 20 overs allow 4 each, 3 overs allow
    // 1.
    return std::max(1, inningsOvers / 5);
}

void BowlerRotation::packRows(const std::vector<bool>& bowls)
{
    rowCount_ = 0;
    // Rows beyond the packed ones hold -1, so no earlier player lingers there. The overs left
    // belong to rows and are not touched here.
    for (int& p : rowPlayer_) p = -1;
    for (size_t i = 0; i < bowls.size() && rowCount_ < kRows; ++i)
        if (bowls[i])
            rowPlayer_[rowCount_++] = static_cast<int>(i);
}

void BowlerRotation::resetOvers(int inningsOvers)
{
    for (int& o : oversLeft_) o = overLimitPerBowler(inningsOvers);
}

int BowlerRotation::rowPlayer(int row) const
{
    return row >= 0 && row < kRows ? rowPlayer_[row] : -1;
}

int BowlerRotation::rowOfPlayer(int player) const
{
    if (player < 0)
        return -1;
    for (int r = 0; r < rowCount_; ++r)
        if (rowPlayer_[r] == player)
            return r;
    return -1;
}

int BowlerRotation::oversLeft(int row) const
{
    return row >= 0 && row < kRows ? oversLeft_[row] : 0;
}

bool BowlerRotation::canBowl(int row) const
{
    return holdsPlayer(row) && oversLeft(row) >= 1 && row != lastOverRow_;
}

void BowlerRotation::onPicked(int row, bool countOvers)
{
    if (row < 0 || row >= kRows)
        return;
    // The row is remembered even when the over is not counted, because canBowl uses it to refuse
    // two overs in a row.
    lastOverRow_ = row;
    if (countOvers && oversLeft_[row] > 0)
        --oversLeft_[row];
}

int BowlerRotation::defaultRow() const
{
    // Searches from the last row upwards, so the lowest eligible row on the list wins.
    for (int r = kRows - 1; r >= 0; --r)
        if (canBowl(r))
            return r;
    return -1;
}

int BowlerRotation::timeoutRow() const
{
    // The conditions are relaxed step by step so that a pick is found whenever a row holds a
    // player: first a fully eligible row, then the last bowler if he has overs left, then any
    // other player regardless of quota, and finally the last bowler again.
    int row = defaultRow();
    if (row >= 0)
        return row;
    if (holdsPlayer(lastOverRow_) && oversLeft(lastOverRow_) >= 1)
        return lastOverRow_;
    for (int r = kRows - 1; r >= 0; --r)
        if (holdsPlayer(r) && r != lastOverRow_)
            return r;
    return holdsPlayer(lastOverRow_) ? lastOverRow_ : -1;
}

int BowlerRotation::aiRow(const std::function<int(int)>& draw) const
{
    for (int i = 0; i < kAiDrawTries; ++i)
    {
        int r = draw(kAiDrawRows);
        if (r >= 0 && r < kAiDrawRows && holdsPlayer(r) && r != lastOverRow_)
            return r;
    }
    // Reached when no draw was accepted. It takes the first other player in row order, and the
    // last bowler only if nobody else holds a row.
    for (int r = 0; r < kRows; ++r)
        if (holdsPlayer(r) && r != lastOverRow_)
            return r;
    return holdsPlayer(lastOverRow_) ? lastOverRow_ : -1;
}

int resumedLastOverRow(const BowlerRotation& rows, const PlayerStats* side, int currentBowler,
                       int inningsBalls)
{
    // A bowler whose ball count is not a multiple of six has an unfinished over, so his row is
    // returned: 15 balls is two overs and three balls.
    for (int i = 0; i < 11; ++i)
        if (side[i].ballsBowled % 6 != 0)
            return rows.rowOfPlayer(i);
    // Between overs the current bowler is the one who has just finished. Before the first ball
    // there is none, so the result is -1.
    if (inningsBalls > 0 && inningsBalls % 6 == 0)
        return rows.rowOfPlayer(currentBowler);
    return -1;
}

// ---- the result --------------------------------------------------------------------------

MatchResult matchResult(int r0, int r1, int w1, const std::string& firstName,
                        const std::string& secondName, bool userBattedFirst)
{
    // Only the two run totals decide the outcome, so the answer is final only once the second
    // innings has ended.
    MatchResult m;
    if (r0 == r1)
    {
        m.outcome = Outcome::TIE;
        m.tied = true;
        m.text = "Match Tied";
        return m;
    }
    if (r1 < r0)
    {
        m.outcome = Outcome::FIRST_SIDE_WON;
        m.runsMargin = r0 - r1;
        m.text = firstName + " Won By " + num(m.runsMargin) + "  Run(s)";
        m.userWon = userBattedFirst;
        m.bigRunsWinByUser = m.userWon && m.runsMargin >= 100;
        return m;
    }
    m.outcome = Outcome::SECOND_SIDE_WON;
    // The margin is the wickets still in hand: a chase won with 4 down is a win by 6.
    m.wicketsMargin = std::clamp(10 - w1, 0, 10);
    m.text = secondName + " Won By " + num(m.wicketsMargin) + "  Wicket(s)";
    m.userWon = !userBattedFirst;
    m.tenWicketWinByUser = m.userWon && m.wicketsMargin == 10;
    return m;
}

std::string inningsBreakText(const std::string& secondName, int r0)
{
    return secondName + " Needs " + num(r0 + 1) + "  Run(s) To Win";
}

void countMilestone(int runs, Milestones& m)
{
    // An innings counts once, at its highest mark: 120 adds a hundred and no fifty.
    if (runs >= 100)
        ++m.hundreds;
    else if (runs >= 50)
        ++m.fifties;
}

// ---- what each mode does with the result ----------------------------------------------------

NextStep nextStepForMode(int mode)
{
    NextStep s;
    // The tournament and series tests compare ranges of mode values, so they depend on the order
    // of that enum. A mode matching no branch returns the default step.
    if (mode == QUICK_PLAY)
    {
        s.nextState = STATE_MAIN_MENU;
    }
    else if (mode >= TOURNAMENT_WC_T20 && mode <= TOURNMENT_IPL2016)
    {
        s.report = ResultReport::TOURNAMENT;
        s.nextState = STATE_TOURNAMENT_MENU;
    }
    else if (mode >= SERIES_INDIA_SOUTHAFRICA && mode <= SERIES_AFGHANISTAN_ZIMBABWE)
    {
        // The series has no screen of its own in this game: back to the main menu
        // rather than an empty scene.
        s.report = ResultReport::SERIES;
        s.nextState = STATE_MAIN_MENU;
    }
    else if (mode == WORLD_TOUR)
    {
        s.report = ResultReport::WORLD_TOUR;
        s.nextState = STATE_MAIN_MENU;
    }
    else if (mode == SERIES_INDIA_AUSTRALIA)
    {
        s.nextState = STATE_MAIN_MENU;
    }
    return s;
}

}  // namespace scoring
