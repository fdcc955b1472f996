#pragma once
// The shop's fielder page: a large picture of the ground with eleven numbered
// markers; a tap picks one of the nine outfield markers and a second tap sends
// it gliding there at 200 points per second. The positions live only as long
// as the page: nothing stores them and no match uses them.
#include "core/ScreenKit.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "fielding/FieldRules.h"

namespace engine {
class Sprite;
class TouchListener;
class Touch;
class Event;
}  // namespace engine

class ManualFieldSetting : public engine::Node
{
public:
    static ManualFieldSetting* create();
    ~ManualFieldSetting() override;
    bool init() override;
    void onExit() override;

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void moveObject();
    void update(float dt) override;
    void saveFielderPosition();

    // The shop moves the ground picture onto its own background.
    engine::Sprite* getGroundSprite() const { return groundPicture; }
    engine::Sprite* getMarker(int i) const { return (i >= 0 && i < 11) ? markers[i] : nullptr; }
    engine::Vec2 getStoredPosition(int i) const
    {
        return (i >= 0 && i < 11) ? positions[i] : engine::Vec2();
    }
    int getSelectedFielder() const { return selectedFielder; }
    bool isMoving() const { return moving; }
    bool getIsLeaving() const { return leaving.hasLeft(); }
    bool isKeyListening() const { return keys.isListening(); }

private:
    engine::TouchListener* touchListener = nullptr;
    engine::Sprite* groundPicture = nullptr;
    screenkit::LeaveOnce leaving;
    int selectedFielder = -1;
    engine::Vec2 positions[11];
    engine::Vec2 startPoint;
    engine::Vec2 targetPoint;
    float speed = fieldrules::MarkerGlide::kSpeed;
    engine::Vec2 touchPoint;
    bool moving = false;
    bool picked = false;
    bool targetSet = false;
    engine::Sprite* markers[11] = {};
    engine::KeyListenerOwner keys;
    fieldrules::MarkerGlide glide;
};
