#pragma once
// The running match's receivers of the online messages: the match root hands
// every message to its dispatcher, which reads it and calls these, and they
// reach the toss, the batsman, the bowler, the runners, the overlay and the
// online overlay of the scene.
#include <memory>
#include <string>

#include "match/OnlineSeam.h"
#include "multiplayer/MultiplayerDispatcher.h"

class GameviewLayer;
class MultiplayerCanvasLayer;

class MatchOnlineReceiver : public OnlineReceiver
{
public:
    explicit MatchOnlineReceiver(GameviewLayer& root) : root(root) {}

    void onNewBatsman(const online::NewBatsmanMessage& m) override;
    void onNewBowler(int index) override;
    void onBatsmanStep(float step) override;
    void onPlayerData(const online::PlayerDataMessage& m) override;
    void onRun(int value) override;
    void onProfile(const online::ProfileMessage& m) override;
    void onBothBatsmen(const online::BothBatsmenMessage& m) override;
    void onBallOutcome(const online::OutcomeMessage& m) override;
    void onDelivery(const online::DeliveryMessage& m, bool newBall) override;
    void onShot(const online::ShotMessage& m) override;
    void onRematchRequest() override;

    std::optional<OnlineSituation> situation() const override;
    int linkMatch() const override;

    void onToss(const std::string& payload) override;
    int tossStatus() const override;
    bool wonToss() const override;
    bool isServer() const override;
    bool userBats() const override;
    bool creaseIndices(int& slot0, int& slot1, int& strike) const override;
    int currentBowlerIndex() const override;
    int currentBallIndex() const override;
    std::optional<PLayerDetails> ownPlayer(int index) const override;
    int matchOvers() const override;
    std::optional<online::OutcomeMessage> lastBallEvent() const override;
    std::optional<online::DeliveryMessage> currentDelivery() const override;
    std::optional<online::ShotMessage> lastShot() const override;
    bool answersRematchPing() const override;

private:
    // After a batsman entered: when both slots hold a player, the overlay
    // hears of it and both are marked batting.
    void afterNewBatsman();
    // A crease message naming a batsman already out this innings is a late
    // copy from before his wicket: he never comes back.
    bool namesDismissedBatsman(int index) const;
    MultiplayerCanvasLayer* onlineOverlay() const;
    // Ping 13 is answered only with a pick of this innings: in the toss of a
    // rematch the crease and the bowler are still the last match's.
    bool picksOfThisInnings() const;

    GameviewLayer& root;
};

// The dispatcher and its receivers as the match root keeps them.
struct MatchOnline : MatchOnlineLink
{
    explicit MatchOnline(GameviewLayer& root);
    void dispatch(int messageId, const std::string& payload) override
    {
        dispatcher.dispatch(messageId, payload);
    }
    MatchOnlineReceiver receiver;
    MultiplayerDispatcher dispatcher;
};
