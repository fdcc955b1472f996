#pragma once
// The pitch view of a match: the ground (bowling view and top-down field view),
// the pitch marker, the field-view ball and the nine fielders; the match's main
// loop with the per-ball state machine (the ball cycle), the touch routing, the
// field-view camera, the back key, and the innings counters. One live instance
// per match scene, reached through GameplayLayer::getInstance().
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "match/DeliveryMessage.h"
#include "match/InningsCounters.h"
#include "play/BallInPlay.h"
#include "play/GameplayStates.h"

class Batsman;
class BattingControls;
class Bowler;
class BowlingBall;
class CanvasLayer;
class BowlingViewLayer;
class CustomAnimation;
class Feilder;
class FieldBall;
class Ground;
class PitchPointer;
class MainstateManager;

class GameplayLayer : public engine::Layer
{
public:
    static GameplayLayer* create();
    static engine::Scene* createScene();
    static GameplayLayer* getInstance();

    GameplayLayer();
    ~GameplayLayer() override;
    bool init() override;
    void onExit() override;
    // The main loop: one fixed 0.016 s step per frame, whatever `dt` is.
    void update(float dt) override;

    // ---- load steps (the match root calls them one per frame) ---------------------------
    void Load_1();
    void Load_2();
    void Load_3() {}  // empty on purpose: nothing to build at this step of the loading bar
    void Load_4();
    void Load_5() {}  // empty on purpose: nothing to build at this step of the loading bar
    void Load_6();
    void Load_7();
    void Load_8();

    void registerKeyboardListener();
    void startGameplay();
    void setBatsman(Batsman* b) { batsman = b; }
    // Empty on purpose: the bowler is reached through the bowling view, never kept here.
    void setBowler(Bowler*) {}

    // ---- ball cycle ----------------------------------------------------------------------
    void setNextState(int state) { currentState = state; }
    int getCurrentGameplayState() const { return currentState; }
    void setPauseState(int state) { pauseState = state; }
    int getPauseState() const { return pauseState; }
    void setPauseGameplayUpdate(bool pause);
    bool getIsPauseGameplayUpdate() const { return isPauseGameplayUpdate; }
    void resetUpdateTimer() { updateTimer = 0.0f; }
    float getUpdateTimer() const { return updateTimer; }
    float getBallcycleUpdatetime() const { return ballcycleUpdateTime; }
    float getBallUpdateStartTime() const { return ballUpdateStartTime; }
    float getBowlerRunningTime() const { return bowlerRunningTime; }
    void resetBallcycle();
    void startBowlerRunning();
    void startMultiplayerBowlerRunning();
    // The opponent's delivery (message 3): starts its run-up and flight here.
    // False for a ball index already taken (a copy sent again on request).
    bool onMultiplayerBowlingParametersRecieved(float speed, float turn, int fieldingSet,
                                                bool overTheWicket, int ballIndex);
    // Places the pitch marker at (W/2 - dx, H/2 - dy).
    void onMultiplayerPitchPointerRecieved(float dx, float dy);
    // The delivery as message 3 carries it (this side bowling), with the ball
    // index unchanged; none while the controls' speed or turn is unset.
    std::optional<online::DeliveryMessage> currentDeliveryMessage() const;
    void startBowling();
    void bowlerRunning();
    void setAiPitchPointer();
    void playShot(float velocity, float direction, float elevation);
    void updateAutoplay(bool innings);
    // Empty on purpose: the pitch marker moves itself (PitchPointer::updatePitchPointer).
    void updatePitchPointer() {}
    // None on purpose: the pitch view builds no action viewer, and its one caller checks.
    engine::Node* getGameActionsViewer() const { return nullptr; }
    bool getIsUserBatting() const { return isUserBatting; }
    bool getIsPitchPointSelection() const { return isPitchPointSelection; }
    bool getIsPitchPointerMoved() const { return isPitchPointerMoved; }
    int getCurrentBallIndex() const { return currentBallIndex; }
    void setCurrentBallIndex(int index) { currentBallIndex = index; }
    void setIsMultiplayerDeliveryStarted(bool started) { isMultiplayerDeliveryStarted = started; }
    bool getIsMultiplayerDeliveryStarted() const { return isMultiplayerDeliveryStarted; }

    // ---- view, camera, fielders ----------------------------------------------------------
    void changeGameView(int view);
    void enableCameraNavigation(bool on) { isCameraNavigation = on; }
    void setViewpointCenter(engine::Vec2 ballPosition);
    engine::Vec2 getPitchPointerPosition() const;
    void updateFielderIds();
    // The fielding side's player index of fielder i (0 to 8); -1 outside that range.
    int getFielderId(int i) const;
    void updateFielderPositions();
    void handleKeyEvent();
    void onOkBtn(engine::Ref*) {}  // empty on purpose: the pitch view shows no OK button

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Empty on purpose: keys act when released (onKeyReleased).
    void onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // ---- counters --------------------------------------------------------------------------
    // The ball's own facts (no-ball, wide, out) stand in the ball in play.
    void setWideBall(bool wide) { ballInPlay().setWide(wide); }
    bool getIsWideBall() const { return ballInPlay().outcome().wide; }
    void setIsNoBall(bool noBall) { ballInPlay().setNoBall(noBall); }
    bool getIsNoBall() const { return ballInPlay().outcome().noBall; }
    void setIsFreeHit(bool freeHit) { counters.isFreeHit = freeHit; }
    bool getIsFreeHit() const { return counters.isFreeHit; }
    void updateGameScore(int runs);
    std::vector<std::string> getBallByBallStatus() const { return counters.ballByBallStatus; }
    void onOverCompleted() { counters.onOverCompleted(); }
    int getTotalruns() const { return counters.totalRuns; }
    int getTotalBallsBowled() const { return counters.totalBallsBowled; }
    int getTotalWickets() const { return counters.totalWickets; }
    int getTotalExtras() const { return counters.totalExtras; }
    int getCurrentOverRuns() const { return counters.currentOverRuns; }
    int getCurrentOverWkts() const { return counters.currentOverWkts; }
    int getLastwicketBall() const { return counters.lastWicketBall; }
    bool getIsLastBallOut() const { return ballInPlay().outcome().out; }
    int getLastBatsmanOuttype() const { return ballInPlay().outcome().outType; }
    int getBatsmanCelebrationId() const { return counters.batsmanCelebrationId; }
    void setBatsmanCelebrationId(int id) { counters.batsmanCelebrationId = id; }
    void setTotalRuns(int runs) { counters.totalRuns = runs; }
    void setTotalWicket(int wickets) { counters.totalWickets = wickets; }
    void setTotalBalls(int balls) { counters.totalBallsBowled = balls; }
    void getFowAt(int* dst) const;
    void setLastballOut(bool out)
    {
        ballInPlay().setOut(out);
        counters.setLastballOut(out);
    }
    void setIsLastBallOut(bool out, int outType);
    // Online, the bowling side: the ball's dismissal as the peer's outcome gives
    // it, booked once (InningsCounters::settleDismissal).
    void settleLastBallOut(bool out, int outType);
    void setSelectedBatsman(int playerIndex);
    void resetGameplayLayer() { counters.resetTotals(); }
    const InningsCounters& getCounters() const { return counters; }

    // ---- parts of the pitch view ------------------------------------------------------------
    Batsman* getBatsman() const { return batsman; }
    PitchPointer* getPitchPointer() const { return pitchPointer; }
    Ground* getGround() const { return ground; }
    FieldBall* getFieldBall() const { return fieldBall; }
    // The thrown-ball pictures the fielders' throw takes over.
    engine::Sprite* getThrowBall() const { return ballSprite; }
    engine::Sprite* getThrowBallShadow() const { return ballShadowSprite; }
    Feilder* getFielder(int i) const { return i >= 0 && i < 9 ? fielders[i] : nullptr; }
    engine::Label* getFielderNameLabel(int i) const
    {
        return i >= 0 && i < 9 ? fielderNameLabels[i] : nullptr;
    }
    engine::Vec2 getPitchPointerXLimits() const { return pitchPointerXLimits; }
    engine::Vec2 getPitchPointerYLimits() const { return pitchPointerYLimits; }
    // The match's overlay and actors' layer (through the match root).
    CanvasLayer* getCanvas() const;
    void clearViewForDelivery();
    BowlingViewLayer* getActors() const;

private:
    // The fielders' armature files, loaded at the start and removed at the end.
    static const char* const kFielderFiles[5];
    static MainstateManager* manager();
    CountingContext countingContext() const;
    void applyEffects(const BookingEffects& fx);
    // One frame of the ball cycle: the step of the current state.
    void stepState();
    void stepNewBall(float T);
    void stepAim(float T);
    void stepRelease();
    void stepStruckBall();
    void stepControls(float T);
    void stepAutoplay(float T);
    BattingControls* battingControls() const;
    Bowler* actorsBowler() const;
    void buildFielders();
    CustomAnimation* makeFielderFigure(const std::string& folder, const std::string& prefix,
                                       engine::Label*& label, const char* labelText);
    bool tutorialCreated() const;

    static GameplayLayer* instance;

    Ground* ground = nullptr;
    Batsman* batsman = nullptr;
    FieldBall* fieldBall = nullptr;
    Feilder* fielders[9] = {};
    CustomAnimation* userFielderAnimations[9] = {};
    CustomAnimation* opponentFielderAnimations[9] = {};
    engine::Sprite* ballSprite = nullptr;
    engine::Sprite* ballShadowSprite = nullptr;
    PitchPointer* pitchPointer = nullptr;

    bool isPauseGameplayUpdate = true;
    bool isPitchPointerMoved = false;
    bool isMultiplayerDeliveryStarted = false;
    bool isUserBatting = false;
    bool isPitchPointSelection = false;

    InningsCounters counters;

    bool isCameraNavigation = false;
    int currentBallIndex = 0;
    int fielderIds[9] = {};
    float updateTimer = 0.0f;
    float ballcycleUpdateTime = 0.0f;
    float bowlerRunningTime = 0.0f;
    float ballUpdateStartTime = 0.0f;
    int currentState = GAMEPLAY_NOT_STARTED;
    int pauseState = PAUSE_NONE;
    engine::Vec2 touchPreviousPoint;
    engine::Vec2 touchStartPoint;
    engine::Vec2 pitchPointerXLimits;
    engine::Vec2 pitchPointerYLimits;
    engine::Size windowSize;
    std::vector<PLayerDetails> fieldingPlayers;
    engine::Label* fielderNameLabels[9] = {};
    engine::Label* userFielderNameLabels[9] = {};
    engine::Label* opponentFielderNameLabels[9] = {};
    engine::TouchListener* touchListener = nullptr;
    // The back key's listener, held from the start of play until the view leaves.
    engine::KeyListenerOwner keyListener;
    bool online = false;
};
