#pragma once
// What the match flow (the overlay and its pause, confirmation, options,
// autoplay and tutorial panels) asks of the rest of the match: the pitch
// view's ball cycle and counters, the figures, the field view, the controls
// and the score panels. The overlay reaches them only through this interface,
// so it can be built and tested on its own; the match binding
// (bindings/GameFlowHost.cpp) forwards each call to the real class of the same
// name. A call with no host installed is logged (once until a host is
// installed again) and gets the plain defaults below.
//
// Panels that the overlay holds as children (score bar, scorecard, pickers,
// controls, run strip, field setting, end-of-over panel) are created by the
// host's createPanels, in the overlay's order, into the overlay's fields.
#include <string>

#include "engine/Types.h"
#include "play/BallOutcome.h"

class CanvasLayer;

// A batsman at the crease, as the autoplay panel and the celebration show him.
struct CreaseBatsman
{
    int playerId = -1;
    std::string name;
    int runs = 0;
};

class MatchFlowHost
{
public:
    virtual ~MatchFlowHost() = default;

    // ---- the overlay's own panels (children of the overlay) ---------------------
    // Creates and adds the overlay's panels that other parts of the match
    // make, storing them in the overlay's fields: group 0 the score bar,
    // bowling and batting controls, timing meter, field setting, the two
    // pickers, run strip and scorecard (hidden); group 1 (after the pause,
    // options and autoplay panels) the end-of-over panel (hidden).
    virtual void createPanels(CanvasLayer&, int /*group*/) {}
    // The overlay is going: the host drops its pointer to it.
    virtual void forgetOverlay(CanvasLayer*) {}

    // ---- pitch view: ball cycle ----------------------------------------------------
    virtual bool pitchViewExists() { return false; }
    virtual bool getIsPauseGameplayUpdate() { return false; }
    virtual void setPauseGameplayUpdate(bool) {}
    virtual int getCurrentGameplayState() { return 0; }
    virtual void setPauseState(int) {}
    virtual int getPauseState() { return 0; }
    virtual void resetBallcycle() {}
    virtual void startGameplay() {}
    virtual void resetGameplayLayer() {}
    virtual void updateAutoplay(bool) {}
    // The user has dragged the pitch marker during this ball.
    virtual bool getIsPitchPointerMoved() { return false; }

    // ---- pitch view: counters --------------------------------------------------------
    virtual void updateGameScore(int) {}
    virtual void setIsNoBall(bool) {}
    virtual void setWideBall(bool) {}
    virtual bool getIsLastBallOut() { return false; }
    virtual void setIsLastBallOut(bool, int) {}
    // Online, the bowling side: the ball's dismissal as the peer's outcome
    // gives it, booked once whatever the own flight booked.
    virtual void settleLastBallOut(bool /*out*/, int /*outType*/) {}
    virtual void setLastballOut(bool) {}
    virtual int getTotalruns() { return 0; }
    virtual int getTotalBallsBowled() { return 0; }
    virtual int getTotalWickets() { return 0; }
    virtual int getTotalExtras() { return 0; }
    // Online, the bowling side takes the batting side's innings totals.
    virtual void setTotals(int /*runs*/, int /*balls*/, int /*wickets*/) {}
    virtual int getCurrentOverRuns() { return 0; }
    virtual int getCurrentOverWkts() { return 0; }
    virtual void onOverCompleted() {}
    virtual int getBatsmanCelebrationId() { return -1; }

    // ---- figures ---------------------------------------------------------------------
    virtual void playEmpireAnimation(int) {}
    virtual void setBatsmanOut() {}
    virtual void changeStrike() {}
    virtual void resetBatsmanRms() {}
    virtual bool loadBatsman() { return true; }
    virtual void loadBowler() {}
    virtual float getGuessFactor() { return 0.0f; }
    virtual CreaseBatsman getCurrentBatsmanDetails(int) { return {}; }
    virtual int getCurrentStrike() { return 0; }
    virtual bool getIsRightHandBatsman() { return true; }
    virtual int getCurrentBatsmanShot() { return 12; }
    virtual std::string getBowlerName() { return ""; }

    // ---- field view, run strip, field setting -----------------------------------------
    virtual void disableFieldSystem() {}
    virtual void runnerReset() {}
    virtual void runnerUpdate() {}
    virtual void showBatsmanRunning(bool) {}
    virtual void setRunnerPause(bool) {}
    virtual void resetRunners() {}
    virtual void startAiRunning() {}
    virtual void resetFieldSettings() {}
    virtual void enableFieldSettings(bool) {}
    virtual void enableFieldTouch() {}
    virtual void setCurrentFieldSetting(int) {}
    virtual void showFieldSettingPanel(bool) {}

    // ---- controls ----------------------------------------------------------------------
    virtual void updateBowlingControls() {}
    virtual void resetBowlingControls() {}
    virtual void enableBowlingWicketSide(bool) {}
    virtual void enableBowlingTutorial(bool) {}
    virtual void resetLoftShots() {}
    virtual void enableBattingControls(bool) {}
    virtual void disableBattingControls(bool) {}
    virtual void resetBatsmanTiming() {}

    // ---- score panels and pickers ------------------------------------------------------
    virtual void resetScoreBar() {}
    virtual void enableScoreBar(bool) {}
    virtual void updateScorebar() {}
    virtual void showTarget(bool) {}
    virtual void updateScorecard(int, int) {}
    virtual void enableEndoftheOver() {}
    virtual void hideEndofTheOver() {}
    virtual bool isEndOftheOverActive() { return false; }
    virtual void loadPlayerDetails() {}
    virtual void batsmanPickerDisableTouch(bool) {}
    virtual void enableBatsmanSelection() {}
    // Puts the squad's player into a crease slot, as the peer's new-batsman message does.
    virtual void selecteNewMultiplayerBatsman(int, int, int) {}
    virtual void loadBatsmanSelection() {}
    virtual void resetBatsmanSelection() {}
    virtual void updateBatsmanSelection() {}
    virtual void autoplayBatsmanSelection() {}
    virtual void showBatsmanPicker(bool) {}
    virtual void loadBowlerSelection() {}
    virtual void bowlerPickerDisableTouch(bool) {}
    virtual void enableBowlerSelection() {}
    virtual void selectNewAiBowler() {}
    virtual void updateBowlerSelection() {}
    virtual void showBowlerPicker(bool) {}

    // ---- online innings start --------------------------------------------------------
    // Online, at each innings start (after the toss and after the break): the
    // bowler, the batsman, the field view's icons and running pair, the score
    // bar's side label, the keeper and the bowler picker switch to the sides
    // now batting and fielding, in that order. `clearCrease` empties the
    // batsman's crease.
    virtual void changeOnlineInnings(bool /*clearCrease*/) {}
};

// The host in use: the installed one, else the logged defaults.
MatchFlowHost& flowHost();
// The match root installs its binding, tests their own; null removes it.
void installFlowHost(MatchFlowHost* host);
// The host installed, or null.
MatchFlowHost* installedFlowHost();
