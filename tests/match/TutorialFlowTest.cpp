// The tutorial overlay for both hands: which match scenes create it, the
// bowling steps and the flag saved before the play button, the two scripted
// batting deliveries (pitch points, finger, hand movement, the power-button
// hint on the second only) and the closing panels that save the batting flag.
#include "FlowFixture.h"
#include "core/SaveUtility.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/GameTutorial.h"
#include "play/BowlingControls.h"

// Walks the match tutorial through its steps by calling them directly and checks three things
// after each: what is visible, whether the fake host is paused, and what has been saved. Whose
// tutorial appears depends on who bats and on that side's done flag, so both are set before
// makeOverlay builds the overlay. The bowling test goes through the pitch, speed and spin hints to
// its done panel, while the batting test repeats one round of hints for two deliveries and then
// presses through two closing panels. Saved flags are read through stored(), because the manager's
// copy in memory would not prove a write.
class TutorialFlowTest : public FlowTest
{
protected:
    static Tutorial stored()
    {
        Tutorial t;
        SaveUtility::ReadGameTutorialRMS(t, 1);
        return t;
    }

    // The label under `root` that reads `text`, depth first.
    static engine::Label* findLabel(engine::Node* root, const std::string& text)
    {
        // The node itself is tested before its children; a label with some other text still has
        // its children searched.
        if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text)
            return label;
        // A branch without a match returns null and the loop goes on to the next child, so the
        // first match in child order wins.
        for (engine::Node* child : root->getChildren())
            if (engine::Label* found = findLabel(child, text))
                return found;
        // Callers check for this null before they ask the label for its parent.
        return nullptr;
    }
};

TEST_F(TutorialFlowTest, CreatedOnlyForTheSideWhoseTutorialIsNotDone)
{
    struct Case
    {
        // In the first row the user bats with batting done and bowling still to do, and no
        // tutorial is expected: the other side's unfinished tutorial does not count.
        bool batting, battingDone, bowlingDone, created;
    } cases[] = {
        {true, true, false, false},
        {false, true, false, true},
        {true, false, true, true},
        {false, false, true, false},
    };
    for (const Case& c : cases)
    {
        // The side and both flags must be in place before makeOverlay, since the overlay decides
        // about the tutorial while it is being built.
        manager()->setIsUserBatting(c.batting);
        manager()->gameTutorialRms.battingTutorialDone = c.battingDone;
        manager()->gameTutorialRms.bowlingTutorialDone = c.bowlingDone;
        CanvasLayer* overlay = makeOverlay();
        EXPECT_EQ(overlay->getIsTutorialCreated(), c.created);
        EXPECT_EQ(overlay->panels().gameTutorial != nullptr, c.created);
        // Each row needs an overlay built from its own flags, so the scene is let go and its
        // pointer cleared before the next pass.
        scene->release();
        scene = nullptr;
    }
}

// The bowling controls' own tutorial backdrop carries its title where the
// match tutorial carries its own, above the speed meter's hint.
TEST_F(TutorialFlowTest, TheBowlingControlsTitleStandsWhereTheTutorialTitleDoes)
{
    manager()->setIsUserBatting(false);
    manager()->gameTutorialRms.bowlingTutorialDone = false;
    CanvasLayer* overlay = makeOverlay();
    ASSERT_NE(overlay->panels().gameTutorial, nullptr);
    BowlingControls* controls = BowlingControls::create();
    ASSERT_NE(controls, nullptr);
    // Under the overlay both titles share its transform, which makes their world positions
    // comparable.
    overlay->addChild(controls);

    // Both labels read "Tutorial", so each search starts at its own owner; one search from the
    // overlay would stop at whichever came first.
    engine::Label* tutorialTitle = findLabel(overlay->panels().gameTutorial, "Tutorial");
    engine::Label* controlsTitle = findLabel(controls, "Tutorial");
    ASSERT_NE(tutorialTitle, nullptr);
    ASSERT_NE(controlsTitle, nullptr);
    // A label's position is relative to its parent, so the parent converts it; the raw positions
    // could differ even where the titles coincide on screen.
    const engine::Vec2 expected =
        tutorialTitle->getParent()->convertToWorldSpace(tutorialTitle->getPosition());
    const engine::Vec2 actual =
        controlsTitle->getParent()->convertToWorldSpace(controlsTitle->getPosition());
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    const float H = engine::Director::getInstance()->getVisibleSize().height;
    // Equal positions alone would also pass if both titles had slipped to the bottom, so the upper
    // half is checked as well.
    EXPECT_GT(actual.y, H / 2);
}

TEST_F(TutorialFlowTest, TheBowlingTutorialSavesItsFlagBeforeThePlayButton)
{
    manager()->setIsUserBatting(false);
    manager()->gameTutorialRms.bowlingTutorialDone = false;
    // Cleared so that the check after saving can show that finishing the bowling steps leaves the
    // batting flag alone.
    manager()->gameTutorialRms.battingTutorialDone = false;
    CanvasLayer* overlay = makeOverlay();
    GameTutorial* t = overlay->panels().gameTutorial;
    ASSERT_NE(t, nullptr);

    t->enablePitchPointSelection(true);
    EXPECT_TRUE(t->pitchPointLabel->isVisible());
    EXPECT_TRUE(t->backdrop->isVisible());
    EXPECT_TRUE(overlay->checkIsTutorialActive());
    t->enablePitchPointSelection(false);
    EXPECT_FALSE(t->pitchPointLabel->isVisible());
    t->enableSpeedTutorial(true);
    EXPECT_TRUE(t->speedLabel->isVisible());
    EXPECT_TRUE(host.called("bowlingTutorialOn"));
    // The speed hint is still up here; turning on the spin hint has to take it down without a call
    // of its own.
    t->enableSpinTutorial(true);
    EXPECT_FALSE(t->speedLabel->isVisible());
    EXPECT_TRUE(t->directionLabel->isVisible());
    t->enableSpinTutorial(false);
    // Finishing pauses the host, shows the done panel, ends the active state and saves the flag in
    // one call, so a player who leaves at the panel does not get the tutorial again.
    t->doneBowlingControls();
    EXPECT_TRUE(host.paused);
    EXPECT_TRUE(t->bowlingDoneNode->isVisible());
    EXPECT_FALSE(t->getIsTutorialActive());
    EXPECT_TRUE(stored().bowlingTutorialDone);
    EXPECT_FALSE(stored().battingTutorialDone);
    // The flag is already stored by now; what is checked of the button is that it resumes the host
    // and hides the panel.
    t->onBowlingCompleted(nullptr);
    EXPECT_FALSE(host.paused);
    EXPECT_FALSE(t->bowlingDoneNode->isVisible());
    // Once done, later calls change nothing.
    t->enablePitchPointSelection(true);
    EXPECT_FALSE(t->pitchPointLabel->isVisible());
}

struct HandCase
{
    bool rightHanded;
    // Offset of the finger from the window's centre for each delivery: -288 expects it at W / 2 -
    // 288.
    float fingerX[2];
    // The index the swipe animation must report for each delivery.
    int movement[2];
};

class TutorialHandTest : public TutorialFlowTest, public ::testing::WithParamInterface<HandCase>
{
};

TEST_P(TutorialHandTest, TwoScriptedDeliveriesThenTheClosingPanels)
{
    const HandCase hand = GetParam();
    manager()->setIsUserBatting(true);
    manager()->gameTutorialRms.battingTutorialDone = false;
    CanvasLayer* overlay = makeOverlay();
    GameTutorial* t = overlay->panels().gameTutorial;
    ASSERT_NE(t, nullptr);
    // Set before the first hint, because the finger's place and the swipe movement both depend on
    // the striker's hand.
    host.rightHanded = hand.rightHanded;
    const float W = engine::Director::getInstance()->getWinSize().width;
    const float H = engine::Director::getInstance()->getWinSize().height;

    // The pitch view's start runs one reset before loading ends.
    t->incrementBallIndex();
    // Puts the count at 0 whatever that reset did to it, so that pass d of the loop meets delivery
    // d.
    t->setCurrentBallIndex(0);
    for (int d = 0; d < 2; ++d)
    {
        SCOPED_TRACE(d);
        EXPECT_EQ(t->getCurrentBallIndex(), d);
        // The point as authored for a right-hander; the pitch view mirrors it
        // (TutorialDeliveryTest).
        const engine::Vec2 p = t->getBallThrowPosition();
        EXPECT_FLOAT_EQ(p.x, d == 0 ? -40.0f : -15.0f);
        EXPECT_FLOAT_EQ(p.y, d == 0 ? 480.0f : 560.0f);
        // The shot is the same for both hands; the hand changes the swipe movement checked further
        // down.
        EXPECT_EQ(t->getCurrentBattingShot(), d == 0 ? 2 : 3);

        t->batsmanMoveTutorial(true);
        // Each hint holds the game while it is up and must let it go when it is turned off, or the
        // ball would never be played.
        EXPECT_TRUE(host.paused);
        EXPECT_TRUE(t->fingerSprite->isVisible());
        EXPECT_FLOAT_EQ(t->fingerSprite->getPositionX(), W / 2 + hand.fingerX[d]);
        EXPECT_FLOAT_EQ(t->fingerSprite->getPositionY(), H / 2 + 48);
        EXPECT_EQ(t->hintLabel->getString(), "Tap Here To Move Batsman");
        t->batsmanMoveTutorial(false);
        EXPECT_FALSE(host.paused);

        // The power-button hint shows on the second delivery only.
        t->enableLoftBtnTutorial(true);
        // The hint is asked for on both deliveries, so it is the tutorial that has to turn it down
        // on the first.
        EXPECT_EQ(t->getIsLoftTutorialActive(), d == 1);
        EXPECT_EQ(t->powerButtonGlow->isVisible(), d == 1);
        t->enableLoftBtnTutorial(false);

        t->enableShotDirectionTutorial(true);
        EXPECT_TRUE(t->tutorialAnimation->isVisible());
        EXPECT_EQ(t->tutorialAnimation->getCurrentMovementIndex(), hand.movement[d]);
        EXPECT_EQ(t->hintLabel->getString(), "Swipe To Play In This Direction");
        t->enableShotDirectionTutorial(false);
        EXPECT_FALSE(host.paused);

        t->incrementBallIndex();  // the reset before the next ball
    }
    // The third ball's reset brought the closing panels.
    EXPECT_EQ(t->getCurrentBallIndex(), 0);
    // Two deliveries take the index from 0 to 1 and back to 0, so the index alone cannot tell the
    // end from the start; the panels and the pause do.
    EXPECT_TRUE(host.paused);
    EXPECT_TRUE(t->nextButton->isVisible());
    EXPECT_TRUE(t->swipeLabel->isVisible());
    EXPECT_FALSE(overlay->pauseButtonPanel().button()->isVisible());
    // Reaching the closing panels saves nothing yet, and neither does the first button; the flag
    // is written when the second one is pressed.
    EXPECT_FALSE(stored().battingTutorialDone);
    t->onNextButton(nullptr);
    EXPECT_TRUE(t->battingDoneNode->isVisible());
    EXPECT_FALSE(stored().battingTutorialDone);
    t->onRunNextButton(nullptr);
    EXPECT_TRUE(stored().battingTutorialDone);
    EXPECT_FALSE(host.paused);
    // The pause button was hidden while the closing panels were up and has to come back with play.
    EXPECT_TRUE(overlay->pauseButtonPanel().button()->isVisible());
    EXPECT_FALSE(t->getIsTutorialActive());
}

// The left-hander's finger offsets are the right-hander's with the sign turned, but the movement
// indices follow no such rule and are listed for each hand.
INSTANTIATE_TEST_SUITE_P(Hands, TutorialHandTest,
                         ::testing::Values(HandCase{true, {-288, 288}, {0, 1}},
                                           HandCase{false, {288, -288}, {6, 7}}));
