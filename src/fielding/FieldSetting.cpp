/*
 * Draws a small picture of the ground in the corner, enlarges it on a tap and lets the user step
 * through the preset placements. init builds the node tree once and later calls rearrange it. The
 * scale of groundPicture doubles as the open or closed state, so enableFieldSettings sets it and
 * the touch methods read it back. A change of set or of the striker's hand goes through
 * placeMarkers and then tells the host. The touch listener starts disabled, so taps on the picture
 * count only after enableTouch.
 */
#include "fielding/FieldSetting.h"

#include <cmath>

#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "fielding/FieldRules.h"
#include "fielding/FieldingHost.h"
#include "fielding/FieldingTypes.h"
#include "fielding/Ground.h"

namespace {
constexpr float kEnlargedScale = 0.5f;

// The tolerance absorbs float rounding. The corner scale of 0.3 lies well outside it; a corner
// scale within 0.0001 of 0.5 would make the small picture pass for the open one.
bool isEnlargedScale(float s)
{
    return std::fabs(s - kEnlargedScale) < 1.0e-4f;
}
}  // namespace

FieldSetting* FieldSetting::create()
{
    return engine::createHelper(new (std::nothrow) FieldSetting());
}

bool FieldSetting::init()
{
    if (!engine::Node::init())
        return false;
    slideSpeed = 0.0f;
    currentSet = 0;
    slideFlag = false;
    smallScale = 0.3f;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    groundPicture = engine::Sprite::create("art/fielder_setting_ground.png");
    groundPicture->setScale(smallScale);
    addChild(groundPicture, 1);
    mapSize = groundPicture->getContentSize();
    scaledWidth = mapSize.width * smallScale;
    // Half the drawn width plus 10 leaves a 10 unit margin at the left: a picture 500 wide is
    // drawn 150 wide, so its centre goes to x = 85.
    cornerPosition = engine::Vec2(scaledWidth / 2.0f + 10.0f, win.height * 0.75f);
    groundPicture->setPosition(cornerPosition);

    for (int i = 0; i < fieldrules::PlacementTable::kPoints; ++i)
    {
        markers[i] = engine::Sprite::create("art/fielder_point.png");
        markers[i]->setPosition(fieldrules::PlacementTable::point(0, i));
        groundPicture->addChild(markers[i]);
    }

    backdrop = engine::Sprite::create("art/team_selection_flags_bg.png");
    backdrop->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    backdrop->setScale(0.7f);
    backdrop->setVisible(false);
    addChild(backdrop);
    const engine::Vec2 b = backdrop->getPosition();
    const engine::Size bs = backdrop->getContentSize();

    header = engine::Sprite::create("art/field_selection_header.png");
    header->setScale(0.71f, 0.7f);
    header->setPosition(engine::Vec2(
        b.x - 2.0f, b.y + bs.height / 2.0f - header->getContentSize().height / 2.0f - 5.0f));
    header->setVisible(false);
    addChild(header);
    heading = engine::Label::create("Fielding 1", "fonts/ms_gothic.ttf", 18.0f);
    heading->setPosition(header->getPosition());
    heading->setVisible(false);
    addChild(heading, 2);

    rightArrow = engine::ImageButton::create("art/rightarrow.png", "art/right_arrow_select.png",
                                             [this](engine::Ref* s) { onRightArrowButton(s); });
    const float aw = rightArrow->getContentSize().width;
    rightArrow->setPosition(engine::Vec2(b.x + bs.width / 2.0f - 3.0f * aw, b.y));
    leftArrow = engine::ImageButton::create("art/leftarrow.png", "art/left_arrow_select.png",
                                            [this](engine::Ref* s) { onLeftArrowButton(s); });
    leftArrow->setPosition(engine::Vec2(b.x - bs.width / 2.0f + 3.0f * aw, b.y));
    rightArrow->setVisible(false);
    leftArrow->setVisible(false);
    auto* menu = engine::Menu::create(rightArrow, leftArrow);
    menu->setPosition(engine::Vec2());
    addChild(menu, 3);

    touchListener = screenkit::touchListenerFor(this, false);
    touchListener->setEnabled(false);
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);
    return true;
}

void FieldSetting::enableTouch()
{
    // Batting turns the listener off again, so this has to be called after the batting side is
    // known.
    touchListener->setEnabled(!MainstateManager::getInstance()->getIsUserBatting());
}

void FieldSetting::resetFieldSettings()
{
    slideFlag = false;
    groundPicture->setPosition(cornerPosition);
    groundPicture->setScale(smallScale);
}

// Hiding only starts the slide; updateFieldSettings does the moving. Showing stops it where it is,
// and resetFieldSettings is what brings the picture back to the corner.
void FieldSetting::showFieldSettings(bool show)
{
    slideFlag = !show;
    const float release = fieldSettingHost().getPerfectBowlerThrowTime();
    // One drawn width in half the release time: 150 units and a release of 1.2 s give 250 units
    // per second, or 4 per update. A release of zero or less gives speed 0 instead of a division
    // by zero.
    slideSpeed = release > 0.0f ? scaledWidth / (release * 0.5f) : 0.0f;
}

void FieldSetting::updateFieldSettings()
{
    if (slideFlag)
        groundPicture->setPositionX(groundPicture->getPositionX() - slideSpeed * 0.016f);
}

void FieldSetting::onRightArrowButton(engine::Ref*)
{
    screenkit::playButtonClick();
    setCurrentFieldSetting((currentSet + 1) % fieldrules::PlacementTable::kSets);
}

void FieldSetting::onLeftArrowButton(engine::Ref*)
{
    screenkit::playButtonClick();
    // Adding kSets before subtracting keeps the remainder from going negative: from set 0, (0 + 16
    // - 1) % 16 is 15.
    setCurrentFieldSetting((currentSet + fieldrules::PlacementTable::kSets - 1) %
                           fieldrules::PlacementTable::kSets);
}

void FieldSetting::placeMarkers()
{
    for (int i = 0; i < fieldrules::PlacementTable::kPoints; ++i)
    {
        const engine::Vec2 p = fieldrules::PlacementTable::point(currentSet, i);
        // y is turned over for every set, x only when mirrored: in a picture 500 by 400 the point
        // (120, 100) goes to (120, 300), or to (380, 300) mirrored.
        const float x = mirrored ? mapSize.width - p.x : p.x;
        markers[i]->setPosition(engine::Vec2(x, mapSize.height - p.y));
    }
}

void FieldSetting::setCurrentFieldSetting(int set)
{
    if (!fieldrules::PlacementTable::isValidSet(set))
    {
        engine::log("FieldSetting: fielding set %d is not one of 0..15, kept %d", set, currentSet);
        return;
    }
    // Stored first, because placeMarkers and the heading read currentSet; the host is told last,
    // when both are up to date.
    currentSet = set;
    // The markers keep the striker's mirroring, whichever way the set was chosen.
    placeMarkers();
    fielderHeadingUpdate();
    fieldSettingHost().updateFielderPositions();
}

void FieldSetting::updateFieldMirroring()
{
    mirrored = !fieldSettingHost().getIsRightHandBatsman();
    placeMarkers();
    fieldSettingHost().updateFielderPositions();
}

void FieldSetting::fielderHeadingUpdate()
{
    heading->setString("Fielding " + MainstateManager::convertIntToString(currentSet + 1));
}

void FieldSetting::enableFieldSettings(bool on)
{
    for (engine::Node* n :
         std::initializer_list<engine::Node*>{backdrop, rightArrow, leftArrow, header, heading})
        n->setVisible(on);
    if (on)
    {
        groundPicture->setPosition(backdrop->getPosition());
        groundPicture->setScale(kEnlargedScale);
    }
    else
    {
        groundPicture->setPosition(cornerPosition);
        groundPicture->setScale(smallScale);
    }
    fieldSettingHost().enableBowlingWicketSide(!on);
}

bool FieldSetting::getIsEnlarged() const
{
    return isEnlargedScale(groundPicture->getScale());
}

bool FieldSetting::onTouchBegan(engine::Touch*, engine::Event*)
{
    FieldSettingHost& host = fieldSettingHost();
    // The open picture pauses play itself, so a pause blocks the touch only while the picture is
    // small; without the second test the closing tap would be refused.
    if (host.getIsPauseGameplayUpdate() && !getIsEnlarged())
        return false;
    if (host.getIsSpinSelected())
        return false;
    // With no ground to ask, the view test is skipped rather than failed.
    if (Ground* ground = host.getGround())
        if (ground->getCurrentGroundView() != BOWLING_VIEW)
            return false;
    if (host.checkIsTutorialActive())
        return false;
    if (host.isBowlerPickerVisible())
        return false;
    return true;
}

// Empty on purpose: the screen acts only where a touch ends.
void FieldSetting::onTouchMoved(engine::Touch*, engine::Event*) {}

void FieldSetting::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 p = touch->getLocation();
    if (!getIsEnlarged())
    {
        if (groundPicture->getBoundingBox().containsPoint(convertToNodeSpace(p)))
        {
            enableFieldSettings(true);
            fieldSettingHost().setPauseGameplayUpdate(true);
        }
        return;
    }
    // Once the picture is open, a tap that gets here closes it wherever it lands.
    enableFieldSettings(false);
    fieldSettingHost().setPauseGameplayUpdate(false);
}
