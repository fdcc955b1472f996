// The batting controls: swipes to shots, the loft button, sideways steps and
// the timing dial.
#include <cmath>

#include "BattingFigureFixture.h"

using BattingControlsTest = BattingFigureTest;

// The line from touch-down to lift decides the shot. Its length separates a defence from a stroke:
// 29.9 points defend, while the swipe from (100, 100) to (70, 100) is exactly 30 long and already
// plays. Its angle then picks the stroke, and the shot kind picks the ground or the lofted
// version.
TEST_F(BattingControlsTest, SwipesPlayStrokesAndShortTouchesDefend)
{
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);  // the first of India's eleven bats right-handed
    ASSERT_TRUE(batsman->getIsRightHandBatsman());
    BattingControls* controls = BattingControls::create();
    scene->addChild(controls);
    controls->enableBattingControls(false);  // released: shot mode

    struct Case
    {
        float x, y;
        bool loftFirst;
        int shot;
        // Expected direction in degrees, counted anticlockwise from the right, so a swipe straight
        // down reads 270. Both defences expect 270 too, although the first of them points right: a
        // defence does not take its direction from the touch.
        float direction;
    } cases[] = {
        {130, 130, false, SHOT_LEG_GLANCE, 45},       {70, 100, false, SHOT_SQUARE_DRIVE, 180},
        {100, 60, false, SHOT_STRAIGHT_DRIVE, 270},   {100, 60, true, SHOT_STRAIGHT_LOFT, 270},
        {100 + 29.9f, 100, true, SHOT_DEFENCE, 270},  // too short: a defence, even lofted
        {100, 100 - 29.9f, false, SHOT_DEFENCE, 270},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        if (c.loftFirst)
        {
            // The power button is pressed while the controls wait for a move.
            const engine::Vec2 button = controls->getLoftButton()->getPosition();
            // The button is tapped in move mode and the swipe is made in shot mode, so the kind
            // set by the tap has to survive the switch back. The assertion below checks that
            // before the swipe uses it up.
            controls->enableBattingControls(true);
            controls->touchBegan(button);
            controls->touchEnded(button);
            controls->enableBattingControls(false);
            ASSERT_EQ(controls->getShotKind(), 2);
        }
        controls->touchBegan(engine::Vec2(100, 100));
        // The batsman is not reset between rows, so a swipe has to replace the shot and direction
        // left by the row before.
        controls->touchEnded(engine::Vec2(c.x, c.y));
        EXPECT_EQ(batsman->getCurrentBatsmanShot(), c.shot);
        EXPECT_NEAR(batsman->getShotDirection(), c.direction, 0.01f);
        EXPECT_EQ(controls->getShotKind(), 1) << "a loft lasts one shot";
    }
    controls->disableBattingControls(true);
    // The last row left a defence on the batsman. Without this reset he could not be idle at the
    // end, whether or not the touch was ignored. The swipe that follows is 100 long, so its length
    // cannot be the reason that nothing is played.
    batsman->resetBatsman();
    controls->touchBegan(engine::Vec2(100, 100));
    controls->touchEnded(engine::Vec2(200, 100));
    EXPECT_EQ(batsman->getCurrentBatsmanShot(), SHOT_IDLE) << "disabled controls ignore touches";
}

// Shot kind 1 is the ground stroke and 2 the loft. The glow follows the kind, so a second tap must
// switch both back.
TEST_F(BattingControlsTest, LoftButtonTogglesAndCountsButOnlyWhileShown)
{
    addBatsman()->updateNewBatsman(0);
    BattingControls* controls = BattingControls::create();
    scene->addChild(controls);
    controls->enableBattingControls(true);
    ASSERT_NE(controls->getLoftButton(), nullptr);
    const engine::Vec2 button = controls->getLoftButton()->getPosition();
    // A touch that begins and ends at one point. In move mode the same gesture away from the
    // button would be a sideways step.
    auto tap = [&](engine::Vec2 p) {
        controls->touchBegan(p);
        controls->touchEnded(p);
    };
    tap(button);
    EXPECT_EQ(controls->getShotKind(), 2);
    EXPECT_TRUE(controls->getLoftButtonGlow()->isVisible());
    tap(button);
    EXPECT_EQ(controls->getShotKind(), 1);
    EXPECT_FALSE(controls->getLoftButtonGlow()->isVisible());

    // Hidden (the first tutorial ball), the button does not react.
    controls->setEnableLoftBtn(false);
    tap(button);
    EXPECT_EQ(controls->getShotKind(), 1);
    // Shown again for the loop below: with the button hidden its taps would arm no loft and the
    // count would stay at 0.
    controls->setEnableLoftBtn(true);

    // Every lofted shot counts, beyond the limit too.
    controls->resetLoftShots();
    EXPECT_EQ(controls->getLoftLimit(), 2);
    // Three lofts against a limit of 2, to show that the controls keep counting and do not stop at
    // the limit.
    for (int i = 0; i < 3; ++i)
    {
        // A loft lasts one shot, so each round arms it again: move mode for the tap, then shot
        // mode for the swipe. The swipe runs 100 points straight down, well past the length of a
        // defence.
        controls->enableBattingControls(true);
        tap(button);
        controls->enableBattingControls(false);
        controls->touchBegan(engine::Vec2(300, 300));
        controls->touchEnded(engine::Vec2(300, 200));
    }
    EXPECT_EQ(controls->getLoftCount(), 3);
    // The status has to be set before the reset, because resetLoftShots clears the count and also
    // works out the limit anew: 2 before, 4 with status 1.
    MainstateManager::getInstance()->userStats.powerShotStatus = 1;
    controls->resetLoftShots();
    EXPECT_EQ(controls->getLoftCount(), 0);
    EXPECT_EQ(controls->getLoftLimit(), 4);
}

TEST_F(BattingControlsTest, StepsSidewaysByDragOrScreenHalf)
{
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);
    BattingControls* controls = BattingControls::create();
    scene->addChild(controls);
    controls->enableBattingControls(true);
    struct Case
    {
        float fromX, toX;
        int direction;  // +1 right, -1 left, 0 none
    } cases[] = {
        {400, 426, 1},                    // a drag of 26 goes its way
        {900, 874, -1},                   // even on the right half
        {400, 425, -1},                   // 25 is a tap, by the half it ends in
        {centre + 200, centre + 200, 1},  // a tap on the right half
        {centre, centre, 0},              // exactly the middle does nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fromX << "->" << c.toX);
        // The starting x is read after this reset, so the difference below measures this row's
        // step alone.
        batsman->resetBatsman();
        const float before = batsman->getBatsmanAnimationPosition().x;
        controls->touchBegan(engine::Vec2(c.fromX, 300));
        controls->touchEnded(engine::Vec2(c.toX, 300));
        // Twelve frames of 0.016 s make 0.192 s, longer than the 0.1 s move, so the step is
        // finished when it is measured.
        step(12);
        const float moved = batsman->getBatsmanAnimationPosition().x - before;
        if (c.direction == 0)
        {
            EXPECT_FLOAT_EQ(moved, 0.0f);
        }
        else
        {
            // 10 points over 0.1 s, in fixed steps: the step that ends the
            // move still moves, so a little more than 10.
            EXPECT_GT(moved * c.direction, 9.9f);
            EXPECT_LT(moved * c.direction, 13.0f);
        }
    }
}

// The script's step and shot are authored for a right-hander; for a
// left-hander on strike both are mirrored.
TEST_F(BattingControlsTest, TutorialAcceptsOnlyTheScriptedStep)
{
    // Both flags are needed: the fake reports an active tutorial only when it is created and
    // switched on.
    match.tutorial = true;
    match.tutorialOn = true;
    struct Case
    {
        bool right;
        int scripted;  // -1 left, +1 right
        int tapSide;   // where the tap lands from the centre
        // A right-hander moves when the tap is on the scripted side, a left-hander when it is on
        // the opposite one. Scripted -1 thus needs a tap on the left from the first and on the
        // right from the second.
        bool moves;
    } cases[] = {
        {true, -1, +1, false}, {true, -1, -1, true},  {false, -1, -1, false},
        {false, -1, +1, true}, {false, +1, -1, true}, {false, +1, +1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.right << " " << c.scripted << " " << c.tapSide);
        // A new batsman for each row replaces the previous one in the fake match, so step()
        // updates the newest.
        Batsman* batsman = addBatsman();
        batsman->updateNewBatsman(0);
        // This comes after updateNewBatsman, which sets the hand itself from the player's details.
        batsman->setRighthandBatsman(c.right);
        BattingControls* controls = BattingControls::create();
        scene->addChild(controls);
        controls->enableBattingControls(true);
        match.moveDirection = c.scripted;
        const engine::Vec2 tap(centre + 200.0f * c.tapSide, 300);
        controls->touchBegan(tap);
        controls->touchEnded(tap);
        step(12);
        // No starting position is subtracted: the batsman is new in each row and his animation
        // position begins at 0.
        const float moved = batsman->getBatsmanAnimationPosition().x * c.tapSide;
        if (c.moves)
        {
            EXPECT_GT(moved, 9.9f);
        }
        else
        {
            EXPECT_FLOAT_EQ(moved, 0.0f);
        }
    }
}

// The scripted angle is mirrored for a left-hander as 180 minus the angle, so 225 becomes -45,
// which is 315. A swipe 18 degrees off the script is accepted and one 30 degrees off is refused;
// the rows do not pin down the limit between them.
TEST_F(BattingControlsTest, TheTutorialPlaysOnlyASwipeAlongTheScriptedShot)
{
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);
    BattingControls* controls = BattingControls::create();
    scene->addChild(controls);
    controls->enableBattingControls(false);  // released: shot mode
    match.tutorial = true;
    match.tutorialOn = true;
    struct Case
    {
        bool right;
        float scripted;
        float swipe;  // the swipe's angle, degrees
        bool played;
    } cases[] = {
        {true, 180, 180, true},   {true, 180, 162, true}, {true, 180, 150, false},
        {true, 180, 0, false},    {false, 180, 0, true},  {false, 180, 180, false},
        {false, 0, 180, true},    {false, 0, 0, false},   {false, 225, 315, true},
        {false, 225, 225, false}, {true, 225, 225, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.right << " " << c.scripted << " " << c.swipe);
        batsman->setRighthandBatsman(c.right);
        // Back to the idle shot, since a shot left from the previous row would count as played
        // below.
        batsman->resetBatsman();
        match.scriptedShot.direction = c.scripted;
        const float a = c.swipe * 3.14159265f / 180.0f;
        const engine::Vec2 start(centre, 300);
        controls->touchBegan(start);
        // The end point lies 100 from the start at the row's angle, too long to be taken for a
        // defence.
        controls->touchEnded(start + engine::Vec2(100.0f * std::cos(a), 100.0f * std::sin(a)));
        EXPECT_EQ(batsman->getCurrentBatsmanShot() != SHOT_IDLE, c.played);
        if (c.played)
        {
            // The batsman keeps the angle that was swiped, not the scripted one: 162 against a
            // script of 180 stays 162.
            EXPECT_NEAR(batsman->getShotDirection(), c.swipe, 0.01f);
        }
    }
}

TEST_F(BattingControlsTest, TimingDialPointerOffsets)
{
    BatsmanTiming* timing = BatsmanTiming::create();
    ASSERT_NE(timing, nullptr);
    scene->addChild(timing);
    ASSERT_NE(timing->getPointer(), nullptr);
    const engine::Vec2 rest = timing->getPointerRestPosition();
    const engine::Size dial = timing->getDial()->getContentSize();
    EXPECT_FLOAT_EQ(rest.x, dial.width / 2);
    EXPECT_FLOAT_EQ(rest.y, dial.height / 2 + 5);
    // Offsets for a 100-wide dial and the 0.25 s window.
    struct Case
    {
        // The offset is half width times error over window: 50 * 0.1 / 0.25 = 20. An error beyond
        // the window stops at the rim, so 0.3 gives 50, and a negative one gives 0.
        float error, offset;
    } cases[] = {{0.0f, 0}, {0.1f, 20}, {0.125f, 25}, {0.25f, 50}, {0.3f, 50}, {-0.1f, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(BatsmanTiming::pointerOffset(50, c.error, 0.25f), c.offset, 1e-4f) << c.error;

    const float half = timing->getHalfWidth();
    // The flag chooses the side, true for right and false for left. An error of 0.1 in a window of
    // 0.25 moves the pointer 0.4 of the half width. Both calls measure from the rest position, so
    // the second ends left of it and not back on it.
    timing->setTimer(0.1f, true);
    EXPECT_NEAR(timing->getPointer()->getPositionX(), rest.x + half * 0.4f, 1e-3f);
    timing->setTimer(0.1f, false);
    EXPECT_NEAR(timing->getPointer()->getPositionX(), rest.x - half * 0.4f, 1e-3f);
    timing->setTimer(1.0f, true);
    EXPECT_NEAR(timing->getPointer()->getPositionX(), rest.x + half, 1e-3f);
    timing->resetBatsmanTiming();
    EXPECT_FLOAT_EQ(timing->getPointer()->getPositionX(), rest.x);
}
