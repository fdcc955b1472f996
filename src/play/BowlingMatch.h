#pragma once
// What the bowling figures ask of the match around them, one port for each
// part that asks: the bowler (the ball cycle, the wicket side, his delivery,
// the overlay's factors and score bar), the delivered ball (the pitch marker,
// the ground's wicket, the keeper and the batsman, the ball's flags, the
// overlay's event, commentary and tutorial) and the bowling controls (the
// pause, the run-up's start, the bowler, the overlay's tutorial). The bowling
// figures never reach into the scene.
//
// Each accessor returns the binding the match installed (match/bindings/); a
// test may put its own in front of it. With neither, the call is logged (once
// until a set is installed again) and gets the plain defaults.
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

// The answers with no pitch view or ground: the pitch marker in the window's
// middle, a little up, and the wicket line 185 from the window's middle.
engine::Vec2 defaultPitchPointerPosition();
constexpr float kDefaultWicketPosition = 185.0f;

// What the bowler asks.
class BowlerMatch
{
public:
    virtual ~BowlerMatch() = default;
    // The ball cycle's state; -1 with no pitch view.
    virtual int currentGameplayState() const = 0;
    virtual void setNextState(int state) = 0;
    virtual void changeWicketSide(int side) = 0;
    virtual BowlingBall* bowlingBall() const = 0;
    virtual void updateBowlingFactors(float skill, int type) = 0;
    virtual void updateScorebar() = 0;
};

// What the delivered ball asks.
class DeliveryMatch
{
public:
    virtual ~DeliveryMatch() = default;
    // Where the pitch marker stands (the window's middle, a little up, with none).
    virtual engine::Vec2 pitchPointerPosition() const = 0;
    virtual bool isNoBall() const = 0;
    virtual bool isFreeHit() const = 0;
    // Books the dismissal the part has written into the ball in play.
    virtual void setIsLastBallOut(bool out, int outType) = 0;
    // The wicket line's offset from the window's middle (185 with no ground).
    virtual float wicketPosition() const = 0;
    virtual void playWicketAnimation() = 0;
    // The ground's node, to take the ball into its space (null with none).
    virtual engine::Node* groundNode() const = 0;
    virtual Batsman* batsman() const = 0;
    virtual Keeper* keeper() const = 0;
    virtual Bowler* bowler() const = 0;
    // The ball is dead: the overlay books the ball in play's outcome (at most
    // once per ball is the overlay's rule).
    virtual void handleEvent(const BallOutcome& ball) = 0;
    virtual void setBowledCommetary() = 0;
    // The overlay waits for the peer's shot (online play).
    virtual void waitForPeerShot() = 0;
    virtual BattingControls* battingControls() const = 0;
    // The tutorial's hint, shown only while a tutorial is created.
    virtual void enableShotDirectionTutorial(bool on) = 0;
};

// What the bowling controls ask.
class BowlingControlsMatch
{
public:
    virtual ~BowlingControlsMatch() = default;
    virtual bool isPauseGameplayUpdate() const = 0;
    virtual void startBowlerRunning() = 0;
    virtual void startMultiplayerBowlerRunning() = 0;
    virtual Bowler* bowler() const = 0;
    virtual void updateBowlingFactors(float skill, int type) = 0;
    // The tutorial's hints, shown only while a tutorial is created.
    virtual void enableSpinTutorial(bool on) = 0;
    virtual void doneBowlingControls() = 0;
    virtual bool tutorialCreated() const = 0;
};

// The plain answers with no match around the bowling figures; a test's match
// may build on them.
class BowlingMatchDefaults : public BowlerMatch, public DeliveryMatch, public BowlingControlsMatch
{
public:
    int currentGameplayState() const override { return -1; }
    void setNextState(int) override {}
    void changeWicketSide(int) override {}
    BowlingBall* bowlingBall() const override { return nullptr; }
    void updateBowlingFactors(float, int) override {}
    void updateScorebar() override {}
    engine::Vec2 pitchPointerPosition() const override { return defaultPitchPointerPosition(); }
    bool isNoBall() const override { return false; }
    bool isFreeHit() const override { return false; }
    void setIsLastBallOut(bool, int) override {}
    float wicketPosition() const override { return kDefaultWicketPosition; }
    void playWicketAnimation() override {}
    engine::Node* groundNode() const override { return nullptr; }
    Batsman* batsman() const override { return nullptr; }
    Keeper* keeper() const override { return nullptr; }
    Bowler* bowler() const override { return nullptr; }
    void handleEvent(const BallOutcome&) override {}
    void setBowledCommetary() override {}
    void waitForPeerShot() override {}
    BattingControls* battingControls() const override { return nullptr; }
    void enableShotDirectionTutorial(bool) override {}
    bool isPauseGameplayUpdate() const override { return false; }
    void startBowlerRunning() override {}
    void startMultiplayerBowlerRunning() override {}
    void enableSpinTutorial(bool) override {}
    void doneBowlingControls() override {}
    bool tutorialCreated() const override { return false; }
};

// The bowling side's ports, installed together (a null one is not installed).
struct BowlingMatches
{
    BowlerMatch* bowler = nullptr;
    DeliveryMatch* delivery = nullptr;
    BowlingControlsMatch* controls = nullptr;
};

// The set of ports answered by one object that implements them all.
template <class Match>
BowlingMatches bowlingMatchesOf(Match& match)
{
    return BowlingMatches{&match, &match, &match};
}

// The port in force for each part: a test's own when one was set, else the
// running match's, else the logged defaults.
BowlerMatch& bowlerMatch();
DeliveryMatch& deliveryMatch();
BowlingControlsMatch& bowlingControlsMatch();
void setBowlingMatchesForTests(const BowlingMatches& matches);
// The running match's set (an empty set removes it), and the set installed.
void installBowlingMatches(const BowlingMatches& matches);
const BowlingMatches& installedBowlingMatches();
