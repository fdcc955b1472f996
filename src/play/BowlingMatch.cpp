#include "play/BowlingMatch.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace {
BowlingMatches testMatches;
BowlingMatches runningMatches;
bool missingLogged = false;

// The plain answers the bowling figures get with no match around them.
class DefaultBowlingMatch final : public BowlerMatch,
                                  public DeliveryMatch,
                                  public BowlingControlsMatch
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

bool empty(const BowlingMatches& m)
{
    return !m.bowler && !m.delivery && !m.controls;
}

// The test's port, else the running match's, else the defaults, logging the
// first call that finds neither.
template <class Port>
Port& answer(Port* test, Port* running)
{
    if (test)
        return *test;
    if (running)
        return *running;
    if (!missingLogged)
    {
        engine::log("BowlingMatch: no match installed; the bowling side gets the defaults");
        missingLogged = true;
    }
    static DefaultBowlingMatch defaults;
    return defaults;
}
}  // namespace

engine::Vec2 defaultPitchPointerPosition()
{
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(win.width / 2, win.height / 2 + 120);
}

BowlerMatch& bowlerMatch()
{
    return answer<BowlerMatch>(testMatches.bowler, runningMatches.bowler);
}

DeliveryMatch& deliveryMatch()
{
    return answer<DeliveryMatch>(testMatches.delivery, runningMatches.delivery);
}

BowlingControlsMatch& bowlingControlsMatch()
{
    return answer<BowlingControlsMatch>(testMatches.controls, runningMatches.controls);
}

void setBowlingMatchesForTests(const BowlingMatches& matches)
{
    testMatches = matches;
    if (!empty(matches))
        missingLogged = false;
}

void installBowlingMatches(const BowlingMatches& matches)
{
    runningMatches = matches;
    if (!empty(matches))
        missingLogged = false;
}

const BowlingMatches& installedBowlingMatches()
{
    return runningMatches;
}
