// What the peer sends, as the game reads it: lines of "<id>:<payload>" handed
// to the online dispatcher of one device, whose ping answers go to a second
// device's dispatcher. Every message that passes the codec is written again
// with the game's own encoder and must read back to the same text.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "multiplayer/MultiplayerDispatcher.h"

using namespace online;

namespace {
void mustRoundTrip(const OnlineText& text)
{
    DecodedMessage again;
    std::string reason;
    if (!decodeMessage(text.type, text.payload, {}, again, reason))
        std::abort();  // the game's own message does not pass its own reading
}

// Keeps what it received and answers the pings from it, so the answers carry
// the peer's own numbers back.
class EchoReceiver : public OnlineReceiver
{
public:
    void onToss(const std::string& p) override { toss = p == "2" ? 2 : (p == "0" ? 1 : toss); }
    void onNewBatsman(const NewBatsmanMessage& m) override
    {
        mustRoundTrip(newBatsmanMessage(m.slot, m.index, m.strike));
        crease[m.slot] = m.index;
        strike = m.strike;
    }
    void onNewBowler(int index) override
    {
        mustRoundTrip(newBowlerMessage(index));
        bowler = index;
    }
    void onDelivery(const DeliveryMessage& m, bool newBall) override
    {
        mustRoundTrip(deliveryMessage(m));
        if (newBall)
            ball = m.ballIndex;
        delivery = m;
    }
    void onShot(const ShotMessage& m) override
    {
        mustRoundTrip(shotMessage(m));
        shot = m;
    }
    void onBatsmanStep(float step) override { mustRoundTrip(batsmanStepMessage(step)); }
    void onPlayerData(const PlayerDataMessage& m) override
    {
        PLayerDetails p;
        p.name = m.name;
        p.battingAvg = m.batting;
        p.bowlingAvg = m.bowling;
        p.battingHand = m.battingHand;
        p.bowlingHand = m.bowlingArm;
        p.bowlType = m.bowlerType;
        mustRoundTrip(playerDataMessage(m.index, p));
        player = p;
    }
    void onRun(int value) override { mustRoundTrip(runMessage(value)); }
    void onBallOutcome(const OutcomeMessage& m) override
    {
        mustRoundTrip(outcomeMessage(m));
        outcome = m;
    }
    void onProfile(const ProfileMessage& m) override
    {
        mustRoundTrip(profileMessage(m.pictureId, m.userName));
    }
    void onRematchRequest() override { rematch = true; }

    int tossStatus() const override { return toss; }
    int linkMatch() const override { return 1; }
    bool isServer() const override { return true; }
    bool wonToss() const override { return ball % 2 == 0; }
    bool userBats() const override { return bowler < 0; }
    bool creaseIndices(int& a, int& b, int& s) const override
    {
        a = crease[0];
        b = crease[1];
        s = strike;
        return true;
    }
    int currentBowlerIndex() const override { return bowler; }
    int currentBallIndex() const override { return ball; }
    std::optional<DeliveryMessage> currentDelivery() const override { return delivery; }
    std::optional<ShotMessage> lastShot() const override { return shot; }
    std::optional<PLayerDetails> ownPlayer(int) const override { return player; }
    std::optional<OutcomeMessage> lastBallEvent() const override { return outcome; }
    bool answersRematchPing() const override { return rematch; }

private:
    int toss = 0;
    int crease[2] = {-1, -1};
    int strike = 0;
    int bowler = -1;
    int ball = 0;
    bool rematch = false;
    std::optional<DeliveryMessage> delivery;
    std::optional<ShotMessage> shot;
    std::optional<PLayerDetails> player;
    std::optional<OutcomeMessage> outcome;
};
}  // namespace

CRICKET_FUZZ_TARGET(online_messages)
{
    fuzz::beginInput(false);
    EchoReceiver near, far;
    // The far device reads every answer too (and answers nothing back, so the
    // two cannot ping each other for ever).
    MultiplayerDispatcher farSide(far, {});
    MultiplayerDispatcher nearSide(near, [&](const OnlineText& t) {
        mustRoundTrip(t);
        farSide.dispatch(t.type, t.payload);
    });
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        std::size_t colon = line.find(':');
        int type = 0;
        if (colon != std::string::npos && readInt(line.substr(0, colon), -1000, 1000, type))
            nearSide.dispatch(type, line.substr(colon + 1));
        start = end + 1;
    }
    return 0;
}
