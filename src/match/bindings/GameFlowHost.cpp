// The match binding of the match flow's host: each call goes to the class
// that owns it.
#include <functional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldSetting.h"
#include "fielding/Ground.h"
#include "fielding/PitchRunner.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/MatchFlowHost.h"
#include "match/bindings/Bindings.h"
#include "play/Batsman.h"
#include "play/BatsmanTiming.h"
#include "play/BattingControls.h"
#include "play/Bowler.h"
#include "play/BowlingControls.h"
#include "play/Keeper.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreBar.h"
#include "scoring/ScoreCard.h"

namespace {
// The one watcher, shared by step, which calls it, and watchOnlineInningsSteps, which replaces it.
// It starts empty, and returning it by reference lets the setter assign to it.
std::function<void(const std::string&)>& inningsStepWatcher()
{
    static std::function<void(const std::string&)> watcher;
    return watcher;
}

// One object answers five interfaces. It reaches the game in two ways: the pitch view and its
// figures are looked up through the singleton on each call, while the panels are reached through
// the overlay remembered by createPanels. Until that has run, the panel calls do nothing even if a
// pitch view exists. As in the other bindings, a missing target means a dropped command or a
// fallback answer.
class GameFlowHost final : public MatchFlowHost,
                           public AutoplayHost,
                           public TutorialHost,
                           public PausePanelHost,
                           public MenuPauseHost
{
public:
    void createPanels(CanvasLayer& canvas, int group) override
    {
        // Remembered before any panel is made, as the panel getters below all start from it.
        overlay = &canvas;
        // The panels come in two groups: 0 makes the nine that play needs, and any other number
        // makes just the end-of-over panel.
        if (group == 0)
        {
            // The slot is filled before add runs, so a failed creation leaves null there, and the
            // calls that use that panel later skip it.
            canvas.panels().scoreBar = ScoreBar::create();
            add(canvas, canvas.panels().scoreBar, true);
            canvas.panels().bowlingControls = BowlingControls::create();
            // The last argument is the starting visibility. Both sets of controls, the run strip
            // and the score card start hidden; the rest of this group starts visible.
            add(canvas, canvas.panels().bowlingControls, false);
            canvas.panels().battingControls = BattingControls::create();
            add(canvas, canvas.panels().battingControls, false);
            canvas.panels().batsmanTiming = BatsmanTiming::create();
            add(canvas, canvas.panels().batsmanTiming, true);
            canvas.panels().fieldSetting = FieldSetting::create();
            add(canvas, canvas.panels().fieldSetting, true);
            canvas.panels().bowlerSelection = BowlerSelectionState::create();
            add(canvas, canvas.panels().bowlerSelection, true);
            canvas.panels().batsmanSelection = BatsmanSelectionState::create();
            add(canvas, canvas.panels().batsmanSelection, true);
            canvas.panels().pitchRunner = PitchRunner::create();
            add(canvas, canvas.panels().pitchRunner, false);
            canvas.panels().scoreCard = ScoreCard::create();
            add(canvas, canvas.panels().scoreCard, false);
        }
        else
        {
            // Filled by this group alone, so enableEndoftheOver and hideEndofTheOver do nothing
            // until it has been made.
            canvas.panels().endOfTheOver = EndOfTheOver::create();
            add(canvas, canvas.panels().endOfTheOver, false);
        }
    }
    void forgetOverlay(CanvasLayer* canvas) override
    {
        // Compares first, so that the teardown of an old overlay cannot clear the pointer to a
        // newer one that createPanels has already stored.
        if (overlay == canvas)
            overlay = nullptr;
    }

    // ---- pitch view: ball cycle ----------------------------------------------------
    bool getIsPauseGameplayUpdate() override
    {
        return pitch() ? pitch()->getIsPauseGameplayUpdate() : false;
    }
    void setPauseGameplayUpdate(bool pause) override
    {
        // Looks the pitch view up once and uses that same pointer for both the test and the call;
        // the commands below follow this pattern.
        if (GameplayLayer* g = pitch())
            g->setPauseGameplayUpdate(pause);
    }
    int getCurrentGameplayState() override
    {
        // The fallback is 0 here but -1 in the bowling binding, so a caller cannot tell a missing
        // pitch view from state 0.
        return pitch() ? pitch()->getCurrentGameplayState() : 0;
    }
    void setPauseState(int state) override
    {
        if (GameplayLayer* g = pitch())
            g->setPauseState(state);
    }
    void resetBallcycle() override
    {
        if (GameplayLayer* g = pitch())
            g->resetBallcycle();
    }
    void startGameplay() override
    {
        if (GameplayLayer* g = pitch())
            g->startGameplay();
    }
    void resetGameplayLayer() override
    {
        if (GameplayLayer* g = pitch())
            g->resetGameplayLayer();
    }
    void updateAutoplay(bool innings) override
    {
        if (GameplayLayer* g = pitch())
            g->updateAutoplay(innings);
    }
    bool getIsPitchPointerMoved() override
    {
        return pitch() ? pitch()->getIsPitchPointerMoved() : false;
    }

    // ---- pitch view: counters -------------------------------------------------------
    void updateGameScore(int runs) override
    {
        if (GameplayLayer* g = pitch())
            g->updateGameScore(runs);
    }
    void setIsNoBall(bool noBall) override
    {
        if (GameplayLayer* g = pitch())
            g->setIsNoBall(noBall);
    }
    void setWideBall(bool wide) override
    {
        if (GameplayLayer* g = pitch())
            g->setWideBall(wide);
    }
    bool getIsLastBallOut() override { return pitch() && pitch()->getIsLastBallOut(); }
    void setIsLastBallOut(bool out, int type) override
    {
        if (GameplayLayer* g = pitch())
            g->setIsLastBallOut(out, type);
    }
    void settleLastBallOut(bool out, int type) override
    {
        // The pitch view has three calls with close names: setIsLastBallOut, settleLastBallOut and
        // setLastballOut. Each is passed on to its own namesake, so they must not be swapped or
        // merged here.
        if (GameplayLayer* g = pitch())
            g->settleLastBallOut(out, type);
    }
    void setLastballOut(bool out) override
    {
        if (GameplayLayer* g = pitch())
            g->setLastballOut(out);
    }
    int getTotalruns() override { return pitch() ? pitch()->getTotalruns() : 0; }
    int getTotalBallsBowled() override { return pitch() ? pitch()->getTotalBallsBowled() : 0; }
    int getTotalWickets() override { return pitch() ? pitch()->getTotalWickets() : 0; }
    int getTotalExtras() override { return pitch() ? pitch()->getTotalExtras() : 0; }
    void setTotals(int runs, int balls, int wickets) override
    {
        // One test covers the three setters, so either all the totals are written or none is.
        // Extras are not part of this call and keep their value.
        if (GameplayLayer* g = pitch())
        {
            g->setTotalRuns(runs);
            g->setTotalBalls(balls);
            g->setTotalWicket(wickets);
        }
    }
    int getCurrentOverRuns() override { return pitch() ? pitch()->getCurrentOverRuns() : 0; }
    int getCurrentOverWkts() override { return pitch() ? pitch()->getCurrentOverWkts() : 0; }
    void onOverCompleted() override
    {
        if (GameplayLayer* g = pitch())
            g->onOverCompleted();
    }
    int getBatsmanCelebrationId() override
    {
        // With no pitch view the id is -1, not 0.
        return pitch() ? pitch()->getBatsmanCelebrationId() : -1;
    }

    // ---- figures --------------------------------------------------------------------
    void playEmpireAnimation(int movement) override
    {
        // The umpire's movement goes to the actors' layer, not to one of its figures, so it needs
        // no batsman or bowler.
        if (BowlingViewLayer* a = actors())
            a->playEmpireAnimation(movement);
    }
    void setBatsmanOut() override
    {
        if (Batsman* b = batsman())
            b->setBatsmanOut();
    }
    void changeStrike() override
    {
        if (Batsman* b = batsman())
            b->changeStrike();
    }
    void resetBatsmanRms() override
    {
        if (Batsman* b = batsman())
            b->resetBatsmanRms();
    }
    // With no batsman the answer is true, unlike the other yes-or-no questions that fall back to
    // false, so keep this when tidying the fallbacks.
    bool loadBatsman() override { return batsman() ? batsman()->loadBatsman() : true; }
    void loadBowler() override
    {
        if (Bowler* b = bowler())
            b->loadBowler();
    }
    float getGuessFactor() override { return batsman() ? batsman()->getGuessFactor() : 0.0f; }
    CreaseBatsman getCurrentBatsmanDetails(int slot) override
    {
        // Starts default-built and is returned like that when there is no batsman. Otherwise just
        // the id, the name and the runs are copied, which spares the flow from knowing the
        // batsman's own record type.
        CreaseBatsman c;
        if (Batsman* b = batsman())
        {
            const BatsmanAtts atts = b->getCurrentBatsmanDetails(slot);
            c.playerId = atts.playerId;
            c.name = atts.name;
            c.runs = atts.runs;
        }
        return c;
    }
    int getCurrentStrike() override { return batsman() ? batsman()->getCurrentStrike() : 0; }
    bool getIsRightHandBatsman() override
    {
        // A missing batsman counts as right-handed, the hand for which the tutorial's deliveries
        // are authored.
        return batsman() ? batsman()->getIsRightHandBatsman() : true;
    }
    int getCurrentBatsmanShot() override
    {
        // The same fallback, 12, as tutorialBattingShot in the batting binding.
        return batsman() ? batsman()->getCurrentBatsmanShot() : 12;
    }
    std::string getBowlerName() override { return bowler() ? bowler()->getBowlerName() : ""; }

    // ---- field view, run strip, field setting ------------------------------------------
    void disableFieldSystem() override { FeilderManager::getInstance()->DisbaleFeildSystem(); }
    void runnerReset() override
    {
        // The run strip is a panel of the overlay, not part of the pitch view, so these calls
        // depend on createPanels having run.
        if (PitchRunner* r = runner())
            r->reset();
    }
    void runnerUpdate() override
    {
        if (PitchRunner* r = runner())
            r->update();
    }
    void showBatsmanRunning(bool show) override
    {
        if (PitchRunner* r = runner())
            r->showBatsmanRunning(show);
    }
    void setRunnerPause(bool pause) override
    {
        if (PitchRunner* r = runner())
            r->setPauseEnable(pause);
    }
    void resetRunners() override
    {
        if (PitchRunner* r = runner())
            r->resetRunners();
    }
    void startAiRunning() override
    {
        if (PitchRunner* r = runner())
            r->startAiRunning();
    }
    void resetFieldSettings() override
    {
        if (FieldSetting* f = field())
            f->resetFieldSettings();
    }
    void enableFieldSettings(bool on) override
    {
        if (FieldSetting* f = field())
            f->enableFieldSettings(on);
    }
    void enableFieldTouch() override
    {
        // There is no matching call here to turn touch off, and no flag to pass.
        if (FieldSetting* f = field())
            f->enableTouch();
    }
    void setCurrentFieldSetting(int set) override
    {
        if (FieldSetting* f = field())
            f->setCurrentFieldSetting(set);
    }
    void showFieldSettingPanel(bool show) override
    {
        // Changes the visibility and nothing else; enabling the settings and their touch are the
        // separate calls above.
        if (FieldSetting* f = field())
            f->setVisible(show);
    }

    // ---- controls ---------------------------------------------------------------------
    void updateBowlingControls() override
    {
        // The overlay must be tested first, as panels() is called on it. The panel is tested next
        // because its slot stays null until createPanels fills it.
        if (overlay && overlay->panels().bowlingControls)
            overlay->panels().bowlingControls->update();
    }
    void resetBowlingControls() override
    {
        if (overlay && overlay->panels().bowlingControls)
            overlay->panels().bowlingControls->resetBowlingControls();
    }
    void enableBowlingWicketSide(bool on) override
    {
        if (overlay && overlay->panels().bowlingControls)
            overlay->panels().bowlingControls->enableBowlingWicketSide(on);
    }
    void enableBowlingTutorial(bool show) override
    {
        if (overlay && overlay->panels().bowlingControls)
            overlay->panels().bowlingControls->enableBowlingTutorial(show);
    }
    void resetLoftShots() override
    {
        if (overlay && overlay->panels().battingControls)
            overlay->panels().battingControls->resetLoftShots();
    }
    void enableBattingControls(bool on) override
    {
        // Passes its flag on as it is, as disableBattingControls below does with the opposite
        // sense: true enables here and disables there. They are two different calls on the panel,
        // so neither may be written as the other with the flag turned round.
        if (overlay && overlay->panels().battingControls)
            overlay->panels().battingControls->enableBattingControls(on);
    }
    void disableBattingControls(bool off) override
    {
        if (overlay && overlay->panels().battingControls)
            overlay->panels().battingControls->disableBattingControls(off);
    }
    void resetBatsmanTiming() override
    {
        if (overlay && overlay->panels().batsmanTiming)
            overlay->panels().batsmanTiming->resetBatsmanTiming();
    }

    // ---- score panels and pickers ---------------------------------------------------
    void resetScoreBar() override
    {
        if (ScoreBar* s = scoreBar())
            s->resetScoreBar();
    }
    void enableScoreBar(bool show) override
    {
        if (ScoreBar* s = scoreBar())
            s->enableScoreBar(show);
    }
    void updateScorebar() override
    {
        if (ScoreBar* s = scoreBar())
            s->updateScorebar();
    }
    void showTarget(bool show) override
    {
        if (ScoreBar* s = scoreBar())
            s->showTarget(show);
    }
    void updateScorecard(int from, int type) override
    {
        // Both arguments are ints, so swapping them would compile without a word.
        if (overlay && overlay->panels().scoreCard)
            overlay->panels().scoreCard->updateScorecard(from, type);
    }
    void enableEndoftheOver() override
    {
        if (overlay && overlay->panels().endOfTheOver)
            overlay->panels().endOfTheOver->enableEndoftheOver();
    }
    void hideEndofTheOver() override
    {
        if (overlay && overlay->panels().endOfTheOver)
            overlay->panels().endOfTheOver->hideEndofTheOver();
    }
    void loadPlayerDetails() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->loadPlayerDetails();
    }
    void batsmanPickerDisableTouch(bool off) override
    {
        // True means touch is off, here and in the bowler picker's call below.
        if (BatsmanSelectionState* p = batsmanPicker())
            p->disableTouch(off);
    }
    void selecteNewMultiplayerBatsman(int slot, int playerIndex, int strikeSlot) override
    {
        // Goes to the batsman, not to the picker, although it sits among the picker's calls: the
        // choice arrives ready made as three ints, whose order matters.
        if (Batsman* b = batsman())
            b->selecteNewMultiplayerBatsman(slot, playerIndex, strikeSlot);
    }
    void enableBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->enableBatsmanSelection();
    }
    void loadBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->loadBatsmanSelection();
    }
    void resetBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->resetBatsmanSelection();
    }
    void updateBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->updateBatsmanSelection();
    }
    void autoplayBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->autoplayBatsmanSelection();
    }
    void showBatsmanPicker(bool show) override
    {
        // Sets the visibility alone, without loading or resetting the picker; those are calls of
        // their own.
        if (BatsmanSelectionState* p = batsmanPicker())
            p->setVisible(show);
    }
    void loadBowlerSelection() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->loadBowlerSelection();
    }
    void bowlerPickerDisableTouch(bool off) override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->disableTouch(off);
    }
    void enableBowlerSelection() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->enableBowlerSelection();
    }
    void selectNewAiBowler() override
    {
        // The picker makes the computer's choice too, so it must have been created even when
        // nobody is to pick by hand.
        if (BowlerSelectionState* p = bowlerPicker())
            p->selectNewAiBowler();
    }
    void updateBowlerSelection() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->updateBowlerSelection();
    }
    void showBowlerPicker(bool show) override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->setVisible(show);
    }

    // ---- online innings start ------------------------------------------------------
    void changeOnlineInnings(bool clearCrease) override
    {
        // The six steps run in this order, and the watcher hears their names in the same order, so
        // moving or renaming one changes what it reports. Each target is tested inside its step,
        // so a missing bowler still has its step reported, though nothing was changed.
        step("Bowler::changeInnings", [] {
            if (Bowler* b = bowler())
                b->changeInnings();
        });
        // The flag is captured by value and concerns the batsman alone; the other five steps take
        // no setting.
        step("Batsman::changeInnings", [clearCrease] {
            if (Batsman* b = batsman())
                b->changeInnings(clearCrease);
        });
        step("Ground::changeInnings", [] {
            // The ground is reached from the pitch view, which may itself be missing, so the
            // conditional keeps getGround from being called on null.
            if (Ground* g = pitch() ? pitch()->getGround() : nullptr)
                g->changeInnings();
        });
        // Captures this because the score bar is found through the overlay field; the steps that
        // use the static getters need no capture.
        step("ScoreBar::changeInnings_scorebar", [this] {
            if (ScoreBar* s = scoreBar())
                s->changeInnings_scorebar();
        });
        step("Keeper::changeInnings_keeper", [] {
            if (Keeper* k = actors() ? actors()->keeper : nullptr)
                k->changeInnings_keeper();
        });
        // Last of the six, and the only picker among them: the batsman picker is not touched by
        // this change.
        step("BowlerSelectionState::changeInnings_bowlerSelection", [this] {
            if (BowlerSelectionState* p = bowlerPicker())
                p->changeInnings_bowlerSelection();
        });
    }

private:
    // One step of the online innings change, told to the watcher when one is set.
    template <typename Step>
    static void step(const char* name, Step&& run)
    {
        // The step runs before its name is reported, so when the watcher is called that step is
        // already done.
        run();
        // Calling an empty std::function throws, so with no watcher set the report has to be
        // skipped.
        if (inningsStepWatcher())
            inningsStepWatcher()(name);
    }
    static void add(CanvasLayer& canvas, engine::Node* panel, bool visible)
    {
        // A panel that could not be made is logged and left out, and the match goes on without it.
        // The log line does not say which panel it was.
        if (!panel)
        {
            engine::log("CanvasLayer: a panel could not be created");
            return;
        }
        // Set before the panel joins the overlay, so a panel meant to start hidden is never a
        // visible child.
        panel->setVisible(visible);
        canvas.addChild(panel);
    }
    // Asked for on each call and not stored, as the pitch view belongs to a match scene while this
    // host lives on between matches.
    static GameplayLayer* pitch() { return GameplayLayer::getInstance(); }
    static BowlingViewLayer* actors() { return pitch() ? pitch()->getActors() : nullptr; }
    static Batsman* batsman()
    {
        // Kept in a local so that the layer tested is the layer read.
        BowlingViewLayer* a = actors();
        return a ? a->batsman : nullptr;
    }
    static Bowler* bowler()
    {
        BowlingViewLayer* a = actors();
        return a ? a->bowler : nullptr;
    }
    // Not static, unlike the getters above, since this one and the four below read the overlay
    // field.
    PitchRunner* runner() const { return overlay ? overlay->panels().pitchRunner : nullptr; }
    FieldSetting* field() const { return overlay ? overlay->panels().fieldSetting : nullptr; }
    ScoreBar* scoreBar() const { return overlay ? overlay->panels().scoreBar : nullptr; }
    BatsmanSelectionState* batsmanPicker() const
    {
        // Null until createPanels has made group 0, and again once forgetOverlay has run.
        return overlay ? overlay->panels().batsmanSelection : nullptr;
    }
    BowlerSelectionState* bowlerPicker() const
    {
        return overlay ? overlay->panels().bowlerSelection : nullptr;
    }

    // Not owned. Set by createPanels and cleared by forgetOverlay, which removeBindings calls
    // during the root's teardown; without that, this long-lived host would keep pointing at a
    // destroyed overlay.
    CanvasLayer* overlay = nullptr;
};
}  // namespace

void watchOnlineInningsSteps(std::function<void(const std::string&)> watcher)
{
    // Replaces the previous watcher, so there is one at a time. What the new one captures must
    // stay alive until it is replaced or an empty function is passed.
    inningsStepWatcher() = std::move(watcher);
}

const FlowHosts& gameFlowHosts()
{
    // The host is built on the first call and stays for the rest of the program, so its overlay
    // pointer carries over from one match to the next unless it is cleared. The set is made once
    // from it, which lets bindingsInPlace compare pointers.
    static GameFlowHost host;
    static const FlowHosts hosts = flowHostsOf(host);
    return hosts;
}
