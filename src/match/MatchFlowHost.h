#pragma once
// What the match flow asks of the rest of the match (the pitch view's ball
// cycle and counters, the figures, the field view, the controls and the score
// panels), one port for each part that asks: the overlay, the autoplay panel,
// the tutorial, the pause panel, and the help screen with the confirmation
// menu. They reach the match only through these ports, so they can be built
// and tested on their own; the match binding (bindings/GameFlowHost.cpp)
// forwards each call to the real class of the same name. A call with no host
// installed is logged (once until a set is installed again) and gets the plain
// defaults.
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

// What the overlay (CanvasLayer and the panels it builds itself) asks: its
// panels made by the match, the pitch view's ball cycle and counters, the
// figures, the field view, the controls, the score panels and the pickers.
class MatchFlowHost
{
public:
    virtual ~MatchFlowHost() = default;
    // Creates and adds the overlay's panels that other parts of the match
    // make, storing them in the overlay's fields: group 0 the score bar,
    // bowling and batting controls, timing meter, field setting, the two
    // pickers, run strip and scorecard (hidden); group 1 (after the pause,
    // options and autoplay panels) the end-of-over panel (hidden).
    virtual void createPanels(CanvasLayer&, int /*group*/) = 0;
    // The overlay is going: the host drops its pointer to it.
    virtual void forgetOverlay(CanvasLayer*) = 0;
    virtual bool getIsPauseGameplayUpdate() = 0;
    virtual void setPauseGameplayUpdate(bool) = 0;
    virtual int getCurrentGameplayState() = 0;
    virtual void setPauseState(int) = 0;
    virtual void resetBallcycle() = 0;
    virtual void startGameplay() = 0;
    virtual void resetGameplayLayer() = 0;
    virtual void updateGameScore(int) = 0;
    virtual void setIsNoBall(bool) = 0;
    virtual void setWideBall(bool) = 0;
    virtual bool getIsLastBallOut() = 0;
    virtual void setIsLastBallOut(bool, int) = 0;
    // Online, the bowling side: the ball's dismissal as the peer's outcome
    // gives it, booked once whatever the own flight booked.
    virtual void settleLastBallOut(bool /*out*/, int /*outType*/) = 0;
    virtual void setLastballOut(bool) = 0;
    virtual int getTotalruns() = 0;
    virtual int getTotalBallsBowled() = 0;
    virtual int getTotalWickets() = 0;
    virtual int getTotalExtras() = 0;
    // Online, the bowling side takes the batting side's innings totals.
    virtual void setTotals(int /*runs*/, int /*balls*/, int /*wickets*/) = 0;
    virtual void onOverCompleted() = 0;
    virtual int getBatsmanCelebrationId() = 0;
    virtual void playEmpireAnimation(int) = 0;
    virtual void setBatsmanOut() = 0;
    virtual void changeStrike() = 0;
    virtual void resetBatsmanRms() = 0;
    virtual bool loadBatsman() = 0;
    virtual void loadBowler() = 0;
    virtual int getCurrentBatsmanShot() = 0;
    virtual void disableFieldSystem() = 0;
    virtual void runnerReset() = 0;
    virtual void runnerUpdate() = 0;
    virtual void showBatsmanRunning(bool) = 0;
    virtual void setRunnerPause(bool) = 0;
    virtual void resetRunners() = 0;
    virtual void startAiRunning() = 0;
    virtual void resetFieldSettings() = 0;
    virtual void enableFieldSettings(bool) = 0;
    virtual void enableFieldTouch() = 0;
    virtual void setCurrentFieldSetting(int) = 0;
    virtual void showFieldSettingPanel(bool) = 0;
    virtual void updateBowlingControls() = 0;
    virtual void resetBowlingControls() = 0;
    virtual void enableBowlingWicketSide(bool) = 0;
    virtual void resetLoftShots() = 0;
    virtual void enableBattingControls(bool) = 0;
    virtual void disableBattingControls(bool) = 0;
    virtual void resetBatsmanTiming() = 0;
    virtual void resetScoreBar() = 0;
    virtual void enableScoreBar(bool) = 0;
    virtual void updateScorebar() = 0;
    virtual void showTarget(bool) = 0;
    virtual void updateScorecard(int, int) = 0;
    virtual void enableEndoftheOver() = 0;
    virtual void hideEndofTheOver() = 0;
    virtual void loadPlayerDetails() = 0;
    virtual void batsmanPickerDisableTouch(bool) = 0;
    virtual void enableBatsmanSelection() = 0;
    // Puts the squad's player into a crease slot, as the peer's new-batsman message does.
    virtual void selecteNewMultiplayerBatsman(int, int, int) = 0;
    virtual void loadBatsmanSelection() = 0;
    virtual void resetBatsmanSelection() = 0;
    virtual void updateBatsmanSelection() = 0;
    virtual void showBatsmanPicker(bool) = 0;
    virtual void loadBowlerSelection() = 0;
    virtual void bowlerPickerDisableTouch(bool) = 0;
    virtual void enableBowlerSelection() = 0;
    virtual void selectNewAiBowler() = 0;
    virtual void updateBowlerSelection() = 0;
    virtual void showBowlerPicker(bool) = 0;
    // Online, at each innings start (after the toss and after the break): the
    // bowler, the batsman, the field view's icons and running pair, the score
    // bar's side label, the keeper and the bowler picker switch to the sides
    // now batting and fielding, in that order. `clearCrease` empties the
    // batsman's crease.
    virtual void changeOnlineInnings(bool /*clearCrease*/) = 0;
};

// What the autoplay panel asks as it plays the user's overs out: the ball cycle,
// the counters and the ball's booking, the crease and the bowler, the pickers.
class AutoplayHost
{
public:
    virtual ~AutoplayHost() = default;
    virtual void setPauseGameplayUpdate(bool) = 0;
    virtual void setPauseState(int) = 0;
    virtual void resetBallcycle() = 0;
    virtual void updateAutoplay(bool) = 0;
    virtual void updateGameScore(int) = 0;
    virtual void setIsNoBall(bool) = 0;
    virtual void setWideBall(bool) = 0;
    virtual void setIsLastBallOut(bool, int) = 0;
    virtual int getTotalruns() = 0;
    virtual int getTotalBallsBowled() = 0;
    virtual int getTotalWickets() = 0;
    virtual int getCurrentOverRuns() = 0;
    virtual int getCurrentOverWkts() = 0;
    virtual void onOverCompleted() = 0;
    virtual void setBatsmanOut() = 0;
    virtual float getGuessFactor() = 0;
    virtual CreaseBatsman getCurrentBatsmanDetails(int) = 0;
    virtual int getCurrentStrike() = 0;
    virtual std::string getBowlerName() = 0;
    virtual void updateScorebar() = 0;
    virtual void autoplayBatsmanSelection() = 0;
    virtual void selectNewAiBowler() = 0;
};

// What the tutorial asks: the pause, the pitch marker, the batsman's hand, the
// field-setting map, the bowling tutorial's controls and the score bar.
class TutorialHost
{
public:
    virtual ~TutorialHost() = default;
    virtual void setPauseGameplayUpdate(bool) = 0;
    // The user has dragged the pitch marker during this ball.
    virtual bool getIsPitchPointerMoved() = 0;
    virtual bool getIsRightHandBatsman() = 0;
    virtual void showFieldSettingPanel(bool) = 0;
    virtual void enableBowlingTutorial(bool) = 0;
    virtual void enableScoreBar(bool) = 0;
};

// What the pause panel asks: the pause, the field-setting map and the scorecard.
class PausePanelHost
{
public:
    virtual ~PausePanelHost() = default;
    virtual void setPauseGameplayUpdate(bool) = 0;
    virtual void setPauseState(int) = 0;
    virtual void showFieldSettingPanel(bool) = 0;
    virtual void updateScorecard(int, int) = 0;
};

// What the help screen and the confirmation menu ask: the pause state they hand back.
class MenuPauseHost
{
public:
    virtual ~MenuPauseHost() = default;
    virtual void setPauseState(int) = 0;
};

// The plain answers with no match around the overlay; a test's host may
// build on them.
class MatchFlowDefaults : public MatchFlowHost,
                          public AutoplayHost,
                          public TutorialHost,
                          public PausePanelHost,
                          public MenuPauseHost
{
public:
    void createPanels(CanvasLayer&, int /*group*/) override {}
    void forgetOverlay(CanvasLayer*) override {}
    bool getIsPauseGameplayUpdate() override { return false; }
    void setPauseGameplayUpdate(bool) override {}
    int getCurrentGameplayState() override { return 0; }
    void setPauseState(int) override {}
    void resetBallcycle() override {}
    void startGameplay() override {}
    void resetGameplayLayer() override {}
    void updateGameScore(int) override {}
    void setIsNoBall(bool) override {}
    void setWideBall(bool) override {}
    bool getIsLastBallOut() override { return false; }
    void setIsLastBallOut(bool, int) override {}
    void settleLastBallOut(bool /*out*/, int /*outType*/) override {}
    void setLastballOut(bool) override {}
    int getTotalruns() override { return 0; }
    int getTotalBallsBowled() override { return 0; }
    int getTotalWickets() override { return 0; }
    int getTotalExtras() override { return 0; }
    void setTotals(int /*runs*/, int /*balls*/, int /*wickets*/) override {}
    void onOverCompleted() override {}
    int getBatsmanCelebrationId() override { return -1; }
    void playEmpireAnimation(int) override {}
    void setBatsmanOut() override {}
    void changeStrike() override {}
    void resetBatsmanRms() override {}
    bool loadBatsman() override { return true; }
    void loadBowler() override {}
    int getCurrentBatsmanShot() override { return 12; }
    void disableFieldSystem() override {}
    void runnerReset() override {}
    void runnerUpdate() override {}
    void showBatsmanRunning(bool) override {}
    void setRunnerPause(bool) override {}
    void resetRunners() override {}
    void startAiRunning() override {}
    void resetFieldSettings() override {}
    void enableFieldSettings(bool) override {}
    void enableFieldTouch() override {}
    void setCurrentFieldSetting(int) override {}
    void showFieldSettingPanel(bool) override {}
    void updateBowlingControls() override {}
    void resetBowlingControls() override {}
    void enableBowlingWicketSide(bool) override {}
    void resetLoftShots() override {}
    void enableBattingControls(bool) override {}
    void disableBattingControls(bool) override {}
    void resetBatsmanTiming() override {}
    void resetScoreBar() override {}
    void enableScoreBar(bool) override {}
    void updateScorebar() override {}
    void showTarget(bool) override {}
    void updateScorecard(int, int) override {}
    void enableEndoftheOver() override {}
    void hideEndofTheOver() override {}
    void loadPlayerDetails() override {}
    void batsmanPickerDisableTouch(bool) override {}
    void enableBatsmanSelection() override {}
    void selecteNewMultiplayerBatsman(int, int, int) override {}
    void loadBatsmanSelection() override {}
    void resetBatsmanSelection() override {}
    void updateBatsmanSelection() override {}
    void showBatsmanPicker(bool) override {}
    void loadBowlerSelection() override {}
    void bowlerPickerDisableTouch(bool) override {}
    void enableBowlerSelection() override {}
    void selectNewAiBowler() override {}
    void updateBowlerSelection() override {}
    void showBowlerPicker(bool) override {}
    void changeOnlineInnings(bool /*clearCrease*/) override {}
    void updateAutoplay(bool) override {}
    int getCurrentOverRuns() override { return 0; }
    int getCurrentOverWkts() override { return 0; }
    float getGuessFactor() override { return 0.0f; }
    CreaseBatsman getCurrentBatsmanDetails(int) override { return {}; }
    int getCurrentStrike() override { return 0; }
    std::string getBowlerName() override { return ""; }
    void autoplayBatsmanSelection() override {}
    bool getIsPitchPointerMoved() override { return false; }
    bool getIsRightHandBatsman() override { return true; }
    void enableBowlingTutorial(bool) override {}
};

// The match flow's ports, installed together (a null one is not installed).
struct FlowHosts
{
    MatchFlowHost* overlay = nullptr;
    AutoplayHost* autoplay = nullptr;
    TutorialHost* tutorial = nullptr;
    PausePanelHost* pausePanel = nullptr;
    MenuPauseHost* menus = nullptr;
};

// The set of ports answered by one object that implements them all.
template <class Host>
FlowHosts flowHostsOf(Host& host)
{
    return FlowHosts{&host, &host, &host, &host, &host};
}

// The port each part talks to: the installed one, else the logged defaults.
MatchFlowHost& flowHost();
AutoplayHost& autoplayHost();
TutorialHost& tutorialHost();
PausePanelHost& pausePanelHost();
MenuPauseHost& menuPauseHost();
// The match root installs its set, tests their own; an empty set removes it.
void installFlowHosts(const FlowHosts& hosts);
// The set installed (each null when none), and the overlay's port installed.
const FlowHosts& installedFlowHosts();
MatchFlowHost* installedFlowHost();
