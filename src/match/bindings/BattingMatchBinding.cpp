/*
 * Connects the batting side's ports to the scene that is playing. One object without fields
 * implements five interfaces, and its private getters walk from the pitch view to the actors, the
 * ball, the bowler, the overlay and the tutorial, giving null as soon as a link is missing.
 * Questions about those objects then return a fixed fallback, and commands are dropped without
 * telling the caller. The single set of interface pointers made at the end is what gets installed
 * for a match, and it is also what the installed set is compared with.
 */
#include "fielding/FeilderManager.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldSetting.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameTutorial.h"
#include "match/GameplayLayer.h"
#include "match/bindings/Bindings.h"
#include "play/Batsman.h"
#include "play/BattingMatch.h"
#include "play/Bowler.h"
#include "play/BowlingBall.h"
#include "scoring/ScoreBar.h"

namespace {

// The running match: the pitch view, its actors' layer (ball, bowler,
// batsman) and the overlay. Every question finds them afresh, so nothing
// dangles between match scenes; with no match running the answers are the
// quiet defaults.
class RunningMatch final : public BatsmanPitchView,
                           public BatsmanDelivery,
                           public BatsmanOverlay,
                           public BattingControlsMatch,
                           public TimingDialMatch
{
    static GameplayLayer* pitch() { return GameplayLayer::getInstance(); }
    // Each getter checks the link before it, so a caller tests just the last one: a null from
    // ball() covers a missing pitch view, a missing actors' layer and a missing ball alike.
    static BowlingViewLayer* actors() { return pitch() ? pitch()->getActors() : nullptr; }
    static BowlingBall* ball() { return actors() ? actors()->bowlingBall : nullptr; }
    static Bowler* bowler() { return actors() ? actors()->bowler : nullptr; }
    static CanvasLayer* canvas() { return pitch() ? pitch()->getCanvas() : nullptr; }
    // Looks at the panel pointer alone and does not ask the overlay whether a tutorial was
    // created; tutorialCreated below answers that from the overlay's own flag.
    static GameTutorial* tutorial() { return canvas() ? canvas()->panels().gameTutorial : nullptr; }

public:
    float ballcycleTime() const override { return pitch() ? pitch()->getBallcycleUpdatetime() : 0; }
    float ballUpdateStartTime() const override
    {
        return pitch() ? pitch()->getBallUpdateStartTime() : 0;
    }
    void playShot(float v, float d, float e) override
    {
        // The three floats share one type, so swapping them would still compile; keep the order
        // the pitch view takes.
        if (pitch())
            pitch()->playShot(v, d, e);
    }
    bool isFreeHit() const override { return pitch() && pitch()->getIsFreeHit(); }
    bool isNoBall() const override { return pitch() && pitch()->getIsNoBall(); }
    void setIsLastBallOut(bool out, int type) override
    {
        if (pitch())
            pitch()->setIsLastBallOut(out, type);
    }
    int totalBallsBowled() const override { return pitch() ? pitch()->getTotalBallsBowled() : 0; }
    int totalWickets() const override { return pitch() ? pitch()->getTotalWickets() : 0; }
    int totalRuns() const override { return pitch() ? pitch()->getTotalruns() : 0; }
    int currentOverRuns() const override { return pitch() ? pitch()->getCurrentOverRuns() : 0; }
    int lastWicketBall() const override { return pitch() ? pitch()->getLastwicketBall() : 0; }
    void setBatsmanCelebrationId(int id) override
    {
        if (pitch())
            pitch()->setBatsmanCelebrationId(id);
    }
    // The fallback here is -1, not the 0 that the counters above use.
    int fielderId(int i) const override { return pitch() ? pitch()->getFielderId(i) : -1; }
    void enableCameraNavigation(bool on) override
    {
        if (pitch())
            pitch()->enableCameraNavigation(on);
    }
    void changeGameView(int view) override
    {
        if (pitch())
            pitch()->changeGameView(view);
    }
    // May be null, so a caller has to test the pointer, and should ask again rather than keep it
    // beyond the match scene.
    Batsman* batsman() const override { return actors() ? actors()->batsman : nullptr; }

    engine::Vec2 perfectBallPosition() const override
    {
        // With no ball the caller gets a default-built point, which by itself cannot be told from
        // a real position with the same coordinates.
        return ball() ? ball()->getPerfectBallPosition() : engine::Vec2();
    }
    float timeToReachBatsman() const override
    {
        return ball() ? ball()->getTimeToReachBatsman() : 0;
    }
    bool isAnimationPlayed() const override { return ball() && ball()->getIsAnimationPlayed(); }
    bool canHitWicket() const override { return ball() && ball()->getCanHitWicket(); }
    bool isTossBall() const override { return ball() && ball()->getIsTossBall(); }
    float ballHeight() const override { return ball() ? ball()->getBallHeight() : 0; }
    engine::Vec2 ballPosition() const override
    {
        return ball() ? ball()->getPosition() : engine::Vec2();
    }
    void setCanHitShot(bool b) override
    {
        if (ball())
            ball()->setCanHitShot(b);
    }
    void setCanPlayAnimation(bool b) override
    {
        if (ball())
            ball()->setCanPlayAnimation(b);
    }
    void setPadCollision(bool b) override
    {
        if (ball())
            ball()->setPadCollision(b);
    }
    void setCanAppealLbw(bool b) override
    {
        if (ball())
            ball()->setCanAppealLbw(b);
    }
    void setIsLbwBowl(bool b) override
    {
        if (ball())
            ball()->setIsLbwBowl(b);
    }
    void setLateShot() override
    {
        if (ball())
            ball()->setLateShot();
    }
    void enableUpdateAfterShot(float speed, float elevation) override
    {
        if (ball())
            ball()->enableUpdateAfterShot(speed, elevation);
    }
    void setMultiplayerParametersRecieved(int pad, int appeal, int lbw, int wide) override
    {
        // Four ints in a row: a changed order would compile and set the wrong values on the ball.
        if (ball())
            ball()->setMultiplayerParametersRecieved(pad, appeal, lbw, wide);
    }

    int currentBowlerId() const override { return bowler() ? bowler()->getCurrentBowlerId() : 0; }
    float bowlerAvg() const override { return bowler() ? bowler()->getBowlerAvg() : 0; }
    void playLbwAnimation() override
    {
        if (bowler())
            bowler()->playLbwAnimation();
    }

    bool tutorialCreated() const override { return canvas() && canvas()->getIsTutorialCreated(); }
    bool checkIsTutorialActive() const override
    {
        // This check belongs to the overlay, while tutorialActive below reads the tutorial panel's
        // own flag. The two are separate questions and need not agree.
        return canvas() && canvas()->checkIsTutorialActive();
    }
    bool tutorialActive() const override { return tutorial() && tutorial()->getIsTutorialActive(); }
    bool batsmanMoveTutorialActive() const override
    {
        return tutorial() && tutorial()->getIsBatsmanMoveTotorialActive();
    }
    bool loftTutorialActive() const override
    {
        return tutorial() && tutorial()->getIsLoftTutorialActive();
    }
    int batsmanMoveDirection() const override
    {
        // With no tutorial the direction is 1, the value the tutorial script uses for right, so
        // the answer is still a direction and not 0.
        return tutorial() ? tutorial()->getBatsmanMoveDirection() : 1;
    }
    void batsmanMoveTutorial(bool on) override
    {
        if (tutorial())
            tutorial()->batsmanMoveTutorial(on);
    }
    void enableLoftBtnTutorial(bool on) override
    {
        if (tutorial())
            tutorial()->enableLoftBtnTutorial(on);
    }
    void enableShotDirectionTutorial(bool on) override
    {
        if (tutorial())
            tutorial()->enableShotDirectionTutorial(on);
    }
    ScriptedTutorialShot tutorialShotParams() const override
    {
        // Left default-built when there is no tutorial. Otherwise the script's plain vector gets
        // its field names here: x 180, y 30 and z 1200 become direction 180, elevation 30 and
        // velocity 1200.
        ScriptedTutorialShot shot;
        if (tutorial())
        {
            const TutorialShotParams p = tutorial()->getCurrentShotParams();
            shot.direction = p.x;
            shot.elevation = p.y;
            shot.velocity = p.z;
        }
        return shot;
    }
    int tutorialBattingShot() const override
    {
        // The fallback 12 matches the one the flow host gives for the current shot when there is
        // no batsman; change them together.
        return tutorial() ? tutorial()->getCurrentBattingShot() : 12;
    }
    void setDebugInfo2(const std::string& text) override
    {
        if (canvas())
            canvas()->setDebugInfo2(text);
    }
    BatsmanTiming* batsmanTiming() const override
    {
        return canvas() ? canvas()->panels().batsmanTiming : nullptr;
    }
    void updateScorebar() override
    {
        // The overlay can be there while its panel slot is still null, before the panels are
        // created or when creating one failed, so both are tested.
        if (canvas() && canvas()->panels().scoreBar)
            canvas()->panels().scoreBar->updateScorebar();
    }
    void setCurrentFieldSetting(int set) override
    {
        if (canvas() && canvas()->panels().fieldSetting)
            canvas()->panels().fieldSetting->setCurrentFieldSetting(set);
    }
    void fieldBallUpdateWithFieldView() override
    {
        // The pitch view may have no field ball, hence the second test before the call.
        if (pitch() && pitch()->getFieldBall())
            pitch()->getFieldBall()->updateWithFieldView();
    }
    int firstChaserIndex() const override
    {
        // Read straight from the field manager's singleton, not through the pitch view, so no
        // fallback applies here.
        return FeilderManager::getInstance()->firstChaserIndex;
    }
};

}  // namespace

const BattingMatches& runningBattingMatches()
{
    // Both statics are built on the first call and then kept, so later calls return the same
    // pointers; bindingsInPlace relies on that when it compares them. The match must be declared
    // first because the set is made from it.
    static RunningMatch match;
    static const BattingMatches matches = battingMatchesOf(match);
    return matches;
}
