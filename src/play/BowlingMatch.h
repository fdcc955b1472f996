#pragma once
// What the bowler, the delivered ball and the bowling controls ask of the
// match around them: the ball cycle's state, the pitch marker, the ground's
// wicket, the keeper and the batsman, the ball's flags, the overlay (its event,
// its state, its bowled commentary, the score bar, the controls, the tutorial).
// One object answers, as the batting side's BattingMatch does, so the bowling
// figures never reach into the scene.
//
// bowlingMatch() returns the binding the match installed (match/bindings/); a
// test may put its own in front of it. With neither, the call is logged (once
// until one is installed again) and gets the plain defaults below.
#include "engine/Types.h"
#include "play/BallOutcome.h"

namespace engine {
class Node;
}
class Batsman;
class BattingControls;
class Bowler;
class BowlingBall;
class Keeper;

class BowlingMatch
{
public:
    virtual ~BowlingMatch() = default;

    // ---- the pitch view: the ball cycle, the marker, the ball's flags ----------------
    // The ball cycle's state; -1 with no pitch view.
    virtual int currentGameplayState() const { return -1; }
    virtual void setNextState(int) {}
    virtual bool isPauseGameplayUpdate() const { return false; }
    virtual void startBowlerRunning() {}
    virtual void startMultiplayerBowlerRunning() {}
    // Where the pitch marker stands (the window's middle, a little up, with none).
    virtual engine::Vec2 pitchPointerPosition() const;
    virtual bool isNoBall() const { return false; }
    virtual bool isFreeHit() const { return false; }
    // Books the dismissal the part has written into the ball in play.
    virtual void setIsLastBallOut(bool, int) {}

    // ---- the ground -------------------------------------------------------------------
    // The wicket line's offset from the window's middle (185 with no ground).
    virtual float wicketPosition() const { return 185.0f; }
    virtual void changeWicketSide(int) {}
    virtual void playWicketAnimation() {}
    // The ground's node, to take the ball into its space (null with none).
    virtual engine::Node* groundNode() const { return nullptr; }

    // ---- the figures --------------------------------------------------------------------
    virtual Batsman* batsman() const { return nullptr; }
    virtual Keeper* keeper() const { return nullptr; }
    virtual Bowler* bowler() const { return nullptr; }
    virtual BowlingBall* bowlingBall() const { return nullptr; }

    // ---- the overlay, its panels and tutorial -----------------------------------------------
    // The ball is dead: the overlay books the ball in play's outcome (at most
    // once per ball is the overlay's rule).
    virtual void handleEvent(const BallOutcome&) {}
    virtual void setBowledCommetary() {}
    // The overlay waits for the peer's shot (online play).
    virtual void waitForPeerShot() {}
    virtual BattingControls* battingControls() const { return nullptr; }
    virtual void updateBowlingFactors(float /*skill*/, int /*type*/) {}
    virtual void updateScorebar() {}
    // The tutorial's hints, shown only while a tutorial is created.
    virtual void enableShotDirectionTutorial(bool) {}
    virtual void enableSpinTutorial(bool) {}
    virtual void doneBowlingControls() {}
    virtual bool tutorialCreated() const { return false; }
};

// The binding in force: a test's own when one was set, else the running match's.
BowlingMatch& bowlingMatch();
void setBowlingMatchForTests(BowlingMatch* match);
// The running match's binding (null removes it), and the one installed.
void installBowlingMatch(BowlingMatch* match);
BowlingMatch* installedBowlingMatch();
