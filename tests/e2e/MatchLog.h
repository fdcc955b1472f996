#pragma once
// An online match as one side's log tells it, and what the laws of cricket and
// the stake table make of its booked balls: the result, the stake paid back
// and the match coins. The online runs check the programs' panels and purses
// against these, never against the totals the programs print themselves.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace e2e {
constexpr int kOnlineOvers = 5;
constexpr int kFreshCoins = 5000;  // a new profile's balance

// What an online match of a run stakes: the first 250, each rematch 100.
inline int stakeOfMatch(int index)
{
    return index == 0 ? 250 : 100;
}

// One "ball booked: innings I, over O.B, event E, runs R, out O, wide W,
// total T/K" line.
struct BookedBall
{
    int innings = 0, overs = 0, ballOfOver = 0, event = 0, runs = 0;
    bool out = false, wide = false;
    int totalRuns = 0, totalWickets = 0;
    int legalBalls() const { return 6 * overs + ballOfOver; }
};

inline bool parseBookedBall(const std::string& line, BookedBall& b)
{
    int out = 0, wide = 0;
    if (std::sscanf(line.c_str(),
                    "ball booked: innings %d, over %d.%d, event %d, runs %d, out %d, wide %d, "
                    "total %d/%d",
                    &b.innings, &b.overs, &b.ballOfOver, &b.event, &b.runs, &out, &wide,
                    &b.totalRuns, &b.totalWickets) != 9)
        return false;
    b.out = out != 0;
    b.wide = wide != 0;
    return true;
}

inline int numberAfter(const std::string& line, const std::string& key)
{
    const auto at = line.find(key);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + key.size());
}

// One match as one side's log tells it: the balls booked, who batted first,
// the result line and the coins.
struct MatchRecord
{
    // The "ball booked: ..." lines and the "ball figures: ..." lines (the
    // striker's and the bowler's figures of each ball), in order.
    std::vector<std::string> balls;
    std::vector<BookedBall> booked;  // the "ball booked" lines read
    bool userBattedFirst = false;
    bool sawInnings = false;  // an "online innings: the user ..." line
    std::string result;       // the "match completed: ..." line
    int stakeTaken = 0;
    int stakePaid = 0;
    int settlements = 0;
    int programCoins = 0;     // the program's own "coins earned = N"
    int squadSends = 0;       // "sending msg =6:" (the squad exchange)
    bool calledToss = false;  // this side sent the toss's result, "0:0" or "0:1" (the server)
};

// The matches of a log, each closed by its "match completed:" line; the lines
// after the last result (an opponent leaving, the quit) close nothing.
inline std::vector<MatchRecord> matchesIn(const std::vector<std::string>& lines)
{
    std::vector<MatchRecord> out(1);
    for (const std::string& l : lines)
    {
        MatchRecord& m = out.back();
        if (l.rfind("ball booked: ", 0) == 0 || l.rfind("ball figures: ", 0) == 0)
        {
            m.balls.push_back(l);
            BookedBall b;
            if (parseBookedBall(l, b))
                m.booked.push_back(b);
        }
        else if (l.rfind("online innings: the user ", 0) == 0 && !m.sawInnings)
        {
            m.userBattedFirst = l.find("the user bats") != std::string::npos;
            m.sawInnings = true;
        }
        else if (l.rfind("online stake: ", 0) == 0 &&
                 l.find(" taken, balance ") != std::string::npos)
            m.stakeTaken += numberAfter(l, "online stake: ");
        else if (l.rfind("online stake: settled ", 0) == 0)
        {
            m.stakePaid += numberAfter(l, ", paid ");
            ++m.settlements;
        }
        else if (l.rfind("coins earned = ", 0) == 0)
            m.programCoins += numberAfter(l, "coins earned = ");
        else if (l.find("sending msg =6:") != std::string::npos)
            ++m.squadSends;
        else if (l.find("sending msg =0:0") != std::string::npos ||
                 l.find("sending msg =0:1") != std::string::npos)
            m.calledToss = true;
        else if (l.rfind("match completed: ", 0) == 0)
        {
            // A second panel of the same match (the opponent leaving after the
            // result) starts no new match.
            if (m.balls.empty() && m.stakeTaken == 0 && out.size() > 1)
                continue;
            m.result = l;
            out.emplace_back();
        }
    }
    return out;
}

// The total of an innings' last booked ball; runs -1 when none was booked.
struct InningsTotal
{
    int runs = -1, wickets = -1, balls = 0;
};

inline InningsTotal inningsTotal(const MatchRecord& m, int innings)
{
    InningsTotal t;
    for (const BookedBall& b : m.booked)
        if (b.innings == innings)
            t = {b.totalRuns, b.totalWickets, b.legalBalls()};
    return t;
}

// An innings is over when its overs or its wickets are gone, a chase also
// when it passed the target.
inline bool inningsOver(const InningsTotal& t, int target = -1)
{
    return t.runs >= 0 &&
           (t.balls == 6 * kOnlineOvers || t.wickets == 10 || (target >= 0 && t.runs >= target));
}

enum class Outcome { Won, Lost, Tied, NotOver };

// The result the booked balls give this side: the side with more runs wins
// once both innings are over; equal runs tie.
inline Outcome outcomeOf(const MatchRecord& m)
{
    const InningsTotal first = inningsTotal(m, 1), second = inningsTotal(m, 2);
    if (!m.sawInnings || !inningsOver(first) || !inningsOver(second, first.runs + 1))
        return Outcome::NotOver;
    if (first.runs == second.runs)
        return Outcome::Tied;
    return (first.runs > second.runs) == m.userBattedFirst ? Outcome::Won : Outcome::Lost;
}

// What the result panel says for an outcome.
inline const char* resultText(Outcome o)
{
    switch (o)
    {
        case Outcome::Won:
            return "You Won The Match";
        case Outcome::Lost:
            return "You Lost The Match... ";
        case Outcome::Tied:
            return "Match Tied... ";
        case Outcome::NotOver:
            break;
    }
    return "(the match is not over)";
}

// A result pays back twice the stake for a win, the stake for a tie, nothing
// for a loss.
inline int stakePaidFor(Outcome o, int stake)
{
    return o == Outcome::Won ? 2 * stake : o == Outcome::Tied ? stake : 0;
}

// The match coins of a finished match: the user's runs off the bat (extras
// are not his), 2 more a four, 4 more a six, and 15 a wicket taken in the
// innings he bowled.
inline int matchCoinsOf(const MatchRecord& m)
{
    const int batted = m.userBattedFirst ? 1 : 2;
    int runs = 0, fours = 0, sixes = 0;
    for (const BookedBall& b : m.booked)
    {
        if (b.innings != batted)
            continue;
        runs += b.runs;
        if (!b.out && b.runs == 4)
            ++fours;
        if (!b.out && b.runs == 6)
            ++sixes;
    }
    const InningsTotal bowled = inningsTotal(m, m.userBattedFirst ? 2 : 1);
    return runs + 2 * fours + 4 * sixes + 15 * (bowled.wickets > 0 ? bowled.wickets : 0);
}

// What a finished match changes a side's balance by: the stake out, what the
// result pays back, and the match coins.
inline int coinsChangeOf(const MatchRecord& m, int stake)
{
    return stakePaidFor(outcomeOf(m), stake) - stake + matchCoinsOf(m);
}
}  // namespace e2e
