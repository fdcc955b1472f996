// The match's binding of the field view: forwards each call of the field
// view's ports to the live match scene (the pitch view, its overlay, its actors).
#include "core/MainstateManager.h"
#include "fielding/FieldSetting.h"
#include "fielding/FieldingHost.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/MatchFlowHost.h"
#include "match/bindings/Bindings.h"
#include "play/Batsman.h"
#include "play/Bowler.h"
#include "play/BowlingControls.h"
#include "play/Keeper.h"
#include "play/PitchPointer.h"
#include "scoring/BowlerSelectionState.h"

namespace {
// Adapter with no data members of its own: each call looks its target up afresh through
// GameplayLayer::getInstance(), so one object can serve successive scenes without holding a stale
// pointer. When a link in the chain is null, commands do nothing and queries return a neutral
// value. Keep that pattern in new methods, because the callers get no other sign that the scene is
// absent.
class MatchFieldingHost final : public FielderHost,
                                public FieldBallHost,
                                public RunnerHost,
                                public FieldSettingHost,
                                public GroundHost
{
public:
    static GameplayLayer* pitch() { return GameplayLayer::getInstance(); }
    static CanvasLayer* canvas()
    {
        // The result is held in a local so that the pointer tested is the pointer used; the two
        // helpers below do the same.
        GameplayLayer* p = pitch();
        return p ? p->getCanvas() : nullptr;
    }
    static BowlingViewLayer* actors()
    {
        GameplayLayer* p = pitch();
        return p ? p->getActors() : nullptr;
    }
    static Batsman* batsman()
    {
        GameplayLayer* p = pitch();
        return p ? p->getBatsman() : nullptr;
    }

    void handleEvent(const BallOutcome& ball) override
    {
        if (CanvasLayer* c = canvas())
            c->handleEvent(ball);
    }
    void setSixCommentary(float d) override
    {
        if (CanvasLayer* c = canvas())
            c->setSixCommentary(d);
    }
    void setSixDistance(float d) override
    {
        if (CanvasLayer* c = canvas())
            c->setSixDistance(d);
    }
    void setCatchCommentary(float t) override
    {
        if (CanvasLayer* c = canvas())
            c->setCatchCommentary(t);
    }
    void setCatchTakenCommentary() override
    {
        if (CanvasLayer* c = canvas())
            c->setCatchTakenCommentary();
    }
    void setFieldingCommentary() override
    {
        if (CanvasLayer* c = canvas())
            c->setFieldingCommentary();
    }
    void setFourCommentary(int n) override
    {
        if (CanvasLayer* c = canvas())
            c->setFourCommentary(n);
    }
    bool checkIsTutorialActive() override
    {
        CanvasLayer* c = canvas();
        // Without an overlay the answer is false, so the field view carries on as if no tutorial
        // were running.
        return c && c->checkIsTutorialActive();
    }
    bool isBowlerPickerVisible() override
    {
        CanvasLayer* c = canvas();
        // The order of the tests matters: overlay, then panel pointer, then visibility. A panel
        // that exists but is hidden gives false, the same as no panel at all.
        return c && c->panels().bowlerSelection && c->panels().bowlerSelection->isVisible();
    }
    PitchRunner* getPitchRunner() override
    {
        CanvasLayer* c = canvas();
        // Null can mean either no overlay or an overlay whose panel slot is empty, so callers must
        // test the result.
        return c ? c->panels().pitchRunner : nullptr;
    }

    // With no pitch view this reports false, so the ball is treated as an ordinary delivery; the
    // free hit query below follows the same rule.
    bool getIsNoBall() override { return pitch() && pitch()->getIsNoBall(); }
    bool getIsFreeHit() override { return pitch() && pitch()->getIsFreeHit(); }
    void setIsLastBallOut(bool out, int type) override
    {
        if (GameplayLayer* p = pitch())
            p->setIsLastBallOut(out, type);
    }
    void setViewpointCenter(const engine::Vec2& p) override
    {
        if (GameplayLayer* g = pitch())
            g->setViewpointCenter(p);
    }
    void enableCameraNavigation(bool on) override
    {
        if (GameplayLayer* g = pitch())
            g->enableCameraNavigation(on);
    }
    void setPauseGameplayUpdate(bool pause) override
    {
        if (GameplayLayer* g = pitch())
            g->setPauseGameplayUpdate(pause);
    }
    bool getIsPauseGameplayUpdate() override
    {
        // A missing pitch view counts as not paused.
        return pitch() && pitch()->getIsPauseGameplayUpdate();
    }
    void updateFielderPositions() override
    {
        if (GameplayLayer* g = pitch())
            g->updateFielderPositions();
    }
    Ground* getGround() override { return pitch() ? pitch()->getGround() : nullptr; }
    engine::Sprite* getThrowBall() override { return pitch() ? pitch()->getThrowBall() : nullptr; }
    engine::Sprite* getThrowBallShadow() override
    {
        return pitch() ? pitch()->getThrowBallShadow() : nullptr;
    }
    // Shows or hides the figures and panels of the bowling view together. Each piece is tested
    // separately, so a missing keeper, for example, does not stop the bowler or the panels from
    // being switched.
    void showBowlingViewActors(bool show) override
    {
        if (Batsman* b = batsman())
            b->setVisible(show);
        if (BowlingViewLayer* a = actors())
        {
            if (a->keeper)
                a->keeper->setVisible(show);
            if (a->bowler)
                a->bowler->setVisible(show);
            if (a->umpireAnimation)
                a->umpireAnimation->setVisible(show);
        }
        if (CanvasLayer* c = canvas())
        {
            if (c->panels().fieldSetting)
                c->panels().fieldSetting->setVisible(show);
            // The batting test guards hiding as well as showing. While the user bats, show = false
            // hides the field setting panel above but leaves the bowling controls exactly as they
            // were, and show = true does not bring them up.
            if (c->panels().bowlingControls && !MainstateManager::getInstance()->getIsUserBatting())
                c->panels().bowlingControls->setVisible(show);
        }
        if (GameplayLayer* g = pitch())
            if (g->getPitchPointer())
                g->getPitchPointer()->setVisible(show);
    }

    int getCurrentBatsmanShot() override
    {
        Batsman* b = batsman();
        // The named default stands in when there is no batsman, so the caller still receives a
        // shot value and needs no null case.
        return b ? b->getCurrentBatsmanShot() : kDefaultBatsmanShot;
    }
    float getGuessFactor() override
    {
        Batsman* b = batsman();
        return b ? b->getGuessFactor() : 0.0f;
    }
    bool getIsRightHandBatsman() override
    {
        Batsman* b = batsman();
        // No batsman is reported as right-handed, which keeps any left and right mirroring based
        // on this answer in its default state.
        return b ? b->getIsRightHandBatsman() : true;
    }
    float getPerfectBowlerThrowTime() override
    {
        BowlingViewLayer* a = actors();
        // The && binds tighter than the ?:, so both the actor layer and its bowler must exist
        // before the live time is read; if either is null the default time is returned.
        return a && a->bowler ? a->bowler->getPerfectBowlerThrowTime() : kDefaultBowlerThrowTime;
    }
    bool getIsSpinSelected() override
    {
        CanvasLayer* c = canvas();
        // False covers three cases: no overlay, no bowling controls, or controls with spin not
        // selected.
        return c && c->panels().bowlingControls && c->panels().bowlingControls->getIsSpinSelected();
    }
    void enableBowlingWicketSide(bool on) override
    {
        if (CanvasLayer* c = canvas())
            if (c->panels().bowlingControls)
                c->panels().bowlingControls->enableBowlingWicketSide(on);
    }
};
}  // namespace

// Hands out the single set of ports for the field view. Both objects are built on the first call
// and live until the program ends, so the returned reference stays valid between matches.
const FieldingHosts& matchFieldingHosts()
{
    // Must be declared before hosts, which is built from it. Being static also means that anything
    // in hosts that refers back to this object stays valid after the function returns.
    static MatchFieldingHost host;
    static const FieldingHosts hosts = fieldingHostsOf(host);
    return hosts;
}
