#pragma once
// The user's batting touches. Shown (before the release) a touch toggles the
// loft button or steps the batsman sideways; hidden (from the release until
// the ball reaches the batsman) a swipe plays a shot in its direction and a
// short touch a defensive shot. Whether the shot connects is the batsman's
// judgement.
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "play/BattingTypes.h"

class BattingControls : public engine::Node
{
public:
    static BattingControls* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The same, from points in design coordinates (the desktop's mouse, tests).
    void touchBegan(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);

    void enableBattingControls(bool enable);
    void disableBattingControls(bool disable) { battingControlsDisabled = disable; }
    bool getIsBattingControlsDisabled() const { return battingControlsDisabled; }
    void setEnableLoftBtn(bool enable);
    void decideBattingControlsShot();
    void reset();
    void resetLoftShots();

    int getShotKind() const { return shotKind; }
    float getShotDirection() const { return shotDirection; }
    int getLoftCount() const { return loftCount; }
    int getLoftLimit() const { return loftLimit; }
    engine::Sprite* getLoftButton() const { return loftButton; }
    engine::Sprite* getLoftButtonGlow() const { return loftButtonGlow; }

private:
    void onMove(engine::Vec2 p);
    void onShot(engine::Vec2 p);

    bool battingControlsDisabled = false;
    int shotKind = SWIPE_STROKE;
    float shotDirection = 0.0f;
    int loftCount = 0;
    int loftLimit = 2;
    engine::Vec2 touchStart;
    engine::Sprite* loftButton = nullptr;
    engine::Sprite* loftButtonGlow = nullptr;
};
