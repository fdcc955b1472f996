/*
 * Lets the player choose a delivery's speed and spin from moving meters, and the side of the
 * wicket the bowler runs from. The moving values live in meter and the bowler's limits in ranges;
 * this node draws them and passes taps on. Each update steps the meter, a tap fixes a value, and
 * once the delivery is set setBowlingParameters runs before the run-up starts.
 * resetBowlingControls hides the controls again, and enableBowlingControls brings them back for
 * the next ball.
 */
#include "play/BowlingControls.h"

#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "play/BallInPlay.h"
#include "play/Bowler.h"
#include "play/BowlingMatch.h"

BowlingControls* BowlingControls::create()
{
    return engine::createHelper(new (std::nothrow) BowlingControls());
}

bool BowlingControls::init()
{
    if (!engine::Node::init())
        return false;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    online = MainstateManager::getInstance()->getGamemode() == MULTIPLAYER;

    // The speed meter has to be built before the dial and the buttons: the dial hangs on
    // meterNode, and the buttons take their place from its position.
    buildTutorialOverlay(win);
    buildSpeedMeter(win);
    buildSpinDial();
    buildWicketSideButtons();

    if (online)
    {
        noBallZone->setVisible(false);
        noBallLabel->setVisible(false);
    }
    meter.needleMin = ranges.needleMin;
    meter.needleMax = ranges.needleMax;
    // Reset comes last because it uses the fill's saved rectangle and the side buttons; it also
    // leaves the controls hidden until enableBowlingControls.
    resetBowlingControls();
    return true;
}

// The dark backdrop and title shown while the bowling tutorial explains the controls.
void BowlingControls::buildTutorialOverlay(const engine::Size& win)
{
    tutorialOverlay = engine::Sprite::create("tutorial/black_transparent_1280.png");
    tutorialOverlay->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    tutorialOverlay->setVisible(false);
    addChild(tutorialOverlay);
    auto* tutorialLabel = engine::Label::create("Tutorial", "fonts/tahomabd.ttf", 40);
    engine::Size overlay = tutorialOverlay->getContentSize();
    // Near the top of the backdrop, where the match tutorial puts its title,
    // clear of the hints at the centre of the screen.
    tutorialLabel->setPosition(
        engine::Vec2(overlay.width / 2, tutorialOverlay->getPositionY() + overlay.height / 2 - 40));
    tutorialOverlay->addChild(tutorialLabel);
}

// The speed meter: its background, the no-ball zone and label, and the fill.
void BowlingControls::buildSpeedMeter(const engine::Size& win)
{
    meterNode = engine::Node::create();
    meterNode->setPosition(engine::Vec2(30, win.height * 0.5f));
    addChild(meterNode);

    speedBackground = engine::Sprite::create("art/bowling_speed_bg.png");
    speedBackground->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    speedBackground->setPosition(engine::Vec2(20, -150));
    meterNode->addChild(speedBackground);
    noBallZone = engine::Sprite::create("art/bowling_speed_red_fill.png");
    // This sprite hangs from its top edge, while the fill stands on its bottom edge, so
    // setNoBallLimit gives the height of the zone's top.
    noBallZone->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    noBallZone->setPosition(speedBackground->getPosition());
    meterNode->addChild(noBallZone);
    noBallLabel = engine::Label::create("NB", "fonts/ms_gothic.ttf", 20);
    noBallLabel->setPosition(speedBackground->getPosition() +
                             engine::Vec2(0, speedBackground->getContentSize().height - 25));
    meterNode->addChild(noBallLabel);
    fillSprite = engine::Sprite::create("art/bowling_speed_fill.png");
    fillSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    fillSprite->setPosition(speedBackground->getPosition());
    meterNode->addChild(fillSprite);

    meter.noBallThreshold = fillSprite->getContentSize().height * 0.75f;
    setNoBallLimit();
    // Saved before the fill is cropped. showFill and the reset cut the sprite's rectangle, so the
    // full height could not be read back from it later.
    fillTextureRect = fillSprite->getTextureRect();
    meter.fillMin = 0.0f;
    meter.fillMax = fillTextureRect.size.height;
}

// The spin dial's two halves and its needle.
void BowlingControls::buildSpinDial()
{
    engine::Vec2 dial(100, -150);
    leftSpinHalf = engine::Sprite::create("ingame/bowling_controls/spin_meter_half.png");
    leftSpinHalf->setPosition(dial);
    // Mirroring the same picture gives the left half; updateBowlingFactors decides which halves
    // show for a bowler.
    leftSpinHalf->setScaleX(-1);
    meterNode->addChild(leftSpinHalf);
    rightSpinHalf = engine::Sprite::create("ingame/bowling_controls/spin_meter_half.png");
    rightSpinHalf->setPosition(dial);
    meterNode->addChild(rightSpinHalf);
    spinNeedle = engine::Sprite::create("art/bowling_spin_indicator.png");
    spinNeedle->setPosition(dial + engine::Vec2(0, 20));
    spinNeedle->setRotation(0);
    meterNode->addChild(spinNeedle);
}

// The over- and around-the-wicket buttons (one shows at a time).
void BowlingControls::buildWicketSideButtons()
{
    overTheWicketButton =
        engine::ImageButton::create("ingame/bowling_controls/over_the_wicket.png",
                                    "ingame/bowling_controls/over_the_wicket_glow.png",
                                    [this](engine::Ref* sender) { onOverTheWicketButton(sender); });
    engine::Vec2 buttonPos(
        meterNode->getPosition().x + overTheWicketButton->getContentSize().width * 0.5f + 10,
        meterNode->getPosition().y - 200);
    overTheWicketButton->setPosition(buttonPos);
    aroundTheWicketButton = engine::ImageButton::create(
        "ingame/bowling_controls/around_the_wicket.png",
        "ingame/bowling_controls/around_the_wicket_glow.png",
        [this](engine::Ref* sender) { onAroundTheWicketButton(sender); });
    aroundTheWicketButton->setPosition(buttonPos);
    wicketSideMenu = engine::Menu::create(overTheWicketButton, aroundTheWicketButton);
    wicketSideMenu->setPosition(engine::Vec2(0, 0));
    wicketSideMenu->setVisible(false);
    addChild(wicketSideMenu);
}

void BowlingControls::setNoBallLimit()
{
    int status = MainstateManager::getInstance()->userStats.noBallLimitStatus;
    if (status == 1)
    {
        noBallZone->setPosition(
            speedBackground->getPosition() +
            engine::Vec2(0, speedBackground->getContentSize().height * 0.5f + 35));
        meter.noBallThreshold = fillSprite->getContentSize().height * 0.8f;
        return;
    }
    // Only the top quarter of the zone picture is kept, placed so that it ends h above the foot of
    // the meter. With h = 200 it covers 150 to 200 and the threshold is 150. The height comes from
    // the rectangle being cropped, so this branch expects an uncropped sprite: run again, it would
    // start from h = 50.
    engine::Rect zone = noBallZone->getTextureRect();
    float h = zone.size.height;
    noBallZone->setPosition(speedBackground->getPosition() + engine::Vec2(0, h));
    meter.noBallThreshold = h * 0.75f;
    noBallZone->setTextureRect(engine::Rect(zone.origin.x, 0, zone.size.width, h * 0.25f));
}

void BowlingControls::enableBowlingControls()
{
    setVisible(true);
    meterNode->setVisible(true);
    wicketSideMenu->setVisible(true);
    meter.enable();
}

void BowlingControls::showFill()
{
    // The lowest part of the picture is shown: with a height of 200 and a fill of 50 the rectangle
    // starts at 150. Anchored at its foot, the sprite then grows upwards.
    float fill = meter.speedFill;
    fillSprite->setTextureRect(engine::Rect(fillTextureRect.origin.x,
                                            fillTextureRect.size.height - fill,
                                            fillTextureRect.size.width, fill));
}

void BowlingControls::update()
{
    // The step can complete the choice without a tap, and this path starts the run-up through the
    // multiplayer call.
    MeterTap tap = meter.step(online);
    if (tap == MeterTap::DELIVERY_SET)
    {
        setBowlingParameters();
        bowlingControlsMatch().startMultiplayerBowlerRunning();
    }
    showFill();
    spinNeedle->setRotation(meter.needleAngle);
}

void BowlingControls::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (bowlingControlsMatch().isPauseGameplayUpdate())
        return;
    bowlingControlTiming();
}

void BowlingControls::bowlingControlTiming()
{
    BowlingControlsMatch& match = bowlingControlsMatch();
    // Read before the tap, so that starting the run-up cannot change the answer.
    const bool tutorial = match.tutorialCreated();
    MeterTap tap = meter.tap();
    if (tap == MeterTap::DELIVERY_SET)
    {
        // The parameters have to be in place before the run-up starts, since this call settles the
        // no-ball and locks the side buttons.
        setBowlingParameters();
        if (online)
            match.startMultiplayerBowlerRunning();
        else
            match.startBowlerRunning();
        if (tutorial)
        {
            match.enableSpinTutorial(false);
            match.doneBowlingControls();
        }
    }
    else if (tap == MeterTap::SPEED_FIXED && tutorial)
    {
        match.enableSpinTutorial(true);
    }
}

void BowlingControls::setBowlingParameters()
{
    bool noBall = meter.setBowlingParameters(ranges, online);
    // The flag is only raised here; a legal delivery does not clear one set earlier.
    if (noBall)
        ballInPlay().setNoBall(true);
    enableBowlingWicketSide(false);
}

void BowlingControls::updateBowlingFactors(float skill, int type)
{
    ranges.updateBowlingFactors(skill, type);
    leftSpinHalf->setVisible(ranges.showLeftHalf);
    rightSpinHalf->setVisible(ranges.showRightHalf);
    // The meter keeps its own copy of the limits, so without these lines the needle would go on
    // using the previous bowler's range.
    meter.needleMin = ranges.needleMin;
    meter.needleMax = ranges.needleMax;
}

void BowlingControls::enableBowlingWicketSide(bool enable)
{
    overTheWicketButton->setEnabled(enable);
    aroundTheWicketButton->setEnabled(enable);
}

void BowlingControls::onOverTheWicketButton(engine::Ref*)
{
    // The visible button offers the other side, so pressing it swaps the two. Without a bowler the
    // buttons still swap, but no side is passed on.
    overTheWicketButton->setVisible(false);
    aroundTheWicketButton->setVisible(true);
    if (Bowler* bowler = bowlingControlsMatch().bowler())
        bowler->updateBowlerSide(true);
}

void BowlingControls::onAroundTheWicketButton(engine::Ref*)
{
    aroundTheWicketButton->setVisible(false);
    overTheWicketButton->setVisible(true);
    if (Bowler* bowler = bowlingControlsMatch().bowler())
        bowler->updateBowlerSide(false);
}

void BowlingControls::resetBowlingControls()
{
    meter.reset();
    // Both buttons can be pressed again, but which one is visible stays as it was, so the last
    // chosen side carries over.
    enableBowlingWicketSide(true);
    fillSprite->setTextureRect(engine::Rect(fillTextureRect.origin.x, fillTextureRect.origin.y,
                                            fillTextureRect.size.width, 0));
    meterNode->setVisible(false);
    wicketSideMenu->setVisible(false);
}

void BowlingControls::enableBowlingTutorial(bool show)
{
    tutorialOverlay->setVisible(show);
}

void BowlingControls::onBowlBtn(engine::Ref*)
{
    // No tap is taken here: the meter's values are used as they stand.
    setBowlingParameters();
    bowlingControlsMatch().startBowlerRunning();
}
