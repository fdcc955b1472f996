/*
 * Turns pairs of taps on the ground picture into moves of its markers. The first tap picks a
 * marker, the second fixes its target, and update() then advances the glide frame by frame until
 * saveFielderPosition() stores the spot and clears the pick. The flags picked, targetSet and
 * moving carry this state between touches and frames. Points are kept in the picture's own
 * coordinates, so the picture may be moved or scaled without upsetting them.
 */
#include "fielding/ManualFieldSetting.h"

#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

ManualFieldSetting* ManualFieldSetting::create()
{
    return engine::createHelper(new (std::nothrow) ManualFieldSetting());
}

ManualFieldSetting::~ManualFieldSetting()
{
    // Covers a page that is destroyed without onExit() having run.
    keys.stop();
}

void ManualFieldSetting::onExit()
{
    // The back-key listener has a fixed priority and would outlive the page.
    keys.stop();
    engine::Node::onExit();
}

bool ManualFieldSetting::init()
{
    if (!engine::Node::init())
        return false;
    selectedFielder = -1;
    picked = false;
    targetSet = false;
    moving = false;
    speed = fieldrules::MarkerGlide::kSpeed;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    groundPicture = engine::Sprite::create("art/fielder_setting_ground.png");
    groundPicture->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    groundPicture->setScale(0.9f);
    addChild(groundPicture, 1);
    const engine::Size map = groundPicture->getContentSize();

    for (int i = 0; i < fieldrules::PlacementTable::kPoints; ++i)
    {
        // The table's y runs from the top of the picture; the picture's own runs up.
        const engine::Vec2 p = fieldrules::PlacementTable::point(0, i);
        // On a picture 600 high, a table y of 100 becomes 500 here.
        positions[i] = engine::Vec2(p.x, map.height - p.y);
        markers[i] = engine::Sprite::create("art/fielder_point.png");
        markers[i]->setPosition(positions[i]);
        groundPicture->addChild(markers[i]);
        const engine::Size ms = markers[i]->getContentSize();
        auto* number = engine::Label::create(MainstateManager::convertIntToString(i),
                                             "fonts/ms_gothic.ttf", 10.0f);
        number->setPosition(engine::Vec2(ms.width / 2.0f, ms.height / 2.0f + 10.0f));
        markers[i]->addChild(number);
    }

    keys.listen(
        [this](engine::EventKeyboard::KeyCode code, engine::Event* e) { onKeyReleased(code, e); });

    touchListener = screenkit::touchListenerFor(this, false);
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);
    touchListener->setEnabled(false);
    scheduleUpdate();
    return true;
}

void ManualFieldSetting::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*)
{
    // The back key only marks the page as leaving; getIsLeaving() reports it.
    if (engine::isBackKey(code))
        leaving.claim();
}

bool ManualFieldSetting::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

// Empty on purpose: a fielder is placed where the touch ends.
void ManualFieldSetting::onTouchMoved(engine::Touch*, engine::Event*) {}

void ManualFieldSetting::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    touchPoint = groundPicture->convertToNodeSpace(touch->getLocation());
    // While a pick is open, one more tap sets the target and later taps are dropped, so a glide
    // under way keeps its end point.
    if (picked)
    {
        if (!targetSet)
        {
            // Must be set before moveObject(), which may finish the pick at once and clear the
            // flag. Set afterwards, it would stay true and block the target of the next pick.
            targetSet = true;
            targetPoint = touchPoint;
            moveObject();
        }
        return;
    }
    // Markers 0 and 1 cannot be picked. The loop does not stop at a hit, so where boxes overlap
    // the highest index wins.
    for (int i = 2; i < fieldrules::PlacementTable::kPoints; ++i)
    {
        if (markers[i]->getBoundingBox().containsPoint(touchPoint))
        {
            selectedFielder = i;
            // The glide starts from the marker itself, so it never jumps to the tap.
            startPoint = markers[i]->getPosition();
            picked = true;
        }
    }
}

void ManualFieldSetting::moveObject()
{
    glide.start(startPoint, targetPoint);
    moving = glide.isMoving();
    if (!moving)
    {
        // A tap on the marker's own spot: nothing to glide, the pick is over.
        if (selectedFielder >= 2)
            markers[selectedFielder]->setPosition(glide.markerPosition());
        saveFielderPosition();
    }
}

void ManualFieldSetting::update(float)
{
    if (!moving || !picked || selectedFielder < 2)
        return;
    const bool done = glide.step(groundPicture->getContentSize());
    // The marker takes the last step too, because saveFielderPosition() reads the marker and not
    // the glide.
    markers[selectedFielder]->setPosition(glide.markerPosition());
    if (done)
    {
        startPoint = targetPoint;
        moving = false;
        saveFielderPosition();
    }
}

void ManualFieldSetting::saveFielderPosition()
{
    // Store first: the lines below clear the index and the flag this needs.
    if (picked && selectedFielder >= 2)
        positions[selectedFielder] = markers[selectedFielder]->getPosition();
    selectedFielder = -1;
    picked = false;
    targetSet = false;
}
