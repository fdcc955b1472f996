#pragma once
// What the batting figures ask of the match around them, one port for each
// part that asks: the batsman (of the pitch view, the delivery in flight and
// its bowler, and the overlay with its tutorial and panels), the batting
// controls and the timing dial. So the batting figures can be run in a test
// without a whole match scene.
//
// Each accessor returns the binding the match installed (the pitch view, the
// actors' layer and the overlay); a test may put its own in front of it. With
// neither, the call is logged (once until a set is installed again) and gets
// the plain defaults.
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

// What the batsman asks of the pitch view: its clocks, the shot, the ball's flags
// and its booking, the innings' counters, the fielders, the camera and the view.
class BatsmanPitchView
{
public:
    virtual ~BatsmanPitchView() = default;
    virtual float ballcycleTime() const = 0;
    virtual float ballUpdateStartTime() const = 0;
    virtual void playShot(float /*velocity*/, float /*direction*/, float /*elevation*/) = 0;
    virtual bool isFreeHit() const = 0;
    virtual bool isNoBall() const = 0;
    // Books the dismissal the part has written into the ball in play.
    virtual void setIsLastBallOut(bool, int) = 0;
    virtual int totalBallsBowled() const = 0;
    virtual int totalWickets() const = 0;
    virtual int totalRuns() const = 0;
    virtual int currentOverRuns() const = 0;
    virtual int lastWicketBall() const = 0;
    virtual void setBatsmanCelebrationId(int) = 0;
    // Player index of fielder 0..8; -1 when there is none.
    virtual int fielderId(int) const = 0;
    virtual void enableCameraNavigation(bool) = 0;
    virtual void changeGameView(int) = 0;
};

// What the batsman asks of the delivery in flight and its bowler.
class BatsmanDelivery
{
public:
    virtual ~BatsmanDelivery() = default;
    // x at the batsman's line and the ball's HEIGHT there.
    virtual engine::Vec2 perfectBallPosition() const = 0;
    virtual float timeToReachBatsman() const = 0;
    virtual bool isAnimationPlayed() const = 0;
    virtual bool canHitWicket() const = 0;
    virtual bool isTossBall() const = 0;
    virtual float ballHeight() const = 0;
    virtual engine::Vec2 ballPosition() const = 0;
    virtual void setCanHitShot(bool) = 0;
    virtual void setCanPlayAnimation(bool) = 0;
    virtual void setPadCollision(bool) = 0;
    virtual void setCanAppealLbw(bool) = 0;
    virtual void setIsLbwBowl(bool) = 0;
    virtual void setLateShot() = 0;
    virtual void enableUpdateAfterShot(float /*speed*/, float /*elevation*/) = 0;
    virtual void setMultiplayerParametersRecieved(int, int, int, int) = 0;
    virtual int currentBowlerId() const = 0;
    virtual float bowlerAvg() const = 0;
    virtual void playLbwAnimation() = 0;
};

// What the batsman asks of the overlay: its tutorial, the timing dial, the score
// bar, the field setting, the field view's ball and its first chaser, the debug line.
class BatsmanOverlay
{
public:
    virtual ~BatsmanOverlay() = default;
    virtual bool tutorialCreated() const = 0;
    virtual bool tutorialActive() const = 0;
    virtual void enableLoftBtnTutorial(bool) = 0;
    virtual ScriptedTutorialShot tutorialShotParams() const = 0;
    virtual int tutorialBattingShot() const = 0;
    virtual void setDebugInfo2(const std::string&) = 0;
    virtual BatsmanTiming* batsmanTiming() const = 0;
    virtual void updateScorebar() = 0;
    virtual void setCurrentFieldSetting(int) = 0;
    virtual void fieldBallUpdateWithFieldView() = 0;
    // The fielder the fielding manager last sent first after the ball (0..8), or -1.
    virtual int firstChaserIndex() const = 0;
};

// What the batting controls ask: the batsman and the overlay's tutorial steps.
class BattingControlsMatch
{
public:
    virtual ~BattingControlsMatch() = default;
    virtual Batsman* batsman() const = 0;
    virtual bool tutorialCreated() const = 0;
    // The overlay's own test: a tutorial exists and one of its steps is active.
    virtual bool checkIsTutorialActive() const = 0;
    virtual bool tutorialActive() const = 0;
    virtual bool batsmanMoveTutorialActive() const = 0;
    virtual bool loftTutorialActive() const = 0;
    virtual int batsmanMoveDirection() const = 0;
    virtual void batsmanMoveTutorial(bool) = 0;
    virtual void enableLoftBtnTutorial(bool) = 0;
    virtual void enableShotDirectionTutorial(bool) = 0;
    virtual ScriptedTutorialShot tutorialShotParams() const = 0;
};

// What the timing dial asks: the batsman whose timing it shows.
class TimingDialMatch
{
public:
    virtual ~TimingDialMatch() = default;
    virtual Batsman* batsman() const = 0;
};
// The plain answers with no match around the batting figures; a test's match
// may build on them.
class BattingMatchDefaults : public BatsmanPitchView,
                             public BatsmanDelivery,
                             public BatsmanOverlay,
                             public BattingControlsMatch,
                             public TimingDialMatch
{
public:
    float ballcycleTime() const override { return 0.0f; }
    float ballUpdateStartTime() const override { return 0.0f; }
    void playShot(float /*velocity*/, float /*direction*/, float /*elevation*/) override {}
    bool isFreeHit() const override { return false; }
    bool isNoBall() const override { return false; }
    void setIsLastBallOut(bool, int) override {}
    int totalBallsBowled() const override { return 0; }
    int totalWickets() const override { return 0; }
    int totalRuns() const override { return 0; }
    int currentOverRuns() const override { return 0; }
    int lastWicketBall() const override { return 0; }
    void setBatsmanCelebrationId(int) override {}
    int fielderId(int) const override { return -1; }
    void enableCameraNavigation(bool) override {}
    void changeGameView(int) override {}
    engine::Vec2 perfectBallPosition() const override { return engine::Vec2(); }
    float timeToReachBatsman() const override { return 0.0f; }
    bool isAnimationPlayed() const override { return false; }
    bool canHitWicket() const override { return false; }
    bool isTossBall() const override { return false; }
    float ballHeight() const override { return 0.0f; }
    engine::Vec2 ballPosition() const override { return engine::Vec2(); }
    void setCanHitShot(bool) override {}
    void setCanPlayAnimation(bool) override {}
    void setPadCollision(bool) override {}
    void setCanAppealLbw(bool) override {}
    void setIsLbwBowl(bool) override {}
    void setLateShot() override {}
    void enableUpdateAfterShot(float /*speed*/, float /*elevation*/) override {}
    void setMultiplayerParametersRecieved(int, int, int, int) override {}
    int currentBowlerId() const override { return 0; }
    float bowlerAvg() const override { return 0.0f; }
    void playLbwAnimation() override {}
    bool tutorialCreated() const override { return false; }
    bool tutorialActive() const override { return false; }
    void enableLoftBtnTutorial(bool) override {}
    ScriptedTutorialShot tutorialShotParams() const override { return ScriptedTutorialShot(); }
    int tutorialBattingShot() const override { return 12; }
    void setDebugInfo2(const std::string&) override {}
    BatsmanTiming* batsmanTiming() const override { return nullptr; }
    void updateScorebar() override {}
    void setCurrentFieldSetting(int) override {}
    void fieldBallUpdateWithFieldView() override {}
    int firstChaserIndex() const override { return -1; }
    Batsman* batsman() const override { return nullptr; }
    bool checkIsTutorialActive() const override { return false; }
    bool batsmanMoveTutorialActive() const override { return false; }
    bool loftTutorialActive() const override { return false; }
    int batsmanMoveDirection() const override { return 1; }
    void batsmanMoveTutorial(bool) override {}
    void enableShotDirectionTutorial(bool) override {}
};

// The batting side's ports, installed together (a null one is not installed).
struct BattingMatches
{
    BatsmanPitchView* pitchView = nullptr;
    BatsmanDelivery* delivery = nullptr;
    BatsmanOverlay* overlay = nullptr;
    BattingControlsMatch* controls = nullptr;
    TimingDialMatch* timing = nullptr;
};

// The set of ports answered by one object that implements them all.
template <class Match>
BattingMatches battingMatchesOf(Match& match)
{
    return BattingMatches{&match, &match, &match, &match, &match};
}

// The port in force for each part: a test's own when one was set, else the
// running match's, else the logged defaults.
BatsmanPitchView& batsmanPitchView();
BatsmanDelivery& batsmanDelivery();
BatsmanOverlay& batsmanOverlay();
BattingControlsMatch& battingControlsMatch();
TimingDialMatch& timingDialMatch();
void setBattingMatchesForTests(const BattingMatches& matches);
// The running match's set (an empty set removes it), and the set installed.
void installBattingMatches(const BattingMatches& matches);
const BattingMatches& installedBattingMatches();
