#pragma once
// The receiving side of the online protocol: every message the peer sends
// (ids 0 to 18) is read by the codec and handed to its receiver, and the pings
// (ids 12 to 18) are answered with the message they ask for.
//
// The dispatcher knows nothing of the scene: the receivers and the state the
// ping answers read are an `OnlineReceiver`, which the match scene implements
// over its parts. A receiver the match does not bind logs the message and drops
// it, so every id always has somewhere to go.
#include <functional>
#include <optional>
#include <string>

#include "multiplayer/MultiplayerCodec.h"
#include "multiplayer/OnlineAcceptance.h"

class OnlineReceiver
{
public:
    virtual ~OnlineReceiver() = default;

    // ---- what each message does ------------------------------------------------------
    // 0: the toss panel reads the whole payload ("0" to "3").
    virtual void onToss(const std::string& payload);
    // 1 and 11 (once per slot): a batsman of the opponent enters.
    virtual void onNewBatsman(const online::NewBatsmanMessage& m);
    // 2: the opponent's bowler for the over.
    virtual void onNewBowler(int index);
    // 3: the opponent's delivery. `newBall` is true only for the ball index
    // after the last one taken; any other is a copy or a late delivery of an
    // earlier innings or match, and changes nothing.
    virtual void onDelivery(const online::DeliveryMessage& m, bool newBall);
    virtual void onShot(const online::ShotMessage& m);              // 4
    virtual void onBatsmanStep(float step);                         // 5
    virtual void onPlayerData(const online::PlayerDataMessage& m);  // 6
    virtual void onRun(int value);                                  // 7
    virtual void onBallOutcome(const online::OutcomeMessage& m);    // 8
    virtual void onProfile(const online::ProfileMessage& m);        // 9
    virtual void onRematchRequest();                                // 10
    // 11: both crease slots at once; after both, as for message 1.
    virtual void onBothBatsmen(const online::BothBatsmenMessage& m);

    // ---- where the match stands -------------------------------------------------------
    // The overlay's state and the side, which decide where a message can
    // belong (OnlineAcceptance.h); none while no match scene stands, and then
    // every message goes to its receiver (which logs it unbound).
    virtual std::optional<OnlineSituation> situation() const { return {}; }
    // Which match of the link is played (core/OnlineMatchNumber.h): a message
    // numbered for another is a copy from an earlier match and is dropped.
    // 0 takes every number.
    virtual int linkMatch() const { return 0; }

    // ---- what the ping answers read ---------------------------------------------------
    // The toss panel's status (0 selecting, 1 result shown, 2 going in-game).
    virtual int tossStatus() const { return 0; }
    virtual bool isServer() const { return false; }
    virtual bool wonToss() const { return false; }
    virtual bool userBats() const { return false; }
    // The two crease slots' player indices and the strike slot; false while a
    // slot holds nobody.
    virtual bool creaseIndices(int& slot0, int& slot1, int& strike) const;
    virtual int currentBowlerIndex() const { return -1; }
    // The last ball index taken (batting) or sent (bowling).
    virtual int currentBallIndex() const { return 0; }
    // The delivery to send again (14); none while the controls are unset.
    virtual std::optional<online::DeliveryMessage> currentDelivery() const { return {}; }
    // The last shot sent since the delivery was taken (15).
    virtual std::optional<online::ShotMessage> lastShot() const { return {}; }
    // The own eleven's player at `index` (16).
    virtual std::optional<PLayerDetails> ownPlayer(int index) const;
    // The stored outcome and the current totals (17).
    virtual std::optional<online::OutcomeMessage> lastBallEvent() const { return {}; }
    // Message 18 is answered with message 10: the user asked for the rematch,
    // or started the one the opponent asked for.
    virtual bool answersRematchPing() const { return false; }
    // The overs of the running match, for the bounds of message 8.
    virtual int matchOvers() const { return online::kMaxOnlineOvers; }

protected:
    // The stub of a receiver the match does not bind: one log line.
    static void unbound(int type);
};

class MultiplayerDispatcher
{
public:
    using Sender = std::function<void(const online::OnlineText&)>;

    MultiplayerDispatcher(OnlineReceiver& receiver, Sender sender);

    // Reads and acts on one received message. False when it was dropped (a type
    // outside 0–18, a payload that failed the codec's tests, a message of
    // another match of the link, or one that cannot belong where the match
    // stands).
    bool dispatch(int type, const std::string& payload);

private:
    void act(const online::DecodedMessage& m, const std::string& payload);
    void answerPing(const online::DecodedMessage& m);
    void send(const online::OnlineText& text) const;

    OnlineReceiver& receiver;
    Sender sender;
};
