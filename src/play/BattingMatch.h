#pragma once
// What the batsman, the batting controls and the timing dial ask of the match
// around them: the delivery in flight, the pitch view's clocks and counters,
// the bowler, the overlay with its tutorial and panels. One object answers,
// so the batting figures can be run in a test without a whole match scene.
//
// battingMatch() returns the binding the match installed (the pitch view,
// the actors' layer and the overlay); a test may put its own in front of it.
// With neither, the call is logged (once until one is installed again) and
// gets the plain defaults below.
#include <string>

#include "engine/Types.h"

class Batsman;
class BatsmanTiming;

// The scripted shot of a tutorial ball: direction (for a right-hander),
// elevation and speed.
struct ScriptedTutorialShot
{
    float direction = 270.0f;
    float elevation = 10.0f;
    float velocity = 100.0f;
};

class BattingMatch
{
public:
    virtual ~BattingMatch() = default;

    // ---- the pitch view ----------------------------------------------------------
    virtual float ballcycleTime() const { return 0.0f; }
    virtual float ballUpdateStartTime() const { return 0.0f; }
    virtual void playShot(float /*velocity*/, float /*direction*/, float /*elevation*/) {}
    virtual bool isFreeHit() const { return false; }
    virtual bool isNoBall() const { return false; }
    // Books the dismissal the part has written into the ball in play.
    virtual void setIsLastBallOut(bool, int) {}
    virtual int totalBallsBowled() const { return 0; }
    virtual int totalWickets() const { return 0; }
    virtual int totalRuns() const { return 0; }
    virtual int currentOverRuns() const { return 0; }
    virtual int lastWicketBall() const { return 0; }
    virtual void setBatsmanCelebrationId(int) {}
    // Player index of fielder 0..8; -1 when there is none.
    virtual int fielderId(int) const { return -1; }
    virtual void enableCameraNavigation(bool) {}
    virtual void changeGameView(int) {}
    virtual Batsman* batsman() const { return nullptr; }

    // ---- the delivery -------------------------------------------------------------
    virtual bool hasBall() const { return false; }
    // x at the batsman's line and the ball's HEIGHT there.
    virtual engine::Vec2 perfectBallPosition() const { return engine::Vec2(); }
    virtual float timeToReachBatsman() const { return 0.0f; }
    virtual bool isAnimationPlayed() const { return false; }
    virtual bool canHitWicket() const { return false; }
    virtual bool isTossBall() const { return false; }
    virtual float ballHeight() const { return 0.0f; }
    virtual engine::Vec2 ballPosition() const { return engine::Vec2(); }
    virtual void setCanHitShot(bool) {}
    virtual void setCanPlayAnimation(bool) {}
    virtual void setPadCollision(bool) {}
    virtual void setCanAppealLbw(bool) {}
    virtual void setIsLbwBowl(bool) {}
    virtual void setLateShot() {}
    virtual void enableUpdateAfterShot(float /*speed*/, float /*elevation*/) {}
    virtual void setMultiplayerParametersRecieved(int, int, int, int) {}

    // ---- the bowler -----------------------------------------------------------------
    virtual int currentBowlerId() const { return 0; }
    virtual float bowlerAvg() const { return 0.0f; }
    virtual void playLbwAnimation() {}

    // ---- the overlay, its tutorial and panels -------------------------------------------
    virtual bool tutorialCreated() const { return false; }
    // The overlay's own test: a tutorial exists and one of its steps is active.
    virtual bool checkIsTutorialActive() const { return false; }
    virtual bool tutorialActive() const { return false; }
    virtual bool batsmanMoveTutorialActive() const { return false; }
    virtual bool loftTutorialActive() const { return false; }
    virtual int batsmanMoveDirection() const { return 1; }
    virtual void batsmanMoveTutorial(bool) {}
    virtual void enableLoftBtnTutorial(bool) {}
    virtual void enableShotDirectionTutorial(bool) {}
    virtual ScriptedTutorialShot tutorialShotParams() const { return ScriptedTutorialShot(); }
    virtual int tutorialBattingShot() const { return 12; }
    virtual void setDebugInfo2(const std::string&) {}
    virtual BatsmanTiming* batsmanTiming() const { return nullptr; }
    virtual void updateScorebar() {}
    virtual void setCurrentFieldSetting(int) {}
    virtual void fieldBallUpdateWithFieldView() {}
    // The fielder the fielding manager last sent first after the ball (0..8), or -1.
    virtual int firstChaserIndex() const { return -1; }
};

// The binding in force: a test's own when one was set, else the running match's.
BattingMatch* battingMatch();
void setBattingMatchForTests(BattingMatch* match);
// The running match's binding (null removes it), and the one installed.
void installBattingMatch(BattingMatch* match);
BattingMatch* installedBattingMatch();
