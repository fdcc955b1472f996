// A seeded match played ball by ball through the pickers, with every ball
// booked into the players' statistics the way the match books it; then the
// scorecard and the summary must agree with the figures: runs = batsmen +
// extras, wickets = dismissals, balls = six an over, no bowler twice in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "ScoringFixture.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/MatchSummaryState.h"
#include "scoring/ScoreCard.h"

namespace {
// Running account of one innings, kept by playInnings apart from the game's own statistics. The
// test then compares players' figures, scorecard and summary with it, so a total must change here
// whenever the matching statistic is booked.
struct InningsTotals
{
    int runs = 0, wickets = 0, balls = 0, extras = 0, runOuts = 0;
    // Score at the fall of each wicket, in order; -1 stands for a wicket that has not fallen.
    int fow[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // One entry per over begun, so neighbours can be compared for the same bowler twice in a row.
    std::vector<int> overBowlers;
};

// Gives 0 to n - 1 from the sequence that srand48 starts in the test. Adding, removing or
// reordering a call changes the balls that follow it, and so the whole match for a given seed.
int draw(int n)
{
    return static_cast<int>(lrand48() % n);
}
}  // namespace

// Adds three helpers to the fixture, used in order for each innings: playInnings bowls it and
// returns its totals, expectInningsAddsUp checks these against the players' figures, and
// storeInnings writes them into the match record and reloads it.
class SeededMatchTest : public ScoringTest
{
protected:
    // Plays one innings; `target` is 0 in the first innings.
    InningsTotals playInnings(bool userBats, int overs, int target)
    {
        MainstateManager* m = manager();
        m->setIsUserBatting(userBats);
        SingleMatchRms& rms = m->currentMatchRms;
        // Both creases start empty (-1), and the opening call of sendBatsman below has to fill the
        // two of them.
        rms.creasePlayerIds[0] = rms.creasePlayerIds[1] = -1;
        rms.strikeIndex = 0;
        port.batsmenSent.clear();
        port.bowlersSet.clear();

        auto* batsmen = BatsmanSelectionState::create();
        auto* bowlers = BowlerSelectionState::create();
        auto* layer = engine::Layer::create();
        layer->addChild(batsmen);
        layer->addChild(bowlers);
        show(layer);
        batsmen->resetBatsmanSelection();

        // Sends one batsman, or two for the opening pair. The user's side needs a select call for
        // each man, while for the other side enabling the selection is the only step, so it is
        // enabled twice at the opening. The frames let the picker finish before the next ball.
        auto sendBatsman = [&](bool opening) {
            batsmen->enableBatsmanSelection();
            if (userBats)
            {
                batsmen->onSelectBatsman(nullptr);  // the default: next who has not batted
                if (opening)
                    batsmen->onSelectBatsman(nullptr);
            }
            else if (opening)
            {
                batsmen->enableBatsmanSelection();
            }
            frames(6);
        };
        // The side that is not batting bowls, so the computer picks when the user bats. Otherwise
        // the user's default choice is taken and given frames to complete. The outcome is read
        // back from port.bowlerId.
        auto pickBowler = [&]() {
            if (userBats)
            {
                bowlers->selectNewAiBowler();
            }
            else
            {
                bowlers->enableBowlerSelection();
                bowlers->onSelect(nullptr);
                frames(20);
            }
        };
        sendBatsman(true);
        pickBowler();

        InningsTotals t;
        PlayerStatistics* stats = m->playerStatistics;
        int strike = 0;
        auto crease = [&](int slot) { return rms.creasePlayerIds[slot]; };
        // A target of 0 means no chase. In a chase the innings stops on the ball that reaches the
        // target: after a first innings of 57 the target is 58, and 58 runs end it even in
        // mid-over.
        while (t.balls < overs * 6 && t.wickets < 10 && (target == 0 || t.runs < target))
        {
            const int bowler = port.bowlerId;
            // Wides and no-balls leave the ball count alone, so an over's start can be met several
            // times. The size check records it once: at 12 balls a third entry is added only while
            // there are two.
            if (t.balls % 6 == 0 &&
                (t.overBowlers.empty() || static_cast<int>(t.overBowlers.size()) < t.balls / 6 + 1))
                t.overBowlers.push_back(bowler);
            const int striker = crease(strike);
            // Out of 100: 0-5 is a wide, 6-8 a no-ball, 9-16 a wicket and 17-99 a scoring or dot
            // ball.
            const int roll = draw(100);
            if (roll < 6)
            {
                // A wide: one extra to the bowler, no ball faced or bowled.
                t.runs += 1;
                t.extras += 1;
                stats->updateBowlerRunsGiven(bowler, 1);
                // Skipping the rest also skips the end-of-over step. Without that, a wide bowled
                // at 6 balls would swap the strike and change the bowler again.
                continue;
            }
            if (roll < 9)
            {
                // A no-ball: one extra, the striker's runs, no legal ball.
                const int batRuns = draw(5);
                // With 3 off the bat the total gains 4, extras 1, the striker 3 and the bowler 4,
                // which keeps both sums in expectInningsAddsUp true. The odd 3 also swaps the
                // strike.
                t.runs += 1 + batRuns;
                t.extras += 1;
                stats->updateBatsmanRuns(striker, batRuns);
                stats->updateBowlerRunsGiven(bowler, 1 + batRuns);
                if (batRuns % 2)
                    strike = 1 - strike;
                continue;
            }
            ++t.balls;
            stats->updateBowlerBalls(bowler, 1);
            stats->updateBatsmanBallsPlayed(striker, 1);
            if (roll < 17)
            {
                // Four equally likely ways out. Type 9 is counted as a run out and credited to no
                // bowler; type 7 also records a catcher, drawn from the eleven.
                static const int kOut[] = {6, 7, 21, 9};
                const int type = kOut[draw(4)];
                stats->updateBatsmanStatus(striker, BATSMAN_OUT);
                stats->updateBatsmanOutType(striker, type);
                if (type == 9)
                {
                    ++t.runOuts;
                }
                else
                {
                    stats->updateBatsmanBowledBy(striker, bowler);
                    stats->updateBowlerWicketsTaken(bowler);
                }
                if (type == 7)
                    stats->updateBatsmanCaughtBy(striker, draw(11));
                // Stored before the count goes up, so the first wicket lands in index 0 and the
                // tenth in index 9.
                t.fow[t.wickets] = t.runs;
                ++t.wickets;
                rms.creasePlayerIds[strike] = -1;
                if (t.wickets < 10)
                {
                    // The new batsman takes the empty slot.
                    if (strike == 0)
                    {
                        // The man who stays moves to slot 0, so the gap is in slot 1 whoever was
                        // out. With creases {4, 5} and 4 out, they become {5, -1} and strike
                        // becomes 1, which puts the newcomer on strike.
                        rms.creasePlayerIds[0] = rms.creasePlayerIds[1];
                        rms.creasePlayerIds[1] = -1;
                        strike = 1;
                    }
                    sendBatsman(false);
                }
            }
            else
            {
                // The repeats are weights: of 13 entries three are 0, four are 1, two are 2, one
                // is 3, two are 4 and one is 6.
                static const int kRuns[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 4, 4, 6};
                const int runs = kRuns[draw(13)];
                t.runs += runs;
                stats->updateBatsmanRuns(striker, runs);
                stats->updateBowlerRunsGiven(bowler, runs);
                if (runs % 2)
                    strike = 1 - strike;
            }
            // Only an over that has another after it changes ends and bowler; an innings that has
            // just finished asks for no new one. This swap comes on top of the one for odd runs,
            // so a single off the last ball keeps the same striker.
            if (t.balls % 6 == 0 && t.balls < overs * 6 && t.wickets < 10 &&
                (target == 0 || t.runs < target))
            {
                strike = 1 - strike;
                pickBowler();
            }
        }
        port.runs = t.runs;
        port.wickets = t.wickets;
        port.balls = t.balls;
        port.extras = t.extras;
        for (int w = 0; w < 10; ++w) port.fow[w] = t.fow[w];
        return t;
    }

    // Stores the innings' totals as the overlay does at an innings' end.
    void storeInnings(int innings, const InningsTotals& t)
    {
        MainstateManager* m = manager();
        InningStats& s = m->currentMatchRms.inningStats[innings];
        s.runs = t.runs;
        s.wickets = t.wickets;
        s.balls = t.balls;
        s.extras = t.extras;
        for (int w = 0; w < 10; ++w) s.fallOfWickets[w] = t.fow[w];
        // The totals are in the record before it is saved, and the reload comes last, so later
        // steps work from what was stored.
        m->playerStatistics->savePlayerStatistics();
        m->saveCurrentMatchRms();
        m->loadCurrentMatchRms();
    }

    // The figures of one side's batting and the other's bowling add up.
    static void expectInningsAddsUp(const InningsTotals& t, const PlayerStats* bat,
                                    const PlayerStats* bowl, int overs)
    {
        int batRuns = 0, outs = 0, ballsBowled = 0, given = 0, wickets = 0;
        for (int i = 0; i < 11; ++i)
        {
            batRuns += bat[i].runs;
            outs += bat[i].battingStatus == BATSMAN_OUT ? 1 : 0;
            ballsBowled += bowl[i].ballsBowled;
            given += bowl[i].runsGiven;
            wickets += bowl[i].wicketsTaken;
        }
        // Extras belong to no batsman, so they are added back to reach the total.
        EXPECT_EQ(batRuns + t.extras, t.runs);
        EXPECT_EQ(outs, t.wickets);
        EXPECT_EQ(ballsBowled, t.balls);
        EXPECT_LE(t.balls, overs * 6);
        EXPECT_EQ(given, t.runs);  // no byes: every run is charged to a bowler
        // Run outs are not in any bowler's wickets, so they are added separately.
        EXPECT_EQ(wickets + t.runOuts, t.wickets);
        for (size_t o = 1; o < t.overBowlers.size(); ++o)
            EXPECT_NE(t.overBowlers[o], t.overBowlers[o - 1]) << "over " << o;
    }
};

TEST_F(SeededMatchTest, ScorecardAndSummaryAgreeWithTheBookedFigures)
{
    const int overs = 10;
    for (long seed : {11L, 2024L, 77L})
    {
        SCOPED_TRACE(seed);
        srand48(seed);
        manager()->resetMainstateManager();
        manager()->resetCurrentMatchRms();
        manager()->setSelectedPlayerTeam(TEAM_INDIA);
        manager()->setSelectedOpponentTeam(TEAM_PAKISTAN);
        manager()->setUserSelectedOvers(overs);
        manager()->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
        manager()->updateWithSelectedPlayers();

        // Seeds 11 and 77 are odd, so the user bats first; with 2024 the opponents do. Both orders
        // are covered.
        const bool userFirst = seed % 2 == 1;
        const InningsTotals first = playInnings(userFirst, overs, 0);
        // These three keep the match from being too thin to prove anything: an innings without
        // runs or extras would satisfy the sums trivially.
        ASSERT_GT(first.runs, 20);
        ASSERT_GT(first.overBowlers.size(), 3u);
        ASSERT_GT(first.extras, 0);
        expectInningsAddsUp(first, userFirst ? userStats() : aiStats(),
                            userFirst ? aiStats() : userStats(), overs);
        ScoreCard* card = ScoreCard::create();
        show(card);
        card->updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
        EXPECT_EQ(card->getTotalLabel()->getString(),
                  std::to_string(first.runs) + " - " + std::to_string(first.wickets));
        // Overs are whole overs, a point, then the odd balls: 47 balls read 7.5.
        EXPECT_EQ(card->getOversLabel()->getString(),
                  std::to_string(first.balls / 6) + "." + std::to_string(first.balls % 6));
        // The batting card's runs column adds up to the batsmen's runs.
        int shown = 0;
        for (int r = 0; r < 11; ++r)
        {
            // A cell holding a single space has no figure and is left out of the sum.
            const std::string runs = card->getBattingRow(0, r)->getStringAt(3);
            if (runs != " ")
                shown += std::atoi(runs.c_str());
        }
        EXPECT_EQ(shown + first.extras, first.runs);
        storeInnings(0, first);
        manager()->setIsUserBatting(userFirst);

        MatchSummaryState* brk = MatchSummaryState::create();
        show(brk);
        EXPECT_FALSE(brk->isMatchOver());

        manager()->incrementInningIndex();
        const InningsTotals second = playInnings(!userFirst, overs, first.runs + 1);
        expectInningsAddsUp(second, userFirst ? aiStats() : userStats(),
                            userFirst ? userStats() : aiStats(), overs);
        // A second innings may end only by passing the first score, using up its balls or losing
        // ten wickets.
        EXPECT_TRUE(second.runs > first.runs || second.balls == overs * 6 || second.wickets == 10);

        ScoreCard* both = ScoreCard::create();
        show(both);
        both->updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
        EXPECT_EQ(both->getTotalLabel()->getString(),
                  std::to_string(second.runs) + " - " + std::to_string(second.wickets));
        both->onLeftArrowBtn(nullptr);  // table 3: the first innings' bowling
        EXPECT_EQ(both->getTableIndex(), 3);
        EXPECT_EQ(both->getTotalLabel()->getString(),
                  std::to_string(first.runs) + " - " + std::to_string(first.wickets));
        int given = 0;
        for (int r = 0; r < 11; ++r)
        {
            const std::string runs = both->getBowlingRow(3, r)->getStringAt(2);
            if (runs != " ")
                given += std::atoi(runs.c_str());
        }
        // No extras are added here, unlike in the batting column, because wides and no-balls are
        // already in the bowlers' figures.
        EXPECT_EQ(given, first.runs);
        storeInnings(1, second);
        manager()->setIsUserBatting(!userFirst);

        MatchSummaryState* end = MatchSummaryState::create();
        show(end);
        ASSERT_TRUE(end->isMatchOver());
        // Both comparisons are strict, so equal scores expect no user win, and the tie is checked
        // on its own.
        const bool userWon = userFirst ? first.runs > second.runs : second.runs > first.runs;
        EXPECT_EQ(end->getUserWon(), userWon);
        EXPECT_EQ(end->getResult().tied, first.runs == second.runs);
    }
}
