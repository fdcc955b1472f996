// The score bar, the table row, the scorecard and the end-of-over panel, filled
// from the core's statistics and a match port the test sets.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreBar.h"
#include "scoring/ScoreCard.h"
#include "scoring/TableRow.h"

namespace {
// Compares whole lines, so a message with more text before or after it does not count. Callers
// clear the log first, or a line left by an earlier step could satisfy the check.
bool logged(const std::string& line)
{
    for (const auto& l : engine::logLines())
        if (l == line)
            return true;
    return false;
}
}  // namespace

// ---- score bar -----------------------------------------------------------------------------

TEST_F(ScoringTest, ScoreBarBeforeTheFirstBallAndItsCyclingLines)
{
    manager()->setIsUserBatting(true);
    ScoreBar* bar = ScoreBar::create();
    show(bar);
    EXPECT_EQ(bar->getSideLabel()->getString(), "IND");
    port.batsman[0] = "Opener One";
    port.batsman[1] = "Opener Two";
    port.batsmanRuns[1] = 4;
    port.strike = 1;
    port.bowler = "Quick Bowler";
    // One call refreshes the score and moves the info line on by one item: speed, run rate,
    // extras, then speed again in the first innings. The expected texts therefore depend on how
    // many calls came before, and an extra call anywhere in this test shifts the checks after it.
    bar->updateScorebar();
    EXPECT_EQ(bar->getOversLabel()->getString(), "Overs 0.0");
    EXPECT_EQ(bar->getScoreLabel()->getString(), "0/0");
    EXPECT_EQ(bar->getInfoLabel()->getString(), "");  // speed item before a ball
    EXPECT_EQ(bar->getSecondLabel()->getString(), "Opener One 0   Opener Two*  4");
    bar->updateScorebar();
    EXPECT_EQ(bar->getInfoLabel()->getString(), "RR : 0.0");

    port.runs = 20;
    // 17 balls are 2 complete overs and 5 balls, shown as 2.5. The run rate counts in balls: 20 *
    // 6 / 17 = 7.06, where dividing by the shown 2.5 would give 8.00.
    port.balls = 17;
    port.extras = 3;
    port.speed = 131.456f;
    port.overBalls = {"1", "wd", "4"};
    bar->updateScorebar();
    EXPECT_EQ(bar->getInfoLabel()->getString(), "Extras : 3");
    EXPECT_EQ(bar->getOversLabel()->getString(), "Overs 2.5");
    EXPECT_EQ(bar->getSecondLabel()->getString(), "Quick Bowler    to    Opener Two");
    bar->updateScorebar();  // first innings: three items, back to the speed
    EXPECT_EQ(bar->getInfoLabel()->getString(), "Speed :131.46Kmph");
    EXPECT_EQ(bar->getSecondLabel()->getString(), "Opener One 0   Opener Two*  4");
    bar->updateScorebar();
    EXPECT_EQ(bar->getInfoLabel()->getString(), "RR : 7.06");  // real division
    EXPECT_EQ(bar->getSecondLabel()->getString(), "This Over:   1  wd  4");
    // Ten entries are more than the line lists. Three calls after the one that listed "1  wd  4",
    // the second line gives the extras total instead.
    port.overBalls.assign(10, "wd");
    bar->updateScorebar();
    bar->updateScorebar();
    bar->updateScorebar();
    EXPECT_EQ(bar->getSecondLabel()->getString(), "Extras: 3");
    EXPECT_FALSE(bar->getTargetLabel()->isVisible());  // no banner in the first innings

    port.freeHit = true;
    bar->updateScorebar();
    EXPECT_TRUE(bar->getFreeHitLabel()->isVisible());

    // With the widest texts the bar shows, no label runs into the next one.
    port.runs = 350;
    port.wickets = 10;
    // 299 balls make 49.5, so the overs text needs two digits before the point. The free hit set
    // above is still on, which keeps its label in the row being measured.
    port.balls = 299;
    port.speed = 157.64f;
    port.overBalls = {"1", "wd", "4", "nb", "6", "2", "1", "0", "W"};
    bar->updateScorebar();  // the info line's speed, the second line's over
    ASSERT_EQ(bar->getInfoLabel()->getString(), "Speed :157.64Kmph");
    // The labels stand here in their order across the bar from left to right. The loop compares
    // neighbours in this list, so a label listed out of order would be measured against the wrong
    // one.
    std::vector<engine::Label*> row = {bar->getSideLabel(),   bar->getScoreLabel(),
                                       bar->getOversLabel(),  bar->getFreeHitLabel(),
                                       bar->getSecondLabel(), bar->getInfoLabel()};
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
    {
        // The right end is the position plus the drawn width, which takes the x position as the
        // label's left edge. The horizontal scale counts because a label may be drawn narrower
        // than its content size.
        const float end =
            row[i]->getPositionX() + row[i]->getContentSize().width * row[i]->getScaleX();
        EXPECT_LE(end, row[i + 1]->getPositionX())
            << row[i]->getString() << " runs into " << row[i + 1]->getString();
    }
    // The info label is the last of the row and has no neighbour to run into, so its limit is the
    // width of the footer.
    const float infoEnd =
        bar->getInfoLabel()->getPositionX() + bar->getInfoLabel()->getContentSize().width;
    EXPECT_LE(infoEnd, bar->getFooter()->getContentSize().width);
}

TEST_F(ScoringTest, ScoreBarChaseBannerAndRequiredRate)
{
    manager()->setIsUserBatting(true);
    manager()->currentMatchRms.inningStats[0].runs = 30;
    manager()->setInningStatistics();  // no match scene: only saved, totals stay
    manager()->incrementInningIndex();
    // The first innings' runs as the overlay stores them.
    SingleMatchRms& rms = manager()->currentMatchRms;
    rms.inningStats[0].runs = 30;
    // Brings the record's innings into the manager. The asserts below stop the test here if the 30
    // runs or the second innings did not arrive, since the target of 31 rests on both.
    manager()->loadCurrentMatchRms();
    ASSERT_EQ(manager()->getInningStats(0).runs, 30);
    ASSERT_EQ(manager()->getCurrentInningsIndex(), 1);
    // Set after the load, because loading the record also sets the number of overs. Five overs
    // give the 30 balls from which the balls left are counted.
    manager()->setUserSelectedOvers(5);

    ScoreBar* bar = ScoreBar::create();
    show(bar);
    // The need is 30 + 1 - runs and the balls left are 30 - balls: 12 runs after 24 balls leave 19
    // from 6. The banner is expected when the need differs from the step before and is not yet 0,
    // and the first step has nothing to differ from. The rows therefore depend on their order, and
    // the fall from 12 runs to 1 is there just to change the need.
    struct Step
    {
        int runs, balls;
        bool banner;
        const char* text;
    } steps[] = {
        {6, 24, false, "Need 25 Run(s) From 6 Ball(s)"},
        {12, 24, true, "Need 19 Run(s) From 6 Ball(s)"},
        {12, 24, false, "Need 19 Run(s) From 6 Ball(s)"},  // unchanged need: hidden
        {1, 25, true, "Need 30 Run(s) From 5 Ball(s)"},
        {40, 29, false, "Need 0 Run(s) From 1 Ball(s)"},  // passed: never negative
    };
    for (const Step& s : steps)
    {
        port.runs = s.runs;
        port.balls = s.balls;
        bar->updateScorebar();
        // The text is checked in the steps without a banner too: a hidden label still carries the
        // current need.
        EXPECT_EQ(bar->getTargetLabel()->getString(), s.text);
        EXPECT_EQ(bar->getTargetLabel()->isVisible(), s.banner) << s.text;
    }
    // The second innings cycles through five items.
    std::vector<std::string> items;
    // All 30 balls are bowled with 6 runs still needed. The required rate then has no balls to
    // divide by and must read 0.00.
    port.runs = 25;
    port.balls = 30;
    // Five calls go once round the cycle from whichever item comes next, so the checks search the
    // collected texts and do not rely on a position.
    for (int i = 0; i < 5; ++i)
    {
        bar->updateScorebar();
        items.push_back(bar->getInfoLabel()->getString());
    }
    EXPECT_NE(std::find(items.begin(), items.end(), "Target :31"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Req.RR :0.00"), items.end());
}

TEST_F(ScoringTest, ScoreBarOnlineSideLabelAndTheSlideCallsChangeNothing)
{
    manager()->setIsUserBatting(true);
    ScoreBar* bar = ScoreBar::create();
    show(bar);
    bar->changeInnings_scorebar();
    EXPECT_EQ(bar->getSideLabel()->getString(), "You");
    manager()->setIsUserBatting(false);
    bar->changeInnings_scorebar();
    EXPECT_EQ(bar->getSideLabel()->getString(), "Opp");
    // With an empty name there is nothing to cut a short form from, and the label falls back to
    // "OPP".
    manager()->setOpponentFacebookUserName("");
    bar->changeInnings_scorebar();
    EXPECT_EQ(bar->getSideLabel()->getString(), "OPP");
    // The first letter takes two bytes in UTF-8, so three characters are four bytes here; a cut
    // after three bytes would lose the "o". The escape ends before the "l" because that is no hex
    // digit. A letter from a to f in its place would be read as part of the escape.
    manager()->setOpponentFacebookUserName("\xC3\x89lodie");
    bar->changeInnings_scorebar();
    EXPECT_EQ(bar->getSideLabel()->getString(), "\xC3\x89lo");

    const engine::Vec2 before = bar->getFooter()->getPosition();
    // None of these three calls may hide or move the bar, even with false as the argument. Hiding
    // is done by enableScoreBar alone in this test.
    bar->showScoreBar(false);
    bar->moveScoreBar();
    bar->resetScoreBar();
    EXPECT_EQ(bar->getFooter()->getPosition(), before);
    EXPECT_TRUE(bar->isVisible());
    bar->enableScoreBar(false);
    EXPECT_FALSE(bar->isVisible());
}

// ---- table row -------------------------------------------------------------------------

TEST_F(ScoringTest, TableRowChecksEveryColumnAndPlacesFromTheBackgroundEdges)
{
    TableRow* empty = TableRow::create();
    // A row of no columns has no valid index, so even column 0 must be refused, with a message
    // that names both the index and the column count.
    empty->createRow("art/selection/score_card_row.png", 0, 27);
    engine::clearLog();
    empty->setStringAt(0, "x");
    EXPECT_TRUE(logged("please check col Index"));
    EXPECT_TRUE(logged("col index = 0, tot_cols = 0"));

    TableRow* row = TableRow::create();
    row->createRow("art/selection/score_card_row.png", 5, 27);
    const float width = row->getRowSize().width;
    engine::clearLog();
    row->setStringAt(-1, "x");
    EXPECT_TRUE(logged("col index = -1, tot_cols = 5"));
    // Every per-column operation refuses a column outside the row and leaves the others.
    row->setStringAt(2, "kept");
    // Valid columns run from 0 to 4, so 5 is the first one past the end. The calls use a different
    // setter each time, since a check in one of them says nothing about the others.
    row->showColumn(5, false);
    row->setTextColor(7, engine::Rgb::RED);
    row->setTextAnchorPoint(-2, engine::Vec2(1, 1));
    row->setTextFontSize(5, 60);
    row->setColumnPositionX(9, 3);
    row->setColumnPositionY(-1, 3);
    for (int c = 0; c < 5; ++c)
    {
        EXPECT_TRUE(row->getColumn(c)->isVisible());
        EXPECT_EQ(row->getColumn(c)->getColor(), engine::Rgb::WHITE);
        EXPECT_FLOAT_EQ(row->getColumn(c)->getFontSize(), 27);
    }
    EXPECT_EQ(row->getStringAt(2), "kept");

    // Column positions are given from the background's left and bottom edges, while the row's own
    // origin is at its centre. An x of 40 therefore becomes 40 - width / 2, and the y below is
    // converted in the same way with the height.
    row->setColumnPositionX(0, 40);
    EXPECT_FLOAT_EQ(row->getColumn(0)->getPositionX(), -width / 2 + 40);
    EXPECT_EQ(row->getColumn(0)->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    row->setColumnPositionY(0, 5);
    EXPECT_FLOAT_EQ(row->getColumn(0)->getPositionY(), -row->getRowSize().height / 2 + 5);
    row->getRowSprite()->setScale(2);
    EXPECT_FLOAT_EQ(row->getRowSize().width, width);  // the scale is not counted

    // The font size takes effect: the text grows.
    row->setStringAt(1, "Wide text");
    const float small = row->getColumn(1)->getContentSize().width;
    // Doubling the size from 27 to 54 should about double the width. The check asks for more than
    // 1.5 times, as glyph widths need not grow exactly in step with the size.
    row->setTextFontSize(1, 54);
    EXPECT_FLOAT_EQ(row->getColumn(1)->getFontSize(), 54);
    EXPECT_GT(row->getColumn(1)->getContentSize().width, small * 1.5f);

    // A limited column never runs wider than its limit.
    row->setColumnMaxWidth(3, 60);
    // The limit was set before this text, so it has to be applied when the string changes. The
    // drawn width, content size times scale, is what must stay within 60, with half a point of
    // tolerance.
    row->setStringAt(3, "A very long name that would run into its neighbour");
    EXPECT_LE(row->getColumn(3)->getContentSize().width * row->getColumn(3)->getScaleX(), 60.5f);
}

// ---- scorecard ---------------------------------------------------------------------------

namespace {
// Takes balls, not overs: 17 balls show as 2.5 on the card.
void bowl(PlayerStats& p, int balls, int runs, int wickets)
{
    p.ballsBowled = balls;
    p.runsGiven = runs;
    p.wicketsTaken = wickets;
}
// In the calls below, status 0 goes with a dismissal, 1 with a batsman who is not out and 2 with
// one who has not batted. The bowler and catcher are squad indexes in the fielding side, and -1
// means that nobody is credited, as in a run out.
void bat(PlayerStats& p, int status, int runs, int balls, int outType = 0, int bowledBy = -1,
         int caughtBy = -1)
{
    p.battingStatus = status;
    p.runs = runs;
    p.ballsFaced = balls;
    p.outType = outType;
    p.bowledBy = bowledBy;
    p.caughtBy = caughtBy;
}
}  // namespace

TEST_F(ScoringTest, ScorecardOfTheFirstInningsFillsEveryCard)
{
    manager()->setIsUserBatting(true);
    PlayerStats* u = userStats();
    PlayerStats* a = aiStats();
    bat(u[0], 0, 31, 20, 7, 6, 2);  // caught
    bat(u[1], 0, 12, 9, 21, 8);     // leg before
    bat(u[2], 0, 14, 10, 9);        // run out
    bat(u[3], 1, 0, 1);             // not out
    bat(u[4], 1, 7, 3);
    for (int i = 5; i < 11; ++i) u[i].battingStatus = 2;
    // The two bowlers' 17 and 6 balls add up to the innings' 23, which the card shows as 3.5
    // overs. Their squad places 6 and 8 leave a gap that the bowling rows must close up.
    bowl(a[6], 17, 25, 2);
    bowl(a[8], 6, 0, 1);
    port.runs = 64;
    port.wickets = 3;
    port.balls = 23;
    port.extras = 2;
    port.fow[0] = 40;
    port.fow[1] = 52;
    port.fow[2] = 57;
    manager()->currentMatchRms.battingOrder[0] = 0;

    ScoreCard* card = ScoreCard::create();
    card->setVisible(false);
    show(card);
    // Opened after a wicket, the card pauses the match and offers Next but not Back.
    card->updateScorecard(SCORECARD_FROM_WICKET, SCORECARD_ALL);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(port.pauseState(), 3);
    EXPECT_TRUE(port.gameplayPaused());
    EXPECT_TRUE(card->getNextButton()->isVisible());
    EXPECT_FALSE(card->getBackButton()->isVisible());

    const std::vector<std::string> ai = longNames("Gurbazkhel");
    const std::vector<std::string> user = longNames("Wickramasinghe");
    TableRow* caught = card->getBattingRow(0, 0);
    EXPECT_EQ(caught->getStringAt(0), user[0]);
    EXPECT_EQ(caught->getStringAt(1), "c   " + ai[2]);
    EXPECT_EQ(caught->getStringAt(2), "b   " + ai[6]);
    EXPECT_EQ(caught->getStringAt(3), "31");
    EXPECT_EQ(caught->getStringAt(4), "( 20 )");
    // Leg before puts the word in column 1 and the bowler's bare name in column 2. A catch puts
    // "c" and "b" before the two names.
    EXPECT_EQ(card->getBattingRow(0, 1)->getStringAt(1), "lbw");
    EXPECT_EQ(card->getBattingRow(0, 1)->getStringAt(2), ai[8]);
    EXPECT_EQ(card->getBattingRow(0, 2)->getStringAt(2), "Run Out");
    EXPECT_EQ(card->getBattingRow(0, 3)->getStringAt(2), "Not Out");
    EXPECT_EQ(card->getBattingRow(0, 3)->getStringAt(3), "0");
    TableRow* didNotBat = card->getBattingRow(0, 7);
    EXPECT_EQ(didNotBat->getStringAt(0), user[7]);
    EXPECT_EQ(didNotBat->getStringAt(2), " ");
    // A batsman who is out gets the greyed background, and one still in keeps the normal one.
    EXPECT_EQ(caught->getRowSprite()->getTexture(), card->getGreyedRowTexture());
    EXPECT_EQ(card->getBattingRow(0, 3)->getRowSprite()->getTexture(), card->getNormalRowTexture());

    // Bowlers at the top in squad order, only those who bowled.
    TableRow* first = card->getBowlingRow(1, 0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getStringAt(0), ai[6]);
    EXPECT_EQ(first->getStringAt(1), " 2.5");
    EXPECT_EQ(first->getStringAt(2), " 25");
    EXPECT_EQ(first->getStringAt(3), "2");
    EXPECT_EQ(first->getStringAt(4), "8");  // 8.82 cut to a whole number on this card
    EXPECT_EQ(card->getBowlingRow(1, 1)->getStringAt(1), " 1.0");
    EXPECT_EQ(card->getBowlingRow(1, 1)->getStringAt(4), "0");
    EXPECT_FALSE(card->getBowlingRow(1, 2)->isVisible());

    // Fall of wickets: three columns over their scores, the rest hidden.
    TableRow* fow = card->getFowRow(1, 0);
    TableRow* score = card->getFowRow(1, 1);
    // Column 0 holds the caption, so wicket n stands in column n: the third wicket, stored at
    // index 2 as 57, is read from column 3.
    EXPECT_EQ(fow->getStringAt(0), "FoW");
    EXPECT_EQ(score->getStringAt(0), "Score");
    EXPECT_EQ(fow->getStringAt(3), "3");
    EXPECT_EQ(score->getStringAt(3), "57");
    EXPECT_TRUE(score->getColumn(3)->isVisible());
    EXPECT_FALSE(score->getColumn(4)->isVisible());
    // The fall-of-wickets rows stand right below the last bowler shown, the
    // extras bar below them.
    TableRow* last = card->getBowlingRow(1, 1);
    const float h = last->getRowSize().height;
    EXPECT_FLOAT_EQ(fow->getPositionY(), last->getPositionY() - h);
    EXPECT_FLOAT_EQ(score->getPositionY(), last->getPositionY() - 2 * h);
    // The extras bar is measured while the bowling table is shown. The left arrow afterwards
    // returns to table 0, where the stepping checks further down begin.
    card->onRightArrowBtn(nullptr);
    EXPECT_LT(card->getExtrasBar()->getPositionY(), score->getPositionY() - h / 2);
    card->onLeftArrowBtn(nullptr);

    EXPECT_EQ(card->getTotalLabel()->getString(), "64 - 3");
    EXPECT_EQ(card->getOversLabel()->getString(), "3.5");
    EXPECT_EQ(card->getExtrasLabel()->getString(), "2");

    // The arrows step through the two tables.
    EXPECT_EQ(card->getTableIndex(), 0);
    card->onRightArrowBtn(nullptr);
    EXPECT_EQ(card->getTableIndex(), 1);
    EXPECT_TRUE(card->getTableContainer(1)->isVisible());
    EXPECT_FALSE(card->getTableContainer(0)->isVisible());
    // With one innings played there are two tables, so the index wraps at both ends: right from 1
    // gives 0, and left from 0 gives 1.
    card->onRightArrowBtn(nullptr);
    EXPECT_EQ(card->getTableIndex(), 0);
    card->onLeftArrowBtn(nullptr);
    EXPECT_EQ(card->getTableIndex(), 1);

    // Back does nothing after a wicket; Next hands control back.
    card->hideScoreCard();
    EXPECT_TRUE(card->isVisible());
    card->onNextBtn(nullptr);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(port.called("fromScorecard 1 1"));
    // After a wicket the menu is still enabled once the card closes, unlike after a finished
    // innings, where the next test expects it disabled.
    EXPECT_TRUE(card->getMenu()->isEnabled());
}

TEST_F(ScoringTest, ScorecardOfTheSecondInningsKeepsBothInningsAndElevenBowlers)
{
    // The computer batted first; every one of the user's eleven bowled.
    manager()->setIsUserBatting(true);
    manager()->incrementInningIndex();
    for (int i = 0; i < 11; ++i) bowl(userStats()[i], 6, 3 + i, i % 2);
    // Replaces the last bowler's figures from the loop, so that his rate has decimals: 25 * 6 / 17
    // = 8.8235.
    bowl(userStats()[10], 17, 25, 1);
    bat(aiStats()[0], 0, 50, 30, 6, 10);
    InningStats& first = manager()->currentMatchRms.inningStats[0];
    first.runs = 150;
    first.wickets = 6;
    first.balls = 71;
    first.extras = 9;
    // The six wickets fall at 20, 40 and so on up to 120, and -1 marks a wicket that did not fall.
    // Column 6 must then read 120 and column 7 stay hidden.
    for (int w = 0; w < 10; ++w) first.fallOfWickets[w] = w < 6 ? 20 * (w + 1) : -1;
    manager()->loadCurrentMatchRms();
    // Set again after the load, so that the side now batting does not rest on what the record
    // holds.
    manager()->setIsUserBatting(true);
    ASSERT_EQ(manager()->getCurrentInningsIndex(), 1);

    ScoreCard* card = ScoreCard::create();
    show(card);
    // A details view limited to bowling moves between tables 1 and 3 with the toggle arrow, so the
    // left arrow is hidden.
    card->updateScorecard(SCORECARD_FROM_DETAILS, SCORECARD_BOWLING);
    EXPECT_EQ(card->getTableIndex(), 1);
    EXPECT_FALSE(card->getLeftArrow()->isVisible());
    EXPECT_TRUE(card->getToggleArrow(0)->isVisible());
    card->onArrowBtn(nullptr);
    EXPECT_EQ(card->getTableIndex(), 3);
    // Table 3 belongs to the computer's innings, which came first, so the totals must change with
    // the table: 150 for 6, and 71 balls as 11.5.
    EXPECT_EQ(card->getTotalLabel()->getString(), "150 - 6");
    EXPECT_EQ(card->getOversLabel()->getString(), "11.5");
    const std::vector<std::string> user = longNames("Wickramasinghe");
    EXPECT_EQ(card->getBowlingRow(3, 10)->getStringAt(0), user[10]);
    // The rate has two decimals here, where the card of the first innings' test cuts the same 8.82
    // to 8.
    EXPECT_EQ(card->getBowlingRow(3, 10)->getStringAt(4), "8.82");
    EXPECT_EQ(card->getBowlingRow(3, 0)->getStringAt(4), "3.00");
    EXPECT_EQ(card->getFowRow(3, 1)->getStringAt(6), "120");
    EXPECT_FALSE(card->getFowRow(3, 1)->getColumn(7)->isVisible());
    EXPECT_EQ(card->getBattingRow(2, 0)->getStringAt(2), "b   " + user[10]);
    card->onArrowBtn(nullptr);
    EXPECT_EQ(card->getTableIndex(), 1);

    // Back closes a details view and goes back to the pause menu.
    card->onBackBtn(nullptr);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(port.called("fromScorecard 0 3"));

    // The card was closed on table 1. The first step to the right lands on 1 again, so reopening
    // must have gone back to table 0; from there the arrows pass all four tables and wrap.
    card->updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
    for (int want : {1, 2, 3, 0})
    {
        card->onRightArrowBtn(nullptr);
        EXPECT_EQ(card->getTableIndex(), want);
    }
    card->onNextBtn(nullptr);
    EXPECT_FALSE(card->getMenu()->isEnabled());  // the innings is over
}

// ---- end of the over ------------------------------------------------------------------------

TEST_F(ScoringTest, EndOfTheOverShowsTheOverAndTheChase)
{
    manager()->setIsUserBatting(false);
    EndOfTheOver* panel = EndOfTheOver::create();
    panel->setVisible(false);
    show(panel);
    port.runs = 47;
    port.wickets = 1;
    port.balls = 18;
    port.batsman[0] = "Left Opener";
    port.batsman[1] = "Right Opener";
    port.batsmanRuns[0] = 22;
    // Index 0 is on strike, so the star belongs after the first name and the second name stays
    // plain.
    port.strike = 0;
    port.bowler = "Tired Bowler";
    port.overRuns = 9;
    port.overWickets = 1;
    panel->enableEndoftheOver();
    EXPECT_TRUE(panel->isEndOftheOverActive());
    EXPECT_EQ(panel->getSideLabel()->getString(), "PAK");
    EXPECT_EQ(panel->getScoreLabel()->getString(), "47/1");
    EXPECT_EQ(panel->getOversLabel()->getString(), "3.0");
    EXPECT_EQ(panel->getNameLabel(0)->getString(), "Left Opener*");
    EXPECT_EQ(panel->getNameLabel(1)->getString(), "Right Opener");
    EXPECT_EQ(panel->getRunsLabel(0)->getString(), "22");
    EXPECT_EQ(panel->getOverFiguresLabel()->getString(), "9/1");
    EXPECT_EQ(panel->getBowlerLabel()->getString(), "Tired Bowler");
    // The first innings has no target to chase, so the line stays hidden.
    EXPECT_FALSE(panel->getTargetLabel()->isVisible());
    EXPECT_TRUE(port.gameplayPaused());
    EXPECT_TRUE(port.called("pauseBtn off"));

    panel->onTapToContinue(nullptr);
    EXPECT_FALSE(panel->isEndOftheOverActive());
    EXPECT_TRUE(port.called("backFromEndOfOver"));
}

TEST_F(ScoringTest, EndOfTheOverTargetLineAndOnlinePanel)
{
    // These three values go into the record first, and the load carries them to the manager. The
    // target line needs the first innings' runs, the second innings' index and the overs together.
    manager()->currentMatchRms.inningStats[0].runs = 150;
    manager()->currentMatchRms.currentInningsIndex = 1;
    manager()->currentMatchRms.userSelectedOvers = 20;
    manager()->loadCurrentMatchRms();
    manager()->setSelectedOpponentTeam(TEAM_PAKISTAN);
    manager()->setIsUserBatting(true);
    ASSERT_EQ(manager()->getUserSelectedOvers(), 20);
    EndOfTheOver* panel = EndOfTheOver::create();
    show(panel);
    port.runs = 120;
    port.balls = 60;
    panel->enableEndoftheOver();
    EXPECT_TRUE(panel->getTargetLabel()->isVisible());
    // The need is 150 + 1 - 120 = 31 runs, and 20 overs of 6 balls less the 60 bowled leave 60.
    EXPECT_EQ(panel->getTargetLabel()->getString(), "Need 31 Runs From 60 Balls");

    // Online the tap and the back key leave it open, and the side follows the innings.
    ASSERT_TRUE(manager()->setGameMode(MULTIPLAYER));
    // The opponent is named again after the change of mode, as the side code expected below is
    // that team's.
    manager()->setSelectedOpponentTeam(TEAM_PAKISTAN);
    manager()->setIsUserBatting(false);
    // Enabling the open panel a second time must fill it afresh, since the batting side has
    // changed since the first call.
    panel->enableEndoftheOver();
    EXPECT_EQ(panel->getSideLabel()->getString(), "PAK");
    panel->onTapToContinue(nullptr);
    EXPECT_TRUE(panel->isEndOftheOverActive());
    // Online it is this call from the code, not the player's tap, that closes the panel.
    panel->hideEndofTheOver();
    EXPECT_FALSE(panel->isEndOftheOverActive());
}
