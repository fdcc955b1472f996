#pragma once
// What the field view needs of the match around it: the pitch view, the
// overlay, the batsman, the bowler and the bowling controls. The fielding
// classes never include those; they ask `fieldingHost()`.
//
// The match installs its binding (match/bindings/) while a match scene runs;
// tests install their own host with `setFieldingHost` and remove it with
// nullptr. A call with no host installed is logged (once until a host is
// installed again) and gets the plain defaults below.
#include "engine/Types.h"
#include "play/BallOutcome.h"

namespace engine {
class Sprite;
}
class Ground;
class PitchRunner;
class FieldSetting;

class FieldingHost
{
public:
    virtual ~FieldingHost() = default;

    // ---- overlay (CanvasLayer) -----------------------------------------------------
    // The ball is dead: the overlay books the ball in play's outcome (at most
    // once per ball is the overlay's rule).
    virtual void handleEvent(const BallOutcome&) {}
    virtual void setSixCommentary(float /*directionDeg*/) {}
    virtual void setSixDistance(float /*distance*/) {}
    virtual void setCatchCommentary(float /*hangTime*/) {}
    virtual void setCatchTakenCommentary() {}
    virtual void setFieldingCommentary() {}
    virtual void setFourCommentary(int /*landings*/) {}
    virtual bool checkIsTutorialActive() { return false; }
    virtual bool isBowlerPickerVisible() { return false; }
    virtual PitchRunner* getPitchRunner() { return nullptr; }
    virtual FieldSetting* getFieldSetting() { return nullptr; }

    // ---- pitch view (GameplayLayer) ------------------------------------------------
    virtual bool getIsNoBall() { return false; }
    virtual bool getIsFreeHit() { return false; }
    // Books the dismissal the part has written into the ball in play.
    virtual void setIsLastBallOut(bool /*out*/, int /*outType*/) {}
    virtual void setViewpointCenter(const engine::Vec2& /*p*/) {}
    virtual void enableCameraNavigation(bool /*on*/) {}
    virtual void setPauseGameplayUpdate(bool /*pause*/) {}
    virtual bool getIsPauseGameplayUpdate() { return false; }
    virtual void updateFielderPositions() {}
    virtual Ground* getGround() { return nullptr; }
    // The two thrown-ball pictures a fielder's throw takes over (may be null).
    virtual engine::Sprite* getThrowBall() { return nullptr; }
    virtual engine::Sprite* getThrowBallShadow() { return nullptr; }
    // Shows or hides the figures and controls of the bowling view (batsman,
    // keeper, bowler, umpire, pitch marker, field-setting mini-map, and the
    // bowling controls while the user bowls).
    virtual void showBowlingViewActors(bool /*show*/) {}

    // ---- batsman, bowler, bowling controls ------------------------------------------
    virtual int getCurrentBatsmanShot() { return 12; }
    virtual float getGuessFactor() { return 0.0f; }
    virtual bool getIsRightHandBatsman() { return true; }
    virtual float getPerfectBowlerThrowTime() { return 1.2083334f; }
    virtual bool getIsSpinSelected() { return false; }
    virtual void enableBowlingWicketSide(bool /*on*/) {}
};

// The host the fielding classes talk to: the installed one, else the logged defaults.
FieldingHost& fieldingHost();
// Installs a host (the match, or a test); nullptr removes it. Not owned.
void setFieldingHost(FieldingHost* host);
// The host installed, or null.
FieldingHost* installedFieldingHost();
