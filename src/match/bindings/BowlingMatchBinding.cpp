// The match's binding of the bowling side: each question of the bowler, the
// delivered ball and the bowling controls goes to the pitch view, its ground,
// the actors' layer or the overlay, found afresh on every call.
#include "fielding/Ground.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameTutorial.h"
#include "match/GameplayLayer.h"
#include "match/MatchFlowHost.h"
#include "match/bindings/Bindings.h"
#include "play/BowlingControls.h"
#include "play/BowlingMatch.h"
#include "scoring/ScoreBar.h"

namespace {
// Has no fields: the static getters find the scene's objects on each call, so one object can serve
// match after match. A missing object makes a question return its fallback and a command do
// nothing.
class RunningBowlingMatch final : public BowlerMatch,
                                  public DeliveryMatch,
                                  public BowlingControlsMatch
{
    static GameplayLayer* pitch() { return GameplayLayer::getInstance(); }
    static BowlingViewLayer* actors() { return pitch() ? pitch()->getActors() : nullptr; }
    static CanvasLayer* canvas() { return pitch() ? pitch()->getCanvas() : nullptr; }
    static Ground* ground() { return pitch() ? pitch()->getGround() : nullptr; }
    // The overlay's tutorial, while one is created.
    static GameTutorial* tutorial()
    {
        // Needs both the overlay's flag and the panel. The batting binding's getter of the same
        // name looks at the panel alone, so the two can differ while the flag is off.
        CanvasLayer* c = canvas();
        return c && c->getIsTutorialCreated() ? c->panels().gameTutorial : nullptr;
    }

public:
    int currentGameplayState() const override
    {
        // With no pitch view the state is -1 here, while the flow host answers the same question
        // with 0; do not compare the two fallbacks.
        return pitch() ? pitch()->getCurrentGameplayState() : -1;
    }
    void setNextState(int state) override
    {
        if (pitch())
            pitch()->setNextState(state);
    }
    bool isPauseGameplayUpdate() const override
    {
        // False without a pitch view, so a missing match does not read as a paused one.
        return pitch() && pitch()->getIsPauseGameplayUpdate();
    }
    void startBowlerRunning() override
    {
        if (pitch())
            pitch()->startBowlerRunning();
    }
    void startMultiplayerBowlerRunning() override
    {
        if (pitch())
            pitch()->startMultiplayerBowlerRunning();
    }
    engine::Vec2 pitchPointerPosition() const override
    {
        // Falls back to a named default point instead of a default-built vector, so the caller
        // gets a pointer position even with no pitch view.
        return pitch() ? pitch()->getPitchPointerPosition() : defaultPitchPointerPosition();
    }
    bool isNoBall() const override { return pitch() && pitch()->getIsNoBall(); }
    bool isFreeHit() const override { return pitch() && pitch()->getIsFreeHit(); }
    void setIsLastBallOut(bool out, int type) override
    {
        if (pitch())
            pitch()->setIsLastBallOut(out, type);
    }

    float wicketPosition() const override
    {
        // The same idea as the pointer position: a named constant stands in while there is no
        // ground.
        return ground() ? ground()->getWicketPosition() : kDefaultWicketPosition;
    }
    void changeWicketSide(int side) override
    {
        if (ground())
            ground()->changeWicketSide(side);
    }
    void playWicketAnimation() override
    {
        if (ground())
            ground()->playWicketAnimation();
    }
    // The ground is handed out as a plain node, and the pointer is null when there is none, so
    // test it before adding children.
    engine::Node* groundNode() const override { return ground(); }

    Batsman* batsman() const override { return actors() ? actors()->batsman : nullptr; }
    Keeper* keeper() const override { return actors() ? actors()->keeper : nullptr; }
    Bowler* bowler() const override { return actors() ? actors()->bowler : nullptr; }
    BowlingBall* bowlingBall() const override { return actors() ? actors()->bowlingBall : nullptr; }

    void handleEvent(const BallOutcome& ball) override
    {
        // The outcome is dropped when there is no overlay, and the caller is not told.
        if (canvas())
            canvas()->handleEvent(ball);
    }
    void setBowledCommetary() override
    {
        if (canvas())
            canvas()->setBowledCommetary();
    }
    void waitForPeerShot() override
    {
        // Waiting is just a state of the overlay; this call sets it and returns at once.
        if (canvas())
            canvas()->setCavasState(CANVAS_WAITING_FOR_SHOT);
    }
    BattingControls* battingControls() const override
    {
        // Null without an overlay or before the panel is created.
        return canvas() ? canvas()->panels().battingControls : nullptr;
    }
    void updateBowlingFactors(float skill, int type) override
    {
        // The panel slot is tested as well as the overlay, because the overlay exists before its
        // panels do.
        if (canvas() && canvas()->panels().bowlingControls)
            canvas()->panels().bowlingControls->updateBowlingFactors(skill, type);
    }
    void updateScorebar() override
    {
        if (canvas() && canvas()->panels().scoreBar)
            canvas()->panels().scoreBar->updateScorebar();
    }
    void enableShotDirectionTutorial(bool on) override
    {
        if (tutorial())
            tutorial()->enableShotDirectionTutorial(on);
    }
    void enableSpinTutorial(bool on) override
    {
        if (tutorial())
            tutorial()->enableSpinTutorial(on);
    }
    void doneBowlingControls() override
    {
        if (tutorial())
            tutorial()->doneBowlingControls();
    }
    // True just when the tutorial commands above would reach a panel, since it uses the same
    // getter.
    bool tutorialCreated() const override { return tutorial() != nullptr; }
};
}  // namespace

const BowlingMatches& runningBowlingMatches()
{
    // Made once, on the first call. bindingsInPlace compares these pointers with the installed
    // ones, so later calls must return the same object.
    static RunningBowlingMatch match;
    static const BowlingMatches matches = bowlingMatchesOf(match);
    return matches;
}
