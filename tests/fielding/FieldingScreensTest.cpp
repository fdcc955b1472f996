// The ground's two views and geometry, the run strip's buttons, the
// field-setting mini-map and the manual placement page.
#include "FieldingFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "fielding/FieldSetting.h"
#include "fielding/FieldingTypes.h"
#include "fielding/ManualFieldSetting.h"
#include "fielding/ThrowBall.h"

using engine::Vec2;

namespace {
// The touch is autoreleased, so the tests don't free it, but it must be used before the pool is
// next drained.
engine::Touch* touchAt(const Vec2& p)
{
    auto* t = new engine::Touch();
    t->setTouchInfo(0, p, p, true);
    t->autorelease();
    return t;
}
}  // namespace

TEST_F(FieldingTest, GroundGeometryAndItsTwoViews)
{
    Ground* g = rig->ground;
    EXPECT_FLOAT_EQ(g->getFieldviewWicketPosition(), 220.0f);
    EXPECT_FLOAT_EQ(g->getFieldviewBowlerPosition(), 30.0f);
    EXPECT_FLOAT_EQ(g->getWicketPosition(), 185.0f);
    EXPECT_FLOAT_EQ(g->getRunSpeed(), 77.5f);
    const engine::Size map = g->getGroundSize();
    // The limits are half the window less half the map, and the same with the sign turned. A map
    // 2000 wide would give -360 to 360, the furthest the view can shift before the map's edge
    // comes inside the window.
    EXPECT_FLOAT_EQ(g->getGroundHorizantalLimits().x, 640.0f - map.width / 2.0f);
    EXPECT_FLOAT_EQ(g->getGroundHorizantalLimits().y, map.width / 2.0f - 640.0f);
    EXPECT_FLOAT_EQ(g->getGroundVerticalLimits().x, 360.0f - map.height / 2.0f);

    g->switchGroundView(FIELD_VIEW);
    EXPECT_EQ(g->getCurrentGroundView(), FIELD_VIEW);
    EXPECT_FALSE(g->getBowlingViewNode()->isVisible());
    EXPECT_TRUE(g->getFieldMap()->isVisible());
    // The figures are children of the pitch view and not of the ground, so hiding the map would
    // not hide them. They are checked on their own.
    for (Feilder* f : rig->fielders) EXPECT_TRUE(f->animation->isVisible());
    // An unknown view changes nothing.
    g->switchGroundView(7);
    EXPECT_EQ(g->getCurrentGroundView(), FIELD_VIEW);
    EXPECT_TRUE(g->getFieldMap()->isVisible());
    g->switchGroundView(BOWLING_VIEW);
    EXPECT_TRUE(g->getBowlingViewNode()->isVisible());
    EXPECT_FALSE(g->getFieldMap()->isVisible());
    for (Feilder* f : rig->fielders) EXPECT_FALSE(f->animation->isVisible());

    g->setFieldUmpirePos(false);
    EXPECT_FLOAT_EQ(g->getUmpireIcon()->getPositionX(), map.width / 2.0f - 90.0f);
    EXPECT_FLOAT_EQ(g->getUmpireIcon()->getScaleX(), -1.0f);
    EXPECT_LT(g->getBowlerIcon()->getScaleX(), 0.0f);
    g->setFieldUmpirePos(true);
    EXPECT_FLOAT_EQ(g->getUmpireIcon()->getScaleX(), 1.0f);
    // The side's sign carries into both the runner icon's place and its mirroring.
    g->changeWicketSide(-1);
    EXPECT_FLOAT_EQ(g->getRunnerIcon()->getPositionX(), -200.0f);
    EXPECT_FLOAT_EQ(g->getRunnerIcon()->getScaleX(), -1.3f);

    // The running batsmen: a cancelled run turned back, then reset.
    const Vec2 strikerStart = g->getStrikerEndRunner()->getPosition();
    g->playRunningAnimation();
    g->updateBatsmanRunning();
    // One update moves the runner by the run speed times a step of 0.016 seconds: 77.5 * 0.016 =
    // 1.24, downwards from the striker's end.
    EXPECT_NEAR(g->getStrikerEndRunner()->getPositionY(), strikerStart.y - 1.24f, 1e-3f);
    g->cancelBatsmanRunning();
    // Cancelling turns the direction to -1 and changes the striker's scale, so the reset below has
    // to restore the direction, place, scale and movement of the pair.
    EXPECT_EQ(g->getRunDirection(), -1);
    EXPECT_FLOAT_EQ(g->getStrikerEndRunner()->getScale(), 0.95f);
    g->resetRunners();
    EXPECT_EQ(g->getRunDirection(), 1);
    EXPECT_EQ(g->getStrikerEndRunner()->getPosition(), strikerStart);
    EXPECT_FLOAT_EQ(g->getStrikerEndRunner()->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(g->getNonStrikerEndRunner()->getScale(), 0.95f);
    // The two runners at rest play different movements, so swapping the pair by mistake would show
    // here.
    EXPECT_EQ(g->getStrikerEndRunner()->getCurrentMovementIndex(), 3);
    EXPECT_EQ(g->getNonStrikerEndRunner()->getCurrentMovementIndex(), 2);
}

TEST_F(FieldingTest, RunStripCountsARunAndShowsItsButtonsOnlyToTheBattingUser)
{
    // The batting side is set before the strip is reset and shown, because it decides whether the
    // buttons appear.
    MainstateManager::getInstance()->setIsUserBatting(true);
    PitchRunner* r = rig->runner;
    r->reset();
    r->showBatsmanRunning(true);
    EXPECT_TRUE(r->getRunButton()->isVisible());
    r->onRunBtn(nullptr);
    // The batsmen count as unsafe from the press of the button until the run is completed.
    EXPECT_FALSE(r->getIsBatsmanSafe());
    // The strip is updated directly and no frames are stepped, so these 130 calls are the only
    // ones that move the run.
    for (int i = 0; i < 130; ++i) r->update();
    EXPECT_EQ(r->getRunsTaken(), 1);
    EXPECT_TRUE(r->getIsBatsmanSafe());
    EXPECT_EQ(r->getLeftRunner()->getCurrentMovementIndex(), 2);

    MainstateManager::getInstance()->setIsUserBatting(false);
    r->reset();
    r->showBatsmanRunning(true);
    EXPECT_FALSE(r->getRunButton()->isVisible());
    EXPECT_FALSE(r->getCancelButton()->isVisible());
}

// Adds the field-setting panel to the rig's scene, which then keeps it for the length of the test.
class FieldSettingTest : public FieldingTest
{
protected:
    void SetUp() override
    {
        // The base class builds the rig, so it has to run before the panel is added to the rig's
        // scene.
        FieldingTest::SetUp();
        panel = FieldSetting::create();
        rig->scene->addChild(panel, 20);
        // One frame lets the panel enter the running scene before a test uses it.
        rig->frames(1);
    }
    FieldSetting* panel = nullptr;
};

TEST_F(FieldSettingTest, ArrowsWrapTheSixteenSetsAndAPeersBadSetIsIgnored)
{
    EXPECT_EQ(panel->getGroundSize(), engine::Size(400.0f, 400.0f));
    panel->setCurrentFieldSetting(15);
    panel->onRightArrowButton(nullptr);
    EXPECT_EQ(panel->getCurrentFieldingSet(), 0);
    // Sets are numbered from 0 and headings from 1. Stepping right from set 15 wraps to 0, shown
    // as "Fielding 1", and stepping left wraps back to 15, shown as "Fielding 16".
    EXPECT_EQ(panel->getHeading()->getString(), "Fielding 1");
    panel->onLeftArrowButton(nullptr);
    EXPECT_EQ(panel->getCurrentFieldingSet(), 15);
    EXPECT_EQ(panel->getHeading()->getString(), "Fielding 16");
    // Markers at (x, H - y) of the set.
    EXPECT_EQ(panel->getMarker(10)->getPosition(), Vec2(254.0f, 400.0f - 103.0f));

    // Taken after the arrow presses, so the comparison below covers just the three bad sets. An
    // equal count means the host was not asked to move the fielders.
    const int placements = host().fielderPlacements;
    for (int bad : {-1, 16, 1000})
    {
        panel->setCurrentFieldSetting(bad);
        EXPECT_EQ(panel->getCurrentFieldingSet(), 15);
    }
    EXPECT_EQ(host().fielderPlacements, placements);
    EXPECT_TRUE(engine::logContains("fielding set 1000 is not one of 0..15"));

    // A left-handed striker mirrors the markers, and the arrows keep the mirroring.
    host().rightHanded = false;
    panel->updateFieldMirroring();
    // Mirroring is taken about the 400-wide map: 400 - 254 = 146. The y value is not part of it.
    EXPECT_EQ(panel->getMarker(10)->getPositionX(), 400.0f - 254.0f);
    panel->onRightArrowButton(nullptr);
    // The arrow wraps from set 15 to set 0, so the expected place is point 10 of set 0, mirrored.
    EXPECT_EQ(panel->getMarker(10)->getPositionX(),
              400.0f - fieldrules::PlacementTable::point(0, 10).x);
    EXPECT_GT(host().fielderPlacements, placements);
}

TEST_F(FieldSettingTest, TapsEnlargeAndCloseTheMapOnlyWhenTheUserBowlsInTheBowlingView)
{
    // Set before enableTouch, which is called again further down after the side has changed.
    MainstateManager::getInstance()->setIsUserBatting(false);
    panel->enableTouch();
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    d->tapAtDesign(panel->getCornerPosition());
    EXPECT_TRUE(panel->getIsEnlarged());
    // Opening the map pauses play and switches off the choice of wicket side. Closing it must undo
    // both, or the match would stay stopped.
    EXPECT_TRUE(host().paused);
    EXPECT_FALSE(host().wicketSideEnabled);
    d->tapAtDesign(Vec2(640.0f, 600.0f));
    EXPECT_FALSE(panel->getIsEnlarged());
    EXPECT_FALSE(host().paused);
    EXPECT_TRUE(host().wicketSideEnabled);

    // In the field view the map takes no tap; nor when the user bats.
    rig->ground->switchGroundView(FIELD_VIEW);
    d->tapAtDesign(panel->getCornerPosition());
    EXPECT_FALSE(panel->getIsEnlarged());
    // Back to the bowling view, so that the user batting is the one reason left for refusing the
    // next tap.
    rig->ground->switchGroundView(BOWLING_VIEW);
    MainstateManager::getInstance()->setIsUserBatting(true);
    panel->enableTouch();
    d->tapAtDesign(panel->getCornerPosition());
    EXPECT_FALSE(panel->getIsEnlarged());
}

class ManualPlacementTest : public FieldingTest
{
protected:
    void SetUp() override
    {
        FieldingTest::SetUp();
        page = ManualFieldSetting::create();
        rig->scene->addChild(page, 20);
        rig->frames(1);
    }
    // Taps a point given in the picture's own coordinates. The page's handlers are called
    // directly, so the event dispatcher plays no part in these taps.
    void tapOnPicture(const Vec2& pictureSpace)
    {
        // A touch carries world coordinates, so the point is converted and the tests need not know
        // where the page puts its picture.
        const Vec2 world = page->getGroundSprite()->convertToWorldSpace(pictureSpace);
        page->onTouchBegan(touchAt(world), nullptr);
        page->onTouchEnded(touchAt(world), nullptr);
    }
    ManualFieldSetting* page = nullptr;
};

TEST_F(ManualPlacementTest, MarkersStandUprightAndGlideFromTheirOwnCentre)
{
    const float h = page->getGroundSprite()->getContentSize().height;
    for (int i = 0; i < 11; ++i)
    {
        // The table counts y from the top and the picture from the bottom, hence h - p.y. All
        // eleven points are checked, including the two that cannot be picked.
        const Vec2 p = fieldrules::PlacementTable::point(0, i);
        EXPECT_EQ(page->getMarker(i)->getPosition(), Vec2(p.x, h - p.y)) << i;
    }
    // Markers 0 and 1 cannot be picked.
    tapOnPicture(page->getMarker(0)->getPosition());
    tapOnPicture(page->getMarker(1)->getPosition());
    EXPECT_EQ(page->getSelectedFielder(), -1);

    // Marker 5, picked off its centre, glides 100 points from where it stands.
    const Vec2 before = page->getMarker(5)->getPosition();
    // The tap lands 5 points from the centre (4 across, 3 up), near enough to pick the marker.
    tapOnPicture(before + Vec2(4.0f, 3.0f));
    EXPECT_EQ(page->getSelectedFielder(), 5);
    tapOnPicture(before + Vec2(100.0f, 0.0f));
    EXPECT_TRUE(page->isMoving());
    rig->frames(1);
    // The height must not change: a glide that began at the tapped point would start 3 points too
    // high.
    EXPECT_NEAR(page->getMarker(5)->getPositionY(), before.y, 1e-3f);
    // One frame of the glide covers 3.2 points.
    EXPECT_NEAR(page->getMarker(5)->getPositionX(), before.x + 3.2f, 1e-3f);
    tapOnPicture(Vec2(10.0f, 10.0f));  // ignored while it glides
    // At 3.2 points a frame, 31 frames reach 99.2 and the 32nd reaches 102.4, so 40 more frames
    // are enough to finish.
    rig->frames(40);
    EXPECT_FALSE(page->isMoving());
    EXPECT_EQ(page->getSelectedFielder(), -1);
    EXPECT_GE(page->getStoredPosition(5).x, before.x + 100.0f);
    // The glide may pass its target by less than one step, hence the bound of 100 + 3.2.
    EXPECT_LT(page->getStoredPosition(5).x, before.x + 103.2f);

    // A second tap on the marker's own spot: nothing to glide, the page is ready again.
    const Vec2 at = page->getMarker(6)->getPosition();
    tapOnPicture(at);
    tapOnPicture(at);
    EXPECT_FALSE(page->isMoving());
    EXPECT_EQ(page->getSelectedFielder(), -1);
    // Picking another marker shows that the glide of no length did not leave the page refusing
    // taps.
    tapOnPicture(page->getMarker(7)->getPosition());
    EXPECT_EQ(page->getSelectedFielder(), 7);
}

TEST_F(ManualPlacementTest, TheBackKeyListenerLeavesWithThePage)
{
    EXPECT_TRUE(page->isKeyListening());
    engine::Director::getInstance()->getEventDispatcher()->dispatchKey(
        engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_TRUE(page->getIsLeaving());
    // The extra hold keeps the page alive after it leaves its parent, so it can still be asked
    // whether it listens for keys.
    page->retain();
    page->removeFromParent();
    EXPECT_FALSE(page->isKeyListening());
    page->release();
    // The key reaches nothing that is gone.
    engine::Director::getInstance()->getEventDispatcher()->dispatchKey(
        engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

TEST_F(FieldingTest, OnlineGroundShowsTheSideThatBatsAndFields)
{
    MainstateManager* state = MainstateManager::getInstance();
    ASSERT_TRUE(state->setGameMode(MULTIPLAYER));
    // A new ground is made because the rig built its own before the mode was changed to online
    // play.
    Ground* g = Ground::create();
    rig->scene->addChild(g);
    // Before the first innings only the user's running pair shows.
    EXPECT_FALSE(g->getRunnerIcon()->isVisible());
    EXPECT_FALSE(g->getKeeperIcon()->isVisible());
    EXPECT_TRUE(g->getStrikerEndRunner()->isVisible());
    EXPECT_FLOAT_EQ(g->getKeeperIcon()->getScale(), 0.85f);

    // changeInnings reads the batting side, so the state is changed first, here and in the second
    // innings below.
    state->setIsUserBatting(false);
    g->changeInnings();
    EXPECT_TRUE(g->getRunnerIcon()->isVisible());
    EXPECT_TRUE(g->getKeeperIcon()->isVisible());
    EXPECT_TRUE(g->getBowlerIcon()->isVisible());
    EXPECT_FLOAT_EQ(g->getKeeperIcon()->getScale(), 0.85f);  // the user's keeper fields
    // Kept because the getter may hand out the other pair once the sides change, while the test
    // still has to see that this one is hidden.
    CustomAnimation* opponentPair = g->getStrikerEndRunner();
    EXPECT_TRUE(opponentPair->isVisible());

    state->setIsUserBatting(true);
    g->changeInnings();
    EXPECT_FALSE(opponentPair->isVisible());
    // The scale tells the two keepers apart: 0.85 for the user's and 1.0 for the opponent's.
    EXPECT_FLOAT_EQ(g->getKeeperIcon()->getScale(), 1.0f);  // the opponent's keeper
    g->removeFromParent();

    // Outside online play changeInnings changes nothing.
    ASSERT_TRUE(state->setGameMode(0));
    CustomAnimation* pair = rig->ground->getStrikerEndRunner();
    rig->ground->changeInnings();
    // The same pointer before and after shows that the pair was not exchanged.
    EXPECT_EQ(rig->ground->getStrikerEndRunner(), pair);
}

TEST_F(FieldingTest, TheStandAloneThrowBallFliesToTheStrikersStumps)
{
    ThrowBall* t = ThrowBall::create();
    rig->pitchView->addChild(t);
    // The stumps are at (640, 545), so the throw covers 60 across and 45 up, 75 points in all.
    rig->ball->setPosition(Vec2(700.0f, 500.0f));
    // The throw takes its start from the manager's ball, so this must come before startBallThrow.
    FeilderManager::getInstance()->setFieldBall(rig->ball);
    t->startBallThrow();
    EXPECT_FLOAT_EQ(t->getFlightTime(), 0.75f);  // a short throw is clamped
    EXPECT_FLOAT_EQ(t->getApex(), 75.0f);
    // The bound in the loop makes the test fail instead of hanging if the flight never ends.
    int steps = 0;
    while (t->updateBall()) ASSERT_LT(++steps, 500);
    // With steps of 0.016 seconds, 47 of them make 0.752. The tolerance allows a little over two
    // steps either way.
    EXPECT_NEAR(steps * 0.016f, 0.75f, 0.04f);
    // The end of the throw reports the dead ball once.
    EXPECT_EQ(host().deadBalls, 1);
    // 75 points in about 47 steps is some 1.6 a step, so 4 points allow for the ball stopping a
    // step or two from the stumps.
    EXPECT_NEAR(t->getPosition().distance(Vec2(640.0f, 360.0f + 185.0f)), 0.0f, 4.0f);
}
