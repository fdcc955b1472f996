// The overlay's match flow with a recording host: one booking per ball, the
// announcement and its end, the innings flow as the overlay carries it out,
// the batting tutorial's unscored balls, commentary and the celebration.
#include "FlowFixture.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {
// Looks through the engine's recorded calls, not just the last step. A check that an effect has
// not played must therefore come before the step that plays it.
bool effectPlayed(const std::string& file)
{
    return engine::AudioEngine::getInstance()->wasCalled("playEffect", file);
}

// Needs the entire line to be equal; a line with anything appended does not count.
bool logged(const std::string& line)
{
    for (const std::string& l : engine::logLines())
        if (l == line)
            return true;
    return false;
}
}  // namespace

TEST_F(FlowTest, ADeadBallIsBookedOnceUntilTheNextBall)
{
    // The repeat is the same outcome handed over again, and it must leave the total at 4 rather
    // than 8.
    CanvasLayer* overlay = makeOverlay();
    host.runsTaken = 4;
    overlay->handleEvent(host.deadBall());
    overlay->handleEvent(host.deadBall());  // a boundary declared after a catch, say
    EXPECT_EQ(host.count("updateGameScore 4"), 1);
    EXPECT_EQ(host.runs, 4);
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_FOUR);
    EXPECT_TRUE(effectPlayed("audio/crowd_cheers_four.mp3"));
    EXPECT_TRUE(overlay->getEventBoard()->isVisible());
    EXPECT_TRUE(host.called("disableFieldSystem"));

    // Opens the booking for the next ball. Without it the single below would be ignored like the
    // repeat above, and the total would stay at 4 instead of reaching 5.
    overlay->reset();
    host.runsTaken = 1;
    overlay->handleEvent(host.deadBall());
    EXPECT_EQ(host.count("updateGameScore 1"), 1);
    EXPECT_EQ(host.runs, 5);
}

TEST_F(FlowTest, TheAnnouncementEndsOnEventendAndTheCardLeadsToTheNextBall)
{
    CanvasLayer* overlay = makeOverlay();
    // The card's second is counted by overlay updates, which stand still while the host is paused.
    host.paused = false;
    host.out = true;
    host.outType = 7;
    overlay->handleEvent(host.deadBall());
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_CAUGHT);
    EXPECT_TRUE(host.called("umpire 4"));
    EXPECT_TRUE(host.called("setBatsmanOut"));
    EXPECT_TRUE(effectPlayed("audio/crowd_cheers_out.mp3"));

    // The event name is what ends the announcement. It moves the overlay to the card state, and
    // the one-second wait starts there.
    overlay->OnFrameEventCalled(nullptr, "eventend", 45, 45);
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_EVENT_CARD);
    overlaySteps(overlay, 62);  // 62 x 0.016 s is still under one second
    EXPECT_FALSE(host.called("resetBallcycle"));
    // Makes 64 steps, or 1.024 s, which is past the second. The count of exactly 1 also shows that
    // the extra step does not reset the ball again.
    overlaySteps(overlay, 2);
    EXPECT_EQ(host.count("resetBallcycle"), 1);
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_IDLE);
    EXPECT_FALSE(overlay->getEventBoard()->isVisible());
    // A wicket within the over opens the scorecard after the wicket.
    EXPECT_TRUE(host.called("scorecard 1,2"));
}

TEST_F(FlowTest, ADotBallWaitsOneSecondWithoutTheBoard)
{
    CanvasLayer* overlay = makeOverlay();
    // With no runs and no flags set there is nothing to announce, so no frame event will come to
    // end this ball; a timer has to.
    overlay->handleEvent(host.deadBall());
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_NONE);
    EXPECT_FALSE(overlay->getEventBoard()->isVisible());
    // Only director frames run here, without overlay updates, and the host is still paused, so
    // this wait cannot depend on the update counter. 55 frames fall short of a second and 65 go
    // past it.
    frames(55);
    EXPECT_FALSE(host.called("resetBallcycle"));
    frames(10);
    EXPECT_EQ(host.count("resetBallcycle"), 1);
}

TEST_F(FlowTest, WhileThePitchViewIsPausedOnlyThePickersRun)
{
    CanvasLayer* overlay = makeOverlay();
    // Puts the overlay straight into the card state, without booking a ball first.
    overlay->setCavasState(CANVAS_EVENT_CARD);
    host.paused = true;
    // 100 steps would be 1.6 s, enough to end the card if paused time counted.
    overlaySteps(overlay, 100);
    EXPECT_FLOAT_EQ(overlay->getUpdateCounter(), 0.0f);
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_EVENT_CARD);
    host.paused = false;
    // 10 x 0.016 s gives 0.16, so counting starts from zero and the paused steps are not made up.
    overlaySteps(overlay, 10);
    EXPECT_NEAR(overlay->getUpdateCounter(), 0.16f, 1e-4);
}

// One row of the table below: the state of the match after a ball, and the host calls that must
// and must not follow. The balls are the innings' total, not the over's.
struct InningsCase
{
    const char* name;
    bool userBatting;
    int innings;
    int balls, wickets, runs, target;
    bool out;
    std::vector<std::string> expected;
    // Guards against a second panel opening on top of the right one, which the expected list alone
    // would not notice.
    std::vector<std::string> absent;
};

TEST_F(FlowTest, TheInningsFlowOpensThePanelThatFollows)
{
    // Two overs make 12 balls, so 3 is mid-over, 6 ends an over, 12 ends the innings, and ten
    // wickets end it at 9. Where the over and the innings end together, only the innings'
    // "scorecard 2,2" may open. A wicket on an over's last ball goes to the end of the over in
    // place of "scorecard 1,2".
    const InningsCase cases[] = {
        {"wicket mid-over, user bats",
         true,
         0,
         3,
         1,
         10,
         0,
         true,
         {"scorecard 1,2"},
         {"enableBatsmanSelection", "endOfOver"}},
        {"wicket mid-over, user bowls",
         false,
         0,
         3,
         1,
         10,
         0,
         true,
         {"scorecard 1,2", "enableBatsmanSelection"},
         {"endOfOver"}},
        {"over end",
         true,
         0,
         6,
         0,
         10,
         0,
         false,
         {"endOfOver", "onOverCompleted", "resetLoftShots"},
         {"scorecard 2,2"}},
        {"wicket with the over's last ball",
         false,
         0,
         6,
         1,
         10,
         0,
         true,
         {"endOfOver", "enableBatsmanSelection"},
         {"scorecard 1,2"}},
        {"wicket with the innings' last ball",
         true,
         0,
         12,
         2,
         10,
         0,
         true,
         {"scorecard 2,2"},
         {"endOfOver", "selectNewAiBowler"}},
        {"overs gone", false, 0, 12, 2, 10, 0, false, {"scorecard 2,2"}, {"endOfOver"}},
        {"all out", true, 0, 9, 10, 40, 0, true, {"scorecard 2,2"}, {"endOfOver"}},
        {"target passed mid-over", true, 1, 8, 2, 41, 40, false, {"scorecard 2,2"}, {"endOfOver"}},
    };
    for (const InningsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Has to come first: the innings index is raised by an increment, so a second-innings row
        // would otherwise start from whatever the row before left.
        manager()->resetMainstateManager();
        manager()->setUserSelectedOvers(2);
        manager()->setIsUserBatting(c.userBatting);
        if (c.innings == 1)
            manager()->incrementInningIndex();
        CanvasLayer* overlay = makeOverlay();
        host.balls = c.balls;
        host.wickets = c.wickets;
        host.runs = c.runs;
        host.out = c.out;
        // Called directly instead of through handleEvent, so no booking alters the totals the row
        // has just set.
        overlay->updateInningsState();
        for (const std::string& call : c.expected) EXPECT_TRUE(host.called(call)) << call;
        for (const std::string& call : c.absent) EXPECT_FALSE(host.called(call)) << call;
        // Each row builds its own scene. Nulling the pointer keeps TearDown from releasing the
        // last one again.
        scene->release();
        scene = nullptr;
        // Assigns fresh values into the same object, so the installed hosts still refer to it
        // while its counters, flags and log start over.
        host = RecordingFlowHost();
    }
}

TEST_F(FlowTest, TheChaseCreditsTheCoinsAndClearsTheSavedMatch)
{
    manager()->setUserSelectedOvers(2);
    manager()->setIsUserBatting(true);
    manager()->incrementInningIndex();
    // Set to true so that the check for false further down proves the flow cleared it.
    manager()->currentMatchRms.isAvailable = true;
    CanvasLayer* overlay = makeOverlay();
    // The credit is checked as a difference, so the test does not depend on how many coins the
    // user starts with.
    const int before = manager()->getUserEarnedCoins();
    // First innings: the computer made 0, so any run passes it.
    host.balls = 4;
    // Four balls out of twelve and one wicket finish neither the overs nor the side, so it is the
    // runs that end this innings.
    host.runs = 7;
    host.extras = 1;
    host.wickets = 1;
    overlay->updateInningsState();
    EXPECT_EQ(manager()->getUserEarnedCoins() - before, 6);
    EXPECT_FALSE(manager()->currentMatchRms.isAvailable);
    EXPECT_EQ(savedUserStats().coins, before + 6) << "the coins are saved as paid";
    EXPECT_TRUE(host.called("scorecard 2,2"));
}

TEST_F(FlowTest, TheBattingTutorialShowsTheCardButBooksNothing)
{
    // Set before makeOverlay, because the overlay already has its tutorial by the time it is
    // returned.
    manager()->gameTutorialRms.battingTutorialDone = false;
    manager()->setIsUserBatting(true);
    CanvasLayer* overlay = makeOverlay();
    // Stops here if there is no tutorial, since the checks below would then be describing an
    // ordinary ball that should be booked.
    ASSERT_TRUE(overlay->getIsTutorialCreated());
    host.runsTaken = 4;
    overlay->handleEvent(host.deadBall());
    EXPECT_FALSE(host.called("updateGameScore 4"));
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_FOUR);
    EXPECT_TRUE(effectPlayed("audio/crowd_cheers_four.mp3"));
    // Frees the overlay for another ball, as in a normal match; the tutorial changes the booking,
    // not this rule.
    overlay->reset();

    host.out = true;
    host.outType = 6;
    overlay->handleEvent(host.deadBall());
    EXPECT_EQ(overlay->getEventId(), BALL_EVENT_BOWLED);
    EXPECT_FALSE(host.called("setBatsmanOut"));
    // Confines the check for "update inning stats" to what hideAnimation writes.
    engine::clearLog();
    // Ends the announcement directly. In the tutorial this leads to the next ball at once, with no
    // innings flow and so no scorecard after the wicket.
    overlay->hideAnimation();
    EXPECT_FALSE(logged("update inning stats"));
    EXPECT_FALSE(host.called("scorecard 1,2"));
    EXPECT_TRUE(host.called("resetBallcycle"));
}

TEST_F(FlowTest, OneCommentPerBallExceptTheCatchTaken)
{
    CanvasLayer* overlay = makeOverlay();
    host.paused = false;
    host.shot = 8;  // straight drive
    // Only stores the comment; the next overlay step plays it. That is why the wide call below can
    // still replace it.
    overlay->setFourCommentary(5);
    overlay->setWideCommentary();  // replaces the unplayed one
    overlaySteps(overlay, 1);
    EXPECT_TRUE(effectPlayed("audio/called_wide.mp3"));
    EXPECT_FALSE(effectPlayed("audio/four_straigh_down_the_ground.mp3"));
    // The wide comment has used up this ball's turn, so this one is dropped. The catch call that
    // follows is the exception and still plays.
    overlay->setFieldingCommentary();
    overlaySteps(overlay, 1);
    EXPECT_FALSE(effectPlayed("audio/staright_to_fielder.mp3"));
    overlay->setCatchTakenCommentary();
    overlaySteps(overlay, 1);
    EXPECT_TRUE(effectPlayed("audio/catch_its_taken.mp3"));
    // Restores the turn: the same fielding comment that was refused above is now heard.
    overlay->reset();
    overlay->setFieldingCommentary();
    overlaySteps(overlay, 1);
    EXPECT_TRUE(effectPlayed("audio/staright_to_fielder.mp3"));
}

TEST_F(FlowTest, ASixCountsUpOnTheMeterToItsClampedDistance)
{
    CanvasLayer* overlay = makeOverlay();
    host.paused = false;
    host.runsTaken = 6;
    overlay->handleEvent(host.deadBall());
    // Needs the six to have been handled first, since the meter opens only when the current event
    // is a six.
    overlay->setSixDistance(500.0f);
    EXPECT_TRUE(overlay->sixMeterPanel().board()->isVisible());
    // Gives the count-up 40 steps, or 0.64 s, to arrive at its final figure; the label must then
    // agree with it to two decimals.
    overlaySteps(overlay, 40);
    EXPECT_FLOAT_EQ(overlay->sixMeterPanel().shownDistance(), 68.0f);
    EXPECT_EQ(overlay->sixMeterPanel().label()->getString(), "68.00 mts");
    overlay->reset();
    EXPECT_FALSE(overlay->sixMeterPanel().board()->isVisible());
    // The reset above matters here too: without it the four would be ignored as a repeat and the
    // event would still be a six.
    host.runsTaken = 4;
    overlay->handleEvent(host.deadBall());
    overlay->setSixDistance(1500.0f);  // not a six: no meter
    EXPECT_FALSE(overlay->sixMeterPanel().board()->isVisible());
}

TEST_F(FlowTest, AMilestoneCelebratesForFiveSecondsWithARealStrikeRate)
{
    manager()->setIsUserBatting(true);
    CanvasLayer* overlay = makeOverlay();
    host.paused = false;
    // The index equals the celebrationId set below, and with the user batting the figures come
    // from the user's side of the statistics.
    manager()->playerStatistics->user[3].runs = 100;
    manager()->playerStatistics->user[3].ballsFaced = 60;
    host.celebrationId = 3;
    overlay->showBatsmanCelebration();
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_BATSMAN_CELEBRATION);
    EXPECT_TRUE(overlay->getIsCelebrationActive());
    EXPECT_TRUE(overlay->celebrationPanel().milestonePicture(1)->isVisible());
    EXPECT_FALSE(overlay->celebrationPanel().milestonePicture(0)->isVisible());
    // 100 runs from 60 balls is 100 x 100 / 60 = 166.67. Dividing the whole numbers first would
    // give 1, and a rate of 100.
    EXPECT_EQ(overlay->celebrationPanel().line(1)->getString(), "Strike Rate: 166.67");
    EXPECT_FALSE(overlay->pauseButtonPanel().button()->isVisible());
    // 313 steps add up to 5.008 s and two more make 5.04 s; the reset has to fall between these
    // two checks.
    overlaySteps(overlay, 313);
    EXPECT_FALSE(host.called("resetBallcycle"));
    overlaySteps(overlay, 2);
    EXPECT_TRUE(host.called("resetBallcycle"));
    EXPECT_FALSE(overlay->getIsCelebrationActive());
    EXPECT_TRUE(overlay->pauseButtonPanel().button()->isVisible());

    // With nobody to celebrate, the overlay skips the panel and goes to the card state, so the
    // flow still reaches the next ball.
    host.celebrationId = -1;
    overlay->showBatsmanCelebration();
    EXPECT_EQ(overlay->getCanvasState(), CANVAS_EVENT_CARD);
}

TEST_F(FlowTest, ANewBallKeepsTheEndOfOverStateAndClearsTheOthers)
{
    CanvasLayer* overlay = makeOverlay();
    for (int state = 0; state <= 11; ++state)
    {
        overlay->setCavasState(state);
        overlay->reset();
        // Both ends belong to the kept range: 3 and 6 survive the reset, while 2 and 7 go back to
        // 0.
        const bool kept = state >= 3 && state <= 6;
        EXPECT_EQ(overlay->getCanvasState(), kept ? state : 0) << state;
    }
}

// Online both innings are played in one match scene: after the 7 s break the
// second innings counts its overs from its own first ball, so its sixth ball ends
// an over even when the first innings' last over end came at six balls too.
TEST_F(FlowTest, OnlineTheSecondInningsCountsItsOwnOverEnds)
{
    manager()->setGameMode(MULTIPLAYER);
    manager()->setUserSelectedOvers(2);
    manager()->setIsUserBatting(true);
    CanvasLayer* overlay = makeOverlay();
    overlay->startCanvasLayer();
    host.calls.clear();
    host.balls = 6;
    host.out = false;
    overlay->updateInningsState();
    // Stops the test unless an over has ended at six balls, as the second innings must later reach
    // that same number without being taken for a repeat.
    ASSERT_TRUE(host.called("endOfOver"));
    // All out with the ninth ball: the innings break.
    host.calls.clear();
    host.balls = 9;
    host.wickets = 10;
    host.out = true;
    overlay->updateInningsState();
    ASSERT_EQ(overlay->getCanvasState(), CANVAS_INNINGS_BREAK);
    // The break is counted by overlay updates, so it would never finish while the host is paused.
    host.paused = false;
    // 450 x 0.016 s is 7.2 s.
    overlaySteps(overlay, 450);  // more than 7 s
    ASSERT_EQ(manager()->getCurrentInningsIndex(), 1);
    // The break swaps the sides as well as raising the index: the user batted first and now bowls.
    EXPECT_FALSE(manager()->getIsUserBatting());

    // The second innings, as the pitch view counts it from 0 again.
    for (int balls : {3, 6})
    {
        SCOPED_TRACE(balls);
        host.calls.clear();
        // Also puts the wickets back to 0; the ten left from the first innings would otherwise end
        // this one at once.
        host.setTotals(0, balls, 0);  // no run yet: the chase goes on
        host.out = false;
        overlay->updateInningsState();
        // Checks both directions: 3 balls must not end an over and 6 must.
        EXPECT_EQ(host.called("endOfOver"), balls == 6);
        EXPECT_EQ(host.called("onOverCompleted"), balls == 6);
    }
}
