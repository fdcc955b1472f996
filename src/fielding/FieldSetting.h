#pragma once
// The fielding mini-map of the bowling view: a small picture of the ground in
// the upper left with eleven markers where the fielding side stands. When the
// user bowls he can tap it to enlarge it, step with two arrows through the
// sixteen preset placements ("Fielding 1" .. "Fielding 16") and tap again to
// close it. The chosen placement goes to the match as a set index 0..15.
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
class Label;
class ImageButton;
class TouchListener;
class Touch;
class Event;
}  // namespace engine

class FieldSetting : public engine::Node
{
public:
    static FieldSetting* create();
    bool init() override;

    void enableTouch();
    void resetFieldSettings();
    void showFieldSettings(bool show);
    void updateFieldSettings();
    void onRightArrowButton(engine::Ref* sender);
    void onLeftArrowButton(engine::Ref* sender);
    engine::Size getGroundSize() const { return mapSize; }
    int getCurrentFieldingSet() const { return currentSet; }
    // A set outside 0..15 (from the peer, say) is logged and the current one kept.
    void setCurrentFieldSetting(int set);
    void updateFieldMirroring();
    void fielderHeadingUpdate();
    void enableFieldSettings(bool on);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool getIsEnlarged() const;
    engine::Sprite* getGroundPicture() const { return groundPicture; }
    engine::Sprite* getMarker(int i) const { return markers[i]; }
    engine::Label* getHeading() const { return heading; }
    engine::TouchListener* getTouchListener() const { return touchListener; }
    engine::Vec2 getCornerPosition() const { return cornerPosition; }
    bool getSlideFlag() const { return slideFlag; }

private:
    void placeMarkers();

    engine::Sprite* markers[11] = {};
    bool slideFlag = false;
    int currentSet = 0;
    float slideSpeed = 0.0f;
    float smallScale = 0.3f;
    float scaledWidth = 0.0f;
    engine::Vec2 cornerPosition;
    engine::Size mapSize;
    engine::Sprite* groundPicture = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* header = nullptr;
    engine::Label* heading = nullptr;
    engine::TouchListener* touchListener = nullptr;
    engine::ImageButton* rightArrow = nullptr;
    engine::ImageButton* leftArrow = nullptr;
    bool mirrored = false;  // markers mirrored for a left-handed striker
};
