/*
 * Connects the match to the online code through the OnlineSeam interface. Outgoing calls build
 * their text with the codec and pass it to MainstateManager through one helper, while the overlay
 * and the link are created on request. The object keeps no state of its own, so the caller
 * supplies the ping clock. installOnlinePlay has to run before the match can reach any of this
 * through the seam.
 */
#include "multiplayer/OnlinePlay.h"

#include <optional>

#include "core/MainstateManager.h"
#include "match/OnlineSeam.h"
#include "multiplayer/BallOutcomeMessage.h"
#include "multiplayer/MatchOnlineReceiver.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "multiplayer/MultiplayerCodec.h"
#include "multiplayer/OnlinePings.h"

namespace {

void send(const online::OnlineText& text)
{
    MainstateManager::getInstance()->sendMessage(text.type, text.payload);
}

class OnlinePlay : public OnlineSeam
{
public:
    OnlineOverlay* createOverlay() override { return MultiplayerCanvasLayer::create(); }

    std::unique_ptr<MatchOnlineLink> createLink(GameviewLayer& root) override
    {
        return std::make_unique<MatchOnline>(root);
    }

    void sendBallOutcome(const OnlineBall& b) override
    {
        send(online::outcomeMessage(online::outcomeOfBall(b.ball, {b.runs, b.balls, b.wickets})));
    }

    // True only when the fields describe a ball; for any other reading the caller gets false.
    bool readBallOutcome(int event, int runs, bool out, bool wide, BallOutcome& ball) override
    {
        online::OutcomeMessage m;
        m.eventId = event;
        m.runs = runs;
        m.out = out;
        m.wide = wide;
        return online::ballOfOutcome(m, ball) == online::ReceivedOutcome::BALL;
    }

    void sendNewBatsman(int slot, int index, int strike) override
    {
        send(online::newBatsmanMessage(slot, index, strike));
    }

    void sendDelivery(const online::DeliveryMessage& d) override
    {
        send(online::deliveryMessage(d));
    }

    bool sendPingIfDue(int state, const OnlinePingContext& c, float sinceLast) override
    {
        const std::optional<OnlinePing> ping = pingForState(state, c);
        // The interval must be exceeded, not just reached: at exactly 0.5 s a 0.5 s ping still
        // waits.
        if (!ping || sinceLast <= ping->interval)
            return false;
        send(ping->text);
        return true;
    }

    std::string escapeForLog(const std::string& text) override
    {
        return online::escapeForLog(text);
    }
};

}  // namespace

void installOnlinePlay()
{
    // The seam is given a pointer, so the object is static and outlives this call.
    static OnlinePlay play;
    installOnlineSeam(&play);
}
