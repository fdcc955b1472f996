#pragma once
// The manual fielder-placement map: the ground with eleven numbered markers. A
// tap picks one of the outfield markers (2..10), a second tap sends it gliding
// to that point at 200 points a second; markers stay within the ground's circle.
// Its touch listener is disabled: an owner (the shop) forwards touches to it.
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class ManualFieldSetting : public engine::Node
{
public:
    static ManualFieldSetting* create();
    ~ManualFieldSetting() override;

    bool init() override;
    void update(float dt) override;
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    void moveObject();
    void saveFielderPosition();

    engine::Sprite* getGroundSprite() const { return groundSprite; }
    engine::Sprite* getMarker(int i) const { return (i >= 0 && i < 11) ? markers[i] : nullptr; }
    engine::Vec2 getStoredPosition(int i) const
    {
        return (i >= 0 && i < 11) ? positions[i] : engine::Vec2();
    }
    int getSelectedFielder() const { return selectedFielder; }
    bool isMoving() const { return moving; }

private:
    void removeKeyListener();

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Sprite* groundSprite = nullptr;
    bool isLeaving = false;
    int selectedFielder = -1;
    engine::Vec2 positions[11];
    engine::Vec2 startPoint;
    engine::Vec2 targetPoint;
    float speed = 200.0f;
    engine::Vec2 currentPoint;
    float distance = 0.0f;
    engine::Vec2 direction;
    engine::Vec2 touchPoint;
    bool moving = false;
    bool picked = false;
    bool targetSet = false;
    engine::Sprite* markers[11] = {};
    engine::EventListenerKeyboard* keyListener = nullptr;
};
