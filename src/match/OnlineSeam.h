#pragma once
// What the match asks of online play (game mode 14), declared here and
// installed from above by the multiplayer layer at start-up, so the match
// never includes the online code. With none installed an offline match runs
// as ever, and an online call logs once and does nothing.
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "match/DeliveryMessage.h"
#include "play/BallOutcome.h"

class GameviewLayer;

// How a match ended, as the online overlay is told.
enum MatchCompleteType {
    MATCH_COMPLETE_NORMAL = 0,                 // played to the end: the runs decide
    MATCH_COMPLETE_OPPONENT_DISCONNECTED = 1,  // the opponent disconnected: the user wins
    MATCH_COMPLETE_OWN_SIDE_DISCONNECTED = 2,  // this side disconnected: the opponent wins
};

// The waiting notice's kind.
enum MultiplayerNofication {
    MULTIPLAYER_NOTIFICATION_NONE = 0,
    MULTIPLAYER_NOTIFICATION_NEW_BOWLER = 1,
    MULTIPLAYER_NOTIFICATION_NEW_BATSMAN = 2,
    MULTIPLAYER_NOTIFICATION_OPPONENT_PLAYER = 3,
};

// What decides the ping of an overlay state.
struct OnlinePingContext
{
    bool userBats = false;
    bool isServer = false;
    int tossState = 0;  // the toss panel's state, the payload of ping 12
    bool userAskedRematch = false;
    bool waitingNoticeShown = false;
    bool pickerOpen = false;
    bool newPlayerArrived = false;
};

// A ball with the innings as it stood after it: what message 8 carries.
struct OnlineBall
{
    BallOutcome ball;
    int runs = 0;
    int balls = 0;
    int wickets = 0;
};

// The online overlay (waiting room, versus screen, notices, the innings and
// match panels) as the in-match overlay and the match root drive it.
class OnlineOverlay : public engine::Layer
{
public:
    virtual void enableWaitingRoom(bool setState) = 0;
    virtual void multiplayerConnected() = 0;
    virtual void showNotification(int kind) = 0;
    virtual void hideNotification() = 0;
    virtual bool getIsNotificationVisible() const = 0;
    virtual void showInningsCompleted(bool show) = 0;
    virtual void showMatchCompleted(int type) = 0;
    virtual void onPeerMessage() = 0;
    virtual void onOpponentDisconnected() = 0;
    virtual void onLeftFromMultiplayer() = 0;
};

// The match root's reader of the peer's messages.
class MatchOnlineLink
{
public:
    virtual ~MatchOnlineLink() = default;
    virtual void dispatch(int messageId, const std::string& payload) = 0;
};

class OnlineSeam
{
public:
    virtual ~OnlineSeam() = default;
    // The online overlay of a new in-match overlay (null if it cannot be made).
    virtual OnlineOverlay* createOverlay() = 0;
    // The reader of the peer's messages for the match root `root`.
    virtual std::unique_ptr<MatchOnlineLink> createLink(GameviewLayer& root) = 0;
    // Sends message 8 for `ball`.
    virtual void sendBallOutcome(const OnlineBall& ball) = 0;
    // Reads received message 8's fields into `ball`: false while the peer has
    // not ended the ball yet, or when the fields disagree (logged).
    virtual bool readBallOutcome(int event, int runs, bool out, bool wide, BallOutcome& ball) = 0;
    // Sends message 1, the next batsman of a crease slot.
    virtual void sendNewBatsman(int slot, int index, int strike) = 0;
    // Sends message 3, the delivery.
    virtual void sendDelivery(const online::DeliveryMessage& d) = 0;
    // Sends the ping of overlay state `state` when one is due `sinceLast`
    // seconds after the last; true when one went out.
    virtual bool sendPingIfDue(int state, const OnlinePingContext& c, float sinceLast) = 0;
    // The peer's bytes made safe for the log and the debug line.
    virtual std::string escapeForLog(const std::string& text) = 0;
};

// The installed seam, or one that logs a call once and does nothing.
OnlineSeam& onlineSeam();
// Installs `seam` (not owned; null takes it out again).
void installOnlineSeam(OnlineSeam* seam);
