#pragma once
// The user's bowling input: a vertical speed meter whose fill rises and falls
// until the first tap, then a spin dial whose needle swings until the second tap
// bowls. The top of the meter is the no-ball zone. Two buttons switch between
// over and around the wicket. The overlay creates it and steps it every frame
// of the controls state while the user bowls. It also holds the ranges the
// computer's deliveries are drawn from when the user bats.
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "play/BowlingMeter.h"

class BowlingControls : public engine::Node
{
public:
    static BowlingControls* create();
    bool init() override;

    void enableBowlingControls();
    void update();
    using engine::Node::update;  // the engine's per-frame update, beside this step
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
    // Empty on purpose: the controls read a touch where it ends.
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void bowlingControlTiming();
    void setBowlingParameters();
    void updateBowlingFactors(float skill, int type);
    void setNoBallLimit();
    void enableBowlingWicketSide(bool enable);
    void onOverTheWicketButton(engine::Ref* sender);
    void onAroundTheWicketButton(engine::Ref* sender);
    void resetBowlingControls();
    void enableBowlingTutorial(bool show);
    void onOkBtn(engine::Ref*) { setBowlingParameters(); }
    void onBowlBtn(engine::Ref* sender);

    bool getIsSpinSelected() const { return meter.isSpinSelected; }
    float getBowlingVelocity() const { return meter.bowlingVelocity; }
    float getBowlingSpinDirection() const { return meter.bowlingSpinDirection; }
    const BowlingMeter& getMeter() const { return meter; }
    BowlingMeter& getMeterForTests() { return meter; }
    const BowlingRanges& getRanges() const { return ranges; }
    engine::Node* getMeterNode() const { return meterNode; }
    engine::Sprite* getFillSprite() const { return fillSprite; }
    engine::Sprite* getSpinNeedle() const { return spinNeedle; }
    engine::ImageButton* getOverTheWicketButton() const { return overTheWicketButton; }
    engine::ImageButton* getAroundTheWicketButton() const { return aroundTheWicketButton; }

    // Read directly by the pitch view for the computer's deliveries.
    float& minBowlingSpeed = ranges.minBowlingSpeed;
    float& maxBowlingSpeed = ranges.maxBowlingSpeed;
    float& aiNoBallSpeed = ranges.aiNoBallSpeed;
    float& spinFactor = ranges.spinFactor;
    float& aiMinTurn = ranges.aiMinTurn;

private:
    void buildTutorialOverlay(const engine::Size& win);
    void buildSpeedMeter(const engine::Size& win);
    void buildSpinDial();
    void buildWicketSideButtons();
    void showFill();

    BowlingRanges ranges;
    BowlingMeter meter;
    engine::Rect fillTextureRect;
    engine::Sprite* tutorialOverlay = nullptr;
    engine::Node* meterNode = nullptr;
    engine::Sprite* speedBackground = nullptr;
    engine::Sprite* noBallZone = nullptr;
    engine::Label* noBallLabel = nullptr;
    engine::Sprite* fillSprite = nullptr;
    engine::Sprite* leftSpinHalf = nullptr;
    engine::Sprite* rightSpinHalf = nullptr;
    engine::Sprite* spinNeedle = nullptr;
    engine::Menu* wicketSideMenu = nullptr;
    engine::ImageButton* overTheWicketButton = nullptr;
    engine::ImageButton* aroundTheWicketButton = nullptr;
    bool online = false;
};
