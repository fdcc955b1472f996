#pragma once
// What the field view needs of the match around it, one port for each part
// that asks: the fielders, the ball in the field, the runner between the
// wickets, the field-setting mini-map and the ground. The fielding classes
// never include the pitch view, the overlay, the batsman, the bowler or the
// bowling controls; each asks its own port.
//
// The match installs its bindings (match/bindings/) while a match scene runs;
// tests install their own with `setFieldingHosts` and remove them with an
// empty set. A call to a port with none installed is logged (once until a set
// is installed again) and gets the plain defaults.
#include "engine/Types.h"
#include "play/BallOutcome.h"

namespace engine {
class Sprite;
}
class Ground;
class PitchRunner;

// The answers with no batsman or bowler to ask: the shot played when none is
// chosen, and the bowler's first release time.
constexpr int kDefaultBatsmanShot = 12;
constexpr float kDefaultBowlerThrowTime = 1.2083334f;

// What the fielders (Feilder and its states) ask: the ball's flags and its
// booking, the camera and the thrown-ball pictures, the runner and the ground.
class FielderHost
{
public:
    virtual ~FielderHost() = default;
    // The ball is dead: the overlay books the ball in play's outcome (at most
    // once per ball is the overlay's rule).
    virtual void handleEvent(const BallOutcome&) = 0;
    virtual void setCatchTakenCommentary() = 0;
    virtual bool getIsNoBall() = 0;
    virtual bool getIsFreeHit() = 0;
    // Books the dismissal the part has written into the ball in play.
    virtual void setIsLastBallOut(bool out, int outType) = 0;
    virtual void setViewpointCenter(const engine::Vec2& p) = 0;
    virtual void enableCameraNavigation(bool on) = 0;
    // The two thrown-ball pictures a fielder's throw takes over (may be null).
    virtual engine::Sprite* getThrowBall() = 0;
    virtual engine::Sprite* getThrowBallShadow() = 0;
    virtual PitchRunner* getPitchRunner() = 0;
    // The ground whose wickets place the field (null with none).
    virtual Ground* getGround() = 0;
};

// What the ball in the field, the thrown ball and the fielders' manager ask:
// the overlay's booking and commentary, the batsman's shot, the runner.
class FieldBallHost
{
public:
    virtual ~FieldBallHost() = default;
    // The ball is dead: the overlay books the ball in play's outcome.
    virtual void handleEvent(const BallOutcome&) = 0;
    virtual void setSixCommentary(float directionDeg) = 0;
    virtual void setSixDistance(float distance) = 0;
    virtual void setCatchCommentary(float hangTime) = 0;
    virtual void setFieldingCommentary() = 0;
    virtual void setFourCommentary(int landings) = 0;
    virtual int getCurrentBatsmanShot() = 0;
    virtual PitchRunner* getPitchRunner() = 0;
    virtual Ground* getGround() = 0;
};

// What the runner between the wickets asks.
class RunnerHost
{
public:
    virtual ~RunnerHost() = default;
    virtual Ground* getGround() = 0;
    virtual float getGuessFactor() = 0;
};

// What the field-setting mini-map asks: the pitch view's pause and fielders,
// the batsman's hand, the bowler's release, the bowling controls, the overlay's
// tutorial and bowler picker.
class FieldSettingHost
{
public:
    virtual ~FieldSettingHost() = default;
    virtual bool checkIsTutorialActive() = 0;
    virtual bool isBowlerPickerVisible() = 0;
    virtual void setPauseGameplayUpdate(bool pause) = 0;
    virtual bool getIsPauseGameplayUpdate() = 0;
    virtual void updateFielderPositions() = 0;
    virtual Ground* getGround() = 0;
    virtual bool getIsRightHandBatsman() = 0;
    virtual float getPerfectBowlerThrowTime() = 0;
    virtual bool getIsSpinSelected() = 0;
    virtual void enableBowlingWicketSide(bool on) = 0;
};

// What the ground asks as it switches between the field view and the bowling view.
class GroundHost
{
public:
    virtual ~GroundHost() = default;
    // Shows or hides the figures and controls of the bowling view (batsman,
    // keeper, bowler, umpire, pitch marker, field-setting mini-map, and the
    // bowling controls while the user bowls).
    virtual void showBowlingViewActors(bool show) = 0;
};

// The field view's ports, installed together (a null one gets the defaults).
struct FieldingHosts
{
    FielderHost* fielders = nullptr;
    FieldBallHost* fieldBall = nullptr;
    RunnerHost* runner = nullptr;
    FieldSettingHost* fieldSetting = nullptr;
    GroundHost* ground = nullptr;
};

// The set of ports answered by one object that implements them all.
template <class Host>
FieldingHosts fieldingHostsOf(Host& host)
{
    return FieldingHosts{&host, &host, &host, &host, &host};
}

// The port each part talks to: the installed one, else the logged defaults.
FielderHost& fielderHost();
FieldBallHost& fieldBallHost();
RunnerHost& runnerHost();
FieldSettingHost& fieldSettingHost();
GroundHost& groundHost();
// Installs a set (the match's, or a test's); an empty set removes it. Not owned.
void setFieldingHosts(const FieldingHosts& hosts);
// The set installed (each null when none).
const FieldingHosts& installedFieldingHosts();
