#pragma once
// The match's top layer: it holds every in-match panel, announces each ball on
// the event board, and runs the match flow (a small state machine advanced
// once per frame by the pitch view, the ball's booking, the innings and match
// end, the commentary and the milestone celebration). Each panel is built and
// handled in its own file; the overlay keeps the ball cycle's state and tells
// the panels what to show.
//
// Everything outside the overlay's own panels is reached through
// flowHost() (match/MatchFlowHost.h).
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "core/Records.h"
#include "engine/Layer.h"
#include "engine/Types.h"
#include "match/BallAnnouncement.h"
#include "match/CanvasStates.h"
#include "match/CelebrationPanel.h"
#include "match/CountdownPanel.h"
#include "match/DebugLinesPanel.h"
#include "match/NotificationPanel.h"
#include "match/OnlineSeam.h"
#include "match/OverlayPanels.h"
#include "match/PauseButtonPanel.h"
#include "match/SixMeterPanel.h"
#include "play/CustomAnimation.h"

class MainstateManager;

enum NotificationType {
    NOTIFICATION_POWER_SHOT_LIMIT = 0,
};

class CanvasLayer : public engine::Layer, public CollisionCallBacks
{
public:
    static CanvasLayer* create();
    CanvasLayer();
    ~CanvasLayer() override;
    bool init() override;

    void OnCollided(bool) override {}  // empty on purpose: the overlay's figures start no hit test
    void OnFrameEventCalled(engine::Bone* bone, const std::string& eventName, int originFrameIndex,
                            int currentFrameIndex) override;

    // ---- start and the per-frame step ---------------------------------------------
    void startCanvasLayer();
    // One overlay step; the pitch view calls it first in every frame, also
    // while play is paused (a plain member, not the engine's update).
    void update();
    using engine::Layer::update;  // the engine's per-frame update, beside this step
    void updateControls();
    void setCavasState(int state) { mCurrentState = state; }
    int getCanvasState() const { return mCurrentState; }
    void resetUpdateCounter() { updateCounter = 0.0f; }
    float getUpdateCounter() const { return updateCounter; }

    // ---- pause button, notification, countdown, debug lines ---------------------------
    void enablePause();
    void onPauseBtn(engine::Ref* sender);
    void enablePauseBtn(bool show);
    void pauseCanvasLayer(bool pause);
    void showNotification(int type);
    void enableWorldMapNode(bool show);
    // Empty on purpose: the notification closes through its own button (onCloseNotification).
    void hideNotification() {}
    void displayCountDownTimer(engine::Vec2 position, bool show);
    void updateCountDownTimerLabel(std::string text);
    void setDebugInfo(std::string text);
    void setDebugInfo2(std::string text);

    // ---- per ball -------------------------------------------------------------------------
    void reset();
    bool getIsTutorialCreated() const { return isTutorialCreated; }
    bool checkIsTutorialActive() const;
    void setIsWaitingForPlayer(bool waiting) { isWaitingForPlayer = waiting; }
    bool getIsWaitingForPlayer() const { return isWaitingForPlayer; }
    void setNewPlayerSelected(bool selected);
    bool getIsNewPlayerSelected() const { return isNewPlayerSelected; }
    // Online, batting: the last over's bowler, who cannot bowl this over (-1
    // at an innings start, or when the peer's pick came before the over end).
    int getRefusedBowler() const { return refusedBowler; }
    // The peer's next bowler came before this side's over end: nothing to refuse then.
    void setNextOverBowlerTaken(bool taken) { nextOverBowlerTaken = taken; }

    // ---- ball outcome and innings flow -------------------------------------------------------
    // Books and announces the dead ball: once per ball, until reset().
    void handleEvent(const BallOutcome& ball);
    void showEvent(short event);
    void hideAnimation();
    // The opponent left (the online overlay asks before it shows so): a ball
    // this side already holds is finished first, as its event card's end
    // would finish it: the batting side's outcome waiting in the last-ball
    // slot is booked, and a ball whose card still shows goes through the
    // innings flow, so a match it ends is settled by its result. The card's
    // own end then books nothing. True when a ball was finished.
    bool finishHeldBall();
    void updateInningsState();
    void checkInningsComplete();
    void setRunout();
    void onInningsCompleted();
    // Kept for a peer that hands the crease over player by player; no screen
    // calls it. Bowling, it announces the next crease player (message 1) and
    // opens the batsman picker; batting, the computer picks a bowler.
    void selectNewMultiplayerBowler();
    int getBatsmanStrike() const { return batsmanStrike; }
    void setBatsmanStrike(int strike) { batsmanStrike = strike; }
    void onMatchCompleted(bool won);
    void updateFromScorecard(bool next, int from);
    void onBackFromEndoftheOver();
    void startInnings();
    void changeToNextInnings();
    void updateCoinsEarned();
    void enableBatsmanRunning(bool show);
    int getEventId() const { return eventId; }
    int getEndOfOverFollowUp() const { return endOfOverFollowUp; }

    // ---- commentary and celebrations
    // -------------------------------------------------------------
    void setBowledCommetary();
    void setCatchTakenCommentary();
    void setCatchCommentary(float height);
    void setFieldingCommentary();
    void setFourCommentary(int points);
    void setSixCommentary(float unused);
    void setWideCommentary();
    void playCommentry();
    int getCommentaryId() const { return commentaryId; }
    void setSixDistance(float distance);
    void showBatsmanCelebration();
    void hideBatsmanCelebration();
    bool getIsCelebrationActive() const { return celebration.isActive(); }
    void getPlayerDetails();

    // ---- online (the least the single-play flow needs)
    // -------------------------------------------
    void resetLastBallEventId() { lastBall.eventId = BALL_EVENT_NOT_RECEIVED; }
    // Opens the online overlay's waiting room (the pickers hidden).
    void requestForMultiplayerWaiting();
    // The bowling side's dead ball: books the batting side's outcome when it
    // has arrived, else waits for it in state 10 (pinging for it).
    void handleMultiplayerEvent();
    // Message 8: the batting side's outcome of the ball and its innings totals,
    // read into the ball it tells (its fields checked against each other).
    // Ignored once this ball's outcome was used.
    void setLastBallEvent(int event, int runs, int out, int wide, int totalRuns, int totalBalls,
                          int totalWickets);
    // True for the first shot message of this ball, false for a repeat.
    bool takeOnlineShot() { return onlineShot.tryBook(); }
    bool isOnlineShotTaken() const { return onlineShot.isBooked(); }
    // The bowling side has sent a new delivery: its shot is awaited. Only
    // here, not at the ball cycle's reset, so a late copy of the last shot
    // finds the guard still shut between balls and over the innings break.
    void newOnlineDelivery() { onlineShot.newBall(); }
    short getLastBallEventId() const { return static_cast<short>(lastBall.eventId); }
    // The last-ball slot as message 8 carries it, with the current totals.
    OnlineBall lastBallEventMessage();
    // The outcome of the last innings' last ball with that innings' totals,
    // when this side batted it: what answers a peer still asking for it
    // (ping 17) after the break. False in the first innings or after bowling.
    bool lastInningsOutcome(OnlineBall& out) const;
    // The outcome to send again when the peer's outcome ping asks for it: the
    // last-ball slot with the current totals while this side bats, the last
    // innings' last ball after it batted that innings, else none.
    std::optional<OnlineBall> requestLastBallEvent();
    // The link is up: the online overlay takes it from here.
    void connectedMultiplayer();
    // Shows (or hides) the online toss and enters the toss sync state.
    void showTossSelection(bool show);
    // One step of the toss sync state while the pitch view does not run.
    void updateTossSync();

    // ---- panels ------------------------------------------------------------------------------
    // The panels the overlay holds as children (the node tree owns them).
    OverlayPanels& panels() { return held; }
    const OverlayPanels& panels() const { return held; }
    // The overlay's own small panels.
    CustomAnimation* getEventBoard() const { return eventBoard; }
    const CelebrationPanel& celebrationPanel() const { return celebration; }
    const SixMeterPanel& sixMeterPanel() const { return sixMeter; }
    const PauseButtonPanel& pauseButtonPanel() const { return pauseButton; }

private:
    // The state manager, and whether this match is played online.
    static MainstateManager* manager();
    static bool isOnline();
    // init's builders, one per panel, in the order they are added.
    void resetFlowState();
    void buildEventBoard();
    void buildPanels();
    void buildTutorial();
    void buildOnlineToss();
    void buildOnlineOverlay();
    // startCanvasLayer's steps.
    struct CreaseStart
    {
        bool selectionPending = false;
        bool newBowlerPending = false;
        bool batsmenLoaded = true;
    };
    void resetBallState();
    CreaseStart loadCrease(bool clearOnlineCrease);
    void closePickersAndPlay();
    bool openPickersUserBowling(const CreaseStart& crease);
    bool openPickersUserBatting(const CreaseStart& crease);
    void showStartControls(bool showPauseButton);
    bool scoringIsOn() const;
    // Ends the innings: the chase's end settles the match, single play shows
    // the final scorecard.
    void endInnings();
    // updateInningsState's steps.
    void parkAtOverEnd(bool userBatting);
    void wicketAtOverEnd(bool userBatting);
    void wicket(bool userBatting);
    // The ping of the online waiting state the overlay is in, once its interval
    // has passed.
    void sendOnlinePing();
    // Online, a second after the over ended: on to waiting for the next over's
    // players (state 4).
    void onlineOverEnded();
    // Online state 4: waits for the user's own pick and the peer's player,
    // showing the waiting notice and pinging for the peer's player meanwhile.
    void onlineWaitForPlayers();
    void refuseLastOversBowler();
    bool isPickerOpen() const;
    void sendLastBallEvent();

    bool isWaitingForLastBallEvent = false;
    bool isWaitingForPlayer = true;
    bool isNewPlayerSelected = false;
    int refusedBowler = -1;
    bool nextOverBowlerTaken = false;
    bool isTutorialCreated = false;
    short eventId = BALL_EVENT_NONE;
    int lastOverBalls = 0;
    // The next crease slot announced by selectNewMultiplayerBowler.
    int batsmanStrike = 0;
    float updateCounter = 0.0f;
    bool canPlayCommentary = true;
    int commentaryId = 0;
    // The last ball as message 8 carries it: the ball this side ended (batting)
    // or the peer's (bowling); its event 14 until one is known, 13 once used.
    BallOutcome lastBall = [] {
        BallOutcome none;
        none.eventId = BALL_EVENT_NOT_RECEIVED;
        return none;
    }();
    // The last innings' last ball and final totals, kept by the side that
    // batted it (see lastInningsOutcome).
    bool battedLastInnings = false;
    BallOutcome lastInningsBall;
    InningStats lastInningsTotals;
    int endOfOverFollowUp = 1;
    InningStats firstInningsStats;
    int mCurrentState = CANVAS_IDLE;
    // The announced ball between its board and the innings flow: shown, or
    // finished early because the opponent left while it showed.
    enum class EventCard { NONE, SHOWING, FINISHED };
    EventCard eventCard = EventCard::NONE;
    // One booking per ball (a catch and a boundary may both declare it dead).
    BallBookingGuard ballBooking;
    // Online, the bowling side plays the batting side's shot once a ball: a
    // repeated message 4 would play it again and leave the outcome wait.
    BallBookingGuard onlineShot;

    OverlayPanels held;
    CustomAnimation* eventBoard = nullptr;
    CelebrationPanel celebration;
    SixMeterPanel sixMeter;
    PauseButtonPanel pauseButton;
    NotificationPanel notification;
    CountdownPanel countdown;
    DebugLinesPanel debugLines;

    PlayerStats battingStats[11];
    std::vector<PLayerDetails> battingPlayers;
};
