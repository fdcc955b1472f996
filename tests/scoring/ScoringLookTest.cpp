// How the score screens look at each design resolution and at the wide-phone
// and tablet frames (see ScreenLook.h): the end-of-over board with the game's
// longest player names, and the pause menu's bowling and batting figures
// pages in the middle of an innings. Nothing drawn over a panel crosses its
// frame, and each is drawn into build/screenshots/scoring_look/ for a person
// to look at.
#include "ScoringFixture.h"
#include "ScreenLook.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreCard.h"

using engine::Node;
using screenlook::Shot;

namespace {
class ScoringLookTest : public ScoringTest
{
protected:
    void SetUp() override
    {
        ScoringTest::SetUp();
        manager()->setIsUserBatting(true);
        // The game's longest names at the crease and with the ball.
        port.batsman[0] = "Gavnar Castelmore";
        port.batsman[1] = "Zosel Castelville";
        port.bowler = "Calsor Castelbury";
        port.batsmanRuns[0] = 108;
        port.batsmanRuns[1] = 99;
        port.runs = 248;
        port.wickets = 7;
        port.balls = 101;
        port.overRuns = 32;
        port.overWickets = 0;
        // Half an innings: four batsmen out, three bowlers used.
        for (int i = 0; i < 11; ++i)
        {
            userStats()[i].battingStatus = i < 4 ? 0 : (i < 6 ? 1 : 2);
            userStats()[i].runs = i < 6 ? 30 + 11 * i : 0;
            userStats()[i].ballsFaced = i < 6 ? 25 + 7 * i : 0;
            userStats()[i].outType = i < 4 ? 7 : 0;
            userStats()[i].bowledBy = 8;
            userStats()[i].caughtBy = 2;
            aiStats()[i].ballsBowled = i >= 8 ? 24 : 0;
            aiStats()[i].runsGiven = i >= 8 ? 40 + i : 0;
            aiStats()[i].wicketsTaken = i >= 8 ? i - 7 : 0;
        }
        for (int w = 0; w < 10; ++w) port.fow[w] = w < 4 ? 30 * w + 22 : -1;
    }

    // The pause menu's figures page of one card.
    Node* figuresPage(int type)
    {
        auto* card = ScoreCard::create();
        show(card);
        card->updateScorecard(SCORECARD_FROM_DETAILS, type);
        return card;
    }

    std::vector<Shot> shots()
    {
        return {
            {"end_of_over",
             [this]() -> Node* {
                 auto* panel = EndOfTheOver::create();
                 show(panel);
                 panel->enableEndoftheOver();
                 return panel;
             }},
            {"bowling_figures", [this] { return figuresPage(SCORECARD_BOWLING); }},
            {"batting_figures", [this] { return figuresPage(SCORECARD_BATTING); }},
        };
    }
};
}  // namespace

TEST_F(ScoringLookTest, NothingCrossesAPanelsFrameAtAnyFrameSize)
{
    screenlook::expectNothingCrossesAFrame([this] { return shots(); });
}

TEST_F(ScoringLookTest, ScreenshotsAtEveryFrameSize)
{
    screenlook::saveShots("scoring_look", [this] { return shots(); });
}
