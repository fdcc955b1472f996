#pragma once
// The online overlay of a match in game mode 14: the waiting room with its
// 60-second opponent search, the versus screen on which the two elevens slide
// in while the squads are exchanged, the waiting notices shown during play,
// the match-completed panel and the two profile pictures.
//
// The in-match overlay creates it through the online seam (online only) and
// reaches it by its pointer; the link events come through the match root. Its
// own per-frame update always runs, whatever the pitch view does.
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "match/OnlineSeam.h"
#include "multiplayer/OnlineMatchEnd.h"
#include "multiplayer/OnlineStake.h"
#include "multiplayer/ProfilePictures.h"

namespace engine {
class Label;
class Menu;
class MenuButton;
class Node;
class Sprite;
}  // namespace engine

class CanvasLayer;
class GameplayLayer;

// The layer's state.
enum MultiplayerCanvasState {
    MULTIPLAYER_IDLE = 0,
    MULTIPLAYER_WAITING_ROOM = 1,
    MULTIPLAYER_SQUAD_SUMMARY = 2,
};

class MultiplayerCanvasLayer : public OnlineOverlay
{
public:
    static MultiplayerCanvasLayer* create();
    // The online overlay of the in-match overlay `canvas` (null offline).
    static MultiplayerCanvasLayer* of(const CanvasLayer* canvas);
    bool init() override;
    void update(float dt) override;
    void onExit() override;

    // ---- the waiting room and the search -------------------------------------------------
    void enableWaitingRoom(bool setState) override;
    // The link is up: the stake is taken and the squads are exchanged. Only in
    // the waiting room; anywhere else it is logged and ignored.
    void multiplayerConnected() override;
    void requestNewMatch();
    void onRetryButton(engine::Ref* sender);
    void setCurrentState(int state) { currentState = state; }
    int getCurrentState() const { return currentState; }

    // ---- waiting notices during play -------------------------------------------------------
    void showNotification(int kind) override;
    void hideNotification() override;
    bool getIsNotificationVisible() const override;
    int getCurrentNotification() const { return notificationKind; }

    // ---- the squad exchange and the versus screen ------------------------------------------
    void sendPlayerData();
    void recievedPlayerData(int index, std::string name);
    void resetSquadSummary();
    void startSquadSummary();
    void startEffectOfSquadSummary();
    void onPlayerDataSent();

    // ---- the innings break ----------------------------------------------------------------
    // Shows (or hides) the innings-completed panel: the best four batsmen of
    // the side that batted, its four best bowlers, the total and the target.
    void showInningsCompleted(bool show) override;
    void updateInningStats();

    // ---- the end of a match and the ways out ------------------------------------------------
    void showMatchCompleted(int type) override;
    void onRematch(engine::Ref* sender);
    void onNewMatch(engine::Ref* sender);
    // The waiting room's exit button, the match panel's quit button and the back
    // key: back to the main menu, leaving the link once.
    void onQuit(engine::Ref* sender);
    void onOpponentDisconnected() override;
    // The own side's sign-in was lost (a report of false) while online.
    void onLeftFromMultiplayer() override;
    void onRecievedRematchRequest();
    // Both players asked: the rematch's stake, the toss again, no squad exchange.
    void startRematch();
    void requestedForRematch();

    // A message of the peer's game arrived (the match root tells every one).
    void onPeerMessage() override { peerMessageHeard = true; }
    // A wait for the peer's game that makes no progress for 30 s of game time
    // ends the match only once it has also lasted this long in wall time (30 s;
    // tests that run frames faster than real time shorten it).
    static void setPeerWaitWallSeconds(double seconds);

    // ---- what the match and the tests read --------------------------------------------------
    OnlineStake& getStake() { return stake; }
    ProfilePictures& getProfilePictures() { return pictures; }
    engine::Sprite* getOpponentFrame() const { return opponentFrame; }
    int getOwnPlayersSent() const { return ownPlayersSent; }
    bool isPlayerReceived(int index) const;
    int getLastFilledRow() const { return lastFilledRow; }
    bool getAreAllRowsIn() const { return allRowsIn; }
    bool getIsWaitingRoomOpened() const { return waitingRoomOpened; }
    bool getIsQuitting() const { return quitting; }
    float getSearchClock() const { return searchClock; }
    bool getIsUserAskedRematch() const { return userAskedRematch; }
    bool answersRematchPing() const { return userAskedRematch || rematchStarted; }
    engine::Label* getWaitingLabel() const { return waitingLabel; }
    engine::Label* getCountdownLabel() const { return countdownLabel; }
    engine::Label* getNotificationLabel() const { return notificationLabel; }
    engine::Label* getUserNameLabel() const { return userNameLabel; }
    engine::Label* getOpponentNameLabel() const { return opponentNameLabel; }
    engine::Label* getResultLabel(int i) const { return resultLabels[i & 1]; }
    engine::Label* getLeftRowLabel(int row) const;
    engine::Label* getRightRowLabel(int row) const;
    engine::Sprite* getLeftRow(int row) const;
    engine::Sprite* getRightRow(int row) const;
    engine::Node* getWaitingRoom() const { return loadingIcon; }
    engine::Node* getSquadPanel() const { return squadPanel; }
    engine::Sprite* getVersusBackground() const { return versusBackground; }
    engine::Node* getMatchPanel() const { return matchPanel; }
    engine::Node* getInningsPanel() const { return inningsPanel; }
    engine::Sprite* getScoreStrip() const { return scoreStrip; }
    engine::Sprite* getTargetStrip() const { return targetStrip; }
    engine::Label* getInningsScoreLabel() const { return inningsScoreLabel; }
    engine::Label* getInningsOversLabel() const { return inningsOversLabel; }
    engine::Label* getTargetLabel() const { return targetLabel; }
    // The innings panel's rows: column 0 is the user's side, 1 the opponent's.
    engine::Label* getInningsRowName(int column, int row) const;
    engine::Label* getInningsRowFigures(int column, int row) const;
    engine::MenuButton* getRetryButton() const { return retryButton; }
    engine::MenuButton* getExitButton() const { return exitButton; }
    engine::MenuButton* getQuitButton() const { return quitButton; }
    engine::MenuButton* getRematchButton() const { return rematchButton; }
    engine::MenuButton* getNewMatchButton() const { return newMatchButton; }

private:
    void buildBackdropAndFrames();
    void buildSquadPanel();
    void buildNotice();
    void buildWaitingRoom();
    void buildMatchPanel();
    void buildInningsPanel();
    void updateWaitingRoom();
    void updateSquadSummary();
    void slideRows();
    void turnRows();
    void requestMissingPlayer();
    void onBackKey();
    void showSearchTimedOut(const char* text);
    // The deadline on every wait for the opponent's game: the squad exchange,
    // the toss, the next player, the delivery, the shot and its outcome. A
    // wait that makes no progress (a new opponent player in the exchange;
    // later, a step of the wait or any message of the peer's game) for 30 s
    // of game time and of wall time ends the match as the opponent leaving.
    int peerWait() const;
    void watchPeer();
    CanvasLayer* canvas() const;
    // The pitch view of the match scene this overlay belongs to (null before
    // the scene has one).
    GameplayLayer* pitch() const;
    // updateInningStats' steps: the columns placed under the batting side's
    // plate, the best four of each side, and the first innings' totals.
    void placeInningsRows(bool userBatting);
    void fillInningsRows(bool userBatting);
    void showFirstInningsTotals();

    // Flags.
    bool waitingRoomOpened = false;
    bool sendingPlayerData = false;
    bool opponentPictureNotRequested = true;
    bool ownPictureFrameShown = false;
    bool opponentPictureFrameShown = false;
    bool userAskedRematch = false;
    bool opponentAskedRematch = false;
    // This side started the rematch the opponent asked for: until this match's
    // result, the opponent's message 18 is still answered with message 10, so
    // a side whose copy of our request was lost starts the rematch too.
    bool rematchStarted = false;
    bool endButtonHandled = false;
    bool quitting = false;
    // Counts and clocks (seconds, 0.016 a frame).
    int ownPlayersSent = 0;
    float gapRequestClock = 0;
    float searchClock = 0;
    float sendClock = 0;
    // The current wait for the opponent's game and how long it has made no
    // progress (seconds, 0.016 a frame).
    int peerWaitKey = -1;
    float peerWaitClock = 0;
    double peerWaitSince = 0;  // wall seconds
    bool peerMessageHeard = false;
    int currentState = MULTIPLAYER_IDLE;
    int notificationKind = MULTIPLAYER_NOTIFICATION_NONE;

    std::vector<PLayerDetails> ownEleven;
    bool playerReceived[11] = {};

    // The squad summary's animation.
    bool rowSliding = false;
    bool rowTurning = false;
    bool allRowsIn = false;
    bool rowWaitingForData = true;
    bool nextRowDataReady = false;
    int turningRow = 0;
    int lastFilledRow = -1;
    int slidingRow = 0;
    engine::Vec2 leftTargets[11];
    engine::Vec2 rightTargets[11];
    float slideSpeedX = 0;
    float slideSpeedY = 0;
    float turnSpeed = 0;

    OnlineStake stake;
    ProfilePictures pictures;
    engine::KeyListenerOwner keyListener;

    engine::Sprite* backdrop = nullptr;
    engine::Sprite* ownFrame = nullptr;
    engine::Sprite* opponentFrame = nullptr;
    engine::Label* userNameLabel = nullptr;
    engine::Label* opponentNameLabel = nullptr;
    engine::Node* squadPanel = nullptr;
    engine::Sprite* squadBackground = nullptr;
    engine::Sprite* versusBackground = nullptr;
    engine::Sprite* leftRows[11] = {};
    engine::Sprite* rightRows[11] = {};
    engine::Label* leftRowLabels[11] = {};
    engine::Label* rightRowLabels[11] = {};
    engine::Sprite* notificationNode = nullptr;
    engine::Label* notificationLabel = nullptr;
    engine::Sprite* loadingIcon = nullptr;
    engine::Sprite* loadingIndicator = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* waitingLabel = nullptr;
    engine::MenuButton* retryButton = nullptr;
    engine::MenuButton* exitButton = nullptr;
    engine::Node* matchPanel = nullptr;
    engine::Sprite* matchBackground = nullptr;
    engine::Label* ownScoreLabel = nullptr;
    engine::Label* ownOversLabel = nullptr;
    engine::Label* opponentScoreLabel = nullptr;
    engine::Label* opponentOversLabel = nullptr;
    engine::Label* resultLabels[2] = {};
    engine::Node* inningsPanel = nullptr;
    engine::Sprite* inningsBackground = nullptr;
    engine::Sprite* leftNamePlate = nullptr;
    engine::Sprite* rightNamePlate = nullptr;
    engine::Sprite* scoreStrip = nullptr;
    engine::Sprite* targetStrip = nullptr;
    engine::Label* inningsScoreLabel = nullptr;
    engine::Label* inningsOversLabel = nullptr;
    engine::Label* targetLabel = nullptr;
    engine::Sprite* inningsRows[2][4] = {};
    engine::Label* inningsRowNames[2][4] = {};
    engine::Label* inningsRowFigures[2][4] = {};
    std::vector<PLayerDetails> battingSquad;
    std::vector<PLayerDetails> bowlingSquad;
    engine::MenuButton* quitButton = nullptr;
    engine::MenuButton* rematchButton = nullptr;
    engine::MenuButton* newMatchButton = nullptr;
};
