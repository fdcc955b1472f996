#include "fielding/ManualFieldSetting.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Label.h"

using namespace engine;

namespace {
constexpr float kStep = 0.016f;

// The markers' start points on the ground picture (700 x 380): bowler, keeper,
// then the nine fielders of the first preset placement.
const Vec2 kStartPositions[11] = {
    {350, 230}, {350, 120}, {250, 150}, {455, 150}, {160, 250}, {540, 250},
    {120, 150}, {580, 150}, {230, 320}, {470, 320}, {350, 40},
};
}  // namespace

ManualFieldSetting* ManualFieldSetting::create()
{
    auto* node = new ManualFieldSetting();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ManualFieldSetting::~ManualFieldSetting()
{
    removeKeyListener();
}

bool ManualFieldSetting::init()
{
    if (!Node::init())
        return false;
    isLeaving = false;
    selectedFielder = -1;
    picked = targetSet = moving = false;
    speed = 200.0f;
    for (int i = 0; i < 11; ++i) positions[i] = kStartPositions[i];

    const Size win = Director::getInstance()->getWinSize();
    groundSprite = Sprite::create("art/fielder_setting_ground.png");
    groundSprite->setPosition(win.width / 2, win.height / 2);
    groundSprite->setScale(0.9f);
    addChild(groundSprite, 1);

    for (int i = 0; i < 11; ++i)
    {
        markers[i] = Sprite::create("art/fielder_point.png");
        markers[i]->setPosition(positions[i]);
        const Size m = markers[i]->getContentSize();
        auto* number = Label::createWithTTF(std::to_string(i), "fonts/ms_gothic.ttf", 10);
        number->setPosition(m.width / 2, m.height / 2 + 10);
        markers[i]->addChild(number);
        groundSprite->addChild(markers[i]);
    }

    // Fixed-priority listeners outlive their node, so this one is removed when
    // the page leaves the scene and again when it is destroyed.
    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) {
        onKeyReleased(code, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener,
                                                                                     10);

    touchListener = EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
    touchListener->setEnabled(false);

    scheduleUpdate();
    return true;
}

void ManualFieldSetting::removeKeyListener()
{
    if (!keyListener)
        return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener);
    keyListener = nullptr;
}

void ManualFieldSetting::onExit()
{
    removeKeyListener();
    Node::onExit();
}

void ManualFieldSetting::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    const int value = static_cast<int>(code);
    if ((value == 6 || value == 7) && !isLeaving)
        isLeaving = true;
}

bool ManualFieldSetting::onTouchBegan(Touch*, Event*)
{
    return true;
}

void ManualFieldSetting::onTouchMoved(Touch*, Event*) {}

void ManualFieldSetting::onTouchEnded(Touch* touch, Event*)
{
    touchPoint = groundSprite->convertToNodeSpace(touch->getLocation());
    if (picked)
    {
        if (!targetSet)
        {
            targetSet = true;
            targetPoint = touchPoint;
            moveObject();
        }
        return;
    }
    for (int i = 2; i <= 10; ++i)
    {
        if (markers[i]->getBoundingBox().containsPoint(touchPoint))
        {
            selectedFielder = i;
            startPoint = touchPoint;
            picked = true;
        }
    }
}

void ManualFieldSetting::moveObject()
{
    const Vec2 d = targetPoint - startPoint;
    distance = d.length();
    direction = distance > 0 ? d * (1.0f / distance) : Vec2();
    currentPoint = startPoint;
    moving = true;
}

void ManualFieldSetting::update(float)
{
    if (!moving || !picked || selectedFielder < 0)
        return;
    currentPoint = currentPoint + direction * (speed * kStep);
    const Size g = groundSprite->getContentSize();
    const Vec2 centre(g.width / 2, g.height / 2);
    if ((currentPoint - centre).length() < g.width / 2)
        markers[selectedFielder]->setPosition(currentPoint);
    if ((currentPoint - startPoint).length() >= distance)
    {
        currentPoint = startPoint = targetPoint;
        moving = false;
        saveFielderPosition();
    }
}

void ManualFieldSetting::saveFielderPosition()
{
    if (picked && selectedFielder >= 0)
        positions[selectedFielder] = markers[selectedFielder]->getPosition();
    selectedFielder = -1;
    picked = false;
    targetSet = false;
}
