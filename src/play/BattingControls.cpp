/*
 * Turns a finished touch into either a sideways step or a shot. The start of a touch only records
 * a point; the decision falls when it ends, where the node's visibility picks between onMove and
 * onShot. A loft chosen while the node is shown stays pending until a swipe hands it to the
 * batsman, after which reset returns to a plain stroke. The match is asked afresh on each touch,
 * and its tutorial steps can hold back a move or a swipe.
 */
#include "play/BattingControls.h"

#include <cmath>

#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "play/Batsman.h"
#include "play/BattingMatch.h"
#include "play/BattingRules.h"
#include "play/MessageIds.h"

BattingControls* BattingControls::create()
{
    return engine::createHelper(new (std::nothrow) BattingControls());
}

bool BattingControls::init()
{
    if (!engine::Node::init())
        return false;
    shotKind = SWIPE_STROKE;
    loftCount = 0;
    loftLimit = 2;
    battingControlsDisabled = false;
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    loftButton = engine::Sprite::create("ingame/power_button.png");
    if (loftButton)
    {
        loftButton->setScale(0.75f);
        loftButton->setOpacity(255);
        const float width = loftButton->getContentSize().width * 0.75f;
        loftButton->setPosition(engine::Vec2(width / 2.0f + 10.0f, window.height / 2.0f - 10.0f));
        addChild(loftButton);
        loftButtonGlow = engine::Sprite::create("ingame/power_button_glow.png");
        if (loftButtonGlow)
        {
            loftButtonGlow->setScale(0.75f);
            loftButtonGlow->setPosition(loftButton->getPosition());
            loftButtonGlow->setVisible(false);
            addChild(loftButtonGlow);
        }
    }
    // A missing button image is not a failure, so later methods test both sprites for null.
    return true;
}

bool BattingControls::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (touch)
        touchBegan(touch->getLocation());
    return true;
}

void BattingControls::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (touch)
        touchEnded(touch->getLocation());
}

void BattingControls::touchBegan(engine::Vec2 point)
{
    // Recorded even while the controls are disabled, so a touch that ends after they are enabled
    // again is measured from its own start.
    touchStart = point;
}

void BattingControls::touchEnded(engine::Vec2 p)
{
    if (battingControlsDisabled)
        return;
    if (isVisible())
        onMove(p);
    else
        onShot(p);
}

void BattingControls::onMove(engine::Vec2 p)
{
    BattingControlsMatch& match = battingControlsMatch();
    // Only sideways travel counts. A drag of more than 25 gives the direction itself; anything
    // shorter is a tap, judged by the half of the screen it lands in.
    const bool moved = std::fabs(touchStart.x - p.x) > 25.0f;
    // While the tutorial waits for a sideways step, a touch on the loft button is taken as a step
    // instead.
    const bool blocked = match.tutorialCreated() && match.batsmanMoveTutorialActive();
    // A hidden loft button (the first tutorial ball) does not react.
    if (loftButton && loftButton->isVisible() && !blocked &&
        loftButton->getBoundingBox().containsPoint(convertToNodeSpace(p)))
    {
        if (shotKind == SWIPE_LOFT)
        {
            shotKind = SWIPE_STROKE;
            if (loftButtonGlow)
                loftButtonGlow->setVisible(false);
        }
        else
        {
            shotKind = SWIPE_LOFT;
            if (loftButtonGlow)
                loftButtonGlow->setVisible(true);
        }
        loftButton->setOpacity(255);
        match.enableLoftBtnTutorial(false);
        return;
    }
    int s = 0;
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2.0f;
    if (moved)
        s = p.x > touchStart.x ? 1 : (p.x < touchStart.x ? -1 : 0);
    else
        s = p.x < half ? -1 : (p.x > half ? 1 : 0);
    if (s == 0)
        return;
    Batsman* batsman = match.batsman();
    const bool tutorialMode =
        !MainstateManager::getInstance()->gameTutorialRms.battingTutorialDone &&
        match.tutorialCreated();
    if (tutorialMode)
    {
        if (!match.tutorialActive() || match.loftTutorialActive())
            return;
        // The tutorial's direction is flipped for a left-hander: a wanted 1 then accepts only s =
        // -1. A wrong step returns without ending the lesson.
        const int h = batsman && !batsman->getIsRightHandBatsman() ? -1 : 1;
        if (s != match.batsmanMoveDirection() * h)
            return;
        match.batsmanMoveTutorial(false);
        if (batsman)
        {
            batsman->moveBatsman(10.0f * s, 0.1f);
            batsman->setEnableLoftTutorial();
        }
        return;
    }
    if (batsman)
        batsman->moveBatsman(10.0f * s, 0.1f);
    // Tutorial steps have returned above, so only steps outside the tutorial are sent.
    MainstateManager::getInstance()->sendMessage(MESSAGE_BATSMAN_STEP,
                                                 MainstateManager::convertFloatToString(10.0f * s));
}

void BattingControls::onShot(engine::Vec2 p)
{
    BattingControlsMatch& match = battingControlsMatch();
    const float dx = p.x - touchStart.x;
    const float dy = p.y - touchStart.y;
    shotDirection = batting::swipeAngle(dx, dy);
    if (std::sqrt(dx * dx + dy * dy) >= 30.0f)
    {
        const bool tutorial = match.checkIsTutorialActive();
        if (tutorial)
        {
            float expected = match.tutorialShotParams().direction;
            Batsman* batsman = match.batsman();
            if (batsman && !batsman->getIsRightHandBatsman())
            {
                // The swipe is measured on the screen, so the right-hander's direction is mirrored
                // first: 200 becomes -20 and then 340.
                expected = 180.0f - expected;
                if (expected < 0.0f)
                    expected += 360.0f;
            }
            // Returning before reset keeps the chosen loft for the next try.
            if (std::fabs(expected - shotDirection) > 20.0f)
                return;
        }
        decideBattingControlsShot();
        if (tutorial)
            match.enableShotDirectionTutorial(false);
        return;
    }
    // A short touch overrides a pending loft, so it is not counted as a lofted shot.
    shotKind = SWIPE_DEFENCE;
    shotDirection = 270.0f;
    decideBattingControlsShot();
}

void BattingControls::decideBattingControlsShot()
{
    BattingControlsMatch& match = battingControlsMatch();
    // Lofted shots are counted; the limit bought in the shop is not enforced,
    // since no screen of the game sells it.
    if (!match.checkIsTutorialActive() && shotKind == SWIPE_LOFT)
        ++loftCount;
    if (Batsman* batsman = match.batsman())
        batsman->playUserShot(shotDirection, shotKind, true);
    // Must follow playUserShot, because it overwrites the shot kind being passed there.
    reset();
}

void BattingControls::enableBattingControls(bool enable)
{
    setVisible(enable);
}

void BattingControls::setEnableLoftBtn(bool enable)
{
    if (loftButton)
        loftButton->setVisible(enable);
}

void BattingControls::reset()
{
    shotKind = SWIPE_STROKE;
    if (loftButtonGlow)
        loftButtonGlow->setVisible(false);
    if (loftButton)
        loftButton->setOpacity(255);
}

void BattingControls::resetLoftShots()
{
    loftCount = 0;
    loftLimit = MainstateManager::getInstance()->userStats.powerShotStatus == 1 ? 4 : 2;
}
