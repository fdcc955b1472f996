// The overlay's start of an innings or a resumed match: the ball state
// cleared, the crease loaded, the pickers opened for what is still to pick
// and the controls shown.
#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "match/CanvasLayer.h"
#include "match/GameTutorial.h"
#include "match/MatchFlowHost.h"

using namespace engine;

void CanvasLayer::startCanvasLayer()
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    resetBallState();

    const bool userBatting = m->getIsUserBatting();
    // Online the crease is cleared unless the peer's new player came in already.
    const CreaseStart crease = loadCrease(!isNewPlayerSelected);
    isWaitingForPlayer = true;
    isNewPlayerSelected = false;
    battedLastInnings = false;
    refusedBowler = -1;
    nextOverBowlerTaken = false;
    host.resetRunners();
    const bool showPauseButton =
        userBatting ? openPickersUserBatting(crease) : openPickersUserBowling(crease);
    showStartControls(showPauseButton);
    log("end start canvas layer");
}

// Before the first ball of a start: no loft shots, the controls off, no last
// ball known, and the flow idle (online: waiting for the players).
void CanvasLayer::resetBallState()
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    host.resetLoftShots();
    host.enableBattingControls(false);
    host.enableFieldSettings(false);
    lastBall.eventId = BALL_EVENT_NOT_RECEIVED;
    isWaitingForLastBallEvent = false;
    sixMeter.stopCounting();
    resetUpdateCounter();
    if (isOnline())
    {
        mCurrentState = CANVAS_WAITING_FOR_PLAYER;
        m->currentMatchRms.isAvailable = false;
    }
    else
    {
        mCurrentState = CANVAS_IDLE;
    }
    eventId = BALL_EVENT_NONE;
}

// The players of the start: single play loads the stored bowler and batsmen
// and says what is still to pick; online the figures, icons, side label,
// keeper and bowler picker switch sides and both sides pick afresh.
CanvasLayer::CreaseStart CanvasLayer::loadCrease(bool clearOnlineCrease)
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    CreaseStart crease;
    crease.selectionPending = m->currentMatchRms.isSelectionPending;
    host.loadPlayerDetails();
    crease.newBowlerPending = m->currentMatchRms.newBowlerPending;

    if (isOnline())
    {
        host.changeOnlineInnings(clearOnlineCrease);
        crease.selectionPending = true;
        crease.newBowlerPending = false;
        crease.batsmenLoaded = true;
        mCurrentState = CANVAS_WAITING_FOR_PLAYER;
    }
    else
    {
        host.loadBowler();
        crease.batsmenLoaded = host.loadBatsman();
        host.loadBowlerSelection();
    }
    return crease;
}

// Nothing to pick at the start: both pickers closed and play running.
void CanvasLayer::closePickersAndPlay()
{
    MatchFlowHost& host = flowHost();
    host.showBatsmanPicker(false);
    host.showBowlerPicker(false);
    host.setPauseGameplayUpdate(false);
}

// The user bowls: the computer fills the crease and the user picks the bowler
// when a pick is pending. Says whether the pause button shows.
bool CanvasLayer::openPickersUserBowling(const CreaseStart& crease)
{
    MatchFlowHost& host = flowHost();
    bool showPauseButton = true;
    host.batsmanPickerDisableTouch(true);
    if (crease.newBowlerPending || !crease.batsmenLoaded)
    {
        // The computer fills both crease slots.
        host.enableBatsmanSelection();
        host.enableBatsmanSelection();
    }
    if (!crease.selectionPending)
    {
        closePickersAndPlay();
        host.bowlerPickerDisableTouch(true);
    }
    else
    {
        if (isTutorialCreated && held.gameTutorial)
            held.gameTutorial->enableBowlerSelection(true);
        host.enableBowlerSelection();
        host.showBatsmanPicker(false);
        host.setPauseGameplayUpdate(true);
        showPauseButton = false;
        host.showFieldSettingPanel(false);
    }
    return showPauseButton;
}

// The user bats: the batsman picker opens when a pick is pending and the
// computer picks its bowler when one is due. Says whether the pause button shows.
bool CanvasLayer::openPickersUserBatting(const CreaseStart& crease)
{
    MatchFlowHost& host = flowHost();
    bool showPauseButton = true;
    host.bowlerPickerDisableTouch(true);
    if (!crease.selectionPending)
    {
        closePickersAndPlay();
        host.batsmanPickerDisableTouch(true);
    }
    else
    {
        host.setLastballOut(true);
        host.setPauseState(PAUSE_PICKER);
        host.showBatsmanPicker(true);
        host.showBowlerPicker(false);
        showPauseButton = false;
        host.showFieldSettingPanel(false);
        if (isTutorialCreated && held.gameTutorial)
            held.gameTutorial->enableBatsmanSelectionTutorial(true);
        host.batsmanPickerDisableTouch(false);
    }
    if (crease.newBowlerPending)
        host.selectNewAiBowler();
    return showPauseButton;
}

// The field's touch, the stored picks, the pause button and the first field
// setting as the start leaves them.
void CanvasLayer::showStartControls(bool showPauseButton)
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    host.enableFieldTouch();
    if (m->currentMatchRms.isAvailable)
        host.loadBatsmanSelection();
    enablePauseBtn(showPauseButton);
    host.setCurrentFieldSetting(0);
    sixMeter.hide();

    if (isOnline())
    {
        mCurrentState = CANVAS_WAITING_FOR_PLAYER;
        isWaitingForPlayer = true;
    }
}
